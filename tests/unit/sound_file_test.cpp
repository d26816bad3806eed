// The sound command file read from a server folder of the test's own, against the tests'
// engine: the lists it builds, its line-numbered reports on the console and in the general
// log, the limits, CRLF files and over-long lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/header_constants.h"
#include "services/sound_lists.h"
#include "services/sound_manager.h"
#include "sim_test_engine.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;

// The first report of every load, sent to the console as one text; the general log keeps it as two
// messages split at the inner line break, as the first test expects.
const std::string ctxLoading =
    "(zORv) Loading sound commands from file:\n  cstrike\\zorv\\sounds.cfg\n";
// The last report of a load that could open the file, printed even after errors or warnings; only
// an unreadable file gives a different ending.
const std::string ctxCompleted = "(zORv) Sound command load completed.\n";

// All five lists, so a loop can check their switches, reset them or count their commands without
// naming each one.
std::vector<tclSoundCmdList*> fstLists() {
    return {&vclSystemSounds, &vclAdminSounds, &vclPublicSounds, &vclBotSounds, &vclDamageSounds};
}

// A list as text: each command with its files, "name(file,file)", blank-separated; a disabled
// command has a "-" before its name.
std::string ftxDescribe(const tclSoundCmdList& list) {
    std::string text;
    for (int index = 0; index < list.vinNumCommands; ++index) {
        const tclSoundCmd& command = list.vclCommands[index];
        // A blank only goes between commands, so an empty list describes as "", which the cases
        // use as their expected text.
        if (!text.empty()) text += " ";
        text += (command.vboEnabled ? "" : "-") + command.vtxName + "(";
        for (int file = 0; file < command.vinNumFiles; ++file) {
            if (file > 0) text += ",";
            // A command keeps indexes into the shared file list, not names, so each name is looked
            // up there.
            text += vclSndFileList.ftxGetFile(command.vinFileIndex[file]);
        }
        // A command that got no file still shows its brackets, as in "first()".
        text += ")";
    }
    return text;
}

class SoundFileTest : public testing::Test {
protected:
    void SetUp() override {
        vclFolder.fvoEnter("zorv_soundfile_");
        // The sound folder must exist before the files are written, since an ofstream does not
        // create folders; it also makes "misc" a folder, which the line tests at the end rely on.
        fs::create_directories(vclFolder.fpaPath() / "cstrike" / "sound" / "misc");
        vclEngine.fvoInstall();
        // Six readable files: an upper-case twin of a.wav, a name with a blank and a name that is
        // only ".wav"; any other name, such as misc/none.wav, is missing.
        for (const char* name :
             {"misc/a.wav", "misc/b.wav", "misc/c.wav", "misc/A.WAV", "misc/my file.wav", ".wav"}) {
            fvoMakeSound(name);
        }
    }
    void TearDown() override {
        vclEngine.fvoRestore();
        vclFolder.fvoLeave();
    }

    void fvoMakeSound(const std::string& name) const {
        // Four bytes, so the file exists and is not empty.
        std::ofstream(vclFolder.fpaPath() / "cstrike" / "sound" / name) << "RIFF";
    }
    void fvoWriteFile(const std::string& bytes) const {
        // Always the one path that ctxLoading names.
        vclFolder.fvoWriteFile("cstrike/zorv/sounds.cfg", bytes);
    }

    // Loads and answers what the server console got.
    std::vector<std::string> fstLoad(const std::string& bytes) {
        fvoWriteFile(bytes);
        // Only this load's prints are returned; what installing printed is dropped.
        vclEngine.vstServerPrints.clear();
        // Loading without a requester, so every report goes to the server console.
        vclSoundManager.fvoLoad();
        return vclEngine.vstServerPrints;
    }

    tclTestFolder vclFolder;
    tclSimTestEngine vclEngine;
};

