#include "weapon_table.h"

int vinSomething = 3;

// The weapons' own object, bound by the program: not a fault.
int finRounds() {
    return vclWeapon.vinRounds + vinSomething;
}
