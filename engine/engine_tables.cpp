/*
 * The function tables and library entry points are zero-initialized globals. fvoClearEngineTables
 * returns them all to that state.
 */
#include "engine/engine_tables.h"

tstEngineFuncs vstEngineFuncs{};
tstEngineFuncs vstHookedEngineFuncs{};
DLL_FUNCTIONS vstGameFuncs{};
DLL_FUNCTIONS vstHookedGameFuncs{};

tfnGiveFnptrsToDll vfnLibGiveFnptrsToDll = nullptr;
tfnGetEntityAPI vfnLibGetEntityAPI = nullptr;
tfnGetNewDLLFunctions vfnLibGetNewDLLFunctions = nullptr;

void fvoClearEngineTables() {
    vstEngineFuncs = {};
    vstHookedEngineFuncs = {};
    vstGameFuncs = {};
    vstHookedGameFuncs = {};
    vfnLibGiveFnptrsToDll = nullptr;
    vfnLibGetEntityAPI = nullptr;
    // The tables must be cleared before the entry points are resolved again.
    vfnLibGetNewDLLFunctions = nullptr;
}
