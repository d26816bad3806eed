// The engine's global-variables block, read through one pointer that start-up hands over.
// Every accessor answers a neutral value while no pointer is held.
#pragma once

#include <string>

#include "platform/engine_abi.h"

class tclEngineGlobals {
public:
    // Shared by every instance: set once at start-up, never by a constructor, so a second
    // instance cannot take the block away from the library.
    static constinit globalvars_t* pst_ptrGlobalVars;

    constexpr tclEngineGlobals() = default;

    void fvoSetGlobals(globalvars_t* globals);
    bool fboIsAvailable() const;
    int finGetMaxClients() const;
    float fflGetTime() const;
    void fvoSetTime(float time);
    std::string ftxGetMapName() const;
    std::string ftxGetString(int offset) const;
    // The same text read in place, for hot paths: never null, empty without the block.
    const char* fptGetString(int offset) const;
};

extern tclEngineGlobals& vclEngineGlobals;

// The 16-bit fixed-point fields of the engine's HUD text message.
int finToFixedUnsigned16(float value, float scale);
int finToFixedSigned16(float value, float scale);
