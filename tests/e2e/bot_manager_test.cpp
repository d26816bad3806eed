// The bot manager with the library's own code linked in and driven by the simulated engine
// in-process: each case starts from a library just loaded and a fresh server folder. What the
// manager sends reaches the engine's console and its command buffer; the players it counts,
// kicks and slays are the engine's clients.
#include "bots/bot_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/bot_control.h"
#include "program/program.h"
#include "services/cvar_registry.h"
#include "tests/e2e/inprocess_server.h"
#include "tests/support/bot_control_access.h"
#include "tests/support/bot_manager_access.h"

namespace {

class BotManager : public tclInProcessTest {
protected:
    // Each case starts with no zbotmod key. A case that needs a bot kind either calls
    // fboSetBotSystem or restarts through fvoStart with a keyword.
    void SetUp() override { fvoStart(""); }
    // Calling the suite teardown after every case gives each case its own library load and server
    // folder, so no bot, variable or queued command carries over to the next case.
    void TearDown() override { TearDownTestSuite(); }

    // A fresh library and server with the bot system of the keyword; the aiming system off,
    // so that the bots' skill comes from the configured range.
    void fvoStart(const std::string& botMod, int frames = 2) {
        // Tears down the server that SetUp started before starting again, so a case can restart
        // with its own keyword or frame count, as the zbotmod and before-first-frame cases do.
        TearDownTestSuite();
        // vinFrames is how many frames the start runs. The before-first-frame case passes 0 so
        // that its console lines land ahead of the first frame.
        tstInProcessStart start{.vtxFolderName = "zorv-bots", .vinFrames = frames};
        // Only a non-empty keyword adds the zbotmod key. With an empty keyword the key is absent
        // from the local info.
        if (!botMod.empty()) start.vstLocalInfo = {{"zbotmod", botMod}};
        fvoStartServer(start);
        // z_botaimfix is registered with the default "on", so it is switched off here. Cases that
        // want the aiming system call fvoAimFixOn, and the registration case sets it back to "on"
        // before it checks defaults.
        vclSimEngine.vclConsole.fvoExecuteLine("z_botaimfix off");
        // Drops everything captured during the start, so a case's expectations see only the output
        // its own steps cause.
        vtxCaptured.clear();
    }

    // Adds a bot through the server, or joins a human, then gives the client a model. In these
    // cases "gign" and "urban" put a player on the counter-terrorist side, "leet" and "terror" on
    // the terrorist side, and an empty model leaves a bot a spectator.
    static int finAddPlayer(bool bot, const std::string& name, const std::string& model) {
        const int index = bot ? vclServer.finAddBot(name) : finJoin(name, model);
        // An index of 0 means the add or join failed: nothing else is set and the slot's recorded
        // user id is left as it was.
        if (index == 0) return 0;
        vclSimEngine.vclEdicts.fptClient(index)->vclInfo.fvoSet("model", model);
        // A health of 100 makes the player count as living for slaying, removal and sound checks.
        // fvoDie takes that away.
        fptEdict(index)->v.health = 100.0f;
        // The user id is saved at join time so that ftxKick can still build the expected kick
        // after the client is gone.
        vinUserIds[index] = finUserId(index);
        return index;
    }
    static int finBot(const std::string& name, const std::string& model) {
        return finAddPlayer(true, name, model);
    }
    static int finHuman(const std::string& name, const std::string& model) {
        return finAddPlayer(false, name, model);
    }
    // Sets both the health and the dead flag. The slaying case restores both to bring a bot back
    // to life.
    static void fvoDie(int index) {
        fptEdict(index)->v.health = 0.0f;
        fptEdict(index)->v.deadflag = 2;
    }
    // The skill that a setting of the percent stores (0: the lowest).
    static void fvoStoreSkill(int percent) {
        // A percent of 0 stores the lowest skill code instead of a percent. Every other value is
        // stored as a percent, which the scale case maps to low, medium or high.
        if (percent == 0) {
            tstBotAccess::fvoStoreSkillCode(vclBot, cinSkillLowest);
        } else {
            tstBotAccess::fvoStoreSkillPercent(vclBot, percent);
        }
    }
    // The aiming system as its variable turns it on at the settings' refresh.
    static void fvoAimFixOn() {
        // Setting the variable alone would wait up to 7 s for the timed refresh. Refreshing group
        // 1, which holds z_botaimfix, applies it at once.
        vclSimEngine.vclConsole.fvoExecuteLine("z_botaimfix on");
        vclBotControl.finRefreshSettings(1);
    }
    // Reads the converted and clamped value that bot control holds, which can differ from the
    // console string. The before-first-frame case shows this with z_botrushtime_min.
    static float fflSetting(const char* variable) {
        return tstBotControlAccess::fflSetting(vclBotControl, variable);
    }
    // The engine drops a kicked client: its kick names the user id it had when it joined.
    static std::string ftxKick(int index) { return "kick #" + std::to_string(vinUserIds[index]); }
    // Indexed by client slot, so the 33 entries cover slots 1 to 32 and slot 0 is unused. The
    // array is static and never cleared, so a slot's entry is only rewritten when a player joins
    // it again.
    static inline int vinUserIds[33] = {};
};

// ---- Kinds, modes and team ----

TEST_F(BotManager, EachKeywordNamesItsKindAndAnyOtherWordNone) {
    const struct {
        const char* vtxWord;
        int vinKind;
        const char* vtxName;
    } cases[] = {
        {"zorvbot", 15, "zorvbot"},
        {"cbbot", 9, "cbbot"},
        {"podbot_mm", 17, "podbot_mm"},
        {"plcbmix", 104, "plcbmix"},
        {"pljoemix", 102, "pljoemix"},
        // An alias of pljoemix that keeps its own name.
        {"cbjoemix", 102, "cbjoemix"},
        {"realbot", 0, "unknown"},
        {"nnbot", 0, "unknown"},
        {"PLBOT", 0, "unknown"},
        {"", 0, "unknown"},
    };
    // The cases run in one library, one after another. Each set replaces the kind before it, and
    // an unknown word also leaves kind 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxWord);
        // The return is true only for a known kind. Matching is case sensitive: "PLBOT" is
        // unknown, while "plbot" is used as a kind throughout the file.
        EXPECT_EQ(vclBot.fboSetBotSystem(c.vtxWord), c.vinKind != 0);
        EXPECT_EQ(vclBot.finGetBotSystem(), c.vinKind);
        EXPECT_EQ(vclBot.ftxGetBotSystemName(), c.vtxName);
    }
}

// The hand-over reads the key in lower case.
TEST_F(BotManager, TheKeyZbotmodChoosesTheKindAtTheHandOver) {
    // Padded with spaces and capitalised, the key still yields the kind named "podbot", so the
    // value is trimmed as well as lowered.
    fvoStart(" PodBot ");
    EXPECT_EQ(vclBot.finGetBotSystem(), cinBotSystemPodbot);
    EXPECT_EQ(vclBot.ftxGetBotSystemName(), "podbot");
    EXPECT_TRUE(vclBot.fboIsPodbotSystem());
}

