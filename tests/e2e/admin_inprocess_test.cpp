// The reload commands with the library linked in and driven by the simulated engine: the files
// change between two commands, which a script cannot do. A reload replaces what was loaded; a
// file that cannot be read leaves it as it was. A name with line breaks, which no script can
// give, is kicked and banned by user id and forges no log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "players/ip_ban_list.h"
#include "players/security.h"
#include "services/connection_messages.h"
#include "tests/e2e/inprocess_server.h"
#include "tests/support/connection_messages_access.h"

namespace {

namespace fs = std::filesystem;

void fvoWrite(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::trunc) << text;
}

// A log's lines; every line a message starts holds the stamp's " :: ".
std::vector<std::string> fvtxLogLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) lines.push_back(line);
    return lines;
}

class FileReloads : public tclInProcessTest {
protected:
    static void SetUpTestSuite() {
        fvoStartServer({.vtxFolderName = "zorv-reloads",
                        .vstFiles = {{"cstrike/zorv/users.cfg", "\"\" \"Oppy\" \"\" \"o\"\n"}}});
        if (HasFatalFailure()) return;
        vinNewbie = finJoin("Newbie");
        ASSERT_GT(vinNewbie, 0) << ftxCaptured();
    }

    static void fvoConsole(const std::string& line) {
        vtxCaptured.clear();
        vclSimEngine.vclConsole.fvoExecuteLine(line);
    }

    static inline int vinNewbie = 0;
};

TEST_F(FileReloads, UsersAreReplacedAndKeptWhenTheFileCannotBeRead) {
    edict_t* newbie = fptEdict(vinNewbie);
    EXPECT_EQ(vclSecurity.finGetAccessLevel(newbie), cinLevelPublic);
    fvoWrite("cstrike/zorv/users.cfg", "\"\" \"Newbie\" \"\" \"2\"\n");
    fvoConsole("z_loadusers");
    EXPECT_EQ(fvtxChannel("console"),
              (tstLines{"(zORv) Loading security information from file:",
                        "  cstrike\\zorv\\users.cfg", "(zORv) Security file load completed."}));
    EXPECT_EQ(vclSecurity.finGetAccessLevel(newbie), cinLevelAdmin2);

    fs::remove("cstrike/zorv/users.cfg");
    fvoConsole("z_loadusers");
    EXPECT_EQ(fvtxChannel("console"),
              (tstLines{"(zORv) Loading security information from file:",
                        "  cstrike\\zorv\\users.cfg", "** ERROR: cannot read from security file",
                        "(zORv) Load was aborted due to an error."}));
    EXPECT_EQ(vclSecurity.finGetAccessLevel(newbie), cinLevelAdmin2);
}

TEST_F(FileReloads, IpBansAreReplacedAndKeptWhenTheFileCannotBeRead) {
    fvoWrite("cstrike/zorv/ipbanlist.cfg", "192.0.2.*\n");
    fvoConsole("z_loadipbanlist -help");
    EXPECT_EQ(fvtxChannel("console"),
              (tstLines{"(zORv) Loading ip ban list from file:", "cstrike\\zorv\\ipbanlist.cfg",
                        "(zORv) IP ban load completed."}));
    EXPECT_TRUE(vclIPBanList.fboIsBannedAddress("192.0.2.5"));

    fs::remove("cstrike/zorv/ipbanlist.cfg");
    fvoConsole("z_loadipbanlist");
    EXPECT_EQ(fvtxChannel("console"),
              (tstLines{"(zORv) Loading ip ban list from file:", "cstrike\\zorv\\ipbanlist.cfg",
                        "** WARNING: cannot read from ip ban list file",
                        "(zORv) Load was aborted due to an error."}));
    EXPECT_TRUE(vclIPBanList.fboIsBannedAddress("192.0.2.5"));

    fvoWrite("cstrike/zorv/ipbanlist.cfg", "; nobody\n");
    fvoConsole("z_loadipbanlist");
    EXPECT_FALSE(vclIPBanList.fboIsBannedAddress("192.0.2.5"));
}

