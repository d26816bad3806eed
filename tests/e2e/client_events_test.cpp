// Client events end to end: bots and humans connecting, a human's greeting and logs, a line
// typed in a client's console, a disconnect; and the engine's trace with players in it.
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"

namespace {

using ClientConnect = tclServerFolderTest;

TEST_F(ClientConnect, ABotIsAnnouncedAndNothingIsLogged) {
    const tstTranscript run = vclFolder.fstRun("/frames 3\n/bot Zed\n/disconnect 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("console| (zORv) Bot \"Zed\" connecting ..."), 1) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("console", "Client Connect")) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("console", "Client Disconnect")) << run.ftxAll();
    // The game decides about the bot, and puts it in.
    EXPECT_TRUE(run.fboHasLine("game| ClientConnect 1 \"Zed\" loopback")) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("game| ClientPutInServer 1")) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("game| ClientDisconnect 1")) << run.ftxAll();
    EXPECT_FALSE(fboMentions(vclFolder.fvtxLogMessages(ctxPlayerLog), "Zed"))
        << vclFolder.ftxReadFile(ctxPlayerLog);
}

// An engine that gives fake clients another id than "BOT": the fake-client flag alone makes
// the bot, at its connect and in the listing.
TEST_F(ClientConnect, AFakeClientIsABotWhateverItsId) {
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/connect Alice\n/put 1\n/bot Zed\n/game authid 2\nz_users\n",
                         {"--fake-client-id", "ID_BOT"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("game| auth id of client 2: \"ID_BOT\"")) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("console| (zORv) Bot \"Zed\" connecting ..."), 1) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("console|   Name    : Zed"), 0) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("console| List Totals: Humans 1   Bots 1")) << run.ftxAll();
    EXPECT_FALSE(fboMentions(vclFolder.fvtxLogMessages(ctxPlayerLog), "Zed"))
        << vclFolder.ftxReadFile(ctxPlayerLog);
}

TEST_F(ClientConnect, AHumanIsAnnouncedLoggedAndGreeted) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Alice ip=192.0.2.7:27005 steamid=STEAM_0:1:23 zorv_pw=x\n/put 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::vector<std::string> block = {"",
                                            "(zORv) Client Connect: ",
                                            "  User Id : 1",
                                            "  Name    : Alice",
                                            "  Steam Id: STEAM_0:1:23",
                                            "  IP:Port : 192.0.2.7:27005",
                                            ""};
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"), block)) << run.ftxAll();

    const std::vector<std::string> players = vclFolder.fvtxLogMessages(ctxPlayerLog);
    const std::vector<std::string> logged = {
        "Connected \"Alice\", SteamId = STEAM_0:1:23, UserId = 1, IP:Port  = 192.0.2.7:27005",
        "In Server \"Alice\", SteamId = STEAM_0:1:23, UserId = 1"};
    EXPECT_TRUE(fboHoldsInOrder(players, logged)) << vclFolder.ftxReadFile(ctxPlayerLog);
    // The general log holds the block as one message.
    EXPECT_TRUE(fboHoldsInOrder(vclFolder.fvtxLogMessages(ctxGeneralLog), block))
        << vclFolder.ftxReadFile(ctxGeneralLog);

    const std::vector<std::string> greeting = {
        "", "===================================================================",
        "Welcome Alice to zorvbot development server",
        "You have been authenticated with Public privileges.", ""};
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("client 1 console"), greeting)) << run.ftxAll();
    EXPECT_TRUE(
        run.fboHasLine("client 1 console| This server is powered by the (zORv) Fieldhand "
                       "Mod v 5.50.13"))
        << run.ftxAll();
    // The greeting comes before the game hears of the client, which it then lets in.
    EXPECT_LT(run.finFind("client 1 console| Welcome Alice to zorvbot development server"),
              run.finFind("game| ClientConnect 1 \"Alice\" 192.0.2.7:27005"))
        << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("devserver", "refused")) << run.ftxAll();
}

