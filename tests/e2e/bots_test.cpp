// The bot manager through the development server as a program: the stand-in bot library
// loaded through zgamedll, the balance run by the frame loop on virtual time.
#include <gtest/gtest.h>

#include <string>
#include <utility>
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

namespace {

// The program's own bots on an engine whose fake clients carry the id "BOT" and on one that
// gives them another: their connect takes the fake-client flag off them, and they stay bots
// all the same.
class OwnBots : public tclServerFolderTestWithParam<const char*> {
protected:
    tstTranscript fstRun(const std::string& script, std::vector<std::string> options) {
        options.insert(options.end(),
                       {"--fake-client-id", GetParam(), "--localinfo", "zbotmod", "zorvbot"});
        return vclFolder.fstRun(script, options);
    }
};

int finMoves(const tstTranscript& run, int client, int nth) {
    const std::string prefix = "devserver| client " + std::to_string(client) + " \"";
    int seen = 0;
    for (const std::string& line : run.vtxLines) {
        if (line.rfind(prefix, 0) != 0 || line.find(" moves ") == std::string::npos) continue;
        if (seen++ == nth) return std::stoi(line.substr(line.find(" moves ") + 7));
    }
    return -1;
}

// z_addzorv puts the program's own bots in: fake clients that answer the game's team and
// class menus for their side, are listed as bots and are moved on every frame; a full server
// refuses the next.
TEST_P(OwnBots, TheyJoinTheirSideThroughTheMenusAndMoveEveryFrame) {
    const tstTranscript run = fstRun(
        "/frames 3\nz_addzorv te\nz_addzorv ct\nz_addzorv any\nz_addzorv te\n/advance 7\n"
        "/clients\n/frames 10\n/clients\nz_users\n",
        {"--maxclients", "3"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("console| (zORv) Cannot add bot - server may be full."), 1)
        << run.ftxAll();
    const std::pair<const char*, const char*> menus[] = {
        {"game| team menu 1: side 1", "game| class menu 1: model leet"},
        {"game| team menu 2: side 2", "game| class menu 2: model gign"}};
    for (const auto& [side, model] : menus) {
        EXPECT_GE(run.finFind(side), 0) << run.ftxAll();
        EXPECT_GT(run.finFind(model), run.finFind(side)) << run.ftxAll();
    }
    // Either side: the game's own answer 5.
    EXPECT_TRUE(run.fboHasLine("game| ClientCommand 3 \"menuselect\" argc 4 args \"5\""))
        << run.ftxAll();
    for (int client = 1; client <= 3; ++client) {
        EXPECT_EQ(finMoves(run, client, 1) - finMoves(run, client, 0), 10) << client;
    }
    EXPECT_TRUE(run.fboHasLine("console| List Totals: Humans 0   Bots 3")) << run.ftxAll();
}

// The program's own bots stand still, and their moves pass bot control like any bot's: a
// flashed one backs away at the speed the game set for its pistol until a new round clears
// its blindness.
TEST_P(OwnBots, TheirMovesPassBotControl) {
    const tstTranscript run = fstRun(
        "/frames 3\nz_addzorv te\n/advance 8\n/game fade 1\n/frames 2\n/game roundstart\n"
        "/frames 2\n",
        {"--verbose"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    std::vector<std::string> moves;
    for (const std::string& line : run.fvtxChannel("client 1 move")) {
        moves.push_back(
            line.substr(line.find("forward"), line.find(" up ") - line.find("forward")));
    }
    ASSERT_GE(moves.size(), 4u) << run.ftxAll();
    const std::vector<std::string> last(moves.end() - 4, moves.end());
    EXPECT_EQ(last, (std::vector<std::string>{"forward -250 side 0", "forward -250 side 0",
                                              "forward 0 side 0", "forward 0 side 0"}))
        << run.ftxAll();
}

// The balance counts the own bots it added: without humans it fills the bot team with the
// fewest bots (4) once, and the next run, 3000 frames later, finds the teams balanced.
TEST_P(OwnBots, TheBalanceAddsThemOnceAndThenFindsThemBalanced) {
    const tstTranscript run = fstRun("/frames 6005\n", {"--maxclients", "8"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::string team = run.fboHasLine("console| ... Adding to TE Team 4 bots.") ? "1" : "2";
    EXPECT_EQ(run.finCountStartingWith("console| ... Adding to "), 1) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("servercmd| z_addzorv " + team), 4) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("console| ... No adjustment needed. Bots are in a balanced state."),
              1)
        << run.ftxAll();
}

INSTANTIATE_TEST_SUITE_P(FakeClientIds, OwnBots, ::testing::Values("BOT", "ID_BOT"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "BOT" ? "ClassicId" : "OtherId";
                         });

}  // namespace
