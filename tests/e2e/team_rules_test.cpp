// Kicks, bans, the human limit, the head-shot mode, the team checks and the console reports
// with the library's own code linked in and driven by the simulated engine in-process: the
// engine connects the clients, runs the frames and its command buffer, traces the shots and
// prints to the consoles. The operations that only commands will reach are called directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "bots/bot_manager.h"
#include "commands/player_reports.h"
#include "players/player_util.h"
#include "tests/e2e/allocation_count.h"
#include "tests/e2e/inprocess_server.h"

namespace {

// Who may do what on this server: an operator by Steam id.
const char ctxUsers[] = "\"STEAM_0:0:7\" \"\" \"\" \"o\"\n";

// Every case on a freshly loaded library and a new server: a copy of the sample server folder
// with the stand-in as its game library and a users file, a map with a time limit, so that the
// idle check runs.
class TeamRules : public tclInProcessTest {
protected:
    void SetUp() override {
        fvoStartServer({.vtxFolderName = "zorv-teams",
                        .vstFiles = {{"cstrike/zorv/users.cfg", ctxUsers}},
                        .vtxConsoleLines = {"mp_timelimit 30"}});
        vtxCaptured.clear();
    }
    void TearDown() override { TearDownTestSuite(); }

    static void fvoPlace(int index, float x, float y, float z) {
        const float origin[3] = {x, y, z};
        const float view[3] = {0.0f, 0.0f, 0.0f};
        vclServer.fboPlace(index, origin, view);
    }

