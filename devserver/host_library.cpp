/*
 * Wraps the system loader in one set of functions: LoadLibraryA, GetProcAddress and FreeLibrary on
 * Windows, or dlopen, dlsym and dlclose elsewhere, with each handle passed around as an opaque
 * pointer. Both loading a library and finding one already loaded add a reference, which
 * fvoHostUnload must drop. Listing the exporters of a name asks each loaded module for the symbol.
 * A 32-bit Windows thunk measures how many argument bytes an export leaves on the stack.
 */
#include "devserver/host_library.h"

#include <algorithm>

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

tptHostLibrary fptHostLoad(const std::string& path, std::string& error) {
    // Paths are relative to the server folder as given; the loader reads either slash.
    HMODULE library = LoadLibraryA(path.c_str());
    // The reason holds only the numeric system error code, not its message text.
    if (library == nullptr) error = "error " + std::to_string(GetLastError());
    return reinterpret_cast<tptHostLibrary>(library);
}

void* fptHostSymbol(tptHostLibrary library, const char* name) {
    if (library == nullptr || name == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void fvoHostUnload(tptHostLibrary library) {
    if (library != nullptr) FreeLibrary(static_cast<HMODULE>(library));
}

tptHostLibrary fptHostFindLoaded(const std::string& path) {
    // Without the unchanged-count flag the handle counts once more, as dlopen's does.
    HMODULE library = nullptr;
    if (!GetModuleHandleExA(0, path.c_str(), &library)) return nullptr;
    return reinterpret_cast<tptHostLibrary>(library);
}

std::vector<std::string> fvtxLoadedLibrariesExporting(const char* name) {
    // The process's own module list: a module snapshot of a 32-bit program in a 64-bit Wine
    // prefix lists no 32-bit modules.
    std::vector<std::string> exporting;
    HMODULE modules[1024];
    DWORD size = 0;
    if (!K32EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &size)) {
        return exporting;
    }
    // The returned size is the bytes the whole list needs and can exceed the buffer, so it is
    // clamped to the 1024 filled handles before being turned into a count, for example 24 bytes of
    // 8-byte handles give 3.
    const DWORD count = std::min<DWORD>(size, sizeof modules) / sizeof modules[0];
    for (DWORD i = 0; i < count; ++i) {
        if (GetProcAddress(modules[i], name) == nullptr) continue;
        char path[MAX_PATH];
        const DWORD length = GetModuleFileNameA(modules[i], path, sizeof path);
        // A length equal to the buffer size means the path was truncated, so that module is left
        // out rather than reported with a cut path.
        if (length != 0 && length < sizeof path) exporting.emplace_back(path, length);
    }
    return exporting;
}

std::string ftxLibraryOfAddress(const void* address) {
    HMODULE library = nullptr;
    // FROM_ADDRESS accepts any address inside a module, and the unchanged reference count means no
    // FreeLibrary is owed afterwards.
    if (address == nullptr || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                      GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                                  static_cast<LPCSTR>(address), &library)) {
        return {};
    }
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(library, path, sizeof path);
    if (length == 0 || length >= sizeof path) return {};
    return std::string(path, length);
}

#else
#include <dlfcn.h>
#include <link.h>

tptHostLibrary fptHostLoad(const std::string& path, std::string& error) {
    // A bare name would be searched for in the system's folders.
    const std::string local = path.find('/') == std::string::npos ? "./" + path : path;
    void* library = dlopen(local.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "unknown error";
    }
    return library;
}

void* fptHostSymbol(tptHostLibrary library, const char* name) {
    if (library == nullptr || name == nullptr) return nullptr;
    return dlsym(library, name);
}

void fvoHostUnload(tptHostLibrary library) {
    if (library != nullptr) dlclose(library);
}

tptHostLibrary fptHostFindLoaded(const std::string& path) {
    // RTLD_NOLOAD returns null unless the library is already loaded, and on success raises its
    // reference count.
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
}

std::vector<std::string> fvtxLoadedLibrariesExporting(const char* name) {
    std::vector<std::string> paths;
    // Names are only gathered during the walk and reopened after it returns.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            // Entries with no name cannot be reopened by path, so they are skipped.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &paths);
    std::vector<std::string> exporting;
    for (const std::string& path : paths) {
        void* library = fptHostFindLoaded(path);
        if (library == nullptr) continue;
        if (dlsym(library, name) != nullptr) exporting.push_back(path);
        // Drops the reference that fptHostFindLoaded added.
        dlclose(library);
    }
    return exporting;
}

std::string ftxLibraryOfAddress(const void* address) {
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
    return info.dli_fname;
}

#endif

#if defined(_WIN32) && defined(__i386__)
// The thunk pushes both arguments and calls; what the callee did not pop is the distance
// between the frame and the stack pointer after the call.
extern "C" int zorvCallStdcallExport(void* function, void* first, void* second);
// With the frame at ebp, second then first are pushed, 8 bytes in all: a callee that pops them
// leaves esp at ebp, giving 0, and one that does not gives 8. Restoring esp from ebp discards any
// leftover bytes either way.
asm(".text\n"
    ".globl _zorvCallStdcallExport\n"
    "_zorvCallStdcallExport:\n"
    "    pushl %ebp\n"
    "    movl %esp, %ebp\n"
    "    pushl 16(%ebp)\n"
    "    pushl 12(%ebp)\n"
    "    call *8(%ebp)\n"
    "    movl %ebp, %eax\n"
    "    subl %esp, %eax\n"
    "    movl %ebp, %esp\n"
    "    popl %ebp\n"
    "    ret\n");

int finCallStdcallExport(void* function, void* first, void* second) {
    return zorvCallStdcallExport(function, first, second);
}
#endif