TEST_F(SoundFileTest, ValidFileFillsTheFiveListsAndLeavesTheirSwitchesAlone) {
    const std::vector<std::string> reports = fstLoad(
        "; the sounds of this server\n"
        "\n"
        "[system]\n"
        "  !c4_beep1\t\n"
        "misc/a.wav\n"
        "\tmisc/b.wav  \n"
        "!Hello\n"
        "misc/A.WAV\n"
        "[admin]\n"
        "; comments anywhere\n"
        "!hello\n"
        "misc/a.wav\n"
        "misc/my file.wav\n"
        "[bot]\n"
        "!randombotsound\n"
        ".wav\n"
        "[damage]\n"
        "!death\n"
        "misc/c.wav\n"
        "[public]\n"
        "!hi\n"
        "misc/b.wav\n"
        "[system]\n"
        "!c4_beep1\n"
        "misc/c.wav\n"
        "misc/a.wav\n");
    // No report at all: the blanks and tabs around lines are trimmed, and comments and empty lines
    // are skipped wherever they stand.
    EXPECT_EQ(reports, (std::vector<std::string>{ctxLoading, ctxCompleted}));
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"),
              (std::vector<std::string>{
                  "(zORv) Loading sound commands from file:", "  cstrike\\zorv\\sounds.cfg",
                  "(zORv) Sound command load completed."}));

    // The second [system] section adds to the existing c4_beep1: misc/c.wav is appended and
    // misc/a.wav is not repeated. "Hello" here and "hello" in admin keep their letter case and
    // stay apart.
    EXPECT_EQ(ftxDescribe(vclSystemSounds),
              "c4_beep1(misc/a.wav,misc/b.wav,misc/c.wav) Hello(misc/A.WAV)");
    EXPECT_EQ(ftxDescribe(vclAdminSounds), "hello(misc/a.wav,misc/my file.wav)");
    EXPECT_EQ(ftxDescribe(vclBotSounds), "randombotsound(.wav)");
    EXPECT_EQ(ftxDescribe(vclDamageSounds), "death(misc/c.wav)");
    EXPECT_EQ(ftxDescribe(vclPublicSounds), "hi(misc/b.wav)");
    // Each distinct name once, in the order first met.
    EXPECT_EQ(vclSndFileList.vinNumFiles, 6);
    // First met: a.wav 0, b.wav 1, A.WAV 2, then in admin "my file.wav" 3 (a.wav is already
    // there), .wav 4 and c.wav 5.
    EXPECT_EQ(vclSndFileList.ftxGetFile(3), "misc/my file.wav");
    // Loading fills the lists but sets none of the three switches, which stay false after a fresh
    // install.
    for (tclSoundCmdList* list : fstLists()) {
        EXPECT_FALSE(list->vboOn) << list->vtxHeader;
        EXPECT_FALSE(list->vboAllowed) << list->vtxHeader;
        EXPECT_FALSE(list->vboReady) << list->vtxHeader;
    }
}

struct tstReportCase {
    const char* vtxName;
    const char* vtxFile;
    // The reports between the first and the last.
    std::vector<std::string> vtxReports;
    // The expected descriptions of the system and admin lists; the other three lists are not
    // checked.
    const char* vtxSystemList;
    const char* vtxAdminList;
};

