// The command line of zorv-devserver.
#pragma once

#include <string>

#include "devserver/sim_engine.h"
#include "devserver/sim_server.h"

enum tenRunMode {
    rm_Temporary,  // a fresh temporary copy of the sample folder
    rm_Prepare,    // prepare the working folder and stop
    rm_Here,       // run in the working folder as it is
};

struct tstDevserverOptions {
    tenRunMode venMode = rm_Temporary;
    bool vboRelease = false;
    // Keep the temporary server folder at exit.
    bool vboKeep = false;
    bool vboHelp = false;
    std::string vtxScript;
    // Overrides liblist.gam; relative to the server folder.
    std::string vtxLibrary;
    tstEngineSettings vstEngine;
    tstServerOptions vstServer;
};

// False with a reason for an unknown option or a bad value.
bool fboParseOptions(int argc, const char* const* argv, tstDevserverOptions& options,
                     std::string& error);

extern const char* const ctxUsage;
