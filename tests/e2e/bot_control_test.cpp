// Bot control with the library linked in and driven by the simulated engine in-process: the
// stand-in game starts rounds, sends Money and ScreenFade, spawns hostages and traces through
// the table the library hooked; each case starts from a library just loaded.
#include "bots/bot_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bots/bot_manager.h"
#include "build_config.h"
#include "engine/engine_tables.h"
#include "hooks/library_entry.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "program/program.h"
#include "tests/e2e/inprocess_server.h"
#include "tests/support/bot_control_access.h"
#include "weapons/weapon_table.h"

namespace {

class BotControl : public tclInProcessTest {
protected:
    void SetUp() override {
        TearDownTestSuite();
        fvoResetProgram();
        fvoStartServer({.vtxFolderName = "zorv-botctl"});
        vtxCaptured.clear();
    }
    void TearDown() override { TearDownTestSuite(); }

    static int finPlayer(bool bot, const std::string& name, const std::string& model) {
        const int index = bot ? finAddBot(name, model) : finJoin(name, model);
        if (index == 0) return 0;
        vclSimEngine.vclEdicts.fptClient(index)->vclInfo.fvoSet("model", model);
        fptEdict(index)->v.health = 100.0f;
        fptEdict(index)->v.deadflag = 0;
        return index;
    }
    static void fvoPlace(int index, float x, float y, float yaw) {
        const float origin[3] = {x, y, 0.0f};
        const float view[3] = {0.0f, yaw, 0.0f};
        ASSERT_TRUE(vclServer.fboPlace(index, origin, view));
        fptEdict(index)->v.angles[1] = yaw;
    }
    static tstBotStatus& fstRecord(int index) {
        return tstBotControlAccess::fstRecord(vclBotControl, index);
    }
    using tstAccess = tstBotControlAccess;
    // Every group of bot control's variables read from the console variables.
    static void fvoRefreshAll() {
        for (short group = 1; group <= 4; ++group) vclBotControl.finRefreshSettings(group);
    }
    static std::string ftxGeneralLog() {
        std::ifstream in(vpaFolder / "cstrike/zorv/logs/general.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A trace as the game makes it, through the engine table the library handed it.
    static TraceResult fstGameTrace(const float* start, const float* end, edict_t* skip) {
        TraceResult result{};
        vstHookedEngineFuncs.pfnTraceLine(start, end, 0, skip, &result);
        return result;
    }
};

// ---- Round start ----

// The game's round: the rush time from its variables in whole seconds, the freeze time only
// under the jump fix, cleared when the game logs the round's start; records reset, the money
// and skill kept, the bomb flag cleared.
TEST_F(BotControl, ARoundStartsTheRushAndFreezeTimersAndResetsTheRecords) {
    const int bot = finPlayer(true, "Robbie", "leet");
    const int enemy = finPlayer(false, "Hugo", "gign");
    ASSERT_TRUE(bot && enemy);
    const std::string index = std::to_string(bot);
    for (const bool jumpFix : {true, false}) {
        SCOPED_TRACE(jumpFix ? "jump fix on" : "jump fix off");
        vclSimEngine.vclConsole.fvoExecuteLine(
            std::string("z_botrushtime_min 40; z_botrushtime_max 80; mp_freezetime 6; "
                        "z_botjumpfix ") +
            (jumpFix ? "on" : "off"));
        fvoRefreshAll();
        tstBotStatus& record = fstRecord(bot);
        vclServer.fvoGameAction("money " + index + " 1234");
        vclBotControl.fvoSetSkill(55, 55, bot);
        record.fvoSetTarget(fptEdict(bot), fptEdict(enemy));
        ASSERT_EQ(record.vinTarget, enemy);
        vclServer.fvoGameAction("maxspeed " + index + " 100");
        vclServer.fvoGameAction("fade " + index);
        ASSERT_FALSE(record.vclBlindTimer.fboExpired());
        tstAccess::fvoSetWalkPhase(vclBotControl, true);
        vclBot.fvoSetBombPlanted(true);

        // Past the round start that the server's activation asked for.
        vclServer.fvoAdvance(0.2);
        vclServer.fvoGameAction("roundstart");
        vclServer.fvoRunFrames(2);
        const double rush = tstAccess::fstWalkRunTimer(vclBotControl).fflRemaining();
        EXPECT_GE(rush, 39.9);
        EXPECT_LE(rush, 80.0);
        EXPECT_NEAR(rush, std::round(rush), 0.1);
        EXPECT_FALSE(tstAccess::fboWalkPhase(vclBotControl));
        EXPECT_FALSE(vclBot.fboIsBombPlanted());
        EXPECT_EQ(record.vinTarget, 0);
        EXPECT_EQ(record.vinAimBone, 0);
        EXPECT_EQ(record.vflMaxSpeed, 320.0f);
        EXPECT_TRUE(record.vclBlindTimer.fboExpired());
        EXPECT_EQ(record.vinMoney, 1234);
        EXPECT_EQ(record.vinSkillPercent, 55);
        const tstTimer& freeze = tstAccess::fstFreezeTimer(vclBotControl);
        EXPECT_EQ(freeze.fboExpired(), !jumpFix);
        if (jumpFix) {
            EXPECT_NEAR(freeze.fflRemaining(), 6.0, 0.1);
        }

        vclServer.fvoGameAction("alert World triggered \"Round_Start\"");
        EXPECT_TRUE(freeze.fboExpired());
    }
}

// ---- Settings ----

// Each refreshed setting takes its console variable's value at its group's turn (7, 14, 21 and
// 28 s after the server start), not before; the pairs are ordered as they are read.
TEST_F(BotControl, EachSettingTakesItsVariableAtItsGroupsRefresh) {
    struct tstSetting {
        const char* vtxName;
        const char* vtxValue;
        short vinGroup;
        float vflExpected;
    };
    const auto on = [](const char* name) { return tstSetting{name, "on", 1, 1.0f}; };
    const tstSetting settings[] = {
        {"z_botrunspeed", "300", 1, 300.0f},
        on("z_botaimfix"),
        on("z_botscopefix"),
        on("z_botburstfirefix"),
        on("z_botknifefix"),
        on("z_botnadefix"),
        on("z_botlogfix"),
        on("z_botcombatfix"),
        on("z_botsshootthroughwalls"),
        on("z_botsilentwalk"),
        on("z_podfixes"),
        on("z_podhostagefix"),
        on("z_botbombfix"),
        on("z_botjumpfix"),
        {"z_botwalkspeed", "120", 2, 120.0f},
        {"z_botrushtime_min", "50", 2, 30.0f},
        {"z_botrushtime_max", "30", 2, 50.0f},
        {"z_botwalktime_min", "6", 2, 6.0f},
        {"z_botwalktime_max", "60", 2, 60.0f},
        {"z_botruntime_min", "20", 2, 2.0f},
        {"z_botruntime_max", "2", 2, 20.0f},
        {"z_botfighttime_min", "7", 2, 7.0f},
        {"z_botfighttime_max", "9", 2, 9.0f},
        {"z_bottargetframescanrate", "3", 2, 3.0f},
        {"z_bottargetplayerscanrate", "8", 2, 8.0f},
        {"z_botburstfire_on_min", "0.2", 3, 0.2f},
        {"z_botburstfire_on_max", "0.4", 3, 0.4f},
        {"z_botburstfire_off_min", "0.9", 3, 0.3f},
        {"z_botburstfire_off_max", "0.3", 3, 0.9f},
        {"z_botzoomdelay", "0.5", 4, 0.5f},
        {"z_botscopedelay", "0.6", 4, 0.6f},
        {"z_botscopedelay_awp", "0.7", 4, 0.7f},
        {"z_botnadethrowdelay", "0.05", 4, 0.05f},
        {"z_fieldofview", "-0.5", 4, -0.5f},
    };
    const auto read = [](const tclBotControl& control, const tstSetting& setting) {
        return tstAccess::fflSetting(control, setting.vtxName);
    };
    // The values before a group's first turn: every switch off, the scan rates 1, the rest 0.
    const tclBotControl unread;
    // The bot manager would turn the POD fixes off without POD bots.
    vclBot.fvoSetSwitch(tclBot::cinSwitchPodFixProtect, false);
    for (const tstSetting& setting : settings) {
        vclSimEngine.vclConsole.fvoExecuteLine(std::string(setting.vtxName) + " " +
                                               setting.vtxValue);
    }
    // The server started in the first frame; each group is read 7 s after the one before.
    for (short group = 0; group <= 4; ++group) {
        vclServer.fvoAdvance(group == 0 ? 6.8 : 7.0);
        SCOPED_TRACE(testing::Message() << "groups read: " << group);
        for (const tstSetting& setting : settings) {
            const float expected =
                setting.vinGroup <= group ? setting.vflExpected : read(unread, setting);
            EXPECT_FLOAT_EQ(read(vclBotControl, setting), expected) << setting.vtxName;
        }
    }
    EXPECT_STREQ(vclSimEngine.vclVariables.ftxGetString("z_botrushtime_min"), "50");
}

// ---- Skill ----

TEST_F(BotControl, SkillPercentsAreDrawnPerRecordAndReadByClientIndex) {
    vclBotControl.fvoSetSkill(40, 60, 0);
    bool differ = false;
    for (int index = 1; index <= 32; ++index) {
        EXPECT_GE(vclBotControl.finGetSkill(index), 40);
        EXPECT_LE(vclBotControl.finGetSkill(index), 60);
        differ = differ || vclBotControl.finGetSkill(index) != vclBotControl.finGetSkill(1);
    }
    EXPECT_TRUE(differ);
    vclBotControl.fvoSetSkill(0, 0, 0);
    vclBotControl.fvoSetSkill(100, 100, 3);
    vclBotControl.fvoSetSkill(100, 100, 33);
    vclBotControl.fvoSetSkill(100, 100, -1);
    for (int index = 1; index <= 32; ++index) {
        EXPECT_EQ(vclBotControl.finGetSkill(index), index == 3 ? 100 : 0) << index;
    }
    EXPECT_EQ(vclBotControl.finGetSkill(0), -1);
    EXPECT_EQ(vclBotControl.finGetSkill(33), -1);

    // Skill 0 always holds fire, skill 100 never.
    tstBotStatus& never = fstRecord(1);
    tstBotStatus& always = fstRecord(3);
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_TRUE(vclBotControl.fboSkillChance(never));
        EXPECT_FALSE(vclBotControl.fboSkillChance(always));
    }
}

// ---- Targets ----

TEST_F(BotControl, ATargetIsKeptWhileItLivesAndItsBoneFollowsTheHeadShotMode) {
    const int bot = finPlayer(true, "Robbie", "leet");
    const int enemy = finPlayer(false, "Hugo", "urban");
    ASSERT_TRUE(bot != 0 && enemy != 0);
    tstBotStatus& record = fstRecord(bot);

    const struct {
        int vinMode, vinBoneBefore, vinLow, vinHigh;
    } cases[] = {
        {cinHeadshotOff, 6, 6, 6}, {cinHeadshotBots, 6, 6, 6}, {cinHeadshotClan, 6, 7, 7},
        {cinHeadshotAll, 0, 7, 7}, {cinHeadshotOff, 0, 5, 7},  {cinHeadshotOff, -1, 5, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.vinMode << " bone " << c.vinBoneBefore);
        record.fvoClearTarget();
        vclPlayerUtil.fvoSetHeadshotMode(c.vinMode);
        tstAccess::fvoSetAimBone(vclBotControl, bot, c.vinBoneBefore);
        record.fvoSetTarget(fptEdict(bot), fptEdict(enemy));
        EXPECT_EQ(record.vinTarget, enemy);
        EXPECT_GE(record.vinAimBone, c.vinLow);
        EXPECT_LE(record.vinAimBone, c.vinHigh);
    }
    vclPlayerUtil.fvoSetHeadshotMode(cinHeadshotOff);

    // The same target again only extends its hold: the bone stays, a burst goes on.
    tstAccess::fvoSetAimBone(vclBotControl, bot, 1);
    tstAccess::fvoSetBurstActive(vclBotControl, bot, true);
    record.fvoSetTarget(fptEdict(bot), fptEdict(enemy));
    EXPECT_EQ(record.vinAimBone, 1);
    EXPECT_TRUE(record.vboBurstActive);
    EXPECT_EQ(record.fptGetTarget(), fptEdict(enemy));

    // A dead target, one that left, or no entity at all drops it.
    fptEdict(enemy)->v.deadflag = 2;
    EXPECT_EQ(record.fptGetTarget(), nullptr);
    EXPECT_EQ(record.vinTarget, 0);
    EXPECT_EQ(record.vinAimBone, -1);
    fptEdict(enemy)->v.deadflag = 0;
    record.fvoSetTarget(fptEdict(bot), fptEdict(enemy));
    ASSERT_TRUE(vclServer.fboDisconnect(enemy));
    EXPECT_EQ(record.fptGetTarget(), nullptr);
    record.fvoSetTarget(fptEdict(bot), nullptr);
    EXPECT_FALSE(record.fboHasTarget());
}

// The scan goes round the slots a few at a time and takes the first living enemy it sees,
// never a team mate, a player without a side, or a dead one.
TEST_F(BotControl, TheTargetScanFindsOnlyLivingEnemiesInView) {
    const int bot = finPlayer(true, "Robbie", "leet");
    const int mate = finPlayer(true, "Mate", "terror");
    const int sideless = finPlayer(false, "Nobody", "xx");
    const int dead = finPlayer(false, "Dead", "urban");
    const int enemy = finPlayer(false, "Hugo", "gign");
    ASSERT_TRUE(bot && mate && sideless && dead && enemy);
    fptEdict(dead)->v.deadflag = 2;
    vclSimEngine.vclConsole.fvoExecuteLine(
        "z_bottargetplayerscanrate 2; z_bottargetframescanrate 1; z_fieldofview 0.5");
    fvoRefreshAll();
    tstBotStatus& record = fstRecord(bot);
    vclBotControl.fvoSetSkill(50, 50, bot);

    // Facing the enemy: found on the third scan of two slots each, at the head.
    fvoPlace(bot, 0.0f, 0.0f, 0.0f);
    fvoPlace(enemy, 500.0f, 0.0f, 0.0f);
    edict_t* found = nullptr;
    for (int scan = 0; scan < 3 && found == nullptr; ++scan) {
        found = vclBotControl.fptScanForTarget(record, fptEdict(bot));
    }
    EXPECT_EQ(found, fptEdict(enemy));
    EXPECT_EQ(record.vinAimBone, 7);

    // Turned away, it finds nobody round all the slots; a bot with 95 sees all round.
    fvoPlace(bot, 0.0f, 0.0f, 180.0f);
    for (int scan = 0; scan < 8; ++scan) {
        EXPECT_EQ(vclBotControl.fptScanForTarget(record, fptEdict(bot)), nullptr);
    }
    vclBotControl.fvoSetSkill(95, 95, bot);
    found = nullptr;
    for (int scan = 0; scan < 8 && found == nullptr; ++scan) {
        found = vclBotControl.fptScanForTarget(record, fptEdict(bot));
    }
    EXPECT_EQ(found, fptEdict(enemy));

    // A bot without a side has no enemy.
    vclSimEngine.vclEdicts.fptClient(bot)->vclInfo.fvoSet("model", "xx");
    for (int scan = 0; scan < 8; ++scan) {
        EXPECT_EQ(vclBotControl.fptScanForTarget(record, fptEdict(bot)), nullptr);
    }
}

TEST_F(BotControl, TheFieldOfViewAndTheAimBoneSearch) {
    const int bot = finPlayer(true, "Robbie", "leet");
    const int enemy = finPlayer(false, "Hugo", "gign");
    ASSERT_TRUE(bot && enemy);
    fvoPlace(bot, 0.0f, 0.0f, 0.0f);
    vclBotControl.fvoSetSkill(50, 50, bot);
    vclSimEngine.vclConsole.fvoExecuteLine("z_fieldofview 0.5");
    vclBotControl.finRefreshSettings(4);
    const struct {
        float vflAngle;
        bool vboSeen;
    } cases[] = {{0.0f, true}, {55.0f, true}, {-55.0f, true}, {65.0f, false}, {180.0f, false}};
    for (const auto& c : cases) {
        const float radians = c.vflAngle * 3.14159265f / 180.0f;
        const float point[3] = {100.0f * std::cos(radians), 100.0f * std::sin(radians), 0.0f};
        EXPECT_EQ(vclBotControl.fboInFieldOfView(bot - 1, point, fptEdict(bot)), c.vboSeen)
            << c.vflAngle;
    }
    // The head first; nothing visible gives bone -1.
    fvoPlace(enemy, 300.0f, 0.0f, 0.0f);
    int bone = 0;
    float position[3];
    ASSERT_TRUE(
        vclBotControl.fboFindVisiblePoint(bot - 1, fptEdict(bot), fptEdict(enemy), bone, position));
    EXPECT_EQ(bone, 7);
    EXPECT_FLOAT_EQ(position[2], 30.0f);
    fvoPlace(enemy, -300.0f, 0.0f, 0.0f);
    EXPECT_FALSE(
        vclBotControl.fboFindVisiblePoint(bot - 1, fptEdict(bot), fptEdict(enemy), bone, position));
    EXPECT_EQ(bone, -1);
}

// ---- Weapon in hand ----

TEST_F(BotControl, TheWeaponInHandIsFoundByModelOrLogged) {
    tstBotStatus& record = fstRecord(1);
    record.fvoSetWeaponModel("models/p_awp.mdl");
    ASSERT_TRUE(record.vboWeaponKnown);
    EXPECT_EQ(record.vtxCompactName, "p_awp");
    EXPECT_TRUE(record.fboHoldsZoomable());
    EXPECT_TRUE(record.fboHolds(cinKindMagnumSniper));
    EXPECT_FALSE(record.fboHoldsPistol());
    EXPECT_EQ(record.vflTargetHoldMin, 1.0f);
    EXPECT_EQ(record.vflTargetHoldMax, 2.5f);

    // The AWP's own scope delay; another two-level scope and a one-level zoom.
    vclSimEngine.vclConsole.fvoExecuteLine(
        "z_botscopedelay_awp 0.35; z_botscopedelay 0.25; z_botzoomdelay 0.15");
    vclBotControl.finRefreshSettings(4);
    for (const auto& [model, delay] :
         {std::pair{"models/p_awp.mdl", 0.35}, std::pair{"models/p_scout.mdl", 0.25},
          std::pair{"models/p_aug.mdl", 0.15}}) {
        record.fvoSetWeaponModel(model);
        ASSERT_TRUE(record.vboWeaponKnown) << model;
        record.fvoStartScopeTimers();
        EXPECT_NEAR(record.vclFireDelayTimer.fflRemaining(), delay, 0.005) << model;
        EXPECT_NEAR(record.vclScopeTimer.fflRemaining(), delay + 0.01, 0.005) << model;
    }
    record.fvoSetWeaponModel("models/p_glock18.mdl");
    EXPECT_TRUE(record.fboHoldsPistol());
    record.fvoSetWeaponModel("models/p_hegrenade.mdl");
    EXPECT_TRUE(record.fboHoldsGrenade());

    record.fvoSetWeaponModel("models/p_banana.mdl");
    EXPECT_FALSE(record.vboWeaponKnown);
    EXPECT_EQ(record.vstWeapon.vinKinds, 0u);
    record.fvoSetWeaponModel("");
    const std::string log = ftxGeneralLog();
    EXPECT_NE(log.find("ERROR (tstBotStatus::fvoSetWeaponModel) Weapon not found. Details:"),
              std::string::npos);
    EXPECT_NE(log.find("Full Model Name : models/p_banana.mdl"), std::string::npos);
    EXPECT_NE(log.find("   Compact Name : p_banana"), std::string::npos);
    EXPECT_EQ(log.find("Full Model Name : \n"), std::string::npos);
}

// The kinds that steer the corrections, by the model in hand; behind a shield only the
// weapon's category and zoom count.
TEST_F(BotControl, TheWeaponInHandHasItsModelsKinds) {
    tstBotStatus& record = fstRecord(1);
    const struct {
        const char* vtxModel;
        unsigned vinKinds;
    } cases[] = {
        {"models/p_knife.mdl", cinKindKnife | cinKindBurstFree},
        {"models/p_c4.mdl", cinKindBomb | cinKindBurstFree},
        {"models/p_ump45.mdl", cinKindBurstFree},
        {"models/p_mp5.mdl", 0},
        {"models/p_ak47.mdl", cinKindAutomatic},
        {"models/p_xm1014.mdl", cinKindAutomatic},
        {"models/p_m249.mdl", cinKindAutomatic},
        {"models/p_deagle.mdl", cinKindPistol},
        {"models/p_flashbang.mdl", cinKindGrenade},
        {"models/p_aug.mdl", cinKindZoomable},
        {"models/p_scout.mdl", cinKindZoomable},
        {"models/p_awp.mdl", cinKindZoomable | cinKindMagnumSniper},
        {"models/p_g3sg1.mdl", cinKindZoomable | cinKindAutoSniper},
        {"models/p_sg550.mdl", cinKindZoomable | cinKindAutoSniper},
        {"models/shield/p_shield_deagle.mdl", cinKindPistol},
        {"models/shield/p_shield_knife.mdl", 0},
        {"models/p_banana.mdl", 0},
    };
    for (const auto& c : cases) {
        record.fvoSetWeaponModel(c.vtxModel);
        EXPECT_EQ(record.vstWeapon.vinKinds, c.vinKinds) << c.vtxModel;
    }
}

// The engine's texts of the model in hand and of a target's class are read again only when
// they are other texts, after a reset, or after a level change, whose texts may land where
// the last map's were.
TEST_F(BotControl, TheEnginesTextsAreReadAgainWhenTheyMoveOrTheMapChanges) {
    tstBotStatus& record = fstRecord(1);
    char model[] = "models/p_ak47.mdl";
    char className[] = "player";
    record.fvoSetWeaponModelText(model);
    EXPECT_TRUE(record.fboIsPlayerClassText(className));
    std::memcpy(model, "models/p_c4.mdl", sizeof "models/p_c4.mdl");
    std::memcpy(className, "light", sizeof "light");
    record.fvoSetWeaponModelText(model);
    EXPECT_TRUE(record.fboHolds(cinKindAutomatic));
    EXPECT_TRUE(record.fboIsPlayerClassText(className));

    vclSimEngine.vclConsole.fvoExecuteLine("changelevel de_dust");
    vclServer.fvoChangeLevelIfPending();
    record.fvoSetWeaponModelText(model);
    EXPECT_TRUE(record.fboHolds(cinKindBomb));
    EXPECT_FALSE(record.fboIsPlayerClassText(className));

    const std::string knife = "models/p_knife.mdl";
    record.fvoSetWeaponModelText(knife.c_str());
    EXPECT_TRUE(record.fboHolds(cinKindKnife));
    vclBotControl.fvoResetBot(0);
    EXPECT_FALSE(record.fboHolds(cinKindKnife));
    record.fvoSetWeaponModelText(knife.c_str());
    EXPECT_TRUE(record.fboHolds(cinKindKnife));
}

TEST_F(BotControl, AShieldIsRaisedByItsModelAndAnimation) {
    const int bot = finPlayer(true, "Robbie", "leet");
    const int enemy = finPlayer(false, "Hugo", "gign");
    ASSERT_TRUE(bot && enemy);
    tstBotStatus& record = fstRecord(bot);
    const struct {
        const char* vtxModel;
        int vinAnimation;
        bool vboRaised;
    } cases[] = {{"models/shield/p_shield_glock18.mdl", 5, true},
                 {"models/shield/p_shield_glock18.mdl", 6, true},
                 {"models/shield/p_shield_glock18.mdl", 4, false},
                 {"models/p_glock18.mdl", 5, false}};
    for (const auto& c : cases) {
        fptEdict(enemy)->v.weaponmodel = vclSimEngine.finAllocString(c.vtxModel);
        fptEdict(enemy)->v.weaponanim = c.vinAnimation;
        record.fvoSetTarget(fptEdict(bot), fptEdict(enemy));
        EXPECT_EQ(record.fboTargetShieldRaised(), c.vboRaised) << c.vtxModel << c.vinAnimation;
    }
    EXPECT_FALSE(fboIsShieldRaised(nullptr));
}

// ---- Hooks: trace, speed, spawn, messages ----

TEST_F(BotControl, TheHostageFixesNeedBothSwitches) {
    const int bot = finPlayer(true, "Robbie", "leet");
    ASSERT_NE(bot, 0);
    for (const auto& [podFixes, hostageFix] :
         {std::pair{false, true}, std::pair{true, false}, std::pair{true, true}}) {
        SCOPED_TRACE(testing::Message() << podFixes << hostageFix);
        vclSimEngine.vclConsole.fvoExecuteLine(std::string("z_podfixes ") +
                                               (podFixes ? "on" : "off") + "; z_podhostagefix " +
                                               (hostageFix ? "on" : "off"));
        vclBot.fvoSetSwitch(tclBot::cinSwitchPodFixProtect, false);
        vclBotControl.finRefreshSettings(1);
        vclServer.fvoSpawn("hostage_entity");
        edict_t* hostage = nullptr;
        for (int index = vclSimEngine.vclEdicts.finMaxClients() + 1;
             index < vclSimEngine.vclEdicts.finHighWater(); ++index) {
            edict_t* edict = vclSimEngine.vclEdicts.fptEdict(index);
            if (edict->free == 0 &&
                vclSimEngine.ftxString(edict->v.classname) == std::string("hostage_entity")) {
                hostage = edict;
            }
        }
        ASSERT_NE(hostage, nullptr);
        const bool fixed = podFixes && hostageFix;
        EXPECT_EQ(hostage->v.health == 268435456.0f, fixed);
        EXPECT_EQ(hostage->v.max_health == 268435456.0f, fixed);

        vclSimEngine.vstScriptedTraces.push_back({bot, vclSimEngine.finIndexOf(hostage), 0.25f});
        const float start[3] = {0.0f, 0.0f, 0.0f}, end[3] = {100.0f, 0.0f, 0.0f};
        const TraceResult result = fstGameTrace(start, end, fptEdict(bot));
        EXPECT_EQ(result.flFraction, fixed ? 1.0f : 0.25f);
        EXPECT_EQ(result.pHit, hostage);
    }
}

// The game's own shot at a hostage standing in its way: under both fixes it counts as
// unobstructed (the hostage still named as hit), and the hostage spawned with the fixes on
// cannot be killed.
TEST_F(BotControl, TheGamesShotPassesAHostageUnderTheFixes) {
    const int shooter = finPlayer(false, "Hugo", "gign");
    ASSERT_NE(shooter, 0);
    fvoPlace(shooter, 0.0f, 0.0f, 0.0f);
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixes on" : "fixes off");
        vclSimEngine.vclConsole.fvoExecuteLine(fixed ? "z_podfixes on; z_podhostagefix on"
                                                     : "z_podfixes off; z_podhostagefix on");
        vclBot.fvoSetSwitch(tclBot::cinSwitchPodFixProtect, false);
        fvoRefreshAll();
        const int hostage = vclServer.finSpawn("hostage_entity", {{"origin", "300 0 0"}});
        ASSERT_NE(hostage, 0);
        EXPECT_EQ(fptEdict(hostage)->v.health, fixed ? 268435456.0f : 100.0f);
        vtxCaptured.clear();
        vclServer.fvoGameAction("shoot " + std::to_string(shooter));
        // The hostage's side stands 284 units along the shot's 8192.
        const std::string hit = "hit entity " + std::to_string(hostage);
        EXPECT_EQ(finCaptured("game| shot of client " + std::to_string(shooter) + ": fraction " +
                              (fixed ? "1, " : "0.034668, ") + hit + ", hit group 2"),
                  1)
            << ftxCaptured();
        vclSimEngine.fvoFreeEntity(fptEdict(hostage));
    }
}

// The insane skill traces along the bot's own view while it has a target, whatever end point
// the game asked for; without a target, or below insane, the trace is the game's.
TEST_F(BotControl, AnInsaneBotWithATargetShootsAlongItsView) {
    const int bot = finPlayer(true, "Robbie", "leet");
    const int enemy = finPlayer(false, "Hugo", "gign");
    ASSERT_TRUE(bot && enemy);
    fvoPlace(bot, 0.0f, 0.0f, 90.0f);
    fvoPlace(enemy, 0.0f, 400.0f, 0.0f);
    edict_t* shooter = fptEdict(bot);
    const float eye[3] = {0.0f, 0.0f, shooter->v.view_ofs[2]};
    const float wide[3] = {400.0f, 0.0f, eye[2]};  // the game's end point, off to the side
    vclSimEngine.vstGlobals.v_forward[0] = 1.0f;   // left by the game; never read
    vclSimEngine.vstGlobals.v_forward[1] = 0.0f;

    // The aiming system lets the skill be set without a bot system.
    vclSimEngine.vclConsole.fvoExecuteLine("z_botaimfix on");
    vclBotControl.finRefreshSettings(1);
    ASSERT_TRUE(vclBot.fboSetBotSkill(cinSkillInsane));
    EXPECT_EQ(fstGameTrace(eye, wide, shooter).pHit, nullptr);
    fstRecord(bot).fvoSetTarget(shooter, fptEdict(enemy));
    EXPECT_EQ(fstGameTrace(eye, wide, shooter).pHit, fptEdict(enemy));
    EXPECT_EQ(vclSimEngine.vstGlobals.v_forward[0], 1.0f);
    ASSERT_TRUE(vclBot.fboSetBotSkill(cinSkillHigh));
    EXPECT_EQ(fstGameTrace(eye, wide, shooter).pHit, nullptr);
}

TEST_F(BotControl, TheHooksNoteABotsSpeedMoneyAndBlinding) {
    const int bot = finPlayer(true, "Robbie", "leet");
    const int human = finPlayer(false, "Hugo", "gign");
    ASSERT_TRUE(bot && human);
    vclServer.fvoGameAction("maxspeed " + std::to_string(bot) + " 210");
    vclServer.fvoGameAction("maxspeed " + std::to_string(human) + " 250");
    EXPECT_EQ(fstRecord(bot).vflMaxSpeed, 210.0f);
    EXPECT_EQ(fstRecord(human).vflMaxSpeed, 320.0f);
    EXPECT_EQ(fptEdict(bot)->v.maxspeed, 210.0f);

    vclServer.fvoGameAction("money " + std::to_string(bot) + " 16000");
    vclServer.fvoGameAction("money " + std::to_string(human) + " 9000");
    EXPECT_EQ(fstRecord(bot).vinMoney, 16000);
    EXPECT_EQ(fstRecord(human).vinMoney, 0);

    const struct {
        const char* vtxColour;
        double vflAdded;
    } flashes[] = {{"255 255 255 200", 2.5},
                   {"255 255 255 150", 0.0},
                   {"255 0 255 255", 0.0},
                   {"255 255 255 255", 5.25},
                   {"", 5.25}};
    double expected = 0.0;
    for (const auto& f : flashes) {
        SCOPED_TRACE(f.vtxColour);
        vclServer.fvoGameAction("fade " + std::to_string(bot) + " " + f.vtxColour);
        expected += f.vflAdded;
        EXPECT_NEAR(fstRecord(bot).vclBlindTimer.fflRemaining(), expected, 0.01);
    }
    vclServer.fvoGameAction("fade " + std::to_string(human));
    EXPECT_TRUE(fstRecord(human).vclBlindTimer.fboExpired());
}

// Only counter-terrorists run once the bomb is planted while the bots walk.
TEST_F(BotControl, ThePlantedBombMakesCounterTerroristsRun) {
    const int terrorist = finPlayer(true, "T", "leet");
    const int counter = finPlayer(true, "C", "gign");
    ASSERT_TRUE(terrorist && counter);
    vclSimEngine.vclConsole.fvoExecuteLine("mp_c4timer 35");
    vclSimEngine.vclConsole.fvoExecuteLine("z_botsilentwalk on");
    vclBotControl.finRefreshSettings(1);
    tstAccess::fvoSetWalkPhase(vclBotControl, true);
    tstAccess::fvoSetWalking(vclBotControl, terrorist, true);
    tstAccess::fvoSetWalking(vclBotControl, counter, true);
    vclServer.fvoGameAction("textmsg all 3 %!MRAD_BOMBPL");
    EXPECT_TRUE(vclBot.fboIsBombPlanted());
    EXPECT_TRUE(fstRecord(terrorist).vboWalking);
    EXPECT_FALSE(fstRecord(counter).vboWalking);
    EXPECT_NEAR(fstRecord(counter).vclWalkTimer.fflRemaining(), 40.0, 0.1);
    EXPECT_TRUE(fstRecord(terrorist).vclWalkTimer.fboExpired());
}

// ---- The weapon rules' message handlers ----

// A class the table holds keeps its first values; one it lacks is reported on the console and
// in the general log.
TEST_F(BotControl, WeaponListTeachesTheTableItsIdsOnce) {
    const int m4 = vclWeapon.finFindWeaponByClassName("weapon_m4a1");
    vclServer.fvoGameAction("weaponlist weapon_m4a1 77");
    vclServer.fvoGameAction("weaponlist weapon_m4a1 78");
    EXPECT_EQ(vclWeapon.finFindWeaponById(77), m4);
    EXPECT_EQ(vclWeapon.finFindWeaponById(78), -1);
    EXPECT_EQ(finCaptured("console| ERROR: Weapon entity not found in weapons list: weapon_m4a1"),
              0);
    vclServer.fvoGameAction("weaponlist weapon_banana 90");
    EXPECT_EQ(finCaptured("console| ERROR: Weapon entity not found in weapons list: weapon_banana"),
              1)
        << ftxCaptured();
    EXPECT_NE(ftxGeneralLog().find("ERROR: Weapon entity not found in weapons list: weapon_banana"),
              std::string::npos);
}

// A banned weapon that goes into a human's inventory is punished; a bot's, or a default weapon,
// never.
TEST_F(BotControl, ABannedPickupPunishesHumansOnly) {
    const int human = finPlayer(false, "Hugo", "gign");
    const int bot = finPlayer(true, "Robbie", "leet");
    ASSERT_TRUE(human && bot);
    vclServer.fvoGameAction("weaponlist weapon_awp 18");
    vclServer.fvoGameAction("weaponlist weapon_usp 16");
    vclSimEngine.vclConsole.fvoExecuteLine(
        "z_WeaponBanPenalty health_dropped; z_WeaponBanPenalty_amount 40");
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetAll);
    vclWeapon.fvoBanWeapon("weapon_awp");
    vclWeapon.fvoBanWeapon("weapon_usp");
    const struct {
        int vinPlayer, vinWeaponId;
        bool vboPunished;
    } cases[] = {{human, 18, true}, {bot, 18, false}, {human, 16, false}, {human, 99, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vinPlayer << " id " << c.vinWeaponId);
        fptEdict(c.vinPlayer)->v.health = 100.0f;
        vclServer.fvoGameAction("pickup " + std::to_string(c.vinPlayer) + " " +
                                std::to_string(c.vinWeaponId));
        EXPECT_EQ(fptEdict(c.vinPlayer)->v.health != 100.0f, c.vboPunished);
    }
}

