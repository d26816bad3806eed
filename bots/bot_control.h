// Bot control: the corrections of bot behaviour. For now it corrects nothing; it offers
// what the message capture and the frame loop read and call.
#pragma once

#include "platform/engine_abi.h"

class tclMessage;

class tclBotControl {
public:
    // On while the bots walk silently.
    bool vboSilentWalk = false;
    // On while the bots are in a walk phase, off while they run.
    bool vboWalkPhase = false;

    // The bomb is planted: the counter-terrorist bots run for the given seconds.
    void fvoBombPlanted(float) {}

    // End handlers of the captured Money and ScreenFade messages.
    static void fvoMoneyHandler(const tclMessage& message);
    static void fvoScreenFadeHandler(const tclMessage& message);

    // Round start, server start and spawn work of the frame loop.
    void fvoRoundStart() {}
    void fvoRegisterVariables() {}
    void fvoSetSkill(int, int, int) {}
    void fvoHostageSpawnFix(edict_t*) {}
};

extern tclBotControl vclBotControl;
