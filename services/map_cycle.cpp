/*
 * Loads the map cycle file through the shared file loader into a ring of numbered nodes, keeps the
 * program's position in that ring, and answers time questions from the engine clock and the
 * time-limit variable. The load callbacks share a counter and a tail pointer, which the open and
 * drop callbacks reset so that numbering restarts at 1. The next map is the node after the
 * position, or the first node without one, and advancing moves to exactly that node.
 */
#include "services/map_cycle.h"

#include <new>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/line_reader.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "services/file_loader.h"
#include "services/hud_messenger.h"
#include "services/load_report.h"

namespace {

constexpr char ctxMapCycleVariable[] = "mapcyclefile";
constexpr char ctxTimeLimitVariable[] = "mp_timelimit";
constexpr char ctxCommentStart[] = "//";
constexpr float cflMaxTimeLimit = 600.0f;
constexpr float cflSecondsPerMinute = 60.0f;
constexpr float cflTimeAfterSetLimit = 1.0f;
// The map cycle's line buffer.
constexpr std::size_t cinLineBuffer = 80;

constexpr int cinWarnFiveMinutes = 300;
constexpr int cinWarnOneMinute = 60;
constexpr int cinWarnChange = 13;

}  // namespace

// The node is created pointing at the head, so the ring is closed after each append; on the first
// append the head is still null, and the line after linking sets it. A failed allocation logs the
// name and leaves the ring untouched.
bool tclMap::fboAppendMap(const std::string& name, int number, tstMapCycle*& last) {
    tstMapCycle* node = nullptr;
    try {
        node = new tstMapCycle{name, number, pst_ptrFirstMap};
    } catch (const std::bad_alloc&) {
        node = nullptr;
    }
    if (node == nullptr) {
        vclGeneralLog.fvoWrite("ERROR (tclMap::fvoLoadMapCycle) cannot store map: " + name);
        return false;
    }
    if (pst_ptrFirstMap == nullptr) {
        pst_ptrFirstMap = node;
    } else {
        last->pst_ptrNext = node;
    }
    // The ring is closed after every node.
    node->pst_ptrNext = pst_ptrFirstMap;
    last = node;
    return true;
}

void tclMap::fvoLoadMapCycle() {
    tstFileLoad load;
    load.vtxPath = ftxGetMapCycleFile();
    load.vinLineBuffer = cinLineBuffer;
    load.ctxCommentMarker = ctxCommentStart;
    load.vstTexts = {std::string(ctxChatTag) + "Loading mapcycle from file:\n  " + load.vtxPath,
                     ftxLoadAborted("...error - cannot read from mapcycle file: " + load.vtxPath),
                     ftxLoadAborted("...error - cannot open mapcycle file: " + load.vtxPath),
                     std::string(ctxChatTag) + "Mapcycle load completed."};
    // Removing an existing cycle also writes the shutdown line to the map load log.
    load.fvoStartList = [this] {
        if (pst_ptrFirstMap != nullptr) fvoRemoveAllMaps();
    };
    int counter = 0;
    tstMapCycle* last = nullptr;
    load.fvoFileOpened = [this, &counter, &last] {
        // Drops the head and the position without freeing any node, and restarts the numbering and
        // the tail.
        pst_ptrCurrentMap = nullptr;
        pst_ptrFirstMap = nullptr;
        counter = 0;
        last = nullptr;
    };
    // The half cycle goes without the shutdown line: the server is not shutting down.
    load.fvoDropRead = [this, &load] {
        // Frees the maps read so far without logging each one, then resets as if the file had just
        // been opened.
        fvoFreeMaps(false);
        load.fvoFileOpened();
    };
    load.fboTakeChunk = [this, &counter, &last](const tclLineReader& reader,
                                                const std::string& chunk) {
        // Names are trimmed and lower-cased before any test, so stored names are lower case. Blank
        // chunks are skipped without a warning.
        std::string name = ftxTrim(chunk);
        fvoToLower(name);
        if (name.empty()) return true;
        // The rest of an over-long "//" line belongs to it and is refused with it.
        if ((reader.fboInComment() && !reader.fboStartsLine()) || !fboIsMapValid(name)) {
            fvoLoadReport(nullptr, "...WARNING map not valid: " + name);
            return true;
        }
        // A duplicate only draws a warning and is still appended with its own number. For example,
        // de_dust, de_aztec and de_dust get 1, 2 and 3, with one warning for the third.
        if (fboIsInMapCycle(name))
            fvoLoadReport(nullptr, "...WARNING duplicate map loaded: " + name);
        // The counter moves only when the append succeeds, so a refused node uses up no number.
        if (fboAppendMap(name, counter + 1, last)) ++counter;
        return true;
    };
    fenLoadFile(load);
}

