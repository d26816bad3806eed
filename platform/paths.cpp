/*
 * Maps program paths written with backslashes to the platform's form before each file access, and
 * checks files only as regular files, so a folder never counts as existing or readable.
 */
#include "platform/paths.h"

#include <sys/stat.h>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

std::string ftxNativePath(const std::string& path) {
#if defined(_WIN32)
    return path;
#else
    std::string native = path;
    for (char& c : native) {
        if (c == '\\') c = '/';
    }
    return native;
#endif
}

std::FILE* fptOpenFile(const std::string& path, const char* mode) {
    return std::fopen(ftxNativePath(path).c_str(), mode);
}

static bool fboIsRegularFile(const std::string& native) {
    struct stat info {};
    // The type bits must be exactly those of a regular file; folders and devices fail.
    return stat(native.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == S_IFREG;
}

bool fboRegularFileExists(const std::string& path) {
    return fboIsRegularFile(ftxNativePath(path));
}

bool fboRegularFileReadable(const std::string& path) {
    const std::string native = ftxNativePath(path);
    if (!fboIsRegularFile(native)) return false;
#if defined(_WIN32)
    // Mode 4 asks the C run time about read access only.
    return _access(native.c_str(), 4) == 0;
#else
    return access(native.c_str(), R_OK) == 0;
#endif
}