const tstReportCase cstReportCases[] = {
    {"FirstLineNotAHeader",
     "; comment\n\nhello\n[system]\n!a\nmisc/a.wav\n",
     {"** ERROR: Expecting a valid sound command header at line 3\n"
      "**        Found this instead: hello\n"},
     "",
     ""},
    {"HeaderInOtherLetterCase",
     "[system]\n!a\nmisc/a.wav\n[Admin]\n!b\nmisc/b.wav\n",
     {"** ERROR: Expecting a valid sound command header at line 4\n"
      "**        Found this instead: [Admin]\n"},
     "a(misc/a.wav)",
     ""},
    {"EmptyHeader",
     "[]\n",
     {"** ERROR: Expecting a valid sound command header at line 1\n"
      "**        Found this instead: []\n"},
     "",
     ""},
    {"FileRightAfterAHeader",
     "[system]\n!a\nmisc/a.wav\n[admin]\nmisc/b.wav\n!b\nmisc/c.wav\n",
     {"** WARNING: Expecting a valid sound command or header at line 5\n"
      "**          Found this instead: misc/b.wav\n"},
     "a(misc/a.wav)",
     ""},
    {"CommandWithABlankInside",
     "[admin]\n!ok\nmisc/a.wav\n!not ok\nmisc/b.wav\n",
     {"** ERROR: Expecting a valid sound command at line 4\n"
      "**        Found this instead: !not ok\n"},
     "",
     "ok(misc/a.wav)"},
    {"CommandWithATabInside",
     "[admin]\n!not\tok\n",
     {"** ERROR: Expecting a valid sound command at line 2\n"
      "**        Found this instead: !not\tok\n"},
     "",
     ""},
    {"BangAlone",
     "[admin]\n  !  \n",
     {"** ERROR: Expecting a valid sound command at line 2\n"
      "**        Found this instead: !\n"},
     "",
     ""},
    {"CommandRightAfterACommand",
     "[system]\n!first\n!second\nmisc/a.wav\nmisc/b.wav\n",
     {"** WARNING: Expecting a valid sound file at line 3\n"
      "**          Found this instead: !second\n"},
     "first(misc/a.wav,misc/b.wav)",
     ""},
    {"HeaderRightAfterACommand",
     "[system]\n!first\n[admin]\n!second\nmisc/a.wav\n",
     {"** WARNING: Expecting a valid sound file at line 3\n"
      "**          Found this instead: [admin]\n"},
     "first() second(misc/a.wav)",
     ""},
    {"MissingAndMisspeltFilesArePassedOver",
     "[system]\n!a\nmisc/none.wav\nmisc/a.wav\n!b\nmisc/b.wab\nmisc/none.wav\n",
     {"** WARNING: Expecting a valid sound file at line 3\n"
      "**          Found this instead: misc/none.wav\n",
      "** WARNING: Expecting a valid sound file at line 6\n"
      "**          Found this instead: misc/b.wab\n",
      "** WARNING: Expecting a valid sound file at line 7\n"
      "**          Found this instead: misc/none.wav\n"},
     "a(misc/a.wav) b()",
     ""},
    {"NoCommandHeaderOrFileAfterAFile",
     "[system]\n!a\nmisc/a.wav\nmisc/b.wav\nnonsense here\n!b\nmisc/c.wav\n",
     {"** ERROR: Expecting a valid sound command, header or file at line 5\n"
      "**        Found this instead: nonsense here\n"},
     "a(misc/a.wav,misc/b.wav)",
     ""},
    {"LineNumbersCountCommentsAndEmptyLines",
     "\n; one\n\n[admin]\n   \n!a\n;two\n\nmisc/c.wav\n\n\nmisc/b.wab\n",
     {"** ERROR: Expecting a valid sound command, header or file at line 12\n"
      "**        Found this instead: misc/b.wab\n"},
     "",
     "a(misc/c.wav)"},
    {"CommandEndingInWavIsACommand",
     "[system]\n!a\nmisc/a.wav\n!misc/b.wav\nmisc/c.wav\n",
     {},
     "a(misc/a.wav) misc/b.wav(misc/c.wav)",
     ""},
    {"RepeatedHeadersAndCommandsCollectWithoutDuplicates",
     "[admin]\n!a\nmisc/a.wav\n[system]\n!s\nmisc/b.wav\n[admin]\n!a\nmisc/a.wav\nmisc/c.wav\n",
     {},
     "s(misc/b.wav)",
     "a(misc/a.wav,misc/c.wav)"},
};

