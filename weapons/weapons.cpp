/*
 * Forwards the program's hooks to the one weapon table, vclWeapon, and builds what bot control
 * keeps of a held weapon. A weapon banned for bots is refused only after its buy window runs out.
 */
#include "weapons/weapons.h"

#include "weapons/weapon_table.h"

bool fboRefuseWeaponEntity(const char* className) {
    // A null class name is looked up as an empty text.
    const int index = vclWeapon.finFindWeaponByClassName(className != nullptr ? className : "");
    return vclWeapon.fboIsIndexBannedForBots(index) && vclWeapon.fboIsBuyWindowExpired(index);
}

void fvoWeaponsWorldSpawned() {
    vclWeapon.fvoResetWarMode();
}

void fvoWeaponsClientConnecting(edict_t* player) {
    vclWeapon.fvoForgetKeptBuys(player);
}

void fvoWeaponsPlayerPutIn(edict_t* player) {
    vclWeapon.fvoForgetBuyMenu(player);
    vclWeapon.fvoForgetKeptBuys(player);
}

void fvoBotDamageTraceFilter(edict_t* shooter, TraceResult* result) {
    vclWeapon.fvoBotDamageTraceFilter(shooter, result);
}

bool fboBotDamageFilterOn() {
    return vclWeapon.fboBotDamageReductionOn();
}

bool fboFindHeldWeapon(std::string_view modelBaseName, tstHeldWeapon& held) {
    // An unknown model gives index -1, which fptGetWeapon answers with null.
    const tstWeapon* weapon = vclWeapon.fptGetWeapon(vclWeapon.finFindWeaponByModel(modelBaseName));
    if (weapon == nullptr) return false;
    unsigned kinds = 0;
    if (weapon->vinCategory == cinCategoryGrenade) kinds |= cinKindGrenade;
    if (weapon->vinCategory == cinCategoryPistol) kinds |= cinKindPistol;
    if (weapon->vinZoomLevels > 0) kinds |= cinKindZoomable;
    // Behind a shield only the grenade, pistol and zoom bits stay: "p_shield_deagle" keeps
    // cinKindPistol but not the row's own kinds.
    if (!fboIsShieldModel(modelBaseName)) {
        if (weapon->vinCategory == cinCategoryKnife) kinds |= cinKindKnife;
        if (weapon->vinCategory == cinCategoryBomb) kinds |= cinKindBomb;
        kinds |= weapon->vinKinds;
    }
    held = {kinds, weapon->vflHoldTimeMin, weapon->vflHoldTimeMax, weapon->vflZoomDelay,
            weapon->vinZoomLevels};
    return true;
}