TEST_F(FileReloads, MessagesAreReplacedAndKeptWhenTheFileCannotBeRead) {
    fvoWrite("cstrike/zorv/connmsg.txt", "one\ntwo\n");
    fvoWrite("cstrike/zorv/popupmsg.txt", "alpha\n\nbeta\n");
    fvoConsole("z_loadconnmsg");
    EXPECT_EQ(tstConnMsgAccess::finNumLines(vclConnMsg), 2) << ftxCaptured();
    fvoConsole("z_loadpopupmsg");
    // The fixed first line, then the file's lines without the empty one.
    EXPECT_EQ(tstPopupMsgAccess::finNumLines(vclPopupMsg), 3) << ftxCaptured();

    fs::remove("cstrike/zorv/connmsg.txt");
    fs::remove("cstrike/zorv/popupmsg.txt");
    fvoConsole("z_loadconnmsg");
    EXPECT_EQ(fvtxChannel("console"),
              (tstLines{"(zORv) Loading user connection message from file:",
                        "  cstrike\\zorv\\connmsg.txt", "** ERROR: cannot read from connmsg.txt ",
                        "(zORv) Load was aborted due to an error."}));
    fvoConsole("z_loadpopupmsg");
    EXPECT_EQ(tstConnMsgAccess::finNumLines(vclConnMsg), 2);
    EXPECT_EQ(tstPopupMsgAccess::finNumLines(vclPopupMsg), 3);
}

TEST_F(FileReloads, ANameWithLineBreaksIsKickedAndBannedByUserIdAndForgesNoLogLine) {
    const int index = finJoin("Ev\nil\r\"; quit");
    ASSERT_GT(index, 0) << ftxCaptured();
    const std::string id = std::to_string(finUserId(index));
    fs::remove("cstrike/zorv/logs/ban.log");
    fs::remove("cstrike/zorv/logs/general.log");
    // The permissions announce the name too, and the announcement is logged.
    for (const char* word : {"z_allowonbotteam", "z_allowonclanteam", "z_allowoffclanteam"}) {
        fvoConsole(std::string(word) + " " + id + " yes");
    }
    fvoConsole("z_ban " + id + " 5");
    vclServer.fvoRunFrames(2);
    EXPECT_EQ(fvtxChannel("servercmd"), (tstLines{"banid 5 #" + id + " kick", "writeid"}))
        << ftxCaptured();
    const std::vector<std::string> ban = fvtxLogLines("cstrike/zorv/logs/ban.log");
    ASSERT_EQ(ban.size(), 1u);
    EXPECT_NE(ban[0].find("UserName = \"Ev il \"; quit\""), std::string::npos) << ban[0];
    // The announcements' lines and the empty line of the ban's own closing line break, up to
    // the report of the kick that the engine carried out, a message of several lines.
    const std::vector<std::string> general = fvtxLogLines("cstrike/zorv/logs/general.log");
    EXPECT_GE(general.size(), 4u);
    for (const std::string& line : general) {
        if (line == "(zORv) Client Disconnect: ") break;
        if (line.empty()) continue;
        EXPECT_NE(line.find(" :: "), std::string::npos) << line;
    }
}

// z_killbots leaves the frags to the game's kill, which costs each bot one; the program gives
// nothing back (only the bots-only round end does).
TEST_F(FileReloads, KillBotsLeavesTheBotsFragsToTheGame) {
    const int bot = vclServer.finAddBot("Zed");
    ASSERT_GT(bot, 0) << ftxCaptured();
    fptEdict(bot)->v.frags = 3.0f;
    fvoConsole("z_killbots");
    EXPECT_EQ(finCaptured("game| ClientKill " + std::to_string(bot)), 1) << ftxCaptured();
    EXPECT_EQ(fptEdict(bot)->v.frags, 3.0f);
    vclServer.fboDisconnect(bot);
}

}  // namespace
