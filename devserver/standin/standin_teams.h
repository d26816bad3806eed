// The stand-in game's players and sides: a player put in the server whose model gives no side
// answers the team menu ("menuselect 1" terrorists, 2 counter-terrorists, 5 either) and then the
// class menu of his side ("menuselect 1" to 4), which sets his model and his side. "chooseteam"
// shows the team menu again, but not to a dead player who changed side in this round; a living
// player who changes side dies. Any other menu replaces both. The game keeps each player's side
// and its model itself: a client's changed information cannot change them.
#pragma once

#include <string>

#include "platform/engine_abi.h"

void fvoTeamsAttach(enginefuncs_t* engine);
// The player is in the server: his model, if it gives one, is his side; without a side the team
// menu opens.
void fvoTeamsPutInServer(edict_t* player);
void fvoTeamsForget(edict_t* player);
// Whether the player was put in the server (and has not left).
bool fboTeamsInServer(edict_t* player);
// Whether the player is in the server and alive.
bool fboTeamsLiving(edict_t* player);
// The player's side: 1 terrorist, 2 counter-terrorist, 0 none.
int finStandInTeam(edict_t* player);
// A living player in the server dies; he stays dead until the next round.
void fvoTeamsKill(edict_t* player);
// A new round: nobody has changed side in it yet.
void fvoTeamsRoundStart();
// "chooseteam": the team menu opens for a player in the server, unless he is dead and changed
// side in this round. True when it opened.
bool fboTeamsOpenMenu(edict_t* player);
// Another menu replaces the team or class menu.
void fvoTeamsCloseMenu(edict_t* player);
// A choice while the team or class menu is open; false when neither is.
bool fboTeamsChoice(edict_t* player, int choice);
// The client's information changed: a player in the server gets his side's model back (none
// without a side).
void fvoTeamsInfoChanged(edict_t* player);
