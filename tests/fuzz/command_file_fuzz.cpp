// Feeds arbitrary bytes to the command-file loader as a scenario file, with the bot and clan
// teams taken from the first byte, runs it, and ticks the event scheduler an eighth of a second
// at a time. Checks the stored lines against a plain reading of the same bytes (trimmed, no
// empty line, no comment, no rest of an over-long comment, no carriage return at the end, at
// most 254 characters), the list's count and tail, the console echo, that the sides are asked
// once exactly when a line of a team section is stored, and that exactly the lines of the
// sections that apply reach the engine, in file order, one per tick, the k-th after k eighths
// of a second.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/event_scheduler.h"
#include "bots/bot_manager.h"
#include "bots/bots.h"
#include "engine/engine_tables.h"
#include "platform/clock.h"
#include "players/player_util.h"
#include "services/command_files.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/line_pieces.h"
#include "tests/support/bot_manager_access.h"

namespace {

using zorv_fuzz::ftxTrim;

constexpr char ctxFilePath[] = "cstrike\\zorv\\scenarios\\fuzz.cfg";
constexpr char ctxExecuteHeader[] = "The following commands will be executed: \n";
constexpr std::size_t cinLineChars = 254;
constexpr unsigned int cinStepMs = 125;
// The sides a bot team and a clan team can be stored as.
constexpr int cinTeams[] = {1, 2, 5};

// Header, whose lines it holds ('b' bots, 'c' clan, 'a' always) and for which team.
struct tstHeader {
    const char* ctxText;
    char vchOwner;
    int vinTeam;
};
constexpr tstHeader cstHeaders[] = {{"[common]", 'a', 0},      {"[botteam_ct]", 'b', 2},
                                    {"[botteam_te]", 'b', 1},  {"[botteam_any]", 'b', 5},
                                    {"[clanteam_ct]", 'c', 2}, {"[clanteam_te]", 'c', 1},
                                    {"[clanteam_any]", 'c', 5}};

zorv_fuzz::tclWorkFolder vclFolder;
unsigned int vinFakeMs = 0;
std::vector<std::string> vstConsole;
std::vector<std::string> vstCommands;

unsigned int finFakeMs() {
    return vinFakeMs;
}
void fvoServerPrint(const char* text) {
    vstConsole.push_back(text);
}
void fvoServerCommand(char* text) {
    vstCommands.push_back(text);
}

int vinSidesAsked = 0;
tstSides fstAskSides() {
    ++vinSidesAsked;
    return {finGetBotTeam(), vclPlayerUtil.finGetClanTeam()};
}

[[noreturn]] void fvoFail(const char* what) {
    std::fprintf(stderr, "command file invariant broken: %s\n", what);
    std::abort();
}

// The lines the file must leave stored, read as plainly as possible.
std::vector<std::string> fstExpectedLines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    bool commentLine = false;
    for (const zorv_fuzz::tstLinePiece& piece :
         zorv_fuzz::fstLinePieces(data, size, cinLineChars)) {
        std::string text = ftxTrim(piece.vtxText);
        if (piece.vboStartsLine) commentLine = text.rfind(';', 0) == 0;
        while (!text.empty() && text.back() == '\r')
            text = ftxTrim(text.substr(0, text.size() - 1));
        if (commentLine || text.empty() || text[0] == ';') continue;
        lines.push_back(text);
    }
    return lines;
}

