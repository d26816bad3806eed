// The simulated engine in-process, with the stand-in game library loaded as the game: the
// engine behaviour that later tests of the library rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "devserver/sim_engine.h"
#include "devserver/sim_server.h"
#include "tests/e2e/transcript_capture.h"

#ifndef ZORV_E2E_STANDIN_DIR
#define ZORV_E2E_STANDIN_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

bool fboCaptured(const std::string& line) {
    return finCaptured(line) > 0;
}

int vinCommandArgc = -1;
std::string vtxCommandArgv1;
std::string vtxCommandArgs;

void fvoTestCommand() {
    const enginefuncs_t& engine = vclSimEngine.vstEngineTable;
    vinCommandArgc = engine.pfnCmd_Argc();
    vtxCommandArgv1 = engine.pfnCmd_Argv(1);
    vtxCommandArgs = engine.pfnCmd_Args();
}

// An engine running the stand-in as its game library on a map of a temporary game folder.
class SimEngine : public ::testing::Test {
protected:
    void SetUp() override {
        vtxCaptured.clear();
        std::error_code code;
        vpaGameFolder =
            fs::temp_directory_path(code) /
            ("zorv-simengine-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(vpaGameFolder / "maps", code);
        for (const char* map : {"de_dust", "de_aztec"}) {
            std::ofstream(vpaGameFolder / "maps" / (std::string(map) + ".bsp"));
        }
        tstEngineSettings settings;
        settings.vtxGameFolder = vpaGameFolder.string();
        settings.vinMaxClients = 4;
        vclSimEngine.fvoReset(settings);
        vclSimEngine.vclTranscript.fvoSetSink(&fvoCapture);
        tstServerOptions options;
        options.vtxLibraryPath = std::string(ZORV_E2E_STANDIN_DIR) + "/cstrike/dlls/mp.dll";
        options.vboRealTimeWithoutClock = false;
        ASSERT_EQ(vclServer.finStart(options), 0) << ftxCaptured();
    }

    void TearDown() override {
        vclServer.fvoShutdown();
        vclSimEngine.vclTranscript.fvoSetSink(nullptr);
        std::error_code code;
        fs::remove_all(vpaGameFolder, code);
    }

    const enginefuncs_t& fstEngine() const { return vclSimEngine.vstEngineTable; }

    fs::path vpaGameFolder;
    tclSimServer vclServer;
};

TEST_F(SimEngine, StringTableOffsetsComeFromTheArena) {
    const globalvars_t& globals = vclSimEngine.vstGlobals;
    EXPECT_STREQ(globals.pStringBase + 0, "");
    EXPECT_STREQ(globals.pStringBase + globals.mapname, "de_dust");
    const edict_t* world = fstEngine().pfnPEntityOfEntIndex(0);
    ASSERT_NE(world, nullptr);
    EXPECT_STREQ(globals.pStringBase + world->v.classname, "worldspawn");
}

TEST_F(SimEngine, RegUserMsgAnswersAKnownNameItsId) {
    const int first = fstEngine().pfnRegUserMsg("TextMsg", -1);
    const int other = fstEngine().pfnRegUserMsg("Damage", 12);
    EXPECT_GE(first, 64);
    EXPECT_NE(first, other);
    EXPECT_EQ(fstEngine().pfnRegUserMsg("TextMsg", -1), first);
}

TEST_F(SimEngine, ACommandSeesItsArgumentsAndServerCommandsRunAtTheNextFrame) {
    vinCommandArgc = -1;
    char name[] = "z_test";
    fstEngine().pfnAddServerCommand(name, &fvoTestCommand);
    char good[] = "z_test \"two words\" three\n";
    char bad[] = "z_test never";
    fstEngine().pfnServerCommand(good);
    fstEngine().pfnServerCommand(bad);
    EXPECT_EQ(vinCommandArgc, -1) << "ran before the frame";
    vclServer.fvoRunFrames(1);
    EXPECT_TRUE(fboCaptured("servercmd| z_test \"two words\" three")) << ftxCaptured();
    EXPECT_EQ(vinCommandArgc, 3);
    EXPECT_EQ(vtxCommandArgv1, "two words");
    EXPECT_EQ(vtxCommandArgs, "\"two words\" three");
    EXPECT_FALSE(fboCaptured("servercmd| z_test never")) << ftxCaptured();
}

// The engine passes at most 80 words of a line, of the server's console as of a client's, and
// drops the rest; the argument line stays the whole rest of the line.
TEST_F(SimEngine, ALinePassesAtMostEightyWordsAndItsWholeArguments) {
    char name[] = "z_test";
    fstEngine().pfnAddServerCommand(name, &fvoTestCommand);
    tstClientSpec alice;
    alice.vtxName = "Alice";
    ASSERT_NE(vclServer.finConnect(alice), 0) << ftxCaptured();
    ASSERT_TRUE(vclServer.fboPutInServer(1));
    for (const int words : {80, 81, 100}) {
        std::string args = "w1";
        for (int word = 2; word < words; ++word) args += " w" + std::to_string(word);
        const int argc = std::min(words, 80);
        vinCommandArgc = -1;
        vclSimEngine.vclConsole.fvoExecuteLine("z_test " + args);
        EXPECT_EQ(vinCommandArgc, argc) << words;
        EXPECT_EQ(vtxCommandArgs, args) << words;
        EXPECT_STREQ(fstEngine().pfnCmd_Argv(argc - 1), ("w" + std::to_string(argc - 1)).c_str());
        EXPECT_STREQ(fstEngine().pfnCmd_Argv(argc), "");
        ASSERT_TRUE(vclServer.fboClientCommand(1, "say " + args));
        EXPECT_TRUE(fboCaptured("game| ClientCommand 1 \"say\" argc " + std::to_string(argc) +
                                " args \"" + args + "\""))
            << words << "\n"
            << ftxCaptured();
    }
}

TEST_F(SimEngine, LocalInformationKeepsValuesWithBackslashes) {
    vclSimEngine.vclConsole.fvoExecuteLine("localinfo zgamedll teambot\\teambot.dll");
    char key[] = "zgamedll";
    EXPECT_STREQ(fstEngine().pfnInfoKeyValue(fstEngine().pfnGetInfoKeyBuffer(nullptr), key),
                 "teambot\\teambot.dll");
}

TEST_F(SimEngine, AFakeClientIsAnInUseClientEdictWithTheBotSteamId) {
    edict_t* bot = fstEngine().pfnCreateFakeClient("Bot One");
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->free, 0);
    EXPECT_EQ(bot->v.flags & FL_FAKECLIENT, FL_FAKECLIENT);
    EXPECT_STREQ(fstEngine().pfnGetPlayerAuthId(bot), "BOT");
    EXPECT_GE(fstEngine().pfnGetPlayerUserId(bot), 1);
    EXPECT_STREQ(vclSimEngine.vstGlobals.pStringBase + bot->v.netname, "Bot One");
    for (int i = 0; i < 3; ++i) fstEngine().pfnCreateFakeClient("more");
    EXPECT_EQ(fstEngine().pfnCreateFakeClient("one too many"), nullptr);
}

