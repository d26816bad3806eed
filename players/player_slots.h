// The player slot table. For now it keeps no slots: every player is without one.
#pragma once

#include "platform/engine_abi.h"
#include "services/clock.h"

class tclPlayerSlot {
public:
    // The idle-player check runs when this timer has run out.
    tstTimer vclAfkTimer;
    int vinAfkSeconds = 60;

    int finFindSlotByEdict(const edict_t*) const { return -1; }
    int finResetSlot(int) { return -1; }
    int finAssignSlot(edict_t*) { return 0; }
    void fvoCheckAfk() {}
};

extern tclPlayerSlot vclPlayerSlot;
