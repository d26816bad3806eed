// Bot and server behaviour switches: the bot manager's protections and automatic changes,
// the game's team balance, the human limit and all bot enhancements at once.
#include <string>

#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "bots/bot_manager.h"
#include "commands/command_helpers.h"
#include "commands/handlers/setting_handlers.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "players/player_util.h"
#include "services/cvar_registry.h"
#include "weapons/weapon_table.h"

namespace {

// Describes one bot-manager switch: the command word used for usage text, the switch itself, a
// report prefix and the texts appended for the on and off states.
struct tstOnOffSwitch {
    const char* vtxWord;
    tclBot::tenSwitch venSwitch;
    const char* vtxReport;
    const char* vtxOn;
    const char* vtxOff;
};

constexpr tstOnOffSwitch cstStatsProtect{"z_statsprotect", tclBot::cinSwitchStatsProtect,
                                         "Stats protection is turned ", "on", "off"};
constexpr tstOnOffSwitch cstPodFixProtect{"z_podfixprotect", tclBot::cinSwitchPodFixProtect,
                                          "PODBot Fix protection is turned ", "on", "off"};
constexpr tstOnOffSwitch cstKickDupBots{"z_kickdupbots", tclBot::cinSwitchKickDupBots,
                                        "Kicking of bots with duplicate names is turned ", "on",
                                        "off"};
constexpr tstOnOffSwitch cstAutoKillBots{"z_autokillbots", tclBot::cinSwitchAutoKillBots,
                                         "Auto killing of bots is ", "turned ON", "turned OFF"};

// An empty word only reports. An unknown word replies with usage and no report. The reported state
// is read back from vclBot, so it shows what the manager actually holds.
void fvoRunOnOffSwitch(edict_t* caller, const std::string* argv, const tstOnOffSwitch& row) {
    const std::string& word = argv[1];
    if (word == "-help") return fvoReplyUsage(caller, row.vtxWord);
    if (!word.empty()) {
        if (fboIsOnWord(word)) {
            vclBot.fvoSetSwitch(row.venSwitch, true);
        } else if (fboIsOffWord(word)) {
            vclBot.fvoSetSwitch(row.venSwitch, false);
        } else {
            return fvoReplyUsage(caller, row.vtxWord);
        }
    }
    const bool on = vclBot.fboIsSwitchOn(row.venSwitch);
    fvoReplyLine(caller, std::string(ctxChatTag) + row.vtxReport + (on ? row.vtxOn : row.vtxOff));
}

// Describes a switch that also carries a probability, set through the same command.
struct tstChanceSwitch {
    const char* vtxWord;
    tclBot::tenSwitch venSwitch;
    const char* vtxReport;
};

constexpr tstChanceSwitch cstSkillSwitch{"z_autoskillswitch", tclBot::cinSwitchAutoSkill,
                                         "Auto change of bot skill is "};
constexpr tstChanceSwitch cstTeamSwitch{"z_autoteamswitch", tclBot::cinSwitchAutoTeam,
                                        "Auto change of bot team is "};

// Exact "on" or "off" flips the switch and leaves the stored chance alone. Any other non-empty
// word is read as a percentage.
void fvoRunChanceSwitch(edict_t* caller, const std::string* argv, const tstChanceSwitch& row) {
    std::string word = argv[1];
    if (word == "-help") return fvoReplyUsage(caller, row.vtxWord);
    if (word == "on" || word == "off") {
        vclBot.fvoSetSwitch(row.venSwitch, word == "on");
    } else if (!word.empty()) {
        // A trailing percent sign is dropped before parsing, so "25%" and "25" both give 25.
        if (word.back() == '%') word.pop_back();
        const float percent = fflTextToFloat(word);
        // The range 0 to 100 includes both ends; out-of-range values reply with usage and change
        // nothing.
        if (percent < 0.0f || percent > 100.0f) return fvoReplyUsage(caller, row.vtxWord);
        // The chance is stored as a fraction: 25 percent becomes 0.25.
        vclBot.fvoSetSwitchChance(row.venSwitch, percent * 0.01f);
    }
    const std::string report = std::string(ctxChatTag) + row.vtxReport;
    // An off switch is reported without its probability.
    if (!vclBot.fboIsSwitchOn(row.venSwitch)) return fvoReplyLine(caller, report + "turned OFF");
    // The stored fraction is scaled back for display: 0.25 shows as 25 with ftxFloatToText2's
    // formatting and a percent sign.
    fvoReplyLine(caller, report + "turned ON with prob of " +
                             ftxFloatToText2(vclBot.fflSwitchChance(row.venSwitch) * 100.0f) + "%");
}

// Set together by z_botenhance, in this order.
constexpr tenCvar cinEnhancements[] = {
    cinCvarBotAimFix,
    cinCvarBotScopeFix,
    cinCvarBotKnifeFix,
    cinCvarBotNadeFix,
    cinCvarBotBombFix,
    cinCvarBotJumpFix,
    cinCvarBotsBuyDefuseKit,
    cinCvarBotsBuyHeNade,
    cinCvarBotsBuyFlashNade,
    cinCvarBotCombatFix,
    cinCvarBotsShootThroughWalls,
    cinCvarBotBurstFireFix,
    cinCvarBotSilentWalk,
};

// Shows the usage text, then the upper bound of the allowed range, taken from the engine's client
// count at call time.
void fvoMaxHumansHelp(edict_t* caller) {
    fvoReplyUsage(caller, "z_maxhumans");
    fvoReplyLine(caller, std::string(ctxChatTag) + "Range is from 1 to " +
                             ftxIntToText(vclEngineGlobals.finGetMaxClients()));
}

}  // namespace