// A hit bot shows sparks at every hit and cries out now and then (a pain sound of the damage
// list, at most one in 1.25 s), each by its switch under the hit effects' switch, as the bot
// manager copies them every 3 s; a human shows neither.
TEST_F(BotControl, AHitBotSparksAndCriesOutByItsSettings) {
    vclSimEngine.vclConsole.fvoExecuteLine(
        "z_sounds damage enabled; z_sounds damage on; z_tkbotsshootback 0");
    // The list is ready from the next map start on; the engine drops fake clients at a level
    // change, so the bot joins after it.
    vclSimEngine.vclConsole.fvoExecuteLine("changelevel de_dust");
    vclServer.fvoChangeLevelIfPending();
    vclServer.fvoRunFrames(3);
    const int bot = finPlayer(true, "Robbie", "leet");
    const int human = finPlayer(false, "Hugo", "gign");
    ASSERT_TRUE(bot && human);
    const struct {
        const char* vtxSwitches;
        int vinVictim;
        bool vboSparks, vboCries;
    } cases[] = {
        {"z_boteffectswhenhit off; z_botsmakesparkswhenhit on; z_botsmakesoundswhenhit on", bot,
         false, false},
        {"z_boteffectswhenhit on; z_botsmakesparkswhenhit on; z_botsmakesoundswhenhit off", bot,
         true, false},
        {"z_boteffectswhenhit on; z_botsmakesparkswhenhit off; z_botsmakesoundswhenhit on", bot,
         false, true},
        {"z_boteffectswhenhit on; z_botsmakesparkswhenhit on; z_botsmakesoundswhenhit on", human,
         false, false},
    };
    constexpr int cinHits = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vtxSwitches << " to " << c.vinVictim);
        vclSimEngine.vclConsole.fvoExecuteLine(c.vtxSwitches);
        vclServer.fvoAdvance(3.1);
        vtxCaptured.clear();
        for (int hit = 0; hit < cinHits; ++hit) {
            vclServer.fvoGameAction("damage " + std::to_string(c.vinVictim));
            vclServer.fvoAdvance(1.3);
        }
        int sparks = 0, cries = 0;
        for (const std::string& line : fvtxChannel("usermsg")) {
            sparks +=
                line.starts_with("svc_temp_entity") && line.find("byte 9,") != std::string::npos;
        }
        for (const std::string& line : fvtxChannel("sound")) {
            cries += line.starts_with("entity " + std::to_string(c.vinVictim) + " ") &&
                     line.find("zorv/pain") != std::string::npos;
        }
        EXPECT_EQ(sparks, c.vboSparks ? cinHits : 0) << ftxCaptured();
        if (c.vboCries) {
            EXPECT_GT(cries, 0);
            EXPECT_LT(cries, cinHits);
        } else {
            EXPECT_EQ(cries, 0);
        }
    }
}

