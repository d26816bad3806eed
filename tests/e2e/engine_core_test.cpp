// The engine core driven end to end: the first frames and the map-start greeting, a level
// change asked by the game, the game's messages through the capture, and its alerts.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"
#include "tests/e2e/hud_line.h"

namespace {

const std::string ctxMapLoadLog = "cstrike/zorv/logs/mapload.log";
const std::string ctxServerStart = "** SERVER START - 5.50.13 **";
const std::string ctxMapStart = "de_dust (loaded - first frame check)";
const std::string ctxShutdown = "** SERVER SHUTDOWN - 5.50.13 **";

// The index of the first transcript line at or after the start that begins with the prefix.
int finFindStartingWith(const tstTranscript& run, const std::string& prefix, int start = 0) {
    for (std::size_t i = static_cast<std::size_t>(start); i < run.vtxLines.size(); ++i) {
        if (run.vtxLines[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    }
    return -1;
}

// The first frame runs the server start, the second the map start; the unload writes the
// shutdown line.
struct tstFramesCase {
    const char* vtxLabel;
    int vinFrames;
    std::vector<std::string> vtxMapLoad;
};

class FirstFrames : public tclServerFolderTestWithParam<tstFramesCase> {};

TEST_P(FirstFrames, RunTheServerStartThenTheMapStart) {
    const tstFramesCase& sample = GetParam();
    const tstTranscript run =
        vclFolder.fstRun("/frames " + std::to_string(sample.vinFrames) + "\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::vector<std::string> lines = vclFolder.fvtxLogMessages(ctxMapLoadLog);
    EXPECT_EQ(lines, sample.vtxMapLoad) << ftxJoin(lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstFrames,
    ::testing::Values(tstFramesCase{"None", 0, {ctxShutdown}},
                      tstFramesCase{"One", 1, {ctxServerStart, ctxShutdown}},
                      tstFramesCase{"Two", 2, {ctxServerStart, ctxMapStart, ctxShutdown}},
                      tstFramesCase{"Three", 3, {ctxServerStart, ctxMapStart, ctxShutdown}}),
    ftxCaseLabel<tstFramesCase>);

// Tests that count every HUD text of a run go without the sample's popup messages, which
// would add their own.
void fvoRemovePopups(const tclServerFolder& folder) {
    std::filesystem::remove(folder.fpaPath() / "cstrike/zorv/popupmsg.txt");
}

class tclNoPopupsTest : public tclServerFolderTest {
protected:
    void SetUp() override {
        tclServerFolderTest::SetUp();
        fvoRemovePopups(vclFolder);
    }
};

using MapStart = tclNoPopupsTest;

// The map starts on frame 2 (at 10 ms, 100 frames a second); its greeting is due 60 s later
// and runs on the first regular frame at or after that moment: frame 6002.
TEST_F(MapStart, EveryPlayerGetsTheStatusGreetingSixtySecondsLater) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 2\n/connect Alice\n/put 1\n/bot Zed\n/frames 5999\necho 6001 frames\n"
        "/frames 1\necho 6002 frames\n/frames 6000\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::string greeting = "(zORv) You are playing on map de_dust";
    const int before = run.finFind("console| 6001 frames");
    const int after = run.finFind("console| 6002 frames");
    const int hud = finFindStartingWith(run, "hud| ");
    ASSERT_GE(before, 0) << run.ftxAll();
    EXPECT_GT(hud, before) << run.ftxAll();
    EXPECT_LT(hud, after) << run.ftxAll();
    // Once, to everybody at once, in the status style.
    ASSERT_EQ(run.finCountStartingWith("hud| "), 1) << run.ftxAll();
    EXPECT_EQ(run.finCountStartingWith("client 1 hud| "), 0) << run.ftxAll();
    tstHudFields fields;
    ASSERT_TRUE(fboReadHudLine(run.vtxLines[static_cast<std::size_t>(hud)].substr(5), fields));
    EXPECT_EQ(fields.vtxText, greeting);
    EXPECT_EQ(fields.vinX, cstStatusStyle.vinX);
    EXPECT_EQ(fields.vinY, cstStatusStyle.vinY);
    EXPECT_EQ(fields.vinChannel, cstStatusStyle.vinChannel);
    EXPECT_EQ(fields.vinHold, cstStatusStyle.vinHold);
    EXPECT_EQ(finCount(vclFolder.fvtxLogMessages(ctxGeneralLog), greeting), 1)
        << vclFolder.ftxReadFile(ctxGeneralLog);
}

// A change of map asked by the game passes the ChangeLevel hook, which writes its three
// lines and sets the frame counter to 0; one typed at the console reaches the engine alone.
// The counter shows in the time-left check, which runs on every hundredth regular frame: at
// 50 frames a second that is every 2 s, and after 70 frames of the old map an unreset
// counter moves the checks to odd seconds, where 300 s left never falls.
struct tstLevelChangeCase {
    const char* vtxLabel;
    const char* vtxChange;
    bool vboThroughHook;
};

class LevelChange : public tclServerFolderTestWithParam<tstLevelChangeCase> {
protected:
    void SetUp() override {
        tclServerFolderTestWithParam::SetUp();
        fvoRemovePopups(vclFolder);
    }
};

TEST_P(LevelChange, FromTheGameLogsThreeLinesAndRestartsTheFrameCount) {
    const tstLevelChangeCase& sample = GetParam();
    // A limit of 307.5 s: 300 s left when the new map's time reads 7.5 s.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 72\n" + std::string(sample.vtxChange) + "\nmp_timelimit 5.125\n/frames 601\n",
        {"--fps", "50"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    ASSERT_TRUE(run.fboHasLine("devserver| map de_aztec")) << run.ftxAll();

    const std::string console = "(zORv) Map time limit reached. Loading map: de_aztec";
    const std::vector<std::string> general = vclFolder.fvtxLogMessages(ctxGeneralLog);
    const std::vector<std::string> mapLoad = vclFolder.fvtxLogMessages(ctxMapLoadLog);
    const int warnings = run.finCountStartingWith("hud| ");
    if (!sample.vboThroughHook) {
        EXPECT_FALSE(run.fboChannelMentions("console", "Map time limit reached")) << run.ftxAll();
        EXPECT_EQ(finCount(general, console), 0) << ftxJoin(general);
        EXPECT_EQ(finCount(mapLoad, "de_aztec (auto load from map timeout)"), 0);
        EXPECT_EQ(warnings, 0) << run.ftxAll();
        return;
    }
    // The console line: the text begins with a line break and ends with one.
    const int printed = run.finFind("console| " + console);
    ASSERT_GT(printed, 0) << run.ftxAll();
    EXPECT_EQ(run.vtxLines[static_cast<std::size_t>(printed - 1)], "console| ");
    EXPECT_EQ(run.finCountLines("console| " + console), 1) << run.ftxAll();
    // The general log: the message starts on the line after the stamp.
    const auto logged = std::find(general.begin(), general.end(), console);
    ASSERT_NE(logged, general.end()) << ftxJoin(general);
    EXPECT_EQ(*(logged - 1), "") << ftxJoin(general);
    EXPECT_EQ(finCount(general, console), 1);
    EXPECT_EQ(finCount(mapLoad, "de_aztec (auto load from map timeout)"), 1) << ftxJoin(mapLoad);
    // No bot switches are on: nothing more is written.
    EXPECT_FALSE(run.fboChannelMentions("console", "BOT Team")) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("console", "BOT Skill")) << run.ftxAll();
    // The counter starts again: the check falls on 300 s left, naming the cycle's next map,
    // which moved one on with the change.
    EXPECT_EQ(warnings, 1) << run.ftxAll();
    EXPECT_TRUE(run.fboChannelMentions(
        "hud", "text=\"(zORv) The map will change to de_dust2 in 5 minutes.\""))
        << run.ftxAll();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelChange,
    ::testing::Values(tstLevelChangeCase{"ByTheGame", "/game changelevel de_aztec", true},
                      tstLevelChangeCase{"AtTheConsole", "changelevel de_aztec", false}),
    ftxCaseLabel<tstLevelChangeCase>);

using LevelChangeOfAHuman = tclServerFolderTest;

// Once the new map is active the engine connects the human again and puts him in, through the
// library's hooks, with no disconnect; the game makes a new record of him: the start money, no
// weapons until his first spawn on the new map gives the weapon list and the default weapons
// again (the C4 too, to the first terrorist of the map), and the pistol in his hands.
TEST_F(LevelChangeOfAHuman, IsConnectedAndPutInAgainAndTheGameStartsHimAfresh) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Alice model=leet\n/put 1\n/game money 1 16000\n/cmd 1 awp\n"
        "/clients\nchangelevel de_aztec\n/frames 3\n/clients\n/cmd 1 usp\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::string weaponList = "usermsg| WeaponList to one (entity 1): string \"weapon_knife\"";
    EXPECT_TRUE(fboHoldsInSequence(
        run.vtxLines,
        {"game| ClientPutInServer 1", "game| bought 1 weapon_awp for 4750",
         "devserver| client 1 \"Alice\" user id 1, STEAM_0:0:1, 127.0.0.1:27005, at (100 0 0), "
         "moves 0, maxspeed 210",
         "devserver| map de_aztec", "game| ServerActivate (edicts 36, max clients 32)",
         "client 1 console| Welcome Alice to zorvbot development server",
         "game| ClientConnect 1 \"Alice\" 127.0.0.1:27005", "game| ClientPutInServer 1",
         "game| give 1 weapon_knife", "game| give 1 weapon_c4", "game| give 1 weapon_glock18",
         "devserver| client 1 \"Alice\" user id 1, STEAM_0:0:1, 127.0.0.1:27005, at (100 0 0), "
         "moves 0, maxspeed 250",
         "game| bought 1 weapon_usp for 500",
         "usermsg| Money to one (entity 1): long 300, byte 1"}))
        << run.ftxAll();
    EXPECT_EQ(run.finCountStartingWith(weaponList), 2) << run.ftxAll();
    EXPECT_GT(finFindStartingWith(run, weaponList, run.finFind("devserver| map de_aztec")), 0)
        << run.ftxAll();
    EXPECT_EQ(run.finCountStartingWith("game| ClientDisconnect"), 0) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("console", "Client Disconnect")) << run.ftxAll();
}

// Every message of the game reaches the engine once with its values unchanged: the watched
// ones after the capture held them back until their end, the others straight through.
struct tstMessageCase {
    const char* vtxLabel;
    const char* vtxAction;
    const char* vtxArrives;
};

class GameMessages : public tclServerFolderTestWithParam<tstMessageCase> {};

TEST_P(GameMessages, ReachTheEngineOnceUnchanged) {
    const tstMessageCase& sample = GetParam();
    // Alice's first spawn sends the game's weapon messages; the action's come after the mark.
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/connect Alice\n/put 1\necho mark\n/game " +
                         std::string(sample.vtxAction) + "\n/frames 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const int mark = run.finFind("console| mark");
    ASSERT_GE(mark, 0) << run.ftxAll();
    const auto after = run.vtxLines.begin() + mark;
    EXPECT_EQ(std::count(after, run.vtxLines.end(), std::string(sample.vtxArrives)), 1)
        << run.ftxAll();
    EXPECT_EQ(std::count_if(after, run.vtxLines.end(),
                            [](const std::string& line) { return line.starts_with("usermsg| "); }),
              1)
        << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("devserver", "message")) << run.ftxAll();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameMessages,
    ::testing::Values(
        tstMessageCase{"Damage", "damage 1 5 42 4098 -12.5 3 7",
                       "usermsg| Damage to one (entity 1): byte 5, byte 42, long 4098, "
                       "coord -12.5, coord 3, coord 7"},
        tstMessageCase{"DeathMsg", "death 2 1 1 m4a1",
                       "usermsg| DeathMsg to all: byte 2, byte 1, byte 1, string \"m4a1\""},
        tstMessageCase{"Money", "money 1 16000",
                       "usermsg| Money to one (entity 1): long 16000, byte 1"},
        tstMessageCase{"ScreenFade", "fade 1",
                       "usermsg| ScreenFade to one (entity 1): short 4096, short 2048, short 0, "
                       "byte 255, byte 255, byte 255, byte 255"},
        tstMessageCase{"WeaponList", "weaponlist",
                       "usermsg| WeaponList to all: string \"weapon_ak47\", byte 2, byte 90, "
                       "byte -1, byte -1, byte 0, byte 1, byte 28, byte 0"},
        tstMessageCase{"WeapPickup", "pickup 1 28",
                       "usermsg| WeapPickup to one (entity 1): byte 28"},
        tstMessageCase{"UnwatchedHealth", "health 1 80",
                       "usermsg| Health to one (entity 1): byte 80"}),
    ftxCaseLabel<tstMessageCase>);

using Alerts = tclServerFolderTest;

// The round start: the spectators' message, the look-up of the map's parameters and, after
// the freeze time, the game's log line through AlertMessage, each reaching the engine as the
// game sent it.
TEST_F(Alerts, TheRoundStartReachesTheEngineUnchanged) {
    const tstTranscript run = vclFolder.fstRun("/frames 3\n/game roundstart\n/advance 6.1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("usermsg| HLTV to spec: byte 0, byte 0"), 1) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("alert logged| World triggered \"Round_Start\""), 1)
        << run.ftxAll();
    // The search answers what the engine found.
    EXPECT_EQ(run.finCountStartingWith("game| found info_map_parameters (entity "), 1)
        << run.ftxAll();
}

// The hook formats once and hands the engine the text as an argument: conversions in the
// text are never read again.
TEST_F(Alerts, PercentSignsPassUnchanged) {
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/game alert 100% done %d %s %n %%\n/frames 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("alert logged| 100% done %d %s %n %%"), 1) << run.ftxAll();
}

}  // namespace
