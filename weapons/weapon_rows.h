// The weapons a build knows, as data: one row per weapon, in table order. The table's
// constructor adds them one after the other; nothing else reads the rows.
#pragma once

#include <span>

#include "weapons/weapons.h"

// The kind of a weapon, as the bots and the ban groups see it.
enum tenWeaponCategory : int {
    cinCategoryShield = 0,
    cinCategoryPistol = 1,
    cinCategoryPrimary = 2,
    cinCategoryGrenade = 4,
    cinCategoryBomb = 5,
    cinCategoryKnife = 6,
};

struct tstWeaponRow {
    const char* vtxClassName;
    const char* vtxDisplayName;
    const char* vtxModelName;
    const char* vtxBuyAlias;
    int vinPrice;
    // 1 terrorist, 2 counter-terrorist, 5 both.
    int vinTeam;
    int vinCategory;
    // The bots' preference, 2 best.
    int vinRank;
    bool vboBuyable;
    // Every player spawns with it.
    bool vboDefaultWeapon;
    // Menu and item 0: not on that team's buy menu.
    int vinCtMenu;
    int vinCtItem;
    int vinTeMenu;
    int vinTeItem;
    float vflHoldTimeMin;
    float vflHoldTimeMax;
    float vflZoomDelay;
    int vinZoomLevels;
    // How bot control fires it: tenWeaponKind bits beyond what the category and zoom say.
    unsigned vinKinds;
};

// The rows of the build's engine.
std::span<const tstWeaponRow> fspWeaponRows();
