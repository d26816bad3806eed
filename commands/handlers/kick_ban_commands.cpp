// z_kick, z_ban and z_unban: players removed by user id, and Steam ids taken off the engine's
// ban list.
#include <string>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/player_types.h"
#include "base/text_helpers.h"
#include "commands/command_helpers.h"
#include "commands/handlers/admin_handlers.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"

namespace {

// Longer bans are clamped to this many minutes (48 hours); 0 is left alone and means permanent.
constexpr int cinMaxBanMinutes = 2880;

// One group word accepted as z_kick's first argument, the team it kicks, and the sentence
// announced afterwards.
struct tstKickGroup {
    const char* vtxWord;
    int vinTeam;
    const char* vtxAnnouncement;
};

// These words are matched exactly against argv[1] before any user id is parsed, so they never
// reach finTextToInt.
constexpr tstKickGroup cstKickGroups[] = {
    {"all", cinTeamAny, "All players were kicked by the Administrator."},
    {"ct", cinTeamCounterTerrorist,
     "All players on counter-terrorist team were kicked by the Administrator."},
    {"te", cinTeamTerrorist, "All players on terrorist team were kicked by the Administrator."},
};

void fvoReplyTagged(edict_t* caller, const std::string& text) {
    fvoReply(caller, std::string(ctxChatTag) + text);
}

}  // namespace

// argv[1] is a group word or a user id, and argv[2] is an optional reason. The reason is wrapped
// with the tag and blank lines into the notice that the kicked players get.
void fvoCmdKick(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_kick");
    // An empty second word falls back to the default reason.
    const std::string reason =
        argv[2].empty() ? std::string(" You were kicked by the administrator.") : argv[2];
    const std::string notice = "\n\n" + tag + "The Admin Says: " + reason + "\n\n";
    for (const tstKickGroup& group : cstKickGroups) {
        if (argv[1] != group.vtxWord) continue;
        vclPlayerUtil.fvoKickTeam(group.vinTeam, false, notice);
        fvoAnnounce(caller, tag + group.vtxAnnouncement);
        return;
    }
    if (argv[1].empty()) {
        fvoReplyTagged(caller, "Missing user id.\n");
        return;
    }
    // Once the group words are ruled out, the first word must parse to a user id of 1 or above.
    const int userId = finTextToInt(argv[1]);
    if (userId < 1) {
        fvoReplyTagged(caller, "Invalid user id.\n");
        return;
    }
    // The name is read before the kick is asked for: the player may be gone afterwards.
    std::string name = ftxNameOfUserId(userId);
    if (!vclPlayerUtil.fboKickPlayer(userId, notice)) {
        fvoReplyTagged(caller, "User not found or could not be kicked.\n");
        return;
    }
    // When the name lookup came back empty, the typed id stands in, e.g. "User id 7 was kicked by
    // the Administrator".
    if (name.empty()) name = "User id " + argv[1];
    fvoAnnounce(caller, tag + name + " was kicked by the Administrator");
}

// argv[1] is the user id, argv[2] the minutes and argv[3] is handed to the ban call. The minutes
// are checked before the user id.
void fvoCmdBan(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_ban");
    if (argv[2].empty()) {
        fvoReplyTagged(caller,
                       "You must specify in minutes how long the ban will last. Use 0 "
                       "for a permanent ban.\n");
        return;
    }
    int minutes = finTextToInt(argv[2]);
    // A zero from any text other than "0" is taken as a word that did not parse, so "0" means
    // permanent and "abc" is refused, as are negatives.
    if ((minutes == 0 && argv[2] != "0") || minutes < 0) {
        fvoReplyTagged(caller, "The number of minutes specified is invalid.\n");
        return;
    }
    // For example, 10000 becomes 2880.
    if (minutes > cinMaxBanMinutes) minutes = cinMaxBanMinutes;
    const int userId = finTextToInt(argv[1]);
    if (userId < 1) {
        fvoReplyTagged(caller, "Invalid user id.\n");
        return;
    }
    // Name and Steam id are read before the ban kicks the player.
    std::string name = ftxNameOfUserId(userId);
    const std::string steamId = ftxGetPlayerAuthId(vclPlayerUtil.fptGetPlayerByUserId(userId));
    if (!vclPlayerUtil.fboBanPlayerByUserId(userId, minutes, argv[3], caller)) {
        fvoReplyTagged(caller, "User not found or could not be banned.\n");
        return;
    }
    if (name.empty()) name = "<name_not_available>";
    // Zero picks the permanent wording; 30 gives "banned for 30 minutes by the Administrator."
    const std::string length = minutes == 0 ? std::string("permanently banned ")
                                            : "banned for " + ftxIntToText(minutes) + " minutes ";
    fvoAnnounce(caller, tag + name + " was " + length + "by the Administrator.\n");
    fvoReplyLine(caller, "  Banned Steam Id: " + steamId);
    fvoReplyLine(caller, "\n" + tag + "  To unban, run command: z_unban " + steamId);
}

void fvoCmdUnban(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_unban");
    if (argv[1].empty()) {
        fvoReplyTagged(caller, "You must specify a valid Steam Id that is in the ban list.\n");
        return;
    }
    // The id is a typed word: quoted, and without what could end the command or start another.
    const std::string steamId = ftxCommandSafe(ftxToUpper(argv[1]));
    // removeid takes the id off the engine's list and writeid then writes the list out, so this
    // order is needed for the change to be saved.
    fvoServerCommandLine("removeid \"" + steamId + "\"");
    fvoServerCommandLine("writeid");
    fvoReplyLine(caller, tag + "Steam Id " + steamId + " was removed from the ban list.");
    fvoReplyLine(caller,
                 "NOTE: There is no check to ensure that the Steam Id was in the ban list!");
    // Both the caller's name and the id are made log-safe before they reach the ban log.
    vclBanLog.fvoWrite("Unbanned by Admin \"" + ftxLogSafe(vclPlayerUtil.ftxGetPlayerName(caller)) +
                       "\", Steam Id = " + ftxLogSafe(steamId));
}
