// Bot management: adding and kicking bots, the periodic balance and its limits, the bots'
// skill, the bot system's name, the bots' battle cry and the program's own test bot.
#include <string>

#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "bots/bot_manager.h"
#include "commands/command_helpers.h"
#include "commands/handlers/setting_handlers.h"
#include "engine/engine_calls.h"
#include "platform/random.h"
#include "players/player_util.h"

namespace {

// Upper bound of one add or kick request; finBotCount clamps every count into 1 through 32, so
// "50" becomes 32 and "-4" becomes 1.
constexpr int cinMaxBotsPerRequest = 32;

struct tstSkillWord {
    const char* vtxWord;
    int vinCode;
};

// Named skills map to 0 or to negative codes, which the numeric path never accepts; so "lowest"
// and "0" give the same code, and only the names reach the negative ones.
constexpr tstSkillWord cstSkillWords[] = {
    {"lowest", 0},   {"low", -3},    {"medium", -2}, {"high", -1},
    {"highest", -7}, {"random", -5}, {"insane", -6},
};

// Every handler that needs the bots checks this first and stops with a message when no bot system
// is reported.
bool fboNoBotSystem() {
    return vclBot.finGetBotSystem() == cinBotSystemNone;
}

int finBotCount(const std::string& word) {
    return finClamp(finTextToInt(word), 1, cinMaxBotsPerRequest);
}

// A named team, or the bots' own when no word is given; false (and the caller told) for a
// word that names no team.
bool fboReadTeam(edict_t* caller, const std::string& word, int& team, std::string& name) {
    if (word.empty()) {
        team = vclBot.finGetBotTeam();
        // A bot team of any or none both become cinTeamAny. The label is padded with spaces
        // because it is spliced straight after "team: ".
        if (team == cinTeamAny || team == cinTeamNone) {
            team = cinTeamAny;
            name = " randomly selected ";
        } else {
            name = vclPlayerUtil.ftxGetTeamName(team);
        }
        return true;
    }
    team = vclPlayerUtil.finParseTeam(word);
    if (team == cinTeamNone) {
        fvoReply(caller,
                 std::string(ctxChatTag) + "Invalid team. Valid team specifiers are: TE or CT\n");
        return false;
    }
    name = vclPlayerUtil.ftxGetTeamName(team);
    return true;
}

// Shared by z_addbot and z_addbots; word is used only for the usage text.
void fvoRunAddBots(edict_t* caller, const std::string* argv, const char* word) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, word);
    if (fboNoBotSystem()) {
        return fvoReply(
            caller,
            tag + "Cannot add bots. The bot system is either not loaded or not supported.\n");
    }
    // The count and team may come in either order, but only "te" or "ct" as the first word swaps
    // them. So "ct 5" and "5 ct" both ask for 5 bots on ct.
    const bool swapped = argv[1] == "te" || argv[1] == "ct";
    const std::string& countWord = swapped ? argv[2] : argv[1];
    const std::string& teamWord = swapped ? argv[1] : argv[2];
    const int count = finBotCount(countWord);
    int team = cinTeamAny;
    std::string name;
    if (!fboReadTeam(caller, teamWord, team, name)) return;
    fvoReply(caller, tag + "Adding " + ftxIntToText(count) + " bots to team: " + name + "\n");
    // The bot system may accept fewer requests than asked; both numbers are reported.
    const int sent = vclBot.finAddBots(team, count);
    fvoReply(caller, tag + "The bot system was sent " + ftxIntToText(sent) +
                         " add bot requests out of " + ftxIntToText(count) + "\n");
}

void fvoReportSkill(edict_t* caller) {
    fvoAnnounce(caller,
                std::string(ctxChatTag) + "The bots skill is set to: " + vclBot.ftxGetSkillName());
}

}  // namespace

void fvoCmdAutoBalanceBots(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (fboNoBotSystem()) {
        return fvoAnnounce(caller,
                           tag + "The bots are not loaded or are not a version that is supported.");
    }
    // Arguments are positional: on/off, minimum, maximum, then bots per human. An empty one leaves
    // its setting, and a bad first word returns before any of the others is applied.
    if (!argv[1].empty()) {
        if (fboIsOnWord(argv[1])) {
            vclBot.fvoSetAutoBalance(true);
        } else if (fboIsOffWord(argv[1])) {
            vclBot.fvoSetAutoBalance(false);
        } else {
            return fvoReply(caller, tag + "Invalid argument.\n" + ftxUsage("z_autobalancebots"));
        }
    }
    if (!argv[2].empty()) vclBot.fvoSetMinBots(finTextToInt(argv[2]));
    if (!argv[3].empty()) vclBot.fvoSetMaxBots(finTextToInt(argv[3]));
    if (!argv[4].empty()) vclBot.fvoSetBotsPerHuman(fflTextToFloat(argv[4]));
    // Announced every time, including when no argument is given, so the command also reports the
    // current state.
    fvoAnnounce(
        caller,
        tag +
            (vclBot.fboIsAutoBalanceOn() ? "Bot auto balance is on;" : "Bot auto balance is off;") +
            " Bots min= " + ftxIntToText(vclBot.finGetMinBots()) +
            " max= " + ftxIntToText(vclBot.finGetMaxBots()) +
            "; bot vs human ratio= " + ftxFloatToText2(vclBot.fflGetBotsPerHuman()));
}