TEST_F(ClientConnect, ADisconnectingHumanWritesTheBlockAndTheLogLine) {
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/connect Alice steamid=STEAM_0:1:23\n/put 1\n/disconnect 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::vector<std::string> block = {"",
                                            "(zORv) Client Disconnect: ",
                                            "  User Id : 1",
                                            "  Name    : Alice",
                                            "  Steam Id: STEAM_0:1:23",
                                            ""};
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"), block)) << run.ftxAll();
    const std::vector<std::string> players = vclFolder.fvtxLogMessages(ctxPlayerLog);
    EXPECT_EQ(players.back(), "Disconnected \"Alice\", SteamId = STEAM_0:1:23 UserId, = 1")
        << vclFolder.ftxReadFile(ctxPlayerLog);
    EXPECT_GT(run.finFind("game| ClientDisconnect 1"),
              run.finFind("console|   Steam Id: STEAM_0:1:23"))
        << run.ftxAll();
}

// The engine's kick drops the client by user id or by name and tells the game through the
// interface it holds, the library's hooks, as a disconnect does.
TEST_F(ClientConnect, TheEnginesKickDropsTheClientThroughTheGameInterface) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Alice steamid=STEAM_0:1:23\n/put 1\n/bot Zed\n"
        "kick # 2 Too slow\nkick Alice\nkick #9\n/clients\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::vector<std::string> expected = {"game| ClientDisconnect 2",
                                               "devserver| client 2 kicked (Too slow)",
                                               "console| ",
                                               "console| (zORv) Client Disconnect: ",
                                               "console|   User Id : 1",
                                               "console|   Name    : Alice",
                                               "console|   Steam Id: STEAM_0:1:23",
                                               "console| ",
                                               "game| ClientDisconnect 1",
                                               "devserver| client 1 kicked",
                                               "devserver| kick: no client #9",
                                               "devserver| no clients"};
    EXPECT_TRUE(fboHoldsInOrder(run.vtxLines, expected)) << run.ftxAll();
    EXPECT_EQ(vclFolder.fvtxLogMessages(ctxPlayerLog).back(),
              "Disconnected \"Alice\", SteamId = STEAM_0:1:23 UserId, = 1");
    EXPECT_FALSE(run.fboChannelMentions("console", "Unknown command")) << run.ftxAll();
}

