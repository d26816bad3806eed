// Two console reports for a command's caller, made from the player utilities' public functions.
// Both answer the caller's console, or the server console for the caller none.
#pragma once

#include "platform/engine_abi.h"

// The players of the team and the kind (tenTeam, tenPlayerKind; any other value for all).
void fvoListPlayers(edict_t* caller, int team, int kind);
// The player of the user id: his name, ids, ping and his user's levels.
void fvoShowUserInfo(edict_t* caller, int userId);
