// The map's scenario file as the development server drives it: which sections reach the engine
// for where the players stand, when each command arrives (frames counted by a marker echoed
// after every frame), the reports on the console and in the general log, a map without a file,
// and CRLF files.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

namespace {

const std::string ctxScenarioFile = "cstrike/zorv/scenarios/de_dust.cfg";
const std::string ctxMark = "console| frame done";

// Every header, each section's lines named after it.
const std::vector<std::string> ctxAllSections = {
    "sv_first_line", "[botteam_ct]",  "bots_ct_line",  "[botteam_te]",
    "bots_te_line",  "[botteam_any]", "bots_any_line", "[clanteam_ct]",
    "clan_ct_line",  "[clanteam_te]", "clan_te_line",  "[clanteam_any]",
    "clan_any_line", "; a remark",    "[common]",      "say \"all done\""};

struct tstSent {
    int vinFrame;
    std::string vtxCommand;
    bool operator==(const tstSent&) const = default;
};
void PrintTo(const tstSent& sent, std::ostream* out) {
    *out << "{" << sent.vinFrame << ", \"" << sent.vtxCommand << "\"}";
}

// What a run shows of the scenario, with every line placed in the frame it came in: frame 1 is
// the server start, frame 2 the map start that runs the scenario.
struct tstScenarioRun {
    tstTranscript vstRun;
    int vinExecutedIn = -1;
    std::vector<std::string> vtxEcho;
    std::vector<tstSent> vstSent;
};

// Runs the lines before the frames (clients connecting before the map starts), then the frames
// one by one with the marker after each.
tstScenarioRun fstRunFrames(tclServerFolder& folder, const std::string& before, int frames,
                            const std::vector<std::string>& options = {}) {
    std::string script = before;
    for (int frame = 0; frame < frames; ++frame) script += "/frames 1\necho frame done\n";
    tstScenarioRun result;
    result.vstRun = folder.fstRun(script, options);
    int frame = 1;
    bool echo = false;
    for (const std::string& line : result.vstRun.vtxLines) {
        if (line == ctxMark) {
            ++frame;
            echo = false;
        } else if (line == "console| The following commands will be executed: ") {
            result.vinExecutedIn = frame;
            echo = true;
        } else if (echo && line.rfind("console|    ", 0) == 0) {
            result.vtxEcho.push_back(line.substr(12));
        } else if (line.rfind("servercmd| ", 0) == 0) {
            result.vstSent.push_back({frame, line.substr(11)});
        }
    }
    return result;
}

std::vector<std::string> fvtxCommands(const tstScenarioRun& run) {
    std::vector<std::string> commands;
    for (const tstSent& sent : run.vstSent) commands.push_back(sent.vtxCommand);
    return commands;
}

// Bots play where the humans are not; the clan where its members are (5 without members).
struct tstSidesCase {
    const char* vtxLabel;
    const char* vtxUsers;
    const char* vtxClients;
    std::vector<std::string> vtxRuns;
};

class ScenarioSections : public tclServerFolderTestWithParam<tstSidesCase> {};

TEST_P(ScenarioSections, RunExactlyTheCommonAndTheMatchingTeamLines) {
    const tstSidesCase& sample = GetParam();
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", sample.vtxUsers);
    vclFolder.fvoWriteFile(ctxScenarioFile, ftxJoin(ctxAllSections, "\n"));
    const tstScenarioRun run = fstRunFrames(vclFolder, sample.vtxClients, 100);
    ASSERT_EQ(run.vstRun.vinExitCode, 0) << run.vstRun.ftxAll();

    EXPECT_EQ(run.vinExecutedIn, 2) << run.vstRun.ftxAll();
    EXPECT_EQ(run.vtxEcho, sample.vtxRuns) << run.vstRun.ftxAll();
    EXPECT_EQ(fvtxCommands(run), sample.vtxRuns) << run.vstRun.ftxAll();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioSections,
    ::testing::Values(
        tstSidesCase{"HumansAndClanOnTheTerroristSide",
                     "\"STEAM_0:1:7\" \"\" \"\" \"c\"\n",
                     "/connect Alice steamid=STEAM_0:1:7 model=terror\n/put 1\n",
                     {"sv_first_line", "bots_ct_line", "clan_te_line", "say \"all done\""}},
        tstSidesCase{"HumansAndClanOnTheCounterTerroristSide",
                     "\"\" \"Bob\" \"\" \"c\"\n",
                     "/connect Bob model=gign\n/put 1\n/connect Carl model=urban\n/put 2\n",
                     {"sv_first_line", "bots_te_line", "clan_ct_line", "say \"all done\""}},
        tstSidesCase{"NobodyOnASide",
                     "",
                     "",
                     {"sv_first_line", "bots_any_line", "clan_any_line", "say \"all done\""}},
        tstSidesCase{"HumansOnBothSides",
                     "\"\" \"Dora\" \"\" \"c\"\n",
                     "/connect Dora model=leet\n/put 1\n/connect Eve model=sas\n/put 2\n",
                     {"sv_first_line", "bots_any_line", "clan_te_line", "say \"all done\""}}),
    ftxCaseLabel<tstSidesCase>);

// Each side is detected on first use and then kept. A map start whose scenario has no line
// for a side to decide (no file, headers alone, lines for everybody, remarks) leaves both
// undetected: a clan member who joins the counter-terrorists afterwards is reported there, a
// weapon banned for the clan's side is refused to him, and the bots' side, left undetected by
// the bot mode, is the other one.
struct tstMapStartCase {
    const char* vtxLabel;
    // None: the map has no scenario file.
    const char* vtxScenario;
    // The command the scenario runs, if any.
    const char* vtxCommand;
};

class SidesAfterAMapStart : public tclServerFolderTestWithParam<tstMapStartCase> {};

TEST_P(SidesAfterAMapStart, FollowThePlayersWhoJoinAfterIt) {
    const tstMapStartCase& sample = GetParam();
    if (sample.vtxScenario != nullptr) {
        vclFolder.fvoWriteFile(ctxScenarioFile, sample.vtxScenario);
    } else {
        std::filesystem::remove(vclFolder.fpaPath() / ctxScenarioFile);
    }
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", "\"\" \"Clanny\" \"\" \"c\"\n");
    const std::string clanCt =
        "(zORv) Clan members are on the CT team. Enforcement is not enabled.";
    const std::vector<tstReplyCase> cases = {
        {"z_clanteam", {clanCt}},
        {"z_enforceclanteam",
         {"(zORv) Clan members are on the counter-terrorist team. Enforcement is not enabled."}},
        {"z_botteam", {"(zORv) Bots are on the Terr team. Enforcement is OFF"}},
    };
    // The ban is the first to ask for the clan's side.
    const tstTranscript run = vclFolder.fstRun(
        "z_botmode humanvshuman\n/frames 3\n/connect Clanny model=urban\n/put 1\n"
        "z_warmode clanteam\nz_banawp on\n/game money 1 9000\n/cmd 1 awp\n" +
            ftxCaseScript(cases) + "/cmd 1 say clanteam\n/advance 1\n",
        {"--localinfo", "zbotmod", "zorvbot"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    if (sample.vtxCommand != nullptr) {
        ASSERT_TRUE(run.fboHasLine(std::string("servercmd| ") + sample.vtxCommand)) << run.ftxAll();
    }

    EXPECT_EQ(run.finCountStartingWith("client 1 talk| (zORv) Weapon is restricted: "), 1)
        << run.ftxAll();
    EXPECT_FALSE(run.fboHasLine("game| give 1 weapon_awp")) << run.ftxAll();
    fvoExpectReplies(run, cases);
    const std::vector<std::string> client = run.fvtxChannel("client 1 console");
    ASSERT_FALSE(client.empty());
    EXPECT_EQ(client.back(), clanCt) << run.ftxAll();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SidesAfterAMapStart,
    ::testing::Values(
        tstMapStartCase{"NoScenarioFile", nullptr, nullptr},
        tstMapStartCase{"HeadersWithoutLines",
                        "[common]\n[botteam_ct]\n[botteam_te]\n[clanteam_ct]\n[clanteam_any]\n",
                        nullptr},
        tstMapStartCase{"LinesForEverybody", "mp_c4timer 35\n[common]\nsv_gravity 800\n",
                        "sv_gravity 800"},
        tstMapStartCase{"RemarksOnly", "; nothing for this map yet\n", nullptr}),
    ftxCaseLabel<tstMapStartCase>);

using Scenario = tclServerFolderTest;

// A map whose scenario has lines for the clan's sides asks at its start: the member who stayed
// through the map change decides, not the empty server of the first map.
TEST_F(Scenario, TheNextMapsClanSectionFollowsTheMemberWhoStayed) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", "\"\" \"Clanny\" \"\" \"c\"\n");
    vclFolder.fvoWriteFile("cstrike/zorv/scenarios/de_aztec.cfg",
                           "[clanteam_ct]\nclan_ct_line\n[clanteam_any]\nclan_any_line\n");
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Clanny model=urban\n/put 1\n/frames 3\nchangelevel de_aztec\n"
        "/advance 2\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    ASSERT_TRUE(run.fboHasLine("devserver| map de_aztec")) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("servercmd| clan_ct_line")) << run.ftxAll();
    EXPECT_FALSE(run.fboHasLine("servercmd| clan_any_line")) << run.ftxAll();
}

