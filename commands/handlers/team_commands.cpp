// Team rules: the clan, human and bot team with their enforcement, the reports of them, and
// single players' leave to stand on the bot team or on or off the clan team.
#include <string>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "bots/bot_manager.h"
#include "commands/command_helpers.h"
#include "commands/handlers/setting_handlers.h"
#include "engine/engine_calls.h"
#include "players/player_slots.h"
#include "players/player_util.h"

namespace {

// A rule report: the side's text by the team the query gives, then the switch's text.
struct tstTeamReport {
    const char* vtxTerrorists;
    const char* vtxCounterTerrorists;
    const char* vtxOther;
    const char* vtxOn;
    const char* vtxOff;
};

// Used by z_enforceclanteam. cstClanReport words the same clan query more briefly for z_clanteam.
constexpr tstTeamReport cstEnforceClanReport{
    "Clan members are on the terrorist team. ", "Clan members are on the counter-terrorist team. ",
    "Clan members are not assigned to a team. ", "Enforcement is enabled.",
    "Enforcement is not enabled."};
constexpr tstTeamReport cstClanReport{
    "Clan members are on the Terr team. ", "Clan members are on the CT team. ",
    "Clan members may join any team. ", "Enforcement is enabled.", "Enforcement is not enabled."};
constexpr tstTeamReport cstEnforceHumanReport{
    "Humans are on the Terr team. ", "Humans are on the CT team. ",
    "Humans may choose their team. ", "Enforced when bots in game.", "Enforcement is not enabled."};
// Used by z_enforcebotteam; cstBotReport below serves z_botteam with shorter wording.
constexpr tstTeamReport cstEnforceBotReport{
    "Bots are on the terrorist team. ", "Bots are on the counter-terrorist team. ",
    "Bots are not assigned to any specific team. ", "Enforcement is enabled.",
    "Enforcement is not enabled."};
constexpr tstTeamReport cstBotReport{"Bots are on the Terr team. ", "Bots are on the CT team. ",
                                     "Bots may join both teams. ", "Enforced when bots in game.",
                                     "Enforcement is OFF"};

// Chooses the side text by team. Every value other than terrorist or counter-terrorist, including
// none and any, takes vtxOther. The enforcement text follows it. For example, the terrorist team
// with enforcement off under cstClanReport gives "Clan members are on the Terr team. Enforcement
// is not enabled."
void fvoAnnounceReport(edict_t* caller, const tstTeamReport& report, int team, bool enforced) {
    const char* side = team == cinTeamTerrorist          ? report.vtxTerrorists
                       : team == cinTeamCounterTerrorist ? report.vtxCounterTerrorists
                                                         : report.vtxOther;
    fvoAnnounce(caller, std::string(ctxChatTag) + side + (enforced ? report.vtxOn : report.vtxOff));
}

// The team and the enforcement flag are read at call time, so a report sent right after a setter
// shows the new values.
void fvoClanReport(edict_t* caller, const tstTeamReport& report) {
    const int team = vclPlayerUtil.finGetClanTeam();
    fvoAnnounceReport(caller, report, team, vclPlayerUtil.fboIsClanTeamEnforced());
}

// Always uses the human wording; no other report table is passed in for humans.
void fvoHumanReport(edict_t* caller) {
    const int team = vclPlayerUtil.finGetHumanTeam();
    fvoAnnounceReport(caller, cstEnforceHumanReport, team, vclPlayerUtil.fboIsHumanTeamEnforced());
}

void fvoBotReport(edict_t* caller, const tstTeamReport& report) {
    const int team = vclBot.finGetBotTeam();
    fvoAnnounceReport(caller, report, team, vclBot.fboIsBotTeamEnforced());
}

// Used as an index into cstPermissions, so the order of these values must match that table's rows.
enum tenPermission { cinOnBotTeam, cinOnClanTeam, cinOffClanTeam };

struct tstPermission {
    const char* vtxWord;
    const char* vtxLastText;
};

constexpr tstPermission cstPermissions[] = {
    {"z_allowonbotteam", "allowed on the bot team."},
    {"z_allowonclanteam", "allowed on the clan team."},
    {"z_allowoffclanteam", "allowed off the clan team."},
};

void fvoRunPermission(edict_t* caller, const std::string* argv, tenPermission kind) {
    const tstPermission& permission = cstPermissions[kind];
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, permission.vtxWord);
    // Ids below 1 are refused together with the usage text.
    const int userId = finTextToInt(argv[1]);
    if (userId < 1) {
        fvoReply(caller, tag + "Invalid user ID.\n");
        return fvoReplyUsage(caller, permission.vtxWord);
    }
    // A negative slot means no player currently has that user id.
    const int slot = vclPlayerSlot.finFindSlotByUserId(userId);
    if (slot < 0) return fvoReply(caller, tag + "User not found.\n");
    // Announcements are logged: a name's control characters must not start a log line.
    const std::string name = ftxLogSafe(vclPlayerSlot.ftxGetSlotName(slot));
    const std::string& answer = argv[2];
    // Only exact "yes" or "no" changes the permission; any other answer, including none, just
    // reports it.
    if (answer == "yes" || answer == "no") {
        const bool yes = answer == "yes";
        switch (kind) {
            case cinOnBotTeam:
                vclPlayerSlot.fboSetAllowedOnBotTeam(slot, yes);
                break;
            case cinOnClanTeam:
                // The clan setters take 1 or 0 while the bot-team setter takes a bool. None of the
                // three results is checked.
                vclPlayerSlot.fboSetAllowedOnClanTeam(slot, yes ? 1 : 0);
                break;
            case cinOffClanTeam:
                vclPlayerSlot.fboSetAllowedOffClanTeam(slot, yes ? 1 : 0);
                break;
        }
    }
    // The bot answer is read from the slot flag. The clan answers come from vclPlayerUtil by user
    // id, not from the slot flag just written.
    bool allowed = false;
    switch (kind) {
        case cinOnBotTeam:
            allowed = vclPlayerSlot.fboIsAllowedOnBotTeam(slot);
            break;
        case cinOnClanTeam:
            allowed = vclPlayerUtil.fboMayBeOnClanTeam(userId);
            break;
        case cinOffClanTeam:
            allowed = vclPlayerUtil.fboMayBeOffClanTeam(userId);
            break;
    }
    fvoAnnounce(caller,
                tag + "Player " + name + " is " + (allowed ? "" : "not ") + permission.vtxLastText);
}

}  // namespace

