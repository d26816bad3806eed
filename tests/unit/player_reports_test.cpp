// The player listing and the user-information report, line by line as their callers read
// them, against the tests' own engine and a users file in a folder of the test's own.
#include "commands/player_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_helpers.h"
#include "bots/bot_control.h"
#include "players/player_util.h"
#include "players/security.h"
#include "sim_test_engine.h"
#include "test_folder.h"

namespace {

using tstTexts = std::vector<std::string>;

// The column header is one print of its own, so it is always the second line of a listing, right
// after the title line.
const std::string ctxListColumns =
    "\n  Slot  team    bio  Alive  userid  skill  name\n"
    "  ====  ====  =====  =====  ======  =====  =====================================\n";
// This note goes out in the same print as the totals line, so each expected listing joins it to
// the totals as one element.
const std::string ctxListNote = "Note: The skill is present for Bots only when BotAim is set ON\n";

// Each test gets its own folder and an installed engine holding five clients of different kinds;
// TearDown undoes both, in the reverse order.
class PlayerReportsTest : public testing::Test {
protected:
    void SetUp() override {
        vclFolder.fvoEnter("zorv_reports_");

        vclEngine.fvoInstall();

        // 1 human terrorist, 2 bot counter-terrorist, 5 a dead spectator with a long user id,
        // 10 a dead bot terrorist, 11 a client without a name yet.
        vclEngine.vstGlobals.maxClients = 12;
        // The arguments are client index, user id, name, model and id text; the model decides the
        // team, so "terror" and "leet" list as TE and "gign" and "sas" as CT.
        vclEngine.fptAddPlayer(1, 11, "Alice", "terror", "STEAM_0:1:11");
        vclEngine.fptAddPlayer(2, 12, "Bot1", "gign", "STEAM_0:0:5", FL_FAKECLIENT);
        // Deadflag 2 makes the Alive column read "no". Although the model is "sas", the spectator
        // flag makes the team column read "?".
        vclEngine.fptAddPlayer(5, 1234567, "Watcher", "sas", "STEAM_0:1:7", FL_SPECTATOR)
            ->v.deadflag = 2;
        // An id of "BOT" alone is enough to make this client a bot; it has no fake-client flag.
        vclEngine.fptAddPlayer(10, 340, "Dead Bot", "leet", "BOT")->v.deadflag = 2;
        // With no name this client is no valid player, so it never shows up in a listing or its
        // totals. It is also used below as an unknown user id.
        vclEngine.fptAddPlayer(11, 341, "", "leet", "STEAM_0:1:9");
        // Each client's ping becomes predictable this way; for example, client 4 reports 44 in the
        // user information below.
        fvoSetPings();
    }
    // Each client's ping is 40 and its index.
    static void fvoSetPings() {
        // All twelve client indexes are covered, including those with no player.
        for (int index = 1; index <= 12; ++index) {
            vclSimEngine.vclEdicts.fptClient(index)->vinPing = 40 + index;
        }
    }

    void TearDown() override {
        vclEngine.fvoRestore();
        vclFolder.fvoLeave();
    }

    // The server console's lines of one report.
    tstTexts fvtxServerReport(int team, int kind) {
        // The fixture's prints are cleared first, so a test that calls this several times in a
        // loop compares only the lines of the latest report.
        vclEngine.vstServerPrints.clear();
        // A null requester sends the report to the server console.
        fvoListPlayers(nullptr, team, kind);
        return vclEngine.vstServerPrints;
    }