TEST_F(SimEngine, AGameChangeLevelEndsTheFrameAndLoadsTheMapWithItsTimeReset) {
    vclServer.fvoRunFrames(50);
    EXPECT_GT(vclSimEngine.vstGlobals.time, 1.4f);
    char map[] = "de_aztec";
    fstEngine().pfnChangeLevel(map, nullptr);
    EXPECT_STREQ(vclSimEngine.vstGlobals.pStringBase + vclSimEngine.vstGlobals.mapname, "de_dust");
    vclServer.fvoRunFrames(1);
    EXPECT_STREQ(vclSimEngine.vstGlobals.pStringBase + vclSimEngine.vstGlobals.mapname, "de_aztec");
    EXPECT_FLOAT_EQ(vclSimEngine.vstGlobals.time, 1.0f);
    EXPECT_TRUE(fboCaptured("devserver| map de_aztec")) << ftxCaptured();
    EXPECT_EQ(std::count(vtxCaptured.begin(), vtxCaptured.end(), "game| Spawn worldspawn"), 2);
}

TEST_F(SimEngine, ServerPrintBuildsLinesFromPieces) {
    fstEngine().pfnServerPrint("\n###\n");
    fstEngine().pfnServerPrint("half ");
    fstEngine().pfnServerPrint("a line");
    fstEngine().pfnAlertMessage(at_error, const_cast<char*>("%s %d\n"), "value", 7);
    const std::vector<std::string> expected = {"console| ", "console| ###", "console| half a line",
                                               "alert error| value 7"};
    ASSERT_GE(vtxCaptured.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), vtxCaptured.end() - 4))
        << ftxCaptured();
}

