// The library's work at load and unload, and its reset for tests.
#pragma once

#include "platform/library_entry.h"

// The library's entry for process attach and detach; answers success.
enum tenDllReason { cinProcessDetach = 0, cinProcessAttach = 1 };
bool fboDllEntry(tenDllReason reason, bool processTerminating);

// Puts the whole library back in its just-loaded state, for tests: the loaded game libraries
// are released, the program is destroyed, freeing whatever its managers hold, the engine
// tables and the other load-time state are cleared, and the program is built again and the
// load work runs. Nothing is written to the logs. References to the managers stay valid.
void fvoResetProgram();