TEST_F(BotManager, ABotModeSetsTheTeamSwitchesAndKicksEveryBot) {
    vclBot.fboSetBotSystem("plbot");
    const int bot = finBot("Robbie", "leet");
    vclSimEngine.vclConsole.fvoExecuteLine("mp_autoteambalance 1");

    // Starting from "any" makes the bots-vs-humans mode choose a concrete side itself, which can
    // be either 1 or 2.
    ASSERT_TRUE(vclBot.fboSetBotTeam(cinTeamAny));
    vclBot.fvoSetBotMode(cinBotModeBotsVsHumans);
    const int team = tstBotAccess::finStoredTeam(vclBot);
    EXPECT_TRUE(team == 1 || team == 2);
    EXPECT_TRUE(vclBot.fboIsBotTeamEnforced());
    // The mode turns the game's own team balance off. It was set to 1 just before, so the "0"
    // comes from the mode.
    EXPECT_STREQ(vclSimEngine.vclVariables.ftxGetString("mp_autoteambalance"), "0");
    // Kicks are queued, not sent at once: 0.6 s of frames lets the kick of the one bot reach the
    // server command buffer.
    vclServer.fvoAdvance(0.6);
    EXPECT_EQ(fvtxChannel("servercmd"), tstLines{ftxKick(bot)}) << ftxCaptured();

    ASSERT_TRUE(vclBot.fboSetBotTeam(cinTeamCounterTerrorist));
    vclBot.fvoSetBotMode(cinBotModeBotsVsHumans);
    EXPECT_EQ(tstBotAccess::finStoredTeam(vclBot), cinTeamCounterTerrorist);

    // 40 is stored, then cut to 32 when the when-few-humans mode is set. The -3 stored next stays
    // -3 under bots against bots.
    vclBot.fvoSetBotsWhenHumans(40);
    vclBot.fvoSetBotMode(cinBotModeWhenFewHumans);
    EXPECT_EQ(vclBot.finGetBotsWhenHumans(), 32);
    vclBot.fvoSetBotsWhenHumans(-3);
    vclBot.fvoSetBotMode(cinBotModeBotsVsBots);
    EXPECT_EQ(vclBot.finGetBotsWhenHumans(), -3);
    // Bots against bots keeps no side: both the bot team and the team opposite the bots read
    // "any".
    EXPECT_EQ(tstBotAccess::finStoredTeam(vclBot), cinTeamAny);
    EXPECT_EQ(vclBot.finGetTeamOppositeBots(), cinTeamAny);

    // The no-bots mode stores team none and also turns the manager's own balance off.
    vclBot.fvoSetBotMode(cinBotModeNoBots);
    EXPECT_EQ(tstBotAccess::finStoredTeam(vclBot), cinTeamNone);
    EXPECT_FALSE(vclBot.fboIsAutoBalanceOn());

    // Unknown modes change nothing and kick nobody.
    vtxCaptured.clear();
    const int stays = finBot("Stays", "leet");
    // Both 5 and -1 are rejected. The mode stays at no bots, and the bot added just before is not
    // kicked.
    for (int mode : {5, -1}) vclBot.fvoSetBotMode(mode);
    EXPECT_EQ(vclBot.finGetBotMode(), cinBotModeNoBots);
    vclServer.fvoAdvance(0.6);
    EXPECT_NE(finCaptured("servercmd| " + ftxKick(stays)), 1) << ftxCaptured();
}

TEST_F(BotManager, AnUndecidedBotTeamIsDetectedFromWhereThePlayersStand) {
    vclBot.fboSetBotSystem("plbot");
    // With team none stored and no players, the getter answers "any" rather than none.
    tstBotAccess::fvoStoreTeam(vclBot, cinTeamNone);
    EXPECT_EQ(vclBot.finGetBotTeam(), cinTeamAny);

    tstBotAccess::fvoStoreTeam(vclBot, cinTeamNone);
    // Three bots with the "gign" model stand on the counter-terrorist side, so detection settles
    // on that side.
    for (const char* name : {"A", "B", "C"}) finBot(name, "gign");
    EXPECT_EQ(vclBot.finGetBotTeam(), cinTeamCounterTerrorist);
    // Detected once, then kept.
    finBot("D", "leet");
    EXPECT_EQ(vclBot.finGetBotTeam(), cinTeamCounterTerrorist);

    // Bots on both sides: the humans alone on one side decide.
    tstBotAccess::fvoStoreTeam(vclBot, cinTeamNone);
    // Now there are three counter-terrorist bots, one terrorist bot and a human with the "urban"
    // model on the counter-terrorist side. The bots get the side without the human: terrorist.
    finHuman("Hugo", "urban");
    EXPECT_EQ(vclBot.finGetBotTeam(), cinTeamTerrorist);
}

// ---- Adding ----