void fvoCmdEnforceClanTeam(edict_t* caller, const std::string* argv, std::string) {
    const std::string& word = argv[1];
    if (word == "-help") return fvoReplyUsage(caller, "z_enforceclanteam");
    // With no word, the current clan rule is reported and nothing changes.
    if (word.empty()) return fvoClanReport(caller, cstEnforceClanReport);
    if (fboIsOnWord(word)) {
        // Enforcement is switched on before the team word is checked, so a missing or bad team
        // word leaves enforcement on with the old team and replies only with usage.
        vclPlayerUtil.fvoSetEnforceClanTeam(true);
        if (argv[2] == "te") {
            vclPlayerUtil.fvoSetClanTeam(cinTeamTerrorist);
        } else if (argv[2] == "ct") {
            vclPlayerUtil.fvoSetClanTeam(cinTeamCounterTerrorist);
        } else {
            return fvoReplyUsage(caller, "z_enforceclanteam");
        }
        return fvoClanReport(caller, cstEnforceClanReport);
    }
    if (fboIsOffWord(word)) {
        vclPlayerUtil.fvoSetEnforceClanTeam(false);
        // Turning enforcement off also clears the clan team, so the report then shows the "not
        // assigned" text.
        vclPlayerUtil.fvoSetClanTeam(cinTeamNone);
        return fvoClanReport(caller, cstEnforceClanReport);
    }
    fvoReplyUsage(caller, "z_enforceclanteam");
}