// The engine puts a client in only once it connected, and once. At a level change it drops
// every fake client through the game interface; once the new map is active it takes every
// human through the game's ClientConnect, through the library's hooks, and puts him in again
// with no disconnect between, in the order of the slots; one that the game refuses is dropped
// with its reason, and not put in.
TEST_F(ClientConnect, OnlyConnectedClientsArePutInAndALevelChangeConnectsEveryHumanAgain) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/put 1\n/connect Alice\n/put 1\n/put 1\n/bot Zed\n/connect Bob\n/put 3\n"
        "/connect Carl\nz_maxhumans 2\nchangelevel de_aztec\n/frames 3\n/clients\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInSequence(
        run.vtxLines,
        {"devserver| no client 1",
         "game| ClientPutInServer 1",
         "devserver| client 1 is in the game already",
         "game| ClientPutInServer 2",
         "game| ClientPutInServer 3",
         "game| ClientDisconnect 2",
         "devserver| client 2 dropped: Dropping fakeclient on level change",
         "devserver| map de_aztec",
         "game| ServerActivate (edicts 36, max clients 32)",
         "devserver| client 1 \"Alice\" reconnecting (user id 1, STEAM_0:0:1, 127.0.0.1:27005)",
         "console| (zORv) Client Connect: ",
         "console|   Name    : Alice",
         "devserver| client 1 \"Alice\" refused: Disconnected \"Alice\", Human player count "
         "exceeded. Try again later.",
         "devserver| client 3 \"Bob\" reconnecting (user id 3, STEAM_0:0:3, 127.0.0.1:27005)",
         "client 3 console| Welcome Bob to zorvbot development server",
         "game| ClientConnect 3 \"Bob\" 127.0.0.1:27005",
         "game| ClientPutInServer 3",
         "devserver| client 4 \"Carl\" reconnecting (user id 4, STEAM_0:0:4, 127.0.0.1:27005)",
         "game| ClientConnect 4 \"Carl\" 127.0.0.1:27005",
         "game| ClientPutInServer 4",
         "devserver| client 3 \"Bob\" user id 3, STEAM_0:0:3, 127.0.0.1:27005, at (300 0 0), "
         "moves 0, maxspeed 0"}))
        << run.ftxAll();
    EXPECT_EQ(run.finCountLines("game| ClientPutInServer 1"), 1) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("game| ClientConnect 3 \"Bob\" 127.0.0.1:27005"), 2)
        << run.ftxAll();
    EXPECT_EQ(run.finCountLines("game| ClientPutInServer 3"), 2) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("console", "Client Disconnect")) << run.ftxAll();
    EXPECT_EQ(run.finCountStartingWith("game| ClientDisconnect"), 1) << run.ftxAll();
    EXPECT_EQ(run.finCountStartingWith("devserver| client 1 \"Alice\" user id"), 0) << run.ftxAll();
    EXPECT_EQ(run.finCountStartingWith("devserver| client 2 \"Zed\""), 0) << run.ftxAll();
    const std::vector<std::string> players = vclFolder.fvtxLogMessages(ctxPlayerLog);
    EXPECT_EQ(finCount(players, "In Server \"Bob\", SteamId = STEAM_0:0:3, UserId = 3"), 2)
        << vclFolder.ftxReadFile(ctxPlayerLog);
    EXPECT_TRUE(fboHoldsInOrder(
        players,
        {"Connected \"Alice\", SteamId = STEAM_0:0:1, UserId = 1, IP:Port  = 127.0.0.1:27005",
         "Disconnected \"Alice\", Human player count exceeded. Try again later."}))
        << vclFolder.ftxReadFile(ctxPlayerLog);
}

// The engine's own ban lists: an address or a Steam id is turned away until its ban is
// removed or its minutes run out, and the lists show what they hold.
TEST_F(ClientConnect, TheEnginesBanListsTurnClientsAwayUntilRemovedOrRunOut) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\naddip 0 192.0.2.7\nbanid 1 STEAM_0:1:5\nbanid 1 #9\nbanid 5 \"\"\n"
        "addip 5 192.0.2\n"
        "listip\nlistid\n"
        "/connect Ip ip=192.0.2.7:27005\n/connect Id steamid=STEAM_0:1:5\n"
        "removeip 192.0.2.7\nremoveip 192.0.2.7\n/advance 61\nlistid\n"
        "/connect Ip ip=192.0.2.7:27005\n/connect Id steamid=STEAM_0:1:5\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInSequence(
        run.vtxLines,
        {"console| Ban: \"STEAM_0:1:5\" was banned \"for 1.00 minutes\" by \"Console\"",
         "console| banid: couldn't find userid 9",
         "console| Usage:  banid <minutes> <uniqueid or #userid> { kick }",
         "console| Usage: addip <minutes> <ipaddress>",
         "console| IP filter list:", "console| 1 192.0.2.7 : permanent",
         "console| UserID filter list:", "console| 1 STEAM_0:1:5 : 1.000 min",
         "devserver| client 1 \"Ip\" refused: You have been banned from this server.",
         "devserver| client 1 \"Id\" refused: You have been banned from this server.",
         "console| IP filter removed for 192.0.2.7", "console| removeip: couldn't find 192.0.2.7",
         "console| UserID filter list: empty", "game| ClientConnect 1 \"Ip\" 192.0.2.7:27005",
         "game| ClientConnect 2 \"Id\" 127.0.0.1:27005"}))
        << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("console", "Unknown command")) << run.ftxAll();
}

// A client's console line reaches the game, which reads the engine's own arguments.
TEST_F(ClientConnect, AClientConsoleLineReachesTheGame) {
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/connect Alice\n/put 1\n/cmd 1 say \"hello there\" now\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("game| ClientCommand 1 \"say\" argc 3 args \"\"hello there\" now\""))
        << run.ftxAll();
}

