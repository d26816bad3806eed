/*
 * Turns a directive line into a call on the development server. fvoRunDirective splits the line
 * into words, looks the first word up by name in the constant table cstDirectives, checks the word
 * count against that row and calls the row's handler. Each handler reads its own arguments with
 * the small fboRead helpers, answers bad input with a note on the engine's transcript and returns
 * without acting. Most handlers forward to the tclSimServer held in the context. /trace queues a
 * scripted result on the global engine instead, and /quit only raises the context's quit flag for
 * its caller to read.
 */
#include "devserver/directives.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "devserver/server_console.h"

namespace {

using tfnDirective = void (*)(tstDirectiveContext& context, const tclCommandArgs& args);

// One row of the directive table. vinArgs is a minimum, so extra words still reach the handler,
// which may ignore them or, for KEY=VALUE lists, read them all.
struct tstDirective {
    const char* vtxName;
    const char* vtxUsage;
    int vinArgs;  // the words it needs after its name
    tfnDirective vfnRun;
    const char* vtxHelp;
};

// Accepts only a whole base-10 number that fits a long long and is not negative, so "12x", "" and
// "-3" all fail. errno is cleared first because strtoll sets it only on overflow and would
// otherwise leave an older value behind. strtoll also skips leading blanks and takes a sign, so "
// +5" reads as 5.
bool fboReadCount(const char* text, long long& count) {
    char* end = nullptr;
    errno = 0;
    count = std::strtoll(text, &end, 10);
    return text[0] != '\0' && *end == '\0' && errno == 0 && count >= 0;
}

// The same checks for seconds, with a range added. "nan" fails the comparison with 0, and "inf" or
// anything from 1.0e7 up fails the upper bound.
bool fboReadSeconds(const char* text, double& seconds) {
    char* end = nullptr;
    errno = 0;
    seconds = std::strtod(text, &end);
    return text[0] != '\0' && *end == '\0' && errno == 0 && seconds >= 0.0 && seconds < 1.0e7;
}

void fvoFrames(tstDirectiveContext& context, const tclCommandArgs& args) {
    long long count = 0;
    // Only argument 1 is read; the table's minimum of one word guarantees it exists.
    if (!fboReadCount(args.ftxArgv(1), count)) {
        vclSimEngine.fvoNote("/frames takes a whole number of frames");
        return;
    }
    context.vclServer.fvoRunFrames(count);
}

void fvoAdvance(tstDirectiveContext& context, const tclCommandArgs& args) {
    double seconds = 0.0;
    if (!fboReadSeconds(args.ftxArgv(1), seconds)) {
        vclSimEngine.fvoNote("/advance takes a number of seconds");
        return;
    }
    context.vclServer.fvoAdvance(seconds);
}

void fvoQuit(tstDirectiveContext& context, const tclCommandArgs&) {
    context.vboQuit = true;
}

// /spawn CLASSNAME [KEY=VALUE ...]: the key values as a map gives them to the game.
void fvoSpawn(tstDirectiveContext& context, const tclCommandArgs& args) {
    tstInfoPairs keys;
    // Words from index 2 on are the key values. The first word without "=", or with an empty key
    // such as "=5", cancels the whole spawn before anything is created. An empty value, as in
    // "target=", is kept.
    for (int at = 2; at < args.finArgc(); ++at) {
        const std::string word = args.ftxArgv(at);
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0) {
            vclSimEngine.fvoNote("/spawn: \"" + word + "\" is no KEY=VALUE");
            return;
        }
        keys.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    }
    // The class name is taken only after every key value has been checked.
    const std::string className = args.ftxArgv(1);
    const int index = context.vclServer.finSpawn(className, keys);
    // An index of 0 prints nothing.
    if (index != 0) vclSimEngine.fvoNote("entity " + std::to_string(index) + " " + className);
}

void fvoTables(tstDirectiveContext& context, const tclCommandArgs&) {
    context.vclServer.fvoReportTables();
}

void fvoGameStats(tstDirectiveContext& context, const tclCommandArgs&) {
    context.vclServer.fvoReportGameStats();
}

// Shared by the client directives. Argument 1 must be a whole number from 0 to 64. The note takes
// the directive's name from argument 0, as in "/put takes a client index".
bool fboReadIndex(const tclCommandArgs& args, int& index) {
    long long value = 0;
    if (!fboReadCount(args.ftxArgv(1), value) || value > 64) {
        vclSimEngine.fvoNote("/" + std::string(args.ftxArgv(0)) + " takes a client index");
        return false;
    }
    index = static_cast<int>(value);
    return true;
}

