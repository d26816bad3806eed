// The connection message and the popup messages read from real files in a server folder of the
// test's own: what a player's console gets, the popup rotation on a clock the tests move, the
// reports to the requester and the general log, and the odd files.
#include "services/connection_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "sim_test_engine.h"
#include "test_folder.h"
#include "tests/support/connection_messages_access.h"

namespace {

namespace fs = std::filesystem;

using tstTexts = std::vector<std::string>;

// The fake clock that SetUp installs as the clock source. fstRunSeconds adds 1000 ms after each
// tick, so each pass of its loop is one second of the run.
unsigned int vinFakeMs = 0;
unsigned int finFakeMs() {
    return vinFakeMs;
}

// After a successful load, the popup list holds this line before any line from popupmsg.txt. A
// failed first load leaves it out, and with a comment-only file it is the only popup shown.
const std::string ctxBuiltIn = "This server is powered by the (zORv) Fieldhand Mod";
// The loading report for the connection message. Its embedded line break splits it into two
// entries in general.log, while the console gets it whole with a line break added.
const std::string ctxConnLoading =
    "(zORv) Loading user connection message from file:\n  cstrike\\zorv\\connmsg.txt";
const std::string ctxConnCompleted = "(zORv) User connection message load completed.";
const std::string ctxPopupLoading =
    "(zORv) Loading popup message list from file:\n  cstrike\\zorv\\popupmsg.txt";
const std::string ctxPopupCompleted = "(zORv) Popup message load completed.";

// A failed read as the console reports it, without the final line break that each print adds. The
// blank before the embedded line break is kept, so the log's entry is "** ERROR: cannot read from
// connmsg.txt ".
std::string ftxCannotRead(const std::string& file) {
    return "** ERROR: cannot read from " + file + " \n(zORv) Load was aborted due to an error.";
}

// One HUD text as fstRunSeconds collects it: the zero-based second of the run whose tick showed
// it, and the text with its line break if the cut to HUD length left one.
struct tstPopup {
    int vinSecond;
    std::string vtxText;
    bool operator==(const tstPopup&) const = default;
};
void PrintTo(const tstPopup& popup, std::ostream* out) {
    *out << "{" << popup.vinSecond << ", \"" << popup.vtxText << "\"}";
}

class MessagesTest : public testing::Test {
protected:
    // Each test starts at 1000 ms on the fake clock with one player, Alice, at edict index 3.
    void SetUp() override {
        vclFolder.fvoEnter("zorv_msg_");
        vclEngine.fvoInstall();
        vinFakeMs = 1000;
        fvoSetClockSource(&finFakeMs);
        pst_ptrPlayer = vclEngine.fptAddPlayer(3, 42, "Alice", "terror", "STEAM_0:1:5");
    }
    void TearDown() override {
        vclEngine.fvoRestore();
        vclFolder.fvoLeave();
    }

    void fvoWrite(const std::string& name, const std::string& bytes) {
        vclFolder.fvoWriteFile("cstrike/zorv/" + name, bytes);
    }

    // What the player's console got, in order.
    tstTexts fstPlayerConsole() const {
        tstTexts texts;
        for (const auto& print : vclEngine.vstClientPrints) {
            // Every client print in these tests must be a console print to Alice's index 3, so a
            // print to anyone else fails the test.
            EXPECT_EQ(print.vinIndex, 3);
            EXPECT_EQ(print.vinPrintType, print_console);
            texts.push_back(print.vtxText);
        }
        return texts;
    }

    // Walks the stored list from its first line and checks the count of links against the stored
    // count, so a count that disagrees with the links fails.
    static tstTexts fstLines(const tclTextLine* line, int count) {
        tstTexts lines;
        for (; line != nullptr; line = line->vcl_ptrNext) lines.push_back(line->vtxText);
        EXPECT_EQ(static_cast<int>(lines.size()), count);
        return lines;
    }
    static tstTexts fstConnLines() {
        return fstLines(tstConnMsgAccess::fptFirstLine(vclConnMsg),
                        tstConnMsgAccess::finNumLines(vclConnMsg));
    }
    static tstTexts fstPopupLines() {
        return fstLines(tstPopupMsgAccess::fptFirstLine(vclPopupMsg),
                        tstPopupMsgAccess::finNumLines(vclPopupMsg));
    }