TEST_F(BotManager, EachKindSendsItsOwnAddCommand) {
    // 55 % stores the medium code. Each library's command carries the skill in its own scale, such
    // as "2" for plbot, "55" for the pb forms and "4" for realbot_ai.
    fvoStoreSkill(55);
    const struct {
        const char* vtxWord;
        int vinTeam;
        const char* vtxCommand;
    } cases[] = {
        {"plbot", 1, "plb_add 1 2"},          {"joebot", 2, "joebot addbot|2|default|default|55"},
        {"podbot", 2, "pb \"addbot 55 2\""},  {"poxbot", 1, "pb \"addbot 55 1\""},
        {"epodbot", 1, "pb \"addbot 55 1\""}, {"podbot_mm", 1, "pb addbot 55 1"},
        {"realbot_ai", 1, "rbds addbot_1_4"}, {"realbot_mm", 2, "realbot add 2 4"},
        {"bocbot", 2, "boc addboc_2"},        {"cbbot", 1, "cb_addbot 1"},
        {"wbot", 2, "wb \"addbot 55 2\""},    {"akimbot", 1, "akimbot \"addt\""},
        {"akimbot", 2, "akimbot \"addct\""},  {"zorvbot", 2, "z_addzorv 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxCommand);
        vtxCaptured.clear();
        vclBot.fboSetBotSystem(c.vtxWord);
        // A command appears on the console channel when it is sent, and reaches the server command
        // buffer only after one frame has run.
        EXPECT_TRUE(vclBot.fboAddBot(c.vinTeam));
        EXPECT_EQ(fvtxChannel("console"), tstLines{c.vtxCommand});
        vclServer.fvoRunFrames(1);
        EXPECT_EQ(fvtxChannel("servercmd"), tstLines{c.vtxCommand}) << ftxCaptured();
    }
    // No bot system, or a team that is none of 1, 2 and 5: nothing is sent.
    vtxCaptured.clear();
    // Without a bot system no add is accepted. With plbot, teams -1, 0 and 3 are refused. No
    // console or server command line is produced by any of these calls.
    vclBot.fboSetBotSystem("unknown");
    EXPECT_FALSE(vclBot.fboAddBot(1));
    vclBot.fboSetBotSystem("plbot");
    for (int team : {-1, 0, 3}) EXPECT_FALSE(vclBot.fboAddBot(team));
    vclServer.fvoRunFrames(1);
    EXPECT_TRUE(vtxCaptured.empty()) << ftxCaptured();
}

TEST_F(BotManager, RaccbotVariablesAreSetOnlyWhereTheyDiffer) {
    // Defines the three variables the raccbot add checks. racc_autofill already holds the value
    // the add wants, so no set line is printed for it. The other two each get a "Setting CVAR"
    // line before "racc add".
    vclSimEngine.vclVariables.fvoDefine("racc_autofill", "0");
    vclSimEngine.vclVariables.fvoDefine("racc_internetmode", "1");
    vclSimEngine.vclVariables.fvoDefine("racc_botforceteam", "1");
    vclBot.fboSetBotSystem("raccbot");
    EXPECT_TRUE(vclBot.fboAddBot(2));
    EXPECT_EQ(fvtxChannel("console"),
              (tstLines{"Setting CVAR racc_internetmode to 0",
                        "Setting CVAR racc_botforceteam to 2", "racc add"}));
    // The team passed to the add, 2, becomes racc_botforceteam's value.
    EXPECT_STREQ(vclSimEngine.vclVariables.ftxGetString("racc_botforceteam"), "2");
    EXPECT_STREQ(vclSimEngine.vclVariables.ftxGetString("racc_internetmode"), "0");
}

// Both teams go 1, 2, 1, 2; a mixture starts with its second library and takes turns across
// calls and teams.
TEST_F(BotManager, BothTeamsAlternateSidesAndAMixtureTakesTurns) {
    fvoStoreSkill(55);
    // The mixture alternates libraries on every add, starting with pb, and the team with it. The
    // explicit terrorist add counts in the alternation: after it, the next "any" add goes to team
    // 2 with the plbot command.
    vclBot.fboSetBotSystem("plpodmix");
    for (int i = 0; i < 4; ++i) vclBot.fboAddBot(cinTeamAny);
    vclBot.fboAddBot(cinTeamTerrorist);
    vclBot.fboAddBot(cinTeamAny);
    EXPECT_EQ(fvtxChannel("console"),
              (tstLines{"pb \"addbot 55 1\"", "plb_add 2 2", "pb \"addbot 55 1\"", "plb_add 2 2",
                        "pb \"addbot 55 1\"", "plb_add 2 2"}));
}

TEST_F(BotManager, AddsAreQueuedAtMost32AndComeOneAndAQuarterSecondsApart) {
    vclBot.fboSetBotSystem("cbbot");
    // Balance is off so that only the 32 queued adds reach the buffer, with no balance adds or
    // kicks mixed in.
    vclBot.fvoSetAutoBalance(false);
    // A count of 0 or below queues nothing and returns 0. A count of 40 is cut to 32.
    EXPECT_EQ(vclBot.finAddBots(1, 0), 0);
    EXPECT_EQ(vclBot.finAddBots(1, -4), 0);
    EXPECT_EQ(vclBot.finAddBots(cinTeamAny, 40), 32);
    // Keeps only the server commands that begin with "cb_addbot"; rfind at position 0 is a prefix
    // test.
    const auto adds = [] {
        tstLines commands;
        for (const std::string& line : fvtxChannel("servercmd")) {
            if (line.rfind("cb_addbot", 0) == 0) commands.push_back(line);
        }
        return commands;
    };
    // Adds leave at 1.25 s intervals. The first is due at 1.25 s, so none has left at 1.2 s and
    // one has at 1.3 s. Add 31 leaves at 38.75 s and add 32 at 40.0 s, which gives the counts 31
    // at 39.9 s and 32 at 40.1 s.
    vclServer.fvoAdvance(1.2);
    EXPECT_EQ(adds().size(), 0u);
    vclServer.fvoAdvance(0.1);
    EXPECT_EQ(adds().size(), 1u);
    vclServer.fvoAdvance(38.6);  // 39.9 s
    EXPECT_EQ(adds().size(), 31u);
    vclServer.fvoAdvance(0.2);
    EXPECT_EQ(adds().size(), 32u);
    const tstLines commands = adds();
    // The queue was filled with "any", so the teams alternate from 1.
    EXPECT_EQ(commands[0], "cb_addbot 1");
    EXPECT_EQ(commands[1], "cb_addbot 2");
}

// With the aiming system on every bot gets the skill of 100, and the console says so.
TEST_F(BotManager, TheAimingSystemOverridesTheSkillAndSaysSo) {
    fvoAimFixOn();
    // The low code is stored. The override notice names it even though plbot is sent the argument
    // "5", the top of its scale.
    tstBotAccess::fvoStoreSkillCode(vclBot, cinSkillLow);
    vclBot.fboSetBotSystem("plbot");
    vclBot.fboAddBot(1);
    vclBot.fboSetBotSystem("zorvbot");
    vclBot.fboAddBot(1);
    // The notice follows the plbot add. None follows the zorvbot add, which carries no skill
    // argument.
    EXPECT_EQ(
        fvtxChannel("console"),
        (tstLines{"plb_add 1 5", "Actual skill will be overridden by internal BotAim System as low",
                  "z_addzorv 1"}));
}

// ---- Skill ----

TEST_F(BotManager, ASkillValueSetsItsCodeAndRange) {
    // The cases depend on order. The rejected values 101, -8 and -4 leave the previous setting,
    // low 1 to 33 from -3, in place. The accepted ones show the edges: 33 is low, 34 and 66 are
    // medium, 67 is high, and the negative codes set ranges such as random 1 to 100.
    vclBot.fboSetBotSystem("plbot");
    const struct {
        int vinValue;
        bool vboSet;
        const char* vtxName;
        int vinMin;
        int vinMax;
    } cases[] = {
        {33, true, "low", 33, 33},      {34, true, "medium", 34, 34},  {66, true, "medium", 66, 66},
        {67, true, "high", 67, 67},     {100, true, "high", 100, 100}, {0, true, "lowest", 0, 0},
        {-6, true, "insane", 100, 100}, {-5, true, "random", 1, 100},  {-1, true, "high", 67, 100},
        {-3, true, "low", 1, 33},       {101, false, "low", 1, 33},    {-8, false, "low", 1, 33},
        {-4, false, "low", 1, 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vinValue);
        // A plain value from 1 to 100 gives a range of that single value. 0 and the negative codes
        // give named ranges.
        EXPECT_EQ(vclBot.fboSetBotSkill(c.vinValue), c.vboSet);
        EXPECT_EQ(vclBot.ftxGetSkillName(), c.vtxName);
        EXPECT_EQ(vclBot.finGetSkillMin(), c.vinMin);
        EXPECT_EQ(vclBot.finGetSkillMax(), c.vinMax);
    }
}

TEST_F(BotManager, EachLibraryGetsThePercentInItsOwnScale) {
    const struct {
        int vinPercent;
        int vinKind;
        const char* vtxArgument;
    } cases[] = {
        {55, cinBotSystemPlbot, "2"},     {55, cinBotSystemCbbot, "45"},
        {55, cinBotSystemJoebot, "55"},   {55, cinBotSystemRealbotAi, "4"},
        {55, cinBotSystemWbot, "55"},     {0, cinBotSystemWbot, "1"},
        {0, cinBotSystemRealbotMm, "10"}, {100, cinBotSystemPlbot, "5"},
        {100, cinBotSystemCbbot, "0"},    {99, cinBotSystemPlbot, "4"},
        {55, cinBotSystemBocbot, ""},     {55, cinBotSystemNone, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.vinPercent) + " for kind " + std::to_string(c.vinKind));
        // Rebuilds the code from the same thresholds as the skill case. ASSERT stops the case if
        // the stored code differs, because the argument would then be checked against the wrong
        // skill.
        const int code = c.vinPercent == 0   ? cinSkillLowest
                         : c.vinPercent < 34 ? cinSkillLow
                         : c.vinPercent < 67 ? cinSkillMedium
                                             : cinSkillHigh;
        fvoStoreSkill(c.vinPercent);
        ASSERT_EQ(vclBot.finGetFixedSkill(), code);
        // Worked pairs: cbbot gets 45 for 55 and 0 for 100; plbot gets 2 for 55, 4 for 99 and 5
        // for 100; wbot gets 1 for 0. bocbot and the empty kind get an empty argument.
        EXPECT_EQ(vclBot.ftxGetActualBotSkill(c.vinKind), c.vtxArgument);
    }
    // With the aiming system on, the lowest stored skill still gives cbbot "0", the same argument
    // cbbot gets for 100.
    fvoAimFixOn();
    fvoStoreSkill(0);
    EXPECT_EQ(vclBot.ftxGetActualBotSkill(cinBotSystemCbbot), "0");
}