// The game's TextMsg reads as the talk area or the centre of the screen, of one client when
// sent to one; other print types keep the raw message.
TEST_F(SimEngine, TheGamesTalkAndCentreTextsReadAsTheirChannels) {
    tstClientSpec alice;
    alice.vtxName = "Alice";
    ASSERT_EQ(vclServer.finConnect(alice), 1) << ftxCaptured();
    vclServer.fvoGameAction("textmsg 1 3 Fire in the hole!");
    vclServer.fvoGameAction("textmsg all 4 Round draw");
    vclServer.fvoGameAction("textmsg 1 2 to the console");
    EXPECT_TRUE(fboCaptured("client 1 talk| Fire in the hole!")) << ftxCaptured();
    EXPECT_TRUE(fboCaptured("centre| Round draw")) << ftxCaptured();
    EXPECT_TRUE(
        fboCaptured("usermsg| TextMsg to one (entity 1): byte 2, string \"to the console\""))
        << ftxCaptured();
}

// Quiet, the engine prints nothing and keeps no message, but still serves the game.
TEST_F(SimEngine, QuietPrintsNothingAndStillRunsTheGame) {
    tstEngineSettings settings = vclSimEngine.vstSettings;
    settings.vboQuiet = true;
    vclServer.fvoShutdown();
    vclSimEngine.fvoReset(settings);
    vclSimEngine.vclTranscript.fvoSetSink(&fvoCapture);
    vtxCaptured.clear();
    tstServerOptions options;
    options.vtxLibraryPath = std::string(ZORV_E2E_STANDIN_DIR) + "/cstrike/dlls/mp.dll";
    options.vboRealTimeWithoutClock = false;
    ASSERT_EQ(vclServer.finStart(options), 0);
    tstClientSpec alice;
    alice.vtxName = "Alice";
    ASSERT_EQ(vclServer.finConnect(alice), 1);
    vclServer.fvoGameAction("damage 1");
    vclServer.fvoGameAction("move 1 100 0");
    vclServer.fvoRunFrames(10);
    EXPECT_TRUE(vtxCaptured.empty()) << ftxCaptured();
    EXPECT_FALSE(vclSimEngine.vclMessages.fboIsOpen());
    EXPECT_EQ(vclSimEngine.vclEdicts.fptClient(1)->vinMoves, 1);
}

// When the map's time runs out the game reads the map cycle file itself: only a regular
// file, and an over-long line costs nothing and hides no later line.
TEST_F(SimEngine, TheGameReadsTheMapCycleFileOnlyAsARegularFileOfBoundedLines) {
    vclSimEngine.vstSettings.vtxGameDir = vpaGameFolder.string();
    const fs::path cycle = vpaGameFolder / "mapcycle.txt";
    struct tstCase {
        const char* vtxLabel;
        std::function<void()> vfnMake;
        const char* vtxNextMap;
    };
    const std::vector<tstCase> cases = {
        {"a pipe nobody writes to",
         [&] { ASSERT_EQ(std::system(("mkfifo '" + cycle.string() + "'").c_str()), 0); },
         "de_dust"},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", cycle); }, "de_dust"},
        {"a line of a million characters",
         [&] { std::ofstream(cycle) << std::string(1000000, 'x') << "\nde_aztec\n"; }, "de_aztec"},
    };
    vclSimEngine.vclConsole.fvoExecuteLine("mp_timelimit 0.05");
    for (const tstCase& sample : cases) {
        std::error_code code;
        fs::remove(cycle, code);
        sample.vfnMake();
        vtxCaptured.clear();
        vclServer.fvoRunFrames(400);
        EXPECT_TRUE(
            fboCaptured(std::string("game| time limit reached: ChangeLevel ") + sample.vtxNextMap))
            << sample.vtxLabel << "\n"
            << ftxCaptured();
    }
}

