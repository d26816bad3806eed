#include "devserver/host_library.h"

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
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
}

std::vector<std::string> fvtxLoadedLibrariesExporting(const char* name) {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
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
        dlclose(library);
    }
    return exporting;
}

std::string ftxLibraryOfAddress(const void* address) {
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
    return info.dli_fname;
}
