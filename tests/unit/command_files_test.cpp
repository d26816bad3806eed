// Command files and scenarios against the tests' engine, with the scheduler ticked on a clock
// the tests move: which sections run for which bot and clan teams, when each command reaches
// the engine, the odd lines, the reports, and the bot team told from where players stand.
#include "services/command_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/event_scheduler.h"
#include "bots/bot_manager.h"
#include "bots/bots.h"
#include "platform/clock.h"
#include "players/player_util.h"
#include "sim_test_engine.h"
#include "test_folder.h"
#include "tests/support/bot_manager_access.h"
#include "tests/support/player_util_access.h"

namespace {

namespace fs = std::filesystem;

using tstTexts = std::vector<std::string>;

unsigned int vinFakeMs = 0;
unsigned int finFakeMs() {
    return vinFakeMs;
}

// The clock's reading when a test starts.
constexpr unsigned int cinStartMs = 1500000000;

const std::string ctxScenarioPath = "cstrike\\zorv\\scenarios\\de_dust.cfg";

// A file with every header, each section's lines named after it.
const std::string ctxAllSections =
    "before_any_header\n"
    "[botteam_ct]\nbot_ct\n"
    "[botteam_te]\nbot_te\n"
    "[botteam_any]\nbot_any\n"
    "[clanteam_ct]\nclan_ct\n"
    "[clanteam_te]\nclan_te\n"
    "[clanteam_any]\nclan_any\n"
    "[common]\ncommon_again\n";

struct tstSent {
    unsigned int vinAfterMs;
    std::string vtxCommand;
    bool operator==(const tstSent&) const = default;
};
void PrintTo(const tstSent& sent, std::ostream* out) {
    *out << "{" << sent.vinAfterMs << ", \"" << sent.vtxCommand << "\"}";
}

class CommandFilesTest : public testing::Test {
protected:
    void SetUp() override {
        vclFolder.fvoEnter("zorv_cmd_");
        fs::create_directories(vclFolder.fpaPath() / "cstrike" / "zorv" / "scenarios");
        vclEngine.fvoInstall();
        vinFakeMs = cinStartMs;
        fvoSetClockSource(&finFakeMs);
        // With a bot system the stored bot team is answered as it is.
        vclBot.fboSetBotSystem("plbot");
        fvoSetTeams(cinTeamCounterTerrorist, cinTeamTerrorist);
    }
    void TearDown() override {
        vclEngine.fvoRestore();
        vclFolder.fvoLeave();
    }

    static void fvoSetTeams(int botTeam, int clanTeam) {
        tstBotAccess::fvoStoreTeam(vclBot, botTeam);
        vclPlayerUtil.fvoSetClanTeam(clanTeam);
    }

    void fvoWriteScenario(const std::string& bytes, const std::string& map = "de_dust") {
        vclFolder.fvoWriteFile("cstrike/zorv/scenarios/" + map + ".cfg", bytes);
    }

    // The sides as the map start asks them, counted.
    static tstSides fstAskSides() {
        ++vinSidesAsked;
        return {finGetBotTeam(), vclPlayerUtil.finGetClanTeam()};
    }

    // Loads and runs the scenario of the current map; answers the console's lines.
    tstTexts fstLoadScenario() {
        vclEngine.vstServerPrints.clear();
        vinExecutedAt = vinFakeMs;
        vinSidesAsked = 0;
        vclScenario.fvoLoadScenario(&fstAskSides);
        return vclEngine.vstServerPrints;
    }

    // Frames of the given length, the scheduler ticked once in each as the frame loop does;
    // answers what reached the engine, with the time since the execution.
    std::vector<tstSent> fstRunFrames(int frames, unsigned int msPerFrame) {
        std::vector<tstSent> sent;
        for (int frame = 0; frame < frames; ++frame) {
            vinFakeMs += msPerFrame;
            const std::size_t before = vclEngine.vstServerCommands.size();
            vclEventSched.fvoTick();
            EXPECT_LE(vclEngine.vstServerCommands.size(), before + 1) << "two in one frame";
            for (std::size_t i = before; i < vclEngine.vstServerCommands.size(); ++i) {
                sent.push_back({vinFakeMs - vinExecutedAt, vclEngine.vstServerCommands[i]});
            }
        }
        return sent;
    }

