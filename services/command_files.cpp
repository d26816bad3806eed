#include "services/command_files.h"

#include <new>
#include <optional>

#include "base/debug_trace.h"
#include "base/event_scheduler.h"
#include "base/header_constants.h"
#include "base/line_reader.h"
#include "base/player_types.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "services/file_loader.h"
#include "services/linked_chain.h"
#include "services/load_report.h"
#include "services/map_cycle.h"

namespace {

// A 255-character line buffer: at most 254 characters are read at a time.
constexpr std::size_t cinLineBuffer = 255;
constexpr char ctxCommentMarker[] = ";";
constexpr char ctxScenarioExtension[] = ".cfg";
constexpr float cflScenarioStep = 0.125f;

// Who a section's lines are for.
enum tenSectionOwner { cinOwnerEveryone, cinOwnerBots, cinOwnerClan };

struct tstSection {
    const char* ctxHeader;
    tenSectionOwner venOwner;
    // The team the owner must play on; unused for everyone.
    int vinTeam;
};

// The headers, indexed by section number; lines before the first header belong to section 0.
constexpr tstSection cstSections[] = {
    {"[common]", cinOwnerEveryone, cinTeamAny},
    {"[botteam_ct]", cinOwnerBots, cinTeamCounterTerrorist},
    {"[botteam_te]", cinOwnerBots, cinTeamTerrorist},
    {"[botteam_any]", cinOwnerBots, cinTeamAny},
    {"[clanteam_ct]", cinOwnerClan, cinTeamCounterTerrorist},
    {"[clanteam_te]", cinOwnerClan, cinTeamTerrorist},
    {"[clanteam_any]", cinOwnerClan, cinTeamAny},
};
constexpr int cinSections = static_cast<int>(sizeof cstSections / sizeof cstSections[0]);

// Nobody to ask: no team section runs.
constexpr tstSides cstNoSides{cinTeamNone, cinTeamNone};

// The section a header opens, exactly and with case; -1 for any other line.
int finSectionOfHeader(const std::string& line) {
    for (int section = 0; section < cinSections; ++section) {
        if (line == cstSections[section].ctxHeader) return section;
    }
    return -1;
}

// A team section runs only for exactly its team: "any" lines are not added to a single side's.
bool fboSectionApplies(int section, const tstSides& sides) {
    const tstSection& entry = cstSections[section];
    switch (entry.venOwner) {
        case cinOwnerEveryone:
            return true;
        case cinOwnerBots:
            return sides.vinBotTeam == entry.vinTeam;
        case cinOwnerClan:
            return sides.vinClanTeam == entry.vinTeam;
    }
    return false;
}

// A command file's lines are the operator's own commands and run as written; only carriage
// returns left at the very end (a last line without its line feed) are no part of a command.
std::string ftxCommandText(const std::string& chunk) {
    std::string text = ftxTrim(chunk);
    while (!text.empty() && text.back() == '\r') {
        text.pop_back();
        text = ftxTrim(text);
    }
    return text;
}

}  // namespace

tclConfigFile::~tclConfigFile() {
    fvoClear();
}

void tclConfigFile::fvoClear() {
    fvoFreeChain(vcl_ptrFirstLine, &tclCmdLine::vcl_ptrNext);
    vcl_ptrLastLine = nullptr;
    vcl_ptrCursor = nullptr;
    vinNumLines = 0;
}

bool tclConfigFile::fboAppendLine(const std::string& text, tclCmdLine* node) {
    if (node == nullptr) return false;
    node->vtxCommand = text;
    return true;
}

void tclConfigFile::fvoLoadAndExecute(const std::string& path, const std::string& notFoundMessage,
                                      float step, tfnAskSides askSides) {
    vflNextDelay = 0.0f;
    vflDelayStep = step;
    vtxFileName = path;
    vtxNotFoundMessage = notFoundMessage;
    if (fboLoadFile()) fvoExecute(askSides);
}

