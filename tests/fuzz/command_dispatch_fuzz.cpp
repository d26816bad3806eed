// Feeds the command dispatch arbitrary argument vectors, from each source and for callers of
// several access levels, on the simulated engine with the library linked in. The engine's
// argument slots answer from the input: any count (above 255 too), empty and huge words, any
// byte but NUL. Checks that the dispatch reads no word beyond the 255th, that the parse state
// it leaves agrees with the words the engine gave (or with the chat re-split of the said line),
// and that no line break of player text reaches the middle of a log line or a server command.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/commands.h"
#include "devserver/sim_engine.h"
#include "devserver/sim_server.h"
#include "engine/engine_tables.h"
#include "players/player_slots.h"
#include "tests/fuzz/fuzz_server.h"
#include "tests/fuzz/fuzz_support.h"
#include "weapons/weapon_table.h"

namespace {

namespace fs = std::filesystem;
using zorv_fuzz::fvoFail;

zorv_fuzz::tclWorkFolder vclFolder;
tclSimServer vclServer;
const fs::path cstGeneralLog = fs::path("cstrike") / "zorv" / "logs" / "general.log";

// Callers by name in the users file; client 1 is a public player.
const char ctxUsers[] = "\"\" \"Clanny\" \"\" \"c\"\n\"\" \"Oppy\" \"\" \"o\"\n";
const char* const ctxCallers[] = {"Nobody", "Clanny", "Oppy"};

// The argument vector the engine answers while the input runs.
int vinArgc = 0;
std::vector<std::string> vtxWords;
std::string vtxArgs;
int vinHighestRead = -1;
std::vector<std::string> vtxServerCommands;

int finArgc() {
    return vinArgc;
}
const char* fptArgv(int index) {
    vinHighestRead = std::max(vinHighestRead, index);
    if (index < 0 || index >= vinArgc || static_cast<std::size_t>(index) >= vtxWords.size()) {
        return "";
    }
    return vtxWords[static_cast<std::size_t>(index)].c_str();
}
const char* fptArgs() {
    return vtxArgs.c_str();
}
void fvoServerCommand(char* text) {
    vtxServerCommands.emplace_back(text != nullptr ? text : "");
}

void fvoCheck(bool holds, const char* what) {
    if (!holds) fvoFail(what);
}

std::string ftxLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::uintmax_t finLogSize() {
    std::error_code ignored;
    const std::uintmax_t size = fs::file_size(cstGeneralLog, ignored);
    return ignored ? 0 : size;
}

// Every line a dispatch writes carries its own stamp ("Www Mmm dd hh:mm:ss yyyy :: ").
void fvoCheckLogTail(std::uintmax_t from) {
    std::ifstream in(cstGeneralLog, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    const std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    while (start < tail.size()) {
        const std::size_t end = tail.find('\n', start);
        fvoCheck(end != std::string::npos, "a log line without its end");
        fvoCheck(end - start >= 28 && tail.compare(start + 24, 4, " :: ") == 0,
                 "a log line without its stamp");
        start = end + 1;
    }
}

// The parse state after a console line: the engine's words lower-cased, at most 255.
void fvoCheckParsed() {
    const int count = std::clamp(vinArgc, 0, cinMaxArgs);
    fvoCheck(vclCommand.vinArgc == count, "word count");
    for (int index = 0; index < cinMaxArgs; ++index) {
        const std::string expected = index < count ? ftxLower(fptArgv(index)) : "";
        fvoCheck(vclCommand.vtxArgv[index] == expected, "parsed word");
    }
    fvoCheck(vclCommand.vtxArgs == (count >= 2 ? vtxArgs : ""), "argument line");
}

// The parse state after the chat re-split: words without separators, the count of leading
// non-empty words, every later word empty, and the argument line their join.
void fvoCheckResplit() {
    const int count = vclCommand.vinArgc;
    fvoCheck(count >= 0 && count <= cinMaxArgs, "said word count");
    std::string joined;
    for (int index = 0; index < cinMaxArgs; ++index) {
        const std::string& word = vclCommand.vtxArgv[index];
        fvoCheck((index < count) != word.empty(), "said words end at the count");
        fvoCheck(word.find_first_of(" \"") == std::string::npos, "separator in a said word");
        if (index >= 1 && index < count) joined += (index > 1 ? " " : "") + word;
    }
    fvoCheck(vclCommand.vtxArgs == joined, "said argument line");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zorv_fuzz::fvoKeepArtifactsHere(argc, argv);
    zorv_fuzz::fvoPrepareServerFolder(vclFolder, "zorv_fuzz_commands", true);
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    std::error_code code;
    fs::create_directories("cstrike/zorv/logs", code);
    if (code) fvoFail("no logs folder");
    vclFolder.fvoWrite("cstrike/zorv/users.cfg", ctxUsers);

    tstEngineSettings settings;
    settings.vinMaxClients = 8;
    settings.vboQuiet = true;
    vclSimEngine.fvoReset(settings);
    tstServerOptions options;
    options.vfnLinkedExport = &zorv_fuzz::fptLinkedExport;
    options.vboRealTimeWithoutClock = false;
    if (vclServer.finStart(options) != 0) fvoFail("the server did not start");
    vclServer.fvoRunFrames(2);
    for (const char* name : ctxCallers) {
        tstClientSpec client;
        client.vtxName = name;
        const int index = vclServer.finConnect(client);
        if (index == 0 || !vclServer.fboPutInServer(index)) fvoFail("a caller did not join");
    }
    // From here the library reads the input's words, and its server commands stay here.
    vstEngineFuncs.pfnCmd_Argc = &finArgc;
    vstEngineFuncs.pfnCmd_Argv = &fptArgv;
    vstEngineFuncs.pfnCmd_Args = &fptArgs;
    vstEngineFuncs.pfnServerCommand = &fvoServerCommand;
    return 0;
}

// Input: a byte of switches (source, caller, humans' bans), two bytes of word count, then the
// argument line and the words, each ended by a NUL byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    if (size < 3) return 0;
    const std::uint8_t switches = data[0];
    vinArgc = static_cast<std::int16_t>(data[1] | (data[2] << 8));
    std::vector<std::string> pieces(1);
    for (std::size_t at = 3; at < size; ++at) {
        if (data[at] == 0) {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(static_cast<char>(data[at]));
        }
    }
    vtxArgs = pieces[0];
    vtxWords.assign(pieces.begin() + 1, pieces.end());
    vinHighestRead = -1;
    vtxServerCommands.clear();

    const int source = 1 + switches % 3;
    edict_t* caller = source == cinSourceServerConsole
                          ? nullptr
                          : vclSimEngine.vclEdicts.fptEdict(1 + (switches >> 2) % 3);
    vclWeapon.fvoSetGlobalWeaponBanFlag((switches & 0x20) != 0 ? cinBanTargetHumans : 0);
    vclWeapon.fvoSetAllWeaponBan((switches & 0x40) != 0);
    if (finLogSize() > 1000000) {
        std::error_code ignored;
        fs::remove(cstGeneralLog, ignored);
    }
    const std::uintmax_t logSize = finLogSize();
    // A muted player's say from the console is swallowed before it is re-split.
    const bool muted = caller != nullptr && vclPlayerSlot.fboIsPlayerMuted(caller);

    if (source == cinSourceClientConsole) {
        fboDispatchClientCommand(caller);
    } else {
        vclCommand.fboDispatch(caller, source);
    }

    fvoCheck(vinHighestRead < std::clamp(vinArgc, 0, cinMaxArgs), "a word read beyond the count");
    const std::string word0 = vinArgc > 0 && !vtxWords.empty() ? ftxLower(vtxWords[0]) : "";
    const bool said = (source == cinSourceChatLine && vinArgc >= 2) ||
                      (source == cinSourceClientConsole && !muted && vinArgc >= 2 &&
                       !vtxArgs.empty() && (word0 == "say" || word0 == "say_team"));
    if (said) {
        fvoCheckResplit();
    } else {
        fvoCheckParsed();
    }
    // Handlers log program texts of several lines (help lists, reload reports); a line that
    // reaches the log when no handler ran comes from the dispatch alone and carries a stamp.
    if (vclCommand.finFindCommand(vclCommand.vtxArgv[0]) < 0) fvoCheckLogTail(logSize);
    // z_exec hands the server its argument line as typed, line break included: only an
    // operator may run it, and running his line is its job.
    const bool exec = vclCommand.vtxArgv[0] == "z_exec";
    for (const std::string& command : vtxServerCommands) {
        fvoCheck(exec || command.find_first_of("\r\n") >= command.size() - 1,
                 "a line break inside a server command");
    }
    return 0;
}