// Every slot of the game's tables is a function of the slot's own signature that answers as
// a game library would: an engine of this interface calls more of them than the library.
TEST_F(SimEngine, TheStandInGameAnswersEverySlotAsAGameLibrary) {
    DLL_FUNCTIONS& game = vclSimEngine.vstGameTable;
    NEW_DLL_FUNCTIONS& more = vclSimEngine.vstNewTable;
    for (int slot = 0; slot < cinGameSlots; ++slot) {
        EXPECT_NE(fptSlots(game)[slot], nullptr) << "slot " << slot;
    }
    EXPECT_STREQ(game.pfnGetGameDescription(), "Counter-Strike");

    // A map entity's class name is taken; other keys are left to the entity.
    edict_t* entity = vclSimEngine.vclEdicts.fptAllocEntity();
    ASSERT_NE(entity, nullptr);
    char className[] = "info_target", classKey[] = "classname", value[] = "info_map_parameters";
    KeyValueData pair{className, classKey, value, 0};
    game.pfnKeyValue(entity, &pair);
    EXPECT_EQ(pair.fHandled, 1);
    EXPECT_STREQ(vclSimEngine.ftxString(entity->v.classname), "info_map_parameters");
    char otherKey[] = "angles", angles[] = "0 90 0";
    KeyValueData other{className, otherKey, angles, 0};
    game.pfnKeyValue(entity, &other);
    EXPECT_EQ(other.fHandled, 0);

    entity->v.origin[0] = 100.0f;
    entity->v.mins[0] = -16.0f;
    entity->v.maxs[2] = 36.0f;
    game.pfnSetAbsBox(entity);
    EXPECT_FLOAT_EQ(entity->v.absmin[0], 83.0f);
    EXPECT_FLOAT_EQ(entity->v.absmax[2], 37.0f);

    float mins[3] = {}, maxs[3] = {};
    EXPECT_EQ(game.pfnGetHullBounds(0, mins, maxs), 1);
    EXPECT_FLOAT_EQ(mins[2], -36.0f);
    EXPECT_FLOAT_EQ(maxs[0], 16.0f);
    EXPECT_EQ(game.pfnGetHullBounds(4, mins, maxs), 0);

    unsigned char marker = 0;
    unsigned char* pvs = &marker;
    unsigned char* pas = &marker;
    game.pfnSetupVisibility(nullptr, entity, &pvs, &pas);
    EXPECT_EQ(pvs, nullptr);
    EXPECT_EQ(pas, nullptr);

    char response[64] = {};
    int responseSize = sizeof response;
    EXPECT_EQ(game.pfnConnectionlessPacket(nullptr, "ping", response, &responseSize), 0);
    EXPECT_EQ(responseSize, 0);
    char texture[] = "concrete";
    EXPECT_EQ(game.pfnPM_FindTextureType(texture), 'C');
    EXPECT_EQ(game.pfnRestore(entity, nullptr, 0), 0);
    EXPECT_EQ(game.pfnAddToFullPack(nullptr, 1, entity, entity, 0, 0, nullptr), 0);
    EXPECT_EQ(game.pfnGetWeaponData(entity, nullptr), 0);
    char message[256] = {};
    EXPECT_EQ(game.pfnInconsistentFile(entity, "models/player.mdl", message), 0);
    EXPECT_EQ(game.pfnAllowLagCompensation(), 1);
    EXPECT_EQ(more.pfnShouldCollide(entity, entity), 1);

    // The slots without an answer take their arguments and change nothing the engine sees.
    game.pfnUse(entity, entity);
    game.pfnTouch(entity, entity);
    game.pfnPlayerPreThink(entity);
    game.pfnServerDeactivate();
    more.pfnCvarValue2(entity, 1, "fps_max", "100");
    EXPECT_STREQ(vclSimEngine.ftxString(entity->v.classname), "info_map_parameters");
}