// A bot hit by a human team mate answers by its chances: an insult, and the attacker as its
// target for 5 to 15 s. No answer to an enemy, a grenade, a player without a side, while it
// fights, or when the shoot-back chance is 0.
TEST_F(BotControl, AHitBotAnswersAHumanTeamMate) {
    const int bot = finPlayer(true, "Robbie", "leet");
    const int mate = finPlayer(false, "Hugo", "terror");
    const int enemy = finPlayer(false, "Carl", "gign");
    const int sideless = finPlayer(false, "Nobody", "xx");
    ASSERT_TRUE(bot && mate && enemy && sideless);
    vclServer.fvoSpawn("hegrenade");
    edict_t* grenade = vclSimEngine.vclEdicts.fptEdict(vclSimEngine.vclEdicts.finHighWater() - 1);
    tstBotStatus& record = fstRecord(bot);
    const std::string say = "ClientCommand " + std::to_string(bot) + " \"say\"";
    const auto says = [&say] {
        int count = 0;
        for (const std::string& line : fvtxChannel("game")) count += line.starts_with(say) ? 1 : 0;
        return count;
    };

    const struct {
        const char* vtxCase;
        edict_t* vptInflictor;
        const char* vtxShootBack;
        bool vboFighting;
        bool vboAnswers;
    } cases[] = {
        {"team mate", fptEdict(mate), "100", false, true},
        {"chance 0", fptEdict(mate), "0", false, false},
        {"already fighting", fptEdict(mate), "100", true, false},
        {"enemy", fptEdict(enemy), "100", false, false},
        {"no side", fptEdict(sideless), "100", false, false},
        {"grenade", grenade, "100", false, false},
        {"nobody", nullptr, "100", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxCase);
        vtxCaptured.clear();
        vclSimEngine.vclConsole.fvoExecuteLine(std::string("z_tkbotsinsult 100; ") +
                                               "z_tkbotsshootback " + c.vtxShootBack);
        record.fvoClearTarget();
        if (c.vboFighting) record.fvoSetTarget(fptEdict(bot), fptEdict(enemy));
        fptEdict(bot)->v.dmg_inflictor = c.vptInflictor;
        vclServer.fvoGameAction("damage " + std::to_string(bot));
        EXPECT_EQ(says(), c.vboAnswers ? 1 : 0) << ftxCaptured();
        if (c.vboAnswers) {
            EXPECT_EQ(record.vinTarget, mate);
            EXPECT_GE(record.vclTargetTimer.fflRemaining(), 4.9);
            EXPECT_LE(record.vclTargetTimer.fflRemaining(), 15.0);
        } else {
            EXPECT_NE(record.vinTarget, mate);
        }
    }

    // No health lost, or a fatal hit: no answer.
    vclSimEngine.vclConsole.fvoExecuteLine("z_tkbotsshootback 100");
    fptEdict(bot)->v.dmg_inflictor = fptEdict(mate);
    record.fvoClearTarget();
    vtxCaptured.clear();
    vclServer.fvoGameAction("damage " + std::to_string(bot) + " 10 0");
    fptEdict(bot)->v.health = 0.0f;
    fptEdict(bot)->v.deadflag = 2;
    vclServer.fvoGameAction("damage " + std::to_string(bot));
    EXPECT_EQ(says(), 0) << ftxCaptured();
    EXPECT_EQ(record.vinTarget, 0);
}