// The cbbot library hears the skill; the bots are kicked and as many come back 5 s later.
TEST_F(BotManager, ASkillChangeTellsCbbotAndReplacesTheBots) {
    vclBot.fboSetBotSystem("cbbot");
    ASSERT_TRUE(vclBot.fboSetBotTeam(cinTeamCounterTerrorist));
    const int first = finBot("One", "gign");
    const int second = finBot("Two", "gign");
    vtxCaptured.clear();
    // cinSkillRandom draws a value, so the case checks only the bounds of the number after the
    // prefix "cb_skill ", which is 9 characters long.
    ASSERT_TRUE(vclBot.fboSetBotSkill(cinSkillRandom));
    const tstLines console = fvtxChannel("console");
    ASSERT_EQ(console.size(), 1u) << ftxCaptured();
    ASSERT_EQ(console[0].rfind("cb_skill ", 0), 0u);
    const int argument = std::stoi(console[0].substr(9));
    EXPECT_GE(argument, 0);
    EXPECT_LE(argument, 99);
    vclServer.fvoAdvance(0.7);
    // The skill command leaves first, then one kick per bot in the order they joined.
    EXPECT_EQ(fvtxChannel("servercmd"), (tstLines{console[0], ftxKick(first), ftxKick(second)}));
    vtxCaptured.clear();
    // 7.6 s later both bots come back as adds to team 2, the counter-terrorist side that was set,
    // one add for each bot kicked.
    vclServer.fvoAdvance(7.6);
    EXPECT_EQ(fvtxChannel("servercmd"), (tstLines{"cb_addbot 2", "cb_addbot 2"})) << ftxCaptured();
}

TEST_F(BotManager, AKindWithoutSkillTakesOneOnlyForTheAimingSystemAndKicksNobody) {
    vclBot.fboSetBotSystem("bocbot");
    const int bot = finBot("Boc", "leet");
    // bocbot takes no skill, so the set is refused. Once the aiming system is on, the same set is
    // accepted and stores a range of 50.
    EXPECT_FALSE(vclBot.fboSetBotSkill(50));
    fvoAimFixOn();
    EXPECT_TRUE(vclBot.fboSetBotSkill(50));
    EXPECT_EQ(vclBot.finGetSkillMin(), 50);
    // Six seconds is past the 5 s replacement seen with cbbot, and the bot is still not kicked.
    vclServer.fvoAdvance(6.0);
    EXPECT_EQ(finCaptured("servercmd| " + ftxKick(bot)), 0) << ftxCaptured();
}

// ---- Kicking and slaying ----

TEST_F(BotManager, RemovalsKickDeadBotsFirstAndGoByUserId) {
    vclBot.fboSetBotSystem("plbot");
    std::vector<int> bots;
    for (const char* name : {"C1", "C2", "C3", "C4", "C5", "C6", "C7"}) {
        bots.push_back(finBot(name, "gign"));
    }
    // Dead bots go first. Bots 3 and 5 are kicked before any living one, and the third kick takes
    // the living bot with the lowest user id, bots[0].
    fvoDie(bots[3]);
    fvoDie(bots[5]);
    EXPECT_EQ(vclBot.finRemoveBots(cinTeamCounterTerrorist, 3), 3);
    // Every bot stands on the counter-terrorist side, so asking for terrorists removes none and
    // returns 0.
    EXPECT_EQ(vclBot.finRemoveBots(cinTeamTerrorist, 3), 0);
    vclServer.fvoAdvance(0.6);
    EXPECT_EQ(fvtxChannel("servercmd"),
              (tstLines{ftxKick(bots[3]), ftxKick(bots[5]), ftxKick(bots[0])}));
}

TEST_F(BotManager, SlayingBotsCountsTheLivingAndKeepsTheirScoreUnlessAsked) {
    vclBot.fboSetBotSystem("plbot");
    const int terrorist = finBot("T", "leet");
    const int counter = finBot("CT", "gign");
    const int dead = finBot("Dead", "gign");
    const int human = finHuman("Hugo", "gign");
    fvoDie(dead);
    // Team none slays nobody. "Any" slays the two living bots; the dead bot and the human are not
    // counted.
    EXPECT_EQ(vclBot.finKillBots(cinTeamNone, false), 0);
    EXPECT_EQ(vclBot.finKillBots(cinTeamAny, false), 2);
    EXPECT_EQ(fptEdict(terrorist)->v.frags, 1.0f);
    // The game's kill left him dead; he stands again, the other one still dead.
    fptEdict(counter)->v.health = 100.0f;
    fptEdict(counter)->v.deadflag = 0;
    // Only the revived counter-terrorist bot is living, so the count is 1. He was slain by both
    // calls, which makes two ClientKill lines for him and none for the human.
    EXPECT_EQ(vclBot.finKillBots(cinTeamCounterTerrorist, true), 1);
    EXPECT_EQ(fptEdict(counter)->v.frags, 1.0f);
    EXPECT_EQ(finCaptured("game| ClientKill " + std::to_string(human)), 0);
    EXPECT_EQ(finCaptured("game| ClientKill " + std::to_string(counter)), 2);
}

// ---- Balance ----

TEST_F(BotManager, TheSplitOfWantedBotsOverTheTeams) {
    const struct {
        // The argument order is bot team, wanted bots, bots on CT, bots on T, humans on T, humans
        // on CT. The results are the changes on CT and on T.
        int vinBotTeam, vinWanted, vinBotsCT, vinBotsT, vinHumansT, vinHumansCT;
        int vinChangeCT, vinChangeT;
    } cases[] = {
        {2, 5, 2, 1, 3, 0, 3, -1},
        {1, 5, 2, 1, 0, 3, -2, 4},
        {5, 7, 0, 0, 2, 0, 5, 2},
        // W - d odd and negative: the side with fewer humans gets 3, the other none.
        {5, 2, 0, 0, 0, 3, 1, 3},
        {5, 1, 0, 2, 3, 0, 2, -3},
        {5, 0, 4, 3, 0, 0, -4, -3},
        {5, 6, 1, 1, 2, 2, 2, 2},
    };
    for (const auto& c : cases) {
        // Both outputs start at 99, so a path that left one unset would fail the check.
        int changeCT = 99, changeT = 99;
        // Worked traces: with the bot team CT and 5 wanted, the 2 CT bots get 3 more and the 1 T
        // bot is removed. With 0 wanted, 4 and 3 bots give -4 and -3. With 6 wanted and 1 bot and
        // 2 humans on each side, each side gets 2.
        tclBot::fvoSplitBotChange(c.vinBotTeam, c.vinWanted, c.vinBotsCT, c.vinBotsT, c.vinHumansT,
                                  c.vinHumansCT, changeCT, changeT);
        EXPECT_EQ(changeCT, c.vinChangeCT) << c.vinBotTeam << " " << c.vinWanted;
        EXPECT_EQ(changeT, c.vinChangeT) << c.vinBotTeam << " " << c.vinWanted;
    }
}