    static tstLines fvtxLog(const std::string& name) {
        tstLines lines;
        std::ifstream in(vpaFolder / "cstrike/zorv/logs" / name);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// The engine splits its command buffer at ";" and at line breaks outside quotes: a name in a
// command could end it and start another. Kicks and bans name the player by user id.
const char* const ctxHostileNames[] = {"Evil\"; quit; say \"owned", "semi;colon", "two\nlines",
                                       "quote\"open"};

TEST_F(TeamRules, KicksAndBansReachTheEngineAsOneCommandEachWhateverTheName) {
    for (const char* name : ctxHostileNames) {
        SCOPED_TRACE(name);
        vtxCaptured.clear();
        const int index = finJoin(name, "terror");
        ASSERT_NE(index, 0) << ftxCaptured();
        const std::string userId = std::to_string(finUserId(index));

        EXPECT_TRUE(vclPlayerUtil.fboKickPlayer(finUserId(index), "Behave"));
        vclServer.fvoRunFrames(1);
        EXPECT_EQ(fvtxChannel("servercmd"), tstLines{"kick #" + userId}) << ftxCaptured();
        EXPECT_EQ(finCaptured("devserver| client " + std::to_string(index) + " kicked"), 1)
            << ftxCaptured();

        // The kicked player is gone; the next one of the name is banned.
        vtxCaptured.clear();
        const int banned = finJoin(name, "terror");
        ASSERT_NE(banned, 0) << ftxCaptured();
        const std::string bannedId = std::to_string(finUserId(banned));
        vtxCaptured.clear();
        const std::size_t logged = fvtxLog("ban.log").size();
        EXPECT_TRUE(
            vclPlayerUtil.fboBanPlayerByUserId(finUserId(banned), 0, "Cheat\ning", nullptr));
        vclServer.fvoRunFrames(1);
        EXPECT_EQ(fvtxChannel("servercmd"), (tstLines{"banid 0 #" + bannedId + " kick", "writeid"}))
            << ftxCaptured();
        const tstLines log = fvtxLog("ban.log");
        ASSERT_EQ(log.size(), logged + 1);
        std::string safeName = name;
        std::replace(safeName.begin(), safeName.end(), '\n', ' ');
        const std::string expected = "Banned by (zORv) Server\", Ban Time (mins) = 0, SteamId = " +
                                     std::string("STEAM_0:0:") + bannedId +
                                     ", UserId = " + bannedId + ", UserName = \"" + safeName +
                                     "\", Reason: \"Cheat ing\"";
        EXPECT_EQ(log.back().substr(log.back().find(" :: ") + 4), expected);
        vclServer.fboDisconnect(banned);
    }
}

TEST_F(TeamRules, TheKickOfTheIdleCheckGoesByUserIdAndForgesNoLogLine) {
    const int index = finJoin("Idle\nSat Jan 01 00:00:00 2000 :: forged; quit", "terror");
    ASSERT_NE(index, 0) << ftxCaptured();
    const int userId = finUserId(index);
    vclServer.fvoAdvance(250.0);
    EXPECT_EQ(fvtxChannel("servercmd"), tstLines{"kick #" + std::to_string(userId)})
        << ftxCaptured();
    for (const char* log : {"general.log", "player.log", "ban.log"}) {
        for (const std::string& line : fvtxLog(log)) {
            EXPECT_NE(line.rfind("Sat Jan 01 00:00:00 2000", 0), 0u) << log << ": " << line;
        }
    }
}

TEST_F(TeamRules, TheHumanLimitRefusesTheNextHumanWithItsText) {
    ASSERT_TRUE(vclPlayerUtil.fboSetMaxHumans(2));
    ASSERT_NE(finJoin("Anna", "terror"), 0);
    ASSERT_NE(finAddBot("Robot", "gign"), 0);
    const int ben = finJoin("Ben", "urban");
    ASSERT_NE(ben, 0) << ftxCaptured();

    vtxCaptured.clear();
    const int carl = vclSimEngine.vclEdicts.finFreeClientIndex();
    EXPECT_EQ(finJoin("Carl", "sas"), 0);
    const std::string refusal =
        "Disconnected \"Carl\", Human player count exceeded. Try again later.";
    EXPECT_EQ(
        finCaptured("devserver| client " + std::to_string(carl) + " \"Carl\" refused: " + refusal),
        1)
        << ftxCaptured();
    EXPECT_EQ(fvtxChannel("game"), tstLines{}) << "the game never hears of Carl";
    const tstLines players = fvtxLog("player.log");
    ASSERT_FALSE(players.empty());
    EXPECT_EQ(players.back().substr(players.back().find(" :: ") + 4), refusal);

    // A place is free again once a human leaves.
    vclServer.fboDisconnect(ben);
    EXPECT_NE(finJoin("Carl", "sas"), 0) << ftxCaptured();
}

TEST_F(TeamRules, HeadshotModeTurnsBodyHitsOnItsGroupIntoMissesInTheEnginesTrace) {
    const int human = finJoin("Target", "terror");
    const int bot = finAddBot("Shooter", "gign");
    ASSERT_NE(human, 0);
    ASSERT_NE(bot, 0);
    const std::string shot = "game| shot of client ";
    const std::string humanHit = ", hit entity " + std::to_string(human) + ", hit group ";
    const std::string botHit = ", hit entity " + std::to_string(bot) + ", hit group ";
    // The shooter's eyes are 17 units above its origin: level with a player at the same
    // height it hits the chest, 10 units lower the head.
    const struct {
        int mode;
        int shooter;
        int target;
        float height;
        std::string seen;
    } cases[] = {
        {cinHeadshotOff, bot, human, 0.0f, "fraction 0.0102539" + humanHit + "2"},
        {cinHeadshotHumans, bot, human, 0.0f, "fraction 1" + humanHit + "2"},
        {cinHeadshotHumans, bot, human, -10.0f, "fraction 0.0102539" + humanHit + "1"},
        {cinHeadshotHumans, human, bot, 0.0f, "fraction 0.0102539" + botHit + "2"},
        {cinHeadshotBots, human, bot, 0.0f, "fraction 1" + botHit + "2"},
        {cinHeadshotAll, human, bot, 0.0f, "fraction 1" + botHit + "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", shooter " << c.shooter);
        vtxCaptured.clear();
        vclPlayerUtil.fvoSetHeadshotMode(c.mode);
        fvoPlace(c.shooter, 0.0f, 0.0f, 0.0f);
        fvoPlace(c.target, 100.0f, 0.0f, c.height);
        vclServer.fvoGameAction("shoot " + std::to_string(c.shooter));
        EXPECT_EQ(finCaptured(shot + std::to_string(c.shooter) + ": " + c.seen), 1)
            << ftxCaptured();
    }
}

// The rule runs inside every trace of the game: it reads the hit player's authentication id
// (longer here than a short text holds in place) and model where the engine keeps them.
TEST_F(TeamRules, TheHeadshotRuleAllocatesNothingInsideTheTrace) {
    const int human = finJoin("Target", "terror", "STEAM_0:1:123456789");
    const int bot = finAddBot("Shooter", "gign");
    ASSERT_NE(human, 0);
    ASSERT_NE(bot, 0);
    fvoPlace(bot, 0.0f, 0.0f, 0.0f);
    fvoPlace(human, 100.0f, 0.0f, 0.0f);
    vclPlayerUtil.fvoSetClanTeam(cinTeamCounterTerrorist);
    const float start[3] = {0.0f, 0.0f, 17.0f};
    const float end[3] = {1000.0f, 0.0f, 17.0f};
    for (const int mode :
         {cinHeadshotBots, cinHeadshotHumans, cinHeadshotClan, cinHeadshotWorld, cinHeadshotAll}) {
        vclPlayerUtil.fvoSetHeadshotMode(mode);
        TraceResult result{};
        const long before = finAllocations();
        vclSimEngine.vstEngineTable.pfnTraceLine(start, end, 0, fptEdict(bot), &result);
        EXPECT_EQ(finAllocations() - before, 0) << "mode " << mode;
        EXPECT_EQ(result.pHit, fptEdict(human)) << "mode " << mode;
        const bool miss =
            mode == cinHeadshotHumans || mode == cinHeadshotWorld || mode == cinHeadshotAll;
        EXPECT_EQ(result.flFraction == 1.0f, miss) << "mode " << mode;
    }
}

TEST_F(TeamRules, TheServerStartsTeamChecksThatSlayHumansOffTheirTeamEveryFewSeconds) {
    const int stayer = finJoin("Stayer", "terror");
    const int strayer = finJoin("Strayer", "urban");
    ASSERT_NE(finAddBot("Robot", "leet"), 0);
    vclPlayerUtil.fvoSetEnforceHumanTeam(true);
    vclPlayerUtil.fvoSetHumanTeam(cinTeamTerrorist, true);
    vclBot.fvoSetBotsInGame(true);

    // The game's kill leaves him dead; a new round at once puts him back for the next check.
    const std::string kill = "game| ClientKill " + std::to_string(strayer);
    std::vector<double> slain;
    for (int step = 1; step <= 400; ++step) {
        const int before = finCaptured(kill);
        vclServer.fvoAdvance(0.1);
        if (finCaptured(kill) == before) continue;
        slain.push_back(step * 0.1);
        vclServer.fvoGameAction("roundstart");
    }
    ASSERT_GE(slain.size(), 8u) << ftxCaptured();
    for (std::size_t i = 1; i < slain.size(); ++i) {
        EXPECT_GE(slain[i] - slain[i - 1], 2.95) << i;
        EXPECT_LE(slain[i] - slain[i - 1], 5.15) << i;
    }
    const tstLines talk = fvtxChannel("client " + std::to_string(strayer) + " talk");
    EXPECT_EQ(talk.size(), slain.size());
    EXPECT_EQ(talk.front(), "You are on the wrong team - press 'M' to switch teams.");
    EXPECT_EQ(finCaptured("game| ClientKill " + std::to_string(stayer)), 0);
}

TEST_F(TeamRules, ThePlayerListingAndTheUserInformationReachTheCallersConsole) {
    const int alice = finJoin("Alice", "terror", "", {{"zorv_pw", "s3cret"}});
    const int bot = finAddBot("Robot", "gign");
    const int op = finJoin("Op", "", "STEAM_0:0:7");
    ASSERT_EQ(alice, 1);
    ASSERT_EQ(bot, 2);
    ASSERT_EQ(op, 3);
    const std::string uidAlice = std::to_string(finUserId(alice));

    vtxCaptured.clear();
    fvoListPlayers(fptEdict(op), cinTeamAny, cinKindAll);
    auto padded = [](const std::string& text, std::size_t width) {
        return std::string(width - text.size(), ' ') + text;
    };
    EXPECT_EQ(fvtxChannel("client 3 console"),
              (tstLines{"", "(zORv) Player Listing where Team = all and Bio = all", "",
                        "  Slot  team    bio  Alive  userid  skill  name",
                        "  ====  ====  =====  =====  ======  =====  "
                        "=====================================",
                        "     1    TE  human    yes  " + padded(uidAlice, 6) + "         Alice",
                        "     2    CT    bot    yes  " + padded(std::to_string(finUserId(bot)), 6) +
                            "     na  Robot",
                        "     3     ?  human    yes  " + padded(std::to_string(finUserId(op)), 6) +
                            "         Op",
                        "", "List Totals: Humans 2   Bots 1",
                        "Note: The skill is present for Bots only when BotAim is set ON"}))
        << ftxCaptured();
    EXPECT_TRUE(fvtxChannel("client 1 console").empty());

    const tstLines report = {"(zORv) User Information",
                             "",
                             "  User Name .. \"Alice\"",
                             "  Password ... \"s3cret\"",
                             "  Steam Id ... STEAM_0:0:" + uidAlice,
                             "  User Id .... " + uidAlice,
                             "  ping ....... 0",
                             "  Is SrvOp ... no",
                             "  Is Admin1 .. no",
                             "  Is Admin2 .. no",
                             "  Is Clan .... no",
                             "  Is Guest ... no",
                             "  Is Public .. yes",
                             ""};
    vtxCaptured.clear();
    fvoShowUserInfo(fptEdict(alice), finUserId(alice));
    EXPECT_EQ(fvtxChannel("client 1 console"), report) << ftxCaptured();

    // The operator sees everything but the password.
    tstLines withoutPassword = report;
    withoutPassword.erase(withoutPassword.begin() + 3);
    vtxCaptured.clear();
    fvoShowUserInfo(fptEdict(op), finUserId(alice));
    EXPECT_EQ(fvtxChannel("client 3 console"), withoutPassword) << ftxCaptured();
    EXPECT_TRUE(fvtxChannel("client 1 console").empty());
}

}  // namespace
