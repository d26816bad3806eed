// The server lock with the library's own code linked in and driven by the simulated engine
// in-process: locking and unlocking are command-only until the commands land, so they are
// called directly; the engine's "sv_password", the map changes and the clients' greetings
// are the engine's own.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devserver/sim_engine.h"
#include "devserver/sim_server.h"
#include "players/security.h"

#ifndef ZORV_E2E_STANDIN_DIR
#define ZORV_E2E_STANDIN_DIR ""
#endif
#ifndef ZORV_E2E_SAMPLE_DIR
#define ZORV_E2E_SAMPLE_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

using tstLines = std::vector<std::string>;

tstLines vtxCaptured;

void fvoCapture(const char* line) {
    vtxCaptured.emplace_back(line);
}

std::string ftxCaptured() {
    std::string text;
    for (const std::string& line : vtxCaptured) text += line + "\n";
    return text;
}

tstLines fvtxChannel(const std::string& channel) {
    tstLines texts;
    const std::string prefix = channel + "| ";
    for (const std::string& line : vtxCaptured) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            texts.push_back(line.substr(prefix.size()));
    }
    return texts;
}

void* fptLinkedExport(const char* name) {
    return dlsym(RTLD_DEFAULT, name);
}

const char ctxUsers[] =
    "\"\" \"Member\" \"\" \"c\"\n"
    "\"\" \"Visitor\" \"\" \"g\"\n";

// One server for the whole suite: the sample server folder with the stand-in as its game
// library and a users file.
class ServerLock : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::error_code code;
        std::string pattern = (fs::temp_directory_path(code) / "zorv-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        vpaFolder = pattern;
        fs::copy(ZORV_E2E_SAMPLE_DIR, vpaFolder, fs::copy_options::recursive, code);
        ASSERT_FALSE(code) << code.message();
        fs::create_directories(vpaFolder / "cstrike/dlls", code);
        fs::create_directories(vpaFolder / "cstrike/zorv/logs", code);
        fs::copy_file(fs::path(ZORV_E2E_STANDIN_DIR) / "cstrike/dlls/mp.dll",
                      vpaFolder / "cstrike/dlls/mp.dll", code);
        ASSERT_FALSE(code) << code.message();
        std::ofstream(vpaFolder / "cstrike/zorv/users.cfg") << ctxUsers;
        vpaPrevious = fs::current_path();
        fs::current_path(vpaFolder);

        vtxCaptured.clear();
        tstEngineSettings settings;
        settings.vinMaxClients = 8;
        vclSimEngine.fvoReset(settings);
        vclSimEngine.vclTranscript.fvoSetSink(&fvoCapture);
        tstServerOptions options;
        options.vfnLinkedExport = &fptLinkedExport;
        options.vboRealTimeWithoutClock = false;
        ASSERT_EQ(vclServer.finStart(options), 0) << ftxCaptured();
        vclServer.fvoRunFrames(3);
    }

    static void TearDownTestSuite() {
        vclServer.fvoShutdown();
        vclSimEngine.vclTranscript.fvoSetSink(nullptr);
        std::error_code code;
        fs::current_path(vpaPrevious, code);
        fs::remove_all(vpaFolder, code);
    }

    void SetUp() override { vtxCaptured.clear(); }
    void TearDown() override {
        vclSecurity.fvoUnlockServer();
        vclSimEngine.vclConsole.fvoExecuteLine("z_guestpassword \"\"");
        for (int index = 1; index <= 8; ++index) vclServer.fboDisconnect(index);
        vclServer.fvoRunFrames(1);
    }

    static std::string ftxServerPassword() {
        return vclSimEngine.vclVariables.ftxGetString("sv_password");
    }
    // A map change from the console, and the frames of the new map's start.
    static void fvoChangeMap(const std::string& map) {
        vclSimEngine.vclConsole.fvoExecuteLine("changelevel " + map);
        vclServer.fvoRunFrames(3);
    }
    // The greeting's access line of a client that connects now and leaves again.
    static std::string ftxGreeting(const std::string& name, const tstInfoPairs& keys = {}) {
        vtxCaptured.clear();
        tstClientSpec client;
        client.vtxName = name;
        client.vstInfo = keys;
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

    static inline fs::path vpaFolder;
    static inline fs::path vpaPrevious;
    static inline tclSimServer vclServer;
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

    // Without a password of its own the lock keeps guests out; the client is still let in as
    // far as the library goes: the engine's password keeps it out.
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
