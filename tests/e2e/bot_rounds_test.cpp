// Bot control over the stand-in game's rounds, with the stand-in bot library's bots on both
// sides: each move as the bot library meant it against what the engine received, on virtual
// time.
#include <gtest/gtest.h>

#include <string>

#include "bots/bot_control.h"
#include "bots/bot_manager.h"
#include "program/program.h"
#include "tests/e2e/inprocess_server.h"
#include "tests/support/bot_control_access.h"

namespace {

class BotRounds : public tclInProcessTest {
protected:
    void TearDown() override { TearDownTestSuite(); }

    // A fresh library and server running the bot library, whose bots make the move ("FORWARD
    // SIDE UP BUTTONS") every frame; a terrorist and a counter-terrorist bot of it, with bot
    // control's settings read from these variables.
    void fvoStart(const std::string& move, const std::string& settings) {
        TearDownTestSuite();
        fvoStartServer({.vtxFolderName = "zorv-botrounds",
                        .vstFiles = {{"cstrike/botlib.cfg", "kinds plbot\nmove " + move + "\n"}},
                        .vstStandIns = {{"botlib.dll", "cstrike/dlls/botlib.dll"}},
                        .vstLocalInfo = {{"zgamedll", "dlls/botlib.dll"}, {"zbotmod", "plbot"}}});
        vclBot.fvoSetAutoBalance(false);
        vclSimEngine.vclConsole.fvoExecuteLine("plb_add 1 50");
        vclSimEngine.vclConsole.fvoExecuteLine("plb_add 2 50");
        vinTerrorist = 1;
        vinCounter = 2;
        ASSERT_TRUE(vclSimEngine.vclEdicts.fptClient(vinCounter)->vboInUse) << ftxCaptured();
        // Nothing to aim at or fight with: only the round's own corrections.
        vclSimEngine.vclConsole.fvoExecuteLine(
            "z_botaimfix off; z_botburstfirefix off; z_botscopefix off; z_botknifefix off; "
            "z_botnadefix off; z_botcombatfix off; z_botrunspeed 0; z_botwalkspeed 134");
        vclSimEngine.vclConsole.fvoExecuteLine(settings);
        for (short group = 1; group <= 4; ++group) vclBotControl.finRefreshSettings(group);
        // Past the round start that the server's activation asked for.
        vclServer.fvoAdvance(0.2);
    }
    // A new round of the game; the bots then stand apart, each looking where nobody is.
    void fvoRound() {
        vclServer.fvoGameAction("roundstart");
        const float view[3] = {0.0f, 180.0f, 0.0f};
        const float here[3] = {0.0f, 0.0f, 0.0f}, there[3] = {0.0f, 600.0f, 0.0f};
        ASSERT_TRUE(vclServer.fboPlace(vinTerrorist, here, view));
        ASSERT_TRUE(vclServer.fboPlace(vinCounter, there, view));
    }
    static const tstPlayerMove& fstMeant(int index) {
        return vclSimEngine.vclEdicts.fptClient(index)->vstIntendedMove;
    }
    static const tstPlayerMove& fstReceived(int index) {
        return vclSimEngine.vclEdicts.fptClient(index)->vstLastMove;
    }

