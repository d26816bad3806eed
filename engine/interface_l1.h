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
    void fvoSetGameLibrary(tptLibrary library);
    void fvoSetMpLibrary(tptLibrary library);
    tptLibrary fptGameLibrary() const { return vptGameLibrary; }
    tptLibrary fptMpLibrary() const { return vptMpLibrary; }
    bool fboIsGameLibraryLoaded() const { return vboGameLibraryLoaded; }
    bool fboIsMpLibraryLoaded() const { return vboMpLibraryLoaded; }
    // The game library's exports that the program calls itself.
    void fvoSetPlayerFunction(tfnEntityClass function) { vfnPlayerFunction = function; }
    bool fboHasPlayerFunction() const { return vfnPlayerFunction != nullptr; }
    void fvoSetBlendingInterface(tfnServerGetBlendingInterface function) {
        vfnBlendingInterface = function;
    }
    tfnServerGetBlendingInterface ffnBlendingInterface() const { return vfnBlendingInterface; }
    // Set once every step of the hand-over ran; until then the game's tables are refused,
    // since the loaded library has not been given the engine's functions.
    void fvoCompleteHandOver() { vboHandOverComplete = true; }
    bool fboIsHandOverComplete() const { return vboHandOverComplete; }
    // A map has had its first frame.
    bool fboIsGameLoaded() const { return vboGameLoaded; }
    int finFrameCounter() const { return vinFrameCounter; }
    void fvoResetFrameCounter() { vinFrameCounter = 0; }
    // The game's TextMsg id, asked of the engine on first use.
    int finTextMsgId();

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
    void fvoOnEntityCreate(const char* className);

    // Decides at a message begin whether the message is captured.
    void fvoOnMessageBegin(int dest, int type, const float* origin, edict_t* entity);

    // Frame loop and map stages: the stage of the server, then the frame's own work.
    void fvoOnStartFrame();
    void fvoOnServerStart();
    void fvoOnMapLoaded();
    void fvoOnFrame();
    // The own bots' move time follows the frame rate.
    void fvoFrameRateStep();
    void fvoMoveOwnBots();
    void fvoAfterFrame() {}
    void fvoOnSpawn(edict_t* entity);
    void fvoOnSpawnDone(edict_t* entity, int result);

    // Pre-handlers of the game and engine hooks.
    void fvoOnGameInit() { vboSuppressCall = false; }
    void fvoPreThink(edict_t*) { vboSuppressCall = false; }
    // Asks for bot control's round start, after a delay.
    void fvoOnServerActivate();
    void fvoPreServerCommand() { vboSuppressCall = false; }
    void fvoOnClientConnect(edict_t* entity, const char* name, const char* address,
                            char rejectReason[128]);
    void fvoOnClientDisconnect(edict_t* entity);
    void fvoPreClientKill(edict_t*) { vboSuppressCall = false; }
    void fvoOnClientCommand(edict_t* entity);

    // The fake argument store: in use only while the game runs a fake client command.
    void fvoResetFakeArgs();
    void fvoAddFakeArg(const std::string& text);
    // Stores the words and runs the game's client command on them; nothing for no player.
    void fvoRunFakeCommand(edict_t* player, const std::string& word0, const std::string& word1,
                           const std::string& word2, const std::string& word3);
    bool fboInFakeCommand() const { return vboFakeCommand; }
    int finFakeArgc() const { return vinFakeArgc; }
    const char* ftxFakeArgs() const { return vtxFakeArgs.c_str(); }
    // An index outside 0..3 reads as an empty text.
    const char* ftxFakeArgv(int index) const {
        return index < 0 || index > 3 ? "" : vtxFakeArgv[index].c_str();
    }

private:
    tptLibrary vptGameLibrary = nullptr;
    tptLibrary vptMpLibrary = nullptr;
    bool vboGameLibraryLoaded = false;
    bool vboMpLibraryLoaded = false;
    // Keeps the current hooked call from reaching the engine or the game.
    bool vboSuppressCall = false;
    bool vboGameLoaded = false;
    tfnEntityClass vfnPlayerFunction = nullptr;
    tfnServerGetBlendingInterface vfnBlendingInterface = nullptr;
    bool vboServerStartPending = true;
    bool vboMapStartPending = true;
    int vinFrameCounter = 0;
    int vinWindowStartFrame = 0;
    int vinWindowFrames = 0;
    tstTimer vstFrameRateWindow;
    bool vboHandOverComplete = false;
    int vinTextMsgId = 0;
    bool vboFakeCommand = false;
    int vinFakeArgc = 0;
    std::string vtxFakeArgv[4];
    std::string vtxFakeArgs;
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
