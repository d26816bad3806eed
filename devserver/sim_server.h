// The server around the simulated engine: loads the game library named by the server
// folder and drives it as the engine does (hand-over, map loads, frames, entity creation,
// unload), and reports what the library did to the tables.
#pragma once

#include <string>

#include "devserver/host_library.h"
#include "devserver/sim_engine.h"

struct tstServerOptions {
    // The library to load, relative to the server folder.
    std::string vtxLibraryPath;
    int vinApiVersion = cinGameApiVersion;
    std::string vtxMap = "de_dust";
    // Set in the server's local information before the library loads.
    tstInfoPairs vstLocalInfo;
    // A library without the development exports reads real time; frames then keep pace
    // with it. In-process tests of the engine alone turn this off.
    bool vboRealTimeWithoutClock = true;
};

class tclSimServer {
public:
    // Loads the library and runs the start-up through the first map's ServerActivate.
    // Answers 0, or the exit status of a failed start-up. The engine must be reset first.
    int finStart(const tstServerOptions& options);

    void fvoRunFrames(long long count);
    // Runs the frames of the given seconds, so that both clocks advance by them.
    void fvoAdvance(double seconds);
    // A new entity, created and spawned as the engine creates map entities.
    void fvoSpawn(const std::string& className);
    // Carries out a level change that the game or the console asked for.
    void fvoChangeLevelIfPending();

    // "engine hooks: ..." and "game hooks: ...; other game slots: ..." on the transcript.
    void fvoReportTables();
    // Each loaded stand-in game library reports its call counts.
    void fvoReportGameStats();

    // Deactivates the server and unloads the library, so that its unload work runs.
    void fvoShutdown();

    bool fboLibraryLoaded() const { return vptLibrary != nullptr; }

private:
    void fvoLoadMap(const std::string& map);
    void fvoRunFrame();
    void fvoRunThinks();
    void fvoSetDevelopmentExports(bool realTimeWithoutClock);

    tptHostLibrary vptLibrary = nullptr;
    std::string vtxLibraryFile;
    bool vboMapRunning = false;
};
