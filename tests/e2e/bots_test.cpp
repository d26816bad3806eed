// The bot manager through the development server as a program: the stand-in bot library
// loaded through zgamedll, the balance run by the frame loop on virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

namespace {

using BotBalance = tclServerFolderTest;

// Nobody on a team: the balance wants the fewest bots (4) on the bot team; the bot library
// adds them 1.25 s apart and they join that side through the game's menus; the next run,
// 3000 frames later, finds the teams balanced.
TEST_F(BotBalance, WithoutHumansTheBalanceFillsTheBotTeamWithTheFewestBots) {
    vclFolder.fvoWriteFile("cstrike/botlib.cfg", "kinds plbot\n");
    const tstTranscript run = vclFolder.fstRun(
        "/frames 6005\n",
        {"--localinfo", "zgamedll", "dlls/botlib.dll", "--localinfo", "zbotmod", "plbot"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::string team = run.fboHasLine("console| ... Adding to TE Team 4 bots.") ? "1" : "2";
    EXPECT_EQ(run.finCountStartingWith("console| ... Adding to "), 1) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("console| ... No adjustment needed. Bots are in a balanced state."),
              1)
        << run.ftxAll();
    // Past 7 s the aiming system is on: every bot gets the skill of 100, plbot's 5.
    EXPECT_EQ(run.finCountLines("servercmd| plb_add " + team + " 5"), 4) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("console| Actual skill will be overridden by internal BotAim "
                                "System as highest"),
              4);
    EXPECT_EQ(run.finCountStartingWith("botlib| command argc 3: [plb_add] [" + team + "] [5]"), 4);
    EXPECT_EQ(run.finCountStartingWith("game| team menu"), 4);
    EXPECT_EQ(run.finCountLines("console| (zORv) Bots have joined the game."), 1);
}

}  // namespace
