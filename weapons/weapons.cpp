#include "weapons/weapons.h"

#include "weapons/weapon_table.h"

bool fboRefuseWeaponEntity(const char* className) {
    const int index = vclWeapon.finFindWeaponByClassName(className != nullptr ? className : "");
    return vclWeapon.fboIsIndexBannedForBots(index) && vclWeapon.fboIsBuyWindowExpired(index);
}

void fvoWeaponsWorldSpawned() {
    vclWeapon.fvoResetWarMode();
}

void fvoBotDamageTraceFilter(edict_t* shooter, TraceResult* result) {
    vclWeapon.fvoBotDamageTraceFilter(shooter, result);
}

bool fboBotDamageFilterOn() {
    return vclWeapon.vboBotDamageReductionOn;
}
