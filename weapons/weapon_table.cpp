#include "weapons/weapon_table.h"

tclWeapon vclWeapon;
