// What passes through the library once it runs: the general log it writes at start-up,
// entities created by class name, frames and level changes.
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

namespace {

// "Www Mmm dd hh:mm:ss yyyy :: message"
const std::regex cstLogLine(
    "(Mon|Tue|Wed|Thu|Fri|Sat|Sun) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
    "[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4} :: (.*)");

using GeneralLog = tclServerFolderTest;

TEST_F(GeneralLog, StampsEveryLineAndRecordsTheBlendingInterface) {
    const tstTranscript run = vclFolder.fstRun("");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::vector<std::string> lines = vclFolder.fvtxReadLines("cstrike/zorv/logs/general.log");
    ASSERT_FALSE(lines.empty()) << "no general log";

    std::vector<std::string> messages;
    for (const std::string& line : lines) {
        // A message of several lines continues without a stamp; every stamp is whole.
        if (line.find(" :: ") == std::string::npos) continue;
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, cstLogLine)) << line;
        if (match.size() == 4) messages.push_back(match[3]);
    }
    ASSERT_TRUE(std::regex_match(lines.front(), cstLogLine)) << lines.front();

    // The engine asks for the blending interface; the game library's answer passes back.
    const std::vector<std::string> expected = {
        "Server_GetBlendingInterface was found.", "Server_GetBlendingInterface is available",
        "Hitbox fix is installed provided you see a return value not equal to 0.",
        "Server_GetBlendingInterface return value: 1"};
    for (const std::string& message : expected) {
        EXPECT_NE(std::find(messages.begin(), messages.end(), message), messages.end())
            << message << "\n"
            << vclFolder.ftxReadFile("cstrike/zorv/logs/general.log");
    }
    EXPECT_TRUE(run.fboHasLine("game| Server_GetBlendingInterface 1")) << run.ftxAll();
}

using Entities = tclServerFolderTest;

TEST_F(Entities, AClassOfTheGameIsCreatedAndAMissingOneStaysSilent) {
    const tstTranscript run = vclFolder.fstRun(
        "/spawn weapon_ak47\n/spawn func_vehicle\n/spawn func_vehicle\n/spawn armoury_entity\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("game| entity weapon_ak47"), 1) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("game| Spawn weapon_ak47"), 1) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("game| entity armoury_entity"), 1) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("game", "func_vehicle")) << run.ftxAll();
    // The library exports the class, so the engine finds it there.
    EXPECT_FALSE(run.fboChannelMentions("devserver", "func_vehicle")) << run.ftxAll();
}

TEST_F(Entities, TheMapsEntitiesReachTheGameBeforeServerActivate) {
    const tstTranscript run = vclFolder.fstRun("");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const int world = run.finFind("game| entity worldspawn");
    const int start = run.finFind("game| Spawn info_player_start");
    int activate = -1;
    for (std::size_t i = 0; i < run.vtxLines.size(); ++i) {
        if (run.vtxLines[i].rfind("game| ServerActivate", 0) == 0) activate = static_cast<int>(i);
    }
    EXPECT_GE(world, 0) << run.ftxAll();
    EXPECT_GT(start, world) << run.ftxAll();
    EXPECT_GT(activate, start) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("game| Spawn worldspawn")) << run.ftxAll();
}

using Frames = tclServerFolderTest;

TEST_F(Frames, EveryFrameReachesTheGameAndALevelChangeLoadsTheNewMap) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 5\n/advance 0.5\n/game-stats\nchangelevel de_aztec\nchangelevel nomap\n"
        "/game-stats\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // 5 frames, then half a second at 100 frames a second.
    EXPECT_TRUE(run.fboHasLine("game| count StartFrame 55")) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("devserver| map de_aztec")) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("game| Spawn worldspawn"), 2) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("game| count ServerActivate 2")) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("console| changelevel failed: nomap not found")) << run.ftxAll();
}

}  // namespace
