#include "devserver/server_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#ifndef ZORV_DEVSERVER_DEV_LIBRARY
// An empty default means the path is unset. For the sample folder this makes preparing fail; for
// the source folder it makes fboMayPrepareIn allow every target.
#define ZORV_DEVSERVER_DEV_LIBRARY ""
#endif
#ifndef ZORV_DEVSERVER_RELEASE_LIBRARY
#define ZORV_DEVSERVER_RELEASE_LIBRARY ""
#endif
#ifndef ZORV_DEVSERVER_STANDIN_DIR
#define ZORV_DEVSERVER_STANDIN_DIR ""
#endif
#ifndef ZORV_DEVSERVER_SAMPLE_DIR
#define ZORV_DEVSERVER_SAMPLE_DIR ""
#endif
#ifndef ZORV_DEVSERVER_SOURCE_DIR
#define ZORV_DEVSERVER_SOURCE_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

#if defined(_WIN32)
// The liblist.gam line whose first word equals this key names the game library on the current
// platform.
constexpr const char* ctxLibListKey = "gamedll";
#else
constexpr const char* ctxLibListKey = "gamedll_linux";
#endif

constexpr const char* ctxStandInPath = "cstrike/dlls/mp.dll";
// The stand-in bot library, for +localinfo zgamedll dlls/botlib.dll.
constexpr const char* ctxBotStandInFile = "botlib.dll";
constexpr const char* ctxBotStandInPath = "cstrike/dlls/botlib.dll";

// A variable that is set but empty counts as unset, so the compiled-in value is used.
std::string ftxSetting(const char* variable, const char* compiledIn) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0' ? value : compiledIn;
}

std::string_view ftxTrim(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// The same error code is reused, so a failure to create the folders or to remove the old file is
// overwritten by copy_file's result; only a failed copy is reported.
bool fboCopyFile(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code code;
    fs::create_directories(to.parent_path(), code);
    // A fresh copy, never a link: libraries loaded from two paths must stay two libraries.
    fs::remove(to, code);
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, code)) {
        error = "cannot copy " + from.string() + " to " + to.string() + ": " + code.message();
        return false;
    }
    return true;
}

#if defined(_WIN32)
// The run time's recursive copy refuses a destination folder that exists already, as the
// working folder of --prepare does; copy entry by entry instead.
void fvoCopyTree(const fs::path& from, const fs::path& to, std::error_code& code) {
    fs::create_directories(to, code);
    if (code) return;
    // The loop stops at the first error and leaves it in code for the caller to check.
    for (fs::recursive_directory_iterator entry(from, code), end; !code && entry != end;
         entry.increment(code)) {
        const fs::path target = to / fs::relative(entry->path(), from, code);
        if (code) return;
        if (entry->is_directory(code)) {
            fs::create_directories(target, code);
        } else {
            fs::copy_file(entry->path(), target, fs::copy_options::overwrite_existing, code);
        }
    }
}
#endif

}  // namespace

tstInstallPaths fstInstallPaths() {
    tstInstallPaths paths;
    paths.vtxDevLibrary = ftxSetting("ZORV_DEV_LIBRARY", ZORV_DEVSERVER_DEV_LIBRARY);
    paths.vtxReleaseLibrary = ftxSetting("ZORV_RELEASE_LIBRARY", ZORV_DEVSERVER_RELEASE_LIBRARY);
    paths.vtxStandInDir = ftxSetting("ZORV_STANDIN_DIR", ZORV_DEVSERVER_STANDIN_DIR);
    paths.vtxSampleDir = ftxSetting("ZORV_SAMPLE_DIR", ZORV_DEVSERVER_SAMPLE_DIR);
    return paths;
}

// Blank lines and "//" lines are skipped, and the key is the first run of non-blank characters.
// The value is trimmed, its outer quotes are removed and backslashes become slashes. Example:
// `gamedll_linux "dlls\zorv.so"` in game folder g gives g/dlls/zorv.so. The first line with a
// matching key decides the result.
bool fboReadLibList(const std::string& gameFolder, std::string& libraryPath, std::string& error) {
    const std::string listPath = gameFolder + "/liblist.gam";
    std::ifstream list(listPath);
    if (!list) {
        error = "cannot read " + listPath;
        return false;
    }
    std::string line;
    while (std::getline(list, line)) {
        std::string_view text = ftxTrim(line);
        if (text.empty() || text.substr(0, 2) == "//") continue;
        std::size_t keyEnd = 0;
        while (keyEnd < text.size() && static_cast<unsigned char>(text[keyEnd]) > ' ') ++keyEnd;
        if (text.substr(0, keyEnd) != ctxLibListKey) continue;
        std::string_view value = ftxTrim(text.substr(keyEnd));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        std::string path(value);
        for (char& c : path) {
            if (c == '\\') c = '/';
        }
        // An empty value ends the search with the error below instead of trying later lines.
        if (path.empty()) break;
        libraryPath = gameFolder + "/" + path;
        return true;
    }
    error = listPath + " names no game library (" + ctxLibListKey + ")";
    return false;
}

