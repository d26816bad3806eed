// Player queries against the tests' own engine: a few players of every kind in the client
// slots, and the entities that must not count as players.
#include "players/player_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random.h"
#include "sim_test_engine.h"

namespace {

// The fixture fills clients 1 to 8, plus one client beyond maxClients; the comments below give
// each one's role.
class PlayerUtilTest : public testing::Test {
protected:
    void SetUp() override {
        vclEngine.fvoInstall();
        // 1 human terrorist, 2 fake-client bot with a Steam id, 3 bot known only by "BOT",
        // 4 dead bot known only by "0", 5 human spectator, 6 no user id, 7 no name, 8 free.
        vclEngine.fptAddPlayer(1, 11, "Alice", "terror", "STEAM_0:1:1");
        // A fake-client flag makes this a bot even though it has a Steam id.
        vclEngine.fptAddPlayer(2, 12, "Bot1", "gign", "STEAM_0:0:5", FL_FAKECLIENT);
        vclEngine.fptAddPlayer(3, 13, "Bot2", "urban", "BOT");
        // An id of "0" also makes a bot. It keeps health 50 but has a dead flag, so it counts as
        // dead.
        edict_t* deadBot = vclEngine.fptAddPlayer(4, 14, "Bot3", "guerilla", "0");
        deadBot->v.deadflag = 1;
        deadBot->v.health = 50.0f;
        vclEngine.fptAddPlayer(5, 15, "Watcher", "sas", "STEAM_0:1:7", FL_SPECTATOR);
        // User id 0, an empty name and a freed entity each make a client that is no valid player.
        vclEngine.fptAddPlayer(6, 0, "Connecting", "leet", "STEAM_0:1:8");
        vclEngine.fptAddPlayer(7, 17, "", "leet", "STEAM_0:1:9");
        edict_t* freed = vclEngine.fptAddPlayer(8, 18, "Gone", "leet", "STEAM_0:1:10");
        freed->free = 1;
        // Beyond maxClients (8): never seen by index.
        vclEngine.fptAddPlayer(9, 19, "Outside", "leet", "BOT");
    }
    void TearDown() override { vclEngine.fvoRestore(); }

    edict_t* fptEntity(int index) { return &vclEngine.vstEdicts[index]; }

