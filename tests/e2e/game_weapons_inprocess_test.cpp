// The stand-in game's weapons with the library linked in: a client put in the server a second
// time through the engine's game table, as the engine does for every human at a map start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_config.h"
#include "tests/e2e/inprocess_server.h"

namespace {

class GameWeaponsInProcess : public tclInProcessTest {
protected:
    static void SetUpTestSuite() { fvoStartServer({.vtxFolderName = "zorv-game-weapons"}); }

    void SetUp() override {
        if constexpr (!cboNewerEngine) GTEST_SKIP() << "the classic game keeps no autobuy";
        tclInProcessTest::SetUp();
    }

    // The AWPs the game sold on the client's line.
    static int finAwpsBoughtOn(int client, const std::string& line) {
        vtxCaptured.clear();
        vclServer.fboClientCommand(client, line);
        return finCaptured("game| bought " + std::to_string(client) + " weapon_awp for 4750");
    }
};

// The game's new record of a player put in the server keeps no autobuy line, no rebuy text and
// nothing for a rebuy of his last purchase.
TEST_F(GameWeaponsInProcess, APlayerPutInAgainHasNothingKeptForAnAutobuyOrARebuy) {
    const int cathy = finJoin("Cathy", "urban");
    ASSERT_NE(cathy, 0) << ftxCaptured();
    vclServer.fvoGameAction("money " + std::to_string(cathy) + " 1000000");
    ASSERT_EQ(finAwpsBoughtOn(cathy, "cl_setautobuy awp"), 1) << ftxCaptured();
    ASSERT_EQ(finAwpsBoughtOn(cathy, "cl_setrebuy PrimaryWeapon"), 1) << ftxCaptured();
    for (const char* line : {"cl_autobuy", "cl_rebuy"}) {
        EXPECT_EQ(finAwpsBoughtOn(cathy, line), 1) << line << "\n" << ftxCaptured();
    }

    // A new record starts with the start money again.
    vclSimEngine.vstGameTable.pfnClientPutInServer(fptEdict(cathy));
    vclServer.fvoGameAction("money " + std::to_string(cathy) + " 1000000");
    for (const char* line : {"cl_autobuy", "cl_rebuy", "cl_setrebuy PrimaryWeapon"}) {
        EXPECT_EQ(finAwpsBoughtOn(cathy, line), 0) << line << "\n" << ftxCaptured();
    }
    EXPECT_EQ(finAwpsBoughtOn(cathy, "cl_setautobuy awp"), 1) << ftxCaptured();
}

}  // namespace