    // The commands sent, without their times; enough frames for every one of them.
    tstTexts fstCommandsSent() {
        tstTexts commands;
        for (const tstSent& sent : fstRunFrames(400, 125)) commands.push_back(sent.vtxCommand);
        return commands;
    }

    // The lines stored by the last load.
    static tstTexts fstStoredLines() {
        tstTexts lines;
        for (const tclCmdLine* line = vclScenario.vcl_ptrFirstLine; line != nullptr;
             line = line->vcl_ptrNext) {
            lines.push_back(line->vtxCommand);
        }
        EXPECT_EQ(static_cast<int>(lines.size()), vclScenario.vinNumLines);
        return lines;
    }

    tclTestFolder vclFolder;
    tclSimTestEngine vclEngine;
    unsigned int vinExecutedAt = 0;
    static inline int vinSidesAsked = 0;
};

TEST_F(CommandFilesTest, SectionsRunForExactlyTheirBotAndClanTeams) {
    const struct {
        int botTeam;
        int clanTeam;
        tstTexts commands;
    } cases[] = {
        {cinTeamCounterTerrorist,
         cinTeamTerrorist,
         {"before_any_header", "bot_ct", "clan_te", "common_again"}},
        {cinTeamTerrorist,
         cinTeamCounterTerrorist,
         {"before_any_header", "bot_te", "clan_ct", "common_again"}},
        // Both sides: the "any" lines alone, not added to a single side's.
        {cinTeamAny, cinTeamAny, {"before_any_header", "bot_any", "clan_any", "common_again"}},
    };
    fvoWriteScenario(ctxAllSections);
    for (const auto& c : cases) {
        fvoSetTeams(c.botTeam, c.clanTeam);
        fstLoadScenario();
        tstTexts expected;
        for (const std::string& command : c.commands) expected.push_back(command + "\n");
        EXPECT_EQ(fstCommandsSent(), expected) << c.botTeam << " " << c.clanTeam;
        vclEngine.vstServerCommands.clear();
    }
}

// Both sides are detected on first use and then kept, so a run asks for them once, and only
// when a line of a team section comes up: a map start with nothing for a side to decide leaves
// both undetected until players stand somewhere.
TEST_F(CommandFilesTest, TheSidesAreAskedOnceAndOnlyForALineOfATeamSection) {
    const struct {
        const char* file;  // none: the map has no file
        int asked;
    } cases[] = {
        {nullptr, 0},
        {"; a remark alone\n", 0},
        {"mp_timelimit 30\n[common]\nmp_c4timer 35\n", 0},
        {"[botteam_te]\n[clanteam_ct]\n[common]\nsv_gravity 800\n", 0},
        {"mp_timelimit 30\n[clanteam_ct]\nclan_ct\n", 1},
        {ctxAllSections.c_str(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file != nullptr ? c.file : "no file");
        if (c.file != nullptr) {
            fvoWriteScenario(c.file);
        } else {
            fs::remove(vclFolder.fpaPath() / "cstrike" / "zorv" / "scenarios" / "de_dust.cfg");
        }
        fvoSetTeams(cinTeamNone, cinTeamNone);
        fstLoadScenario();
        EXPECT_EQ(vinSidesAsked, c.asked);
        // Nobody is on the server: asked, both sides are detected as either side, and kept.
        const int stored = c.asked != 0 ? cinTeamAny : cinTeamNone;
        EXPECT_EQ(tstBotAccess::finStoredTeam(vclBot), stored);
        EXPECT_EQ(tstPlayerUtilAccess::finStoredClanTeam(vclPlayerUtil), stored);
    }
}

TEST_F(CommandFilesTest, CommandsReachTheEngineAnEighthOfASecondApartOnePerFrame) {
    fvoWriteScenario(
        "sv_gravity 800\n[botteam_te]\nskipped 1\nskipped 2\n[common]\nmp_c4timer 35\n"
        "[clanteam_te]\nclan line\n[clanteam_any]\nskipped 3\n[common]\nsay \"go\"\nlast\n");
    const tstTexts console = fstLoadScenario();
    EXPECT_EQ(console,
              (tstTexts{"(zORv) Loading configuration file:\n  " + ctxScenarioPath + "\n",
                        "(zORv) Configuration file load completed.\n",
                        "The following commands will be executed: \n", "   sv_gravity 800\n",
                        "   mp_c4timer 35\n", "   clan line\n", "   say \"go\"\n", "   last\n"}));
    EXPECT_TRUE(vclEngine.vstServerCommands.empty()) << "nothing is sent at once";

    // Fast frames: each command as soon as it is due; skipped lines take no time slot.
    EXPECT_EQ(fstRunFrames(200, 5), (std::vector<tstSent>{{125, "sv_gravity 800\n"},
                                                          {250, "mp_c4timer 35\n"},
                                                          {375, "clan line\n"},
                                                          {500, "say \"go\"\n"},
                                                          {625, "last\n"}}));

    // Slow frames: never more than one per frame, still in file order.
    vclEngine.vstServerCommands.clear();
    fstLoadScenario();
    EXPECT_EQ(fstRunFrames(8, 1000), (std::vector<tstSent>{{1000, "sv_gravity 800\n"},
                                                           {2000, "mp_c4timer 35\n"},
                                                           {3000, "clan line\n"},
                                                           {4000, "say \"go\"\n"},
                                                           {5000, "last\n"}}));
}

TEST_F(CommandFilesTest, OddLinesAreCommandsOrCommentsAsWritten) {
    const std::string long300(300, 'x');
    const std::string longComment = ";" + std::string(299, 'c');
    fvoWriteScenario(
        "  first line  \n"
        "\t\n"
        "; a comment\n"
        "   ; an indented comment\n"
        "say hello ; and a remark\n"
        "[COMMON]\n"  // not a header: a command, and the section stays
        "[something else]\n"
        "[botteam_te]   \n"  // a header for all its blanks
        "not for ct bots\n"
        "[common]\n" +
        long300 + "\n" + longComment + "\n" + "after\n" + "[botteam_ct]\nlast line\r");
    fstLoadScenario();
    EXPECT_EQ(fstStoredLines(),
              (tstTexts{"first line", "say hello ; and a remark", "[COMMON]", "[something else]",
                        "[botteam_te]", "not for ct bots", "[common]", std::string(254, 'x'),
                        std::string(46, 'x'), "after", "[botteam_ct]", "last line"}));
    EXPECT_EQ(fstCommandsSent(),
              (tstTexts{"first line\n", "say hello ; and a remark\n", "[COMMON]\n",
                        "[something else]\n", std::string(254, 'x') + "\n",
                        std::string(46, 'x') + "\n", "after\n", "last line\n"}));
}

TEST_F(CommandFilesTest, CrlfFilesRunExactlyAsLfFiles) {
    const tstTexts lines = {"[common]",
                            "  sv_gravity 600 ",
                            "",
                            "; remark",
                            std::string(254, 'a'),
                            std::string(260, 'b'),
                            "[botteam_ct]",
                            "bots here"};
    std::string lf, crlf;
    for (const std::string& line : lines) {
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    fvoWriteScenario(lf);
    const tstTexts lfConsole = fstLoadScenario();
    const auto lfSent = fstRunFrames(100, 20);
    fvoWriteScenario(crlf);
    EXPECT_EQ(fstLoadScenario(), lfConsole);
    EXPECT_EQ(fstRunFrames(100, 20), lfSent);
    EXPECT_EQ(lfSent.size(), 5u);
}

TEST_F(CommandFilesTest, MissingFileIsReportedAndLeavesNoLines) {
    fvoWriteScenario("old_command\n");
    fstLoadScenario();
    ASSERT_EQ(vclScenario.vinNumLines, 1);
    fstRunFrames(10, 125);
    vclEngine.vstServerCommands.clear();
    fs::remove(vclFolder.fpaPath() / "cstrike" / "zorv" / "logs" / "general.log");

    fs::remove(vclFolder.fpaPath() / "cstrike" / "zorv" / "scenarios" / "de_dust.cfg");
    EXPECT_EQ(fstLoadScenario(), tstTexts{"Map de_dust does not have a scenario file.\n"});
    EXPECT_EQ(vclScenario.vinNumLines, 0);
    EXPECT_EQ(vclScenario.vcl_ptrFirstLine, nullptr);
    EXPECT_TRUE(fstRunFrames(10, 125).empty());
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"),
              tstTexts{"Map de_dust does not have a scenario file."});

    // A folder by the file's name is no file.
    fs::create_directories(vclFolder.fpaPath() / "cstrike" / "zorv" / "scenarios" / "de_dust.cfg");
    EXPECT_EQ(fstLoadScenario(), tstTexts{"Map de_dust does not have a scenario file."
                                          "\n"});

    // Another caller without a text of its own gets the generic one.
    vclEngine.vstServerPrints.clear();
    vclScenario.fvoLoadAndExecute("cstrike\\zorv\\none.cfg", "", 1.0f, &fstAskSides);
    EXPECT_EQ(vclEngine.vstServerPrints,
              tstTexts{"The config file cstrike\\zorv\\none.cfg was not found.\n"});
}

TEST_F(CommandFilesTest, FileOfCommentsAndBlankLinesLoadsAndRunsNothing) {
    fvoWriteScenario("; nothing here\n\n   \n\t; nor here\n");
    EXPECT_EQ(fstLoadScenario(),
              (tstTexts{"(zORv) Loading configuration file:\n  " + ctxScenarioPath + "\n",
                        "(zORv) Configuration file load completed.\n"}));
    EXPECT_TRUE(fstRunFrames(20, 125).empty());
    // The load's reports are logged without their last line break; the execution's echo is
    // the console's only.
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"),
              (tstTexts{"(zORv) Loading configuration file:", "  " + ctxScenarioPath,
                        "(zORv) Configuration file load completed."}));
}

TEST_F(CommandFilesTest, TheMapNameIsTakenAsTheEngineGivesIt) {
    vclEngine.vstGlobals.mapname = vclEngine.finAddString("De_Aztec");
    fvoWriteScenario("aztec_command\n", "De_Aztec");
    fvoWriteScenario("wrong_file\n", "de_aztec");
    fstLoadScenario();
    EXPECT_EQ(fstCommandsSent(), tstTexts{"aztec_command\n"});
}

// Without a bot system the bots' side is told from where the players stand, each time.
TEST_F(CommandFilesTest, BotTeamFollowsWherePlayersStandWithoutABotSystem) {
    vclBot.fboSetBotSystem("");
    struct tstPlayer {
        bool bot;
        const char* model;
    };
    const struct {
        std::vector<tstPlayer> players;
        int botTeam;
    } cases[] = {
        {{{true, "terror"}, {false, "terror"}, {false, "urban"}}, cinTeamTerrorist},
        {{{true, "gign"}, {false, "gign"}}, cinTeamCounterTerrorist},
        {{{true, "gign"}, {true, "leet"}, {false, "leet"}}, cinTeamCounterTerrorist},
        {{{false, "leet"}, {false, "arctic"}}, cinTeamCounterTerrorist},
        {{{false, "sas"}, {true, ""}}, cinTeamTerrorist},
        {{{false, "sas"}, {false, "guerilla"}}, cinTeamAny},
        {{}, cinTeamAny},
    };
    for (const auto& c : cases) {
        for (int index = 1; index < tclSimTestEngine::cinEdicts; ++index) {
            vclEngine.vstEdicts[index].free = 1;
        }
        int index = 1;
        for (const tstPlayer& player : c.players) {
            vclEngine.fptAddPlayer(index, 100 + index, "p" + std::to_string(index), player.model,
                                   player.bot ? "BOT" : "STEAM_0:0:" + std::to_string(index));
            ++index;
        }
        tstBotAccess::fvoStoreTeam(vclBot, cinTeamTerrorist);
        EXPECT_EQ(vclBot.finGetBotTeam(), c.botTeam) << c.players.size();
        EXPECT_EQ(tstBotAccess::finStoredTeam(vclBot), c.botTeam);
    }
    // With a bot system a stored side is kept; only -1 is detected.
    vclBot.fboSetBotSystem("plbot");
    tstBotAccess::fvoStoreTeam(vclBot, cinTeamCounterTerrorist);
    EXPECT_EQ(vclBot.finGetBotTeam(), cinTeamCounterTerrorist);
    tstBotAccess::fvoStoreTeam(vclBot, cinTeamNone);
    EXPECT_EQ(vclBot.finGetBotTeam(), cinTeamAny);
}

}  // namespace
