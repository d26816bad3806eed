// The tests' way into the bot manager: its bot team as stored, and a team, mode or skill stored
// without the kicks, adds, commands and announcements of the manager's own setters. Each store
// takes only a value those setters can leave behind; any other value is a fault of the test.
// Test programs alone compile this; the library never links it.
#pragma once

#include "base/player_types.h"
#include "bots/bot_manager.h"
#include "tests/support/require_reachable.h"

struct tstBotAccess {
    // 1, 2 or 5, or -1 while it is still to be detected; finGetBotTeam would detect it.
    static int finStoredTeam(const tclBot& bot) { return bot.vinBotTeam; }
    static void fvoStoreTeam(tclBot& bot, int team) {
        fvoRequire(team == cinTeamTerrorist || team == cinTeamCounterTerrorist ||
                       team == cinTeamAny || team == cinTeamNone,
                   "a bot team other than 1, 2, 5 or -1");
        bot.vinBotTeam = team;
    }
    static void fvoStoreMode(tclBot& bot, int mode) {
        fvoRequire(mode >= cinBotModeNoBots && mode <= cinBotModeBotsVsBots,
                   "a bot mode outside 0 .. 4");
        bot.vinBotMode = mode;
    }
    // The skill that a value of 1 .. 100 stores: the range of that one value and its code.
    static void fvoStoreSkillPercent(tclBot& bot, int percent) {
        fvoRequire(percent >= 1 && percent <= 100, "a skill percent outside 1 .. 100");
        bot.vinBotSkill_Variable_Min = percent;
        bot.vinBotSkill_Variable_Max = percent;
        bot.vinBotSkill_Fixed = percent <= 33   ? cinSkillLow
                                : percent <= 66 ? cinSkillMedium
                                                : cinSkillHigh;
    }
    // The skill that a named code stores: the code with its range.
    static void fvoStoreSkillCode(tclBot& bot, int code) {
        struct tstRange {
            int vinCode, vinMin, vinMax;
        };
        constexpr tstRange cstRanges[] = {
            {cinSkillLowest, 0, 0},      {cinSkillHigh, 67, 100},  {cinSkillMedium, 34, 66},
            {cinSkillLow, 1, 33},        {cinSkillRandom, 1, 100}, {cinSkillInsane, 100, 100},
            {cinSkillHighest, 100, 100},
        };
        for (const tstRange& range : cstRanges) {
            if (range.vinCode != code) continue;
            bot.vinBotSkill_Fixed = code;
            bot.vinBotSkill_Variable_Min = range.vinMin;
            bot.vinBotSkill_Variable_Max = range.vinMax;
            return;
        }
        fvoRequire(false, "a skill code that no setting stores");
    }

private:
    static void fvoRequire(bool holds, const char* fault) {
        fvoRequireReachable(holds, "tstBotAccess", fault);
    }
};