bool fboPrepareFolder(const fs::path& folder, const tstInstallPaths& paths, bool release,
                      std::string& report, std::string& error) {
    std::error_code code;
    if (paths.vtxSampleDir.empty() || !fs::is_directory(paths.vtxSampleDir, code)) {
        error = "no sample server folder at \"" + paths.vtxSampleDir + "\"";
        return false;
    }
#if defined(_WIN32)
    fvoCopyTree(paths.vtxSampleDir, folder, code);
#else
    // The recursive copy overwrites matching files, while files already in the folder that the
    // sample lacks stay as they are.
    fs::copy(paths.vtxSampleDir, folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, code);
#endif
    if (code) {
        error = "cannot copy the sample server folder: " + code.message();
        return false;
    }
    std::string libraryPath;
    if (!fboReadLibList((folder / "cstrike").string(), libraryPath, error)) return false;
    // The release flag picks the library, which is installed under the path liblist.gam names, so
    // the server loads it as its game library.
    const std::string& library = release ? paths.vtxReleaseLibrary : paths.vtxDevLibrary;
    if (!fboCopyFile(library, libraryPath, error)) return false;
    if (!fboCopyFile(fs::path(paths.vtxStandInDir) / ctxStandInPath, folder / ctxStandInPath,
                     error) ||
        !fboCopyFile(fs::path(paths.vtxStandInDir) / ctxBotStandInFile, folder / ctxBotStandInPath,
                     error)) {
        return false;
    }
    // The library is reported relative to the folder; if that fails, the relative part comes out
    // empty.
    report = "prepared " + folder.string() + " with the " + (release ? "release" : "development") +
             " library as " + fs::relative(libraryPath, folder, code).generic_string();
    return true;
}

// Lists the sample folder's top entries and one level inside each folder, sorted and joined.
// Example: entries a, b and c give "wrote a, b and c", two give "a and b", one gives "a". The
// inner loop shares code with the outer one, so an error inside a folder also ends the outer
// listing.
std::string ftxPreparedContents(const tstInstallPaths& paths) {
    std::vector<std::string> entries;
    std::error_code code;
    const fs::path sample = paths.vtxSampleDir;
    for (fs::directory_iterator top(sample, code), end; !code && top != end; top.increment(code)) {
        const std::string name = top->path().filename().generic_string();
        if (!top->is_directory(code)) {
            entries.push_back(name);
            continue;
        }
        for (fs::directory_iterator inner(top->path(), code); !code && inner != end;
             inner.increment(code)) {
            entries.push_back(name + "/" + inner->path().filename().generic_string() +
                              (inner->is_directory(code) ? "/" : ""));
        }
    }
    std::sort(entries.begin(), entries.end());
    std::string text = "wrote ";
    for (std::size_t at = 0; at < entries.size(); ++at) {
        if (at > 0) text += at + 1 == entries.size() ? " and " : ", ";
        text += entries[at];
    }
    return text + " from the sample folder " + paths.vtxSampleDir + ", and the stand-ins " +
           ctxStandInPath + " (the game) and " + ctxBotStandInPath + " (a bot library)";
}

// Preparing is allowed whenever the question can't be decided: no source folder compiled in, or
// either path failing to resolve. An empty relative path, or one starting with "..", lies outside
// the checkout. Example with source /src: /src/build-x/run is allowed and /src/tools is refused.
// /src itself gives ".", which is refused as well.
bool fboMayPrepareIn(const fs::path& folder, std::string& error) {
    const std::string source = ZORV_DEVSERVER_SOURCE_DIR;
    if (source.empty()) return true;
    std::error_code sourceCode;
    std::error_code folderCode;
    const fs::path checkout = fs::weakly_canonical(source, sourceCode);
    const fs::path target = fs::weakly_canonical(folder, folderCode);
    if (sourceCode || folderCode) return true;
    const fs::path inside = target.lexically_relative(checkout);
    if (inside.empty() || *inside.begin() == "..") return true;
    if (inside.begin()->generic_string().rfind("build", 0) == 0) return true;
    error = "will not prepare " + target.string() + ": it is in the source checkout " +
            checkout.string() +
            ", where the files would lie among the sources; prepare an empty folder outside "
            "it, or one under its build folder";
    return false;
}

// On Windows this tries up to 1000 random names, and create_directory returns false when the name
// exists. Elsewhere mkdtemp rewrites the XXXXXX in place while creating the folder. Both paths
// return an empty string on failure.
std::string ftxMakeTemporaryFolder() {
    std::error_code code;
    const fs::path base = fs::temp_directory_path(code);
    if (code) return {};
#if defined(_WIN32)
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path candidate = base / ("zorv-devserver-" + std::to_string(std::rand()));
        if (fs::create_directory(candidate, code)) return candidate.string();
    }
    return {};
#else
    std::string pattern = (base / "zorv-devserver-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
#endif
}
