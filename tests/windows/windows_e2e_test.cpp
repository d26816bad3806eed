// End-to-end cases of the 32-bit Windows build alone, run under Wine with the harness of
// tests/e2e (ZORV_DEVSERVER names the Windows development server, ZORV_STANDIN_DIR its
// stand-ins): the library itself as the chosen library, and the same transcript as the
// native build's for one server folder.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

#ifndef ZORV_NATIVE_DEVSERVER
#define ZORV_NATIVE_DEVSERVER ""
#endif

namespace {

const std::string ctxNotLoadedAlert =
    "alert error| ZORV Bot Error: Game directory does not point to Counter-Strike! Game will "
    "not load.";

using WindowsLibraryChoice = tclServerFolderTest;

// The loader hands back the module already loaded, which is the library itself.
TEST_F(WindowsLibraryChoice, TheLibraryItselfCountsAsALibraryThatDidNotLoad) {
    const tstTranscript run = vclFolder.fstRun("", {"--localinfo", "zgamedll", "dlls/zorvbot.dll"});
    EXPECT_TRUE(run.fboHasLine("console| (zORv) will load MOD DLL: cstrike\\dlls\\zorvbot.dll"))
        << run.ftxAll();
    EXPECT_EQ(run.finCountLines(ctxNotLoadedAlert), 1) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("game", "GiveFnptrsToDll")) << run.ftxAll();
    EXPECT_EQ(run.vinExitCode, 1);
}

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

// Runs the script in a folder that the given development server prepared; the native one
// installs its own stand-ins.
tstTranscript fstRunWith(const std::string& devserver, bool native, const std::string& script,
                         const std::vector<std::string>& options) {
    const tclEnvironmentSetting command("ZORV_DEVSERVER", devserver.c_str());
    const char* standIns = std::getenv("ZORV_STANDIN_DIR");
    const std::string windowsStandIns = standIns != nullptr ? standIns : "";
    const tclEnvironmentSetting standInDir("ZORV_STANDIN_DIR",
                                           native ? nullptr : windowsStandIns.c_str());
    tclServerFolder folder;
    tstTranscript run;
    if (folder.fboPrepare()) {
        run = folder.fstRun(script, options);
    } else {
        run.vtxErrors = folder.ftxError();
    }
    return run;
}

// Every line but the development server's own notes, which name its folders.
std::vector<std::string> fvtxComparable(const tstTranscript& run) {
    std::vector<std::string> lines;
    for (const std::string& line : run.vtxLines) {
        if (line.rfind("devserver| ", 0) != 0) lines.push_back(line);
    }
    return lines;
}

struct tstSameCase {
    const char* vtxLabel;
    const char* vtxScript;
    std::vector<std::string> vtxOptions;
};

class SameAsNative : public ::testing::TestWithParam<tstSameCase> {};

TEST_P(SameAsNative, TheTranscriptMatchesTheNativeBuildsLineForLine) {
    ASSERT_STRNE(ZORV_NATIVE_DEVSERVER, "");
    const std::string windows =
        std::getenv("ZORV_DEVSERVER") != nullptr ? std::getenv("ZORV_DEVSERVER") : "";
    ASSERT_FALSE(windows.empty()) << "ZORV_DEVSERVER names the Windows development server";
    const tstSameCase& sample = GetParam();
    const tstTranscript native =
        fstRunWith(ZORV_NATIVE_DEVSERVER, true, sample.vtxScript, sample.vtxOptions);
    const tstTranscript underWine = fstRunWith(windows, false, sample.vtxScript, sample.vtxOptions);
    ASSERT_FALSE(native.vtxLines.empty()) << native.ftxAll();
    EXPECT_EQ(underWine.vinExitCode, native.vinExitCode) << underWine.ftxAll();
    EXPECT_EQ(fvtxComparable(underWine), fvtxComparable(native))
        << "native:\n"
        << native.ftxAll() << "under Wine:\n"
        << underWine.ftxAll();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameAsNative,
    ::testing::Values(
        tstSameCase{"StartUpAndFrames", "/frames 3\n/tables\n/game-stats\n/quit\n", {}},
        tstSameCase{"AClientComesAndGoes",
                    "/frames 2\n/connect Alice\n/put 1\n/advance 2\n/disconnect 1\n/frames 2\n",
                    {}},
        tstSameCase{"WrongGameFolder", "", {"--game-dir", "valve"}},
        tstSameCase{"BotLibraryKey", "", {"--localinfo", "zgamedll", "mybots/bot.dll"}}),
    [](const auto& info) { return std::string(info.param.vtxLabel); });

}  // namespace
