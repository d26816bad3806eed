// End-to-end harness: each case gets a fresh server folder prepared by the development
// server, may change its files, runs the development server in it as a subprocess with a
// script, and reads the transcript and the folder's files.
//
// The command that starts the development server comes from the environment variable
// ZORV_DEVSERVER (a command prefix, split at blanks; quotes keep blanks), by default the
// program built with these tests. The stand-in game libraries come from ZORV_STANDIN_DIR,
// by default the built ones.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct tstTranscript {
    int vinExitCode = -1;
    std::vector<std::string> vtxLines;
    std::string vtxErrors;

    // The texts of the lines of one channel, in order ("console" gives what follows
    // "console| ").
    std::vector<std::string> fvtxChannel(std::string_view channel) const;
    bool fboHasLine(std::string_view line) const;
    int finCountLines(std::string_view line) const;
    // The index of the first line that equals the text, or -1.
    int finFind(std::string_view line) const;
    // The number of lines that begin with the text.
    int finCountStartingWith(std::string_view prefix) const;
    // Whether any line of the channel contains the text.
    bool fboChannelMentions(std::string_view channel, std::string_view text) const;
    // The whole transcript, for failure messages.
    std::string ftxAll() const;
};

class tclServerFolder {
public:
    tclServerFolder();
    ~tclServerFolder();
    tclServerFolder(const tclServerFolder&) = delete;
    tclServerFolder& operator=(const tclServerFolder&) = delete;

    // Makes the folder and runs "--prepare" in it (with "--release" when asked); false with
    // the reason in ftxError() on failure.
    bool fboPrepare(bool release = false);
    const std::string& ftxError() const { return vtxError; }

    const std::filesystem::path& fpaPath() const { return vpaFolder; }
    void fvoWriteFile(const std::string& relative, const std::string& text) const;
    std::string ftxReadFile(const std::string& relative) const;
    std::vector<std::string> fvtxReadLines(const std::string& relative) const;
    // The lines of a log file with each line's stamp ("Www Mmm dd hh:mm:ss yyyy :: ")
    // taken off; the lines that continue a message of several lines stay as they are.
    std::vector<std::string> fvtxLogMessages(const std::string& relative) const;
    // Copies a built stand-in game library ("cstrike/dlls/mp.dll", "noplayer.dll") to a
    // path inside the folder.
    bool fboInstallStandIn(const std::string& standIn, const std::string& relative) const;

    // Runs the development server in the folder on the script's lines.
    tstTranscript fstRun(const std::string& script, const std::vector<std::string>& options = {});
    // Runs the development server from the folder with these arguments alone, and with the
    // environment's NAME=VALUE pairs.
    tstTranscript fstRunCommand(const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment = {}) const;

private:
    std::filesystem::path vpaFolder;
    std::string vtxError;
};

// Runs the development server from any folder with these arguments alone, and with the
// environment's NAME=VALUE pairs.
tstTranscript fstRunDevserverIn(const std::filesystem::path& folder,
                                const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment = {});

// The development server's command prefix and the stand-in folder of this test run.
std::vector<std::string> fvtxDevserverCommand();
std::string ftxStandInDir();

// The program's logs in a server folder.
inline const std::string ctxGeneralLog = "cstrike/zorv/logs/general.log";
inline const std::string ctxPlayerLog = "cstrike/zorv/logs/player.log";

// Whether the lines hold the expected ones one after another.
bool fboHoldsInOrder(const std::vector<std::string>& lines,
                     const std::vector<std::string>& expected);
// Whether the lines hold the expected ones in their order, with any lines between them.
bool fboHoldsInSequence(const std::vector<std::string>& lines,
                        const std::vector<std::string>& expected);
// Whether any line contains the text.
bool fboMentions(const std::vector<std::string>& lines, std::string_view text);
// The number of lines that equal the line.
int finCount(const std::vector<std::string>& lines, std::string_view line);
// The number of lines that begin with the text.
int finCountStartingWith(const std::vector<std::string>& lines, std::string_view prefix);
// The lines as one text, each followed by the end.
std::string ftxJoin(const std::vector<std::string>& lines, const std::string& end = "\n");

// A line of a script and the lines that must answer it, and nothing else.
struct tstReplyCase {
    const char* vtxLine;
    std::vector<std::string> vtxReply;
};
// The script lines of the cases, each after an echo of "mark> " and itself (the line runs with
// the prefix before it), and a last echo of "mark> end".
std::string ftxCaseScript(const std::vector<tstReplyCase>& cases, const std::string& prefix = "");
// The lines of the channel from the first "mark> " line up to "mark> end".
std::vector<std::string> fvtxMarkedLines(const tstTranscript& run, const std::string& channel);
// Each case's line answered at the channel by exactly its own lines.
void fvoExpectReplies(const tstTranscript& run, const std::vector<tstReplyCase>& cases,
                      const std::string& channel = "console");

// A parameterised case's name: the label of its case.
template <typename T>
std::string ftxCaseLabel(const ::testing::TestParamInfo<T>& info) {
    return info.param.vtxLabel;
}

// A case with a freshly prepared server folder.
class tclServerFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(vclFolder.fboPrepare()) << vclFolder.ftxError(); }

    tclServerFolder vclFolder;
};

// The same for parameterised cases.
template <typename T>
class tclServerFolderTestWithParam : public ::testing::TestWithParam<T> {
protected:
    void SetUp() override { ASSERT_TRUE(vclFolder.fboPrepare()) << vclFolder.ftxError(); }

    tclServerFolder vclFolder;
};
