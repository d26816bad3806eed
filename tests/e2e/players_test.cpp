// The idle-player kick and the time bomb end to end. The idle kick runs through the
// development server as a program, on virtual time. What no engine-driven path reaches yet
// (a dead player, planting the bomb, allowing the sound list) runs with the library linked
// into this program and driven in-process by the same simulated engine and stand-in game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "players/player_slots.h"
#include "players/player_util.h"
#include "players/time_bomb.h"
#include "services/sound_lists.h"
#include "tests/e2e/e2e_harness.h"
#include "tests/e2e/inprocess_server.h"

namespace {

// The kicks among the server commands (a map's scenario file may send others).
tstLines fvtxKicks(const tstLines& commands) {
    tstLines kicks;
    for (const std::string& command : commands) {
        if (command.rfind("kick", 0) == 0) kicks.push_back(command);
    }
    return kicks;
}

const char ctxIdleText[] = "(zORv) Idle was auto kicked for not moving.";

// Map time runs out after 30 minutes, so the idle check judges. Idle (client 1) stands still,
// Mover (client 2) moves between the checks, the bot Zed (client 3) stands still. The first
// check after 120 s only records where everyone stands; the second, 120 s later, judges.
const char ctxIdleScript[] =
    "mp_timelimit 30\n"
    "/frames 3\n"
    "/connect Idle\n/put 1\n"
    "/connect Mover\n/put 2\n"
    "/bot Zed\n"
    "/advance 125\n"
    "/place 2 300 10 0\n"
    "/advance 100\n"
    "echo second check next\n"
    "/place 2 300 20 0\n"
    "/advance 20\n";

using IdlePlayers = tclServerFolderTest;

TEST_F(IdlePlayers, AHumanWhoStandsStillIsKickedAtTheSecondCheckAndNobodyElse) {
    const tstTranscript run = vclFolder.fstRun(ctxIdleScript);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // One kick, by user id, and only after the second check.
    EXPECT_EQ(fvtxKicks(run.fvtxChannel("servercmd")), tstLines{"kick #1"}) << run.ftxAll();
    const int mark = run.finFind("console| second check next");
    ASSERT_GE(mark, 0) << run.ftxAll();
    EXPECT_GT(run.finFind("servercmd| kick #1"), mark);

    // The player is told in his console, everybody on the HUD, the operator on the console.
    const tstLines told = run.fvtxChannel("client 1 console");
    EXPECT_NE(std::find(told.begin(), told.end(), ctxIdleText), told.end()) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine(std::string("console| ") + ctxIdleText)) << run.ftxAll();
    const tstLines hud = run.fvtxChannel("hud");
    EXPECT_EQ(std::count_if(hud.begin(), hud.end(),
                            [](const std::string& line) {
                                return line.find(std::string("text=\"") + ctxIdleText + "\"") !=
                                       std::string::npos;
                            }),
              1)
        << run.ftxAll();
    const tstLines logged = vclFolder.fvtxLogMessages("cstrike/zorv/logs/general.log");
    EXPECT_NE(std::find(logged.begin(), logged.end(), ctxIdleText), logged.end());
    EXPECT_FALSE(run.fboChannelMentions("client 2 console", "auto kicked")) << run.ftxAll();
}

TEST_F(IdlePlayers, NobodyIsJudgedOnAMapWithoutATimeLimit) {
    std::string script = ctxIdleScript;
    script.replace(0, std::string("mp_timelimit 30").size(), "mp_timelimit 0");
    const tstTranscript run = vclFolder.fstRun(script);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_EQ(fvtxKicks(run.fvtxChannel("servercmd")), tstLines{}) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("console", "auto kicked")) << run.ftxAll();
}

// ---- In-process: the library linked in, one server for the whole suite ----

// A copy of the sample server folder (its sound command file and sound files included) with
// the stand-in as the game library, and a map with a time limit.
class PlayersInProcess : public tclInProcessTest {
protected:
    static void SetUpTestSuite() {
        fvoStartServer({.vtxFolderName = "zorv-players", .vtxConsoleLines = {"mp_timelimit 30"}});
    }

    void TearDown() override { fvoDisconnectAll(); }

