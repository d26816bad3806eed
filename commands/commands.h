// What the rest of the program asks of the command framework. The hooks reach the command
// table only through these functions.
#pragma once

#include "platform/engine_abi.h"

// Fills the command table and registers the server-console commands with the engine; false
// when any command was not added.
bool fboAddAllCommands();
// Dispatches the line a client typed in its console; true when the line must not reach the
// game.
bool fboDispatchClientCommand(edict_t* entity);
// The two weapon-restriction lines of a greeting.
void fvoShowWeaponRestrictions(edict_t* entity);