// Team kills by humans: announced, slain, counted, warned one kill before the limit and banned
// by user id at it; suicides, the world, bots and players without a side never count. The slay
// leaves the frags to the game's kill, which takes one (the stand-in's takes none).
TEST_F(BotControl, TeamKillersAreAnnouncedSlainWarnedAndBanned) {
    const int killer = finPlayer(false, "Tom", "terror");
    const int mate = finPlayer(false, "Tim", "leet");
    const int botMate = finPlayer(true, "Robbie", "arctic");
    const int enemy = finPlayer(false, "Carl", "gign");
    const int sideless = finPlayer(false, "Nobody", "xx");
    ASSERT_TRUE(killer && mate && botMate && enemy && sideless);
    vclSimEngine.vclConsole.fvoExecuteLine(
        "z_tkban 3; z_tkbotban on; z_tkhumanban on; z_tkhumanpunish on; z_tkbotpunish off");
    const tclSlot& slot =
        vclPlayerSlot.fclGetSlot(vclPlayerSlot.finFindSlotByEdict(fptEdict(killer)));
    const std::string k = std::to_string(killer);
    // Both stand when the shot falls, whatever the deaths before left them.
    const auto death = [](int killerIndex, int victimIndex) {
        for (const int index : {killerIndex, victimIndex}) {
            if (index == 0) continue;
            fptEdict(index)->v.health = 100.0f;
            fptEdict(index)->v.deadflag = 0;
        }
        vclServer.fvoGameAction("death " + std::to_string(killerIndex) + " " +
                                std::to_string(victimIndex));
        vclServer.fvoAdvance(5.0);
    };
    const auto hud = [](const std::string& text) {
        int count = 0;
        for (const std::string& line : fvtxChannel("hud")) {
            count += line.find("text=\"" + text + "\"") != std::string::npos ? 1 : 0;
        }
        return count;
    };

    for (const auto& [from, to] :
         {std::pair{killer, killer}, std::pair{0, mate}, std::pair{botMate, mate},
          std::pair{killer, enemy}, std::pair{killer, sideless}, std::pair{sideless, killer}}) {
        death(from, to);
    }
    EXPECT_EQ(hud("Tom is a team killer!"), 0);
    EXPECT_EQ(slot.vinTeamKillsBots + slot.vinTeamKillsHumans, 0);

    // A bot victim: announced and counted, not slain under z_tkbotpunish off.
    death(killer, botMate);
    EXPECT_EQ(hud("Tom is a team killer!"), 1) << ftxCaptured();
    EXPECT_EQ(finCaptured("game| ClientKill " + k), 0);
    EXPECT_EQ(slot.vinTeamKillsBots, 1);
    // The second: slain, and warned.
    vtxCaptured.clear();
    fptEdict(killer)->v.frags = 5.0f;
    death(killer, mate);
    EXPECT_EQ(finCaptured("game| ClientKill " + k), 1);
    EXPECT_EQ(fptEdict(killer)->v.frags, 5.0f);
    EXPECT_EQ(hud("Tom, one more TK and you'll be banned"), 1) << ftxCaptured();
    // The third: banned by user id, which the engine carries out, the counters back to 0, and
    // announced.
    vtxCaptured.clear();
    const std::string killerId = std::to_string(finUserId(killer));
    death(killer, mate);
    EXPECT_EQ(finCaptured("servercmd| banid 60 #" + killerId + " kick"), 1) << ftxCaptured();
    EXPECT_EQ(finCaptured("devserver| client " + k + " kicked and banned"), 1);
    EXPECT_EQ(slot.vinTeamKillsBots + slot.vinTeamKillsHumans, 0);
    EXPECT_EQ(hud("(zORv) Tom was banned for team killing by the server"), 1);

    // Without a limit: still announced and counted, never warned or banned. Tom comes back
    // under another Steam id.
    vclSimEngine.vclConsole.fvoExecuteLine("z_tkban 0");
    const int again = finPlayer(false, "Tom", "terror");
    ASSERT_NE(again, 0);
    const tclSlot& slotAgain =
        vclPlayerSlot.fclGetSlot(vclPlayerSlot.finFindSlotByEdict(fptEdict(again)));
    fptEdict(again)->v.frags = 5.0f;
    vtxCaptured.clear();
    death(again, mate);
    death(again, mate);
    EXPECT_EQ(hud("Tom is a team killer!"), 2);
    EXPECT_EQ(slotAgain.vinTeamKillsHumans, 2);
    EXPECT_EQ(hud("Tom, one more TK and you'll be banned"), 0);
    EXPECT_EQ(fvtxChannel("servercmd"), tstLines{});
    EXPECT_EQ(finCaptured("game| ClientKill " + std::to_string(again)), 2);
    EXPECT_EQ(fptEdict(again)->v.frags, 5.0f);
}

