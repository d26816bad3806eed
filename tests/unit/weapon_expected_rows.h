// The weapon rows a table is expected to hold, and the check of one row against them.
#pragma once

#include <gtest/gtest.h>

#include "weapons/weapon_table.h"

// One expected row, its fields in the order the initialisers of cstClassicRows fill them;
// fvoExpectRow compares each with the matching tstWeapon field.
struct tstExpectedRow {
    const char* vtxClass;
    const char* vtxName;
    const char* vtxModel;
    const char* vtxAlias;
    // In the rows, team 5 goes with both buy menus filled, team 1 with no CT menu and team 2 with
    // no TE menu. Category is 1 for pistols, 2 for shotguns, submachine guns, rifles, sniper
    // rifles and the M249, 4 for grenades, 5 for the C4 and 6 for the knife. Rank runs 0 to 2.
    int vinPrice, vinTeam, vinCategory, vinRank;
    // The knife and the C4 are the only rows not buyable; they and the Glock and USP are the
    // default ones.
    bool vboBuyable, vboDefault;
    // Menu and item numbers of the two buy menus; both are 0 for a side that cannot buy the
    // weapon, as for the Elite on the CT side.
    int vinCtMenu, vinCtItem, vinTeMenu, vinTeItem;
    // Compared with EXPECT_FLOAT_EQ, so float values match within a few units in the last place.
    float vflHoldMin, vflHoldMax, vflZoomDelay;
    // 1 for the SG-552 and Aug, 2 for the four sniper rifles, 0 otherwise.
    int vinZoomLevels;
};

