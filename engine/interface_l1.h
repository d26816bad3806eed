// The boundary object between the engine, the loaded game library and the rest of the
// program: the loaded libraries, the suppress flag of the hooks and the stage of the server.
#pragma once

#include <string>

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
    tfnEntityClass vfnPlayerFunction = nullptr;
    tfnServerGetBlendingInterface vfnBlendingInterface = nullptr;
    // A bot-control round start is pending.
    bool vboBotControlReset = false;
    bool vboServerStartPending = true;
    bool vboMapStartPending = true;
    int vinFrameCounter = 0;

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

    // Pre-handlers of the hooks that only let the call through.
    void fvoOnGameInit() { vboSuppressCall = false; }
    void fvoPreThink(edict_t*) { vboSuppressCall = false; }
    void fvoOnServerActivate() { vboSuppressCall = false; }
    void fvoPreServerCommand() { vboSuppressCall = false; }
    void fvoAfterFrame() {}
};

extern tclInterfaceL1 vclInterfaceL1;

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

extern tclDllStub vclDllStub;

// The library's entry for process attach and detach; answers success.
enum tenDllReason { cinProcessDetach = 0, cinProcessAttach = 1 };
bool fboDllEntry(tenDllReason reason, bool processTerminating);
