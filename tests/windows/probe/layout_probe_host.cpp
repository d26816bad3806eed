// Loads the layout probe from its own folder, prints its report and what its static
// destructors say when it is released, and exits with 0 only when everything worked.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

using tfnWitness = void (*)(const char* line);
using tfnSetWitness = void (*)(tfnWitness witness);
using tfnReport = const char* (*)(void);

// Counts the witness calls; main expects 2, one for each static object of the probe that reports
// its destruction while FreeLibrary runs.
int vinDestroyed = 0;

void fvoWitness(const char* line) {
    std::printf("%s\n", line);
    ++vinDestroyed;
}

}  // namespace

int main() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // Zero means the call failed, and a length equal to the buffer size means the path was cut
    // short, so neither gives a folder to look in.
    if (length == 0 || length >= sizeof path) return 2;
    char* slash = std::strrchr(path, '\\');
    if (slash == nullptr) return 2;
    std::strcpy(slash + 1, "layout_probe.dll");

    HMODULE probe = LoadLibraryA(path);
    if (probe == nullptr) {
        std::printf("cannot load %s\n", path);
        return 1;
    }
    auto setWitness = reinterpret_cast<tfnSetWitness>(
        reinterpret_cast<void*>(GetProcAddress(probe, "ZorvProbe_SetWitness")));
    auto report = reinterpret_cast<tfnReport>(
        reinterpret_cast<void*>(GetProcAddress(probe, "ZorvProbe_Report")));
    if (setWitness == nullptr || report == nullptr) {
        std::printf("the probe lacks its exports\n");
        return 1;
    }
    const char* text = report();
    std::printf("%s\n", text);
    // Each line of the report ends in yes or no, so any ": no" marks a check that failed.
    const bool reported = std::strstr(text, ": no") == nullptr;
    // Set after the report is read and just before release, so every call counted comes from what
    // runs during FreeLibrary.
    setWitness(&fvoWitness);
    FreeLibrary(probe);
    std::printf("static destructors run at release: %d of 2\n", vinDestroyed);
    return reported && vinDestroyed == 2 ? 0 : 1;
}
