// The stand-in game's weapons, those of the engine the library is built for: what it announces
// at a player's first spawn, what it gives him and what it sells through the buy menus and buy
// commands. Every item is created through the engine's CreateNamedEntity, so that whatever
// stands between the engine and the game decides whether it comes into being.
#pragma once

#include <string>

#include "platform/engine_abi.h"

// The engine functions and the ids of the messages the shop sends.
struct tstShopMessages {
    int vinWeaponList;
    int vinWeapPickup;
    int vinMoney;
};
void fvoShopAttach(enginefuncs_t* engine, globalvars_t* globals, const tstShopMessages& messages);

// A player's first spawn: the weapon list, then the default weapons of his side. A player
// whose model gives no side yet spawns when he has chosen one.
void fvoShopFirstSpawn(edict_t* player);
void fvoShopForget(edict_t* player);
// Sets a player's money.
void fvoShopSetMoney(edict_t* player, int amount);
int finShopMoney(edict_t* player);
// Tells the player his money (Money: long amount, byte 1).
void fvoShopTellMoney(edict_t* player);
// The player's maximum speed as the game sets it: by the weapon in hand (1 in freeze time),
// through the engine's SetClientMaxspeed.
void fvoShopResetSpeed(edict_t* player);
// A respawn: no zoom.
void fvoShopRespawn(edict_t* player);
// After the player's move: a press of the secondary attack cycles the zoom of the weapon in
// hand (90, then its one or two zoom levels, then 90 again).
void fvoShopPostThink(edict_t* player);
// "buy" opens the top buy menu, "buyequip" its equipment page; only for a living player on a
// side. True when it opened.
bool fboShopOpenMenu(edict_t* player, bool equipment);
// Another menu replaces the buy menu.
void fvoShopCloseMenu(edict_t* player);
// A choice while the buy menu is open; false when it is not. The top menu's choices 1 to 5
// and 8 open their pages, 6 and 7 buy ammunition; a page stays open after every choice, which
// is one of its items.
bool fboShopChoice(edict_t* player, int choice);
// A buy command or a weapon's class word (lower-cased); true when it was one of the shop's.
bool fboShopCommand(edict_t* player, const std::string& command);
