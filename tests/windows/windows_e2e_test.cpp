// End-to-end runs of the 32-bit Windows build under Wine with the harness of tests/e2e
// (ZORV_DEVSERVER names the Windows development server). Under emulation every Wine process
// is costly, so the server folders are prepared by the native development server with the
// Windows library and stand-ins, and one run plays the whole transcript script: the native
// build's transcript of the same script and folder is the expected output, line for line.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

#ifndef ZORV_NATIVE_DEVSERVER
#define ZORV_NATIVE_DEVSERVER ""
#endif
#ifndef ZORV_WIN_OUT_DIR
#define ZORV_WIN_OUT_DIR ""
#endif
#ifndef ZORV_WINE_SCRIPT
#define ZORV_WINE_SCRIPT ""
#endif

namespace fs = std::filesystem;

namespace {

const std::string ctxNotLoadedAlert =
    "alert error| ZORV Bot Error: Game directory does not point to Counter-Strike! Game will "
    "not load.";

// Sets an environment variable for the life of the object (unsets it for a null value).
class tclEnvironmentSetting {
public:
    tclEnvironmentSetting(const char* name, const char* value) : vtxName(name) {
        const char* old = std::getenv(name);
        vboHadValue = old != nullptr;
        if (vboHadValue) vtxOldValue = old;
        fvoApply(value);
    }
    ~tclEnvironmentSetting() { fvoApply(vboHadValue ? vtxOldValue.c_str() : nullptr); }
    tclEnvironmentSetting(const tclEnvironmentSetting&) = delete;
    tclEnvironmentSetting& operator=(const tclEnvironmentSetting&) = delete;

private:
    void fvoApply(const char* value) const {
        if (value != nullptr) {
            setenv(vtxName.c_str(), value, 1);
        } else {
            unsetenv(vtxName.c_str());
        }
    }

    std::string vtxName;
    std::string vtxOldValue;
    bool vboHadValue = false;
};

// The Windows development server named by the environment, or empty.
std::string ftxWindowsDevserver() {
    const char* setting = std::getenv("ZORV_DEVSERVER");
    return setting != nullptr ? setting : "";
}

// Prepares the folder with the native development server. For Windows it installs the
// Windows library and stand-ins instead and moves the library to the name that the folder's
// liblist.gam gives Windows.
bool fboPrepare(tclServerFolder& folder, bool windows, bool release) {
    const std::string windowsOut = ZORV_WIN_OUT_DIR;
    const std::string library = windowsOut + (release ? "/zorvbot.dll" : "/zorvbot_dev.dll");
    const std::string standIns = windowsOut + "/stand-ins";
    const tclEnvironmentSetting command("ZORV_DEVSERVER", ZORV_NATIVE_DEVSERVER);
    const tclEnvironmentSetting libraryPath(release ? "ZORV_RELEASE_LIBRARY" : "ZORV_DEV_LIBRARY",
                                            windows ? library.c_str() : nullptr);
    const tclEnvironmentSetting standInDir("ZORV_STANDIN_DIR",
                                           windows ? standIns.c_str() : nullptr);
    if (!folder.fboPrepare(release)) return false;
    if (!windows) return true;
    std::error_code code;
    fs::rename(folder.fpaPath() / "cstrike/dlls/zorvbot.so",
               folder.fpaPath() / "cstrike/dlls/zorvbot.dll", code);
    return !code;
}

struct tstRunSetting {
    std::string vtxScript;
    std::vector<std::string> vtxOptions;
    bool vboRelease = false;
    // Every text file of the program's folder and the map cycle rewritten with CR LF.
    bool vboCrlfFiles = false;
};

struct tstRun {
    tstTranscript vstTranscript;
    std::vector<std::string> vtxGeneralLog;
    std::vector<std::string> vtxPlayerLog;
};

void fvoRewriteWithCrlf(const tclServerFolder& folder) {
    std::vector<std::string> files = {"cstrike/mapcycle.txt"};
    std::error_code code;
    for (fs::recursive_directory_iterator entry(folder.fpaPath() / "cstrike/zorv", code), end;
         !code && entry != end; entry.increment(code)) {
        if (entry->is_regular_file(code)) {
            files.push_back(fs::relative(entry->path(), folder.fpaPath(), code).string());
        }
    }
    for (const std::string& file : files) {
        folder.fvoWriteFile(file, ftxJoin(folder.fvtxReadLines(file), "\r\n"));
    }
}

// Runs the setting with the native development server, or with the Windows one (the
// environment's ZORV_DEVSERVER) in a folder holding the Windows build.
tstRun fstRunWith(bool windows, const tstRunSetting& setting) {
    const std::string windowsDevserver = ftxWindowsDevserver();
    tstRun run;
    tclServerFolder folder;
    if (!fboPrepare(folder, windows, setting.vboRelease)) {
        run.vstTranscript.vtxErrors = "cannot prepare the folder: " + folder.ftxError();
        return run;
    }
    if (setting.vboCrlfFiles) fvoRewriteWithCrlf(folder);
    {
        const tclEnvironmentSetting command(
            "ZORV_DEVSERVER", windows ? windowsDevserver.c_str() : ZORV_NATIVE_DEVSERVER);
        run.vstTranscript = folder.fstRun(setting.vtxScript, setting.vtxOptions);
    }
    run.vtxGeneralLog = folder.fvtxLogMessages(ctxGeneralLog);
    run.vtxPlayerLog = folder.fvtxLogMessages(ctxPlayerLog);
    return run;
}

// The transcript as it can be compared: the development server's own notes name the game
// library's file with the platform's separators and suffix, so those become "/" and ".dll".
std::vector<std::string> fvtxComparable(const tstTranscript& transcript) {
    static const std::string ctxLibraryNote = "devserver| game library ";
    std::vector<std::string> lines;
    for (std::string line : transcript.vtxLines) {
        if (line.rfind(ctxLibraryNote, 0) == 0) {
            for (char& c : line) {
                if (c == '\\') c = '/';
            }
            const std::string native = ".so";
            if (line.size() > native.size() &&
                line.compare(line.size() - native.size(), native.size(), native) == 0) {
                line.replace(line.size() - native.size(), native.size(), ".dll");
            }
        }
        lines.push_back(line);
    }
    return lines;
}

void fvoExpectSameRuns(const tstRun& underWine, const tstRun& native) {
    ASSERT_FALSE(native.vstTranscript.vtxLines.empty()) << native.vstTranscript.ftxAll();
    EXPECT_EQ(underWine.vstTranscript.vinExitCode, native.vstTranscript.vinExitCode)
        << underWine.vstTranscript.ftxAll();
    EXPECT_EQ(fvtxComparable(underWine.vstTranscript), fvtxComparable(native.vstTranscript))
        << "native:\n"
        << native.vstTranscript.ftxAll() << "under Wine:\n"
        << underWine.vstTranscript.ftxAll();
    EXPECT_EQ(underWine.vtxGeneralLog, native.vtxGeneralLog);
    EXPECT_EQ(underWine.vtxPlayerLog, native.vtxPlayerLog);
}

std::string ftxReadScript() {
    std::ifstream file(ZORV_WINE_SCRIPT, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class WindowsRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_STRNE(ZORV_NATIVE_DEVSERVER, "");
        ASSERT_FALSE(ftxWindowsDevserver().empty())
            << "ZORV_DEVSERVER names the Windows development server";
    }
};

using WindowsTranscript = WindowsRun;

// The script of many cases in one run, on a folder whose files all end their lines with
// CR LF, as files edited on Windows do.
TEST_F(WindowsTranscript, TheScriptPlaysAsInTheNativeBuildLineForLine) {
    tstRunSetting setting;
    setting.vtxScript = ftxReadScript();
    ASSERT_FALSE(setting.vtxScript.empty()) << ZORV_WINE_SCRIPT;
    setting.vtxOptions = {"--localinfo", "zbotmod", "zorvbot"};
    setting.vboCrlfFiles = true;
    fvoExpectSameRuns(fstRunWith(true, setting), fstRunWith(false, setting));
}

using WindowsLibraryChoice = WindowsRun;

// The loader hands back the module already loaded, which is the library itself; the path
// keeps its backslashes.
TEST_F(WindowsLibraryChoice, TheLibraryItselfCountsAsALibraryThatDidNotLoad) {
    tstRunSetting setting;
    setting.vtxOptions = {"--localinfo", "zgamedll", "dlls/zorvbot.dll"};
    const tstTranscript run = fstRunWith(true, setting).vstTranscript;
    EXPECT_TRUE(run.fboHasLine("console| (zORv) will load MOD DLL: cstrike\\dlls\\zorvbot.dll"))
        << run.ftxAll();
    EXPECT_EQ(run.finCountLines(ctxNotLoadedAlert), 1) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("game", "GiveFnptrsToDll")) << run.ftxAll();
    EXPECT_EQ(run.vinExitCode, 1);
}