    // One frame a second, the popups ticked in each as the regular frame does; answers the HUD
    // texts shown, with the second of the run they came in.
    std::vector<tstPopup> fstRunSeconds(int seconds) {
        std::vector<tstPopup> shown;
        for (int second = 0; second < seconds; ++second) {
            // Only messages added during this tick are recorded, each by its first string. The
            // clock moves after the tick, so second 0 is ticked at the start time itself.
            const std::size_t before = vclEngine.vstMessages.size();
            vclPopupMsg.fvoTick();
            for (std::size_t i = before; i < vclEngine.vstMessages.size(); ++i) {
                shown.push_back({second, vclEngine.vstMessages[i].vstStrings.at(0)});
            }
            vinFakeMs += 1000;
        }
        return shown;
    }

    tclTestFolder vclFolder;
    tclSimTestEngine vclEngine;
    edict_t* pst_ptrPlayer = nullptr;
};

TEST_F(MessagesTest, ConnectionMessagePrintsEveryLineEmptyOnesToo) {
    // Both ends are trimmed. A whitespace-only line stays as an empty line, a line starting with
    // ';' is dropped, and a last line without a line break is still read.
    fvoWrite("connmsg.txt", "  Welcome to the server  \n\t \n; not shown\nNo camping.\nBye");
    vclConnMsg.fvoLoad();
    EXPECT_EQ(vclEngine.vstServerPrints,
              (tstTexts{ctxConnLoading + "\n", ctxConnCompleted + "\n"}));
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"),
              (tstTexts{"(zORv) Loading user connection message from file:",
                        "  cstrike\\zorv\\connmsg.txt", ctxConnCompleted}));

    // Each stored line reaches the console in file order with a line break appended.
    vclConnMsg.fvoPrintToPlayer(pst_ptrPlayer);
    EXPECT_EQ(fstPlayerConsole(),
              (tstTexts{"Welcome to the server\n", "\n", "No camping.\n", "Bye\n"}));

    // No player: the server console reads it.
    vclEngine.vstServerPrints.clear();
    vclConnMsg.fvoPrintToPlayer(nullptr);
    EXPECT_EQ(vclEngine.vstServerPrints,
              (tstTexts{"Welcome to the server\n", "\n", "No camping.\n", "Bye\n"}));
}

TEST_F(MessagesTest, UnreadableFilesKeepThePreviousLists) {
    // At start-up without files both lists stay empty: no message, and never a popup, not
    // even the built-in line.
    vclConnMsg.fvoLoad();
    vclPopupMsg.fvoLoad();
    EXPECT_EQ(vclEngine.vstServerPrints,
              (tstTexts{ctxConnLoading + "\n", ftxCannotRead("connmsg.txt") + "\n",
                        ctxPopupLoading + "\n", ftxCannotRead("popupmsg.txt") + "\n"}));
    EXPECT_EQ(
        vclFolder.fvtxLogMessages("general.log"),
        (tstTexts{
            "(zORv) Loading user connection message from file:", "  cstrike\\zorv\\connmsg.txt",
            "** ERROR: cannot read from connmsg.txt ", "(zORv) Load was aborted due to an error.",
            "(zORv) Loading popup message list from file:", "  cstrike\\zorv\\popupmsg.txt",
            "** ERROR: cannot read from popupmsg.txt ",
            "(zORv) Load was aborted due to an error."}));
    vclConnMsg.fvoPrintToPlayer(pst_ptrPlayer);
    EXPECT_TRUE(vclEngine.vstClientPrints.empty());
    // 1300 seconds is more than two 600-second intervals, so an empty list has had several chances
    // to show a popup and must show none.
    EXPECT_TRUE(fstRunSeconds(1300).empty());

    // Loaded once, then gone (or a folder in its place): the old lines stay.
    fvoWrite("connmsg.txt", "hello\n");
    fvoWrite("popupmsg.txt", "tip\n");
    vclConnMsg.fvoLoad();
    vclPopupMsg.fvoLoad();
    fs::remove(vclFolder.fpaPath() / "cstrike" / "zorv" / "connmsg.txt");
    fs::remove(vclFolder.fpaPath() / "cstrike" / "zorv" / "popupmsg.txt");
    // A folder at popupmsg.txt's path makes the read fail just as a missing file does.
    fs::create_directories(vclFolder.fpaPath() / "cstrike" / "zorv" / "popupmsg.txt");
    vclEngine.vstServerPrints.clear();
    vclConnMsg.fvoLoad();
    vclPopupMsg.fvoLoad();
    // Entries 1 and 3 are the second report of each load, each coming right after that load's
    // loading line.
    EXPECT_EQ(vclEngine.vstServerPrints[1], ftxCannotRead("connmsg.txt") + "\n");
    EXPECT_EQ(vclEngine.vstServerPrints[3], ftxCannotRead("popupmsg.txt") + "\n");
    EXPECT_EQ(fstConnLines(), tstTexts{"hello"});
    // The failed reload leaves the earlier list whole, with the built-in line still first and
    // "tip" after it.
    EXPECT_EQ(fstPopupLines(), (tstTexts{ctxBuiltIn, "tip"}));
}

