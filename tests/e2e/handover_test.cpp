// The library's start-up and hand-over, driven by the development server as the engine
// drives it: the banner, the choice and loading of the game library, the refusals, and the
// tables handed back with the hooks installed.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

namespace {

const std::string ctxWrongFolderAlert =
    "alert error| ZORV Bot Error: Game directory is not associated with Counter-Strike! The "
    "game will not load.";
const std::string ctxNotLoadedAlert =
    "alert error| ZORV Bot Error: Game directory does not point to Counter-Strike! Game will "
    "not load.";

using StartUp = tclServerFolderTest;

TEST_F(StartUp, PrintsTheBannerAndHandsTheGameLibraryTheTablesInTheEnginesOrder) {
    const tstTranscript run = vclFolder.fstRun("");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();

    const std::vector<std::string> banner = {
        "", "###", "### (zORv) Fieldhand Manager version 5.50.13, Build: 20040408.01", "###",
        "###"};
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"), banner)) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("console| (zORv) will load MOD DLL: cstrike\\dlls\\mp.dll"))
        << run.ftxAll();

    // The game library hears of everything once, in the order the engine drives it.
    const std::vector<std::string> order = {"game| GiveFnptrsToDll (cstrike/dlls/mp.dll)",
                                            "game| GetEntityAPI 140", "game| GetNewDLLFunctions 1",
                                            "game| GameInit", "game| Spawn worldspawn"};
    int last = -1;
    for (const std::string& line : order) {
        EXPECT_EQ(run.finCountLines(line), 1) << line << "\n" << run.ftxAll();
        const int at = run.finFind(line);
        EXPECT_GT(at, last) << line << "\n" << run.ftxAll();
        last = at;
    }
    EXPECT_EQ(finCountStartingWith(run.vtxLines, "game| ServerActivate"), 1) << run.ftxAll();
    EXPECT_LT(run.finFind("console| ###"), run.finFind(order.front()));
}

// The default library is loaded twice (as the chosen library and as the game library);
// it goes away only when the library's unload released both.
TEST_F(StartUp, UnloadReleasesTheGameLibraryLoadedTwice) {
    const tstTranscript run = vclFolder.fstRun("/frames 3\n/quit\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    ASSERT_FALSE(run.vtxLines.empty());
    EXPECT_EQ(run.vtxLines.back(), "game| unloaded (cstrike/dlls/mp.dll)") << run.ftxAll();
}

// The release form has no development exports; it starts all the same.
TEST(StartUpRelease, ReleaseFormHandsOverLikeTheDevelopmentForm) {
    tclServerFolder folder;
    ASSERT_TRUE(folder.fboPrepare(true)) << folder.ftxError();
    const tstTranscript run = folder.fstRun("");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(run.fboChannelMentions("devserver", "running on real time")) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("game| GiveFnptrsToDll (cstrike/dlls/mp.dll)")) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("game| GetEntityAPI 140")) << run.ftxAll();
}

// The symbols that a library file defines, demangled, as nm lists them: its exports and, unless
// it was stripped, everything else it holds.
std::vector<std::string> fvtxDefinedSymbols(const std::string& library) {
    std::vector<std::string> symbols;
    FILE* pipe = popen(("nm -C --defined-only '" + library + "' 2>&1").c_str(), "r");
    if (pipe == nullptr) return symbols;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) symbols.emplace_back(line);
    pclose(pipe);
    return symbols;
}

// The release form that operators install holds none of the development form's test entries:
// not the clock and seed exports, not the line reader's read faults.
TEST(ReleaseForm, HoldsNoTestHook) {
    const auto hooks = [](const std::vector<std::string>& symbols) {
        std::vector<std::string> found;
        for (const std::string& symbol : symbols) {
            if (symbol.find("ZorvDev_") != std::string::npos ||
                symbol.find("ReadFault") != std::string::npos) {
                found.push_back(symbol);
            }
        }
        return found;
    };
    const std::vector<std::string> development = hooks(fvtxDefinedSymbols(ZORV_E2E_DEV_LIBRARY));
    EXPECT_TRUE(fboMentions(development, "ZorvDev_SetClock")) << ftxJoin(development);
    EXPECT_TRUE(fboMentions(development, "ReadFault")) << ftxJoin(development);
    const std::vector<std::string> release = fvtxDefinedSymbols(ZORV_E2E_RELEASE_LIBRARY);
    EXPECT_TRUE(fboMentions(release, "GiveFnptrsToDll")) << ftxJoin(release);
    EXPECT_EQ(hooks(release), std::vector<std::string>{});
}