// ---- What the bots meet: traces, rounds, weapons in hand, the bomb ----

// A bot of the stand-in game that has chosen its side and class and spawned with its weapons.
int finSpawnedBot(tclSimServer& server, const std::string& name, int side) {
    const int index = server.finAddBot(name);
    if (index == 0) return 0;
    server.fboClientCommand(index, "menuselect " + std::to_string(side));
    server.fboClientCommand(index, "menuselect 1");
    return index;
}

// Along x from the origin: a hostage, a glass pane and a wooden breakable, then a player. A
// trace stops at the first that its flags do not pass: monsters (players, hostages) are
// passed by flag 1, glass by flag 256; the nearest face of each is 16 or 32 units before it.
TEST_F(SimEngine, TracesStopAtPlayersHostagesAndBreakablesByTheirFlags) {
    const int hostage = vclServer.finSpawn("hostage_entity", {{"origin", "300 0 0"}});
    const int glass =
        vclServer.finSpawn("func_breakable", {{"origin", "500 0 0"}, {"rendermode", "2"}});
    const int wood =
        vclServer.finSpawn("func_breakable", {{"origin", "700 0 0"}, {"health", "50"}});
    ASSERT_TRUE(hostage && glass && wood) << ftxCaptured();
    EXPECT_EQ(vclSimEngine.vclEdicts.fptEdict(wood)->v.health, 50.0f);
    const int player = vclServer.finAddBot("Target");
    const float far[3] = {900.0f, 0.0f, 0.0f};
    const float view[3] = {0.0f, 0.0f, 0.0f};
    ASSERT_TRUE(vclServer.fboPlace(player, far, view));

    const struct {
        int vinFlags;
        int vinHit;
        float vflFraction;
    } cases[] = {
        {0, hostage, 0.284f}, {256, hostage, 0.284f}, {1, glass, 0.468f}, {257, wood, 0.668f}};
    const float start[3] = {0.0f, 0.0f, 0.0f}, end[3] = {1000.0f, 0.0f, 0.0f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vinFlags);
        TraceResult result{};
        fstEngine().pfnTraceLine(start, end, c.vinFlags, nullptr, &result);
        EXPECT_EQ(result.pHit, vclSimEngine.vclEdicts.fptEdict(c.vinHit));
        EXPECT_NEAR(result.flFraction, c.vflFraction, 0.001f);
    }
    // Moved aside, the breakables and the hostage leave the player in the way.
    const float aside[3] = {0.0f, 500.0f, 0.0f};
    for (const int entity : {hostage, glass, wood})
        ASSERT_TRUE(vclServer.fboPlace(entity, aside, view));
    TraceResult result{};
    fstEngine().pfnTraceLine(start, end, 256, nullptr, &result);
    EXPECT_EQ(result.pHit, vclSimEngine.vclEdicts.fptEdict(player));
    fstEngine().pfnTraceLine(start, end, 1, nullptr, &result);
    EXPECT_EQ(result.pHit, nullptr);
    EXPECT_EQ(result.flFraction, 1.0f);
}