// The stored lines that must run for these teams, in order; whether a line of a team section
// is among the stored ones, so that the sides must be asked.
std::vector<std::string> fstExpectedRuns(const std::vector<std::string>& lines, int botTeam,
                                         int clanTeam, bool& teamLine) {
    std::vector<std::string> runs;
    teamLine = false;
    const tstHeader* section = &cstHeaders[0];
    for (const std::string& line : lines) {
        const tstHeader* header = nullptr;
        for (const tstHeader& candidate : cstHeaders) {
            if (line == candidate.ctxText) header = &candidate;
        }
        if (header != nullptr) {
            section = header;
            continue;
        }
        if (section->vchOwner != 'a') teamLine = true;
        const bool applies = section->vchOwner == 'a' ||
                             (section->vchOwner == 'b' && section->vinTeam == botTeam) ||
                             (section->vchOwner == 'c' && section->vinTeam == clanTeam);
        if (applies) runs.push_back(line);
    }
    return runs;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zorv_fuzz::fvoKeepArtifactsHere(argc, argv);
    vclFolder.fvoCreate("zorv_command_file_fuzz", "cstrike/zorv/scenarios");
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);

    vstEngineFuncs.pfnServerPrint = &fvoServerPrint;
    vstEngineFuncs.pfnServerCommand = &fvoServerCommand;
    fvoSetClockSource(&finFakeMs);
    // With a bot system the stored bot team is answered as it is.
    vclBot.fboSetBotSystem("plbot");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    if (size == 0) return 0;
    const int botTeam = cinTeams[data[0] % 3];
    const int clanTeam = cinTeams[(data[0] / 3) % 3];
    ++data;
    --size;
    vclFolder.fvoWrite("cstrike/zorv/scenarios/fuzz.cfg", data, size);
    tstBotAccess::fvoStoreTeam(vclBot, botTeam);
    vclPlayerUtil.fvoSetClanTeam(clanTeam);
    // Every run starts on a fresh scheduler clock with an empty queue.
    vinFakeMs = 1000;
    vstEventClock = tstEventClock{};
    vstConsole.clear();
    vstCommands.clear();

    vinSidesAsked = 0;
    vclScenario.fvoLoadAndExecute(ctxFilePath, "missing", cinStepMs / 1000.0f, &fstAskSides);

    const std::vector<std::string> lines = fstExpectedLines(data, size);
    std::vector<std::string> stored;
    const tclCmdLine* last = nullptr;
    for (const tclCmdLine* line = vclScenario.vcl_ptrFirstLine; line != nullptr;
         line = line->vcl_ptrNext) {
        const std::string& text = line->vtxCommand;
        if (text.empty() || text.size() > cinLineChars || text != ftxTrim(text) || text[0] == ';' ||
            text.back() == '\r' || text.find('\n') != std::string::npos) {
            fvoFail("a stored line that must not be");
        }
        stored.push_back(text);
        last = line;
        if (stored.size() > size) fvoFail("more lines than bytes");
    }
    if (stored != lines) fvoFail("stored lines differ from the file's");
    if (vclScenario.vinNumLines != static_cast<int>(stored.size())) fvoFail("wrong count");
    if (vclScenario.vcl_ptrLastLine != last) fvoFail("tail is not the last line");
    if (vclScenario.vcl_ptrCursor != nullptr) fvoFail("cursor left on a line");

    // The echo: the header, then every line that runs, only when lines were stored.
    bool teamLine = false;
    const std::vector<std::string> runs = fstExpectedRuns(lines, botTeam, clanTeam, teamLine);
    if (vinSidesAsked != (teamLine ? 1 : 0)) fvoFail("sides asked without a team line, or twice");
    std::vector<std::string> echo;
    for (std::size_t i = 0; i < vstConsole.size(); ++i) {
        if (vstConsole[i] != ctxExecuteHeader) continue;
        echo.assign(vstConsole.begin() + static_cast<long>(i) + 1, vstConsole.end());
        if (stored.empty()) fvoFail("an echo without lines");
    }
    if (echo.size() != runs.size()) fvoFail("echo of the wrong lines");
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (echo[i] != "   " + runs[i] + "\n") fvoFail("echo of the wrong lines");
    }

    // Nothing at once; then one command per eighth of a second, in order.
    if (!vstCommands.empty()) fvoFail("a command sent at once");
    for (std::size_t k = 1; k <= runs.size() + 2; ++k) {
        vinFakeMs += cinStepMs;
        vclEventSched.fvoTick();
        const std::size_t due = k < runs.size() ? k : runs.size();
        if (vstCommands.size() != due) fvoFail("a command out of its time");
        if (k <= runs.size() && vstCommands[k - 1] != runs[k - 1] + "\n") {
            fvoFail("a command other than its line");
        }
    }

    vclScenario.fvoClear();
    if (vclScenario.vcl_ptrFirstLine != nullptr || vclScenario.vinNumLines != 0) {
        fvoFail("lines left after the clear");
    }
    return 0;
}
