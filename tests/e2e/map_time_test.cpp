// Map time and the map cycle end to end: the time-left warnings, the cycle file's warnings,
// and the cycle's position moving at each time-limit change of the game and at no other.
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

namespace {

// The texts of the HUD lines about the map, in order.
std::vector<std::string> fvtxHudTexts(const tstTranscript& run) {
    std::vector<std::string> texts;
    for (const std::string& line : run.fvtxChannel("hud")) {
        const std::size_t at = line.find(" text=\"");
        if (at == std::string::npos) continue;
        const std::string text = line.substr(at + 7, line.size() - at - 8);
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

// The file refuses a comment line and a map without its file, and keeps a duplicate, which
// is a node of its own: the 60-second warning names the next node after each map change.
TEST_F(MapCycle, AdvancesAtEachTimeLimitChangeAndNotAtTheConsole) {
    vclFolder.fvoWriteFile("cstrike/mapcycle.txt",
                           "// comment\nNoSuchMap\n de_aztec \nde_aztec\n\nCS_Office\n");
    // 75 s a map: the game changes the map itself at the end. The console changes cs_office
    // after 10 s, before its 60-second warning.
    const tstTranscript run = vclFolder.fstRun(
        "mp_timelimit 1.25\n/frames 2\n/connect Alice\n/put 1\n"
        "/advance 80\n/advance 80\nchangelevel de_dust2\n/advance 80\n/advance 20\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();

    for (const char* warning :
         {"...WARNING map not valid: // comment", "...WARNING map not valid: nosuchmap",
          "...WARNING duplicate map loaded: de_aztec"}) {
        EXPECT_EQ(run.finCountLines(std::string("console| ") + warning), 1) << warning << "\n"
                                                                            << run.ftxAll();
    }
    // de_dust -> de_aztec (time limit) -> cs_office (time limit) -> de_dust2 (console) ->
    // de_aztec (time limit), as the game picks them from the same file.
    const std::vector<std::string> maps = {"devserver| map de_aztec", "devserver| map cs_office",
                                           "devserver| map de_dust2", "devserver| map de_aztec"};
    int at = 0;
    for (const std::string& map : maps) {
        int found = -1;
        for (std::size_t i = static_cast<std::size_t>(at); i < run.vtxLines.size(); ++i) {
            if (run.vtxLines[i] == map) {
                found = static_cast<int>(i);
                break;
            }
        }
        ASSERT_GT(found, at) << map << "\n" << run.ftxAll();
        at = found;
    }

    std::vector<std::string> nextMaps;
    for (const std::string& text : fvtxHudTexts(run)) {
        const std::string prefix = "(zORv) The next map will be ";
        if (text.compare(0, prefix.size(), prefix) == 0)
            nextMaps.push_back(text.substr(prefix.size()));
    }
    // de_dust: the first node; de_aztec: the duplicate; de_dust2 after the console change:
    // still cs_office; the last de_aztec: round the ring to the first node.
    const std::vector<std::string> expected = {"de_aztec", "de_aztec", "cs_office", "de_aztec"};
    EXPECT_EQ(nextMaps, expected) << run.ftxAll();
}

}  // namespace