    tclTestFolder vclFolder;
    tclSimTestEngine vclEngine;
};

// The columns are right-aligned. A human's skill column is blank, and a bot's reads "na" while
// BotAim is off. The Watcher's user id of 1234567 is too wide for the six-place column, so it
// prints as "******".
const std::string ctxRowAlice = "     1    TE  human    yes      11         Alice\n";
const std::string ctxRowBot1 = "     2    CT    bot    yes      12     na  Bot1\n";
const std::string ctxRowWatcher = "     5     ?  human     no  ******         Watcher\n";
const std::string ctxRowDeadBot = "    10    TE    bot     no     340     na  Dead Bot\n";

TEST_F(PlayerReportsTest, ListingOfEverybodyPrintsTheLayoutRowByRow) {
    const tstTexts expected = {
        "\n(zORv) Player Listing where Team = all and Bio = all\n",
        ctxListColumns,
        ctxRowAlice,
        ctxRowBot1,
        ctxRowWatcher,
        ctxRowDeadBot,
        "\nList Totals: Humans 2   Bots 2\n" + ctxListNote,
    };
    // Anything but the two teams lists both teams and those without one.
    for (int team : std::vector<int>{cinTeamAny, cinTeamNone, 0, 7}) {
        for (int kind : std::vector<int>{cinKindAll, cinKindInvalid, 3}) {
            // The team and the kind are streamed into the failure message, so a mismatch names the
            // combination that caused it.
            EXPECT_EQ(fvtxServerReport(team, kind), expected) << team << ", " << kind;
        }
    }
}

// The totals count only the rows that passed both filters, never every client on the server.
TEST_F(PlayerReportsTest, ListingFiltersByTeamAndKindAndCountsOnlyWhatItLists) {
    EXPECT_EQ(fvtxServerReport(cinTeamCounterTerrorist, cinKindBot),
              (tstTexts{"\n(zORv) Player Listing where Team = CT and Bio = bot\n", ctxListColumns,
                        ctxRowBot1, "\nList Totals: Humans 0   Bots 1\n" + ctxListNote}));
    EXPECT_EQ(
        fvtxServerReport(cinTeamTerrorist, cinKindAll),
        (tstTexts{"\n(zORv) Player Listing where Team = TE and Bio = all\n", ctxListColumns,
                  ctxRowAlice, ctxRowDeadBot, "\nList Totals: Humans 1   Bots 1\n" + ctxListNote}));
    EXPECT_EQ(
        fvtxServerReport(cinTeamAny, cinKindHuman),
        (tstTexts{"\n(zORv) Player Listing where Team = all and Bio = human\n", ctxListColumns,
                  ctxRowAlice, ctxRowWatcher, "\nList Totals: Humans 2   Bots 0\n" + ctxListNote}));
    // When nothing matches, the totals line follows the column header directly and reads zero for
    // both counts.
    EXPECT_EQ(fvtxServerReport(cinTeamCounterTerrorist, cinKindHuman),
              (tstTexts{"\n(zORv) Player Listing where Team = CT and Bio = human\n", ctxListColumns,
                        "\nList Totals: Humans 0   Bots 0\n" + ctxListNote}));
}

// A player as requester gets every line in his own console, and the server console gets none.
TEST_F(PlayerReportsTest, ListingAnswersAPlayerInItsOwnConsole) {
    fvoListPlayers(&vclEngine.vstEdicts[1], cinTeamCounterTerrorist, cinKindAll);
    EXPECT_TRUE(vclEngine.vstServerPrints.empty());
    EXPECT_EQ(vclEngine.fvtxClientPrints(1),
              (tstTexts{"\n(zORv) Player Listing where Team = CT and Bio = all\n", ctxListColumns,
                        ctxRowBot1, "\nList Totals: Humans 0   Bots 1\n" + ctxListNote}));
}

// The cvar is set first and the bot settings refreshed after it, so the report below sees BotAim
// on.
TEST_F(PlayerReportsTest, SkillColumnShowsBotControlsSkillOnlyWhileBotAimIsOn) {
    vclEngine.fvoSetCvar("z_botaimfix", "on");
    vclBotControl.finRefreshSettings(1);
    // The skill bot control holds for each bot, or "Err" where it has none.
    auto skill = [](int index) {
        const int percent = vclBotControl.finGetSkill(index);
        // The expected text is built the same way as the report's own cell: five characters wide,
        // or "Err" when bot control returns -1.
        return percent == -1 ? std::string("Err") : ftxIntToPaddedText(percent, 5, '<', ' ');
    };
    const tstTexts report = fvtxServerReport(cinTeamAny, cinKindAll);
    ASSERT_EQ(report.size(), 7u);
    // Alice's row stays exactly as it was with BotAim off.
    EXPECT_EQ(report[2], ctxRowAlice) << "humans never show a skill";
    EXPECT_EQ(report[3], "     2    CT    bot    yes      12  " + skill(2) + "  Bot1\n");
    EXPECT_EQ(report[5], "    10    TE    bot     no     340  " + skill(10) + "  Dead Bot\n");
}

// ---- User information ----

class UserInfoTest : public PlayerReportsTest {
protected:
    // The base SetUp has to run first, because it enters the folder that the users file is written
    // into.
    void SetUp() override {
        PlayerReportsTest::SetUp();
        // The first entry is matched by Steam id and the second by name and password. The cases
        // below show which access flags each of them grants.
        vclFolder.fvoWriteFile("cstrike/zorv/users.cfg",
                               "\"STEAM_0:0:7\" \"\" \"\" \"o\"\n"
                               "\"\" \"Clanner\" \"clanpw\" \"c1\"\n");
        // The users are loaded only after the file exists; a null requester means the load runs
        // for the server console.
        vclSecurity.fvoLoadUsers(nullptr);
        // Each user id is eleven times the client index (33 at 3, 66 at 6, 77 at 7), and the case
        // loop below relies on this.
        vclEngine.fptAddPlayer(3, 33, "Op", "urban", "STEAM_0:0:7");
        vclEngine.fptAddPlayer(4, 44, "Eve", "terror", "STEAM_0:1:44");
        vclEngine.fptAddPlayer(6, 66, "Visitor", "terror", "STEAM_0:1:66");
        vclEngine.fptAddPlayer(7, 77, "Clanner", "sas", "STEAM_0:1:77");
        // This password contains quotes. The report prints it as it stands, inside a pair of
        // quotes and without escaping.
        vclEngine.fvoSetInfoKey(4, "zorv_pw", "secret \"one\"");
        vclEngine.fvoSetInfoKey(6, "zorv_pw", "visit617285");
        // This password and the name Clanner together match the second entry in the users file.
        vclEngine.fvoSetInfoKey(7, "zorv_pw", "clanpw");
        // The pings are set again so that the four clients added here also report 40 plus their
        // index.
        fvoSetPings();
        // Prints left over from the setup are dropped, so every test compares only its own report
        // lines.
        vclEngine.vstServerPrints.clear();
    }