    tclSimTestEngine vclEngine;
    // This is a const reference to the one global player utility.
    const tclPlayerUtil& vclUtil = vclPlayerUtil;
};

TEST_F(PlayerUtilTest, ValidityKindTeamAndModelOfEntities) {
    const struct {
        int index;
        bool valid;
        int kind;
        int team;
        const char* model;
    } cases[] = {
        {1, true, cinKindHuman, cinTeamTerrorist, "terror"},
        {2, true, cinKindBot, cinTeamCounterTerrorist, "gign"},
        {3, true, cinKindBot, cinTeamCounterTerrorist, "urban"},
        {4, true, cinKindBot, cinTeamTerrorist, "guerilla"},
        {5, true, cinKindHuman, cinTeamNone, ""},
        {6, false, cinKindInvalid, cinTeamNone, ""},
        {7, false, cinKindInvalid, cinTeamNone, ""},
    };
    for (const auto& c : cases) {
        edict_t* entity = fptEntity(c.index);
        SCOPED_TRACE(c.index);
        // The spectator is valid and human but has no team and an empty model. Invalid entities
        // give none of these.
        EXPECT_EQ(vclUtil.fboIsPlayerValid(entity), c.valid);
        EXPECT_EQ(vclUtil.finGetPlayerKind(entity), c.kind);
        EXPECT_EQ(vclUtil.finGetPlayerTeam(entity), c.team);
        EXPECT_EQ(vclUtil.ftxGetPlayerModel(entity), c.model);
        EXPECT_EQ(vclUtil.fboIsBot(entity), c.kind == cinKindBot);
        EXPECT_EQ(vclUtil.fboIsHuman(entity), c.kind == cinKindHuman);
        // The index comes back even for the invalid entities at 6 and 7.
        EXPECT_EQ(vclUtil.finGetPlayerIndex(entity), c.index);
    }
    EXPECT_FALSE(vclUtil.fboIsPlayerValid(nullptr));
    EXPECT_EQ(vclUtil.finGetPlayerKind(nullptr), cinKindInvalid);
    // A null entity gives user id 0 and index 0.
    EXPECT_EQ(vclUtil.finGetUserId(nullptr), 0);
    EXPECT_EQ(vclUtil.finGetPlayerIndex(nullptr), 0);
    EXPECT_TRUE(vclUtil.fboIsSpectator(fptEntity(5)));
    EXPECT_FALSE(vclUtil.fboIsSpectator(fptEntity(1)));
}

TEST_F(PlayerUtilTest, TeamComesFromTheFirstLettersOfTheModel) {
    const struct {
        const char* model;
        int team;
    } cases[] = {
        {"terror", 1},  {"leet", 1}, {"arctic", 1}, {"guerilla", 1}, {"urban", 2},
        {"sas", 2},     {"vip", 2},  {"gsg9", 2},   {"gign", 2},     {"gi", -1},
        {"Terror", -1}, {"gxx", -1}, {"xyz", -1},   {"", -1},        {"tt", -1},
    };
    // Matching is case-sensitive: "Terror" fails, and "gi" is too short to tell a "gign" from a
    // "guerilla", so it also fails.
    for (const auto& c : cases) {
        vclEngine.fvoSetModel(1, c.model);
        EXPECT_EQ(vclUtil.finGetPlayerTeam(fptEntity(1)), c.team) << c.model;
    }
}

TEST_F(PlayerUtilTest, AliveNeedsNoDeadFlagAndPositiveHealth) {
    edict_t* player = fptEntity(1);
    const struct {
        int deadflag;
        float health;
        bool alive;
        int reported;
    } cases[] = {{0, 99.9f, true, 99},
                 {1, 50.0f, false, 0},
                 {0, 0.0f, false, 0},
                 {0, -3.0f, false, 0},
                 {0, 0.5f, true, 0}};
    for (const auto& c : cases) {
        player->v.deadflag = c.deadflag;
        player->v.health = c.health;
        EXPECT_EQ(vclUtil.fboIsPlayerAlive(player), c.alive) << c.health;
        EXPECT_EQ(vclUtil.finGetPlayerHealth(player), c.reported) << c.health;
    }
    // A player that is no player is never alive, whatever its variables say.
    EXPECT_FALSE(vclUtil.fboIsPlayerAlive(fptEntity(6)));
    EXPECT_FALSE(vclUtil.fboIsPlayerAlive(nullptr));
}

TEST_F(PlayerUtilTest, QueriesByIndexAndUserId) {
    EXPECT_EQ(vclUtil.fptGetPlayerByIndex(1), fptEntity(1));
    // Out-of-range, invalid, freed and beyond-maxClients indexes all get null, 0, "SrvOp", no team
    // and an invalid kind.
    for (int index : {0, -1, 6, 7, 8, 9, 33}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(vclUtil.fptGetPlayerByIndex(index), nullptr);
        EXPECT_FALSE(vclUtil.fboIsPlayerValidByIndex(index));
        EXPECT_EQ(vclUtil.finGetUserIdByIndex(index), 0);
        EXPECT_EQ(vclUtil.ftxGetPlayerNameByIndex(index), "SrvOp");
        EXPECT_EQ(vclUtil.finGetPlayerTeamByIndex(index), cinTeamNone);
        EXPECT_EQ(vclUtil.finGetPlayerKindByIndex(index), cinKindInvalid);
        EXPECT_FALSE(vclUtil.fboIsBotByIndex(index));
        EXPECT_FALSE(vclUtil.fboIsHumanByIndex(index));
    }
    EXPECT_EQ(vclUtil.ftxGetPlayerNameByIndex(1), "Alice");
    EXPECT_EQ(vclUtil.finGetUserIdByIndex(2), 12);
    EXPECT_TRUE(vclUtil.fboIsBotByIndex(3));
    EXPECT_TRUE(vclUtil.fboIsHumanByIndex(5));
    EXPECT_TRUE(vclUtil.fboIsSpectatorByIndex(5));
    EXPECT_FALSE(vclUtil.fboIsPlayerAliveByIndex(4));
    EXPECT_EQ(vclUtil.finGetPlayerTeamByIndex(2), cinTeamCounterTerrorist);

    EXPECT_EQ(vclUtil.finGetIndexByUserId(14), 4);
    EXPECT_EQ(vclUtil.fptGetPlayerByUserId(14), fptEntity(4));
    EXPECT_TRUE(vclUtil.fboIsBotByUserId(14));
    EXPECT_FALSE(vclUtil.fboIsPlayerAliveByUserId(14));
    EXPECT_TRUE(vclUtil.fboIsPlayerAliveByUserId(11));
    EXPECT_EQ(vclUtil.ftxGetPlayerNameByUserId(11), "Alice");
    // User ids of no valid player in the client slots.
    for (int userId : {0, 16, 17, 18, 19, 99}) {
        EXPECT_EQ(vclUtil.finGetIndexByUserId(userId), 0) << userId;
        EXPECT_EQ(vclUtil.ftxGetPlayerNameByUserId(userId), "SrvOp") << userId;
    }
    // The lowest index wins when two players show the same user id.
    vclEngine.vinUserIds[5] = 12;
    EXPECT_EQ(vclUtil.finGetIndexByUserId(12), 2);
    EXPECT_EQ(vclUtil.ftxGetPlayerName(nullptr), "SrvOp");
}

TEST_F(PlayerUtilTest, CountsSeeOnlyValidPlayersInTheClientSlots) {
    // Each output starts at -9, so the test shows that every one of them is overwritten.
    int counts[6] = {-9, -9, -9, -9, -9, -9};
    vclUtil.fvoCountPlayers(counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]);
    // The spectator is a human without a team.
    EXPECT_EQ(std::vector<int>(counts, counts + 6), (std::vector<int>{1, 0, 1, 1, 0, 2}));