// A round: every player respawns and is held still (maximum speed 1) while mp_freezetime
// runs; the spectators hear of it at once, the log line comes at its end, with the speed of
// the weapon in hand.
TEST_F(SimEngine, ARoundHoldsThePlayersForTheFreezeTimeAndThenLogsItsStart) {
    const int bot = finSpawnedBot(vclServer, "Robbie", 1);
    ASSERT_NE(bot, 0);
    edict_t* player = vclSimEngine.vclEdicts.fptEdict(bot);
    EXPECT_EQ(player->v.maxspeed, 250.0f);
    EXPECT_EQ(player->v.fov, 90.0f);
    const float elsewhere[3] = {40.0f, 40.0f, 0.0f}, view[3] = {10.0f, 45.0f, 0.0f};
    ASSERT_TRUE(vclServer.fboPlace(bot, elsewhere, view));
    player->v.health = 0.0f;
    player->v.deadflag = 2;
    vclSimEngine.vclConsole.fvoExecuteLine("mp_freezetime 3");
    vtxCaptured.clear();

    vclServer.fvoGameAction("roundstart");
    EXPECT_EQ(player->v.health, 100.0f);
    EXPECT_EQ(player->v.deadflag, 0);
    EXPECT_EQ(player->v.origin[0], 100.0f * static_cast<float>(bot));
    EXPECT_EQ(player->v.v_angle[1], 0.0f);
    EXPECT_EQ(player->v.maxspeed, 1.0f);
    EXPECT_TRUE(fboCaptured("usermsg| HLTV to spec: byte 0, byte 0")) << ftxCaptured();
    EXPECT_TRUE(
        fboCaptured("usermsg| Money to one (entity " + std::to_string(bot) + "): long 800, byte 1"))
        << ftxCaptured();
    vclServer.fvoAdvance(2.9);
    EXPECT_TRUE(fvtxChannel("alert logged").empty()) << ftxCaptured();
    vclServer.fvoAdvance(0.2);
    EXPECT_EQ(fvtxChannel("alert logged"), tstLines{"World triggered \"Round_Start\""});
    EXPECT_EQ(player->v.maxspeed, 250.0f);

    // Without a freeze time the round starts at once.
    vclSimEngine.vclConsole.fvoExecuteLine("mp_freezetime 0");
    vtxCaptured.clear();
    vclServer.fvoGameAction("roundstart");
    EXPECT_EQ(fvtxChannel("alert logged").size(), 1u) << ftxCaptured();
    EXPECT_EQ(player->v.maxspeed, 250.0f);
}

