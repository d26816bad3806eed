// The stand-in game's team and class menus: a player put in the server answers the team menu
// ("menuselect 1" terrorists, 2 counter-terrorists, 5 either) and then the class menu of his
// side ("menuselect 1" to 4), which sets his model, and with it his team. "chooseteam" shows
// the team menu again; any other menu replaces both.
#pragma once

#include <string>

#include "platform/engine_abi.h"

void fvoTeamsAttach(enginefuncs_t* engine);
// The team menu opens, unless the player's model gives his side already.
void fvoTeamsPutInServer(edict_t* player);
void fvoTeamsForget(edict_t* player);
// The player's side by his model: 1 terrorist, 2 counter-terrorist (the VIP too), 0 none.
int finStandInTeam(edict_t* player);
// "chooseteam": the team menu opens.
void fvoTeamsOpenMenu(edict_t* player);
// Another menu replaces the team or class menu.
void fvoTeamsCloseMenu(edict_t* player);
// A choice while the team or class menu is open; false when neither is.
bool fboTeamsChoice(edict_t* player, int choice);
