// The operating system's entry into the library at load and unload. Linked after every other
// part of the library, so the attach work runs once all static objects are built and the
// detach work before any of them is destroyed.
#include "engine/interface_l1.h"

#if defined(_WIN32)
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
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
    tstLibraryEntry() { fboDllEntry(cinProcessAttach, false); }
    ~tstLibraryEntry() { fboDllEntry(cinProcessDetach, false); }
};

tstLibraryEntry vstLibraryEntry;

}  // namespace

#endif