    int roundEnd[4] = {-9, -9, -9, -9};
    vclUtil.fvoCountForRoundEnd(roundEnd[0], roundEnd[1], roundEnd[2], roundEnd[3]);
    EXPECT_EQ(std::vector<int>(roundEnd, roundEnd + 4), (std::vector<int>{0, 2, 0, 1}));

    int terrorists = -9, counterTerrorists = -9;
    vclUtil.fvoCountHumansByTeam(terrorists, counterTerrorists);
    EXPECT_EQ(terrorists, 1);
    EXPECT_EQ(counterTerrorists, 0);
    EXPECT_EQ(vclUtil.finCountHumansOnTeam(cinTeamAny), 2);
    EXPECT_EQ(vclUtil.finCountHumans(), 2);
    EXPECT_EQ(vclUtil.finCountHumansOnTeam(cinTeamNone), 1);
    // The bot count includes the dead bot at 4. "gign" and "urban" make two CT bots, and
    // "guerilla" one TE bot.
    EXPECT_EQ(vclUtil.finCountBots(cinTeamAny), 3);
    EXPECT_EQ(vclUtil.finCountBots(cinTeamCounterTerrorist), 2);
    EXPECT_EQ(vclUtil.finCountBots(cinTeamTerrorist), 1);
    EXPECT_TRUE(vclUtil.fboAnyBotPresent());

