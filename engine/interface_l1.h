// The boundary object between the engine, the loaded game library and the rest of the
// program: the loaded libraries, the suppress flag of the hooks, the stage of the server, the
// frame counter and the fake argument store of fake client commands. It calls up to the roof
// only through what the roof registered with it: the entity filter and the watched messages.
#pragma once

#include <string>

#include "base/clock.h"
#include "engine/message_capture.h"
#include "platform/engine_abi.h"
#include "platform/library_loader.h"

// Answers whether the game may not create an entity of the class.
using tfnEntityFilter = bool (*)(const char* className);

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

    // The stages of the server, which the frame loop runs on the first frames: the server start
    // once, then a map start after every spawn of the world.
    bool fboIsServerStartPending() const { return vboServerStartPending; }
    void fvoServerStarted() { vboServerStartPending = false; }
    bool fboIsMapStartPending() const { return vboMapStartPending; }
    void fvoMarkMapStart() { vboMapStartPending = true; }
    void fvoMapStarted() {
        vboGameLoaded = true;
        vboMapStartPending = false;
    }

    // The regular frames counted; after 2147483647 the count starts again at 0.
    int finFrameCounter() const { return vinFrameCounter; }
    void fvoCountFrame() {
        vinFrameCounter = vinFrameCounter >= 2147483647 ? 0 : vinFrameCounter + 1;
    }
    void fvoResetFrameCounter() { vinFrameCounter = 0; }
    // The frame-rate window: opened at the current frame for the seconds given. Closing it, once
    // its time has run out, answers the frames counted in it and opens the next; 0 while it runs.
    void fvoOpenFrameRateWindow(double seconds) {
        vinWindowStartFrame = vinFrameCounter;
        vstFrameRateWindow.fvoStart(seconds);
    }
    int finCloseFrameRateWindow(double seconds) {
        if (!vstFrameRateWindow.fboExpired()) return 0;
        vinWindowFrames = vinFrameCounter - vinWindowStartFrame;
        fvoOpenFrameRateWindow(seconds);
        return vinWindowFrames;
    }

    // The game's TextMsg id, asked of the engine on first use.
    int finTextMsgId();

    // The suppress flag: set by a pre-handler, it keeps the hooked call in progress from
    // reaching the engine or the game. Taking it answers it and clears it.
    void fvoSetSuppress(bool suppress) { vboSuppressCall = suppress; }
    bool fboTakeSuppress() {
        const bool suppressed = vboSuppressCall;
        vboSuppressCall = false;
        return suppressed;
    }

    void fvoCallPlayerFunction(edict_t* edict);
    void fvoPrintBanner();
    bool fboOnDllAttach();
    bool fboOnDllDetach(bool processTerminating);

    // The entity filter of the class forwarders: the suppress flag set for a class that the
    // filter registered by the roof refuses, cleared otherwise.
    void fvoSetEntityFilter(tfnEntityFilter filter) { vfnEntityFilter = filter; }
    void fvoOnEntityCreate(const char* className) {
        vboSuppressCall = vfnEntityFilter != nullptr && vfnEntityFilter(className);
    }

    // Decides at a message begin whether the message is captured: a watched message of the
    // table that the roof registered is.
    void fvoOnMessageBegin(int dest, int type, const float* origin, edict_t* entity);

    // The pre-handlers that only clear the suppress flag, and the frame's end, which does
    // nothing. The others are the roof's, which drives the subsystems.
    void fvoOnGameInit() { vboSuppressCall = false; }
    void fvoPreThink(edict_t*) { vboSuppressCall = false; }
    void fvoPreServerCommand() { vboSuppressCall = false; }
    void fvoPreClientKill(edict_t*) { vboSuppressCall = false; }
    void fvoAfterFrame() {}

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
    tfnEntityFilter vfnEntityFilter = nullptr;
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

// Runs at every message begin of the game: kept inline.
inline void tclInterfaceL1::fvoOnMessageBegin(int dest, int type, const float* origin,
                                              edict_t* entity) {
    vboSuppressCall = false;
    const tstWatchedMessage* watched = fptFindWatchedMessage(type);
    if (watched == nullptr) {
        vcl_ptrMessage->fvoStopCapture();
        return;
    }
    vcl_ptrMessage->fvoBeginCapture(dest, type, origin, entity, *watched);
}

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