using WindowsReleaseLibrary = WindowsRun;

// The release library keeps its own time with the system's tick count. Its console lines up to
// the map's first HUD message are the native ones; later lines may depend on the time that
// passed, which emulation stretches.
TEST_F(WindowsReleaseLibrary, StartsAsTheNativeBuildDoes) {
    tstRunSetting setting;
    setting.vtxScript = "/frames 3\n";
    setting.vboRelease = true;
    const tstTranscript underWine = fstRunWith(true, setting).vstTranscript;
    const tstTranscript native = fstRunWith(false, setting).vstTranscript;
    auto startUp = [](const tstTranscript& run) {
        std::vector<std::string> lines;
        for (const std::string& line : run.vtxLines) {
            if (line.rfind("hud| ", 0) == 0) break;
            if (line.rfind("console| ", 0) == 0) lines.push_back(line);
        }
        return lines;
    };
    ASSERT_TRUE(native.fboHasLine("console| (zORv) Sound command load completed."))
        << native.ftxAll();
    EXPECT_EQ(startUp(underWine), startUp(native)) << underWine.ftxAll();
    EXPECT_EQ(underWine.vinExitCode, 0) << underWine.ftxAll();
}

struct tstSameCase {
    const char* vtxLabel;
    std::vector<std::string> vtxOptions;
};

class SameAsNative : public ::testing::TestWithParam<tstSameCase> {
protected:
    void SetUp() override {
        ASSERT_STRNE(ZORV_NATIVE_DEVSERVER, "");
        ASSERT_FALSE(ftxWindowsDevserver().empty());
    }
};

// Runs that end at start-up, each with its own options.
TEST_P(SameAsNative, TheTranscriptMatchesTheNativeBuildsLineForLine) {
    tstRunSetting setting;
    setting.vtxOptions = GetParam().vtxOptions;
    fvoExpectSameRuns(fstRunWith(true, setting), fstRunWith(false, setting));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameAsNative,
    ::testing::Values(tstSameCase{"WrongGameFolder", {"--game-dir", "valve"}},
                      tstSameCase{"BotLibraryKey", {"--localinfo", "zgamedll", "mybots/bot.dll"}}),
    [](const auto& info) { return std::string(info.param.vtxLabel); });

}  // namespace
