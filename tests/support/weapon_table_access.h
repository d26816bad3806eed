// The tests' way into the weapon table: its count, every place of the table (the unused ones
// too), the war mode, the ban targets' mask and the buy menus as stored. It only reads; tests
// set the state through the table's own functions and the game's messages. Test programs
// alone compile this; the library never links it.
#pragma once

#include <cstdint>

#include "weapons/weapon_table.h"

struct tstWeaponAccess {
    static int finNumWeapons(const tclWeapon& table) { return table.vinNumWeapons; }
    // Any of the table's places, 0 .. cinMaxWeapons - 1.
    static const tstWeapon& fstWeapon(const tclWeapon& table, int index) {
        return table.vstWeapons[index];
    }
    static const tstWeapon (&fstWeapons(const tclWeapon& table))[cinMaxWeapons] {
        return table.vstWeapons;
    }
    static int finWarMode(const tclWeapon& table) { return table.vinWarMode; }
    static std::uint16_t finBanTargets(const tclWeapon& table) { return table.vinBanTargets; }
    // The buy menus the game keeps open, one for each client slot.
    static const tstBuyMenuState (&fstBuyMenus(const tclWeapon& table))[32] {
        return table.vstBuyMenu;
    }
};