    // A dead human with a team counts as dead; once a spectator it has no team at all.
    edict_t* alice = fptEntity(1);
    alice->v.deadflag = 1;
    vclUtil.fvoCountForRoundEnd(roundEnd[0], roundEnd[1], roundEnd[2], roundEnd[3]);
    // Alice moves from alive to dead in the round-end counts, and as a spectator she drops out of
    // both.
    EXPECT_EQ(std::vector<int>(roundEnd, roundEnd + 4), (std::vector<int>{0, 2, 1, 0}));
    alice->v.flags |= FL_SPECTATOR;
    vclUtil.fvoCountForRoundEnd(roundEnd[0], roundEnd[1], roundEnd[2], roundEnd[3]);
    EXPECT_EQ(std::vector<int>(roundEnd, roundEnd + 4), (std::vector<int>{0, 2, 0, 0}));

    // Once their user ids are 0, the three bots are no longer valid, so no bot is present.
    for (int index : {2, 3, 4}) vclEngine.vinUserIds[index] = 0;
    EXPECT_FALSE(vclUtil.fboAnyBotPresent());
}

TEST_F(PlayerUtilTest, EverythingIsNoneBeforeTheEnginesGlobals) {
    // Without the engine's globals, every query gives its neutral answer and every count is
    // written as 0.
    tclEngineGlobals::pst_ptrGlobalVars = nullptr;
    EXPECT_EQ(vclUtil.finGetMaxClients(), 0);
    EXPECT_EQ(vclUtil.fptGetPlayerByIndex(1), nullptr);
    EXPECT_EQ(vclUtil.finGetIndexByUserId(11), 0);
    EXPECT_EQ(vclUtil.ftxGetPlayerNameByUserId(11), "SrvOp");
    int counts[6] = {-9, -9, -9, -9, -9, -9};
    vclUtil.fvoCountPlayers(counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]);
    EXPECT_EQ(std::vector<int>(counts, counts + 6), std::vector<int>(6, 0));
    EXPECT_EQ(vclUtil.finCountHumans(), 0);
    EXPECT_EQ(vclUtil.finCountBots(cinTeamAny), 0);
    EXPECT_FALSE(vclUtil.fboAnyBotPresent());
}

TEST(PlayerUtilWordsTest, NamesAndTeamWords) {
    const tclPlayerUtil& util = vclPlayerUtil;
    EXPECT_EQ(util.ftxGetTeamShortName(1), "TE");
    EXPECT_EQ(util.ftxGetTeamShortName(2), "CT");
    EXPECT_EQ(util.ftxGetTeamShortName(5), "?");
    EXPECT_EQ(util.ftxGetTeamShortName(-1), "?");
    EXPECT_EQ(util.ftxGetTeamName(1), "terrorist");
    EXPECT_EQ(util.ftxGetTeamName(2), "counter-terrorist");
    EXPECT_EQ(util.ftxGetTeamName(5), "unknown");
    EXPECT_EQ(util.ftxGetKindName(1), "bot");
    EXPECT_EQ(util.ftxGetKindName(2), "human");
    EXPECT_EQ(util.ftxGetKindName(0), "?");
    EXPECT_EQ(util.ftxGetKindName(-1), "?");

    const struct {
        const char* word;
        int team;
    } cases[] = {{"te", 1},         {"TE", 1}, {"Te", 1},   {"ct", 2},    {"Ct", 2}, {"any", 5},
                 {"ANY", 5},        {"t", -1}, {"all", -1}, {"both", -1}, {"", -1},  {"te ", -1},
                 {"terrorist", -1}, {"1", 1},  {"2", 2},    {"5", 5},     {"3", -1}, {"01", -1}};
    for (const auto& c : cases) EXPECT_EQ(util.finParseTeam(c.word), c.team) << c.word;
}

TEST(PlayerUtilWordsTest, RandomTeamFollowsTheParityOfTheDraw) {
    for (unsigned int seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Reseeding with the same seed makes finGetRandomTeam draw the same value as the line
        // above: an odd draw gives team 2 and an even one team 1.
        fvoSeedRandom(seed);
        const int draw = finRandom();
        fvoSeedRandom(seed);
        EXPECT_EQ(vclPlayerUtil.finGetRandomTeam(), draw % 2 != 0 ? 2 : 1) << seed;
    }
}

}  // namespace
