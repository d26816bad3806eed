// The operating system's entry into the library at load and unload. The program is built
// before the attach work runs and destroyed only after the detach work, whatever the order in
// which the library's files are initialised.
#include <ctime>

#include "engine/interface_l1.h"
#include "hooks/watched_messages.h"
#include "platform/random.h"
#include "players/security.h"
#include "program/program.h"
#include "services/map_cycle.h"

bool fboDllEntry(tenDllReason reason, bool processTerminating) {
    if (reason == cinProcessAttach) {
        fvoSeedRandom(static_cast<unsigned int>(std::time(nullptr)));
        fvoInstallWatchedMessages();
        vclInterfaceL1.fboOnDllAttach();
    } else if (reason == cinProcessDetach) {
        vclMap.fvoRemoveAllMaps();
        vclSecurity.fvoClearUsers();
        vclInterfaceL1.fboOnDllDetach(processTerminating);
    }
    return true;
}

#if defined(_WIN32)
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        fclProgram();
        fboDllEntry(cinProcessAttach, false);
    } else if (reason == DLL_PROCESS_DETACH) {
        // A non-null reserved argument means the process is ending.
        fboDllEntry(cinProcessDetach, reserved != nullptr);
    }
    return TRUE;
}

#else

namespace {

struct tstLibraryEntry {
    tstLibraryEntry() {
        fclProgram();
        fboDllEntry(cinProcessAttach, false);
    }
    ~tstLibraryEntry() { fboDllEntry(cinProcessDetach, false); }
};

tstLibraryEntry vstLibraryEntry;

}  // namespace

#endif