void fvoCmdAddBot(edict_t* caller, const std::string* argv, std::string) {
    fvoRunAddBots(caller, argv, "z_addbot");
}

void fvoCmdAddBots(edict_t* caller, const std::string* argv, std::string) {
    fvoRunAddBots(caller, argv, "z_addbots");
}

void fvoCmdKickBot(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_kickbot");
    if (fboNoBotSystem()) {
        return fvoReply(
            caller,
            tag + "Cannot kick bots. The bot system is either not loaded or not supported.\n");
    }
    int count = finBotCount(argv[1]);
    int team = cinTeamAny;
    std::string name;
    if (!fboReadTeam(caller, argv[2], team, name)) return;
    const int present = vclPlayerUtil.finCountBots(team);
    // The clamped count is capped again at the bots present on that team. Asking for 10 with 3
    // present requests 3 and reports "3 out of 3".
    if (count > present) count = present;
    fvoReply(caller, tag + "Kicking " + ftxIntToText(count) + " out of " + ftxIntToText(present) +
                         " bots from team: " + name + "\n");
    const int kicked = vclBot.finRemoveBots(team, count);
    fvoReply(caller, tag + "The bot system kicked " + ftxIntToText(kicked) +
                         " out of the requested " + ftxIntToText(count) + " bots\n");
}

void fvoCmdKickBots(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_kickbots");
    if (fboNoBotSystem()) {
        return fvoReply(
            caller,
            tag + "Cannot kick bots. The bot system is either not loaded or not supported.\n");
    }
    int team = cinTeamAny;
    // With no team word, fboReadTeam is skipped, so the team stays cinTeamAny rather than the
    // bots' own team.
    if (!argv[1].empty()) {
        std::string name;
        if (!fboReadTeam(caller, argv[1], team, name)) return;
    }
    const int present = vclPlayerUtil.finCountBots(team);
    fvoReply(caller, tag + "Kicking " + ftxIntToText(present) + " bots from server\n");
    // Every counted bot is requested; the kicked number may be lower.
    const int kicked = vclBot.finRemoveBots(team, present);
    fvoReply(caller, tag + "The bot system kicked " + ftxIntToText(kicked) +
                         " out of the requested " + ftxIntToText(present) + " bots\n");
}

void fvoCmdBotSkill(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    const std::string usage = ftxUsage("z_botskill");
    const std::string& word = argv[1];
    if (word == "-help") return fvoReply(caller, usage);
    if (fboNoBotSystem()) {
        return fvoReply(caller, tag +
                                    "The command is unavailable. The bot system is either not "
                                    "loaded or not supported.\n");
    }
    if (!word.empty()) {
        int skill = 0;
        bool named = false;
        // Looks the word up in the name table first; numbers are read only when no name matched.
        for (const tstSkillWord& row : cstSkillWords) {
            if (word == row.vtxWord) {
                skill = row.vinCode;
                named = true;
            }
        }
        if (!named) {
            skill = finTextToInt(word);
            // A result of 0 from text other than "0" counts as unreadable, so "abc" is rejected
            // here.
            if (skill == 0 && word != "0") {
                fvoReplyLine(caller, tag + "Invalid bot skill!");
                return fvoReply(caller, usage);
            }
            // Only numeric skills are range-checked, from 0 to 100; "150" is refused here, while
            // named negative codes skip this check.
            if (skill < 0 || skill > 100) {
                fvoReplyLine(caller, tag + "Bot skill out of range!");
                return fvoReply(caller, usage);
            }
        }
        // A refusal from the bot system stops before the report, so the caller does not see the
        // skill as changed.
        if (!vclBot.fboSetBotSkill(skill)) {
            return fvoReply(caller, tag + "The bot system does not support this command.\n");
        }
    }
    fvoReportSkill(caller);
}

// Chat form: ignores any words and only reports the current skill.
void fvoChatBotSkill(edict_t* caller, const std::string*, std::string) {
    if (fboNoBotSystem()) {
        return fvoAnnounce(caller, std::string(ctxChatTag) +
                                       "The bot system is either not loaded or not supported.");
    }
    fvoReportSkill(caller);
}

void fvoCmdBotSystem(edict_t* caller, const std::string*, std::string) {
    fvoAnnounce(caller, std::string(ctxChatTag) +
                            "The bots on this server are: " + vclBot.ftxGetBotSystemName());
}

void fvoCmdBotYell(edict_t* caller, const std::string*, std::string) {
    // The reply is sent before the yell, and the yell's result is ignored.
    fvoReply(caller,
             std::string(ctxChatTag) + "Emitting battle cry from a randomly selected bot.\n");
    vclBot.fboBotYell();
}

// z_addzorv SIDE: one of the program's own bots on the side ("te", "ct", "any" or a digit).
void fvoCmdAddZorv(edict_t*, const std::string* argv, std::string) {
    const int team = vclPlayerUtil.finParseTeam(argv[1]);
    // No bot-system check is made here. The name carries finRandom() % 1001 as its serial, so
    // repeated test bots usually get distinct names.
    vclPlayerUtil.fboAddOwnBot("(zORv) Test Dummy Bot s/n:" + ftxIntToText(finRandom() % 1001),
                               team);
}
