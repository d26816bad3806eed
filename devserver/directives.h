// Directives: console lines that begin with "/" and steer the development server itself
// rather than the game's server console.
#pragma once

#include <string_view>

#include "devserver/sim_server.h"

struct tstDirectiveContext {
    tclSimServer& vclServer;
    bool vboQuit = false;
};

// Runs one directive line (without its leading "/"); an unknown directive or bad arguments
// are answered on the transcript.
void fvoRunDirective(tstDirectiveContext& context, std::string_view line);
