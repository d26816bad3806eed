// Bot control's settings: the console variables that its refresh copies into its fields, one
// group of them every 7 seconds.
#pragma once

#include "services/cvar_registry.h"

class tclArgList;

constexpr short cinLastSettingsGroup = 4;

// The refresh group that reads a variable, 1 to 4; 0 for a variable read at each use.
short finSettingsGroup(tenCvar variable);

// The refresh chain: each run reads one group and queues the next 7 s later.
void fvoBotSettingsEvent(tclArgList* arguments);
// Queues the first refresh, of group 1, 7 s from now.
void fvoStartSettingsRefresh();
