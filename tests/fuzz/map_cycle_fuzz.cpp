// Feeds arbitrary bytes to the map cycle loader as the map cycle file and checks the ring it
// builds against a plain reading of the same bytes: the ring is closed and numbered 1..n, and
// it holds exactly the trimmed, lower-cased names of the lines the engine accepts, with no
// node for a refused line, a "//" line or the rest of an over-long "//" line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine_globals.h"
#include "engine/engine_tables.h"
#include "services/map_cycle.h"

namespace {

namespace fs = std::filesystem;

constexpr char ctxCycleFile[] = "fuzz_mapcycle.txt";
constexpr std::size_t cinLineChars = 79;
fs::path vstWorkDir;

// The engine accepts every map name without a '!', so refused lines occur too.
int finIsMapValid(char* name) {
    return std::strchr(name, '!') == nullptr ? 1 : 0;
}
const char* fptCvarString(const char* name) {
    return std::strcmp(name, "mapcyclefile") == 0 ? ctxCycleFile : "";
}
void fvoServerPrint(const char*) {}

void fvoRemoveWorkDir() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(vstWorkDir, ignored);
}

[[noreturn]] void fvoFail(const char* what) {
    std::fprintf(stderr, "map cycle invariant broken: %s\n", what);
    std::abort();
}

bool fboStartsWithSlashes(const std::string& text) {
    return text.rfind("//", 0) == 0;
}

std::string ftxTrimLower(std::string text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The names the file must give: a carriage return before a line feed dropped, lines read in
// pieces of at most 79 characters, each piece ending at a NUL byte.
std::vector<std::string> fstExpectedNames(const std::uint8_t* data, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
        text.push_back(static_cast<char>(data[i]));
    }
    std::vector<std::string> names;
    bool continuation = false;
    bool commentLine = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        bool lineEnded = false;
        while (end < text.size() && end - pos < cinLineChars) {
            if (text[end++] == '\n') {
                lineEnded = true;
                break;
            }
        }
        std::string piece = text.substr(pos, end - pos);
        pos = end;
        piece = piece.substr(0, piece.find('\0'));
        const std::string name = ftxTrimLower(piece);
        const bool startsLine = !continuation;
        continuation = !lineEnded;
        if (startsLine) commentLine = fboStartsWithSlashes(name);
        if (name.empty() || commentLine || fboStartsWithSlashes(name)) continue;
        if (name.find('!') != std::string::npos) continue;
        names.push_back(name);
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/zorv_map_cycle_fuzz_XXXXXX";
    if (mkdtemp(pattern) == nullptr) fvoFail("no working folder");
    vstWorkDir = pattern;
    // No logs folder: the reports of millions of loads would fill the disk, and a log that
    // cannot be opened only loses its line.
    fs::create_directories(vstWorkDir / "cstrike");
    // The target runs inside this folder, so corpus folders are given as absolute paths.
    fs::current_path(vstWorkDir);
    std::atexit(&fvoRemoveWorkDir);

    tclEngineGlobals::pst_ptrGlobalVars = nullptr;
    vstEngineFuncs.pfnIsMapValid = &finIsMapValid;
    vstEngineFuncs.pfnCVarGetString = &fptCvarString;
    vstEngineFuncs.pfnServerPrint = &fvoServerPrint;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(vstWorkDir / "cstrike" / ctxCycleFile,
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vclMap.fvoLoadMapCycle();

    const std::vector<std::string> expected = fstExpectedNames(data, size);
    if (vclMap.pst_ptrCurrentMap != nullptr) fvoFail("a position right after the load");
    if ((vclMap.pst_ptrFirstMap == nullptr) != expected.empty()) fvoFail("wrong emptiness");

    const tstMapCycle* node = vclMap.pst_ptrFirstMap;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (node == nullptr) fvoFail("ring broken");
        if (node->vinMapNumber != static_cast<int>(i + 1)) fvoFail("numbers not 1..n");
        const std::string& name = node->vtxMapName;
        if (name.empty() || name != ftxTrimLower(name)) fvoFail("name not trimmed or lower-case");
        if (fboStartsWithSlashes(name) || name.find('!') != std::string::npos) {
            fvoFail("node for a refused line");
        }
        if (name != expected[i]) fvoFail("names differ from the file's lines");
        node = node->pst_ptrNext;
    }
    if (node != vclMap.pst_ptrFirstMap) fvoFail("ring not closed after n nodes");

    vclMap.fvoRemoveAllMaps();
    if (vclMap.pst_ptrFirstMap != nullptr) fvoFail("nodes left after the clear");
    return 0;
}