    // The block after the name and password lines is built here, with flags given in the order
    // SrvOp, Admin1, Admin2, Clan, Guest, Public. It ends in a blank line and is one print.
    static std::string ftxLines(const std::string& steamId, int userId, int ping,
                                const char* const flags[6]) {
        return "  Steam Id ... " + steamId + "\n  User Id .... " + std::to_string(userId) +
               "\n  ping ....... " + std::to_string(ping) + "\n  Is SrvOp ... " + flags[0] +
               "\n  Is Admin1 .. " + flags[1] + "\n  Is Admin2 .. " + flags[2] +
               "\n  Is Clan .... " + flags[3] + "\n  Is Guest ... " + flags[4] +
               "\n  Is Public .. " + flags[5] + "\n\n";
    }
};

TEST_F(UserInfoTest, OnlyThePlayerHimselfSeesHisPassword) {
    const char* const publicFlags[6] = {"no", "no", "no", "no", "no", "yes"};
    // The ping is 44, which is 40 plus Eve's client index 4.
    const std::string lines = ftxLines("STEAM_0:1:44", 44, 44, publicFlags);
    edict_t* eve = &vclEngine.vstEdicts[4];
    edict_t* op = &vclEngine.vstEdicts[3];

    fvoShowUserInfo(eve, 44);
    EXPECT_EQ(vclEngine.fvtxClientPrints(4),
              (tstTexts{"(zORv) User Information\n\n", "  User Name .. \"Eve\"\n",
                        "  Password ... \"secret \"one\"\"\n", lines}));

    // Neither an operator nor the server console gets to see it.
    fvoShowUserInfo(op, 44);
    // Op, at client index 3, is an operator and still gets the report without the password line.
    EXPECT_EQ(vclEngine.fvtxClientPrints(3),
              (tstTexts{"(zORv) User Information\n\n", "  User Name .. \"Eve\"\n", lines}));
    fvoShowUserInfo(nullptr, 44);
    EXPECT_EQ(vclEngine.vstServerPrints,
              (tstTexts{"(zORv) User Information\n\n", "  User Name .. \"Eve\"\n", lines}));
}

TEST_F(UserInfoTest, AccessFlagsComeFromTheUserTheSecurityObjectFinds) {
    const struct {
        int userId;
        const char* name;
        const char* steamId;
        const char* flags[6];
    } cases[] = {
        {33, "Op", "STEAM_0:0:7", {"yes", "no", "no", "no", "no", "yes"}},
        {66, "Visitor", "STEAM_0:1:66", {"no", "no", "no", "no", "yes", "yes"}},
        {77, "Clanner", "STEAM_0:1:77", {"no", "yes", "no", "yes", "no", "yes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vclEngine.vstServerPrints.clear();
        fvoShowUserInfo(nullptr, c.userId);
        // The index is found by division: 77 / 11 gives 7, so the expected ping is 47.
        const int index = c.userId / 11;
        EXPECT_EQ(vclEngine.vstServerPrints,
                  (tstTexts{"(zORv) User Information\n\n",
                            "  User Name .. \"" + std::string(c.name) + "\"\n",
                            ftxLines(c.steamId, c.userId, 40 + index, c.flags)}));
    }
}

TEST_F(UserInfoTest, AnUnknownUserIdGetsOneLine) {
    fvoShowUserInfo(nullptr, 99);
    // User id 341 belongs to the nameless client 11, and it gets the same answer as an id that no
    // one has.
    fvoShowUserInfo(nullptr, 341);  // a client without a name is nobody
    EXPECT_EQ(vclEngine.vstServerPrints,
              (tstTexts{"(zORv) No user found with the specified user id of 99\n",
                        "(zORv) No user found with the specified user id of 341\n"}));
}

}  // namespace
