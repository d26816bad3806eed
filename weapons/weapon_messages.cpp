/*
 * Each end hook of the damage, weapon-list, pickup and death messages ignores its message and does
 * nothing.
 */
#include "weapons/weapon_messages.h"

namespace ZK_Weapon {
void fvoDamageMsg_End(const tclMessage&) {}
void fvoWeaponListMsg_End(const tclMessage&) {}
void fvoWeapPickupMsg_End(const tclMessage&) {}
void fvoDeathMsg_End(const tclMessage&) {}
void fvoDamageMsg_AfterEnd(const tclMessage&) {}
}  // namespace ZK_Weapon
