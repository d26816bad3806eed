/*
 * Each write appends one line to its own file under cstrike/zorv/logs, relative to a fresh server
 * folder that each test enters: a 24-character local-time stamp, " :: ", then the message. The
 * stamp is checked against strftime in the C locale, and through fvoFormatLogStamp on fixed tm
 * values. The other tests check literal messages, the trace switch, append order, a lost write
 * when the folder is missing, the four program logs' files, and how ftxLogSafe blanks control
 * bytes.
 */
#include "base/debug_trace.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "test_folder.h"

namespace {

namespace fs = std::filesystem;

// A log of the test's own, built the same constant way as the program's four.
constinit const tclDebugTrace vclTestLog{"cstrike\\zorv\\logs\\test.log"};
// The same file as vclTestLog's backslash path, written with the platform's separators and
// relative to the folder the test has entered.
const fs::path vstTestLogPath = fs::path("cstrike") / "zorv" / "logs" / "test.log";

// Each test runs in a fresh server folder with the logs folder in place.
class DebugTraceTest : public testing::Test {
protected:
    // Entering the folder makes relative paths such as vstTestLogPath point into this test's own
    // server folder.
    void SetUp() override { vclFolder.fvoEnter("zorv_debug_trace_"); }

    void TearDown() override { vclFolder.fvoLeave(); }

    static std::string ftxReadFile(const fs::path& path) {
        std::ifstream vstIn(path);
        return std::string(std::istreambuf_iterator<char>(vstIn), std::istreambuf_iterator<char>());
    }

    static std::vector<std::string> fvoReadLines(const fs::path& path) {
        std::istringstream vstIn(ftxReadFile(path));
        std::vector<std::string> vstLines;
        for (std::string vtxLine; std::getline(vstIn, vtxLine);) vstLines.push_back(vtxLine);
        return vstLines;
    }

    // The stamp as the C library's strftime writes it in the C locale: an independent oracle.
    static std::string ftxStampNow() {
        const std::time_t vinNow = std::time(nullptr);
        char vtxBuffer[64];
        std::strftime(vtxBuffer, sizeof(vtxBuffer), "%a %b %d %H:%M:%S %Y",
                      std::localtime(&vinNow));
        return vtxBuffer;
    }

