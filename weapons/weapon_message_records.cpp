/*
 * Defaulted constructors for the three weapon message records.
 */
#include "weapons/weapon_message_records.h"

tclWeaponListMsg::tclWeaponListMsg() = default;
tclWeapPickupMsg::tclWeapPickupMsg() = default;
tclDamageMsg::tclDamageMsg() = default;