void fvoCmdEnforceHumanTeam(edict_t* caller, const std::string* argv, std::string) {
    const std::string& word = argv[1];
    if (word == "-help") return fvoReplyUsage(caller, "z_enforcehumanteam");
    if (word.empty()) return fvoHumanReport(caller);
    if (fboIsOnWord(word)) {
        // As with the clan team, enforcement is set before the team word is checked, so a bad word
        // still leaves enforcement on.
        vclPlayerUtil.fvoSetEnforceHumanTeam(true);
        const std::string& team = argv[2];
        if (team == "te" || team == "ct") {
            vclPlayerUtil.fvoSetHumanTeam(team == "te" ? cinTeamTerrorist : cinTeamCounterTerrorist,
                                          true);
        } else if (team == "any" || team.empty()) {
            vclPlayerUtil.fvoSetHumanTeam(cinTeamAny, false);
        } else {
            return fvoReplyUsage(caller, "z_enforcehumanteam");
        }
        return fvoHumanReport(caller);
    }
    if (fboIsOffWord(word)) {
        vclPlayerUtil.fvoSetEnforceHumanTeam(false);
        // Turning off also resets the human team to any, so later reports show the free-choice
        // text.
        vclPlayerUtil.fvoSetHumanTeam(cinTeamAny, false);
        return fvoHumanReport(caller);
    }
    fvoReplyUsage(caller, "z_enforcehumanteam");
}

void fvoCmdEnforceBotTeam(edict_t* caller, const std::string* argv, std::string) {
    // The stored usage names team words, but the bot team is set by z_switchbotteam.
    const std::string& word = argv[1];
    if (word == "-help") return fvoReplyUsage(caller, "z_enforcebotteam");
    if (!word.empty()) {
        if (fboIsOnWord(word)) {
            vclBot.fvoSetEnforceBotTeam(true);
        } else if (fboIsOffWord(word)) {
            vclBot.fvoSetEnforceBotTeam(false);
        } else {
            return fvoReplyUsage(caller, "z_enforcebotteam");
        }
    }
    fvoBotReport(caller, cstEnforceBotReport);
}

void fvoCmdSwitchBotTeam(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    const std::string& word = argv[1];
    // Only the exact lowercase words are matched; an empty word means toggle.
    if (word != "ct" && word != "te" && word != "any" && !word.empty()) {
        return fvoReply(
            caller, tag + "Invalid team specified. Leave empty to toggle or use CT, TE or ANY.\n");
    }
    bool switched = false;
    if (word.empty()) {
        // With no word, the bot manager picks the other team. Otherwise the named team, or any, is
        // requested.
        switched = vclBot.fboSwitchBotTeam();
    } else {
        switched = vclBot.fboSetBotTeam(word == "any"  ? cinTeamAny
                                        : word == "te" ? cinTeamTerrorist
                                                       : cinTeamCounterTerrorist);
    }
    // A false result from either call leaves the bot team as it was and is only replied to the
    // caller, not announced.
    if (!switched)
        return fvoReply(caller, tag + "The bot team could not be switched as specified.\n");
    // The team is read back after the change, so the announcement shows the stored result.
    const int team = vclBot.finGetBotTeam();
    fvoAnnounce(caller, tag + (team == cinTeamTerrorist ? "The bots are now terrorists."
                               : team == cinTeamCounterTerrorist
                                   ? "The bots are now counter-terrorists."
                                   : "Bots and humans can now exist on both teams."));
}

void fvoCmdClanTeam(edict_t* caller, const std::string*, std::string) {
    fvoClanReport(caller, cstClanReport);
}

void fvoCmdBotTeam(edict_t* caller, const std::string*, std::string) {
    fvoBotReport(caller, cstBotReport);
}

// The team is only consulted while human enforcement is on. Any team other than terrorist or
// counter-terrorist then gives the free-choice wording.
void fvoCmdHumanTeam(edict_t* caller, const std::string* argv, std::string) {
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_humanteam");
    const char* text = "The human team is NOT enforced, you may join any team";
    if (vclPlayerUtil.fboIsHumanTeamEnforced()) {
        const int team = vclPlayerUtil.finGetHumanTeam();
        text = team == cinTeamTerrorist ? "Humans MUST join Terr team, enforced when bots in game"
               : team == cinTeamCounterTerrorist
                   ? "Humans MUST join CT team, enforced when bots in game"
                   : "You may choose the team, enforced when bots in game";
    }
    fvoAnnounce(caller, std::string(ctxChatTag) + text);
}

void fvoCmdAllowOnBotTeam(edict_t* caller, const std::string* argv, std::string) {
    fvoRunPermission(caller, argv, cinOnBotTeam);
}

void fvoCmdAllowOnClanTeam(edict_t* caller, const std::string* argv, std::string) {
    fvoRunPermission(caller, argv, cinOnClanTeam);
}

void fvoCmdAllowOffClanTeam(edict_t* caller, const std::string* argv, std::string) {
    fvoRunPermission(caller, argv, cinOffClanTeam);
}
