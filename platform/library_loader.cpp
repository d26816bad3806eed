/*
 * Wraps the platform's dynamic loader behind one opaque handle. Paths other than on Windows go
 * through the native-path mapping first, and a bare file name is made relative to the working
 * folder.
 */
#include "platform/library_loader.h"

#include "platform/paths.h"

#if defined(_WIN32)
#include <windows.h>

tptLibrary fptLoadLibrary(const std::string& path) {
    return reinterpret_cast<tptLibrary>(LoadLibraryA(path.c_str()));
}

void* fptFindExport(tptLibrary library, const char* name) {
    if (library == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void fvoFreeLibrary(tptLibrary library) {
    if (library != nullptr) FreeLibrary(static_cast<HMODULE>(library));
}

bool fboIsOwnLibrary(tptLibrary library) {
    HMODULE own = nullptr;
    // Finds the module holding this function's own address; the unchanged-refcount flag means the
    // handle needs no matching free.
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&fboIsOwnLibrary), &own);
    return library != nullptr && static_cast<HMODULE>(library) == own;
}

#else
#include <dlfcn.h>

tptLibrary fptLoadLibrary(const std::string& path) {
    std::string native = ftxNativePath(path);
    // A bare name would make dlopen search the system's folders; the engine's paths are
    // relative to the server's working folder.
    if (native.find('/') == std::string::npos) native = "./" + native;
    // RTLD_NOW resolves every symbol at load, so a library missing one fails here; RTLD_LOCAL
    // keeps its symbols out of later lookups.
    return dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* fptFindExport(tptLibrary library, const char* name) {
    if (library == nullptr) return nullptr;
    return dlsym(library, name);
}

void fvoFreeLibrary(tptLibrary library) {
    if (library != nullptr) dlclose(library);
}

bool fboIsOwnLibrary(tptLibrary library) {
    if (library == nullptr) return false;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&fboIsOwnLibrary), &info) == 0) return false;
    // RTLD_NOLOAD returns a handle only to an object already loaded and raises its count; the
    // dlclose balances that, and only the handle's value is compared.
    void* own = dlopen(info.dli_fname, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (own == nullptr) return false;
    dlclose(own);
    return own == library;
}
#endif