// Found by googletest in this namespace, so a failing case shows its name instead of its raw
// bytes.
void PrintTo(const tstReportCase& c, std::ostream* out) {
    *out << c.vtxName;
}

// The fixture's folder and engine for each case of the table below.
class SoundFileReports : public SoundFileTest, public testing::WithParamInterface<tstReportCase> {};

TEST_P(SoundFileReports, ReportsByLineNumberAndKeepsWhatWasReadBefore) {
    const tstReportCase& c = GetParam();
    std::vector<std::string> expected = {ctxLoading};
    // The case holds only the reports between the two that every load prints.
    expected.insert(expected.end(), c.vtxReports.begin(), c.vtxReports.end());
    expected.push_back(ctxCompleted);
    EXPECT_EQ(fstLoad(c.vtxFile), expected);
    EXPECT_EQ(ftxDescribe(vclSystemSounds), c.vtxSystemList);
    EXPECT_EQ(ftxDescribe(vclAdminSounds), c.vtxAdminList);

    // The same texts reach the general log without their last line break.
    std::vector<std::string> logged;
    for (const std::string& report : expected) {
        std::string text = report.substr(0, report.size() - 1);
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find('\n', start);
            // At the last piece end is npos, so substr takes the rest of the text.
            logged.push_back(text.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"), logged);

    // A CRLF file reads exactly as the LF file.
    for (tclSoundCmdList* list : fstLists()) *list = tclSoundCmdList(list->vtxHeader);
    std::string crlf;
    for (const char* p = c.vtxFile; *p != '\0'; ++p)
        crlf += *p == '\n' ? "\r\n" : std::string(1, *p);
    EXPECT_EQ(fstLoad(crlf), expected);
    EXPECT_EQ(ftxDescribe(vclSystemSounds), c.vtxSystemList);
    EXPECT_EQ(ftxDescribe(vclAdminSounds), c.vtxAdminList);
}

// Each instance is named after its case, such as Lines/SoundFileReports.EmptyHeader; the names
// must stay letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, SoundFileReports, testing::ValuesIn(cstReportCases),
                         [](const testing::TestParamInfo<tstReportCase>& info) {
                             return std::string(info.param.vtxName);
                         });

TEST_F(SoundFileTest, MissingOrUnreadableFileAbortsWithoutCompletion) {
    const std::string aborted =
        "** ERROR: cannot read from file\n(zORv) Load was aborted due to an error.\n";
    // SetUp wrote no sounds.cfg, so this first load cannot open the file.
    vclEngine.vstServerPrints.clear();
    vclSoundManager.fvoLoad();
    EXPECT_EQ(vclEngine.vstServerPrints, (std::vector<std::string>{ctxLoading, aborted}));

    // A folder in the file's place is no readable file.
    fs::create_directory(vclFolder.fpaPath() / "cstrike" / "zorv" / "sounds.cfg");
    vclEngine.vstServerPrints.clear();
    vclSoundManager.fvoLoad();
    EXPECT_EQ(vclEngine.vstServerPrints, (std::vector<std::string>{ctxLoading, aborted}));
    // The abort message is also the last line of the general log.
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log").back(),
              "(zORv) Load was aborted due to an error.");
    // Neither failed load added a command.
    for (tclSoundCmdList* list : fstLists()) EXPECT_EQ(list->vinNumCommands, 0);
}

