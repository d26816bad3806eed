// The map cycle read from a real file in a server folder of the test's own, against the tests'
// engine: the ring, the reports, the long and odd lines, advancing, the time left and the
// map-end warnings.
#include "services/map_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "sim_test_engine.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;

using tstRing = std::vector<std::pair<int, std::string>>;

// The exact report every load prints before its per-line warnings: the game folder "cstrike", a
// backslash, then the value of the "mapcyclefile" cvar. Tests compare whole console strings
// against it, so any change of wording or spacing fails every load test.
const std::string ctxLoading = "(zORv) Loading mapcycle from file:\n  cstrike\\mapcycle.txt\n";
const std::string ctxCompleted = "(zORv) Mapcycle load completed.\n";

// Each test gets a temporary server folder and an installed simulated engine, while vclMap is one
// shared object. SetUp therefore asserts that the ring starts empty, so a test that leaves a ring
// behind makes the next test stop in its SetUp.
class MapCycleTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder is entered before the engine is installed. TearDown undoes the two in the
        // reverse order.
        vclFolder.fvoEnter("zorv_map_");
        vclEngine.fvoInstall();
        // The cvar value "mapcycle.txt" and the folder path "cstrike/mapcycle.txt" used by
        // fvoWriteCycle have to agree, or every load reads nothing.
        vclEngine.fvoSetCvar("mapcyclefile", "mapcycle.txt");
        ASSERT_EQ(vclMap.pst_ptrFirstMap, nullptr);
    }
    void TearDown() override {
        vclEngine.fvoRestore();
        vclFolder.fvoLeave();
    }

    // Writes the bytes exactly as given, adding no final line break. Tests can therefore set CRLF
    // endings, lone carriage returns or a last line with no break.
    void fvoWriteCycle(const std::string& bytes) {
        vclFolder.fvoWriteFile("cstrike/mapcycle.txt", bytes);
    }

    // Loads and answers what the server console got.
    std::vector<std::string> fstLoad(const std::string& bytes) {
        fvoWriteCycle(bytes);
        // Cleared before the load, so the returned vector holds only this load's reports and
        // nothing from SetUp or earlier loads.
        vclEngine.vstServerPrints.clear();
        vclMap.fvoLoadMapCycle();
        return vclEngine.vstServerPrints;
    }

    // Walks the ring once from the first node; it must come back to the first node with the
    // numbers 1..n in order.
    static tstRing fstRing() {
        // The walk follows pst_ptrNext from the first node and records each node's number and
        // name.
        tstRing ring;
        const tstMapCycle* node = vclMap.pst_ptrFirstMap;
        // The 10000 cap ends the walk when the links never lead back to the first node, so a
        // broken ring fails the test instead of hanging it.
        while (node != nullptr && ring.size() < 10000) {
            ring.push_back({node->vinMapNumber, node->vtxMapName});
            node = node->pst_ptrNext;
            // Stopping on the return to the first node records each node once. For a ring a→b→c→a
            // the walk holds three entries.
            if (node == vclMap.pst_ptrFirstMap) break;
        }
        // The loop can also end on a null link or on the cap. In both cases node is not the first
        // node, and the ring is reported as not closed. An empty cycle passes because the first
        // node is null.
        EXPECT_TRUE(vclMap.pst_ptrFirstMap == nullptr || node == vclMap.pst_ptrFirstMap)
            << "ring not closed";
        // Every node must carry its 1-based position: the third node found must be numbered 3.
        for (std::size_t i = 0; i < ring.size(); ++i) {
            EXPECT_EQ(ring[i].first, static_cast<int>(i + 1));
        }
        return ring;
    }

    tclTestFolder vclFolder;
    tclSimTestEngine vclEngine;
};