// ---- The bots' buy sequence ----

// At a round start every bot buys from the stand-in after z_botbuydelay: a primary,
// a better pistol and armour from 16000; a bot whose slot changed hands is not bought for.
TEST_F(BotControl, EveryBotBuysAtTheRoundStart) {
    const int bot = finSpawnedBot("Robbie", 2);
    const int leaver = finSpawnedBot("Leaver", 1);
    ASSERT_TRUE(bot && leaver);
    vclServer.fvoGameAction("money " + std::to_string(bot) + " 16000");
    vclServer.fvoGameAction("money " + std::to_string(leaver) + " 16000");
    vclSimEngine.vclConsole.fvoExecuteLine("z_botbuydelay 1.5");
    vclServer.fvoAdvance(0.2);
    vtxCaptured.clear();
    vclServer.fvoGameAction("roundstart");
    vclServer.fvoRunFrames(1);
    ASSERT_TRUE(vclServer.fboDisconnect(leaver));
    const int newcomer = finSpawnedBot("Newcomer", 1);
    ASSERT_EQ(newcomer, leaver);
    vclServer.fvoGameAction("money " + std::to_string(newcomer) + " 16000");
    const auto commands = [](int index) {
        tstLines words;
        const std::string prefix = "ClientCommand " + std::to_string(index) + " \"";
        for (const std::string& line : fvtxChannel("game")) {
            if (!line.starts_with(prefix)) continue;
            words.push_back(
                line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size()));
        }
        return words;
    };
    vclServer.fvoAdvance(1.3);
    EXPECT_EQ(commands(bot), tstLines{});
    vclServer.fvoAdvance(2.0);
    const tstLines bought = commands(bot);
    // A primary weapon and its ammunition first: the buy menu's words in the classic build, a
    // buy command each in the newer one.
    ASSERT_GE(bought.size(), cboNewerEngine ? 6u : 13u) << ftxCaptured();
    if constexpr (cboNewerEngine) {
        EXPECT_EQ(bought[1], "primammo");
    } else {
        EXPECT_EQ(bought[0], "buy");
        EXPECT_EQ(bought[1], "menuselect");
    }
    EXPECT_LT(fstRecord(bot).vinMoney, 16000 - 1000);
    // Only the newcomer's own choice of side and class.
    EXPECT_EQ(commands(newcomer), (tstLines{"menuselect", "menuselect"}));
}

// The lines captured since the last clear, each with the engine's time when it came.
std::vector<std::pair<float, std::string>> vstTimedLines;
void fvoTimedCapture(const char* line) {
    fvoCapture(line);
    vstTimedLines.emplace_back(vclSimEngine.vstGlobals.time, line);
}

// The bot's client commands as the game read them: their time, word and arguments.
struct tstTimedCommand {
    float vflTime;
    std::string vtxWord;
    std::string vtxArgs;
};
std::vector<tstTimedCommand> fvstCommandsOf(int index) {
    std::vector<tstTimedCommand> commands;
    const std::string prefix = "game| ClientCommand " + std::to_string(index) + " \"";
    for (const auto& [time, line] : vstTimedLines) {
        if (!line.starts_with(prefix)) continue;
        const std::size_t wordEnd = line.find('"', prefix.size());
        const std::size_t argsStart = line.find("args \"", wordEnd) + 6;
        commands.push_back({time, line.substr(prefix.size(), wordEnd - prefix.size()),
                            line.substr(argsStart, line.size() - 1 - argsStart)});
    }
    return commands;
}