// Only the last "/"-separated part of the game folder counts, and it must be "cstrike".
struct tstGameDirCase {
    const char* vtxLabel;
    const char* vtxGameDir;
    bool vboLoads;
};

class GameFolder : public tclServerFolderTestWithParam<tstGameDirCase> {};

TEST_P(GameFolder, OnlyALastPartOfCstrikeLoadsTheGame) {
    const tstGameDirCase& sample = GetParam();
    const tstTranscript run = vclFolder.fstRun("", {"--game-dir", sample.vtxGameDir});
    if (sample.vboLoads) {
        EXPECT_EQ(run.vinExitCode, 0) << run.ftxAll();
        EXPECT_FALSE(run.fboHasLine(ctxWrongFolderAlert)) << run.ftxAll();
        EXPECT_TRUE(run.fboHasLine("game| GiveFnptrsToDll (cstrike/dlls/mp.dll)")) << run.ftxAll();
        return;
    }
    EXPECT_EQ(run.finCountLines(ctxWrongFolderAlert), 1) << run.ftxAll();
    // Nothing was loaded: no game library ever heard of the server.
    EXPECT_TRUE(run.fvtxChannel("game").empty()) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("devserver| GetEntityAPI refused")) << run.ftxAll();
    EXPECT_EQ(run.vinExitCode, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameFolder,
                         ::testing::Values(tstGameDirCase{"Valve", "valve", false},
                                           tstGameDirCase{"SlashCstrike", "x/cstrike", true},
                                           tstGameDirCase{"BackslashCstrike", "x\\cstrike", false},
                                           tstGameDirCase{"UpperCase", "CSTRIKE", false},
                                           tstGameDirCase{"FullPath", "/srv/hlds/cstrike", true}),
                         ftxCaseLabel<tstGameDirCase>);

using LibraryChoice = tclServerFolderTest;

TEST_F(LibraryChoice, ALibraryThatDoesNotLoadRaisesTheErrorAlert) {
    const tstTranscript run = vclFolder.fstRun("", {"--localinfo", "zgamedll", "nothere.dll"});
    EXPECT_TRUE(run.fboHasLine("console| (zORv) will load MOD DLL: cstrike\\nothere.dll"))
        << run.ftxAll();
    EXPECT_EQ(run.finCountLines(ctxNotLoadedAlert), 1) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("game", "GiveFnptrsToDll")) << run.ftxAll();
    EXPECT_EQ(run.vinExitCode, 1);
}

// Loading the library itself would hand the engine's functions back to it.
TEST_F(LibraryChoice, TheLibraryItselfCountsAsALibraryThatDidNotLoad) {
    const tstTranscript run = vclFolder.fstRun("", {"--localinfo", "zgamedll", "dlls/zorvbot.so"});
    EXPECT_EQ(run.finCountLines(ctxNotLoadedAlert), 1) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("game", "GiveFnptrsToDll")) << run.ftxAll();
    EXPECT_EQ(run.vinExitCode, 1);
}

// Every place a library key could lead to holds a copy of the stand-in, so the copy that
// receives the engine's functions shows which path the library chose.
struct tstLibraryCase {
    const char* vtxLabel;
    const char* vtxGameDll;
    const char* vtxBotMod;
    const char* vtxShownPath;
    const char* vtxLoadedPath;
};

class LibraryKey : public tclServerFolderTestWithParam<tstLibraryCase> {};