// Every 3000 regular frames: the report, then the adds and kicks that close the gap.
TEST_F(BotManager, TheBalanceReportsAndAddsAndKicksPerTeam) {
    vclBot.fboSetBotSystem("cbbot");
    ASSERT_TRUE(vclBot.fboSetBotTeam(cinTeamCounterTerrorist));
    // The humans use the "terror" model and stand on T. Two bots are on CT, and B3 is on T, which
    // is the wrong side for a counter-terrorist bot team.
    for (const char* name : {"Tom", "Tim", "Tad"}) finHuman(name, "terror");
    finBot("B1", "gign");
    finBot("B2", "gign");
    const int wrongSide = finBot("B3", "leet");
    vtxCaptured.clear();
    // Running 3000 frames reaches the balance's turn once.
    vclServer.fvoRunFrames(3000);
    tstLines report;
    for (const std::string& line : fvtxChannel("console")) {
        // Keeps the report lines: those that start with "..." and the "(zORv) B" headers, leaving
        // out the notice that bots have joined.
        if (line.rfind("...", 0) == 0 ||
            (line.rfind("(zORv) B", 0) == 0 && line.find("joined") == std::string::npos)) {
            report.push_back(line);
        }
    }
    EXPECT_EQ(report,
              (tstLines{"(zORv) Bot mode: bots vs humans", "(zORv) Balancing Bots ...",
                        "... Found: 0 human spectators.", "... Found: 3 humans on TE team.",
                        "... Found: 0 humans on CT team.", "... Found: 0 bot spectators.",
                        "... Found: 1 bots on TE team.", "... Found: 2 bots on CT team.",
                        "... Adding to CT Team 3 bots.", "... Removing from TE Team 1 bots.",
                        "(zORv) Bot team balance completed."}))
        << ftxCaptured();
    vtxCaptured.clear();
    // The kick of the wrong-side bot leaves first. The three adds follow at 1.25 s, 2.5 s and 3.75
    // s, all within 4 s.
    vclServer.fvoAdvance(4.0);
    EXPECT_EQ(fvtxChannel("servercmd"),
              (tstLines{ftxKick(wrongSide), "cb_addbot 2", "cb_addbot 2", "cb_addbot 2"}))
        << ftxCaptured();
}

TEST_F(BotManager, TheBalanceWantsBotsByModeAndIsQuietWhenBalanced) {
    vclBot.fboSetBotSystem("cbbot");
    // Runs the balance once directly and keeps only the change lines and the spectator-bot count,
    // so the other report lines do not affect the checks.
    const auto balance = [] {
        vtxCaptured.clear();
        vclBot.fvoBalanceBots();
        tstLines changes;
        for (const std::string& line : fvtxChannel("console")) {
            if (line.rfind("... Adding", 0) == 0 || line.rfind("... Removing", 0) == 0 ||
                line.rfind("... No adjustment", 0) == 0 || line.rfind("... Found 2", 0) == 0) {
                changes.push_back(line);
            }
        }
        return changes;
    };
    // Nobody on a team: the fewest bots whatever the mode.
    tstBotAccess::fvoStoreMode(vclBot, cinBotModeNoBots);
    // No player is on a team here, and the mode is no bots, yet four bots are added on the
    // terrorist side.
    ASSERT_TRUE(vclBot.fboSetBotTeam(cinTeamTerrorist));
    EXPECT_EQ(balance(), tstLines{"... Adding to TE Team 4 bots."});

    // Bots fill the server: 6 - 6 + 4 + 2, half on each side.
    ASSERT_TRUE(vclBot.fboSetBotTeam(cinTeamAny));
    tstBotAccess::fvoStoreMode(vclBot, cinBotModeFillServer);
    vclBot.fvoSetMaxBots(6);
    finHuman("H1", "terror");
    finHuman("H2", "urban");
    for (const char* name : {"B1", "B2"}) finBot(name, "leet");
    for (const char* name : {"B3", "B4"}) finBot(name, "gign");
    // The two bots with an empty model are spectators. They are reported, and the change is split
    // over the two teams, which already hold one human and two bots each.
    for (const char* name : {"S1", "S2"}) finBot(name, "");
    EXPECT_EQ(balance(), (tstLines{"... Found 2 spectator Bots.", "... Adding to CT Team 1 bots.",
                                   "... Adding to TE Team 1 bots."}));

    // Bots when few humans: two humans are more than 0.
    tstBotAccess::fvoStoreMode(vclBot, cinBotModeWhenFewHumans);
    // With two humans on the server, the when-few-humans mode wants no bots, so each side loses
    // its two bots. The spectators are only reported.
    EXPECT_EQ(balance(),
              (tstLines{"... Found 2 spectator Bots.", "... Removing from CT Team 2 bots.",
                        "... Removing from TE Team 2 bots."}));

    // Bots against bots: two humans at two bots each.
    tstBotAccess::fvoStoreMode(vclBot, cinBotModeBotsVsBots);
    // Two humans at two bots each want four bots. Two bots already stand on each side, so nothing
    // changes.
    vclBot.fvoSetMaxBots(100);
    vclBot.fvoSetMinBots(0);
    vclBot.fvoSetBotsPerHuman(2.0f);
    EXPECT_EQ(balance(), (tstLines{"... Found 2 spectator Bots.",
                                   "... No adjustment needed. Bots are in a balanced state."}));

    // Only the exact word "on", in any case, shows the report.
    vclSimEngine.vclConsole.fvoExecuteLine("z_autobalancedisplay 1");
    EXPECT_TRUE(balance().empty());
    vclSimEngine.vclConsole.fvoExecuteLine("z_autobalancedisplay ON");
    EXPECT_EQ(balance().size(), 2u);

    // With balance off, the direct call produces none of the kept lines.
    vclBot.fvoSetAutoBalance(false);
    EXPECT_TRUE(balance().empty());
}

TEST_F(BotManager, TheBotTeamIsSetAndSwitched) {
    // Without a bot system the team cannot be set.
    EXPECT_FALSE(vclBot.fboSetBotTeam(1));
    vclBot.fboSetBotSystem("plbot");
    vclSimEngine.vclConsole.fvoExecuteLine("mp_autoteambalance 1");
    // Setting "any" leaves mp_autoteambalance at 1, and switching from "any" is refused.
    EXPECT_TRUE(vclBot.fboSetBotTeam(5));
    EXPECT_STREQ(vclSimEngine.vclVariables.ftxGetString("mp_autoteambalance"), "1");
    EXPECT_FALSE(vclBot.fboSwitchBotTeam());
    // 3 is refused, and the stored team stays "any".
    EXPECT_FALSE(vclBot.fboSetBotTeam(3));
    EXPECT_EQ(tstBotAccess::finStoredTeam(vclBot), cinTeamAny);
    // A concrete side turns mp_autoteambalance off. A switch then flips the terrorist team to
    // counter-terrorist.
    EXPECT_TRUE(vclBot.fboSetBotTeam(1));
    EXPECT_STREQ(vclSimEngine.vclVariables.ftxGetString("mp_autoteambalance"), "0");
    EXPECT_TRUE(vclBot.fboSwitchBotTeam());
    EXPECT_EQ(tstBotAccess::finStoredTeam(vclBot), cinTeamCounterTerrorist);
}

// ---- Events ----

TEST_F(BotManager, TheWatchReportsBotsJoiningAndLeavingAndHoldsTheFileLog) {
    // With stats protection on and no bots present, the watch turns mp_logfile back to 1 within
    // 3.1 s of game time.
    vclBot.fvoSetSwitch(tclBot::cinSwitchStatsProtect, true);
    vclSimEngine.vclConsole.fvoExecuteLine("mp_logfile 0");
    vclServer.fvoAdvance(3.1);
    EXPECT_EQ(fvtxChannel("console"),
              tstLines{"(zORv) No Bots in Game: File logging turned back on."});
    EXPECT_STREQ(vclSimEngine.vclVariables.ftxGetString("mp_logfile"), "1");

    const int bot = finBot("Robbie", "leet");
    vtxCaptured.clear();
    // Within 3 s of a bot joining, the watch reports the join and turns file logging off.
    vclServer.fvoAdvance(3.0);
    EXPECT_EQ(fvtxChannel("console"), (tstLines{"(zORv) Bots have joined the game.",
                                                "(zORv) Bots in Game: File logging turned off."}));
    EXPECT_TRUE(vclBot.fboAreBotsInGame());

    vtxCaptured.clear();
    vclServer.fboDisconnect(bot);
    // Within 6 s of the bot leaving, the leave notice is printed once.
    vclServer.fvoAdvance(6.0);
    EXPECT_EQ(finCaptured("console| (zORv) All bots have left the game."), 1) << ftxCaptured();
}

