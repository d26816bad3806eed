// The server lock with the library's own code linked in and driven by the simulated engine
// in-process: locking and unlocking are command-only until the commands land, so they are
// called directly; the engine's "sv_password", the map changes and the clients' greetings
// are the engine's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "players/security.h"
#include "tests/e2e/inprocess_server.h"

namespace {

const char ctxUsers[] =
    "\"\" \"Member\" \"\" \"c\"\n"
    "\"\" \"Visitor\" \"\" \"g\"\n";

// One server for the whole suite: the sample server folder with the stand-in as its game
// library and a users file.
class ServerLock : public tclInProcessTest {
protected:
    static void SetUpTestSuite() {
        fvoStartServer({.vtxFolderName = "zorv-lock",
                        .vstFiles = {{"cstrike/zorv/users.cfg", ctxUsers}},
                        .vinFrames = 3});
    }

    void TearDown() override {
        vclSecurity.fvoUnlockServer();
        vclSimEngine.vclConsole.fvoExecuteLine("z_guestpassword \"\"");
        fvoDisconnectAll();
    }

    static std::string ftxServerPassword() {
        return vclSimEngine.vclVariables.ftxGetString("sv_password");
    }
    // A map change from the console, and the frames of the new map's start.
    static void fvoChangeMap(const std::string& map) {
        vclSimEngine.vclConsole.fvoExecuteLine("changelevel " + map);
        vclServer.fvoRunFrames(3);
    }
    // The greeting's access line of a client that connects now and leaves again. It gives
    // the engine the server's password, so the library decides.
    static std::string ftxGreeting(const std::string& name, const tstInfoPairs& keys = {}) {
        vtxCaptured.clear();
        tstClientSpec client;
        client.vtxName = name;
        client.vstInfo = keys;
        client.vstInfo.emplace_back("password", ftxServerPassword());
        const int index = vclServer.finConnect(client);
        if (index == 0) return "not connected";
        std::string greeting = "no greeting";
        for (const std::string& text :
             fvtxChannel("client " + std::to_string(index) + " console")) {
            if (text.rfind("You have been", 0) == 0 || text.rfind("The server is locked", 0) == 0) {
                greeting = text;
            }
        }
        vclServer.fboDisconnect(index);
        return greeting;
    }
};

const std::string ctxLockedGreeting =
    "The server is locked. Access will be denied after the game loads.";

TEST_F(ServerLock, LockingSetsTheServerPasswordAndEveryMapStartSetsItAgain) {
    vclSecurity.fvoLockServer("door");
    EXPECT_EQ(ftxServerPassword(), "door");

    // Someone clears it; the next map's start puts it back, and so does the one after.
    vclSimEngine.vclConsole.fvoExecuteLine("sv_password \"\"");
    fvoChangeMap("de_aztec");
    EXPECT_EQ(std::count(vtxCaptured.begin(), vtxCaptured.end(), "devserver| map de_aztec"), 1)
        << ftxCaptured();
    EXPECT_EQ(ftxServerPassword(), "door") << ftxCaptured();
    vclSimEngine.vclConsole.fvoExecuteLine("sv_password other");
    fvoChangeMap("de_dust2");
    EXPECT_EQ(ftxServerPassword(), "door");

    // Unlocking clears it, and no map start sets it again.
    vclSecurity.fvoUnlockServer();
    EXPECT_EQ(ftxServerPassword(), "");
    fvoChangeMap("de_dust");
    EXPECT_EQ(ftxServerPassword(), "");
}

TEST_F(ServerLock, ConnectingClientsAreToldWhetherTheyPassTheLock) {
    vclSecurity.fvoLockServer("door");
    EXPECT_EQ(ftxGreeting("Member"), "You have been authenticated with Clan privileges.");
    EXPECT_EQ(ftxGreeting("Visitor"), "You have been authenticated with Guest privileges.");
    EXPECT_EQ(ftxGreeting("Knocker", {{"zorv_pw", "door"}}),
              "You have been authenticated with Guest privileges.");
    EXPECT_EQ(ftxGreeting("Passer"), ctxLockedGreeting);
    EXPECT_EQ(ftxGreeting("Old", {{"zorv_pw", "visit617285"}}), ctxLockedGreeting);

    // Without a password of its own the lock keeps guests out; the library still lets the
    // client in: the engine's password is what keeps it out.
    vclSecurity.fvoLockServer("");
    EXPECT_EQ(ftxGreeting("Member"), "You have been authenticated with Clan privileges.");
    EXPECT_EQ(ftxGreeting("Visitor"), ctxLockedGreeting);
    const tstLines game = fvtxChannel("game");
    EXPECT_EQ(std::count_if(game.begin(), game.end(),
                            [](const std::string& line) {
                                return line.rfind("ClientConnect ", 0) == 0 &&
                                       line.find("\"Visitor\"") != std::string::npos;
                            }),
              1)
        << ftxCaptured();

    vclSecurity.fvoUnlockServer();
    EXPECT_EQ(ftxGreeting("Passer"), "You have been authenticated with Public privileges.");
}

TEST_F(ServerLock, TheGuestPasswordSettingIsProtectedAndReadAtEveryMapStart) {
    for (const char* name : {"z_srvoppassword", "z_guestpassword"}) {
        const tstConsoleVariable* variable = vclSimEngine.vclVariables.fptFind(name);
        ASSERT_NE(variable, nullptr) << name;
        ASSERT_NE(variable->pst_ptrRegistered, nullptr) << name;
        EXPECT_NE(variable->pst_ptrRegistered->flags & 32, 0) << name;
    }
    const tstConsoleVariable* clanTag = vclSimEngine.vclVariables.fptFind("z_clantag");
    ASSERT_NE(clanTag, nullptr);
    EXPECT_NE(clanTag->pst_ptrRegistered, nullptr);

    vclSecurity.fvoLockServer("");
    EXPECT_EQ(ftxServerPassword(), "visit617285");
    vclSimEngine.vclConsole.fvoExecuteLine("z_guestpassword changed-guest");
    fvoChangeMap("de_aztec");
    EXPECT_EQ(ftxServerPassword(), "changed-guest");
    EXPECT_EQ(ftxGreeting("Knocker", {{"zorv_pw", "changed-guest"}}), ctxLockedGreeting);

    vclSecurity.fvoUnlockServer();
    EXPECT_EQ(ftxGreeting("Knocker", {{"zorv_pw", "changed-guest"}}),
              "You have been authenticated with Guest privileges.");
}

}  // namespace