// A client's changed information reaches the game as the engine hands it over (the client, its
// own information buffer), and the next reply goes by what the information now says: the new
// name, no answer at all while the name is empty, then the name given after that.
TEST_F(ClientConnect, AChangedNameReachesTheGameAndTheNextReply) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Alice\n/put 1\n/cmd 1 z_users\n/setinfo 1 name Bob\n/cmd 1 z_users\n"
        "/setinfo 1 name \"\"\n/cmd 1 z_users\n/setinfo 1 name Carol\n/cmd 1 z_users\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::vector<std::string> changes = {
        "game| ClientUserInfoChanged 1 with its own information, name \"Bob\"",
        "game| ClientUserInfoChanged 1 with its own information, name \"\"",
        "game| ClientUserInfoChanged 1 with its own information, name \"Carol\""};
    EXPECT_TRUE(fboHoldsInSequence(run.vtxLines, changes)) << run.ftxAll();

    // The listing's row of the caller ends with his name.
    std::vector<std::string> named;
    for (const std::string& line : run.fvtxChannel("client 1 console")) {
        if (line.rfind("     1 ", 0) == 0) named.push_back(line.substr(line.rfind(' ') + 1));
    }
    EXPECT_EQ(named, (std::vector<std::string>{"Alice", "Bob", "Carol"})) << run.ftxAll();
    const int refused = run.finFind("console| (zORv) ERROR: The client is invalid.");
    EXPECT_GT(refused, run.finFind(changes[1])) << run.ftxAll();
    EXPECT_LT(refused, run.finFind(changes[2])) << run.ftxAll();
}

// The game's shot from a player's eyes (17 units above its origin) along its view, through
// the library's trace hook: a player in the way is hit in the part at the shot's height.
struct tstShotCase {
    const char* vtxLabel;
    const char* vtxTarget;  // where client 2 stands
    const char* vtxResult;
};

class Shot : public tclServerFolderTestWithParam<tstShotCase> {};

TEST_P(Shot, HitsThePlayerInItsWayWithTheHitGroupOfTheHeight) {
    const tstShotCase& sample = GetParam();
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Shooter\n/put 1\n/bot Target\n/place 1 0 0 0 0 0\n/place 2 " +
        std::string(sample.vtxTarget) + "\n/game shoot 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine(std::string("game| shot of client 1: ") + sample.vtxResult))
        << run.ftxAll();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Shot,
    ::testing::Values(
        // The trace enters the target's side 16 units before its origin: 284 of 8192.
        tstShotCase{"Head", "300 0 -10", "fraction 0.034668, hit entity 2, hit group 1"},
        tstShotCase{"Chest", "300 0 0", "fraction 0.034668, hit entity 2, hit group 2"},
        tstShotCase{"Stomach", "300 0 20", "fraction 0.034668, hit entity 2, hit group 3"},
        tstShotCase{"Leg", "300 0 40", "fraction 0.034668, hit entity 2, hit group 6"},
        tstShotCase{"Above", "300 0 60", "fraction 1, hit nothing"},
        tstShotCase{"Beside", "300 20 0", "fraction 1, hit nothing"},
        tstShotCase{"Behind", "-300 0 0", "fraction 1, hit nothing"}),
    ftxCaseLabel<tstShotCase>);

// A scripted trace decides the next trace that skips its shooter, once; one scripted for
// another shooter waits for it.
TEST_F(ClientConnect, AScriptedTraceDecidesTheNextTraceOfItsShooterOnly) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Shooter\n/put 1\n/bot Target\n/place 1 0 0 0 0 0\n"
        "/place 2 300 20 0\n/trace 2 1 0.5\n/trace 1 2 0.25\n/game shoot 1\n/game shoot 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("game| shot of client 1: fraction 0.25, hit entity 2, hit group 2"),
              1)
        << run.ftxAll();
    EXPECT_EQ(run.finCountLines("game| shot of client 1: fraction 1, hit nothing"), 1)
        << run.ftxAll();
}

}  // namespace
