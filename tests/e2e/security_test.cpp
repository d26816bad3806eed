// Users and bans end to end: clients connecting with a name, a Steam id and a "zorv_pw" key
// are greeted with the level of the first users-file line that matches them; invalid lines
// are warned about with the password hidden; address filters refuse exactly their addresses
// before the game hears of the client, and bots are never tested.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"
#include "tests/support/security_clients.h"

namespace {

// The greetings' level lines of one client slot, in order.
std::vector<std::string> fvtxGreetings(const tstTranscript& run, const std::string& channel) {
    std::vector<std::string> levels;
    const std::string before = "You have been authenticated with ";
    for (const std::string& text : run.fvtxChannel(channel)) {
        if (text.compare(0, before.size(), before) == 0) {
            levels.push_back(text.substr(before.size()));
        } else if (text.rfind("The server is locked.", 0) == 0) {
            levels.push_back(text);
        }
    }
    return levels;
}

using Users = tclServerFolderTest;

TEST_F(Users, EachClientIsGreetedWithTheLevelOfTheFirstMatchingLine) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxSecurityUsers);
    std::string script = "/frames 3\n";
    std::vector<std::string> expected;
    for (const tstSecurityClient& client : ctxSecurityClients) {
        // Quoted, so that a blank at a name's or a password's end stays.
        script += std::string("/connect \"") + client.vtxName + "\" steamid=" + client.vtxSteamId;
        if (client.vtxPassword != nullptr) {
            script += std::string(" \"zorv_pw=") + client.vtxPassword + "\"";
        }
        script += "\n/disconnect 1\n";
        expected.push_back(std::string(client.vtxLevel) + " privileges.");
    }
    const tstTranscript run = vclFolder.fstRun(script);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_EQ(fvtxGreetings(run, "client 1 console"), expected) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("devserver", "refused")) << run.ftxAll();
}

TEST_F(Users, InvalidLinesAreWarnedAboutWithThePasswordHidden) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxSecurityUsers);
    const tstTranscript run = vclFolder.fstRun("/frames 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::vector<std::string> reports = {"(zORv) Loading security information from file:",
                                              "  cstrike\\zorv\\users.cfg",
                                              "** WARNING: security line not valid! ",
                                              "  \"\" \"Bad\"****",
                                              "** WARNING: security line not valid! ",
                                              "  \"\" \"Open\"****",
                                              "(zORv) Security file load completed."};
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"), reports)) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(vclFolder.fvtxLogMessages(ctxGeneralLog), reports))
        << vclFolder.ftxReadFile(ctxGeneralLog);

    // No password of the file shows anywhere.
    const std::string log = vclFolder.ftxReadFile(ctxGeneralLog);
    for (const char* secret : {"hunter2", "s3cr3t", "clanpw", "bosspw", "letmein"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
        EXPECT_EQ(run.ftxAll().find(secret), std::string::npos) << secret;
    }
}

// Malformed lines whose password stands anywhere: each warning shows the line up to its fourth
// quotation mark and "****" for the rest, or "****" alone with fewer than four.
struct tstMalformedLine {
    std::string vtxLine;
    // One warning per read of the line.
    std::vector<std::string> vtxShown;
    std::string vtxSecret;
};