// Trace: "  De_Dust " is trimmed and lowered to "de_dust" as map 1. The empty line and the line of
// spaces and a tab are skipped. "CS_ITALY\t" becomes map 2. The last line, "de_aztec", has no line
// break and is still read, as map 3.
TEST_F(MapCycleTest, LoadsTrimmedLowerCaseNamesIntoAClosedNumberedRing) {
    const auto reports = fstLoad("  De_Dust \n\n \t \nCS_ITALY\t\nde_aztec");
    EXPECT_EQ(reports, (std::vector<std::string>{ctxLoading, ctxCompleted}));
    EXPECT_EQ(fstRing(), (tstRing{{1, "de_dust"}, {2, "cs_italy"}, {3, "de_aztec"}}));
    // The general log gets the same reports without the appended line break.
    EXPECT_EQ(
        vclFolder.fvtxLogMessages("general.log"),
        (std::vector<std::string>{"(zORv) Loading mapcycle from file:", "  cstrike\\mapcycle.txt",
                                  "(zORv) Mapcycle load completed."}));
}

TEST_F(MapCycleTest, RefusesInvalidAndSlashLinesAndKeepsDuplicates) {
    // Only names in this list are answered as invalid by the simulated engine.
    vclEngine.vstInvalidMaps = {"bad_map"};
    // Trace: "// De_Nuke for later" is lowered and refused without asking the engine. "Bad_Map" is
    // lowered, asked, and refused by the engine. "DE_DUST" is warned about as a duplicate but
    // still added as map 2. "  //x" is trimmed and then refused.
    const auto reports = fstLoad("de_dust\n// De_Nuke for later\nBad_Map\nDE_DUST\n  //x\n");
    EXPECT_EQ(reports, (std::vector<std::string>{ctxLoading,
                                                 "...WARNING map not valid: // de_nuke for later\n",
                                                 "...WARNING map not valid: bad_map\n",
                                                 "...WARNING duplicate map loaded: de_dust\n",
                                                 "...WARNING map not valid: //x\n", ctxCompleted}));
    EXPECT_EQ(fstRing(), (tstRing{{1, "de_dust"}, {2, "de_dust"}}));
    // "//" lines never reach the engine.
    EXPECT_EQ(vclEngine.vstAskedMaps, (std::vector<std::string>{"de_dust", "bad_map", "de_dust"}));
    // The lookup ignores case ("DE_Dust" is found) but compares whole names: "de_dus" is not
    // found.
    EXPECT_TRUE(vclMap.fboIsInMapCycle("DE_Dust"));
    EXPECT_FALSE(vclMap.fboIsInMapCycle("bad_map"));
    EXPECT_FALSE(vclMap.fboIsInMapCycle("de_dus"));
    EXPECT_EQ(vclMap.ftxGetMapByNumber(1), "de_dust");
    EXPECT_EQ(vclMap.ftxGetMapByNumber(2), "de_dust");
    // Any number outside 1..2, including 0 and negative numbers, answers an empty name.
    for (int number : {0, -1, 3}) EXPECT_EQ(vclMap.ftxGetMapByNumber(number), "") << number;
}

// A name that could leave the maps folder names no map, whatever the engine would say of it.
TEST_F(MapCycleTest, RefusesNamesThatLeaveTheFolderWithoutAskingTheEngine) {
    // Relative parts, backslashes, a drive colon and a double dot are each refused. Only "de_dust"
    // is ever asked of the engine.
    const auto reports =
        fstLoad("../maps/de_dust2\nmaps\\de_dust2\nc:de_dust\nde..dust\nde_dust\n");
    EXPECT_EQ(reports,
              (std::vector<std::string>{ctxLoading, "...WARNING map not valid: ../maps/de_dust2\n",
                                        "...WARNING map not valid: maps\\de_dust2\n",
                                        "...WARNING map not valid: c:de_dust\n",
                                        "...WARNING map not valid: de..dust\n", ctxCompleted}));
    EXPECT_EQ(fstRing(), (tstRing{{1, "de_dust"}}));
    EXPECT_EQ(vclEngine.vstAskedMaps, (std::vector<std::string>{"de_dust"}));
}