void tclMap::fvoRemoveAllMaps() {
    // The shutdown line and the start line are written even for an empty cycle; the end line is
    // written only when there were maps.
    vclMapLoadLog.fvoWrite(std::string("** SERVER SHUTDOWN - ") + ctxVersion + " **");
    vclGeneralLog.fvoWrite("Start of remove: ");
    if (pst_ptrFirstMap == nullptr) return;
    fvoFreeMaps(true);
    vclGeneralLog.fvoWrite("End of remove. ");
}

void tclMap::fvoFreeMaps(bool logEach) {
    if (pst_ptrFirstMap == nullptr) return;
    // Open the ring, then free along the chain in ring order.
    tstMapCycle* last = pst_ptrFirstMap;
    // Stops at the node that links back to the head, or at a null next when the chain is already
    // open.
    while (last->pst_ptrNext != nullptr && last->pst_ptrNext != pst_ptrFirstMap) {
        last = last->pst_ptrNext;
    }
    last->pst_ptrNext = nullptr;
    tstMapCycle* node = pst_ptrFirstMap;
    while (node != nullptr) {
        tstMapCycle* next = node->pst_ptrNext;
        if (logEach) vclGeneralLog.fvoWrite("About to remove: " + node->vtxMapName);
        delete node;
        node = next;
    }
    pst_ptrFirstMap = nullptr;
    // Clearing the position as well keeps it from pointing at a freed node.
    pst_ptrCurrentMap = nullptr;
}

std::string tclMap::ftxGetMapCycleFile() const {
    return std::string(ctxGameDir) + "\\" + ftxGetCvarString(ctxMapCycleVariable);
}

float tclMap::fflGetTimeLimit() const {
    return fflGetCvarFloat(ctxTimeLimitVariable);
}

float tclMap::fflGetTimeLimitSeconds() const {
    return fflGetTimeLimit() * cflSecondsPerMinute;
}

float tclMap::fflGetElapsed() const {
    const float elapsed = vclEngineGlobals.fflGetTime();
    return elapsed > 0.0f ? elapsed : 0.0f;
}

float tclMap::fflGetTimeLeft() const {
    const float limit = fflGetTimeLimitSeconds();
    // A limit of zero means no time limit. For example, 20 minutes is 1200 s, so at 1000.7 s
    // elapsed 199.3 s are left; past the limit the answer stays at 0.
    if (limit == 0.0f) return -1.0f;
    const float left = limit - fflGetElapsed();
    return left >= 0.0f ? left : 0.0f;
}

std::string tclMap::ftxGetTimeLeft() const {
    // The seconds are truncated, so 3725.9 s shows as 01:02:05. The -1 for no time limit gives the
    // fixed text instead.
    const int seconds = finTruncateToInt(fflGetTimeLeft());
    if (seconds == -1) return ctxNoTimeLimit;
    char text[48];
    const int length = std::snprintf(text, sizeof(text), "%02d:%02d:%02d", seconds / 3600,
                                     (seconds / 60) % 60, seconds % 60);
    if (length <= 0) return "<unavailable>";
    return text;
}