// The menus' words of the three steps: each step's commands 0.01 s apart from 0.1 s after the
// step; the next step 0.01 s after the delay the step's buying returned (so 0.12 s after its
// last command); the first step z_botbuydelay after the round start.
TEST_F(BotControl, TheBuyStepsQueueTheMenusWordsAtTheirTimes) {
    if constexpr (cboNewerEngine) GTEST_SKIP() << "the newer game sells by direct commands";
    // Past the round start that the server's activation asked for.
    vclServer.fvoAdvance(0.2);
    const int bot = finSpawnedBot("Robbie", 2);
    ASSERT_NE(bot, 0);
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    vclWeapon.fvoSetAllWeaponBan(true);
    for (const char* allowed : {"weapon_m4a1", "weapon_deagle"}) {
        vclWeapon.fvoSetWeaponBan(allowed, false);
    }
    vclServer.fvoGameAction("money " + std::to_string(bot) + " 16000");
    vclSimEngine.vclConsole.fvoExecuteLine("z_botbuydelay 1.5");
    vstTimedLines.clear();
    vclSimEngine.vclTranscript.fvoSetSink(&fvoTimedCapture);
    vclServer.fvoGameAction("roundstart");
    const float roundStart = vclSimEngine.vstGlobals.time;
    vclServer.fvoAdvance(3.0);
    vclSimEngine.vclTranscript.fvoSetSink(&fvoCapture);

    const std::vector<std::vector<std::pair<std::string, std::string>>> steps = {
        {{"buy", ""}, {"menuselect", "4"}, {"menuselect", "3"}, {"buy", ""}, {"menuselect", "6"}},
        {{"buy", ""}, {"menuselect", "1"}, {"menuselect", "3"}, {"buy", ""}, {"menuselect", "7"}},
        {{"buy", ""},
         {"menuselect", "8"},
         {"menuselect", "2"},
         {"buy", ""},
         {"menuselect", "8"},
         {"menuselect", "7"}},
    };
    const std::vector<tstTimedCommand> commands = fvstCommandsOf(bot);
    ASSERT_EQ(commands.size(), 16u) << ftxCaptured();
    // A frame is 10 ms; other events may hold a command back a frame or two.
    constexpr float cflFrame = 0.01f, cflSlack = 0.035f;
    std::size_t at = 0;
    float expected = roundStart + 1.5f + 0.1f;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        for (std::size_t word = 0; word < steps[step].size(); ++word, ++at) {
            SCOPED_TRACE(testing::Message() << "step " << step + 1 << " word " << word + 1);
            const tstTimedCommand& command = commands[at];
            EXPECT_EQ(command.vtxWord, steps[step][word].first);
            EXPECT_EQ(command.vtxArgs, steps[step][word].second);
            EXPECT_GE(command.vflTime, expected - 0.001f);
            EXPECT_LE(command.vflTime, expected + cflSlack);
            expected = command.vflTime + cflFrame;
        }
        expected = commands[at - 1].vflTime + 0.12f;
    }
    for (const char* given : {"give 1 weapon_m4a1", "give 1 weapon_deagle"}) {
        EXPECT_EQ(finCaptured(std::string("game| ") + given), 1) << ftxCaptured();
    }
}

// What each bot buys at a round start: a primary weapon of the best rank it may have that
// leaves it 3000, a better pistol when it holds its side's default one and has above 3000,
// armour above 3000 (with a helmet above 4000) and a counter-terrorist's defuse kit above 600;
// a bot that holds a primary weapon buys only its equipment; weapons banned for bots are never
// chosen.
TEST_F(BotControl, EachBotBuysByItsMoneySideRanksAndBans) {
    struct tstCase {
        const char* vtxCase;
        int vinSide;
        int vinMoney;
        std::vector<const char*> vtxAllowed;
        const char* vtxHeld;
        std::vector<std::vector<std::string>> vtxGiven;
        std::vector<std::string> vtxBought;
    };
    const std::vector<std::string> rifles = {"weapon_m4a1", "weapon_aug", "weapon_awp",
                                             "weapon_famas"};
    const std::vector<std::string> pistols = {"weapon_deagle", "weapon_p228", "weapon_fiveseven"};
    const tstCase cases[] = {
        {"a counter-terrorist with 16000",
         2,
         16000,
         {"weapon_m4a1", "weapon_deagle"},
         "",
         {{"weapon_m4a1"}, {"weapon_deagle"}},
         {"weapon_m4a1", "primammo", "weapon_deagle", "secammo", "vesthelm", "defuser"}},
        {"a terrorist with 4000",
         1,
         4000,
         {"weapon_ak47", "weapon_deagle"},
         "",
         {{"weapon_deagle"}},
         {"weapon_deagle", "secammo", "vest"}},
        {"a terrorist holding a primary", 1, 16000, {}, "ak47", {}, {"vesthelm"}},
        {"the best rank", 2, 16000, {}, "", {rifles, pistols}, {}},
        {"a counter-terrorist with 3000", 2, 3000, {}, "", {}, {"defuser"}},
    };
    vclServer.fvoAdvance(0.2);
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    for (const tstCase& c : cases) {
        SCOPED_TRACE(c.vtxCase);
        fvoDisconnectAll();
        vclWeapon.fvoSetAllWeaponBan(false);
        const int bot = finSpawnedBot("Robbie", c.vinSide);
        ASSERT_NE(bot, 0);
        const std::string index = std::to_string(bot);
        if (c.vtxHeld[0] != '\0') {
            vclServer.fvoGameAction("money " + index + " 16000");
            vclServer.fboClientCommand(bot, c.vtxHeld);
        }
        if (!c.vtxAllowed.empty()) {
            vclWeapon.fvoSetAllWeaponBan(true);
            for (const char* allowed : c.vtxAllowed) vclWeapon.fvoSetWeaponBan(allowed, false);
        }
        vclServer.fvoGameAction("money " + index + " " + std::to_string(c.vinMoney));
        vtxCaptured.clear();
        vclServer.fvoGameAction("roundstart");
        vclServer.fvoAdvance(3.0);
        std::vector<std::string> given, bought;
        for (const std::string& line : fvtxChannel("game")) {
            if (line.starts_with("give " + index + " "))
                given.push_back(line.substr(6 + index.size()));
            if (line.starts_with("bought " + index + " ")) {
                const std::string what = line.substr(8 + index.size());
                bought.push_back(what.substr(0, what.find(' ')));
            }
        }
        ASSERT_EQ(given.size(), c.vtxGiven.size()) << ftxCaptured();
        for (std::size_t i = 0; i < given.size(); ++i) {
            const std::vector<std::string>& oneOf = c.vtxGiven[i];
            EXPECT_NE(std::find(oneOf.begin(), oneOf.end(), given[i]), oneOf.end()) << given[i];
        }
        // The rifle chosen by rank is one of several: its purchases are not listed.
        if (!c.vtxBought.empty() || c.vtxGiven.empty()) {
            EXPECT_EQ(bought, c.vtxBought);
        }
    }
}

// ---- Move corrections ----

class BotMoves : public BotControl {
protected:
    void SetUp() override {
        BotControl::SetUp();
        vinBot = finPlayer(true, "Robbie", "leet");
        vinEnemy = finPlayer(false, "Hugo", "gign");
        ASSERT_TRUE(vinBot && vinEnemy);
        fvoPlace(vinBot, 0.0f, 0.0f, 0.0f);
        tstAccess::fvoSetSwitch(vclBotControl, "z_botaimfix", true);
        tstAccess::fvoSetSwitch(vclBotControl, "z_botknifefix", true);
        tstAccess::fvoSetSwitch(vclBotControl, "z_botsilentwalk", false);
        vclBotControl.fvoSetSkill(100, 100, vinBot);
    }
    void fvoHold(const char* model) {
        fptEdict(vinBot)->v.weaponmodel = vclSimEngine.finAllocString(model);
    }
    // The bot library's move, as the engine finally received it.
    tstPlayerMove fstMove(unsigned short buttons, float forward = 250.0f, float side = 10.0f) {
        edict_t* bot = fptEdict(vinBot);
        vstHookedEngineFuncs.pfnRunPlayerMove(bot, bot->v.v_angle, forward, side, 0.0f, buttons, 0,
                                              10);
        return vclSimEngine.vclEdicts.fptClient(vinBot)->vstLastMove;
    }
    int vinBot = 0;
    int vinEnemy = 0;
};

// The knife stabs close up, slashes a little farther, and beyond 100 units presses neither.
TEST_F(BotMoves, AKnifeStabsOrSlashesByDistance) {
    fvoHold("models/p_knife.mdl");
    const struct {
        float vflDistance;
        unsigned short vinExpected;
    } cases[] = {{40.0f, 2048}, {90.0f, 1}, {150.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vflDistance);
        fvoPlace(vinEnemy, c.vflDistance, 0.0f, 0.0f);
        fstRecord(vinBot).fvoSetTarget(fptEdict(vinBot), fptEdict(vinEnemy));
        EXPECT_EQ(fstMove(0).vinButtons & 2049, c.vinExpected);
    }
}

