// The library's work at load and unload. The program is built before the attach work runs and
// destroyed only after the detach work, whatever the order in which the library's files are
// initialised.
#include "hooks/library_entry.h"

#include <ctime>

#include "engine/interface_l1.h"
#include "hooks/watched_messages.h"
#include "platform/random.h"
#include "players/security.h"
#include "program/program.h"
#include "services/map_cycle.h"
#include "weapons/weapons.h"

bool fboDllEntry(tenDllReason reason, bool processTerminating) {
    if (reason == cinProcessAttach) {
        fvoSeedRandom(static_cast<unsigned int>(std::time(nullptr)));
        // What the door calls up to, registered with it before the engine calls in.
        fvoInstallWatchedMessages();
        vclInterfaceL1.fvoSetEntityFilter(&fboRefuseWeaponEntity);
        vclInterfaceL1.fboOnDllAttach();
    } else if (reason == cinProcessDetach) {
        vclMap.fvoRemoveAllMaps();
        vclSecurity.fvoClearUsers();
        vclInterfaceL1.fboOnDllDetach(processTerminating);
    }
    return true;
}

void fvoOnLibraryLoad() {
    fclProgram();
    fboDllEntry(cinProcessAttach, false);
}

void fvoOnLibraryUnload(bool processEnding) {
    fboDllEntry(cinProcessDetach, processEnding);
}

void fvoResetProgram() {
    fclProgram();
    vclInterfaceL1.fboOnDllDetach(false);
    fvoRebuildProgram();
    fboDllEntry(cinProcessAttach, false);
}
