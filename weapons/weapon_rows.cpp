/*
 * Holds the weapons the classic engine knows as one constant row per weapon, in the order the
 * table adds them. A weapon's table index is its row's position, and the select guard turns
 * indices into bits of a 64-bit mask, so the order and count matter. Each row lists 18 values and
 * leaves vinKinds out, so aggregate initialisation sets it to 0 for every row. A menu and item of
 * 0 keep a weapon off that team's buy menu: the AK 47 (team 1) has CT menu 0, item 0 and terrorist
 * menu 4, item 1.
 */
#include "weapons/weapon_rows.h"

namespace {

// The classic engine's 27 weapons. The knife's and the C4's alias "*n/a*" is no buy command.
constexpr tstWeaponRow cstClassicRows[] = {
    // class, display name, model, alias, price, team, category, rank, buyable, default,
    // CT menu, CT item, TE menu, TE item, hold min, hold max, zoom delay, zoom levels
    {"weapon_knife", "Knife", "p_knife", "*n/a*", 0, 5, 6, 0, false, true, 0, 0, 0, 0, 0.1f, 0.25f,
     0.0f, 0},
    {"weapon_c4", "Bomb - C4 Explosive", "p_c4", "*n/a*", 0, 5, 5, 0, false, true, 0, 0, 0, 0, 0.0f,
     0.0f, 0.0f, 0},
    {"weapon_glock18", "Pistol - Glock 18", "p_glock18", "glock", 400, 5, 1, 1, true, true, 1, 1, 1,
     1, 0.15f, 0.25f, 0.0f, 0},
    {"weapon_usp", "Pistol - USP .45", "p_usp", "usp", 500, 5, 1, 1, true, true, 1, 2, 1, 2, 0.15f,
     0.25f, 0.0f, 0},
    {"weapon_deagle", "Pistol - Desert eagle", "p_deagle", "deagle", 650, 5, 1, 2, true, false, 1,
     3, 1, 3, 0.25f, 0.5f, 0.0f, 0},
    {"weapon_p228", "Pistol - SIG P228", "p_p228", "p228", 600, 5, 1, 2, true, false, 1, 4, 1, 4,
     0.15f, 0.25f, 0.0f, 0},
    {"weapon_elite", "Pistol - Dual Berettas", "p_elite", "elites", 1000, 1, 1, 1, true, false, 0,
     0, 1, 5, 0.15f, 0.25f, 0.0f, 0},
    {"weapon_fiveseven", "Pistol - FiveSeven", "p_fiveseven", "fn57", 750, 2, 1, 2, true, false, 1,
     6, 0, 0, 0.15f, 0.25f, 0.0f, 0},
    {"weapon_m3", "Shotgun pump - M3 super shotgun", "p_m3", "m3", 1700, 5, 2, 0, true, false, 2, 1,
     2, 1, 0.15f, 0.25f, 0.0f, 0},
    {"weapon_xm1014", "Shotgun auto - Benneli xm1014", "p_xm1014", "xm1014", 3000, 5, 2, 0, true,
     false, 2, 2, 2, 2, 0.15f, 0.25f, 0.0f, 0},
    {"weapon_mp5navy", "Sub - MP5 Navy", "p_mp5", "mp5", 1500, 5, 2, 1, true, false, 3, 1, 3, 1,
     0.25f, 0.5f, 0.0f, 0},
    {"weapon_tmp", "Sub - Tactical Machine Pistol", "p_tmp", "tmp", 1250, 2, 2, 0, true, false, 3,
     2, 0, 0, 0.25f, 0.5f, 0.0f, 0},
    {"weapon_p90", "Sub - P90", "p_p90", "p90", 2350, 5, 2, 1, true, false, 3, 3, 3, 3, 0.25f, 0.5f,
     0.0f, 0},
    {"weapon_mac10", "Sub - MAC-10", "p_mac10", "mac10", 1400, 1, 2, 0, true, false, 0, 0, 3, 4,
     0.25f, 0.5f, 0.0f, 0},
    {"weapon_ump45", "Sub - Universal Machine Pistol", "p_ump45", "ump45", 1700, 5, 2, 0, true,
     false, 3, 5, 3, 5, 0.25f, 0.5f, 0.0f, 0},
    {"weapon_ak47", "Rifle - AK 47", "p_ak47", "ak47", 2500, 1, 2, 2, true, false, 0, 0, 4, 1, 1.0f,
     5.5f, 0.0f, 0},
    {"weapon_m4a1", "Rifle - Colt M4A1 Carbine", "p_m4a1", "m4a1", 3100, 2, 2, 2, true, false, 4, 3,
     0, 0, 1.0f, 5.5f, 0.0f, 0},
    {"weapon_sg552", "Rifle - Commando", "p_sg552", "sg552", 3500, 1, 2, 2, true, false, 0, 0, 4, 2,
     1.0f, 5.5f, 0.2f, 1},
    {"weapon_aug", "Rifle - Steyr Aug", "p_aug", "aug", 3500, 2, 2, 2, true, false, 4, 4, 0, 0,
     1.0f, 5.5f, 0.2f, 1},
    {"weapon_scout", "Snipe - Scout", "p_scout", "scout", 2750, 5, 2, 1, true, false, 4, 5, 4, 5,
     1.0f, 2.5f, 1.85f, 2},
    {"weapon_awp", "Snipe - Artic", "p_awp", "awp", 4750, 5, 2, 2, true, false, 4, 6, 4, 6, 1.0f,
     2.5f, 1.85f, 2},
    {"weapon_g3sg1", "Snipe - H&K Sniper Rifle", "p_g3sg1", "g3sg1", 5000, 1, 2, 1, true, false, 0,
     0, 4, 7, 1.0f, 2.5f, 0.3f, 2},
    {"weapon_sg550", "Snipe - Sig 550", "p_sg550", "sg550", 4200, 2, 2, 1, true, false, 4, 8, 0, 0,
     1.0f, 2.5f, 0.3f, 2},
    {"weapon_m249", "Machinegun - Para", "p_m249", "m249", 5750, 5, 2, 1, true, false, 5, 1, 5, 1,
     5.0f, 10.5f, 0.01f, 0},
    {"weapon_flashbang", "Grenade - Flash", "p_flashbang", "flash", 200, 5, 4, 0, true, false, 8, 3,
     8, 3, 5.0f, 8.0f, 5.0f, 0},
    {"weapon_hegrenade", "Grenade - Explosive", "p_hegrenade", "hegren", 300, 5, 4, 0, true, false,
     8, 4, 8, 4, 5.0f, 8.0f, 5.0f, 0},
    {"weapon_smokegrenade", "Grenade - Smoke", "p_smokegrenade", "Sgren", 300, 5, 4, 0, true, false,
     8, 5, 8, 5, 5.0f, 8.0f, 5.0f, 0},
};

}  // namespace

// The newer engine's own list joins here; until then both builds know the classic weapons.
std::span<const tstWeaponRow> fspWeaponRows() {
    // The array has static storage, so the returned span stays valid for the program's life; every
    // one of the 27 rows is in it.
    return cstClassicRows;
}
