#include "weapons/weapon_table.h"

#include "weapons/weapons.h"

int tclWeapon::finFindWeaponByClassName(std::string_view) const {
    return -1;
}

bool tclWeapon::fboIsIndexBannedForBots(int) const {
    return false;
}

// No window runs while no weapon can be bought.
bool tclWeapon::fboIsBuyWindowExpired(int) const {
    return true;
}

void tclWeapon::fvoResetWarMode() {}

void tclWeapon::fvoBotDamageTraceFilter(edict_t*, TraceResult*) {}

bool fboRefuseWeaponEntity(const char* className) {
    const int index = vclWeapon.finFindWeaponByClassName(className);
    return vclWeapon.fboIsIndexBannedForBots(index) && vclWeapon.fboIsBuyWindowExpired(index);
}

void fvoWeaponsWorldSpawned() {
    vclWeapon.fvoResetWarMode();
}

void fvoBotDamageTraceFilter(edict_t* shooter, TraceResult* result) {
    vclWeapon.fvoBotDamageTraceFilter(shooter, result);
}

// No reduction without the weapon rules.
bool fboBotDamageFilterOn() {
    return false;
}
