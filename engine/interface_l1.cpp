/*
 * Keeps the loaded library handles, asks the engine for the TextMsg id once, calls the game's
 * player function and prints the banner. On detach it frees the libraries and returns the boundary
 * state to its defaults.
 */
#include "engine/interface_l1.h"

#include "base/header_constants.h"
#include "engine/engine_calls.h"
#include "engine/engine_tables.h"

void tclInterfaceL1::fvoSetGameLibrary(tptLibrary library) {
    vptGameLibrary = library;
    // The loaded flag follows the handle, so a null handle marks the library as not loaded.
    vboGameLibraryLoaded = library != nullptr;
}

void tclInterfaceL1::fvoSetMpLibrary(tptLibrary library) {
    vptMpLibrary = library;
    vboMpLibraryLoaded = library != nullptr;
}

int tclInterfaceL1::finTextMsgId() {
    // 0 means the id has not been asked for yet; if the engine answers 0, it is asked again on the
    // next call.
    if (vinTextMsgId == 0) vinTextMsgId = vstEngineFuncs.pfnRegUserMsg("TextMsg", -1);
    return vinTextMsgId;
}

void tclInterfaceL1::fvoCallPlayerFunction(edict_t* edict) {
    if (edict == nullptr || vfnPlayerFunction == nullptr) return;
    // The player function takes the edict's entity variables, not the edict.
    vfnPlayerFunction(&edict->v);
}

void tclInterfaceL1::fvoPrintBanner() {
    fvoServerPrint("\n###\n");
    fvoServerPrint(std::string("### ") + ctxChatTag + "Fieldhand Manager version " + ctxVersion +
                   ", Build: " + ctxBuild + "\n");
    fvoServerPrint("###\n");
    fvoServerPrint("###\n");
}

bool tclInterfaceL1::fboOnDllAttach() {
    return vclDllStub.fboAttach();
}

bool tclInterfaceL1::fboOnDllDetach(bool processTerminating) {
    // While the process ends, the operating system releases the libraries itself, and
    // their own unload work may already have run.
    if (!processTerminating) {
        if (vboGameLibraryLoaded) fvoFreeLibrary(vptGameLibrary);
        if (vboMpLibraryLoaded) fvoFreeLibrary(vptMpLibrary);
    }
    vclDllStub.fboDetach();
    vptGameLibrary = nullptr;
    vptMpLibrary = nullptr;
    vfnPlayerFunction = nullptr;
    vboGameLibraryLoaded = false;
    vboMpLibraryLoaded = false;
    // Unlike at construction, both stages end up not pending. Only fvoMarkMapStart sets a map
    // start pending again, and nothing sets the server start.
    vboServerStartPending = false;
    vboMapStartPending = false;
    vinFrameCounter = 0;
    vboSuppressCall = false;
    // Success is reported whatever the stub's detach answers.
    return true;
}