// The text after the first words of the arguments (after the directive's name), as typed.
std::string ftxAfterWords(const tclCommandArgs& args, int words) {
    // Each round skips blanks and then one word, leaving the blanks after that word for the next
    // round. Example with words 1 and "3  say hi": the 3 is skipped, the leading blanks are
    // dropped and "say hi" comes back with its inner spacing kept. When a skipped word runs to the
    // end of the text, the result is empty.
    std::string_view rest = args.ftxArgs();
    for (int word = 0; word < words; ++word) {
        const std::size_t start = rest.find_first_not_of(" \t");
        if (start == std::string_view::npos) return "";
        const std::size_t end = rest.find_first_of(" \t", start);
        if (end == std::string_view::npos) return "";
        rest.remove_prefix(end);
    }
    const std::size_t start = rest.find_first_not_of(" \t");
    return start == std::string_view::npos ? "" : std::string(rest.substr(start));
}

// /connect NAME [ip=ADDRESS] [steamid=ID] [KEY=VALUE ...]
void fvoConnect(tstDirectiveContext& context, const tclCommandArgs& args) {
    tstClientSpec client;
    client.vtxName = args.ftxArgv(1);
    for (int at = 2; at < args.finArgc(); ++at) {
        const std::string word = args.ftxArgv(at);
        const std::size_t equals = word.find('=');
        // The same key check as /spawn: one bad word cancels the connection before finConnect
        // runs.
        if (equals == std::string::npos || equals == 0) {
            vclSimEngine.fvoNote("/connect: \"" + word + "\" is no KEY=VALUE");
            return;
        }
        const std::string key = word.substr(0, equals);
        const std::string value = word.substr(equals + 1);
        // ip and steamid fill the address and the authentication id, and a repeated one keeps the
        // last value. Every other key goes into the information keys in the order typed.
        if (key == "ip") {
            client.vtxAddress = value;
        } else if (key == "steamid") {
            client.vtxAuthId = value;
        } else {
            client.vstInfo.emplace_back(key, value);
        }
    }
    context.vclServer.finConnect(client);
}

void fvoPut(tstDirectiveContext& context, const tclCommandArgs& args) {
    int index = 0;
    if (fboReadIndex(args, index)) context.vclServer.fboPutInServer(index);
}

void fvoDisconnect(tstDirectiveContext& context, const tclCommandArgs& args) {
    int index = 0;
    if (fboReadIndex(args, index)) context.vclServer.fboDisconnect(index);
}

void fvoKill(tstDirectiveContext& context, const tclCommandArgs& args) {
    int index = 0;
    if (fboReadIndex(args, index)) context.vclServer.fboKill(index);
}

void fvoClientLine(tstDirectiveContext& context, const tclCommandArgs& args) {
    int index = 0;
    // The line handed to the client is the raw text after N, not words joined again, so its
    // spacing reaches the client command as typed.
    if (fboReadIndex(args, index))
        context.vclServer.fboClientCommand(index, ftxAfterWords(args, 1));
}

// /setinfo N KEY VALUE: client N sends a changed information key.
void fvoSetInfo(tstDirectiveContext& context, const tclCommandArgs& args) {
    int index = 0;
    if (fboReadIndex(args, index)) {
        // Arguments 2 and 3 exist because the table asks for three words.
        context.vclServer.fboSetClientInfo(index, args.ftxArgv(2), args.ftxArgv(3));
    }
}

void fvoBot(tstDirectiveContext& context, const tclCommandArgs& args) {
    context.vclServer.finAddBot(args.ftxArgv(1));
}

// /place N X Y Z [PITCH YAW]: a client or any entity in use.
void fvoPlace(tstDirectiveContext& context, const tclCommandArgs& args) {
    long long index = 0;
    // The only range check here: any index below the table size passes, the world and free edicts
    // included.
    if (!fboReadCount(args.ftxArgv(1), index) || index >= tclEdictTable::cinMaxEntities) {
        vclSimEngine.fvoNote("/place takes an entity index");
        return;
    }
    float values[5] = {};
    // Reads up to five numbers after N. PITCH and YAW stay 0 when they are missing, numbers past
    // the fifth are ignored, and NaN or infinities are refused.
    for (int i = 0; i < 5 && i + 2 < args.finArgc(); ++i) {
        char* end = nullptr;
        const double value = std::strtod(args.ftxArgv(i + 2), &end);
        if (end == args.ftxArgv(i + 2) || *end != '\0' || !std::isfinite(value)) {
            vclSimEngine.fvoNote("/place takes numbers: /place N X Y Z [PITCH YAW]");
            return;
        }
        values[i] = static_cast<float>(value);
    }
    // The roll is always 0.
    const float viewAngles[3] = {values[3], values[4], 0.0f};
    context.vclServer.fboPlace(static_cast<int>(index), values, viewAngles);
}