// At 1000 frames a second one eighth of a second is 125 frames.
TEST_F(Scenario, CommandsReachTheEngineAnEighthOfASecondApart) {
    vclFolder.fvoWriteFile(ctxScenarioFile,
                           "mp_roundtime 4\n[botteam_te]\nnot_this\n[common]\nmp_buytime 1\n"
                           "mp_c4timer 40\n[clanteam_any]\nclan_line\n[common]\nlast_line\n");
    const tstScenarioRun run = fstRunFrames(vclFolder, "", 800, {"--fps", "1000"});
    ASSERT_EQ(run.vstRun.vinExitCode, 0) << run.vstRun.ftxAll();
    ASSERT_EQ(run.vinExecutedIn, 2) << run.vstRun.ftxAll();
    ASSERT_EQ(fvtxCommands(run),
              (std::vector<std::string>{"mp_roundtime 4", "mp_buytime 1", "mp_c4timer 40",
                                        "clan_line", "last_line"}))
        << run.vstRun.ftxAll();
    // The first in the frame where its 0.125 s are up (the engine runs its command buffer at
    // the start of the next one), then one every 125 frames.
    const int first = run.vstSent.front().vinFrame - run.vinExecutedIn;
    EXPECT_GE(first, 125);
    EXPECT_LE(first, 127);
    for (std::size_t i = 1; i < run.vstSent.size(); ++i) {
        EXPECT_EQ(run.vstSent[i].vinFrame - run.vstSent[i - 1].vinFrame, 125) << i;
    }

    const std::vector<std::string> console = run.vstRun.fvtxChannel("console");
    const std::vector<std::string> reports = {
        "(zORv) Loading configuration file:", "  cstrike\\zorv\\scenarios\\de_dust.cfg",
        "(zORv) Configuration file load completed.", "The following commands will be executed: "};
    EXPECT_NE(std::search(console.begin(), console.end(), reports.begin(), reports.end()),
              console.end())
        << run.vstRun.ftxAll();
    // The load's reports go to the general log too; the echo does not.
    const std::vector<std::string> log = vclFolder.fvtxLogMessages(ctxGeneralLog);
    EXPECT_NE(std::search(log.begin(), log.end(), reports.begin(), reports.end() - 1), log.end())
        << vclFolder.ftxReadFile(ctxGeneralLog);
    EXPECT_EQ(std::count(log.begin(), log.end(), reports.back()), 0);
}