// The weapon bought goes into the hands when it is better than the one held, with its speed;
// each press of the secondary attack (not a held one) cycles the zoom of the weapon in hand.
TEST_F(SimEngine, TheSecondaryAttackCyclesTheZoomOfTheWeaponInHand) {
    const int bot = finSpawnedBot(vclServer, "Robbie", 1);
    ASSERT_NE(bot, 0);
    edict_t* player = vclSimEngine.vclEdicts.fptEdict(bot);
    const struct {
        const char* vtxAlias;
        float vflSpeed;
        std::vector<float> vflFieldsOfView;
    } cases[] = {{"awp", 210.0f, {40.0f, 40.0f, 40.0f, 10.0f, 10.0f, 90.0f}},
                 {"scout", 260.0f, {40.0f, 40.0f, 40.0f, 15.0f, 15.0f, 90.0f}},
                 {"sg552", 235.0f, {55.0f, 55.0f, 55.0f, 90.0f, 90.0f, 55.0f}},
                 {"ak47", 221.0f, {90.0f, 90.0f, 90.0f, 90.0f, 90.0f, 90.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxAlias);
        vclServer.fvoGameAction("money " + std::to_string(bot) + " 16000");
        // A pistol in hand first, so that the primary weapon is better.
        vclServer.fboClientCommand(bot, "weapon_glock18");
        vclServer.fboClientCommand(bot, c.vtxAlias);
        EXPECT_EQ(player->v.maxspeed, c.vflSpeed);
        EXPECT_EQ(player->v.fov, 90.0f);
        // Pressed, held, released, pressed, released and pressed again.
        vclServer.fboBotMove(bot, 0.0f, 0.0f, 0.0f, 0);
        std::vector<float> seen;
        for (const unsigned short buttons : {2048, 2048, 0, 2048, 0, 2048}) {
            vclServer.fboBotMove(bot, 0.0f, 0.0f, 0.0f, buttons);
            seen.push_back(player->v.fov);
        }
        EXPECT_EQ(seen, c.vflFieldsOfView);
    }
    // Selecting a weapon takes the zoom away; a grenade bought stays in the pack.
    vclServer.fboClientCommand(bot, "weapon_knife");
    EXPECT_EQ(player->v.fov, 90.0f);
    EXPECT_EQ(player->v.maxspeed, 250.0f);
    vclServer.fboClientCommand(bot, "hegren");
    EXPECT_STREQ(vclSimEngine.ftxString(player->v.weaponmodel), "models/p_knife.mdl");
}

// The engine keeps each move as the bot library meant it and as it received it, with the
// speed it moved at: the wished one, held to the server's and the player's maximum speeds.
TEST_F(SimEngine, AMoveIsKeptAsMeantAndAsReceivedWithItsSpeed) {
    const int bot = vclServer.finAddBot("Robbie");
    ASSERT_NE(bot, 0);
    edict_t* player = vclSimEngine.vclEdicts.fptEdict(bot);
    const tstClient& client = *vclSimEngine.vclEdicts.fptClient(bot);
    const struct {
        float vflMaxSpeed, vflForward, vflSide, vflSpeed;
    } cases[] = {{250.0f, 400.0f, 0.0f, 250.0f},
                 {0.0f, 400.0f, 0.0f, 320.0f},
                 {250.0f, 60.0f, 80.0f, 100.0f},
                 {1.0f, -400.0f, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        player->v.maxspeed = c.vflMaxSpeed;
        ASSERT_TRUE(vclServer.fboBotMove(bot, c.vflForward, c.vflSide, 0.0f, 8));
        EXPECT_EQ(client.vstIntendedMove.vflForward, c.vflForward);
        EXPECT_EQ(client.vstLastMove.vflForward, c.vflForward);
        EXPECT_EQ(client.vstLastMove.vinButtons, 8);
        EXPECT_FLOAT_EQ(client.vstLastMove.vflSpeed, c.vflSpeed) << c.vflMaxSpeed;
    }
    EXPECT_EQ(client.vinIntendedMoves, 4);
    EXPECT_EQ(client.vinMoves, 4);
}

// A planted bomb is told to every terrorist by the radio.
TEST_F(SimEngine, TheBombPlantRadioReachesEveryTerrorist) {
    const int planter = finSpawnedBot(vclServer, "T1", 1);
    const int other = finSpawnedBot(vclServer, "T2", 1);
    const int counter = finSpawnedBot(vclServer, "C1", 2);
    ASSERT_TRUE(planter && other && counter);
    vtxCaptured.clear();
    vclServer.fvoGameAction("bombplant " + std::to_string(planter));
    for (const int index : {planter, other}) {
        EXPECT_TRUE(fboCaptured("usermsg| SendAudio to one (entity " + std::to_string(index) +
                                "): byte " + std::to_string(planter) +
                                ", string \"%!MRAD_BOMBPL\", short 100"))
            << ftxCaptured();
    }
    EXPECT_EQ(fvtxChannel("usermsg").size(), 2u);
}

// A bot's "buy" and "menuselect" buy what a human's do, through the menus of the side both chose
// in the team and class menus, which set their model.
TEST_F(SimEngine, ABotBuysThroughTheMenusAsAHumanDoes) {
    tstClientSpec human;
    human.vtxName = "Hugo";
    const int players[] = {vclServer.finAddBot("Robbie"), vclServer.finConnect(human)};
    ASSERT_TRUE(players[0] && players[1]);
    vclServer.fboPutInServer(players[1]);
    for (const int index : players) {
        vclServer.fboClientCommand(index, "menuselect 1");
        vclServer.fboClientCommand(index, "menuselect 2");
        EXPECT_EQ(vclSimEngine.vclEdicts.fptClient(index)->vclInfo.ftxValue("model"), "leet");
        vclServer.fvoGameAction("money " + std::to_string(index) + " 16000");
    }
    for (const int index : players) {
        SCOPED_TRACE(index);
        vtxCaptured.clear();
        // The M3, first of the shotguns in either game's menus.
        for (const char* line : {"buy", "menuselect 2", "menuselect 1", "buy", "menuselect 6"}) {
            vclServer.fboClientCommand(index, line);
        }
        const std::string who = std::to_string(index);
        EXPECT_TRUE(fboCaptured("game| bought " + who + " weapon_m3 for 1700")) << ftxCaptured();
        EXPECT_TRUE(fboCaptured("game| give " + who + " weapon_m3"));
        EXPECT_TRUE(fboCaptured("game| bought " + who + " primammo for 60"));
    }
}

}  // namespace
