// The weapon table. For now it holds no weapon: no class is a weapon, so the entity filter
// lets every class through, and there are no bans to lift or damage to reduce.
#pragma once

#include <string_view>

#include "platform/engine_abi.h"

class tclWeapon {
public:
    int finFindWeaponByClassName(std::string_view) const { return -1; }
    bool fboIsIndexBannedForBots(int) const { return false; }
    // The weapon's buy window after a human's purchase is not running.
    bool fboIsBuyWindowExpired(int) const { return true; }
    void fvoResetWarMode() {}
    void fvoBotDamageTraceFilter(edict_t*, TraceResult*) {}
};

extern tclWeapon vclWeapon;