    // The system list as the sound command would leave it, ready from the next map start on.
    static void fvoAllowSystemSounds() {
        vclSystemSounds.fboSetAllowed(true);
        vclSystemSounds.fvoSetOn(true);
        vclSimEngine.vclConsole.fvoExecuteLine("changelevel de_dust");
        vclServer.fvoChangeLevelIfPending();
        vclServer.fvoRunFrames(3);
    }
};

TEST_F(PlayersInProcess, ADeadPlayerIsNotKickedAndAfterRespawningNeedsTwoChecks) {
    const int index = finJoin("Corpse");
    ASSERT_NE(index, 0) << ftxCaptured();
    const int userId = finUserId(index);
    fptEdict(index)->v.deadflag = 2;
    vclServer.fvoAdvance(250.0);
    EXPECT_EQ(fvtxKicks(fvtxChannel("servercmd")), tstLines{}) << ftxCaptured();

    // Wherever the checks stand, the first after the respawn only records.
    fptEdict(index)->v.deadflag = 0;
    vclServer.fvoAdvance(121.0);
    EXPECT_EQ(fvtxKicks(fvtxChannel("servercmd")), tstLines{}) << ftxCaptured();
    vclServer.fvoAdvance(121.0);
    EXPECT_EQ(fvtxKicks(fvtxChannel("servercmd")), tstLines{"kick #" + std::to_string(userId)})
        << ftxCaptured();
}

// Bit 32 is what the frame loop puts on the program's own bots, not the engine's fake-client
// mark: a human who carries it stays a human.
TEST_F(PlayersInProcess, AHumanWithTheMonsterFlagIsListedAsAHuman) {
    const int index = finJoin("Hugo", "urban");
    ASSERT_NE(index, 0) << ftxCaptured();
    fptEdict(index)->v.flags |= FL_MONSTER;
    vclSimEngine.vclConsole.fvoExecuteLine("z_users");
    const tstLines console = fvtxChannel("console");
    EXPECT_NE(std::find(console.begin(), console.end(), "List Totals: Humans 1   Bots 0"),
              console.end())
        << ftxCaptured();
    EXPECT_TRUE(vclPlayerUtil.fboIsHuman(fptEdict(index)));
}

// Every kind test, the remembered slot marks of the hot paths among them (the move hook, bot
// control, the Damage handler, the own bots' frame loop), counts one of the program's own bots
// as a bot for as long as it is in its slot: though its connect took the fake-client flag off
// it, whatever id the engine gives fake clients, and after its information changed. Once it
// has left, the slot's next occupant counts as what he is.
class OwnBotKinds : public tclInProcessTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        fvoStartServer({.vtxFolderName = "zorv-own-bots",
                        .vstLocalInfo = {{"zbotmod", "zorvbot"}},
                        .vtxFakeClientAuthId = GetParam()});
    }
    void TearDown() override { TearDownTestSuite(); }

    // Each kind test's answer that the client is a bot.
    static std::vector<bool> fvboBotAnswers(int index) {
        edict_t* entity = fptEdict(index);
        tclPlayerUtil& players = vclPlayerUtil;
        return {players.fboIsBot(entity),       !players.fboIsHuman(entity),
                players.fboIsBotByIndex(index), players.fboHasBotMarks(entity),
                players.fboIsKnownBot(entity),  players.finGetKnownKind(entity) == cinKindBot,
                players.fboMayBeBot(entity),    players.fptKnownBotAt(index) == entity};
    }
};

TEST_P(OwnBotKinds, CountTheBotAsABotWhileItIsInItsSlot) {
    const std::vector<bool> bot(8, true);
    ASSERT_TRUE(vclPlayerUtil.fboAddOwnBot("Dummy", cinTeamTerrorist));
    constexpr int index = 1;
    ASSERT_EQ(fptEdict(index)->v.flags & FL_FAKECLIENT, 0);
    EXPECT_EQ(fvboBotAnswers(index), bot);
    // Through its menus, its first moves and the frame loop's.
    vclServer.fvoAdvance(7.0);
    EXPECT_EQ(fvboBotAnswers(index), bot);
    vclServer.fboSetClientInfo(index, "name", "Renamed");
    EXPECT_EQ(fvboBotAnswers(index), bot);
    vclSimEngine.vclConsole.fvoExecuteLine("z_users");
    EXPECT_EQ(finCaptured("console| List Totals: Humans 0   Bots 1"), 1) << ftxCaptured();

    vclServer.fboDisconnect(index);
    ASSERT_EQ(finJoin("Hugo", "urban"), index);
    EXPECT_EQ(fvboBotAnswers(index), std::vector<bool>(8, false));
}

