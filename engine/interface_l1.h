// The boundary object between the engine, the loaded game library and the rest of the
// program: the loaded libraries, the suppress flag of the hooks, the stage of the server, the
// frame counter and the fake argument store of fake client commands.
#pragma once

#include <string>

#include "base/clock.h"
#include "platform/engine_abi.h"
#include "platform/library_loader.h"

class tclInterfaceL1 {
public:
    tptLibrary vptGameLibrary = nullptr;
    tptLibrary vptMpLibrary = nullptr;
    bool vboGameLibraryLoaded = false;
    bool vboMpLibraryLoaded = false;
    // Keeps the current hooked call from reaching the engine or the game.
    bool vboSuppressCall = false;
    // A map has had its first frame.
    bool vboGameLoaded = false;
    // A bot-control round start is pending; it runs once its delay has run out.
    bool vboBotControlReset = false;
    tstTimer vstRoundStartDelay;
    tfnEntityClass vfnPlayerFunction = nullptr;
    tfnServerGetBlendingInterface vfnBlendingInterface = nullptr;
    bool vboServerStartPending = true;
    bool vboMapStartPending = true;
    int vinFrameCounter = 0;
    int vinWindowStartFrame = 0;
    int vinWindowFrames = 0;
    tstTimer vstFrameRateWindow;
    // Duration in milliseconds of each move of the program's own bots.
    float vflBotMsec = 10.0f;
    // Set once every step of the hand-over ran; until then the game's tables are refused,
    // since the loaded library has not been given the engine's functions.
    bool vboHandOverComplete = false;
    // The game's TextMsg id, asked of the engine on first use.
    int vinTextMsgId = 0;
    // The fake argument store: in use only while the game runs a fake client command.
    bool vboFakeCommand = false;
    int vinFakeArgc = 0;
    std::string vtxFakeArgv[4];
    std::string vtxFakeArgs;

    void fvoSetGameLibrary(tptLibrary library);
    void fvoSetMpLibrary(tptLibrary library);
    bool fboIsGameLibraryLoaded() const { return vboGameLibraryLoaded; }

    // Answers the suppress flag and clears it.
    bool fboTakeSuppress() {
        const bool suppressed = vboSuppressCall;
        vboSuppressCall = false;
        return suppressed;
    }

    void fvoCallPlayerFunction(edict_t* edict);
    void fvoOnEngineFunctions();
    void fvoPrintBanner();
    bool fboOnDllAttach();
    bool fboOnDllDetach(bool processTerminating);

    // The entity filter of the class forwarders: sets or clears the suppress flag.
    void fboOnEntityCreate(const char* className);

    // Decides at a message begin whether the message is captured.
    void fvoOnMessageBegin(int dest, int type, const float* origin, edict_t* entity);

    // Frame loop and map stages.
    void fvoOnServerStart();
    void fvoOnMapLoaded();
    void fvoOnFrame();
    void fvoFrameRateStep();
    void fvoMoveOwnBots();
    void fvoAfterFrame() {}
    void fvoOnSpawn(edict_t* entity);
    void fvoOnSpawnDone(edict_t* entity, int result);

    // Pre-handlers of the game and engine hooks.
    void fvoOnGameInit() { vboSuppressCall = false; }
    void fvoPreThink(edict_t*) { vboSuppressCall = false; }
    void fvoOnServerActivate();
    void fvoPreServerCommand() { vboSuppressCall = false; }
    void fvoOnClientConnect(edict_t* entity, const char* name, const char* address,
                            char rejectReason[128]);
    void fvoOnClientDisconnect(edict_t* entity);
    void fvoPreClientKill(edict_t*) { vboSuppressCall = false; }
    void fvoOnClientCommand(edict_t* entity);

    // The fake argument store.
    void fvoResetFakeArgs();
    void fvoAddFakeArg(const std::string& text);
};

extern tclInterfaceL1& vclInterfaceL1;

// Stand-in for per-module attach and detach work; each reports success.
class tclDllStub {
public:
    bool fboAttach() {
        vbyState = 0;
        return true;
    }
    bool fboDetach() {
        vbyState = 0;
        return true;
    }

private:
    unsigned char vbyState = 0;
};

extern tclDllStub& vclDllStub;
