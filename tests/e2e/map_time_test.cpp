// Map time and the map cycle end to end: the time-left warnings, the cycle file's warnings,
// and the cycle's position moving at each time-limit change of the game and at no other.
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

namespace {

// The text of a HUD line's message.
std::string ftxHudText(const std::string& line) {
    const std::size_t at = line.find(" text=\"");
    return at == std::string::npos ? "" : line.substr(at + 7, line.size() - at - 8);
}

// The texts of the HUD lines about the map, in order.
std::vector<std::string> fvtxHudTexts(const tstTranscript& run) {
    std::vector<std::string> texts;
    for (const std::string& line : run.fvtxChannel("hud")) {
        const std::string text = ftxHudText(line);
        if (text.find(" map ") != std::string::npos) texts.push_back(text);
    }
    return texts;
}

struct tstWarningCase {
    const char* vtxLabel;
    const char* vtxTimeLimit;
    bool vboWarns;
};

class TimeLeftWarnings : public tclServerFolderTestWithParam<tstWarningCase> {};

// 330 s on the map: at 300, 60 and 13 s left, each once, naming the cycle's next map (the
// first of the file while the cycle has no position). Alice moves now and then, so that the
// idle check leaves her in the game.
TEST_P(TimeLeftWarnings, ComeAtThreeHundredSixtyAndThirteenSecondsOnlyWithALimit) {
    const tstWarningCase& sample = GetParam();
    vclFolder.fvoWriteFile("cstrike/mapcycle.txt", "cs_office\nde_aztec\n");
    const tstTranscript run =
        vclFolder.fstRun("mp_timelimit " + std::string(sample.vtxTimeLimit) +
                         "\n/frames 2\n/connect Alice\n/put 1\n/bot Zed\n/advance 100\n"
                         "/place 1 10 0 0\n/advance 100\n/place 1 20 0 0\n/advance 128\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::string fiveMinutes = "(zORv) The map will change to cs_office in 5 minutes.";
    const std::string oneMinute = "(zORv) The next map will be cs_office";
    const std::string change = "The map will change to cs_office";
    const std::vector<std::string> hud = fvtxHudTexts(run);
    const std::vector<std::string> general = vclFolder.fvtxLogMessages(ctxGeneralLog);
    if (!sample.vboWarns) {
        EXPECT_EQ(hud.size(), 1u) << run.ftxAll();  // the map-start greeting alone
        EXPECT_FALSE(run.fboChannelMentions("client 1 centre", change)) << run.ftxAll();
        return;
    }
    // 300 s left at 30 s of map time, the greeting at 60 s, 60 s left at 270 s.
    const std::vector<std::string> expected = {fiveMinutes, "(zORv) You are playing on map de_dust",
                                               oneMinute};
    EXPECT_EQ(hud, expected) << run.ftxAll();
    // Status warnings are logged too; the last one goes to the centre of every player's
    // screen, bots included, and is not logged.
    EXPECT_EQ(finCount(general, fiveMinutes), 1);
    EXPECT_EQ(finCount(general, oneMinute), 1);
    EXPECT_EQ(finCount(general, change), 0);
    EXPECT_EQ(run.finCountLines("client 1 centre| " + change), 1) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("client 2 centre| " + change), 1) << run.ftxAll();
    EXPECT_GT(run.finFind("client 1 centre| " + change),
              run.finFind("hud| " + run.fvtxChannel("hud").back()))
        << run.ftxAll();
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeLeftWarnings,
                         ::testing::Values(tstWarningCase{"WithALimit", "5.5", true},
                                           tstWarningCase{"WithoutALimit", "0", false}),
                         ftxCaseLabel<tstWarningCase>);

using MapCycle = tclServerFolderTest;

// The file refuses a comment line and a map without its file, and keeps a duplicate, which is a
// node of its own. The game's first time-limit change loads the first map of the file and each
// later one the next along it; a console change moves neither the game's place nor the
// library's. So the next map that the library announces a minute before the end is the map the
// game loads: at the start, on the duplicate, after the console's change and round the ring.
TEST_F(MapCycle, TheAnnouncedNextMapIsTheMapTheTimeLimitLoads) {
    vclFolder.fvoWriteFile("cstrike/mapcycle.txt",
                           "// comment\nNoSuchMap\n de_aztec \nde_aztec\n\nCS_Office\n");
    // 75 s a map. The console changes the second de_aztec after 30 s, after its 60-second
    // warning.
    const tstTranscript run = vclFolder.fstRun(
        "mp_timelimit 1.25\n/frames 2\n/connect Alice\n/put 1\n/advance 80\n/advance 80\n"
        "/advance 20\nchangelevel de_dust2\n/advance 80\n/advance 80\n/advance 20\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();

    for (const char* warning :
         {"...WARNING map not valid: // comment", "...WARNING map not valid: nosuchmap",
          "...WARNING duplicate map loaded: de_aztec"}) {
        EXPECT_EQ(run.finCountLines(std::string("console| ") + warning), 1) << warning << "\n"
                                                                            << run.ftxAll();
    }
    // Each time-limit change, and the next map that the library announced last before it.
    const std::string timeLimit = "game| time limit reached: ChangeLevel ";
    std::vector<std::string> announced;
    std::vector<std::string> changes;
    std::vector<std::string> maps;
    std::string lastAnnounced;
    for (const std::string& line : run.vtxLines) {
        const std::string nextMap = "(zORv) The next map will be ";
        const std::string text = line.rfind("hud| ", 0) == 0 ? ftxHudText(line) : "";
        if (text.rfind(nextMap, 0) == 0) {
            lastAnnounced = text.substr(nextMap.size());
            announced.push_back(lastAnnounced);
        }
        if (line.rfind(timeLimit, 0) == 0) {
            changes.push_back(line.substr(timeLimit.size()));
            EXPECT_EQ(changes.back(), lastAnnounced) << changes.size() << "\n" << run.ftxAll();
        }
        if (line.rfind("devserver| map ", 0) == 0) maps.push_back(line.substr(15));
    }
    const std::vector<std::string> expectedMaps = {"de_dust",  "de_aztec",  "de_aztec",
                                                   "de_dust2", "cs_office", "de_aztec"};
    EXPECT_EQ(maps, expectedMaps) << run.ftxAll();
    // de_dust2 came between the duplicate and cs_office; the last map announces the
    // duplicate, the node after the first.
    const std::vector<std::string> expectedAnnounced = {"de_aztec",  "de_aztec", "cs_office",
                                                        "cs_office", "de_aztec", "de_aztec"};
    EXPECT_EQ(announced, expectedAnnounced) << run.ftxAll();
}

}  // namespace
