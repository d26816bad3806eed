// The operating system's entry into the library at load and unload.
#include "platform/library_entry.h"

#if defined(_WIN32)
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        fvoOnLibraryLoad();
    } else if (reason == DLL_PROCESS_DETACH) {
        // A non-null reserved argument means the process is ending.
        fvoOnLibraryUnload(reserved != nullptr);
    }
    return TRUE;
}

#else

namespace {

struct tstLibraryEntry {
    tstLibraryEntry() { fvoOnLibraryLoad(); }
    ~tstLibraryEntry() { fvoOnLibraryUnload(false); }
};

tstLibraryEntry vstLibraryEntry;

}  // namespace

#endif