    tclTestFolder vclFolder;
};

TEST_F(DebugTraceTest, LineIsTheLocalTimeStampASeparatorAndTheMessage) {
    const std::string vtxBefore = ftxStampNow();
    vclTestLog.fvoWrite("map de_dust2 loaded");
    const std::string vtxAfter = ftxStampNow();

    const std::string vtxContent = ftxReadFile(vstTestLogPath);
    const std::regex vstForm(
        "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
        "\\d\\d \\d\\d:\\d\\d:\\d\\d \\d{4} :: map de_dust2 loaded\n");
    EXPECT_TRUE(std::regex_match(vtxContent, vstForm)) << vtxContent;
    // The write may fall on either side of a second boundary, so the file must match exactly the
    // stamp taken before or the one taken after.
    EXPECT_TRUE(vtxContent == vtxBefore + " :: map de_dust2 loaded\n" ||
                vtxContent == vtxAfter + " :: map de_dust2 loaded\n")
        << vtxContent << " expected the stamp " << vtxBefore;
}

TEST_F(DebugTraceTest, StampHasEnglishNamesAndZeroPaddedFields) {
    struct tstCase {
        int vinWeekday, vinMonth, vinDay, vinHour, vinMinute, vinSecond, vinYear;
        const char* vtxExpected;
    };
    const tstCase vstCases[] = {
        {0, 11, 5, 9, 5, 7, 2026, "Sun Dec 05 09:05:07 2026"},
        {6, 0, 31, 23, 59, 59, 1999, "Sat Jan 31 23:59:59 1999"},
        {3, 5, 1, 0, 0, 0, 2000, "Wed Jun 01 00:00:00 2000"},
    };
    for (const tstCase& vstCase : vstCases) {
        // The stamp is built from the fields as given, so each case sets every field it prints,
        // the weekday included.
        std::tm vstTime{};
        vstTime.tm_wday = vstCase.vinWeekday;
        vstTime.tm_mon = vstCase.vinMonth;
        vstTime.tm_mday = vstCase.vinDay;
        vstTime.tm_hour = vstCase.vinHour;
        vstTime.tm_min = vstCase.vinMinute;
        vstTime.tm_sec = vstCase.vinSecond;
        vstTime.tm_year = vstCase.vinYear - 1900;
        char vtxStamp[cinLogStampSize];
        fvoFormatLogStamp(vstTime, vtxStamp);
        EXPECT_STREQ(vtxStamp, vstCase.vtxExpected);
    }
}

TEST_F(DebugTraceTest, MessageIsWrittenLiterally) {
    vclTestLog.fvoWrite("Player %s%n%d joined with 100% \\n");
    vclTestLog.fvoWrite("");
    const std::vector<std::string> vstLines = fvoReadLines(vstTestLogPath);
    ASSERT_EQ(vstLines.size(), 2u);
    // substr(24) skips the stamp. The percent sequences and the backslash come back unchanged, so
    // the message is not read as a format.
    EXPECT_EQ(vstLines[0].substr(24), " :: Player %s%n%d joined with 100% \\n");
    // An empty message still gives a full line: 24 stamp characters plus " :: " make 28.
    EXPECT_EQ(vstLines[1].size(), 28u);
    EXPECT_EQ(vstLines[1].substr(24), " :: ");
}

TEST_F(DebugTraceTest, SwitchOffWritesNothing) {
    vclTestLog.fvoTrace(false, "silent");
    // A false switch writes nothing and does not even create the file.
    EXPECT_FALSE(fs::exists(vstTestLogPath));
    vclTestLog.fvoTrace(true, "loud");
    vclTestLog.fvoTrace(false, "silent");
    const std::vector<std::string> vstLines = fvoReadLines(vstTestLogPath);
    ASSERT_EQ(vstLines.size(), 1u);
    EXPECT_EQ(vstLines[0].substr(24), " :: loud");
}

TEST_F(DebugTraceTest, LinesAreAppendedBelowEarlierOnesInCallOrder) {
    // A line from an earlier run is left in place, and later writes go below it.
    std::ofstream(vstTestLogPath) << "line of an earlier run\n";
    vclTestLog.fvoWrite("first");
    vclTestLog.fvoWrite("second");
    const std::vector<std::string> vstLines = fvoReadLines(vstTestLogPath);
    ASSERT_EQ(vstLines.size(), 3u);
    EXPECT_EQ(vstLines[0], "line of an earlier run");
    EXPECT_EQ(vstLines[1].substr(24), " :: first");
    EXPECT_EQ(vstLines[2].substr(24), " :: second");
}

TEST_F(DebugTraceTest, MissingFolderLosesTheLineQuietly) {
    // With the logs folder removed, both writes fail without an error and neither creates the
    // folder.
    fs::remove_all(fs::path("cstrike") / "zorv" / "logs");
    vclTestLog.fvoWrite("lost");
    vclGeneralLog.fvoWrite("lost");
    EXPECT_FALSE(fs::exists(fs::path("cstrike") / "zorv" / "logs"));
}

TEST_F(DebugTraceTest, TheFourLogsWriteToTheirOwnFiles) {
    struct tstCase {
        const tclDebugTrace* pcl_ptrLog;
        const char* vtxFile;
    };
    const tstCase vstCases[] = {
        {&vclGeneralLog, "general.log"},
        {&vclMapLoadLog, "mapload.log"},
        {&vclPlayerLog, "player.log"},
        {&vclBanLog, "ban.log"},
    };
    // Each log writes its own file name as its message, so a line that lands in the wrong file
    // shows up.
    for (const tstCase& vstCase : vstCases) vstCase.pcl_ptrLog->fvoWrite(vstCase.vtxFile);
    for (const tstCase& vstCase : vstCases) {
        SCOPED_TRACE(vstCase.vtxFile);
        const std::vector<std::string> vstLines =
            fvoReadLines(fs::path("cstrike") / "zorv" / "logs" / vstCase.vtxFile);
        ASSERT_EQ(vstLines.size(), 1u);
        EXPECT_EQ(vstLines[0].substr(24), std::string(" :: ") + vstCase.vtxFile);
    }
}

TEST(LogSafe, ControlBytesBecomeBlanksExceptTab) {
    using namespace std::string_literals;
    struct tstCase {
        std::string vtxText;
        std::string vtxExpected;
    };
    // Bytes below 0x20 other than tab, newline, CR and NUL among them, become blanks, so an
    // embedded line break cannot start what reads as a new stamped line. 0x7F, bytes from 0x80 up
    // and percent signs pass unchanged.
    const tstCase vstCases[] = {
        {"Player\nThu Jan 01 00:00:00 2026 :: forged", "Player Thu Jan 01 00:00:00 2026 :: forged"},
        {"a\r\nb", "a  b"},
        {"tab\tstays", "tab\tstays"},
        {"\x01\x1F\x7F\x80\xFF"s, "  \x7F\x80\xFF"s},
        {"nul\0end"s, "nul end"},
        {"%s 100%", "%s 100%"},
        {"", ""},
    };
    for (const tstCase& vstCase : vstCases) {
        SCOPED_TRACE(testing::PrintToString(vstCase.vtxText));
        EXPECT_EQ(ftxLogSafe(vstCase.vtxText), vstCase.vtxExpected);
    }
}

}  // namespace