TEST_F(SoundFileTest, The111thCommandOfAListEndsTheReadingAfterTheListsWarning) {
    std::string file = "[bot]\n";
    for (int number = 0; number <= cinMaxSoundCommands; ++number) {
        file += "!cmd" + std::to_string(number) + "\nmisc/a.wav\n";
    }
    file += "!later\nmisc/b.wav\n";
    const std::vector<std::string> reports = fstLoad(file);
    EXPECT_EQ(reports,
              (std::vector<std::string>{ctxLoading,
                                        "** ERROR: Unable to add sound command at line 222\n"
                                        "**        The command is: !cmd110\n",
                                        ctxCompleted}));
    // The list holds exactly the limit, and the refused command ends the reading, so "later" never
    // arrives.
    EXPECT_EQ(vclBotSounds.vinNumCommands, cinMaxSoundCommands);
    EXPECT_EQ(vclBotSounds.finFindCommand("later"), -1);
    const std::vector<std::string> log = vclFolder.fvtxLogMessages("general.log");
    ASSERT_GE(log.size(), 4u);
    // The list's own warning reaches only the log, between the two loading lines and the error;
    // the console shows just the error.
    EXPECT_EQ(log[2], "WARNING: Cannot add sound command \"cmd110\". The list is full.");
    EXPECT_EQ(log[3], "** ERROR: Unable to add sound command at line 222");
}

TEST_F(SoundFileTest, FilesBeyondTheLimitsArePassedOverSilently) {
    std::string file = "[public]\n!many\n";
    // One file more than a command may hold; that last one, number cinMaxCommandFiles, is dropped
    // before it enters the shared list, as the -1 for misc/m20.wav below shows.
    for (int number = 0; number < cinMaxCommandFiles + 1; ++number) {
        const std::string name = "misc/m" + std::to_string(number) + ".wav";
        fvoMakeSound(name);
        file += name + "\n";
    }
    // 210 distinct names in all, then one more.
    for (int number = 0; number < cinMaxSoundFiles - cinMaxCommandFiles + 1; ++number) {
        const std::string name = "misc/d" + std::to_string(number) + ".wav";
        fvoMakeSound(name);
        // A new command every cinMaxCommandFiles names keeps each command within its own limit, so
        // only the shared list's limit refuses the final name.
        if (number % cinMaxCommandFiles == 0) file += "!d" + std::to_string(number) + "\n";
        file += name + "\n";
    }
    // A name already in the shared list needs no new slot, so "last" still gets it once that list
    // is full.
    file += "!last\nmisc/m0.wav\n";
    EXPECT_EQ(fstLoad(file), (std::vector<std::string>{ctxLoading, ctxCompleted}));
    EXPECT_EQ(vclPublicSounds.vclCommands[0].vinNumFiles, cinMaxCommandFiles);
    EXPECT_EQ(vclSndFileList.vinNumFiles, cinMaxSoundFiles);
    EXPECT_EQ(vclSndFileList.finFindFile("misc/m20.wav"), -1);
    // The last blank-separated entry of the description is the last command.
    EXPECT_EQ(ftxDescribe(vclPublicSounds).substr(ftxDescribe(vclPublicSounds).rfind(' ') + 1),
              "last(misc/m0.wav)");
}

TEST_F(SoundFileTest, OverLongLinesAreReadInPiecesAndTheTailOfALongCommentStaysComment) {
    // 254 characters a read: the tail of the long file line is a line of its own that names a
    // file of its own.
    const std::string head(254, 'x');
    fvoMakeSound("misc/tail.wav");
    // Without the comment rule the tail of the long comment would add a command.
    const std::string comment = ";" + std::string(253, '-');
    const std::vector<std::string> reports =
        fstLoad("[system]\n" + comment + "!evil\n!a\nmisc/a.wav\n" + head +
                "misc/tail.wav\n!b\nmisc/b.wav\n");
    EXPECT_EQ(reports, (std::vector<std::string>{
                           ctxLoading,
                           "** ERROR: Expecting a valid sound command, header or file at line 6\n"
                           "**        Found this instead: " +
                               head + "\n",
                           ctxCompleted}));
    EXPECT_EQ(ftxDescribe(vclSystemSounds), "a(misc/a.wav)");

    // After a command the head is passed over and its tail is taken as the next file.
    for (tclSoundCmdList* list : fstLists()) *list = tclSoundCmdList(list->vtxHeader);
    EXPECT_EQ(fstLoad("[system]\n!a\n" + head + "misc/tail.wav\n"),
              (std::vector<std::string>{ctxLoading,
                                        "** WARNING: Expecting a valid sound file at line 3\n"
                                        "**          Found this instead: " +
                                            head + "\n",
                                        ctxCompleted}));
    EXPECT_EQ(ftxDescribe(vclSystemSounds), "a(misc/tail.wav)");
}