// At 4 frames a second two commands fall due in every frame; still one reaches the engine in
// each, in file order.
TEST_F(Scenario, SlowFramesSendOneCommandAFrame) {
    vclFolder.fvoWriteFile(ctxScenarioFile, "one\ntwo\nthree\nfour\nfive\n");
    const tstScenarioRun run = fstRunFrames(vclFolder, "", 12, {"--fps", "4"});
    ASSERT_EQ(run.vstRun.vinExitCode, 0) << run.vstRun.ftxAll();
    ASSERT_EQ(run.vstSent.size(), 5u) << run.vstRun.ftxAll();
    for (std::size_t i = 0; i < run.vstSent.size(); ++i) {
        EXPECT_EQ(run.vstSent[i].vinFrame, run.vstSent[0].vinFrame + static_cast<int>(i));
    }
    EXPECT_EQ(fvtxCommands(run), (std::vector<std::string>{"one", "two", "three", "four", "five"}));
}

// Each map reads its own file; a map without one runs nothing of the last map's.
TEST_F(Scenario, AMapWithoutAFileReportsItAndRunsNothing) {
    vclFolder.fvoWriteFile(ctxScenarioFile, "dust_only\n");
    const tstTranscript run = vclFolder.fstRun(
        "/frames 100\nchangelevel de_aztec\n/frames 100\nchangelevel de_dust\n"
        "/frames 100\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    ASSERT_TRUE(run.fboHasLine("devserver| map de_aztec")) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("console| Map de_aztec does not have a scenario file."), 1)
        << run.ftxAll();
    EXPECT_EQ(run.finCountLines("servercmd| dust_only"), 2) << run.ftxAll();
    // The de_aztec report falls between the two runs of de_dust's line.
    const int report = run.finFind("console| Map de_aztec does not have a scenario file.");
    EXPECT_GT(report, run.finFind("servercmd| dust_only"));
    const std::vector<std::string> log = vclFolder.fvtxLogMessages(ctxGeneralLog);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Map de_aztec does not have a scenario file."), 1)
        << vclFolder.ftxReadFile(ctxGeneralLog);
}

// A map whose name would take the scenario's path out of the scenarios folder reads no file:
// it is reported as a map without one, and the file its name points at never runs.
TEST_F(Scenario, AMapNameThatLeavesTheFolderReadsNoFile) {
    const std::vector<std::string> maps = {"../maps/de_dust2", "..\\maps\\de_dust2", "c:de_dust"};
    vclFolder.fvoWriteFile("cstrike/maps/..\\maps\\de_dust2.bsp", "");
    vclFolder.fvoWriteFile("cstrike/maps/c:de_dust.bsp", "");
    vclFolder.fvoWriteFile("cstrike/zorv/maps/de_dust2.cfg", "echo outside the scenarios\n");
    vclFolder.fvoWriteFile("cstrike/zorv/scenarios/c:de_dust.cfg", "echo a stream of a file\n");
    std::string script = "/frames 10\n";
    for (const std::string& map : maps) script += "changelevel " + map + "\n/frames 10\n";
    const tstTranscript run = vclFolder.fstRun(script);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::vector<std::string> log = vclFolder.fvtxLogMessages(ctxGeneralLog);
    for (const std::string& map : maps) {
        SCOPED_TRACE(map);
        ASSERT_TRUE(run.fboHasLine("devserver| map " + map)) << run.ftxAll();
        const std::string report = "Map " + map + " does not have a scenario file.";
        EXPECT_EQ(run.finCountLines("console| " + report), 1) << run.ftxAll();
        EXPECT_EQ(std::count(log.begin(), log.end(), report), 1)
            << vclFolder.ftxReadFile(ctxGeneralLog);
    }
    // Only de_dust's start loads a file.
    EXPECT_EQ(run.finCountLines("console| (zORv) Loading configuration file:"), 1) << run.ftxAll();
    EXPECT_FALSE(fboMentions(run.vtxLines, "outside the scenarios")) << run.ftxAll();
    EXPECT_FALSE(fboMentions(run.vtxLines, "a stream of a file")) << run.ftxAll();
}

// Lines "prefix1" to "prefixN", one a line.
std::string ftxNumberedLines(const std::string& prefix, int count) {
    std::string text;
    for (int line = 1; line <= count; ++line) text += prefix + std::to_string(line) + "\n";
    return text;
}

// A map change half-way through a long scenario: what is left of it goes with its map, the new
// map's lines run alone and complete, and other queued work (the last map's greeting, due 60 s
// after its start) still comes.
TEST_F(Scenario, TheLastMapsQueuedCommandsGoWithItsMap) {
    vclFolder.fvoWriteFile(ctxScenarioFile, ftxNumberedLines("dust_", 80));
    vclFolder.fvoWriteFile("cstrike/zorv/scenarios/de_aztec.cfg", ftxNumberedLines("aztec_", 3));
    const tstTranscript run = vclFolder.fstRun("/advance 2\nchangelevel de_aztec\n/advance 70\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const int mapChange = run.finFind("devserver| map de_aztec");
    ASSERT_GT(mapChange, 0) << run.ftxAll();

    std::vector<std::string> before;
    std::vector<std::string> after;
    for (int index = 0; index < static_cast<int>(run.vtxLines.size()); ++index) {
        const std::string& line = run.vtxLines[index];
        if (line.rfind("servercmd| ", 0) != 0) continue;
        (index < mapChange ? before : after).push_back(line.substr(11));
    }
    // About 2 s of de_dust's lines, one every 0.125 s, in file order.
    ASSERT_GE(before.size(), 10u) << run.ftxAll();
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i], "dust_" + std::to_string(i + 1)) << run.ftxAll();
    }
    std::vector<std::string> commands;
    for (const std::string& command : after) {
        if (command.rfind("dust_", 0) == 0 || command.rfind("aztec_", 0) == 0) {
            commands.push_back(command);
        }
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"aztec_1", "aztec_2", "aztec_3"}))
        << run.ftxAll();

    const int greeting = run.finFind(
        "hud| x=0.0198975 y=0.839966 effect=0 colour1=0,255,0,0 colour2=0,255,0,0 fadein=2 "
        "fadeout=2 hold=7 channel=2 text=\"(zORv) You are playing on map de_dust\"");
    EXPECT_GT(greeting, mapChange) << run.ftxAll();
}