TEST_F(BotManager, TheWatchCopiesTheHitEffectSwitches) {
    // "TRUE" turns the effects on, while "yes" is not read as on: sparks stay off. Sounds keep
    // their registered default, "on".
    vclSimEngine.vclConsole.fvoExecuteLine("z_boteffectswhenhit TRUE");
    vclSimEngine.vclConsole.fvoExecuteLine("z_botsmakesparkswhenhit yes");
    vclServer.fvoAdvance(3.1);
    EXPECT_TRUE(vclBot.fboHitEffectsOn());
    EXPECT_TRUE(vclBot.fboSoundsWhenHit());
    EXPECT_FALSE(vclBot.fboSparksWhenHit());
}

TEST_F(BotManager, PodFixesFollowThePodBotKinds) {
    vclBot.fboSetBotSystem("cbbot");
    // cbbot is not a pod kind, so the watch turns z_podfixes back to "off" and says so.
    vclSimEngine.vclConsole.fvoExecuteLine("z_podfixes on");
    vclServer.fvoAdvance(5.1);
    EXPECT_EQ(fvtxChannel("console"),
              tstLines{"(zORv) No POD Bots in Game: POD fixes turned off."});
    EXPECT_STREQ(vclSimEngine.vclVariables.ftxGetString("z_podfixes"), "off");

    vtxCaptured.clear();
    // cbpodmix counts as a pod kind once one of its bots is in the game, and the fixes are turned
    // on again.
    vclBot.fboSetBotSystem("cbpodmix");
    finBot("Pod", "leet");
    vclServer.fvoAdvance(5.0);
    EXPECT_EQ(finCaptured("console| (zORv) PODBots in Game: POD fixes turned on."), 1)
        << ftxCaptured();
}

TEST_F(BotManager, BotsWithNumberedNamesAreKicked) {
    const struct {
        const char* vtxName;
        bool vboDuplicate;
    } names[] = {{"(1)Bob", true},    {"(99)Bob", true}, {"(12", true},    {"(5", true},
                 {"(100)Bob", false}, {"(0)Bob", false}, {"()Bob", false}, {"Bob(1)", false},
                 {"", false},         {"(-1)x", false},  {"( 7)x", true}};
    // Worked cases: an opening parenthesis followed by 1 to 99 counts, even without a closing
    // parenthesis or after a space. 0, 100, a minus sign, empty parentheses, a trailing number and
    // an empty name do not count.
    for (const auto& n : names) {
        EXPECT_EQ(tclBot::fboIsDuplicateName(n.vtxName), n.vboDuplicate) << n.vtxName;
    }

    const int copy = finBot("(1)Bob", "leet");
    finBot("Bob", "leet");
    finHuman("(1)Human", "urban");
    // With the kick switch off, nothing is kicked after 5.1 s.
    vclServer.fvoAdvance(5.1);
    EXPECT_EQ(finCaptured("servercmd| " + ftxKick(copy)), 0) << ftxCaptured();
    // After the switch is turned on, only the bot "(1)Bob" is kicked. The human with the same
    // pattern and the bot "Bob" stay.
    vclBot.fvoSetSwitch(tclBot::cinSwitchKickDupBots, true);
    vclServer.fvoAdvance(5.6);
    EXPECT_EQ(finCaptured("console| (zORv) Kicked 1 bots with identical names."), 1)
        << ftxCaptured();
    EXPECT_EQ(fvtxChannel("servercmd"), tstLines{ftxKick(copy)});
}

TEST_F(BotManager, AHumanOnTheBotTeamIsSlainWithItsText) {
    vclBot.fboSetBotSystem("plbot");
    ASSERT_TRUE(vclBot.fboSetBotTeam(cinTeamTerrorist));
    // With enforcement on, a human with the "terror" model stands on the terrorist bot team.
    vclBot.fvoSetEnforceBotTeam(true);
    finBot("Robbie", "leet");
    const int human = finHuman("Hugo", "terror");
    const int other = finHuman("Otto", "urban");
    // Within 2000 frames the human on the bot team gets the text once and is slain once. The human
    // on the other side is left alone.
    vclServer.fvoRunFrames(2000);
    EXPECT_EQ(fvtxChannel("client " + std::to_string(human) + " talk"),
              tstLines{"You are on the BOT team - press 'M' to switch teams."});
    EXPECT_EQ(finCaptured("game| ClientKill " + std::to_string(human)), 1);
    EXPECT_EQ(finCaptured("game| ClientKill " + std::to_string(other)), 0);
}

TEST_F(BotManager, OnlyBotsLeftAliveAreSlainWhenAHumanDied) {
    vclBot.fboSetBotSystem("plbot");
    vclBot.fvoSetSwitch(tclBot::cinSwitchAutoKillBots, true);
    std::vector<int> terrorists, counters;
    for (const char* name : {"T1", "T2", "T3"}) terrorists.push_back(finBot(name, "leet"));
    for (const char* name : {"C1", "C2"}) counters.push_back(finBot(name, "gign"));
    const int human = finHuman("Hugo", "urban");
    // While the human lives, the counter-terrorist bots are not slain.
    vclServer.fvoAdvance(9.0);
    for (int index : counters)
        EXPECT_EQ(finCaptured("game| ClientKill " + std::to_string(index)), 0);

    fvoDie(human);
    // The stand-in's slay leaves the bots standing, so the check repeats every 5 to 8 s:
    // the counts are taken at its first run.
    const std::string firstKill = "game| ClientKill " + std::to_string(counters[0]);
    // 90 steps of 0.1 s give up to 9 s. The loop stops at the first kill, so each later count
    // reflects a single run of the check.
    for (int step = 0; step < 90 && finCaptured(firstKill) == 0; ++step) vclServer.fvoAdvance(0.1);
    // Only the bots on the dead human's side are slain, once each. The terrorist bots are never
    // slain, though no human is on their side.
    for (int index : counters)
        EXPECT_EQ(finCaptured("game| ClientKill " + std::to_string(index)), 1);
    for (int index : terrorists) {
        EXPECT_EQ(finCaptured("game| ClientKill " + std::to_string(index)), 0);
    }
}

