// The stand-in game's weapons, those of the engine the library is built for: what it announces
// at a player's first spawn, what it gives him and what it sells through the buy menus and buy
// commands. Every item is created through the engine's CreateNamedEntity, so that whatever
// stands between the engine and the game decides whether it comes into being.
#pragma once

#include <string>
#include <vector>

#include "platform/engine_abi.h"

// The engine functions and the ids of the messages the shop sends.
struct tstShopMessages {
    int vinWeaponList;
    int vinWeapPickup;
    int vinMoney;
};
void fvoShopAttach(enginefuncs_t* engine, globalvars_t* globals, const tstShopMessages& messages);
// A map starts: the first terrorist to spawn on it gets the C4.
void fvoShopMapStart();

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
// The player is put in the server (at every map start too): a new record, with the start money,
// no weapons, not yet spawned, no buy menu open, nothing kept for a rebuy or an autobuy, and he
// stands in his buy zone.
void fvoShopPutInServer(edict_t* player);
// A respawn: no zoom, and in his buy zone again.
void fvoShopRespawn(edict_t* player);
// Moves the player into or out of his buy zone; false for no player.
bool fboShopSetBuyZone(edict_t* player, bool inside);
// After the player's move: a press of the secondary attack cycles the zoom of the weapon in
// hand (90, then its one or two zoom levels, then 90 again).
void fvoShopPostThink(edict_t* player);
// The game sells only to a living player put in the server, on a side and in his buy zone, and
// opens its buy menus only for him.
// "buy" opens and shows the top buy menu, "buyequip" its equipment page. True when it opened.
bool fboShopOpenMenu(edict_t* player, bool equipment);
// Another menu replaces the buy menu.
void fvoShopCloseMenu(edict_t* player);
// A choice while the buy menu is open; false when it is not. The top menu's choices 1 to 5
// and 8 open and show their pages, 6 and 7 buy ammunition; a page stays open after every
// choice, which is one of its items.
bool fboShopChoice(edict_t* player, int choice);
// A buy command or a weapon's class word (lower-cased); true when it was one of the shop's.
bool fboShopCommand(edict_t* player, const std::string& command);
// The newer game's autobuy and rebuy. A living player's line or text replaces the one the game
// keeps; a dead player's is kept only when none is.
// "cl_setautobuy": the arguments joined with one blank, at most 255 characters, kept; then an
// autobuy.
void fvoShopSetAutoBuy(edict_t* player, const std::vector<std::string>& arguments);
// "cl_autobuy": of the kept line's words, split at blanks (' ') alone and read in pieces of at
// most 31 characters, each piece that is exactly a buy alias or an equipment word; the first
// of each kind that the player may buy and can pay for.
void fvoShopAutoBuy(edict_t* player);
// "cl_setrebuy" with its one argument: a text of at most 256 characters is kept (a longer one is
// dropped); then a rebuy.
void fvoShopSetRebuy(edict_t* player, const std::string& text);
// "cl_rebuy": for each slot word of the kept text ("PrimaryWeapon", "Armor", ..., in any
// letters), as the game's file reader reads its words, what he held in that slot at his last
// purchase.
void fvoShopRebuy(edict_t* player);