    int vinTerrorist = 0;
    int vinCounter = 0;
};

// In the freeze time the bots neither jump nor duck and stand still, whatever their library
// asks; once the game logs the round's start their moves pass as meant, at the speed of the
// weapon in hand. A ducking bot never walks.
TEST_F(BotRounds, InTheFreezeTimeTheBotsStandStillWithoutJumpingOrDucking) {
    fvoStart("400 50 0 6",
             "z_botjumpfix on; mp_freezetime 3; z_botsilentwalk on; "
             "z_botrushtime_min 5; z_botrushtime_max 5");
    fvoRound();
    vclServer.fvoAdvance(1.0);
    for (const int bot : {vinTerrorist, vinCounter}) {
        SCOPED_TRACE(bot);
        EXPECT_EQ(fstMeant(bot).vflForward, 400.0f);
        EXPECT_EQ(fstMeant(bot).vinButtons, 6);
        EXPECT_EQ(fstReceived(bot).vflForward, 0.0f);
        EXPECT_EQ(fstReceived(bot).vflSide, 0.0f);
        EXPECT_EQ(fstReceived(bot).vinButtons, 0);
    }
    EXPECT_FALSE(tstBotControlAccess::fstFreezeTimer(vclBotControl).fboExpired());

    vclServer.fvoAdvance(2.2);
    EXPECT_EQ(fvtxChannel("alert logged"), tstLines{"World triggered \"Round_Start\""});
    EXPECT_TRUE(tstBotControlAccess::fstFreezeTimer(vclBotControl).fboExpired());
    // Past the rush time the others would walk; a ducking bot runs on.
    vclServer.fvoAdvance(4.0);
    for (const int bot : {vinTerrorist, vinCounter}) {
        SCOPED_TRACE(bot);
        EXPECT_EQ(fstReceived(bot).vflForward, 400.0f);
        EXPECT_EQ(fstReceived(bot).vflSide, 50.0f);
        EXPECT_EQ(fstReceived(bot).vinButtons, 6);
        EXPECT_EQ(fstReceived(bot).vflSpeed, 250.0f);
    }
    EXPECT_TRUE(tstBotControlAccess::fboWalkPhase(vclBotControl));

    // Without the jump fix there is no freeze time for bot control.
    vclSimEngine.vclConsole.fvoExecuteLine("z_botjumpfix off");
    vclBotControl.finRefreshSettings(1);
    fvoRound();
    vclServer.fvoAdvance(1.0);
    EXPECT_EQ(fstReceived(vinTerrorist).vinButtons, 6);
    EXPECT_EQ(fstReceived(vinTerrorist).vflForward, 400.0f);
}

// After the rush time the bots walk and run by turns, each at its own maximum speed as the
// game set it when running (the AWP's 210, the USP's 250); once the bomb is planted the
// counter-terrorists run for the bomb's time and 5 s more while the terrorists walk on; a
// walking bot that is hurt runs.
TEST_F(BotRounds, AfterTheRushTheBotsWalkAndRunByTurnsAndCounterTerroristsRunToThePlantedBomb) {
    fvoStart("400 0 0 0",
             "z_botjumpfix on; mp_freezetime 2; z_botsilentwalk on; z_botrushtime_min 10; "
             "z_botrushtime_max 10; z_botwalktime_min 20; z_botwalktime_max 20; "
             "z_botruntime_min 5; z_botruntime_max 5; mp_c4timer 45");
    vclServer.fvoGameAction("money " + std::to_string(vinTerrorist) + " 16000");
    vclServer.fboClientCommand(vinTerrorist, "awp");
    fvoRound();

    const auto speeds = [this] {
        return std::pair{fstReceived(vinTerrorist).vflSpeed, fstReceived(vinCounter).vflSpeed};
    };
    const struct {
        const char* vtxWhen;
        double vflAdvance;
        const char* vtxAction;
        float vflTerrorist, vflCounter;
    } steps[] = {
        {"in the rush", 5.0, "", 210.0f, 250.0f},
        {"walking", 7.0, "", 134.0f, 134.0f},
        {"the bomb planted", 1.0, "bombplant", 134.0f, 250.0f},
        {"running by turns", 19.0, "", 210.0f, 250.0f},
        {"walking again", 5.0, "", 134.0f, 250.0f},
        {"hurt while walking", 0.5, "hurt", 210.0f, 250.0f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.vtxWhen);
        if (std::string(step.vtxAction) == "hurt") {
            fptEdict(vinTerrorist)->v.health = 60.0f;
        } else if (step.vtxAction[0] != '\0') {
            vclServer.fvoGameAction(std::string(step.vtxAction) + " " +
                                    std::to_string(vinTerrorist));
        }
        vclServer.fvoAdvance(step.vflAdvance);
        EXPECT_EQ(speeds(), std::pair(step.vflTerrorist, step.vflCounter)) << ftxCaptured();
        EXPECT_EQ(fstMeant(vinTerrorist).vflForward, 400.0f);
        EXPECT_EQ(fstReceived(vinTerrorist).vflForward, 400.0f);
    }
    EXPECT_TRUE(vclBot.fboIsBombPlanted());
}

// A running speed set for the bots replaces their own while they run; walking is as before.
TEST_F(BotRounds, ARunningSpeedSetReplacesTheBotsOwn) {
    fvoStart("400 0 0 0",
             "z_botrunspeed 300; z_botjumpfix off; z_botsilentwalk on; "
             "z_botrushtime_min 3; z_botrushtime_max 3; z_botwalktime_min 20; "
             "z_botwalktime_max 20");
    fvoRound();
    vclServer.fvoAdvance(1.0);
    EXPECT_EQ(fstReceived(vinTerrorist).vflSpeed, 300.0f);
    EXPECT_EQ(fstReceived(vinCounter).vflSpeed, 300.0f);
    vclServer.fvoAdvance(3.0);
    EXPECT_EQ(fstReceived(vinTerrorist).vflSpeed, 134.0f);
    EXPECT_EQ(fstReceived(vinCounter).vflSpeed, 134.0f);
}

}  // namespace