TEST_F(MessagesTest, PopupsRotateBuiltInLineFirstOneIntervalApart) {
    fvoWrite("popupmsg.txt", "\n; a comment\n  Visit our forum  \n\n\tNo camping\n");
    vclPopupMsg.fvoLoad();
    EXPECT_EQ(fstPopupLines(), (tstTexts{ctxBuiltIn, "Visit our forum", "No camping"}));
    EXPECT_EQ(vclEngine.vstServerPrints,
              (tstTexts{ctxPopupLoading + "\n", ctxPopupCompleted + "\n"}));

    // The cleared timer shows the first line on the first frame.
    EXPECT_EQ(fstRunSeconds(2401), (std::vector<tstPopup>{{0, ctxBuiltIn + "\n"},
                                                          {600, "Visit our forum\n"},
                                                          {1200, "No camping\n"},
                                                          {1800, ctxBuiltIn + "\n"},
                                                          {2400, "Visit our forum\n"}}));
    // Each popup is logged as it was sent.
    const tstTexts log = vclFolder.fvtxLogMessages("general.log");
    // The last popup of the run, at second 2400, was "Visit our forum". The test expects one more
    // log entry after its text.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Visit our forum");
}

TEST_F(MessagesTest, NewIntervalCountsFromNowAndReloadStartsOverWithTheBuiltInLine) {
    fvoWrite("popupmsg.txt", "one\ntwo\n");
    vclPopupMsg.fvoLoad();
    // With the default 600-second interval, 100 seconds show only the built-in line at second 0.
    EXPECT_EQ(fstRunSeconds(100), (std::vector<tstPopup>{{0, ctxBuiltIn + "\n"}}));
    vclPopupMsg.fvoSetInterval(120.0f);
    EXPECT_EQ(vclPopupMsg.fflGetInterval(), 120.0f);
    // The new interval counts from when it was set. "one" comes 120 seconds into the next run and
    // "two" 120 seconds later, with nothing at the old 600-second mark.
    EXPECT_EQ(fstRunSeconds(250), (std::vector<tstPopup>{{120, "one\n"}, {240, "two\n"}}));
    // A reload between two popups: the next one, when its time comes, is the built-in line.
    fvoWrite("popupmsg.txt", "three\n");
    vclPopupMsg.fvoLoad();
    // The reload comes at the end of the 250-second run, 10 seconds after "two". The next popup
    // still waits out the remaining 110 seconds, but it starts over with the built-in line, and
    // "three" follows 120 seconds later.
    EXPECT_EQ(fstRunSeconds(250),
              (std::vector<tstPopup>{{110, ctxBuiltIn + "\n"}, {230, "three\n"}}));
}

