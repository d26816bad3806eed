// Hostile words reach every weapon-rule, team, bot-setting, sound, listing and match handler
// with the library linked in and driven by the simulated engine: nothing crashes, every
// setting stays inside its range, and no server command carries what was typed unquoted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bots/bot_manager.h"
#include "commands/command_table.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "services/connection_messages.h"
#include "tests/e2e/inprocess_server.h"
#include "tests/support/weapon_table_access.h"
#include "weapons/weapon_table.h"

namespace {

// The handlers under test, by their words.
const char* const ctxWords[] = {
    "botteam",
    "humanteam",
    "clanteam",
    "botskill",
    "botsystem",
    "botyell",
    "warmode",
    "ff",
    "sounds",
    "botdamage",
    "headshot",
    "z_enforceclanteam",
    "z_allowonclanteam",
    "z_allowoffclanteam",
    "z_botsystem",
    "z_enforcebotteam",
    "z_enforcehumanteam",
    "z_autobalancebots",
    "z_allowonbotteam",
    "z_switchbotteam",
    "z_addbot",
    "z_addbots",
    "z_kickbot",
    "z_kickbots",
    "z_botskill",
    "z_botyell",
    "z_botteam",
    "z_humanteam",
    "z_clanteam",
    "z_botenhance",
    "z_botmode",
    "z_gamemode",
    "z_autokickafk",
    "z_ff",
    "z_bots",
    "z_humans",
    "z_users",
    "z_regularwar",
    "z_useweaponrank",
    "z_knifewar",
    "z_nadewar",
    "z_pumpwar",
    "z_famasgalilwar",
    "z_banawp",
    "z_banshield",
    "z_warmode",
    "z_botdamage",
    "z_headshot",
    "z_banpenalty",
    "z_livein3",
    "z_maptimeout",
    "z_endmap",
    "z_loadmap",
    "z_endround",
    "z_version",
    "z_popupdelay",
    "z_sounds",
    "z_turnsound",
    "z_autoskillswitch",
    "z_autoteamswitch",
    "z_autobalanceteams",
    "z_autokillbots",
    "z_statsprotect",
    "z_podfixprotect",
    "z_kickdupbots",
    "z_maxhumans",
    "z_addzorv",
};

const std::string ctxLong(10000, 'x');

// Words that try to change what a format, a command line or a number does.
const std::vector<std::string> ctxHostile = {
    "%s%n%x%p",
    ";quit",
    "\"quit",
    "de_dust\nquit",
    "de_dust;quit",
    "\r\nquit",
    "nan",
    "-nan",
    "inf",
    "1e39",
    "-1e39",
    "-2147483649",
    "99999999999999999999",
    "-0",
    "5%",
    "",
    ctxLong,
    "on",
    "-help",
    "\xff\xfe",
    "all",
};

class SettingCommandsHostile : public tclInProcessTest {
protected:
    static void SetUpTestSuite() {
        fvoStartServer({.vtxFolderName = "zorv-settings",
                        .vtxConsoleLines = {"mp_timelimit 30"},
                        .vstLocalInfo = {{"zbotmod", "zorvbot"}}});
        if (HasFatalFailure()) return;
        ASSERT_NE(finJoin("Alice", "terror"), 0) << ftxCaptured();
    }
};

// Every setting inside its range.
void fvoExpectSettingsInRange(const std::string& where) {
    SCOPED_TRACE(where);
    const float reduction = vclWeapon.fflGetBotDamageReduction();
    EXPECT_TRUE(reduction >= 0.0f && reduction <= 1.0f) << reduction;
    EXPECT_LE(tstWeaponAccess::finBanTargets(vclWeapon), 63);
    EXPECT_TRUE(vclPlayerUtil.finGetHeadshotMode() >= 0 && vclPlayerUtil.finGetHeadshotMode() <= 5);
    EXPECT_TRUE(vclPlayerSlot.finGetAfkSeconds() >= 60 && vclPlayerSlot.finGetAfkSeconds() <= 300);
    EXPECT_TRUE(vclBot.finGetBotsWhenHumans() >= 0 && vclBot.finGetBotsWhenHumans() <= 32);
    EXPECT_TRUE(vclBot.finGetBotMode() >= 0 && vclBot.finGetBotMode() <= 4);
    for (const float chance : {vclBot.fflSwitchChance(tclBot::cinSwitchAutoSkill),
                               vclBot.fflSwitchChance(tclBot::cinSwitchAutoTeam)}) {
        EXPECT_TRUE(chance >= 0.0f && chance <= 1.0f) << chance;
    }
    const int humans = vclPlayerUtil.finGetMaxHumans();
    EXPECT_TRUE(humans >= 1 && humans <= vclEngineGlobals.finGetMaxClients()) << humans;
    EXPECT_TRUE(std::isfinite(vclPopupMsg.fflGetInterval()) && vclPopupMsg.fflGetInterval() > 0.0f);
    const std::string penalty = ftxGetCvarString("z_WeaponBanPenalty");
    EXPECT_EQ(penalty.find_first_of(";\"\r\n%"), std::string::npos) << penalty;
}

TEST_F(SettingCommandsHostile, HostileWordsKeepEverySettingInRangeAndNoCommandUnquoted) {
    std::vector<std::string> argv(cinMaxArgs);
    for (const char* word : ctxWords) {
        const int index = vclCommand.finFindCommand(word);
        ASSERT_GE(index, 0) << word;
        const tfnCommandHandler handler = vclCommand.vstCmds[index].vfnHandler;
        for (const std::string& hostile : ctxHostile) {
            std::fill(argv.begin(), argv.end(), std::string());
            argv[0] = word;
            // The hostile word in each place a handler reads, and behind a word it accepts.
            for (int first = 0; first < 2; ++first) {
                argv[1] = first == 0 ? hostile : "on";
                argv[2] = hostile;
                argv[3] = hostile;
                argv[4] = hostile;
                handler(nullptr, argv.data(), hostile);
                handler(fptEdict(1), argv.data(), hostile);
                fvoExpectSettingsInRange(std::string(word) + " " + hostile.substr(0, 20));
            }
        }
        // Let the scheduled adds, kicks, countdowns and map changes run.
        vclServer.fvoAdvance(0.5);
    }
    vclServer.fvoAdvance(40.0);
    // Each server command is one line of the program's own, the map names quoted: "1e39" and
    // "5%" loaded the first and fifth map of the cycle (twice each, from both callers), and
    // nothing else changed the map.
    const tstLines commands = fvtxChannel("servercmd");
    int changes = 0;
    for (const std::string& command : commands) changes += command.rfind("changelevel", 0) == 0;
    EXPECT_EQ(changes, 4) << ftxCaptured();
    EXPECT_TRUE(std::find(commands.begin(), commands.end(), "changelevel \"cs_italy\"") !=
                commands.end());
    for (const std::string& command : commands) {
        EXPECT_EQ(command.find("quit"), std::string::npos) << command;
        EXPECT_EQ(command.find('\r'), std::string::npos) << command;
        if (command.rfind("changelevel ", 0) == 0) {
            EXPECT_EQ(command.front(), 'c');
            EXPECT_EQ(command.find(';'), std::string::npos) << command;
            EXPECT_EQ(command.substr(12, 1), "\"") << command;
        }
    }
    fvoExpectSettingsInRange("after the frames");
}

}  // namespace
