/*
 * Defines the storage behind vclWeapon and binds the reference to it.
 */
#include "../weapons/weapon_table.h"

namespace {
tclWeapon vclStorage;
}  // namespace

tclWeapon& vclWeapon = vclStorage;