// /trace A B FRACTION: the next trace that skips entity A ends on entity B (0 for nothing).
void fvoScriptTrace(tstDirectiveContext&, const tclCommandArgs& args) {
    long long skip = 0;
    long long hit = 0;
    char* end = nullptr;
    // The fraction is parsed ahead of the check so that one condition can test all three
    // arguments.
    const double fraction = std::strtod(args.ftxArgv(3), &end);
    // Indexes above 64 are refused. The negated range test also refuses a NaN fraction, which
    // fails both comparisons.
    if (!fboReadCount(args.ftxArgv(1), skip) || !fboReadCount(args.ftxArgv(2), hit) || skip > 64 ||
        hit > 64 || end == args.ftxArgv(3) || *end != '\0' ||
        !(fraction >= 0.0 && fraction <= 1.0)) {
        vclSimEngine.fvoNote("/trace takes two entity indexes and a fraction from 0 to 1");
        return;
    }
    // Queued on the engine, where fvoTraceLine consults the queue through fboTakeScriptedTrace.
    vclSimEngine.vstScriptedTraces.push_back(
        {static_cast<int>(skip), static_cast<int>(hit), static_cast<float>(fraction)});
}

void fvoClients(tstDirectiveContext& context, const tclCommandArgs&) {
    context.vclServer.fvoReportClients();
}

void fvoGame(tstDirectiveContext& context, const tclCommandArgs& args) {
    // The whole argument text goes to the game action untouched.
    context.vclServer.fvoGameAction(args.ftxArgs());
}

// Declared ahead because the table points at fvoHelp while fvoHelp walks the table.
void fvoHelp(tstDirectiveContext& context, const tclCommandArgs& args);

// Every directive, in the order /help lists them.
constexpr tstDirective cstDirectives[] = {
    {"frames", "/frames N", 1, &fvoFrames, "run N frames"},
    {"advance", "/advance SECONDS", 1, &fvoAdvance,
     "advance both clocks, running the frames in between"},
    {"spawn", "/spawn CLASSNAME [KEY=VALUE ...]", 1, &fvoSpawn,
     "create an entity of the class, hand the game its key values (\"origin=0 100 0\", "
     "rendermode=2), spawn it and print its index"},
    {"connect", "/connect NAME [ip=IP:PORT] [steamid=ID] [KEY=VALUE ...]", 1, &fvoConnect,
     "a client connects with these information keys (zorv_pw=...)"},
    {"put", "/put N", 1, &fvoPut, "put client N in the server"},
    {"disconnect", "/disconnect N", 1, &fvoDisconnect, "client N leaves"},
    {"kill", "/kill N", 1, &fvoKill, "client N asks to die"},
    {"cmd", "/cmd N LINE", 2, &fvoClientLine, "client N types the line in its console"},
    {"setinfo", "/setinfo N KEY VALUE", 3, &fvoSetInfo,
     "client N changes an information key (name, model); the game hears of it"},
    {"bot", "/bot NAME", 1, &fvoBot, "a fake client (Steam id BOT) connects and is put in"},
    {"place", "/place N X Y Z [PITCH YAW]", 4, &fvoPlace,
     "move client or entity N and turn its view"},
    {"clients", "/clients", 0, &fvoClients, "the clients in use, with their moves counted"},
    {"trace", "/trace A B FRACTION", 3, &fvoScriptTrace,
     "the next trace that skips entity A hits entity B (0: nothing) at the fraction"},
    {"game", "/game ACTION ...", 1, &fvoGame,
     "the game sends: damage N, death K V, money N AMOUNT, fade N, weaponlist, pickup N ID, "
     "roundstart, bombplant N, alert TEXT, textmsg N|all TYPE TEXT, health N VALUE, shoot N, "
     "maxspeed N SPEED, move N [FORWARD SIDE], authid N, changelevel MAP, buyzone N in|out"},
    {"tables", "/tables", 0, &fvoTables, "which engine and game table slots the library replaced"},
    {"game-stats", "/game-stats", 0, &fvoGameStats, "the stand-in game library's call counts"},
    {"help", "/help", 0, &fvoHelp, "this list"},
    {"quit", "/quit", 0, &fvoQuit, "stop the server"},
};

void fvoHelp(tstDirectiveContext&, const tclCommandArgs&) {
    // One note per row, in the form "usage: help text".
    for (const tstDirective& directive : cstDirectives) {
        vclSimEngine.fvoNote(std::string(directive.vtxUsage) + ": " + directive.vtxHelp);
    }
}

}  // namespace

void fvoRunDirective(tstDirectiveContext& context, std::string_view line) {
    tclCommandArgs args;
    args.fvoParse(line);
    // A blank line is ignored without a note.
    if (args.finArgc() == 0) return;
    const std::string name = args.ftxArgv(0);
    // A linear search by exact name; the first row with that name wins.
    for (const tstDirective& directive : cstDirectives) {
        if (name != directive.vtxName) continue;
        // Example: "/cmd 2" has one word after the name, fewer than the 2 that /cmd needs, so only
        // the usage line is printed.
        if (args.finArgc() - 1 < directive.vinArgs) {
            vclSimEngine.fvoNote(std::string("usage: ") + directive.vtxUsage);
            return;
        }
        directive.vfnRun(context, args);
        return;
    }
    vclSimEngine.fvoNote("unknown directive /" + name + " (/help lists them)");
}