bool tclConfigFile::fboLoadFile() {
    fvoClear();
    const std::string notFound = vtxNotFoundMessage.empty()
                                     ? "The config file " + vtxFileName + " was not found."
                                     : vtxNotFoundMessage;
    tstFileLoad load;
    load.vtxPath = vtxFileName;
    load.vinLineBuffer = cinLineBuffer;
    load.ctxCommentMarker = ctxCommentMarker;
    load.vstTexts = {std::string(ctxChatTag) + "Loading configuration file:\n  " + vtxFileName,
                     notFound, ftxLoadAborted("** ERROR: cannot open " + vtxFileName + " "),
                     std::string(ctxChatTag) + "Configuration file load completed.", true};
    load.fvoStartList = [this] { fvoClear(); };
    load.fvoFileOpened = [this] {
        vinNumLines = 0;
        vcl_ptrCursor = nullptr;
    };
    load.fboTakeChunk = [this](const tclLineReader& reader, const std::string& chunk) {
        // The rest of an over-long comment is comment too, never a command.
        if (reader.fboInComment()) return true;
        const std::string text = ftxCommandText(chunk);
        if (text.empty() || text.rfind(ctxCommentMarker, 0) == 0) return true;
        tclCmdLine* node = new (std::nothrow) tclCmdLine;
        if (!fboAppendLine(text, node)) {
            delete node;
            fvoLoadReport(nullptr, "** WARNING: Configuration command line not valid! \n  " + text);
            return true;
        }
        if (vcl_ptrLastLine == nullptr) {
            vcl_ptrFirstLine = node;
        } else {
            vcl_ptrLastLine->vcl_ptrNext = node;
        }
        vcl_ptrLastLine = node;
        ++vinNumLines;
        return true;
    };
    const tenLoadResult result = fenLoadFile(load);
    if (result == cinLoadUnreadable) vtxNotFoundMessage = notFound;
    return result == cinLoadCompleted;
}

void tclConfigFile::fvoExecute(tfnAskSides askSides) {
    vcl_ptrCursor = vcl_ptrFirstLine;
    if (vcl_ptrCursor == nullptr) return;
    fvoServerPrintLine("The following commands will be executed: ");
    vflNextDelay = vflDelayStep;
    int section = 0;
    // Asked at the first team section's line, then the same for the rest of the run.
    std::optional<tstSides> sides;
    for (; vcl_ptrCursor != nullptr; vcl_ptrCursor = vcl_ptrCursor->vcl_ptrNext) {
        const std::string& command = vcl_ptrCursor->vtxCommand;
        const int header = finSectionOfHeader(command);
        if (header >= 0) {
            section = header;
            continue;
        }
        if (cstSections[section].venOwner != cinOwnerEveryone) {
            if (!sides) sides = askSides != nullptr ? askSides() : cstNoSides;
            if (!fboSectionApplies(section, *sides)) continue;
        }
        fvoServerPrintLine("   " + command);
        vclEventSched.fboScheduleEvent(&fvoEventCommandFileLine, vflNextDelay,
                                       {fstArgString(command)});
        vflNextDelay += vflDelayStep;
    }
}

void tclScenario::fvoLoadScenario(tfnAskSides askSides) {
    // The last map's commands belong to it, not to this one.
    vclEventSched.finDropEvents(&fvoEventCommandFileLine);
    const std::string map = vclMap.ftxGetCurrentMap();
    const std::string path = std::string(ctxGameDir) + "\\" + ctxHomeFolder + "\\" +
                             ctxFolderNames.ctxScenarios + "\\" + map + ctxScenarioExtension;
    const std::string notFound = "Map " + map + " does not have a scenario file.";
    // Such a name would take the path out of the scenarios folder: no file is read for it.
    if (!fboIsMapName(map)) {
        fvoClear();
        fvoLoadReport(nullptr, notFound);
        return;
    }
    fvoLoadAndExecute(path, notFound, cflScenarioStep, askSides);
}

void fvoEventCommandFileLine(tclArgList* args) {
    if (args != nullptr) fvoServerCommandLine(args->ftxGetString(0));
}