INSTANTIATE_TEST_SUITE_P(FakeClientIds, OwnBotKinds, ::testing::Values("BOT", "ID_BOT"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "BOT" ? "ClassicId" : "OtherId";
                         });

// What the carrier hears: the sample's sound files, played at its entity on channel 5.
std::string ftxHeard(int index, const std::string& command) {
    return "entity " + std::to_string(index) + " channel 5 \"zorv/" + command +
           ".wav\" volume 1 attenuation 0.8 flags 0 pitch 100";
}

TEST_F(PlayersInProcess, APlantedBombBeepsFasterAsItsFuseRunsDownThenSlaysItsCarrier) {
    fvoAllowSystemSounds();
    const tstLines precached = fvtxChannel("precache");
    EXPECT_NE(std::find(precached.begin(), precached.end(), "sound zorv/c4_beep5.wav"),
              precached.end())
        << ftxCaptured();
    const int index = finJoin("Carrier");
    ASSERT_NE(index, 0) << ftxCaptured();
    vtxCaptured.clear();

    int seconds = 5;
    ASSERT_TRUE(vclTimeBomb.fboPlant(finUserId(index), seconds, "You carry the bomb."));
    EXPECT_EQ(seconds, 10);
    EXPECT_TRUE(vclPlayerSlot.fboIsPlayerSilenced(fptEdict(index)));
    vclServer.fvoAdvance(9.5);
    const tstLines beeps = {
        ftxHeard(index, "c4_plant"), ftxHeard(index, "c4_beep4"), ftxHeard(index, "c4_beep4"),
        ftxHeard(index, "c4_beep4"), ftxHeard(index, "c4_beep5"), ftxHeard(index, "c4_beep5"),
        ftxHeard(index, "c4_beep5"), ftxHeard(index, "c4_beep5"), ftxHeard(index, "c4_beep5")};
    EXPECT_EQ(fvtxChannel("sound"), beeps) << ftxCaptured();
    EXPECT_EQ(fvtxChannel("game"), tstLines{}) << ftxCaptured();

    vtxCaptured.clear();
    vclServer.fvoAdvance(1.0);
    EXPECT_EQ(fvtxChannel("sound"), tstLines{ftxHeard(index, "null")}) << ftxCaptured();
    EXPECT_EQ(fvtxChannel("game"), tstLines{"ClientKill " + std::to_string(index)})
        << ftxCaptured();
    const tstLines talk = fvtxChannel("client " + std::to_string(index) + " talk");
    EXPECT_NE(std::find(talk.begin(), talk.end(), "You were killed by the timebomb!"), talk.end())
        << ftxCaptured();
    EXPECT_FALSE(vclTimeBomb.fboIsArmed());
    EXPECT_FALSE(vclPlayerSlot.fboIsPlayerSilenced(fptEdict(index)));
}

TEST_F(PlayersInProcess, ABombWhoseCarrierDiesStopsWithoutAnExplosion) {
    fvoAllowSystemSounds();
    const int index = finJoin("Doomed");
    ASSERT_NE(index, 0) << ftxCaptured();
    int seconds = 60;
    ASSERT_TRUE(vclTimeBomb.fboPlant(finUserId(index), seconds, ""));
    vclServer.fvoAdvance(2.5);
    vtxCaptured.clear();
    fptEdict(index)->v.deadflag = 2;
    vclServer.fvoAdvance(1.0);
    EXPECT_EQ(fvtxChannel("sound"), tstLines{ftxHeard(index, "null")}) << ftxCaptured();
    EXPECT_FALSE(vclTimeBomb.fboIsArmed());
    EXPECT_FALSE(vclPlayerSlot.fboIsPlayerSilenced(fptEdict(index)));
    vclServer.fvoAdvance(60.0);
    EXPECT_EQ(fvtxChannel("game"), tstLines{}) << ftxCaptured();
}

}  // namespace
