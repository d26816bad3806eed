// The weapon rules' handlers of the captured game messages: the game's weapons and their ids,
// the penalty for a banned pickup, the effects and answers of a hit bot, the team killers, and
// the menus the game shows a player.
#pragma once

#include "engine/message_capture.h"

// The values of a Damage message as the game writes them: armour, health, the damage bits and
// the three coordinates of where the hit came from.
using tstDamageValues = tstFixedValues<cinValueByte, cinValueByte, cinValueLong, cinValueCoord,
                                       cinValueCoord, cinValueCoord>;

namespace ZK_Weapon {
// Run before the message is replayed to the engine.
void fvoDamageMsg_End(const tclMessage& message);
void fvoWeaponListMsg_End(const tclMessage& message);
void fvoWeapPickupMsg_End(const tclMessage& message);
void fvoDeathMsg_End(const tclMessage& message);
// The game's menus to one player, from which the weapon rules learn his buy page.
void fvoShowMenuMsg_End(const tclMessage& message);
void fvoVguiMenuMsg_End(const tclMessage& message);
// Run after the Damage message has been replayed.
void fvoDamageMsg_AfterEnd(const tclMessage& message);
}  // namespace ZK_Weapon
