// Feeds arbitrary bytes to the map cycle loader as the map cycle file and checks the ring it
// builds against a plain reading of the same bytes: the ring is closed and numbered 1..n, and
// it holds exactly the trimmed, lower-cased names of the lines the engine accepts, with no
// node for a refused line, a "//" line, the rest of an over-long "//" line or a name that
// holds "/", "\\", ".." or ":".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_globals.h"
#include "engine/engine_tables.h"
#include "services/map_cycle.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/line_pieces.h"

namespace {

constexpr char ctxCycleFile[] = "fuzz_mapcycle.txt";
constexpr std::size_t cinLineChars = 79;
zorv_fuzz::tclWorkFolder vclFolder;

// The engine accepts every map name without a '!', so refused lines occur too.
int finIsMapValid(char* name) {
    return std::strchr(name, '!') == nullptr ? 1 : 0;
}
const char* fptCvarString(const char* name) {
    return std::strcmp(name, "mapcyclefile") == 0 ? ctxCycleFile : "";
}
void fvoServerPrint(const char*) {}

[[noreturn]] void fvoFail(const char* what) {
    std::fprintf(stderr, "map cycle invariant broken: %s\n", what);
    std::abort();
}

bool fboStartsWithSlashes(const std::string& text) {
    return text.rfind("//", 0) == 0;
}

// A name that could leave the maps folder names no map.
bool fboLeavesFolder(const std::string& name) {
    return name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos;
}

std::string ftxTrimLower(const std::string& piece) {
    std::string text = zorv_fuzz::ftxTrim(piece);
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The names the file must give: a carriage return before a line feed dropped, lines read in
// pieces of at most 79 characters, each piece ending at a NUL byte.
std::vector<std::string> fstExpectedNames(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> names;
    bool commentLine = false;
    for (const zorv_fuzz::tstLinePiece& piece :
         zorv_fuzz::fstLinePieces(data, size, cinLineChars)) {
        const std::string name = ftxTrimLower(piece.vtxText);
        if (piece.vboStartsLine) commentLine = fboStartsWithSlashes(name);
        if (name.empty() || commentLine || fboStartsWithSlashes(name)) continue;
        if (name.find('!') != std::string::npos || fboLeavesFolder(name)) continue;
        names.push_back(name);
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zorv_fuzz::fvoKeepArtifactsHere(argc, argv);
    vclFolder.fvoCreate("zorv_map_cycle_fuzz", "cstrike");
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);

    tclEngineGlobals::pst_ptrGlobalVars = nullptr;
    vstEngineFuncs.pfnIsMapValid = &finIsMapValid;
    vstEngineFuncs.pfnCVarGetString = &fptCvarString;
    vstEngineFuncs.pfnServerPrint = &fvoServerPrint;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    vclFolder.fvoWrite(std::string("cstrike/") + ctxCycleFile, data, size);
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
        if (fboStartsWithSlashes(name) || name.find('!') != std::string::npos ||
            fboLeavesFolder(name)) {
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