TEST_F(MessagesTest, CommentOnlyPopupFileShowsTheBuiltInLineEveryInterval) {
    fvoWrite("popupmsg.txt", "; nothing yet\n\n");
    vclPopupMsg.fvoLoad();
    // The 1201 seconds cover seconds 0, 600 and 1200, and the built-in line is shown at each.
    EXPECT_EQ(fstRunSeconds(1201),
              (std::vector<tstPopup>{
                  {0, ctxBuiltIn + "\n"}, {600, ctxBuiltIn + "\n"}, {1200, ctxBuiltIn + "\n"}}));
}

TEST_F(MessagesTest, ReloadByAPlayerReportsToThatPlayerAndTheLog) {
    fvoWrite("connmsg.txt", "hi\n");
    // Given a player, fvoLoadFile sends the load reports to that player's console and none to the
    // server console. The popup read fails because no popupmsg.txt was written.
    vclConnMsg.fvoLoadFile(pst_ptrPlayer);
    vclPopupMsg.fvoLoadFile(pst_ptrPlayer);
    EXPECT_TRUE(vclEngine.vstServerPrints.empty());
    EXPECT_EQ(fstPlayerConsole(),
              (tstTexts{ctxConnLoading + "\n", ctxConnCompleted + "\n", ctxPopupLoading + "\n",
                        ftxCannotRead("popupmsg.txt") + "\n"}));
    // Seven entries: three for the connection load (its loading report split in two, then
    // completion) and four for the failed popup load.
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log").size(), 7u);
}

TEST_F(MessagesTest, LongLinesSplitAndLongCommentsStayComments) {
    const std::string long300(300, 'w');
    // This 300-character comment stays one comment and is dropped whole. The 300-character text
    // line splits into pieces of 254 and 46.
    const std::string comment300 = "; " + std::string(298, 'c');
    fvoWrite("connmsg.txt", long300 + "\n" + comment300 + "\nend\n");
    fvoWrite("popupmsg.txt", long300 + "\n" + comment300 + "\nend\n");
    vclConnMsg.fvoLoad();
    vclPopupMsg.fvoLoad();
    EXPECT_EQ(fstConnLines(), (tstTexts{std::string(254, 'w'), std::string(46, 'w'), "end"}));
    EXPECT_EQ(fstPopupLines(),
              (tstTexts{ctxBuiltIn, std::string(254, 'w'), std::string(46, 'w'), "end"}));
    // A HUD text is cut to 79 characters, its line break with it.
    const auto shown = fstRunSeconds(1201);
    // Popups come at seconds 0, 600 and 1200: the built-in line, then the 254-character piece cut
    // to 79 characters with its line break lost, then the 46-character piece with its line break.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].vtxText, std::string(79, 'w'));
    EXPECT_EQ(shown[2].vtxText, std::string(46, 'w') + "\n");
}

TEST_F(MessagesTest, CrlfFilesReadExactlyAsLfFiles) {
    const tstTexts lines = {"  first ", "", "; note", std::string(254, 'a'), std::string(260, 'b'),
                            "\tlast"};
    std::string lf, crlf;
    for (const std::string& line : lines) {
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    fvoWrite("connmsg.txt", lf);
    fvoWrite("popupmsg.txt", lf);
    vclConnMsg.fvoLoad();
    vclPopupMsg.fvoLoad();
    const tstTexts connFromLf = fstConnLines();
    const tstTexts popupFromLf = fstPopupLines();
    // The 260-character line splits into 254 and 6. "  first " and "\tlast" are trimmed, and the
    // empty line and the comment are left out of the popups.
    EXPECT_EQ(popupFromLf, (tstTexts{ctxBuiltIn, "first", std::string(254, 'a'),
                                     std::string(254, 'b'), std::string(6, 'b'), "last"}));

    fvoWrite("connmsg.txt", crlf);
    fvoWrite("popupmsg.txt", crlf);
    vclConnMsg.fvoLoad();
    vclPopupMsg.fvoLoad();
    EXPECT_EQ(fstConnLines(), connFromLf);
    EXPECT_EQ(fstPopupLines(), popupFromLf);
    // After the CRLF load, no connection line, split pieces included, may keep a carriage return.
    for (const std::string& line : fstConnLines()) {
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    }
}

}  // namespace
