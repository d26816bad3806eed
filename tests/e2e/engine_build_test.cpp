// What the engine configuration selects in the engine layer, driven in-process as the engine
// drives the library: the slots of the engine table the library copies and hooks, and the
// find-entity hook. The suite runs in each configuration against an engine table of the
// build's size.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bots/bot_control.h"
#include "bots/bot_manager.h"
#include "engine/engine_tables.h"
#include "tests/e2e/inprocess_server.h"

namespace {

class EngineBuild : public tclInProcessTest {
protected:
    static void SetUpTestSuite() { fvoStartServer({.vtxFolderName = "zorv-engine-build"}); }

    static tfnAnySlot* fptPristine() {
        return fptSlots(const_cast<tstNewerEngineFuncs&>(fstPristineEngineTable()));
    }
};

// Both copies take exactly the build's slots; only the 25 hooked slots of the hooked copy and
// of the engine's own table differ from the engine's functions. The newer table's last 11
// slots are copied unchanged and never hooked.
TEST_F(EngineBuild, TheCopiesHoldTheBuildsSlotsAndTheHooksOnlyInTheirSlots) {
    const std::set<int> hooked = {6,  14, 22, 31, 39, 46, 47, 48, 49,  50,  51,  52, 53,
                                  54, 55, 61, 75, 82, 83, 84, 99, 102, 103, 104, 143};
    ASSERT_EQ(vclSimEngine.vstSettings.vinEngineFuncSlots, cinEngineFuncSlots);
    tfnAnySlot* pristine = fptPristine();
    tfnAnySlot* engine = fptSlots(vclSimEngine.vstEngineTable);
    tfnAnySlot* own = fptSlots(vstEngineFuncs);
    tfnAnySlot* withHooks = fptSlots(vstHookedEngineFuncs);
    for (int slot = 0; slot < cinEngineFuncSlots; ++slot) {
        EXPECT_EQ(own[slot], pristine[slot]) << "slot " << slot;
        if (hooked.contains(slot)) {
            EXPECT_NE(withHooks[slot], pristine[slot]) << "slot " << slot;
            EXPECT_EQ(withHooks[slot], engine[slot]) << "slot " << slot;
        } else {
            EXPECT_EQ(withHooks[slot], pristine[slot]) << "slot " << slot;
            EXPECT_EQ(engine[slot], pristine[slot]) << "slot " << slot;
        }
    }
    // A classic engine's table ends at slot 143.
    for (int slot = cinClassicEngineFuncSlots; slot < cinNewerEngineFuncSlots; ++slot) {
        EXPECT_EQ(engine[slot] == nullptr, !cboNewerEngine) << "slot " << slot;
    }
    EXPECT_EQ(ftxCaptured().find("unexpected engine call"), std::string::npos) << ftxCaptured();
}

// The game's search through the engine table: the answer is the engine's, and only the
// classic build takes a search for the map's parameters, by any field, found or not, as the
// round start.
TEST_F(EngineBuild, OnlyTheClassicBuildTakesTheMapParametersSearchAsTheRoundStart) {
    vclServer.fvoSpawn("info_map_parameters");
    const struct {
        const char* vtxField;
        const char* vtxValue;
        bool vboClassicRequest;
    } cases[] = {
        {"classname", "info_map_parameters", true},
        {"targetname", "info_map_parameters", true},
        {"classname", "Info_Map_Parameters", false},
        {"classname", "info_map_parameters_x", false},
        {"classname", "info_map", false},
        {"classname", "worldspawn", false},
    };
    auto engineSearch =
        reinterpret_cast<decltype(enginefuncs_t::pfnFindEntityByString)>(fptPristine()[14]);
    for (const auto& c : cases) {
        vclBotControl.fvoSetRoundStartPending(false);
        edict_t* found =
            vclSimEngine.vstEngineTable.pfnFindEntityByString(nullptr, c.vtxField, c.vtxValue);
        EXPECT_EQ(found, engineSearch(nullptr, c.vtxField, c.vtxValue)) << c.vtxValue;
        EXPECT_EQ(vclBotControl.fboRoundStartPending(), !cboNewerEngine && c.vboClassicRequest)
            << c.vtxField << " " << c.vtxValue;
    }
    vclBotControl.fvoSetRoundStartPending(false);
}

// In both builds bot control's round start follows the server's activation 0.12 s later, and
// the spectators' message of a new round (the values 0, 0) at the next frame. The round start
// clears the planted bomb.
TEST_F(EngineBuild, TheRoundStartFollowsTheActivationAndTheSpectatorsRoundMessage) {
    vclBot.fvoSetBombPlanted(true);
    vclSimEngine.vstGameTable.pfnServerActivate(vclSimEngine.vclEdicts.fptBase(),
                                                vclSimEngine.vclEdicts.finHighWater(),
                                                vclSimEngine.vclEdicts.finMaxClients());
    // 10 ms frames: the frame at 0.11 s is too early, the one at 0.13 s late enough.
    vclServer.fvoRunFrames(12);
    EXPECT_TRUE(vclBot.fboIsBombPlanted());
    vclServer.fvoRunFrames(2);
    EXPECT_FALSE(vclBot.fboIsBombPlanted());

    // The message as the game sends it, through the engine table it was given.
    const int hltv = vclSimEngine.vclMessages.finRegister("HLTV", 2);
    const struct {
        int vinFirst, vinSecond;
        bool vboRoundStart;
    } cases[] = {{0, 1, false}, {1, 0, false}, {0, 0, true}};
    for (const auto& c : cases) {
        vclBot.fvoSetBombPlanted(true);
        enginefuncs_t& engine = vclSimEngine.vstEngineTable;
        engine.pfnMessageBegin(9, hltv, nullptr, nullptr);
        engine.pfnWriteByte(c.vinFirst);
        engine.pfnWriteByte(c.vinSecond);
        engine.pfnMessageEnd();
        vclServer.fvoRunFrames(1);
        EXPECT_EQ(vclBot.fboIsBombPlanted(), !c.vboRoundStart) << c.vinFirst << ", " << c.vinSecond;
    }
    EXPECT_EQ(ftxCaptured().find("unexpected engine call"), std::string::npos) << ftxCaptured();
    // Nothing since the engine started has called the newer table's last slots.
    for (int slot = cinClassicEngineFuncSlots; slot < cinNewerEngineFuncSlots; ++slot) {
        EXPECT_FALSE(vclSimEngine.vboUnexpectedReported[slot]) << "slot " << slot;
    }
}

}  // namespace