// Pieces are 79 characters long (see the next test). In the CRLF file the carriage return after
// the 79-character line is its 80th character, just past a full piece, and it must still not
// become a map. The 78-character line keeps its carriage return inside one piece.
TEST_F(MapCycleTest, CrlfFilesReadAsLfFiles) {
    const std::string long79(79, 'm');
    const std::string long78(78, 'n');
    // The empty line is skipped in both files. "  cs_office  " is trimmed the same way in both.
    const std::string lines[] = {"de_dust", long79, long78, "  cs_office  ", "", "de_inferno"};
    std::string lf, crlf;
    for (const auto& line : lines) {
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    fstLoad(lf);
    const tstRing fromLf = fstRing();
    // Emptied between loads, so a failed second load cannot pass by leaving the first ring in
    // place.
    vclMap.fvoRemoveAllMaps();
    fstLoad(crlf);
    EXPECT_EQ(fstRing(), fromLf);
    EXPECT_EQ(
        fromLf,
        (tstRing{{1, "de_dust"}, {2, long79}, {3, long78}, {4, "cs_office"}, {5, "de_inferno"}}));

    // A carriage return that stands alone is part of the name.
    vclMap.fvoRemoveAllMaps();
    // Only a carriage return directly before a line feed is dropped. "de_a\rde_b\r\r\n" keeps
    // "de_a\rde_b\r", and "de_c\r" at the end of the file keeps its return.
    fstLoad("de_a\rde_b\r\r\nde_c\r");
    EXPECT_EQ(fstRing(), (tstRing{{1, "de_a\rde_b\r"}, {2, "de_c\r"}}));
}

// A line of 100 characters, 79 of 'a' and 21 of 'b', gives two maps: the first 79 characters, then
// the remaining 21.
TEST_F(MapCycleTest, LongLinesAreReadIn79CharacterPieces) {
    const std::string head(79, 'a');
    const std::string tail(21, 'b');
    const std::string comment = "//" + std::string(77, 'c');
    // The second line is 79 + 7 + 80 characters. Its first piece is the 79-character "//" comment.
    // The next piece is "de_nuke" plus 72 'd' (7 + 72 = 79). The last piece is the remaining 8
    // 'd'.
    const auto reports =
        fstLoad(head + tail + "\n" + comment + "de_nuke" + std::string(80, 'd') + "\nde_last\n");
    EXPECT_EQ(fstRing(), (tstRing{{1, head}, {2, tail}, {3, "de_last"}}));
    // The rest of an over-long "//" line belongs to it: refused too, never asked of the engine.
    EXPECT_EQ(reports,
              (std::vector<std::string>{
                  ctxLoading, "...WARNING map not valid: " + comment + "\n",
                  "...WARNING map not valid: de_nuke" + std::string(72, 'd') + "\n",
                  "...WARNING map not valid: " + std::string(8, 'd') + "\n", ctxCompleted}));
    // Neither continuation piece of the comment line reaches the engine.
    EXPECT_EQ(vclEngine.vstAskedMaps, (std::vector<std::string>{head, tail, "de_last"}));
}

// A good load comes first, so the test can check that both failed loads keep this two-map ring.
TEST_F(MapCycleTest, AnUnreadableFileLeavesTheCycleAsItWas) {
    fstLoad("de_dust\nde_aztec\n");
    // The error text is split around the file name. The abort note follows it in the same print,
    // so each failure is exactly one console line after the loading report.
    const std::string aborted = "...error - cannot read from mapcycle file: cstrike\\";
    const std::string again = "\n(zORv) Load was aborted due to an error.\n";

    // Removing the file after a successful load makes the next read fail.
    fs::remove(vclFolder.fpaPath() / "cstrike" / "mapcycle.txt");
    vclEngine.vstServerPrints.clear();
    vclMap.fvoLoadMapCycle();
    EXPECT_EQ(vclEngine.vstServerPrints,
              (std::vector<std::string>{ctxLoading, aborted + "mapcycle.txt" + again}));

    // An empty "mapcyclefile" names the game folder itself, which is no readable file.
    vclEngine.fvoSetCvar("mapcyclefile", "");
    // Cleared so only the second failed load's reports are compared.
    vclEngine.vstServerPrints.clear();
    vclMap.fvoLoadMapCycle();
    EXPECT_EQ(vclEngine.vstServerPrints,
              (std::vector<std::string>{"(zORv) Loading mapcycle from file:\n  cstrike\\\n",
                                        aborted + again}));
    // Neither failed load touched the ring or its numbering.
    EXPECT_EQ(fstRing(), (tstRing{{1, "de_dust"}, {2, "de_aztec"}}));
}

// One advance sets a current position, so the test can show the reload clearing it as well as the
// ring.
TEST_F(MapCycleTest, ReloadClearsTheOldCycleAndItsPosition) {
    fstLoad("de_dust\nde_aztec\n");
    vclMap.fvoAdvanceMap();
    fstLoad("cs_italy\n");
    EXPECT_EQ(fstRing(), (tstRing{{1, "cs_italy"}}));
    // After the reload no map is current, although the new ring has a node.
    EXPECT_EQ(vclMap.pst_ptrCurrentMap, nullptr);
    // The mapload log holds only this single line: the reload writes nothing more there.
    EXPECT_EQ(vclFolder.fvtxLogMessages("mapload.log"),
              std::vector<std::string>{"** SERVER SHUTDOWN - 5.50.13 **"});
    const auto general = vclFolder.fvtxLogMessages("general.log");
    // The old maps are logged in ring order between a start line and an end line. std::search
    // finds this run of consecutive lines anywhere in the general log.
    const std::vector<std::string> removal = {"Start of remove: ", "About to remove: de_dust",
                                              "About to remove: de_aztec", "End of remove. "};
    EXPECT_NE(std::search(general.begin(), general.end(), removal.begin(), removal.end()),
              general.end());
}

TEST_F(MapCycleTest, AnEmptyFileGivesAnEmptyCycle) {
    EXPECT_EQ(fstLoad(""), (std::vector<std::string>{ctxLoading, ctxCompleted}));
    EXPECT_EQ(vclMap.pst_ptrFirstMap, nullptr);
    // With no ring, every accessor answers empty: no next name, no next node, and advancing leaves
    // the current map null.
    EXPECT_EQ(vclMap.ftxGetNextMap(), "");
    EXPECT_EQ(vclMap.fptGetNextNode(), nullptr);
    vclMap.fvoAdvanceMap();
    EXPECT_EQ(vclMap.pst_ptrCurrentMap, nullptr);
    EXPECT_FALSE(vclMap.fboIsInMapCycle(""));

    vclEngine.vstServerPrints.clear();
    // A null caller sends the list to the server console. An empty ring prints the placeholder
    // line between the header and the footer.
    vclMap.fvoShowMapCycle(nullptr);
    EXPECT_EQ(vclEngine.vstServerPrints,
              (std::vector<std::string>{"(zORv) Map Cycle:\n\n", "  < no maps found >\n\n",
                                        "\n(zORv) End list. Press <pgup>/<pgdn> to view.\n"}));

    // Removing from an empty ring logs only the start line. The assertion that it is the last log
    // line shows no end line follows it.
    vclMap.fvoRemoveAllMaps();
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log").back(), "Start of remove: ");
}

TEST_F(MapCycleTest, AdvancingWalksTheRingAndTheListMarksTheNextMap) {
    fstLoad("a\nb\nc\n");
    // Before any advance the current map is null, and the next map is the first node, "a".
    EXPECT_EQ(vclMap.ftxGetNextMap(), "a");
    const std::vector<std::string> expected = {"b", "c", "a", "b"};
    // Each advance moves one node. From c the ring wraps to a, so four advances end with next map
    // "b".
    for (const auto& next : expected) {
        vclMap.fvoAdvanceMap();
        EXPECT_EQ(vclMap.ftxGetNextMap(), next);
    }

    vclEngine.vstServerPrints.clear();
    // The list numbers maps with a padded width and marks only the next map, here map 2.
    vclMap.fvoShowMapCycle(nullptr);
    EXPECT_EQ(vclEngine.vstServerPrints,
              (std::vector<std::string>{"(zORv) Map Cycle:\n\n", "   1: a\n",
                                        "   2: b <-( next map )\n", "   3: c\n",
                                        "\n(zORv) End list. Press <pgup>/<pgdn> to view.\n"}));

    vclMap.fvoRemoveAllMaps();
    // In a one-map ring the next node of the only map is itself, however often it advances.
    fstLoad("solo\n");
    vclMap.fvoAdvanceMap();
    EXPECT_EQ(vclMap.ftxGetNextMap(), "solo");
    vclMap.fvoAdvanceMap();
    EXPECT_EQ(vclMap.ftxGetNextMap(), "solo");
}

TEST_F(MapCycleTest, TheListGoesToACallingPlayer) {
    // The player is added at index 1, so the list must go to client index 1 and not to the
    // console.
    edict_t* caller = vclEngine.fptAddPlayer(1, 11, "Alice", "terror", "STEAM_0:1:1");
    fstLoad("de_dust\n");
    vclMap.fvoShowMapCycle(caller);
    // Three client prints: the header, one map line and the footer. Index 1 is the map line.
    ASSERT_EQ(vclEngine.vstClientPrints.size(), 3u);
    EXPECT_EQ(vclEngine.vstClientPrints[1].vinIndex, 1);
    EXPECT_EQ(vclEngine.vstClientPrints[1].vtxText, "   1: de_dust <-( next map )\n");
}

TEST_F(MapCycleTest, TimeLeftWithAndWithoutATimeLimit) {
    const struct {
        float limit;
        float elapsed;
        float left;
        const char* text;
    } cases[] = {
        {20.0f, 125.5f, 1074.5f, "00:17:54"},     {100.0f, 500.0f, 5500.0f, "01:31:40"},
        {1.0f, 1.0f, 59.0f, "00:00:59"},          {0.0f, 50.0f, -1.0f, "99:99:99"},
        {-5.0f, 10.0f, 0.0f, "00:00:00"},         {1.0f, 90.0f, 0.0f, "00:00:00"},
        {6000.0f, -4.0f, 360000.0f, "100:00:00"},
    };
    for (const auto& c : cases) {
        // The cvar is stored as text ("20.000000") and read back as a number.
        vclEngine.fvoSetCvar("mp_timelimit", std::to_string(c.limit));
        vclEngine.vstGlobals.time = c.elapsed;
        EXPECT_FLOAT_EQ(vclMap.fflGetTimeLeft(), c.left) << c.limit << " " << c.elapsed;
        EXPECT_EQ(vclMap.ftxGetTimeLeft(), c.text) << c.limit << " " << c.elapsed;
    }
    vclEngine.fvoSetCvar("mp_timelimit", std::to_string(20.0f));
    // With no engine globals the elapsed time counts as 0, so the whole 1200 s is left and there
    // is no current map name.
    tclEngineGlobals::pst_ptrGlobalVars = nullptr;
    EXPECT_EQ(vclMap.fflGetElapsed(), 0.0f);
    EXPECT_EQ(vclMap.fflGetTimeLeft(), 1200.0f);
    EXPECT_EQ(vclMap.ftxGetCurrentMap(), "");
}

// Cases and expected stored values. Values up to 600 minutes are stored as given, negatives
// included. 1000 and NaN are stored as 600.
TEST_F(MapCycleTest, SettingTheTimeLimitRestartsTheMapClock) {
    const struct {
        float minutes;
        float stored;
    } cases[] = {{0.25f, 0.25f},
                 {1000.0f, 600.0f},
                 {600.0f, 600.0f},
                 {-3.0f, -3.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 600.0f}};
    for (const auto& c : cases) {
        vclEngine.vstGlobals.time = 900.0f;
        vclMap.fvoSetTimeLimit(c.minutes);
        EXPECT_EQ(vclEngine.fflCvar("mp_timelimit"), c.stored) << c.minutes;
        // Every call, whatever its value, sets the engine clock back to 1 second.
        EXPECT_EQ(vclEngine.vstGlobals.time, 1.0f);
    }
    vclMap.fvoSetTimeLimit(0.25f);
    // 0.25 min is 15 s, minus the clock's 1 s, gives 14 s left.
    EXPECT_EQ(vclMap.fflGetTimeLeft(), 14.0f);
    EXPECT_EQ(vclMap.ftxGetCurrentMap(), "de_dust");
}

TEST_F(MapCycleTest, MapEndWarningsAtTheirSecondsOnly) {
    // A player is needed for the centre print. Its client index is not checked here.
    vclEngine.fptAddPlayer(1, 11, "Alice", "terror", "STEAM_0:1:1");
    fstLoad("de_dust\ncs_italy\n");
    // A limit of 10 minutes gives 600 s. No advance is made, so the next map named is the first,
    // de_dust.
    vclEngine.fvoSetCvar("mp_timelimit", std::to_string(10.0f));
    // The cases count time left in whole seconds with the fraction dropped. Elapsed 299.5 and 300
    // both leave 300 → the five-minute notice; 300.5 leaves 299 → nothing. Elapsed 540 leaves 60 →
    // the next-map notice. Elapsed 586.5 and 587 leave 13 → the centre print; 588 leaves 12 →
    // nothing.
    const struct {
        float elapsed;
        const char* status;
        const char* centre;
    } cases[] = {
        {300.0f, "(zORv) The map will change to de_dust in 5 minutes.", nullptr},
        {299.5f, "(zORv) The map will change to de_dust in 5 minutes.", nullptr},
        {300.5f, nullptr, nullptr},
        {540.0f, "(zORv) The next map will be de_dust", nullptr},
        {587.0f, nullptr, "The map will change to de_dust"},
        {586.5f, nullptr, "The map will change to de_dust"},
        {588.0f, nullptr, nullptr},
        {0.0f, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        vclEngine.vstMessages.clear();
        vclEngine.vstClientPrints.clear();
        vclEngine.vstGlobals.time = c.elapsed;
        vclMap.fvoCheckMapEndWarnings();
        // The status notice is one engine message whose first string is the text. The same text is
        // also the last general-log line.
        ASSERT_EQ(vclEngine.vstMessages.size(), c.status != nullptr ? 1u : 0u);
        if (c.status != nullptr) {
            EXPECT_EQ(vclEngine.vstMessages[0].vstStrings[0], c.status);
            EXPECT_EQ(vclFolder.fvtxLogMessages("general.log").back(), c.status);
        }
        ASSERT_EQ(vclEngine.vstClientPrints.size(), c.centre != nullptr ? 1u : 0u);
        if (c.centre != nullptr) {
            EXPECT_EQ(vclEngine.vstClientPrints[0].vtxText, c.centre);
            // The centre text goes to the player with print type 1.
            EXPECT_EQ(vclEngine.vstClientPrints[0].vinPrintType, 1);
        }
    }
    // Without a time limit there is nothing to warn about.
    vclEngine.fvoSetCvar("mp_timelimit", std::to_string(0.0f));
    vclEngine.vstMessages.clear();
    vclEngine.vstClientPrints.clear();
    vclMap.fvoCheckMapEndWarnings();
    EXPECT_TRUE(vclEngine.vstMessages.empty());
    EXPECT_TRUE(vclEngine.vstClientPrints.empty());
}

}  // namespace