TEST_F(Scenario, CrlfFileRunsExactlyAsTheLfFile) {
    const std::vector<std::string> lines = {
        "  mp_roundtime 4  ",  "",           "; remark",
        "[botteam_any]",       "bots_line",  std::string(254, 'a'),
        std::string(260, 'b'), "[common]  ", "last"};
    vclFolder.fvoWriteFile(ctxScenarioFile, ftxJoin(lines, "\n"));
    const tstScenarioRun lf = fstRunFrames(vclFolder, "", 100);
    vclFolder.fvoWriteFile(ctxScenarioFile, ftxJoin(lines, "\r\n"));
    const tstScenarioRun crlf = fstRunFrames(vclFolder, "", 100);
    ASSERT_EQ(lf.vstRun.vinExitCode, 0) << lf.vstRun.ftxAll();
    ASSERT_EQ(crlf.vstRun.vinExitCode, 0) << crlf.vstRun.ftxAll();
    EXPECT_EQ(crlf.vtxEcho, lf.vtxEcho);
    EXPECT_EQ(crlf.vstSent, lf.vstSent);
    EXPECT_EQ(fvtxCommands(lf),
              (std::vector<std::string>{"mp_roundtime 4", "bots_line", std::string(254, 'a'),
                                        std::string(254, 'b'), std::string(6, 'b'), "last"}));
}

}  // namespace
