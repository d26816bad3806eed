// The map stages that the game's calls mark, for its hooks: the frame loop itself runs from the
// StartFrame hook.
#pragma once

#include "platform/engine_abi.h"

// Asks for bot control's round start, after a delay.
void fvoOnServerActivate();
// The spawn of the world marks a new map, whose start the next frame runs.
void fvoOnSpawn(edict_t* entity);
// The game's answer to a spawn: warnings for a failure, the bots' look at what spawned.
void fvoOnSpawnDone(edict_t* entity, int result);