void fvoCmdStatsProtect(edict_t* caller, const std::string* argv, std::string) {
    fvoRunOnOffSwitch(caller, argv, cstStatsProtect);
}

void fvoCmdPodFixProtect(edict_t* caller, const std::string* argv, std::string) {
    fvoRunOnOffSwitch(caller, argv, cstPodFixProtect);
}

void fvoCmdKickDupBots(edict_t* caller, const std::string* argv, std::string) {
    fvoRunOnOffSwitch(caller, argv, cstKickDupBots);
}

void fvoCmdAutoKillBots(edict_t* caller, const std::string* argv, std::string) {
    fvoRunOnOffSwitch(caller, argv, cstAutoKillBots);
}

void fvoCmdAutoSkillSwitch(edict_t* caller, const std::string* argv, std::string) {
    fvoRunChanceSwitch(caller, argv, cstSkillSwitch);
}

void fvoCmdAutoTeamSwitch(edict_t* caller, const std::string* argv, std::string) {
    fvoRunChanceSwitch(caller, argv, cstTeamSwitch);
}

// Writes the engine cvar mp_autoteambalance as "1" or "0". The report reads it back as an integer,
// so any value other than 1, even one set elsewhere, reports OFF.
void fvoCmdAutoBalanceTeams(edict_t* caller, const std::string* argv, std::string) {
    const std::string& word = argv[1];
    if (word == "-help") return fvoReplyUsage(caller, "z_autobalanceteams");
    if (!word.empty()) {
        if (fboIsOnWord(word)) {
            fvoSetCvarString("mp_autoteambalance", "1");
        } else if (fboIsOffWord(word)) {
            fvoSetCvarString("mp_autoteambalance", "0");
        } else {
            return fvoReplyUsage(caller, "z_autobalanceteams");
        }
    }
    fvoReplyLine(caller,
                 std::string(ctxChatTag) + "Auto balance teams is " +
                     (finGetCvarInt("mp_autoteambalance") == 1 ? "turned ON" : "turned OFF"));
}

void fvoCmdMaxHumans(edict_t* caller, const std::string* argv, std::string) {
    const std::string& word = argv[1];
    if (word == "-help") return fvoMaxHumansHelp(caller);
    // A false result from fboSetMaxHumans means the number was rejected. The refusal and the help
    // text are sent, and the current value is not reported.
    if (!word.empty() && !vclPlayerUtil.fboSetMaxHumans(finTextToInt(word))) {
        fvoReplyLine(caller,
                     std::string(ctxChatTag) +
                         "You specified a number of humans that is out of the valid range!");
        return fvoMaxHumansHelp(caller);
    }
    fvoReplyLine(caller, std::string(ctxChatTag) +
                             "The maximum number of humans allowed on server: " +
                             ftxIntToText(vclPlayerUtil.finGetMaxHumans()));
}

// Unlike the other switches, this one needs an on or off word; there is no report-only form.
void fvoCmdBotEnhance(edict_t* caller, const std::string* argv, std::string) {
    const std::string& word = argv[1];
    const bool on = fboIsOnWord(word);
    if (word == "-help" || (!on && !fboIsOffWord(word))) {
        return fvoReplyUsage(caller, "z_botenhance");
    }
    // Each enhancement cvar gets the text "on" or "off", in table order.
    for (const tenCvar variable : cinEnhancements) {
        fvoSetCvarString(variable, on ? "on" : "off");
    }
    // Bot weapon ranking follows the same switch, just as z_useweaponrank would set it.
    vclWeapon.fvoSetUseWeaponRank(on);
    fvoReplyLine(caller, std::string(ctxChatTag) + "All bot enhancements have been turned " +
                             (on ? "ON" : "OFF"));
}