const tstMalformedLine ctxMalformedLines[] = {
    {R"("" "" secretA" "o")", {R"("" ""****)"}, "secretA"},
    {R"("" "Bob "secretD" "o")", {R"("" "Bob "****)"}, "secretD"},
    {R"("STEAM_0:0:1 "" "secretE" "o")", {R"("STEAM_0:0:1 "" "****)"}, "secretE"},
    {R"(""" "" "secretI" "o")", {R"(""" "****)"}, "secretI"},
    {R"("" "" 'secretJ' "o")", {R"("" ""****)"}, "secretJ"},
    {R"("" "Op" "secretK" "O")", {R"("" "Op"****)"}, "secretK"},
    {R"("" "Open" "secretL)", {R"("" "Open"****)"}, "secretL"},
    {R"("" "" "secretM")", {R"("" ""****)"}, "secretM"},
    {R"("" "secretN)", {"****"}, "secretN"},
    {R"(secretO o)", {"****"}, "secretO"},
    {"\"\"\t\"\" \"secretP\" \"o", {"\"\"\t\"\"****"}, "secretP"},
    {R"("" x "" "secretQ" "o")", {R"("" x ""****)"}, "secretQ"},
    // Read in two pieces: the first shows its fields, the rest of the line nothing.
    {R"("" "Long" ")" + std::string(300, 'Z') + R"(" "o")", {R"("" "Long"****)", "****"}, "ZZZZ"},
};

TEST_F(Users, MalformedLinesShowNothingAfterTheirFourthQuotationMark) {
    std::string users = "\"\" \"Boss\" \"bosspw\" \"o\"\n";
    std::vector<std::string> reports = {"(zORv) Loading security information from file:",
                                        "  cstrike\\zorv\\users.cfg"};
    for (const tstMalformedLine& line : ctxMalformedLines) {
        users += line.vtxLine + "\r\n";
        for (const std::string& shown : line.vtxShown) {
            reports.push_back("** WARNING: security line not valid! ");
            reports.push_back("  " + shown);
        }
    }
    reports.push_back("(zORv) Security file load completed.");
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", users);
    const tstTranscript run = vclFolder.fstRun("/frames 3\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"), reports)) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(vclFolder.fvtxLogMessages(ctxGeneralLog), reports))
        << vclFolder.ftxReadFile(ctxGeneralLog);

    // No password text anywhere: the whole transcript and every log file.
    std::vector<std::string> logs;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(vclFolder.fpaPath() / "cstrike/zorv/logs")) {
        if (entry.is_regular_file())
            logs.push_back(vclFolder.ftxReadFile(
                std::filesystem::relative(entry.path(), vclFolder.fpaPath()).generic_string()));
    }
    ASSERT_FALSE(logs.empty());
    const std::string transcript = run.ftxAll();
    for (const tstMalformedLine& line : ctxMalformedLines) {
        SCOPED_TRACE(line.vtxSecret);
        EXPECT_EQ(transcript.find(line.vtxSecret), std::string::npos) << transcript;
        for (const std::string& log : logs) {
            EXPECT_EQ(log.find(line.vtxSecret), std::string::npos) << log;
        }
    }
}

TEST_F(Users, AMissingUsersFileIsAnErrorAndEveryClientIsPublic) {
    std::filesystem::remove(vclFolder.fpaPath() / "cstrike/zorv/users.cfg");
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/connect Boss steamid=STEAM_0:0:222 zorv_pw=bosspw\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(
        run.fvtxChannel("console"),
        {"(zORv) Loading security information from file:", "  cstrike\\zorv\\users.cfg",
         "** ERROR: cannot read from security file", "(zORv) Load was aborted due to an error."}))
        << run.ftxAll();
    EXPECT_EQ(fvtxGreetings(run, "client 1 console"),
              std::vector<std::string>{"Public privileges."})
        << run.ftxAll();
}

// The ban file: a whole address, a last part "*", a trailing dot, a one-part short form,
// a leading zero, and invalid lines, among them parts that are no plain numbers and so could
// never match.
const char ctxBans[] =
    "; refused addresses\n"
    "10.0.0.1\n"
    "192.168.1.*\n"
    "172.16.\n"
    "203\n"
    "010.1.1.1\n"
    "1.2.3.4.5\n"
    "256.1.1.1\n"
    "198.51.100.23 ; Mallory\n"
    "203.0.113.7x\n"
    "192.0.2. 9\n";

struct tstAddress {
    const char* vtxAddress;
    const char* vtxReport;  // null: let in
};

const tstAddress ctxAddresses[] = {
    {"10.0.0.1:27005", "Match Found: 10.0.0.1"},
    {"10.0.0.2:27005", nullptr},
    {"192.168.1.77:27005", "Banned IP filer 192.168.1.* matches with connecting IP 192.168.1.77"},
    {"192.168.2.77:27005", nullptr},
    {"172.16.5.9:27005", "Banned IP filer 172.16. matches with connecting IP 172.16.5.9"},
    {"172.17.5.9:27005", nullptr},
    {"203.0.113.5:27005", "Banned IP filer 203 matches with connecting IP 203.0.113.5"},
    {"10.1.1.1:27005", nullptr},
    {"1.2.3.4:27005", nullptr},
    {"256.1.1.1:27005", nullptr},
    {"198.51.100.23:27005", nullptr},
    {"192.0.2.9:27005", nullptr},
};

using Bans = tclServerFolderTest;

TEST_F(Bans, FiltersRefuseExactlyTheirAddressesBeforeTheGameHearsOfThem) {
    vclFolder.fvoWriteFile("cstrike/zorv/ipbanlist.cfg", ctxBans);
    std::string script = "/frames 3\n";
    int client = 0;
    for (const tstAddress& address : ctxAddresses) {
        script += "/connect Player" + std::to_string(++client) + " ip=" + address.vtxAddress + "\n";
        script += "/disconnect 1\n";
    }
    const tstTranscript run = vclFolder.fstRun(script);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(
        run.fvtxChannel("console"),
        {"** WARNING: IP ban line not valid: 1.2.3.4.5",
         "** WARNING: IP ban line not valid: 256.1.1.1",
         "** WARNING: IP ban line not valid: 198.51.100.23 ; Mallory",
         "** WARNING: IP ban line not valid: 203.0.113.7x",
         "** WARNING: IP ban line not valid: 192.0.2. 9", "(zORv) IP ban load completed."}))
        << run.ftxAll();

    const std::vector<std::string> players = vclFolder.fvtxLogMessages(ctxPlayerLog);
    client = 0;
    for (const tstAddress& address : ctxAddresses) {
        const std::string name = "Player" + std::to_string(++client);
        SCOPED_TRACE(name + " " + address.vtxAddress);
        const std::string connect =
            std::string("game| ClientConnect 1 \"") + name + "\" " + address.vtxAddress;
        const std::string reason = "Disconnected \"" + name + "\", IP address has been refused.";
        if (address.vtxReport == nullptr) {
            EXPECT_EQ(run.finCountLines(connect), 1) << run.ftxAll();
            EXPECT_EQ(std::count(players.begin(), players.end(), reason), 0);
            continue;
        }
        EXPECT_EQ(run.finCountLines(std::string("console| ") + address.vtxReport), 1)
            << run.ftxAll();
        EXPECT_EQ(run.finCountLines("devserver| client 1 \"" + name + "\" refused: " + reason), 1)
            << run.ftxAll();
        EXPECT_EQ(run.finCountLines(connect), 0) << run.ftxAll();
        // Logged as connected, then as refused with the text the client got.
        EXPECT_TRUE(fboHoldsInOrder(
            players,
            {"Connected \"" + name + "\", SteamId = STEAM_0:0:" + std::to_string(client) +
                 ", UserId = " + std::to_string(client) + ", IP:Port  = " + address.vtxAddress,
             reason}))
            << vclFolder.ftxReadFile(ctxPlayerLog);
    }
    // The reports reach the general log too.
    const std::vector<std::string> general = vclFolder.fvtxLogMessages(ctxGeneralLog);
    EXPECT_EQ(std::count(general.begin(), general.end(), "Match Found: 10.0.0.1"), 1);
}

TEST_F(Bans, BotsAreNeverTestedAndTheFirstFilterInFileOrderReports) {
    vclFolder.fvoWriteFile("cstrike/zorv/ipbanlist.cfg", "1.2.3.*\n1.2.3.4\n*\n");
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/bot Zed\n/connect Alice ip=1.2.3.4:27005\n/connect Carol ip=9.9.9.9:1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // A single "*" refuses every human, but the bot is let through to the game untested.
    EXPECT_TRUE(run.fboHasLine("console| (zORv) Bot \"Zed\" connecting ...")) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("game| ClientConnect 1 \"Zed\" loopback")) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("console| Banned IP filer * matches with connecting IP loopback"),
              0)
        << run.ftxAll();
    EXPECT_TRUE(
        run.fboHasLine("console| Banned IP filer 1.2.3.* matches with connecting IP 1.2.3.4"))
        << run.ftxAll();
    EXPECT_FALSE(run.fboHasLine("console| Match Found: 1.2.3.4")) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("console| Banned IP filer * matches with connecting IP 9.9.9.9"))
        << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("game", "Alice")) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("game", "Carol")) << run.ftxAll();
}

// Unlocked, the server leaves the engine's password alone at every map start.
TEST_F(Users, AnUnlockedServerLeavesTheServerPasswordAloneAtMapStart) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\nsv_password operators-own\nchangelevel de_aztec\n/frames 3\nsv_password\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("console| \"sv_password\" is \"operators-own\"")) << run.ftxAll();
}

}  // namespace
