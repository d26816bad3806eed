// Feeds arbitrary player names, reasons and passwords to the kick, the ban, the player listing
// and the user-information report, against the development server's simulated engine, and checks
// that no text a player chooses can change what reaches the engine or the logs: a kick is one
// "kick #ID" command, a ban exactly "banid MINUTES #ID kick" and "writeid", the ban log grows
// by one line without control characters, every listing row is the fixed columns followed by
// the name, and the password line reaches its owner only. Then the administration commands'
// handlers get argument vectors cut from the same input: every server command they send is a
// kick or ban by user id, a "writeid" or a quoted "removeid", one per action, and no line
// break of player text starts a line of the general or the ban log.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/handlers/admin_handlers.h"
#include "commands/player_reports.h"
#include "players/player_util.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/unit/sim_test_engine.h"

namespace {

namespace fs = std::filesystem;

zorv_fuzz::tclWorkFolder vclFolder;
const fs::path cstBanLog = fs::path("cstrike") / "zorv" / "logs" / "ban.log";
const fs::path cstGeneralLog = fs::path("cstrike") / "zorv" / "logs" / "general.log";

std::string vtxPassword;

[[noreturn]] void fvoFail(const char* what) {
    std::fprintf(stderr, "player text invariant broken: %s\n", what);
    std::abort();
}

void fvoCheck(bool holds, const char* what) {
    if (!holds) fvoFail(what);
}

// What a log holds beyond the given size.
std::string ftxLogTail(const fs::path& log, std::uintmax_t from) {
    std::ifstream in(log, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ftxBanLogTail(std::uintmax_t from) {
    return ftxLogTail(cstBanLog, from);
}

std::uintmax_t finLogSize(const fs::path& log) {
    std::error_code ignored;
    const std::uintmax_t size = fs::file_size(log, ignored);
    return ignored ? 0 : size;
}

std::uintmax_t finBanLogSize() {
    return finLogSize(cstBanLog);
}

bool fboAllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A server command a handler may send: a kick or ban by user id, the ban list saved, or a
// quoted Steam id that nothing can end early.
bool fboIsSafeCommand(const std::string& command) {
    if (command.empty() || command.back() != '\n') return false;
    const std::string text = command.substr(0, command.size() - 1);
    if (text == "writeid") return true;
    if (text.rfind("kick #", 0) == 0) return fboAllDigits(text.substr(6));
    if (text.rfind("banid ", 0) == 0) {
        const std::size_t hash = text.find(" #");
        const std::size_t tail = text.rfind(" kick");
        return hash != std::string::npos && tail == text.size() - 5 && tail > hash &&
               fboAllDigits(text.substr(6, hash - 6)) &&
               fboAllDigits(text.substr(hash + 2, tail - hash - 2));
    }
    if (text.rfind("removeid \"", 0) == 0 && text.size() >= 11 && text.back() == '"') {
        return text.substr(10, text.size() - 11).find_first_of("\";\r\n") == std::string::npos;
    }
    return false;
}

// Every line a log gained begins with its stamp ("Www Mmm dd hh:mm:ss yyyy :: "), or is the
// empty line of a text's own closing line break.
bool fboEveryLineStamped(const std::string& tail) {
    std::size_t start = 0;
    while (start < tail.size()) {
        std::size_t end = tail.find('\n', start);
        if (end == std::string::npos) end = tail.size();
        const bool empty = end == start;
        if (!empty && (end - start < 28 || tail.compare(start + 24, 4, " :: ") != 0)) return false;
        start = end + 1;
    }
    return true;
}

using tfnHandler = void (*)(edict_t*, const std::string*, std::string);

struct tstHandler {
    const char* vtxWord;
    tfnHandler vfnHandler;
};

// The handlers that take player text or user ids; the lock and z_exec are the operator's own.
constexpr tstHandler cstHandlers[] = {
    {"z_kick", &fvoCmdKick},
    {"z_ban", &fvoCmdBan},
    {"z_unban", &fvoCmdUnban},
    {"z_silence", &fvoCmdSilence},
    {"z_mute", &fvoCmdMute},
    {"z_timebomb", &fvoCmdTimeBomb},
    {"z_slap", &fvoCmdSlap},
    {"z_kill", &fvoCmdKill},
    {"z_killhumans", &fvoCmdKillHumans},
    {"z_say", &fvoCmdSay},
    {"z_sayred", &fvoCmdSayRed},
    {"z_sayi", &fvoCmdSayI},
    {"z_userinfo", &fvoCmdUserInfo},
};

// The engine's strings end at a NUL: a name or password never holds one.
std::string ftxEngineText(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

// The input's text cut into words at byte 1, each ending at a NUL as the engine's words do.
void fvoCutWords(const std::string& text, std::string* argv, int count) {
    std::size_t start = 0;
    for (int word = 1; word < count && start <= text.size(); ++word) {
        const std::size_t end = std::min(text.find('\x01', start), text.size());
        argv[word] = ftxEngineText(text.substr(start, end - start));
        start = end + 1;
    }
}

// A player in a client slot, with the password key of this input.
edict_t* fptPlace(tclSimTestEngine& engine, int index, int userId, const std::string& name,
                  const char* model) {
    edict_t* entity =
        engine.fptAddPlayer(index, userId, name, model, "STEAM_0:1:" + std::to_string(index));
    engine.fvoSetInfoKey(index, "zorv_pw", vtxPassword);
    return entity;
}

// The fixed columns of a listing row in front of the name.
constexpr std::size_t cinRowPrefix = 43;

// The engine answers at most this many characters of an information value.
constexpr std::size_t cinInfoValueLimit = tclInfoBuffer::cinTextSize - 1;

// Handlers read words by index up to 255.
constexpr int cinArgvSize = 255;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zorv_fuzz::fvoKeepArtifactsHere(argc, argv);
    // The ban log is what this target checks.
    vclFolder.fvoCreate("zorv_fuzz_players", "cstrike/zorv/logs");
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    return 0;
}

// Input: a byte of switches, a byte with the name's length, the name, then the reason; the
// password is the reason's first half.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    if (size < 2) return 0;
    const std::uint8_t switches = data[0];
    const std::size_t nameLength = std::min<std::size_t>(data[1], size - 2);
    const std::string name =
        ftxEngineText(std::string(reinterpret_cast<const char*>(data + 2), nameLength));
    const std::string reason(reinterpret_cast<const char*>(data + 2 + nameLength),
                             size - 2 - nameLength);
    vtxPassword = ftxEngineText(reason.substr(0, reason.size() / 2));
    const int minutes = (switches & 0x0F) * 7;
    const bool byCaller = (switches & 0x10) != 0;
    const int userId = 1 + (switches >> 5) * 1000003;

    // Every input starts from the program as loaded and a fresh engine.
    tclSimTestEngine engine;
    engine.fvoInstall();
    // The player and a caller carry the same name; an empty name is no player at all.
    edict_t* player = fptPlace(engine, 2, userId, name, "terror");
    edict_t* caller = fptPlace(engine, 1, 7, name, "urban");
    const bool valid = !name.empty();
    const std::string id = std::to_string(userId);

    fvoCheck(vclPlayerUtil.fboKickPlayer(userId, reason) == valid, "kick answer");
    if (valid) {
        fvoCheck(engine.vstServerCommands == std::vector<std::string>{"kick #" + id + "\n"},
                 "kick command");
    } else {
        fvoCheck(engine.vstServerCommands.empty(), "kick of nobody");
    }

    engine.vstServerCommands.clear();
    if (finBanLogSize() > 1000000) {
        std::error_code ignored;
        fs::remove(cstBanLog, ignored);
    }
    const std::uintmax_t logSize = finBanLogSize();
    const bool banned =
        vclPlayerUtil.fboBanPlayer(player, minutes, reason, byCaller ? caller : nullptr);
    fvoCheck(banned == valid, "ban answer");
    const std::string logged = ftxBanLogTail(logSize);
    if (valid) {
        const std::vector<std::string> expected = {
            "banid " + std::to_string(minutes) + " #" + id + " kick\n", "writeid\n"};
        fvoCheck(engine.vstServerCommands == expected, "ban commands");
        fvoCheck(!logged.empty() && logged.back() == '\n', "ban log line ends");
        for (std::size_t at = 0; at + 1 < logged.size(); ++at) {
            const unsigned char c = static_cast<unsigned char>(logged[at]);
            fvoCheck(c >= 0x20 || c == '\t', "control character in the ban log line");
        }
    } else {
        fvoCheck(engine.vstServerCommands.empty() && logged.empty(), "ban of nobody");
    }

    engine.vstServerPrints.clear();
    fvoListPlayers(nullptr, switches % 7 - 1, switches % 4 - 1);
    const std::vector<std::string>& replies = engine.vstServerPrints;
    fvoCheck(replies.size() >= 3, "listing frame");
    for (std::size_t row = 2; row + 1 < replies.size(); ++row) {
        const std::string& text = replies[row];
        fvoCheck(text.size() > cinRowPrefix && text.substr(cinRowPrefix) == name + "\n",
                 "listing row");
    }

    engine.vstClientPrints.clear();
    fvoShowUserInfo(byCaller ? caller : player, userId);
    if (valid) {
        const std::string shown = vtxPassword.substr(0, cinInfoValueLimit);
        int passwordLines = 0;
        for (const auto& print : engine.vstClientPrints) {
            if (print.vtxText.rfind("  Password ... ", 0) == 0) {
                ++passwordLines;
                fvoCheck(
                    print.vinIndex == 2 && print.vtxText == "  Password ... \"" + shown + "\"\n",
                    "password line");
            }
        }
        fvoCheck(passwordLines == (byCaller ? 0 : 1), "password shown to its owner only");
    }
    // The handlers, each with words of this input, from the server console or a player.
    constexpr int cinWords = 6;
    for (const tstHandler& handler : cstHandlers) {
        std::string argv[cinArgvSize];
        argv[0] = handler.vtxWord;
        fvoCutWords(reason, argv, cinWords);
        if ((switches & 0x01) != 0) argv[1] = id;
        engine.vstServerCommands.clear();
        const std::uintmax_t banLog = finBanLogSize();
        const std::uintmax_t generalLog = finLogSize(cstGeneralLog);
        handler.vfnHandler(byCaller ? caller : nullptr, argv, ftxEngineText(reason));
        int kicks = 0, bans = 0;
        for (const std::string& command : engine.vstServerCommands) {
            fvoCheck(fboIsSafeCommand(command), "a handler's server command");
            if (command.rfind("kick", 0) == 0) ++kicks;
            if (command.rfind("banid", 0) == 0) ++bans;
        }
        fvoCheck(kicks <= 1 && bans <= 1, "one server command per action");
        fvoCheck(fboEveryLineStamped(ftxLogTail(cstBanLog, banLog)), "ban log line break");
        fvoCheck(fboEveryLineStamped(ftxLogTail(cstGeneralLog, generalLog)),
                 "general log line break");
    }
    engine.fvoRestore();
    return 0;
}
