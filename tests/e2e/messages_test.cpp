// The operator's start-up files, the connection message and the popup messages as the
// development server drives them: the order of the start-up loads with their reports, what a
// joining human reads, the popup rotation with virtual time, and CRLF files read as LF files.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

namespace {

const std::string ctxBuiltIn = "This server is powered by the (zORv) Fieldhand Mod";
const std::string ctxGreeting = "(zORv) You are playing on map de_dust";

// The texts of the HUD lines, and echoed markers as "@TEXT", in transcript order. A HUD text
// that ends in a line break continues on the next transcript line ("hud| \"").
std::vector<std::string> fvtxHudTextsAndMarks(const tstTranscript& run) {
    std::vector<std::string> texts;
    for (const std::string& line : run.vtxLines) {
        if (line.rfind("console| mark ", 0) == 0) {
            texts.push_back("@" + line.substr(14));
            continue;
        }
        if (line.rfind("hud| ", 0) != 0) continue;
        const std::size_t at = line.find(" text=\"");
        if (at == std::string::npos) continue;
        std::string text = line.substr(at + 7);
        if (!text.empty() && text.back() == '"') text.pop_back();
        texts.push_back(text);
    }
    return texts;
}

using StartUpFiles = tclServerFolderTest;

// The map cycle, the users, the IP bans, the connection message, the popup messages and the
// sound commands, in that order, each reported on the console and in the general log, all
// before the game library hears of the engine.
TEST_F(StartUpFiles, AreReadInTheirOrderWithTheirReports) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", "\"STEAM_0:1:7\" \"Alice\" \"\" \"c\"\n");
    vclFolder.fvoWriteFile("cstrike/zorv/ipbanlist.cfg", "10.1.2.*\n");
    vclFolder.fvoWriteFile("cstrike/zorv/connmsg.txt", "Welcome\n");
    vclFolder.fvoWriteFile("cstrike/zorv/popupmsg.txt", "tip\n");
    vclFolder.fvoWriteFile("cstrike/zorv/sounds.cfg", "[public]\n!gg\nzorv/e2e_gg.wav\n");
    vclFolder.fvoWriteFile("cstrike/sound/zorv/e2e_gg.wav", "RIFF");
    const tstTranscript run = vclFolder.fstRun("/frames 3\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();

    // The IP ban list's path alone stands without indentation.
    const std::vector<std::string> reports = {"(zORv) Loading mapcycle from file:",
                                              "  cstrike\\mapcycle.txt",
                                              "(zORv) Mapcycle load completed.",
                                              "(zORv) Loading security information from file:",
                                              "  cstrike\\zorv\\users.cfg",
                                              "(zORv) Security file load completed.",
                                              "(zORv) Loading ip ban list from file:",
                                              "cstrike\\zorv\\ipbanlist.cfg",
                                              "(zORv) IP ban load completed.",
                                              "(zORv) Loading user connection message from file:",
                                              "  cstrike\\zorv\\connmsg.txt",
                                              "(zORv) User connection message load completed.",
                                              "(zORv) Loading popup message list from file:",
                                              "  cstrike\\zorv\\popupmsg.txt",
                                              "(zORv) Popup message load completed.",
                                              "(zORv) Loading sound commands from file:",
                                              "  cstrike\\zorv\\sounds.cfg",
                                              "(zORv) Sound command load completed."};
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"), reports)) << run.ftxAll();
    EXPECT_LT(run.finFind("console| " + reports.back()),
              run.finFind("game| GiveFnptrsToDll (cstrike/dlls/mp.dll)"))
        << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(vclFolder.fvtxLogMessages(ctxGeneralLog), reports))
        << vclFolder.ftxReadFile(ctxGeneralLog);
}

struct tstLineEnd {
    const char* vtxLabel;
    const char* vtxEnd;
};

class Messages : public tclServerFolderTestWithParam<tstLineEnd> {
protected:
    void fvoWrite(const std::string& relative, const std::vector<std::string>& lines) {
        vclFolder.fvoWriteFile(relative, ftxJoin(lines, GetParam().vtxEnd));
    }
};

TEST_P(Messages, AJoiningHumanReadsTheConnectionMessage) {
    fvoWrite("cstrike/zorv/connmsg.txt",
             {"; for the operator only", "  Welcome to the test server  ", "", "\tNo camping.",
              std::string(300, 'r'), "Bye"});
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/connect Alice\n/put 1\n/bot Zed\n/frames 3\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // Right after the greeting's head, empty lines kept, a long line in two.
    const std::vector<std::string> expected = {
        "You have been authenticated with Public privileges.",
        "",
        "Welcome to the test server",
        "",
        "No camping.",
        std::string(254, 'r'),
        std::string(46, 'r'),
        "Bye"};
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("client 1 console"), expected)) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("client 1 console", "for the operator")) << run.ftxAll();
    // A bot is not greeted.
    EXPECT_TRUE(run.fvtxChannel("client 2 console").empty()) << run.ftxAll();
}

// At 10 frames a second: the built-in line on the first regular frame, then the file's lines
// and the built-in line again, 600 s apart. The map greeting at 60 s is the only other HUD
// text.
TEST_P(Messages, PopupsRotateBuiltInLineFirstAtTheInterval) {
    fvoWrite("cstrike/zorv/popupmsg.txt",
             {"", "; for the operator only", "  Say timeleft for the time left  ", "",
              "\tNo camping", std::string(100, 'p')});
    const tstTranscript run = vclFolder.fstRun(
        "/frames 2\necho mark start\n/frames 1\necho mark first frame\n/advance 599.5\n"
        "echo mark 599.5 s\n/advance 1\necho mark 600.5 s\n/advance 1199\necho mark 1799.5 s\n"
        "/advance 1\necho mark 1800.5 s\n/advance 600\necho mark 2400.5 s\n",
        {"--fps", "10"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::vector<std::string> expected = {"@start",       ctxBuiltIn,
                                               "@first frame", ctxGreeting,
                                               "@599.5 s",     "Say timeleft for the time left",
                                               "@600.5 s",     "No camping",
                                               "@1799.5 s",    std::string(79, 'p'),
                                               "@1800.5 s",    ctxBuiltIn,
                                               "@2400.5 s"};
    EXPECT_EQ(fvtxHudTextsAndMarks(run), expected) << run.ftxAll();
    const std::vector<std::string> log = vclFolder.fvtxLogMessages(ctxGeneralLog);
    EXPECT_EQ(std::count(log.begin(), log.end(), ctxBuiltIn), 2)
        << vclFolder.ftxReadFile(ctxGeneralLog);
}

INSTANTIATE_TEST_SUITE_P(Cases, Messages,
                         ::testing::Values(tstLineEnd{"Lf", "\n"}, tstLineEnd{"Crlf", "\r\n"}),
                         ftxCaseLabel<tstLineEnd>);

}  // namespace