// The classic engine's 27 weapons, in table order.
const tstExpectedRow cstClassicRows[] = {
    {"weapon_knife", "Knife", "p_knife", "*n/a*", 0, 5, 6, 0, 0, 1, 0, 0, 0, 0, 0.1f, 0.25f, 0, 0},
    {"weapon_c4", "Bomb - C4 Explosive", "p_c4", "*n/a*", 0, 5, 5, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {"weapon_glock18", "Pistol - Glock 18", "p_glock18", "glock", 400, 5, 1, 1, 1, 1, 1, 1, 1, 1,
     0.15f, 0.25f, 0, 0},
    {"weapon_usp", "Pistol - USP .45", "p_usp", "usp", 500, 5, 1, 1, 1, 1, 1, 2, 1, 2, 0.15f, 0.25f,
     0, 0},
    {"weapon_deagle", "Pistol - Desert eagle", "p_deagle", "deagle", 650, 5, 1, 2, 1, 0, 1, 3, 1, 3,
     0.25f, 0.5f, 0, 0},
    {"weapon_p228", "Pistol - SIG P228", "p_p228", "p228", 600, 5, 1, 2, 1, 0, 1, 4, 1, 4, 0.15f,
     0.25f, 0, 0},
    {"weapon_elite", "Pistol - Dual Berettas", "p_elite", "elites", 1000, 1, 1, 1, 1, 0, 0, 0, 1, 5,
     0.15f, 0.25f, 0, 0},
    {"weapon_fiveseven", "Pistol - FiveSeven", "p_fiveseven", "fn57", 750, 2, 1, 2, 1, 0, 1, 6, 0,
     0, 0.15f, 0.25f, 0, 0},
    {"weapon_m3", "Shotgun pump - M3 super shotgun", "p_m3", "m3", 1700, 5, 2, 0, 1, 0, 2, 1, 2, 1,
     0.15f, 0.25f, 0, 0},
    {"weapon_xm1014", "Shotgun auto - Benneli xm1014", "p_xm1014", "xm1014", 3000, 5, 2, 0, 1, 0, 2,
     2, 2, 2, 0.15f, 0.25f, 0, 0},
    {"weapon_mp5navy", "Sub - MP5 Navy", "p_mp5", "mp5", 1500, 5, 2, 1, 1, 0, 3, 1, 3, 1, 0.25f,
     0.5f, 0, 0},
    {"weapon_tmp", "Sub - Tactical Machine Pistol", "p_tmp", "tmp", 1250, 2, 2, 0, 1, 0, 3, 2, 0, 0,
     0.25f, 0.5f, 0, 0},
    {"weapon_p90", "Sub - P90", "p_p90", "p90", 2350, 5, 2, 1, 1, 0, 3, 3, 3, 3, 0.25f, 0.5f, 0, 0},
    {"weapon_mac10", "Sub - MAC-10", "p_mac10", "mac10", 1400, 1, 2, 0, 1, 0, 0, 0, 3, 4, 0.25f,
     0.5f, 0, 0},
    {"weapon_ump45", "Sub - Universal Machine Pistol", "p_ump45", "ump45", 1700, 5, 2, 0, 1, 0, 3,
     5, 3, 5, 0.25f, 0.5f, 0, 0},
    {"weapon_ak47", "Rifle - AK 47", "p_ak47", "ak47", 2500, 1, 2, 2, 1, 0, 0, 0, 4, 1, 1, 5.5f, 0,
     0},
    {"weapon_m4a1", "Rifle - Colt M4A1 Carbine", "p_m4a1", "m4a1", 3100, 2, 2, 2, 1, 0, 4, 3, 0, 0,
     1, 5.5f, 0, 0},
    {"weapon_sg552", "Rifle - Commando", "p_sg552", "sg552", 3500, 1, 2, 2, 1, 0, 0, 0, 4, 2, 1,
     5.5f, 0.2f, 1},
    {"weapon_aug", "Rifle - Steyr Aug", "p_aug", "aug", 3500, 2, 2, 2, 1, 0, 4, 4, 0, 0, 1, 5.5f,
     0.2f, 1},
    {"weapon_scout", "Snipe - Scout", "p_scout", "scout", 2750, 5, 2, 1, 1, 0, 4, 5, 4, 5, 1, 2.5f,
     1.85f, 2},
    {"weapon_awp", "Snipe - Artic", "p_awp", "awp", 4750, 5, 2, 2, 1, 0, 4, 6, 4, 6, 1, 2.5f, 1.85f,
     2},
    {"weapon_g3sg1", "Snipe - H&K Sniper Rifle", "p_g3sg1", "g3sg1", 5000, 1, 2, 1, 1, 0, 0, 0, 4,
     7, 1, 2.5f, 0.3f, 2},
    {"weapon_sg550", "Snipe - Sig 550", "p_sg550", "sg550", 4200, 2, 2, 1, 1, 0, 4, 8, 0, 0, 1,
     2.5f, 0.3f, 2},
    {"weapon_m249", "Machinegun - Para", "p_m249", "m249", 5750, 5, 2, 1, 1, 0, 5, 1, 5, 1, 5,
     10.5f, 0.01f, 0},
    {"weapon_flashbang", "Grenade - Flash", "p_flashbang", "flash", 200, 5, 4, 0, 1, 0, 8, 3, 8, 3,
     5, 8, 5, 0},
    {"weapon_hegrenade", "Grenade - Explosive", "p_hegrenade", "hegren", 300, 5, 4, 0, 1, 0, 8, 4,
     8, 4, 5, 8, 5, 0},
    {"weapon_smokegrenade", "Grenade - Smoke", "p_smokegrenade", "Sgren", 300, 5, 4, 0, 1, 0, 8, 5,
     8, 5, 5, 8, 5, 0},
};

// Every field of the row the table holds against the expected one.
inline void fvoExpectRow(const tstWeapon& weapon, const tstExpectedRow& row) {
    // Uses non-fatal checks, so a wrong row reports every differing field, not just the first.
    EXPECT_EQ(weapon.vtxClassName, row.vtxClass);
    EXPECT_EQ(weapon.vtxDisplayName, row.vtxName);
    EXPECT_EQ(weapon.vtxModelName, row.vtxModel);
    EXPECT_EQ(weapon.vtxBuyAlias, row.vtxAlias);
    EXPECT_EQ(weapon.vinPrice, row.vinPrice);
    EXPECT_EQ(weapon.vinTeam, row.vinTeam);
    EXPECT_EQ(weapon.vinCategory, row.vinCategory);
    EXPECT_EQ(weapon.vinRank, row.vinRank);
    EXPECT_EQ(weapon.vboBuyable, row.vboBuyable);
    EXPECT_EQ(weapon.vboDefaultWeapon, row.vboDefault);
    EXPECT_EQ(weapon.vinCtMenu, row.vinCtMenu);
    EXPECT_EQ(weapon.vinCtItem, row.vinCtItem);
    EXPECT_EQ(weapon.vinTeMenu, row.vinTeMenu);
    EXPECT_EQ(weapon.vinTeItem, row.vinTeItem);
    // The hold and zoom values are floats, hence the float comparison instead of exact equality.
    EXPECT_FLOAT_EQ(weapon.vflHoldTimeMin, row.vflHoldMin);
    EXPECT_FLOAT_EQ(weapon.vflHoldTimeMax, row.vflHoldMax);
    EXPECT_FLOAT_EQ(weapon.vflZoomDelay, row.vflZoomDelay);
    EXPECT_EQ(weapon.vinZoomLevels, row.vinZoomLevels);
}