// The bot turns toward its visible enemy's head; a blinded bot holds fire and backs away at its
// own maximum speed, unless it holds the C4; in freeze time it stands still.
TEST_F(BotMoves, AimBlindingTheBombAndFreezeTime) {
    fvoHold("models/p_ak47.mdl");
    fvoPlace(vinEnemy, 0.0f, 500.0f, 0.0f);
    fstRecord(vinBot).fvoSetTarget(fptEdict(vinBot), fptEdict(vinEnemy));
    tstPlayerMove move = fstMove(0);
    EXPECT_NEAR(move.vflViewAngles[1], 90.0f, 0.5f);
    EXPECT_EQ(move.vinButtons & 1, 1);

    vclServer.fvoGameAction("maxspeed " + std::to_string(vinBot) + " 240");
    vclServer.fvoGameAction("fade " + std::to_string(vinBot));
    move = fstMove(1);
    EXPECT_EQ(move.vinButtons & 1, 0);
    EXPECT_EQ(move.vflForward, -240.0f);
    EXPECT_EQ(move.vflSide, 0.0f);
    // The C4 test comes before the weapon is noted: it sees the bomb from the next move on.
    fvoHold("models/p_c4.mdl");
    fstMove(0);
    move = fstMove(0);
    EXPECT_EQ(move.vinButtons & 1, 1);
    EXPECT_EQ(move.vflForward, 250.0f);

    fvoHold("models/p_ak47.mdl");
    // It sees again, without a target, in a freeze time.
    tstAccess::fvoBlind(vclBotControl, vinBot, 0.0);
    fstRecord(vinBot).fvoClearTarget();
    fvoPlace(vinEnemy, -500.0f, 0.0f, 0.0f);
    tstAccess::fvoStartFreezeTime(vclBotControl, 5.0);
    move = fstMove(2 | 4 | 8);
    EXPECT_EQ(move.vinButtons & (2 | 4 | 8), 0);
    EXPECT_EQ(move.vflForward, 0.0f);
}

// A dead bot's moves, and a living human's, reach the engine as they were meant.
TEST_F(BotMoves, ADeadBotsAndAHumansMovesPassUnchanged) {
    fvoHold("models/p_knife.mdl");
    fvoPlace(vinEnemy, 40.0f, 0.0f, 0.0f);
    vclServer.fvoGameAction("fade " + std::to_string(vinBot));
    fptEdict(vinBot)->v.deadflag = 2;
    const tstPlayerMove move = fstMove(1 | 2, 250.0f, 10.0f);
    EXPECT_EQ(move.vinButtons, 3);
    EXPECT_EQ(move.vflForward, 250.0f);
    EXPECT_EQ(move.vflSide, 10.0f);

    edict_t* human = fptEdict(vinEnemy);
    human->v.weaponmodel = vclSimEngine.finAllocString("models/p_knife.mdl");
    fvoPlace(vinBot, 40.0f, 0.0f, 0.0f);
    fptEdict(vinBot)->v.deadflag = 0;
    // The flash of a bot that held his slot before him.
    tstAccess::fvoBlind(vclBotControl, vinEnemy, 5.0);
    vstHookedEngineFuncs.pfnRunPlayerMove(human, human->v.v_angle, 250.0f, 10.0f, 0.0f, 3, 0, 10);
    const tstPlayerMove& received = vclSimEngine.vclEdicts.fptClient(vinEnemy)->vstLastMove;
    EXPECT_EQ(received.vinButtons, 3);
    EXPECT_EQ(received.vflForward, 250.0f);
    EXPECT_EQ(received.vflSide, 10.0f);
}

// Who moves is judged again after every event on the slot: a bot in a human's old slot, a
// human in a bot's, and a bot whose name the engine emptied (no player then) after its
// information changed.
TEST_F(BotMoves, ASlotIsJudgedAgainAfterItsEvents) {
    fvoHold("models/p_knife.mdl");
    const auto blind = [](int index) {
        vclServer.fvoGameAction("maxspeed " + std::to_string(index) + " 240");
        vclServer.fvoGameAction("fade " + std::to_string(index));
    };
    blind(vinBot);
    const auto corrected = [](int index) {
        edict_t* player = fptEdict(index);
        vstHookedEngineFuncs.pfnRunPlayerMove(player, player->v.v_angle, 250.0f, 0.0f, 0.0f, 0, 0,
                                              10);
        return vclSimEngine.vclEdicts.fptClient(index)->vstLastMove.vflForward != 250.0f;
    };
    EXPECT_TRUE(corrected(vinBot));
    EXPECT_FALSE(corrected(vinEnemy));

    // The two leave and come back in each other's slot.
    ASSERT_TRUE(vclServer.fboDisconnect(vinBot));
    ASSERT_TRUE(vclServer.fboDisconnect(vinEnemy));
    vclServer.fvoRunFrames(1);
    const int human = finPlayer(false, "Hugh", "leet");
    const int bot = finPlayer(true, "Roberta", "gign");
    ASSERT_EQ(human, vinBot);
    ASSERT_EQ(bot, vinEnemy);
    blind(bot);
    // The human keeps the record of the flashed bot whose slot he took.
    EXPECT_FALSE(fstRecord(human).vclBlindTimer.fboExpired());
    EXPECT_FALSE(corrected(human));
    EXPECT_TRUE(corrected(bot));

    vclSimEngine.vclEdicts.fptClient(bot)->vclInfo.fvoSet("name", "");
    edict_t* renamed = fptEdict(bot);
    vclSimEngine.vstGameTable.pfnClientUserInfoChanged(
        renamed, vclSimEngine.vstEngineTable.pfnGetInfoKeyBuffer(renamed));
    EXPECT_FALSE(corrected(bot));
}

// ---- Move corrections against the stand-in game ----

// Bot control with the server's default settings; the bot takes its weapons from the game, and
// each move is the bot library's (noted as meant) one frame after the last.
class BotCorrections : public BotMoves {
protected:
    void SetUp() override {
        BotMoves::SetUp();
        // The weapons are the test's: the bot buys none of its own at the round start that
        // the server's activation asked for. Past that round start, which resets the records
        // (and, under the jump fix, would start a freeze time).
        vclSimEngine.vclConsole.fvoExecuteLine("z_botbuydelay 600");
        vclServer.fvoAdvance(0.2);
        fvoSettings("");
    }
    // The defaults, then these values, read as the refresh reads them.
    static void fvoSettings(const std::string& lines) {
        if (!lines.empty()) vclSimEngine.vclConsole.fvoExecuteLine(lines);
        fvoRefreshAll();
    }
    // The bot buys the weapon and takes it in hand; the game sets its maximum speed.
    void fvoTake(const std::string& alias, const std::string& className) {
        vclServer.fvoGameAction("money " + std::to_string(vinBot) + " 16000");
        vclServer.fboClientCommand(vinBot, alias);
        vclServer.fboClientCommand(vinBot, className);
    }
    // One frame on, the bot library's move, the enemy kept as the bot's target when asked;
    // what the engine received.
    tstPlayerMove fstNextMove(unsigned short buttons, bool keepTarget = true,
                              float forward = 250.0f, float side = 10.0f) {
        vclServer.fvoRunFrames(1);
        if (keepTarget) fstRecord(vinBot).fvoSetTarget(fptEdict(vinBot), fptEdict(vinEnemy));
        EXPECT_TRUE(vclServer.fboBotMove(vinBot, forward, side, 0.0f, buttons));
        return vclSimEngine.vclEdicts.fptClient(vinBot)->vstLastMove;
    }
    // The lengths of the runs of moves with the button pressed and released, over the moves,
    // leaving out the first and the last run (cut by the window).
    static void fvoRuns(const std::vector<bool>& pressed, std::vector<int>& on,
                        std::vector<int>& off) {
        std::vector<std::pair<bool, int>> runs;
        for (const bool bit : pressed) {
            if (runs.empty() || runs.back().first != bit) runs.emplace_back(bit, 0);
            runs.back().second++;
        }
        for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
            (runs[i].first ? on : off).push_back(runs[i].second);
        }
    }
};

// The bot library keeps attack pressed; the engine receives bursts whose firing parts and
// pauses last as long as the weapon and the distance say (in moves, one a frame of 10 ms): a
// pistol taps close up and bursts longer far away, a rifle bursts by the settings and wider
// beyond its distance, the UMP45 fires on.
TEST_F(BotCorrections, BurstsFollowTheWeaponAndTheDistance) {
    fvoSettings("z_botcombatfix off");
    const struct {
        const char* vtxAlias;
        const char* vtxClass;
        float vflDistance;
        int vinFireMin, vinFireMax, vinPauseMin, vinPauseMax;
    } cases[] = {
        {"glock", "weapon_glock18", 500.0f, 1, 1, 1, 1},
        {"glock", "weapon_glock18", 1500.0f, 1, 5, 5, 15},
        {"glock", "weapon_glock18", 3000.0f, 15, 25, 15, 25},
        {"ak47", "weapon_ak47", 500.0f, 10, 25, 10, 35},
        {"ak47", "weapon_ak47", 1000.0f, 5, 13, 20, 70},
        {"mp5", "weapon_mp5navy", 900.0f, 10, 25, 10, 35},
        {"mp5", "weapon_mp5navy", 1200.0f, 5, 13, 20, 70},
        {"ump45", "weapon_ump45", 500.0f, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vtxAlias << " at " << c.vflDistance);
        fvoTake(c.vtxAlias, c.vtxClass);
        // A burst keeps the bounds it started with until the target or the weapon changes.
        vclBotControl.fvoResetBot(vinBot - 1);
        fvoPlace(vinEnemy, c.vflDistance, 0.0f, 0.0f);
        std::vector<bool> pressed;
        for (int move = 0; move < 400; ++move)
            pressed.push_back((fstNextMove(1).vinButtons & 1) != 0);
        std::vector<int> on, off;
        fvoRuns(pressed, on, off);
        if (c.vinFireMax == 0) {
            EXPECT_EQ(std::count(pressed.begin(), pressed.end(), true), 400);
            continue;
        }
        ASSERT_GE(on.size(), 3u);
        ASSERT_GE(off.size(), 3u);
        EXPECT_GE(*std::min_element(on.begin(), on.end()), c.vinFireMin);
        EXPECT_LE(*std::max_element(on.begin(), on.end()), c.vinFireMax + 1);
        EXPECT_GE(*std::min_element(off.begin(), off.end()), c.vinPauseMin);
        EXPECT_LE(*std::max_element(off.begin(), off.end()), c.vinPauseMax + 1);
    }
}