TEST_F(BotManager, AtATimeLimitMapChangeTheTeamAndSkillChangeByChance) {
    vclBot.fboSetBotSystem("plbot");
    ASSERT_TRUE(vclBot.fboSetBotTeam(cinTeamTerrorist));
    // A chance of 0 and a chance of 1.5 both leave the team and skill unchanged and return false.
    for (float probability : {0.0f, 1.5f}) {
        vclBot.fvoSetSwitchChance(tclBot::cinSwitchAutoTeam, probability);
        vclBot.fvoSetSwitchChance(tclBot::cinSwitchAutoSkill, probability);
        EXPECT_FALSE(vclBot.fboMapChangeTeamSwitch());
        EXPECT_FALSE(vclBot.fboMapChangeSkillChange());
    }
    vclBot.fvoSetSwitchChance(tclBot::cinSwitchAutoTeam, 1.0f);
    vclBot.fvoSetSwitchChance(tclBot::cinSwitchAutoSkill, 1.0f);
    // A chance of 1.0 always switches: the terrorist team becomes counter-terrorist.
    EXPECT_TRUE(vclBot.fboMapChangeTeamSwitch());
    EXPECT_EQ(tstBotAccess::finStoredTeam(vclBot), cinTeamCounterTerrorist);
    // A skill of one value; the change sets a named one, with its own range.
    ASSERT_TRUE(vclBot.fboSetBotSkill(42));
    EXPECT_TRUE(vclBot.fboMapChangeSkillChange());
    EXPECT_TRUE(tclBot::fboIsFixedSkillValid(vclBot.finGetFixedSkill()));
    EXPECT_NE(vclBot.finGetFixedSkill(), cinSkillDefault);
    EXPECT_FALSE(vclBot.finGetSkillMin() == 42 && vclBot.finGetSkillMax() == 42);

    // With the team switch off, no switch happens. With the switch on but the team "any", no
    // switch happens either.
    vclBot.fvoSetSwitch(tclBot::cinSwitchAutoTeam, false);
    EXPECT_FALSE(vclBot.fboMapChangeTeamSwitch());
    ASSERT_TRUE(vclBot.fboSetBotTeam(cinTeamAny));
    vclBot.fvoSetSwitch(tclBot::cinSwitchAutoTeam, true);
    EXPECT_FALSE(vclBot.fboMapChangeTeamSwitch());
}

// A sound at a random bot comes only from a living bot; with every bot dead there is none.
TEST_F(BotManager, ASoundAtARandomBotComesFromALivingBot) {
    // No bots yet, so no sound is played.
    EXPECT_FALSE(vclBot.fboPlaySoundAtRandomBot("misc/yell.wav"));
    const int dead = finBot("Dead", "leet");
    fvoDie(dead);
    finHuman("Hugo", "urban");
    // The only bot is dead and the human does not count, so no sound is played.
    EXPECT_FALSE(vclBot.fboPlaySoundAtRandomBot("misc/yell.wav"));
    const int living = finBot("Living", "leet");
    // An empty sound path is refused even with a living bot present.
    EXPECT_FALSE(vclBot.fboPlaySoundAtRandomBot(""));
    // dead + 1 is the slot where the human joined, so a sound at it is refused.
    EXPECT_FALSE(vclBot.fboPlaySoundAtBot(dead + 1, "misc/yell.wav"));
    vtxCaptured.clear();
    EXPECT_TRUE(vclBot.fboPlaySoundAtRandomBot("misc/yell.wav"));
    const tstLines sounds = fvtxChannel("sound");
    ASSERT_EQ(sounds.size(), 1u) << ftxCaptured();
    // The one sound captured is placed at the living bot's entity.
    EXPECT_NE(sounds[0].find("entity " + std::to_string(living)), std::string::npos) << sounds[0];
}

// The radio text of a planted bomb marks the round; the next round starts without it.
TEST_F(BotManager, APlantedBombLastsUntilTheNextRoundStarts) {
    vclServer.fvoAdvance(1.0);
    // The radio text sent to everyone marks the bomb as planted.
    vclServer.fvoGameAction("textmsg all 3 %!MRAD_BOMBPL");
    ASSERT_TRUE(vclBot.fboIsBombPlanted()) << ftxCaptured();
    // The round start clears the mark, which is read again 1 s later.
    vclServer.fvoGameAction("roundstart");
    vclServer.fvoAdvance(1.0);
    EXPECT_FALSE(vclBot.fboIsBombPlanted());
}

// The game changes the map when its time runs out: with both chances certain, the hook
// announces the switch and the change, and the bots' side and skill change.
TEST_F(BotManager, TheGamesTimeLimitMapChangeSwitchesTheBotTeamAndSkill) {
    vclBot.fboSetBotSystem("plbot");
    ASSERT_TRUE(vclBot.fboSetBotTeam(cinTeamTerrorist));
    vclBot.fvoSetSwitchChance(tclBot::cinSwitchAutoTeam, 1.0f);
    vclBot.fvoSetSwitchChance(tclBot::cinSwitchAutoSkill, 1.0f);
    ASSERT_TRUE(vclBot.fboSetBotSkill(42));
    // A time limit of 1 minute runs out within 61 s of game time, which triggers the game's map
    // change.
    vclSimEngine.vclConsole.fvoExecuteLine("mp_timelimit 1");
    vclServer.fvoAdvance(61.0);
    EXPECT_EQ(finCaptured("console| (zORv) BOT Team will be switched."), 1) << ftxCaptured();
    EXPECT_EQ(finCaptured("console| (zORv) BOT Skill will be changed."), 1);
    EXPECT_EQ(tstBotAccess::finStoredTeam(vclBot), cinTeamCounterTerrorist);
    EXPECT_TRUE(tclBot::fboIsFixedSkillValid(vclBot.finGetFixedSkill()));
}

// ---- Console variables ----

// The engine gets every record of the program at the hand-over, before the game library's own
// variables, in one order: the passwords protected, the others as a game library's.
TEST_F(BotManager, TheVariablesAreRegisteredAtTheHandOverInTableOrder) {
    struct tstExpected {
        const char* vtxName;
        const char* vtxDefault;
    };
    const tstExpected expected[] = {{"z_srvoppassword", "hostx748150"},
                                    {"z_guestpassword", "visit617285"},
                                    {"z_autobalancedisplay", "on"},
                                    {"z_boteffectswhenhit", "off"},
                                    {"z_botsmakesparkswhenhit", "on"},
                                    {"z_botsmakesoundswhenhit", "on"},
                                    {"z_WeaponBanPenalty", "off"},
                                    {"z_WeaponBanPenalty_amount", "0"},
                                    {"z_tkban", "3"},
                                    {"z_tkbotban", "on"},
                                    {"z_tkhumanban", "on"},
                                    {"z_tkbotsshootback", "60"},
                                    {"z_tkbotsinsult", "50"},
                                    {"z_tkbotpunish", "on"},
                                    {"z_tkhumanpunish", "on"},
                                    {"z_weaponselectban", "off"},
                                    {"z_podfixes", "off"},
                                    {"z_podhostagefix", "on"},
                                    {"z_botbombfix", "on"},
                                    {"z_botjumpfix", "on"},
                                    {"z_botaimfix", "on"},
                                    {"z_botscopefix", "on"},
                                    {"z_botzoomdelay", "0.15"},
                                    {"z_botscopedelay", "0.25"},
                                    {"z_botscopedelay_awp", "0.35"},
                                    {"z_botburstfirefix", "on"},
                                    {"z_botknifefix", "on"},
                                    {"z_botnadefix", "on"},
                                    {"z_botnadethrowdelay", "0.015"},
                                    {"z_fieldofview", "0.0"},
                                    {"z_botlogfix", "off"},
                                    {"z_botcombatfix", "on"},
                                    {"z_botsshootthroughwalls", "on"},
                                    {"z_botsbuydefusekit", "on"},
                                    {"z_botsbuyhenade", "off"},
                                    {"z_botsbuyflashnade", "off"},
                                    {"z_botsbuysmokenade", "off"},
                                    {"z_botbuydelay", "1.5"},
                                    {"z_botskilldelay", "0.25"},
                                    {"z_bottargetframescanrate", "1"},
                                    {"z_bottargetplayerscanrate", "5"},
                                    {"z_botsilentwalk", "on"},
                                    {"z_botwalkspeed", "134"},
                                    {"z_botrunspeed", "0"},
                                    {"z_botrushtime_min", "40"},
                                    {"z_botrushtime_max", "80"},
                                    {"z_botwalktime_min", "5"},
                                    {"z_botwalktime_max", "90"},
                                    {"z_botruntime_min", "1"},
                                    {"z_botruntime_max", "15"},
                                    {"z_botfighttime_min", "5"},
                                    {"z_botfighttime_max", "15"},
                                    {"z_botburstfire_on_min", ".10"},
                                    {"z_botburstfire_on_max", ".25"},
                                    {"z_botburstfire_off_min", ".10"},
                                    {"z_botburstfire_off_max", ".35"},
                                    {"z_clantag", ""}};
    // The fixture turned z_botaimfix off. Setting it back to "on" restores its registered default
    // before the defaults are checked.
    vclSimEngine.vclConsole.fvoExecuteLine("z_botaimfix on");
    const std::vector<const cvar_t*>& registered = vclSimEngine.vclVariables.vptRegistered;
    ASSERT_GT(registered.size(), static_cast<std::size_t>(cinCvarCount));
    // The first cinCvarCount registrations are the registry's own records, compared by address, in
    // the order of the enumeration.
    for (int i = 0; i < cinCvarCount; ++i) {
        EXPECT_EQ(registered[i], &vclCvarRegistry.fstRecord(static_cast<tenCvar>(i))) << i;
    }
    // The first registration after the program's records is the game's mp_timelimit.
    EXPECT_STREQ(registered[cinCvarCount]->name, "mp_timelimit") << "the game's own comes after";
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].vtxName);
        ASSERT_LT(i, registered.size());
        EXPECT_STREQ(registered[i]->name, expected[i].vtxName);
        // The first two entries carry the flags 8 | 32 and every later one carries only 8.
        EXPECT_EQ(registered[i]->flags, i < 2 ? 8 | 32 : 8);
        EXPECT_STREQ(vclSimEngine.vclVariables.ftxGetString(expected[i].vtxName),
                     expected[i].vtxDefault);
    }
}