TEST_P(LibraryKey, LoadsThePathTheKeyGives) {
    const tstLibraryCase& sample = GetParam();
    for (const char* decoy : {"teambot/teambot.dll", "cstrike/teambot/teambot.dll",
                              "mybots/bot.dll", "cstrike/mybots/bot.dll"}) {
        ASSERT_TRUE(vclFolder.fboInstallStandIn("cstrike/dlls/mp.dll", decoy)) << decoy;
    }
    std::vector<std::string> options = {"--localinfo", "zgamedll", sample.vtxGameDll};
    if (sample.vtxBotMod[0] != '\0') {
        options.insert(options.end(), {"--localinfo", "zbotmod", sample.vtxBotMod});
    }
    const tstTranscript run = vclFolder.fstRun("", options);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(
        run.fboHasLine(std::string("console| (zORv) will load MOD DLL: ") + sample.vtxShownPath))
        << run.ftxAll();
    EXPECT_EQ(finCountStartingWith(run.vtxLines, "game| GiveFnptrsToDll"), 1) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine(std::string("game| GiveFnptrsToDll (") + sample.vtxLoadedPath + ")"))
        << run.ftxAll();
    EXPECT_EQ(run.finCountLines("game| GetEntityAPI 140"), 1) << run.ftxAll();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryKey,
    ::testing::Values(
        // A known bot library, trimmed and lower-cased, sits beside the game folder.
        tstLibraryCase{"KnownBotLibrary", " TeamBot/TeamBot.DLL ", "", "teambot\\teambot.dll",
                       "teambot/teambot.dll"},
        // Any other path is taken inside the game folder, slashes turned.
        tstLibraryCase{"OtherPath", "mybots/bot.dll", "", "cstrike\\mybots\\bot.dll",
                       "cstrike/mybots/bot.dll"},
        // Backslashes keep a known path from being recognised.
        tstLibraryCase{"Backslashes", "teambot\\teambot.dll", "", "cstrike\\teambot\\teambot.dll",
                       "cstrike/teambot/teambot.dll"},
        // The bot-mode key never changes which library is loaded.
        tstLibraryCase{"BotModeAlone", "", "teambot", "cstrike\\dlls\\mp.dll",
                       "cstrike/dlls/mp.dll"},
        tstLibraryCase{"BotModeWithPath", "mybots/bot.dll", "racc", "cstrike\\mybots\\bot.dll",
                       "cstrike/mybots/bot.dll"}),
    ftxCaseLabel<tstLibraryCase>);

using HandOverFailure = tclServerFolderTest;

TEST_F(HandOverFailure, ALibraryWithoutPlayerEndsTheHandOverSilently) {
    ASSERT_TRUE(vclFolder.fboInstallStandIn("noplayer.dll", "cstrike/dlls/mp.dll"));
    const tstTranscript run = vclFolder.fstRun("");
    EXPECT_EQ(finCountStartingWith(run.vtxLines, "alert "), 0) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("game", "GiveFnptrsToDll")) << run.ftxAll();
    // An unfinished hand-over refuses the entity API without asking the game library.
    EXPECT_FALSE(run.fboChannelMentions("game", "GetEntityAPI")) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("devserver| GetEntityAPI refused")) << run.ftxAll();
    EXPECT_EQ(run.vinExitCode, 1);
}

TEST_F(HandOverFailure, AnotherInterfaceVersionIsRefusedAndLogged) {
    const tstTranscript run = vclFolder.fstRun("", {"--api-version", "139"});
    EXPECT_TRUE(run.fboHasLine("devserver| GetEntityAPI refused")) << run.ftxAll();
    EXPECT_EQ(run.vinExitCode, 1);
    EXPECT_TRUE(run.fboHasLine("game| GiveFnptrsToDll (cstrike/dlls/mp.dll)")) << run.ftxAll();
    // The game library's own GetEntityAPI is not asked.
    EXPECT_FALSE(run.fboChannelMentions("game", "GetEntityAPI")) << run.ftxAll();

    bool logged = false;
    for (const std::string& line : vclFolder.fvtxReadLines("cstrike/zorv/logs/general.log")) {
        const std::string suffix = " :: GetEntityAPI: ERROR - Not Initialized.";
        if (line.size() > suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
            logged = true;
        }
    }
    EXPECT_TRUE(logged) << vclFolder.ftxReadFile("cstrike/zorv/logs/general.log");
}

using Tables = tclServerFolderTest;

TEST_F(Tables, HoldTheHooksExactlyInTheirSlotsAndTheGameLibraryElsewhere) {
    const tstTranscript run = vclFolder.fstRun("/tables\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine(
        "devserver| engine hooks: 6 14 22 31 39 46 47 48 49 50 51 52 53 54 55 61 75 82 83 84 99 "
        "102 103 104 143"))
        << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine(
        "devserver| game hooks: 0 1 2 15 16 17 18 19 20 21 25; other game slots: game library"))
        << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("devserver", "outside the library")) << run.ftxAll();
}

}  // namespace
