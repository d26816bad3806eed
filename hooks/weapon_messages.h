// The weapon rules' handlers of the captured game messages. For now they react to nothing.
#pragma once

class tclMessage;

namespace ZK_Weapon {
// Run before the message is replayed to the engine.
void fvoDamageMsg_End(const tclMessage& message);
void fvoWeaponListMsg_End(const tclMessage& message);
void fvoWeapPickupMsg_End(const tclMessage& message);
void fvoDeathMsg_End(const tclMessage& message);
// Run after the Damage message has been replayed.
void fvoDamageMsg_AfterEnd(const tclMessage& message);
}  // namespace ZK_Weapon
