// The engine and game function tables as the library holds them.
#pragma once

#include "platform/engine_abi.h"

// The engine's table as handed over, the build's slot count: the program's own engine calls
// go through it, so they never pass the program's hooks.
extern tstEngineFuncs vstEngineFuncs;
// The same table with the hooks in place; calls that the hooks must see go through it.
extern tstEngineFuncs vstHookedEngineFuncs;
// The loaded library's entity API, and its copy with the game hooks in place.
extern DLL_FUNCTIONS vstGameFuncs;
extern DLL_FUNCTIONS vstHookedGameFuncs;

// The loaded library's entry points; null until resolved.
extern tfnGiveFnptrsToDll vfnLibGiveFnptrsToDll;
extern tfnGetEntityAPI vfnLibGetEntityAPI;
extern tfnGetNewDLLFunctions vfnLibGetNewDLLFunctions;

// Every table and entry back to null, as at load.
void fvoClearEngineTables();