// A server configuration runs between the hand-over and the first frame; the refresh reads
// a group every 7 s from the server start, and orders a pair without changing the variables.
TEST_F(BotManager, AValueSetBeforeTheFirstFrameIsKeptAndReadAtItsGroupsTurn) {
    // Restarts with no frames run, so the two console lines below act as a server configuration
    // before the first frame.
    fvoStart("", 0);
    // The pair is given in the wrong order: the minimum 90 is above the maximum 40.
    vclSimEngine.vclConsole.fvoExecuteLine("z_botrushtime_min 90; z_botrushtime_max 40");
    vclSimEngine.vclConsole.fvoExecuteLine("z_botaimfix on");
    vclServer.fvoRunFrames(2);
    // Groups are read every 7 s, starting with group 1 at 7 s. At 6.9 s the aiming switch is still
    // unread; at 7.1 s it reads 1.
    vclServer.fvoAdvance(6.9);
    EXPECT_EQ(fflSetting("z_botaimfix"), 0.0f);
    vclServer.fvoAdvance(0.2);
    EXPECT_EQ(fflSetting("z_botaimfix"), 1.0f);
    // Group 2 has not had its turn at 7.1 s, so the rush times still read 0.
    EXPECT_EQ(fflSetting("z_botrushtime_max"), 0.0f);
    vclServer.fvoAdvance(7.0);
    // At 14.1 s group 2 is read. The pair is stored in order, 40 and 90, while the console string
    // keeps "90".
    EXPECT_EQ(fflSetting("z_botrushtime_min"), 40.0f);
    EXPECT_EQ(fflSetting("z_botrushtime_max"), 90.0f);
    EXPECT_EQ(fflSetting("z_botwalkspeed"), 134.0f);
    EXPECT_STREQ(vclSimEngine.vclVariables.ftxGetString("z_botrushtime_min"), "90");
    EXPECT_EQ(fflSetting("z_botzoomdelay"), 0.0f);
    // Group 4 is first read at 28 s, so z_botzoomdelay reads 0 until 28.1 s and its default, 0.15,
    // after that.
    vclServer.fvoAdvance(14.0);
    EXPECT_FLOAT_EQ(fflSetting("z_botzoomdelay"), 0.15f);

    // A change one second after group 4 was read waits for its next turn, 28 s later.
    vclServer.fvoAdvance(1.0);
    vclSimEngine.vclConsole.fvoExecuteLine("z_botzoomdelay 0.5");
    // The value set at 29.1 s is only read at group 4's next turn, at 56 s. It still reads 0.15 at
    // 55.9 s and 0.5 at 56.3 s.
    vclServer.fvoAdvance(26.8);
    EXPECT_FLOAT_EQ(fflSetting("z_botzoomdelay"), 0.15f);
    vclServer.fvoAdvance(0.4);
    EXPECT_FLOAT_EQ(fflSetting("z_botzoomdelay"), 0.5f);
}

TEST_F(BotManager, TheRefreshConvertsAndClampsEachValue) {
    const struct {
        const char* vtxLine;
        short vinGroup;
        const char* vtxSetting;
        float vflExpected;
    } cases[] = {
        {"z_bottargetframescanrate 0", 2, "z_bottargetframescanrate", 1.0f},
        {"z_bottargetframescanrate 250", 2, "z_bottargetframescanrate", 100.0f},
        {"z_bottargetplayerscanrate 40", 2, "z_bottargetplayerscanrate", 32.0f},
        {"z_botrushtime_min 12.9; z_botrushtime_max 50", 2, "z_botrushtime_min", 12.0f},
        {"z_botrushtime_min -3", 2, "z_botrushtime_min", 0.0f},
        {"z_fieldofview 2", 4, "z_fieldofview", 1.0f},
        {"z_fieldofview -5", 4, "z_fieldofview", -1.0f},
        {"z_fieldofview nonsense", 4, "z_fieldofview", 0.0f},
        {"z_botrunspeed 1500", 1, "z_botrunspeed", 1000.0f},
        {"z_botburstfire_on_min 2; z_botburstfire_on_max 1", 3, "z_botburstfire_on_max", 2.0f},
        {"z_botaimfix EnAbLeD", 1, "z_botaimfix", 1.0f},
        {"z_botaimfix True", 1, "z_botaimfix", 1.0f},
        {"z_botaimfix 1", 1, "z_botaimfix", 1.0f},
        {"z_botaimfix yes", 1, "z_botaimfix", 0.0f},
        {"z_botaimfix 2", 1, "z_botaimfix", 0.0f},
    };
    // Each line is applied to the console first, then its group is refreshed directly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxLine);
        vclSimEngine.vclConsole.fvoExecuteLine(c.vtxLine);
        // The refresh returns the group that comes next: 1 gives 2, 2 gives 3, 3 gives 4, and 4
        // wraps to 1.
        EXPECT_EQ(vclBotControl.finRefreshSettings(c.vinGroup), c.vinGroup % 4 + 1);
        // Worked conversions: the frame scan rate is clamped to 1 to 100 and the player scan rate
        // to 32. Rush time 12.9 is cut to 12 and -3 becomes 0. The field of view is clamped to -1
        // to 1, and non-numeric text reads 0. The run speed is capped at 1000. A burst pair given
        // as 2 and 1 gets a maximum of 2. Switches read "enabled", "true" and "1" as on in any
        // case, and "yes" and "2" as off.
        EXPECT_EQ(fflSetting(c.vtxSetting), c.vflExpected);
    }
}

}  // namespace
