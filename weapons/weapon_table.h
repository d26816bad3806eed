// The weapon table. For now it holds no weapon: no class is a weapon, so the entity filter
// lets every class through, and there are no bans to lift or damage to reduce.
#pragma once

#include <string_view>

#include "platform/engine_abi.h"

class tclWeapon {
public:
    int finFindWeaponByClassName(std::string_view className) const;
    bool fboIsIndexBannedForBots(int index) const;
    // Whether the weapon's buy window after a human's purchase has run out.
    bool fboIsBuyWindowExpired(int index) const;
    void fvoResetWarMode();
    void fvoBotDamageTraceFilter(edict_t* shooter, TraceResult* result);
};

extern tclWeapon& vclWeapon;