TEST_F(SoundFileTest, ALoneCarriageReturnStaysInTheLine) {
    // A CR with no LF after it is not a line end: it stays in the line, so "[system]\r" is no
    // header and is shown with its CR.
    EXPECT_EQ(fstLoad("[system]\r"),
              (std::vector<std::string>{ctxLoading,
                                        "** ERROR: Expecting a valid sound command header at "
                                        "line 1\n**        Found this instead: [system]\r\n",
                                        ctxCompleted}));
}

TEST_F(SoundFileTest, ARequesterGetsTheReportsInItsConsole) {
    // A connected player in slot 2 who asks for the load.
    edict_t* player = vclEngine.fptAddPlayer(2, 17, "Operator", "sas", "STEAM_0:0:9");
    fvoWriteFile("[system]\n!a\nmisc/none.wav\n");
    // With a requester every report goes to that player's console and none to the server's.
    vclSoundManager.fvoLoadFile(player);
    EXPECT_TRUE(vclEngine.vstServerPrints.empty());
    std::vector<std::string> shown;
    for (const auto& print : vclEngine.vstClientPrints) {
        EXPECT_EQ(print.vinIndex, 2);
        shown.push_back(print.vtxText);
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{ctxLoading,
                                        "** WARNING: Expecting a valid sound file at line 3\n"
                                        "**          Found this instead: misc/none.wav\n",
                                        ctxCompleted}));
}

TEST_F(SoundFileTest, LineTestsFollowTheirRules) {
    const tclSoundManager& reader = vclSoundManager;
    EXPECT_EQ(reader.finHeaderId("[system]"), cinSystemSoundSection);
    EXPECT_EQ(reader.finHeaderId("[admin]"), cinAdminSoundSection);
    EXPECT_EQ(reader.finHeaderId("[bot]"), cinBotSoundSection);
    EXPECT_EQ(reader.finHeaderId("[damage]"), cinDamageSoundSection);
    EXPECT_EQ(reader.finHeaderId("[public]"), cinPublicSoundSection);
    // Headers must match in letter case and keep their brackets.
    EXPECT_EQ(reader.finHeaderId("[SYSTEM]"), cinNoSoundSection);
    EXPECT_EQ(reader.finHeaderId("system"), cinNoSoundSection);
    // The extension test ignores letter case, but "wav" without its dot is not a sound line.
    EXPECT_TRUE(reader.fboIsWavLine(".WaV"));
    EXPECT_FALSE(reader.fboIsWavLine("wav"));
    EXPECT_EQ(reader.ftxCommandName("!Hello"), "Hello");
    // A line without its bang names no command.
    EXPECT_EQ(reader.ftxCommandName("Hello"), "");
    EXPECT_EQ(reader.ftxReadableSoundFile("misc/a.wav"), "misc/a.wav");
    // "misc" is a folder from SetUp, so no readable sound file.
    EXPECT_EQ(reader.ftxReadableSoundFile("misc"), "");
    // A manager of its own, so refused adds leave the shared lists alone.
    tclSoundManager writer;
    // Neither the no-section id nor 6 takes a command.
    EXPECT_FALSE(writer.fboAddCommand(cinNoSoundSection, "x"));
    EXPECT_FALSE(writer.fboAddCommand(6, "x"));
    // Section 0 refuses a file.
    EXPECT_FALSE(writer.fboAddFile(0, "misc/a.wav"));
    // A file the list refuses still counts as handled.
    EXPECT_TRUE(writer.fboAddFile(cinDamageSoundSection, "misc/a.wav"));
}

}  // namespace