// Far enough, the bot presses the secondary attack until the game's zoom is deep enough,
// waits its scope delay and fires; close up it fires at once, unzoomed.
TEST_F(BotCorrections, ABotScopesToTheWeaponsLevelAndFiresAfterItsDelay) {
    fvoSettings(
        "z_botcombatfix off; z_botzoomdelay 0.15; z_botscopedelay 0.25; "
        "z_botscopedelay_awp 0.35");
    const struct {
        const char* vtxAlias;
        const char* vtxClass;
        float vflDistance;
        int vinPresses;
        float vflFieldOfView;
        int vinDelayMoves;
    } cases[] = {
        {"awp", "weapon_awp", 2000.0f, 1, 40.0f, 35},
        {"awp", "weapon_awp", 3500.0f, 2, 10.0f, 35},
        {"awp", "weapon_awp", 80.0f, 0, 90.0f, 0},
        {"scout", "weapon_scout", 2000.0f, 1, 40.0f, 25},
        {"scout", "weapon_scout", 3000.0f, 2, 15.0f, 25},
        {"sg552", "weapon_sg552", 600.0f, 1, 55.0f, 15},
        {"sg552", "weapon_sg552", 300.0f, 0, 90.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vtxAlias << " at " << c.vflDistance);
        fvoTake(c.vtxAlias, c.vtxClass);
        vclBotControl.fvoResetBot(vinBot - 1);
        vclBotControl.fvoSetSkill(100, 100, vinBot);
        fvoPlace(vinEnemy, c.vflDistance, 0.0f, 0.0f);
        int presses = 0, lastPress = 0, shot = -1;
        for (int move = 1; move <= 200 && shot < 0; ++move) {
            const unsigned short buttons = fstNextMove(0).vinButtons;
            if ((buttons & 2048) != 0) {
                ++presses;
                lastPress = move;
            }
            if ((buttons & 1) != 0) shot = move;
        }
        ASSERT_GT(shot, 0);
        EXPECT_EQ(presses, c.vinPresses);
        EXPECT_EQ(fptEdict(vinBot)->v.fov, c.vflFieldOfView);
        EXPECT_NEAR(shot - lastPress, c.vinDelayMoves, 1.5);
    }
}

// A grenade in hand: attack held for the throw delay, then released for 0.1 s, and again.
TEST_F(BotCorrections, AGrenadeIsHeldForTheThrowDelayThenReleased) {
    fvoSettings("z_botcombatfix off; z_botnadethrowdelay 0.05");
    fvoTake("hegren", "weapon_hegrenade");
    fvoPlace(vinEnemy, 500.0f, 0.0f, 0.0f);
    std::vector<bool> pressed;
    for (int move = 0; move < 100; ++move) pressed.push_back((fstNextMove(0).vinButtons & 1) != 0);
    std::vector<int> on, off;
    fvoRuns(pressed, on, off);
    ASSERT_GE(on.size(), 3u);
    for (const int run : on) EXPECT_NEAR(run, 6, 1) << "held";
    for (const int run : off) EXPECT_NEAR(run, 10, 1) << "released";
}

// In a fight the bot stands still and keeps from jumping while it fires, and ducks at a far
// target it does not fire at; with a knife, or without the combat fix, its moves are its own.
TEST_F(BotCorrections, CombatMovesHoldTheBotStillOrMakeItDuck) {
    const struct {
        const char* vtxCase;
        const char* vtxSettings;
        const char* vtxAlias;
        const char* vtxClass;
        float vflDistance;
        float vflForward;
        unsigned short vinButtons;
    } cases[] = {
        {"firing", "", "ak47", "weapon_ak47", 900.0f, 0.0f, 1},
        {"not firing, far", "z_botaimfix off", "ak47", "weapon_ak47", 900.0f, 250.0f, 4},
        {"a knife", "", "knife", "weapon_knife", 40.0f, 250.0f, 2 | 2048},
        {"no combat fix", "z_botcombatfix off", "ak47", "weapon_ak47", 900.0f, 250.0f, 2 | 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxCase);
        fvoSettings(std::string("z_botburstfirefix off; z_botaimfix on; z_botcombatfix on; ") +
                    c.vtxSettings);
        fvoTake(c.vtxAlias, c.vtxClass);
        // The game gave this bot no knife: it draws one.
        if (std::string(c.vtxAlias) == "knife") fvoHold("models/p_knife.mdl");
        vclBotControl.fvoResetBot(vinBot - 1);
        vclBotControl.fvoSetSkill(100, 100, vinBot);
        fvoPlace(vinEnemy, c.vflDistance, 0.0f, 0.0f);
        tstPlayerMove move;
        for (int step = 0; step < 3; ++step) move = fstNextMove(2);
        EXPECT_EQ(move.vflForward, c.vflForward);
        EXPECT_EQ(move.vinButtons & (1 | 2 | 4 | 2048), c.vinButtons);
        EXPECT_EQ(vclSimEngine.vclEdicts.fptClient(vinBot)->vstIntendedMove.vinButtons, 2);
    }
}

// The bot turns toward the first bone of its target that it sees: the head, through glass; a
// lower bone when wood hides the head; the eyes through the wall when nothing is seen, or no
// aim at all without shooting through walls.
TEST_F(BotCorrections, TheBotTurnsTowardTheFirstBoneItSees) {
    fvoSettings("z_botburstfirefix off; z_botcombatfix off");
    fvoTake("ak47", "weapon_ak47");
    fvoPlace(vinEnemy, 500.0f, 0.0f, 0.0f);
    const float eye = fptEdict(vinBot)->v.view_ofs[2];
    const auto pitchTo = [eye](float height) {
        return std::atan2(eye - height, 500.0f) * 180.0f / 3.14159265f;
    };
    const struct {
        const char* vtxCase;
        const char* vtxOrigin;
        const char* vtxRenderMode;
        const char* vtxSettings;
        int vinBone;
        float vflPitch;
        bool vboFires;
    } cases[] = {
        {"nothing between", "", "0", "", 7, pitchTo(30.0f), true},
        {"glass before the head", "250 0 50", "2", "", 7, pitchTo(30.0f), true},
        {"wood before the head", "250 0 50", "0", "", 1, pitchTo(0.0f), true},
        {"a wall", "250 0 0", "0", "", -1, 0.0f, true},
        {"a wall, no shooting through", "250 0 0", "0", "z_botsshootthroughwalls off", -1, 0.0f,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxCase);
        fvoSettings(c.vtxSettings);
        int obstacle = 0;
        if (c.vtxOrigin[0] != '\0') {
            obstacle = vclServer.finSpawn(
                "func_breakable", {{"origin", c.vtxOrigin}, {"rendermode", c.vtxRenderMode}});
            ASSERT_NE(obstacle, 0);
        }
        fvoPlace(vinBot, 0.0f, 0.0f, 45.0f);
        const tstPlayerMove move = fstNextMove(0);
        if (c.vboFires) {
            EXPECT_NEAR(move.vflViewAngles[1], 0.0f, 0.01f);
            EXPECT_NEAR(move.vflViewAngles[0], c.vflPitch, 0.01f);
            if (c.vinBone >= 0) {
                EXPECT_EQ(fstRecord(vinBot).vinAimBone, c.vinBone);
            }
        } else {
            EXPECT_EQ(fstRecord(vinBot).vinTarget, 0);
        }
        EXPECT_EQ((move.vinButtons & 1) != 0, c.vboFires);
        if (obstacle != 0) vclSimEngine.fvoFreeEntity(fptEdict(obstacle));
    }
}

// Without a target the bot looks straight ahead: a shootable breakable there draws its fire, a
// hostage, a breakable too strong to break or one only a trigger breaks does not; the attack
// its library pressed is released.
TEST_F(BotCorrections, ABotFiresAtABreakableAheadButNeverAtAHostage) {
    // Nobody to fight: the other player is on the bot's side, out of the way.
    vclSimEngine.vclEdicts.fptClient(vinEnemy)->vclInfo.fvoSet("model", "terror");
    fvoPlace(vinEnemy, 0.0f, 500.0f, 0.0f);
    fvoSettings("z_botburstfirefix off; z_botcombatfix off");
    fvoTake("ak47", "weapon_ak47");
    const struct {
        const char* vtxClass;
        tstInfoPairs vstKeys;
        bool vboFires;
    } cases[] = {
        {"func_breakable", {}, true},
        {"hostage_entity", {}, false},
        {"func_breakable", {{"health", "5000"}}, false},
        {"func_breakable", {{"spawnflags", "1"}}, false},
        {"", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vtxClass << " " << c.vstKeys.size());
        int ahead = 0;
        if (c.vtxClass[0] != '\0') {
            tstInfoPairs keys = c.vstKeys;
            keys.emplace_back("origin", "300 0 0");
            ahead = vclServer.finSpawn(c.vtxClass, keys);
            ASSERT_NE(ahead, 0);
        }
        fvoPlace(vinBot, 0.0f, 0.0f, 0.0f);
        const tstPlayerMove move = fstNextMove(1, false);
        EXPECT_EQ(move.vinButtons & 1, c.vboFires ? 1 : 0);
        if (ahead != 0) vclSimEngine.fvoFreeEntity(fptEdict(ahead));
    }
}

// A flash from the game blinds the bot: it holds fire and backs away at the speed the game set
// for its weapon, for the flash's time; then its moves are its own again.
TEST_F(BotCorrections, AFlashedBotBacksAwayAtItsOwnSpeedUntilItSeesAgain) {
    fvoSettings("z_botburstfirefix off; z_botcombatfix off");
    fvoTake("awp", "weapon_awp");
    EXPECT_EQ(fstRecord(vinBot).vflMaxSpeed, 210.0f);
    fvoPlace(vinEnemy, 50.0f, 0.0f, 0.0f);
    vclServer.fvoGameAction("fade " + std::to_string(vinBot));
    tstPlayerMove move = fstNextMove(1, true, 250.0f, 10.0f);
    EXPECT_EQ(move.vinButtons & 1, 0);
    EXPECT_EQ(move.vflForward, -210.0f);
    EXPECT_EQ(move.vflSide, 0.0f);
    vclServer.fvoAdvance(5.3);
    move = fstNextMove(1, true, 250.0f, 10.0f);
    EXPECT_EQ(move.vinButtons & 1, 1);
    EXPECT_EQ(move.vflForward, 250.0f);
}

}  // namespace
