// Which slot of the engine and game tables holds which hook: listed once, and walked by the
// code that installs them.
#pragma once

#include "platform/engine_abi.h"

struct tstHookSlot {
    int vinSlot;
    tfnAnySlot pfnHook;
};

// Writes every hook of the list into the table.
void fvoInstallHooks(enginefuncs_t& table);
void fvoInstallHooks(DLL_FUNCTIONS& table);
