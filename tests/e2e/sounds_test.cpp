// The sound command file read at start-up, driven by the development server: the reports on
// the console and in the general log, a CRLF file read as its LF twin, the sample file, and
// the map starts that precache no list while none is allowed.
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

namespace {

const std::string ctxSoundsFile = "cstrike/zorv/sounds.cfg";

// The console lines from the sound file's first report to its last.
std::vector<std::string> fvtxSoundReports(const tstTranscript& run) {
    const std::vector<std::string> console = run.fvtxChannel("console");
    std::vector<std::string> reports;
    bool inside = false;
    for (const std::string& line : console) {
        if (line == "(zORv) Loading sound commands from file:") inside = true;
        if (!inside) continue;
        reports.push_back(line);
        if (line == "(zORv) Sound command load completed." ||
            line == "(zORv) Load was aborted due to an error.") {
            break;
        }
    }
    return reports;
}

const std::string ctxFileWithFaults =
    "; test sounds\n"
    "[system]\n"
    "!c4_beep1\n"
    "test/one.wav\n"
    "test/missing.wav\n"
    "\n"
    "!second\n"
    "!third\n"
    "test/two.wav\n"
    "[public]\n"
    "!hi\n"
    "test/one.wav\n"
    "not a sound\n"
    "!never\n"
    "test/two.wav\n";

const std::vector<std::string> ctxReportsOfFaults = {
    "(zORv) Loading sound commands from file:",
    "  cstrike\\zorv\\sounds.cfg",
    "** WARNING: Expecting a valid sound file at line 5",
    "**          Found this instead: test/missing.wav",
    "** WARNING: Expecting a valid sound file at line 8",
    "**          Found this instead: !third",
    "** ERROR: Expecting a valid sound command, header or file at line 13",
    "**        Found this instead: not a sound",
    "(zORv) Sound command load completed."};

class SoundFile : public tclServerFolderTest {
protected:
    void SetUp() override {
        tclServerFolderTest::SetUp();
        vclFolder.fvoWriteFile("cstrike/sound/test/one.wav", "");
        vclFolder.fvoWriteFile("cstrike/sound/test/two.wav", "");
    }
};

TEST_F(SoundFile, StartUpReportsEachFaultByLineOnTheConsoleAndInTheGeneralLog) {
    vclFolder.fvoWriteFile(ctxSoundsFile, ctxFileWithFaults);
    const tstTranscript run = vclFolder.fstRun("/frames 2\n/quit\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_EQ(fvtxSoundReports(run), ctxReportsOfFaults) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(vclFolder.fvtxLogMessages(ctxGeneralLog), ctxReportsOfFaults))
        << vclFolder.ftxReadFile(ctxGeneralLog);
    // The sound file is the last of the start-up files, read before the game library starts.
    EXPECT_LT(run.finFind("console| (zORv) Loading popup message list from file:"),
              run.finFind("console| (zORv) Loading sound commands from file:"));
    EXPECT_LT(run.finFind("console| (zORv) Sound command load completed."),
              run.finFind("game| GiveFnptrsToDll (cstrike/dlls/mp.dll)"));
}

TEST_F(SoundFile, ACrlfFileReadsAsItsLfTwin) {
    std::string crlf;
    for (char c : ctxFileWithFaults) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    vclFolder.fvoWriteFile(ctxSoundsFile, crlf);
    const tstTranscript run = vclFolder.fstRun("/quit\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_EQ(fvtxSoundReports(run), ctxReportsOfFaults) << run.ftxAll();
}

TEST_F(SoundFile, AMissingFileAbortsTheLoadWithoutCompletion) {
    std::filesystem::remove(vclFolder.fpaPath() / ctxSoundsFile);
    const tstTranscript run = vclFolder.fstRun("/quit\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::vector<std::string> expected = {
        "(zORv) Loading sound commands from file:", "  cstrike\\zorv\\sounds.cfg",
        "** ERROR: cannot read from file", "(zORv) Load was aborted due to an error."};
    EXPECT_EQ(fvtxSoundReports(run), expected) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(vclFolder.fvtxLogMessages(ctxGeneralLog), expected));
    EXPECT_FALSE(run.fboHasLine("console| (zORv) Sound command load completed."));
}

// The sample server's file names only files it ships, so it loads without a warning.
TEST_F(SoundFile, TheSampleFileLoadsCleanly) {
    const tstTranscript run = vclFolder.fstRun("/quit\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_EQ(fvtxSoundReports(run),
              (std::vector<std::string>{
                  "(zORv) Loading sound commands from file:", "  cstrike\\zorv\\sounds.cfg",
                  "(zORv) Sound command load completed."}))
        << run.ftxAll();
}

// Every list starts not allowed, so no map start precaches a sound: not the first map, not
// one after the time limit, not one loaded by console command.
TEST_F(SoundFile, NoListIsPrecachedWhileNoneIsAllowed) {
    vclFolder.fvoWriteFile(ctxSoundsFile, ctxFileWithFaults);
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/game changelevel de_aztec\n/frames 3\nchangelevel de_dust2\n"
        "/frames 3\n/quit\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("precache| model sprites/lgtning.spr"), 3) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("precache", "sound")) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("precache", ".wav")) << run.ftxAll();
}

}  // namespace
