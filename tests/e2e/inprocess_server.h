// The library's own code linked into the test program and driven in-process by the simulated
// engine, with the stand-in as its game library. Every suite of the one test program starts
// on the library as loaded: the program is reset when a suite's server goes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "devserver/sim_engine.h"
#include "devserver/sim_server.h"
#include "tests/e2e/transcript_capture.h"

// The library is part of this program: the engine finds its exports here.
void* fptLinkedExport(const char* name);

// How a suite's server starts; a start names only what it needs.
struct tstInProcessStart {
    // The temporary folder's name, before the characters that make it unique.
    std::string vtxFolderName;
    // Files written into the folder over the sample's: the path in the folder, the text.
    std::vector<std::pair<std::string, std::string>> vstFiles = {};
    // Console lines run before the server starts.
    std::vector<std::string> vtxConsoleLines = {};
    // Stand-ins copied into the folder: the file in the stand-ins' folder, the path in the
    // server folder.
    std::vector<std::pair<std::string, std::string>> vstStandIns = {};
    // The server's local information, set before the library loads.
    tstInfoPairs vstLocalInfo = {};
    // Frames run once it has started.
    int vinFrames = 2;
    // The engine's frames per second: each frame moves virtual time by one step.
    int vinFps = 100;
    // The authentication id that the engine gives fake clients.
    std::string vtxFakeClientAuthId = "BOT";
};

// A suite with one server. Its SetUpTestSuite calls fvoStartServer; each case starts with an
// empty capture.
class tclInProcessTest : public ::testing::Test {
protected:
    // A copy of the sample server folder with the stand-in as cstrike/dlls/mp.dll, made the
    // current directory; the engine reset for 8 clients with its transcript captured; the
    // server started with the library linked in.
    static void fvoStartServer(const tstInProcessStart& start);
    // The server shut down, the library's program reset, the folder gone. A case that needs a
    // server of its own calls it before fvoStartServer and when it ends.
    static void TearDownTestSuite();

    void SetUp() override { vtxCaptured.clear(); }

    // A human who connects and is put in the server; its client index, or 0.
    static int finJoin(const std::string& name, const std::string& model = "",
                       const std::string& steamId = "", const tstInfoPairs& keys = {});
    // A bot added by the engine that takes the model's side and class through the stand-in's
    // menus; a model of no side is only set in its info. Its client index, or 0.
    static int finAddBot(const std::string& name, const std::string& model);
    // The client, put in without a side, answers the team and class menus with the side and
    // class of the model; false, answering nothing, for a model of neither side's classes.
    static bool fboChooseClass(int index, const std::string& model);
    // A bot that joined its side through the stand-in's menus and spawned with its weapons.
    static int finSpawnedBot(const std::string& name, int side) {
        const int index = vclServer.finAddBot(name);
        if (index == 0) return 0;
        vclServer.fboClientCommand(index, "menuselect " + std::to_string(side));
        vclServer.fboClientCommand(index, "menuselect 1");
        return index;
    }
    // Every client gone, and a frame for the game to hear of it.
    static void fvoDisconnectAll();
    static edict_t* fptEdict(int index) { return vclSimEngine.vclEdicts.fptEdict(index); }
    static int finUserId(int index) { return vclSimEngine.vclEdicts.fptClient(index)->vinUserId; }

    static inline std::filesystem::path vpaFolder;
    static inline std::filesystem::path vpaPrevious;
    static inline tclSimServer vclServer;
};
