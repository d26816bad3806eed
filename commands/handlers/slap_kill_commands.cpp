// z_slap, z_kill, z_killbots and z_killhumans: punishments that leave the player in the game.
#include <string>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/player_types.h"
#include "base/text_helpers.h"
#include "bots/bot_manager.h"
#include "commands/command_helpers.h"
#include "commands/handlers/admin_handlers.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"

namespace {

// A group or team word, its numeric code and the text announced with it.
struct tstWordCode {
    const char* vtxWord;
    int vinCode;
    const char* vtxText;
};

// Slap group words for z_slap; here the code is a player kind, not a team.
constexpr tstWordCode cstSlapGroups[] = {
    {"all", cinKindAll, "All players"},
    {"bots", cinKindBot, "All bots"},
    {"humans", cinKindHuman, "All humans"},
};

// Group words for z_kill; here the code is a team.
constexpr tstWordCode cstKillGroups[] = {
    {"all", cinTeamAny, "All players were killed by the Administrator."},
    {"ct", cinTeamCounterTerrorist,
     "All players on counter-terrorist team were killed by the Administrator."},
    {"te", cinTeamTerrorist, "All players on terrorist team were killed by the Administrator."},
};

// The team texts of z_killbots and z_killhumans after "All bots" or "All humans".
constexpr tstWordCode cstTeamWords[] = {
    {"all", cinTeamAny, " were killed by the Administrator."},
    {"", cinTeamAny, " were killed by the Administrator."},
    {"ct", cinTeamCounterTerrorist, " on counter-terrorist team were killed by the Administrator."},
    {"te", cinTeamTerrorist, " on terrorist team were killed by the Administrator."},
};

// Every slap refusal is followed by the z_slap usage.
void fvoSlapRefusal(edict_t* caller, const char* text) {
    const std::string tag = ctxChatTag;
    fvoReply(caller, tag + text);
    fvoReplyUsage(caller, "z_slap");
}

// The team word of z_killbots and z_killhumans; false after the refusal.
bool fboTeamWord(edict_t* caller, const std::string& word, const tstWordCode*& team) {
    // The match is exact against the table, so an empty word selects every team, and team stays
    // set only on a true return.
    for (const tstWordCode& entry : cstTeamWords) {
        if (word != entry.vtxWord) continue;
        team = &entry;
        return true;
    }
    fvoReply(caller, std::string(ctxChatTag) + "Invalid team specifier. Use: ALL, TE or CT.\n");
    return false;
}

}  // namespace

// argv[1] is the target (a group word or a user id), argv[2] the strength, argv[3] the count and
// argv[4] the notice. They are checked in that order, and any refusal ends the command before
// anyone is slapped.
void fvoCmdSlap(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_slap");
    const std::string notice = ftxAdminNotice(argv[4]);
    const tstWordCode* group = nullptr;
    // The loop does not stop early; the words are distinct, so at most one entry matches.
    for (const tstWordCode& entry : cstSlapGroups) {
        if (argv[1] == entry.vtxWord) group = &entry;
    }
    // Group words skip parsing and leave userId at 0.
    const int userId = group == nullptr ? finTextToInt(argv[1]) : 0;
    if (group == nullptr && userId < 1) {
        fvoSlapRefusal(caller, "Invalid user id.\n");
        return;
    }
    bool hard = false;
    int bitch = 0;
    // An empty word or "soft" gives a soft slap, "hard" sets hard, and "bitch" sets both hard and
    // bitch = 1.
    if (argv[2] == "hard") {
        hard = true;
    } else if (argv[2] == "bitch") {
        hard = true;
        bitch = 1;
    } else if (!argv[2].empty() && argv[2] != "soft") {
        fvoSlapRefusal(caller, "Invalid slap specifier.\n");
        return;
    }
    // An empty count means one slap; a count below 1 is refused.
    const int count = argv[3].empty() ? 1 : finTextToInt(argv[3]);
    if (count <= 0) {
        fvoSlapRefusal(caller, "Invalid number_of_times value.\n");
        return;
    }
    std::string subject;
    if (group != nullptr) {
        subject = group->vtxText;
        vclPlayerUtil.fvoSlapAll(group->vinCode, hard, bitch, count, notice);
    } else {
        if (!vclPlayerUtil.fboSlapPlayerByUserId(userId, hard, bitch, count, notice)) {
            fvoReplyLine(caller, tag + "Player is either dead or does not exist.");
            return;
        }
        subject = ftxNameOfUserId(userId);
        if (subject.empty()) subject = "Player";
    }
    // For example, group "all" with "hard" and count 3 gives "All players will get 3 real hard
    // slaps".
    const std::string text = tag + subject + " will get " + ftxIntToText(count) + " " +
                             (hard ? "real hard " : "") + (bitch == 1 ? "bitch " : "") +
                             (count == 1 ? "slap" : "slaps");
    fvoAnnounce(caller, text);
    // Its only outside part, the name, is already log-safe.
    vclGeneralLog.fvoWrite(text);
}

void fvoCmdKill(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_kill");
    // argv[2] is the notice; z_kill takes no strength or count.
    const std::string notice = ftxAdminNotice(argv[2]);
    // Group words are tried before the empty check, and since "" is not among them, an empty
    // argv[1] reaches the missing-id reply.
    for (const tstWordCode& group : cstKillGroups) {
        if (argv[1] != group.vtxWord) continue;
        vclPlayerUtil.fvoSlayTeam(group.vinCode, false, notice);
        fvoAnnounce(caller, tag + group.vtxText);
        return;
    }
    if (argv[1].empty()) {
        fvoReply(caller, tag + "Missing user id.\n");
        return;
    }
    const int userId = finTextToInt(argv[1]);
    if (userId < 1) {
        fvoReply(caller, tag + "Invalid user id.\n");
        return;
    }
    if (!vclPlayerUtil.fboSlayPlayerByUserId(userId, notice)) {
        fvoReply(caller, tag + "User not found or could not be killed.\n");
        return;
    }
    // The name is read after the kill; an empty lookup falls back to the typed id.
    std::string name = ftxNameOfUserId(userId);
    if (name.empty()) name = "User id " + argv[1];
    fvoAnnounce(caller, tag + name + " was killed by the Administrator");
}

// z_killbots reads no notice, and the count that finKillBots returns is not used.
void fvoCmdKillBots(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_killbots");
    const tstWordCode* team = nullptr;
    if (!fboTeamWord(caller, argv[1], team)) return;
    // The game's kill costs each bot its frag; the program gives nothing back.
    vclBot.finKillBots(team->vinCode, true);
    fvoAnnounce(caller, tag + "All bots" + team->vtxText);
}

// argv[2] becomes the notice passed to fvoSlayHumansOfTeam.
void fvoCmdKillHumans(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_killhumans");
    const std::string notice = ftxAdminNotice(argv[2]);
    const tstWordCode* team = nullptr;
    // On an unknown team word fboTeamWord has already replied, so nothing more is sent.
    if (!fboTeamWord(caller, argv[1], team)) return;
    vclPlayerUtil.fvoSlayHumansOfTeam(team->vinCode, notice);
    fvoAnnounce(caller, tag + "All humans" + team->vtxText);
}
