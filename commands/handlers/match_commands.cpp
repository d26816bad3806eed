// Match and map control: the live-in-three countdown, the map time limit, ending the map and
// the round, loading a map, the popup interval and the version.
#include <cmath>
#include <string>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/command_helpers.h"
#include "commands/handlers/setting_handlers.h"
#include "engine/engine_calls.h"
#include "services/connection_messages.h"
#include "services/map_cycle.h"

namespace {

// One console line and its delay in seconds before it is run.
struct tstCountdownStep {
    float vflDelay;
    const char* vtxCommand;
};

// Each delay counts from the command, not from the step before.
constexpr tstCountdownStep cstLiveIn3[] = {
    {0.0f, "z_say *** MATCH WILL BE LIVE IN 3 ***"}, {3.0f, "sv_restart 5"},
    {11.0f, "z_say ** MATCH WILL BE LIVE IN 2 **"},  {14.0f, "sv_restart 5"},
    {22.0f, "z_say * MATCH WILL BE LIVE IN 1 *"},    {25.0f, "sv_restart 10"},
    {37.0f, "z_say MATCH IS NOW LIVE - GO GO GO"},
};

// The time limit set by z_endmap, a quarter minute or 15 seconds, after which the map changes.
constexpr float cflEndMapMinutes = 0.25f;

// Uses the same wording as the console path of z_timeleft.
std::string ftxTimeLeftText() {
    const std::string timeLeft = vclMap.ftxGetTimeLeft();
    if (timeLeft == ctxNoTimeLimit) return std::string(ctxChatTag) + "Map has no time limit set";
    return std::string(ctxChatTag) + "Map will change in " + timeLeft + " (hh:mm:ss)";
}

// A map name that could end the changelevel command and start another one.
bool fboBreaksCommand(const std::string& map) {
    // A double quote, semicolon, CR or LF counts. The name goes inside quotes in changelevel, so
    // any of these could close the quote or start a new command.
    return map.find_first_of("\";\r\n") != std::string::npos;
}

}  // namespace

// All seven lines are scheduled at once. Because each delay counts from now, the last line runs 37
// seconds after the command.
void fvoCmdLiveIn3(edict_t*, const std::string*, std::string) {
    for (const tstCountdownStep& step : cstLiveIn3) {
        fvoScheduleServerCommandLine(step.vflDelay, step.vtxCommand);
    }
}

void fvoCmdMapTimeout(edict_t* caller, const std::string* argv, std::string) {
    // An empty argument only reports. Any other word is converted with fflTextToFloat and set as
    // the limit before the report.
    if (!argv[1].empty()) vclMap.fvoSetTimeLimit(fflTextToFloat(argv[1]));
    fvoAnnounce(caller, ftxTimeLeftText());
}

// The limit is shortened first, and the time left is then read back, so the text reflects the new
// limit.
void fvoCmdEndMap(edict_t* caller, const std::string*, std::string) {
    vclMap.fvoSetTimeLimit(cflEndMapMinutes);
    const std::string timeLeft = vclMap.ftxGetTimeLeft();
    std::string text = ftxTimeLeftText();
    const std::string next = vclMap.ftxGetNextMap();
    // The next map is named only when a limit is in force and the cycle knows the next map;
    // otherwise the plain time-left text stands.
    if (timeLeft != ctxNoTimeLimit && !next.empty()) {
        text = std::string(ctxChatTag) + "Map will change to " + next + " in " + timeLeft +
               " (hh:mm:ss)";
    }
    fvoAnnounce(caller, text);
    fvoChatToAll(text + "\n");
}

void fvoCmdEndRound(edict_t* caller, const std::string* argv, std::string) {
    const std::string& word = argv[1];
    if (word == "-help") return fvoReplyUsage(caller, "z_endround");
    // With no word, the round restarts after the default 10.
    std::string seconds = "10";
    if (!word.empty()) {
        // "0" passes, while any other word that parses to 0 is refused. The typed word, not the
        // parsed number, becomes the cvar value.
        if (finTextToInt(word) == 0 && word != "0") {
            fvoReplyLine(caller, "Invalid option specified.");
            return fvoReplyUsage(caller, "z_endround");
        }
        seconds = word;
    }
    fvoSetCvarString("sv_restartround", seconds);
}

void fvoCmdVersion(edict_t* caller, const std::string*, std::string) {
    fvoReply(caller,
             std::string(ctxChatTag) + "Version " + ctxVersion + " Build " + ctxBuild + "\n");
}

void fvoCmdPopupDelay(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    const std::string usage = ftxUsage("z_popupdelay");
    const std::string& word = argv[1];
    if (word == "-help") return fvoReply(caller, usage);
    if (!word.empty()) {
        const float minutes = fflTextToFloat(word);
        // A count whose seconds overflow would leave the popups an endless interval.
        if (!(minutes > 0.0f) || !std::isfinite(minutes * 60.0f)) {
            fvoReply(caller, tag + "Invalid setting!\n");
            return fvoReply(caller, usage);
        }
        vclPopupMsg.fvoSetInterval(minutes * 60.0f);
    }
    // The stored interval is read back in seconds and shown in minutes; typing 2.5 stores 150
    // seconds, shown as 150 / 60 = 2.5 minutes.
    fvoReply(caller, tag + "Pop up delay is set to " +
                         ftxFloatToText2(vclPopupMsg.fflGetInterval() * (1.0f / 60.0f)) +
                         " minutes\n");
}

void fvoCmdLoadMap(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    const std::string noMap = tag + "You must specify a map that exists in the map cycle\n";
    std::string map = argv[1];
    if (map.empty()) return fvoReply(caller, noMap);
    // Any word that parses to a nonzero number is taken as a position in the cycle, and the name
    // stored there replaces it.
    const int number = finTextToInt(map);
    if (number != 0) {
        map = vclMap.ftxGetMapByNumber(number);
        if (map.empty()) return fvoReply(caller, noMap);
    }
    if (vclMap.fboIsInMapCycle(map)) {
        // The cycle holds its names lower-cased: go on with the stored name.
        map = ftxToLower(map);
    } else {
        fvoReply(caller,
                 tag + map + " is in not in the map cycle - will try loading outside map cycle.\n");
        // A name outside the cycle must pass both the command-break check and fboIsMapValid before
        // it is loaded.
        if (fboBreaksCommand(map) || !fboIsMapValid(map)) {
            return fvoReply(caller, tag + "Cannot load map! It was not found or is invalid.\n");
        }
    }
    const std::string text = tag + " Changing map to: " + map;
    fvoReplyLine(caller, text);
    fvoCenterToAll(text);
    vclMapLoadLog.fvoWrite(map + " (manual load by admin)");
    // The name is quoted and passed through ftxCommandSafe again before it reaches changelevel.
    fvoServerCommand("changelevel \"" + ftxCommandSafe(map) + "\"\n");
}
