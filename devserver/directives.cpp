#include "devserver/directives.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "devserver/server_console.h"

namespace {

using tfnDirective = void (*)(tstDirectiveContext& context, const tclCommandArgs& args);

struct tstDirective {
    const char* vtxName;
    const char* vtxUsage;
    int vinArgs;  // the words it needs after its name
    tfnDirective vfnRun;
    const char* vtxHelp;
};

bool fboReadCount(const char* text, long long& count) {
    char* end = nullptr;
    errno = 0;
    count = std::strtoll(text, &end, 10);
    return text[0] != '\0' && *end == '\0' && errno == 0 && count >= 0;
}

bool fboReadSeconds(const char* text, double& seconds) {
    char* end = nullptr;
    errno = 0;
    seconds = std::strtod(text, &end);
    return text[0] != '\0' && *end == '\0' && errno == 0 && seconds >= 0.0 && seconds < 1.0e7;
}

void fvoFrames(tstDirectiveContext& context, const tclCommandArgs& args) {
    long long count = 0;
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

void fvoSpawn(tstDirectiveContext& context, const tclCommandArgs& args) {
    context.vclServer.fvoSpawn(args.ftxArgv(1));
}

void fvoTables(tstDirectiveContext& context, const tclCommandArgs&) {
    context.vclServer.fvoReportTables();
}

void fvoGameStats(tstDirectiveContext& context, const tclCommandArgs&) {
    context.vclServer.fvoReportGameStats();
}

void fvoHelp(tstDirectiveContext& context, const tclCommandArgs& args);

// Every directive, in the order /help lists them. Client connections, client console lines
// and the game's messages join this table as the game grows them.
constexpr tstDirective cstDirectives[] = {
    {"frames", "/frames N", 1, &fvoFrames, "run N frames"},
    {"advance", "/advance SECONDS", 1, &fvoAdvance,
     "advance both clocks, running the frames in between"},
    {"spawn", "/spawn CLASSNAME", 1, &fvoSpawn, "create and spawn an entity of the class"},
    {"tables", "/tables", 0, &fvoTables, "which engine and game table slots the library replaced"},
    {"game-stats", "/game-stats", 0, &fvoGameStats, "the stand-in game library's call counts"},
    {"help", "/help", 0, &fvoHelp, "this list"},
    {"quit", "/quit", 0, &fvoQuit, "stop the server"},
};

void fvoHelp(tstDirectiveContext&, const tclCommandArgs&) {
    for (const tstDirective& directive : cstDirectives) {
        vclSimEngine.fvoNote(std::string(directive.vtxUsage) + ": " + directive.vtxHelp);
    }
}

}  // namespace

void fvoRunDirective(tstDirectiveContext& context, std::string_view line) {
    tclCommandArgs args;
    args.fvoParse(line);
    if (args.finArgc() == 0) return;
    const std::string name = args.ftxArgv(0);
    for (const tstDirective& directive : cstDirectives) {
        if (name != directive.vtxName) continue;
        if (args.finArgc() - 1 < directive.vinArgs) {
            vclSimEngine.fvoNote(std::string("usage: ") + directive.vtxUsage);
            return;
        }
        directive.vfnRun(context, args);
        return;
    }
    vclSimEngine.fvoNote("unknown directive /" + name + " (/help lists them)");
}