void tclMap::fvoSetTimeLimit(float minutes) {
    // NaN fails the test too.
    if (!(minutes <= cflMaxTimeLimit)) minutes = cflMaxTimeLimit;
    // The clock is restarted before the variable changes, so the new limit counts from 1 s.
    vclEngineGlobals.fvoSetTime(cflTimeAfterSetLimit);
    fvoSetCvarFloat(ctxTimeLimitVariable, minutes);
}

std::string tclMap::ftxGetCurrentMap() const {
    return vclEngineGlobals.ftxGetMapName();
}

tstMapCycle* tclMap::fptGetNextNode() const {
    if (pst_ptrFirstMap == nullptr) return nullptr;
    // Without a position the first node is next; from the last node the ring wraps back to the
    // first.
    if (pst_ptrCurrentMap == nullptr) return pst_ptrFirstMap;
    return pst_ptrCurrentMap->pst_ptrNext;
}

std::string tclMap::ftxGetNextMap() const {
    const tstMapCycle* next = fptGetNextNode();
    return next != nullptr ? next->vtxMapName : std::string();
}

void tclMap::fvoAdvanceMap() {
    if (pst_ptrFirstMap == nullptr) return;
    // Takes the same step that fptGetNextNode looks ahead, so the node shown as next becomes
    // current.
    pst_ptrCurrentMap =
        pst_ptrCurrentMap == nullptr ? pst_ptrFirstMap : pst_ptrCurrentMap->pst_ptrNext;
}

bool tclMap::fboIsInMapCycle(std::string name) const {
    // The name is taken by value and lower-cased so it can match the lower-case stored names. The
    // walk ends when it comes back to the head.
    fvoToLower(name);
    const tstMapCycle* node = pst_ptrFirstMap;
    while (node != nullptr) {
        if (node->vtxMapName == name) return true;
        node = node->pst_ptrNext;
        if (node == pst_ptrFirstMap) break;
    }
    return false;
}

std::string tclMap::ftxGetMapByNumber(int number) const {
    const tstMapCycle* node = pst_ptrFirstMap;
    while (node != nullptr) {
        // Numbers are unique because each stored node takes the next count. An unknown number
        // gives an empty name.
        if (node->vinMapNumber == number) return node->vtxMapName;
        node = node->pst_ptrNext;
        if (node == pst_ptrFirstMap) break;
    }
    return {};
}

void tclMap::fvoShowMapCycle(edict_t* caller) const {
    fvoReply(caller, std::string(ctxChatTag) + "Map Cycle:\n\n");
    if (pst_ptrFirstMap == nullptr) {
        fvoReply(caller, "  < no maps found >\n\n");
    } else {
        const tstMapCycle* next = fptGetNextNode();
        const tstMapCycle* node = pst_ptrFirstMap;
        do {
            std::string line =
                ftxIntToPaddedText(node->vinMapNumber, 4, '<', ' ') + ": " + node->vtxMapName;
            // The marked node is the one fptGetNextNode gives, so without a position the first
            // node is marked.
            if (node == next) line += " <-( next map )";
            fvoReply(caller, line + "\n");
            node = node->pst_ptrNext;
        } while (node != nullptr && node != pst_ptrFirstMap);
    }
    fvoReply(caller, std::string("\n") + ctxChatTag + "End list. Press <pgup>/<pgdn> to view.\n");
}

void tclMap::fvoCheckMapEndWarnings() const {
    // Checked only every hundredth frame, so a warning shows when such a frame falls inside
    // its second: at low frame rates one can be missed, at high ones shown twice.
    const int left = finTruncateToInt(fflGetTimeLeft());
    if (left == cinWarnFiveMinutes) {
        vclHudMessenger.fvoSendStatus(std::string(ctxChatTag) + "The map will change to " +
                                          ftxGetNextMap() + " in 5 minutes.",
                                      true);
    } else if (left == cinWarnOneMinute) {
        vclHudMessenger.fvoSendStatus(
            std::string(ctxChatTag) + "The next map will be " + ftxGetNextMap(), true);
    } else if (left == cinWarnChange) {
        vclHudMessenger.fvoCenterPrintAll("The map will change to " + ftxGetNextMap());
    }
}
