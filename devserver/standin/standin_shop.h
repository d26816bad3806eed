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
// Sets a player's money and tells him.
void fvoShopSetMoney(edict_t* player, int amount);
// A client command of the player; true when it was one of the shop's.
bool fboShopCommand(edict_t* player, const std::string& word, const std::string& argument);
