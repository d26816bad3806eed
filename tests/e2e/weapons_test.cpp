// The weapon rules with the library linked in and driven by the simulated engine in-process:
// the engine creates the weapon entities through the library's exports, traces through the
// table the library hooked and changes maps; players connect as the engine connects them.
// What only commands and message handlers will reach is called directly.
#include "weapons/weapons.h"

#include <gtest/gtest.h>

#include <string>

#include "build_config.h"
#include "platform/random.h"
#include "players/player_util.h"
#include "program/program.h"
#include "tests/e2e/allocation_count.h"
#include "tests/e2e/inprocess_server.h"
#include "tests/support/weapon_table_access.h"
#include "weapons/weapon_table.h"

namespace {

// A clan member by Steam id.
const char ctxUsers[] = "\"STEAM_0:0:7\" \"\" \"\" \"c\"\n";

class Weapons : public tclInProcessTest {
protected:
    // Every case on a freshly loaded library and a new server.
    void SetUp() override {
        TearDownTestSuite();
        fvoStartServer(
            {.vtxFolderName = "zorv-weapons", .vstFiles = {{"cstrike/zorv/users.cfg", ctxUsers}}});
        vtxCaptured.clear();
    }
    void TearDown() override { TearDownTestSuite(); }

    static void fvoPlace(int index, float x, float y) {
        const float origin[3] = {x, y, 0.0f};
        const float view[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(vclServer.fboPlace(index, origin, view));
    }
};

// Who a ban concerns, by the mask of targets: a bot, a clan member on the counter-terrorist
// side (the clan team), a non-member terrorist and a non-member whose model tells no side.
TEST_F(Weapons, BanTargetsRestrictThePlayersTheyName) {
    const int bot = finAddBot("Bot", "terror");
    const int clan = finJoin("Clan", "urban", "STEAM_0:0:7");
    const int world = finJoin("World", "terror", "STEAM_0:0:8");
    const int nobody = finJoin("Nobody", "xx", "STEAM_0:0:9");
    ASSERT_TRUE(bot != 0 && clan != 0 && world != 0 && nobody != 0) << ftxCaptured();
    vclWeapon.fvoBanWeapon("weapon_awp");
    const int awp = vclWeapon.finFindWeaponByClassName("weapon_awp");

    const struct {
        int vinClanTeam;
        std::uint16_t vinMask;
        bool vboBot, vboClan, vboWorld, vboNobody;
    } cases[] = {
        {2, 0, false, false, false, false},
        {2, cinBanTargetBots, true, false, false, false},
        {2, cinBanTargetHumans, false, true, true, true},
        {2, cinBanTargetClan, false, true, false, false},
        {2, cinBanTargetWorld, false, false, true, true},
        {2, cinBanTargetClan | cinBanTargetWorld, false, true, true, true},
        {2, cinBanTargetClanTeam, false, true, false, false},
        {2, cinBanTargetWorldTeam, false, false, true, true},
        {1, cinBanTargetClanTeam, false, false, true, false},
        {5, cinBanTargetClanTeam, false, false, false, false},
        {5, cinBanTargetWorldTeam, false, true, true, true},
        {2, cinBanTargetAll, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.vinMask << " clan team " << c.vinClanTeam);
        vclPlayerUtil.fvoSetClanTeam(c.vinClanTeam);
        vclWeapon.fvoSetGlobalWeaponBanFlag(c.vinMask);
        EXPECT_EQ(vclWeapon.fboIsIndexBannedForBots(awp), c.vboBot);
        // A bot is never judged as a human.
        EXPECT_FALSE(vclWeapon.fboIsBannedForHuman(fptEdict(bot), awp));
        EXPECT_EQ(vclWeapon.fboIsBannedForHuman(fptEdict(clan), awp), c.vboClan);
        EXPECT_EQ(vclWeapon.fboIsBannedForHuman(fptEdict(world), awp), c.vboWorld);
        EXPECT_EQ(vclWeapon.fboIsBannedForHuman(fptEdict(nobody), awp), c.vboNobody);
    }

    // The same weapon found by class, alias (any case) and the player's own buy menu.
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetHumans);
    int index = 0;
    EXPECT_TRUE(vclWeapon.fboIsClassBannedForHuman(fptEdict(world), "weapon_awp", index));
    EXPECT_EQ(index, awp);
    // The Galil is a weapon of the newer engine's table only.
    EXPECT_FALSE(vclWeapon.fboIsClassBannedForHuman(fptEdict(world), "weapon_galil", index));
    EXPECT_EQ(index, cboNewerEngine ? vclWeapon.finFindWeaponByClassName("weapon_galil") : -1);
    EXPECT_FALSE(vclWeapon.fboIsClassBannedForHuman(fptEdict(world), "weapon_mp7", index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(vclWeapon.fboIsAliasBannedForHuman(fptEdict(world), "AWP", index));
    EXPECT_EQ(index, awp);
    EXPECT_TRUE(vclWeapon.fboIsMenuChoiceBanned(fptEdict(clan), 4, 6, index));
    EXPECT_EQ(index, awp);
    // Terrorists have the G3SG1 at that place of their menu (item 6 of the newer engine's).
    EXPECT_FALSE(
        vclWeapon.fboIsMenuChoiceBanned(fptEdict(world), 4, cboNewerEngine ? 6 : 7, index));
    EXPECT_EQ(index, vclWeapon.finFindWeaponByClassName("weapon_g3sg1"));
    EXPECT_FALSE(vclWeapon.fboIsMenuChoiceBanned(fptEdict(nobody), 4, 6, index));
    EXPECT_EQ(index, -1);
}

// A map start lifts every ban; the targets and the bots' rank preference stay.
TEST_F(Weapons, AMapStartLiftsEveryBanAndKeepsTheTargets) {
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots | cinBanTargetHumans);
    vclWeapon.fvoSetAwpWar();
    ASSERT_TRUE(vclWeapon.fboIsWeaponBannedForBots("weapon_ak47"));
    vclSimEngine.vclConsole.fvoExecuteLine("changelevel de_dust");
    vclServer.fvoRunFrames(2);
    for (int index = 0; index < tstWeaponAccess::finNumWeapons(vclWeapon); ++index) {
        EXPECT_FALSE(tstWeaponAccess::fstWeapon(vclWeapon, index).vboBanned) << index;
    }
    EXPECT_EQ(tstWeaponAccess::finWarMode(vclWeapon), 0);
    EXPECT_EQ(vclWeapon.ftxGetWarModeText(), "Regular war mode in effect.");
    EXPECT_EQ(tstWeaponAccess::finBanTargets(vclWeapon), cinBanTargetBots | cinBanTargetHumans);
    EXPECT_FALSE(vclWeapon.fboUsesWeaponRank());
}

// A weapon banned for bots gets no game data and is freed by the engine at the end of the
// frame; one banned only for humans, or not banned, is created as usual.
TEST_F(Weapons, TheEngineFreesAWeaponEntityOfAClassBannedForBots) {
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    vclWeapon.fvoBanWeapon("weapon_awp");
    edict_t* refused = vclSimEngine.fptCreateNamedEntity("weapon_awp");
    edict_t* created = vclSimEngine.fptCreateNamedEntity("weapon_ak47");
    ASSERT_TRUE(refused != nullptr && created != nullptr);
    EXPECT_EQ(refused->pvPrivateData, nullptr);
    EXPECT_NE(refused->v.flags & FL_KILLME, 0);
    EXPECT_NE(created->pvPrivateData, nullptr);
    EXPECT_EQ(finCaptured("game| entity weapon_awp"), 0) << ftxCaptured();
    EXPECT_EQ(finCaptured("game| entity weapon_ak47"), 1) << ftxCaptured();
    vclServer.fvoRunFrames(1);
    EXPECT_NE(refused->free, 0);
    EXPECT_EQ(created->free, 0);

    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetHumans);
    edict_t* forHumans = vclSimEngine.fptCreateNamedEntity("weapon_awp");
    ASSERT_NE(forHumans, nullptr);
    EXPECT_NE(forHumans->pvPrivateData, nullptr);
    vclServer.fvoRunFrames(1);
    EXPECT_EQ(forHumans->free, 0);

    // The nade war bans the knife and the C4 too, for bots as for everyone else.
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    vclWeapon.fvoSetNadeWar();
    for (const char* className : {"weapon_knife", "weapon_c4", "weapon_m4a1"}) {
        edict_t* entity = vclSimEngine.fptCreateNamedEntity(className);
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->pvPrivateData, nullptr) << className;
    }
    // Not a weapon: never refused.
    edict_t* other = vclSimEngine.fptCreateNamedEntity("info_player_start");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->pvPrivateData, nullptr);
    vclServer.fvoRunFrames(1);
    vclSimEngine.fvoFreeEntity(created);
    vclSimEngine.fvoFreeEntity(forHumans);
    vclSimEngine.fvoFreeEntity(other);
}

// The game creates what it sells and gives through the engine: a weapon banned for bots gets
// no game data unless its buy window is open. A human's purchase passes the weapon-selection
// guard, which opens the window, so he receives the weapon by alias and by menu; a bot's
// weapons given at its first spawn pass no guard and are refused.
TEST_F(Weapons, TheGameGivesNoWeaponOfAClassBannedForBots) {
    const int buyer = finJoin("Buyer", "urban");
    ASSERT_NE(buyer, 0) << ftxCaptured();
    const std::string index = std::to_string(buyer);
    vclServer.fvoGameAction("money " + index + " 16000");
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    vclWeapon.fvoBanWeapon("weapon_awp");
    vclWeapon.fvoBanWeapon("weapon_m4a1");
    vtxCaptured.clear();

    ASSERT_TRUE(vclServer.fboClientCommand(buyer, "awp"));
    EXPECT_EQ(finCaptured("game| give " + index + " weapon_awp"), 1) << ftxCaptured();
    for (const char* line : {"buy", "menuselect 4", "menuselect 3"}) {
        ASSERT_TRUE(vclServer.fboClientCommand(buyer, line));
    }
    EXPECT_EQ(finCaptured("game| give " + index + " weapon_m4a1"), 1) << ftxCaptured();
    EXPECT_EQ(finCaptured("devserver| CreateNamedEntity weapon_awp: no private data"), 0);

    // Under the nade war a bot spawns without knife or pistol, once it has chosen its side.
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    vclWeapon.fvoSetNadeWar();
    vtxCaptured.clear();
    const int bot = vclServer.finAddBot("Bot");
    ASSERT_NE(bot, 0) << ftxCaptured();
    for (const char* line : {"menuselect 2", "menuselect 1"}) {
        ASSERT_TRUE(vclServer.fboClientCommand(bot, line));
    }
    EXPECT_EQ(finCaptured("game| no weapon_knife for " + std::to_string(bot)), 1) << ftxCaptured();
    EXPECT_EQ(finCaptured("game| no weapon_usp for " + std::to_string(bot)), 1) << ftxCaptured();
    vclServer.fvoRunFrames(1);
}

// A trace along the x axis at eye height from client A's place, skipping A, through the
// table the library hooked.
TraceResult fstShoot(int shooter, float fromX, float toX, float y = 0.0f, int noMonsters = 0) {
    const float start[3] = {fromX, y, 17.0f};
    const float end[3] = {toX, y, 17.0f};
    TraceResult result{};
    vclSimEngine.vstEngineTable.pfnTraceLine(start, end, noMonsters,
                                             vclSimEngine.vclEdicts.fptEdict(shooter), &result);
    return result;
}

// The share of a bot's hits on a human that become misses follows the setting; every other
// trace is left as the engine made it.
TEST_F(Weapons, ASetShareOfTheBotsHitsOnHumansBecomesMisses) {
    const int bot = finAddBot("Bot", "terror");
    const int human = finJoin("Human", "urban");
    const int target = finAddBot("Target", "urban");
    const int other = finJoin("Other", "terror");
    ASSERT_TRUE(bot != 0 && human != 0 && target != 0 && other != 0) << ftxCaptured();
    fvoPlace(bot, 0.0f, 0.0f);
    fvoPlace(human, 200.0f, 0.0f);
    fvoPlace(target, 200.0f, 500.0f);
    fvoPlace(other, 200.0f, 1000.0f);
    fvoSeedRandom(11);

    const TraceResult hit = fstShoot(bot, 0.0f, 400.0f);
    ASSERT_EQ(hit.pHit, fptEdict(human));
    ASSERT_LT(hit.flFraction, 1.0f);

    const struct {
        float vflReduction;
        int vinLow, vinHigh;
    } shares[] = {
        {0.0f, 0, 0}, {0.3f, 1050, 1350}, {1.0f, 4000, 4000}, {-2.0f, 0, 0}, {7.0f, 4000, 4000}};
    for (const auto& share : shares) {
        SCOPED_TRACE(share.vflReduction);
        vclWeapon.fvoSetBotDamageReduction(share.vflReduction);
        int misses = 0;
        for (int shot = 0; shot < 4000; ++shot) {
            const TraceResult result = fstShoot(bot, 0.0f, 400.0f);
            // A miss keeps what it hit; only the fraction says the shot went wide.
            ASSERT_EQ(result.pHit, fptEdict(human));
            if (result.flFraction == 1.0f) {
                ++misses;
            } else {
                ASSERT_EQ(result.flFraction, hit.flFraction);
            }
        }
        EXPECT_GE(misses, share.vinLow);
        EXPECT_LE(misses, share.vinHigh);
    }

    // With every hit of a bot on a human a miss: a bot on a bot, a human on anyone and a
    // trace that hits nobody stay as they were.
    vclWeapon.fvoSetBotDamageReduction(1.0f);
    EXPECT_EQ(fstShoot(bot, 0.0f, 400.0f).flFraction, 1.0f);
    const struct {
        int vinShooter;
        float vflFromX, vflY;
        int vinNoMonsters;
        int vinHit;
    } untouched[] = {
        {bot, 0.0f, 500.0f, 0, target},
        {human, 0.0f, 500.0f, 0, target},
        {human, 0.0f, 1000.0f, 0, other},
        {bot, 0.0f, 0.0f, 1, 0},
    };
    for (const auto& shot : untouched) {
        SCOPED_TRACE(testing::Message() << "shooter " << shot.vinShooter << " y " << shot.vflY);
        const TraceResult result =
            fstShoot(shot.vinShooter, shot.vflFromX, 400.0f, shot.vflY, shot.vinNoMonsters);
        EXPECT_EQ(result.pHit, shot.vinHit == 0 ? nullptr : fptEdict(shot.vinHit));
        EXPECT_EQ(result.flFraction < 1.0f, shot.vinHit != 0);
    }
}

// The entity filter runs at every entity the engine creates and the trace filter at every
// trace: neither allocates, whatever it decides.
TEST_F(Weapons, TheEntityAndTraceFiltersAllocateNothing) {
    const int bot = finAddBot("Bot", "terror");
    const int human = finJoin("Human", "urban");
    ASSERT_TRUE(bot != 0 && human != 0) << ftxCaptured();
    fvoPlace(bot, 0.0f, 0.0f);
    fvoPlace(human, 200.0f, 0.0f);
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    vclWeapon.fvoBanWeapon("weapon_awp");
    vclWeapon.fvoSetBotDamageReduction(0.5f);
    const long before = finAllocations();
    int refused = 0;
    for (const char* className : {"weapon_awp", "weapon_ak47", "info_player_start",
                                  "a_class_name_longer_than_short_texts"}) {
        refused += fboRefuseWeaponEntity(className) ? 1 : 0;
    }
    for (int shot = 0; shot < 50; ++shot) {
        fstShoot(bot, 0.0f, 400.0f);
        fstShoot(human, 0.0f, 400.0f, 50.0f);
    }
    EXPECT_EQ(finAllocations() - before, 0);
    EXPECT_EQ(refused, 1);
}

class BanPenalties : public Weapons {
protected:
    void SetUp() override {
        Weapons::SetUp();
        vclSimEngine.vclVariables.fvoDefine("z_WeaponBanPenalty", "off");
        vclSimEngine.vclVariables.fvoDefine("z_WeaponBanPenalty_amount", "0");
    }
    static void fvoSetPenalty(const std::string& word, const std::string& amount) {
        vclSimEngine.vclConsole.fvoExecuteLine("z_WeaponBanPenalty \"" + word + "\"");
        vclSimEngine.vclConsole.fvoExecuteLine("z_WeaponBanPenalty_amount \"" + amount + "\"");
    }
};

// The word (in any case) chooses the penalty, the amount is clamped to its range.
TEST_F(BanPenalties, TheWordChoosesThePenaltyAndItsAmountIsClamped) {
    const struct {
        const char* vtxWord;
        const char* vtxAmount;
        int vinMode, vinAmount;
    } cases[] = {
        {"off", "50", 0, 0},
        {"HEALTH_Reduced", "5000", 1, 99},
        {"health_dropped", "abc", 2, 1},
        {"timebomb", "5000", 3, 180},
        {"slap_soft", "-5", 4, 1},
        {"slap_hard", "5000", 5, 1000},
        {"slap_bitch", "12", 6, 12},
        {"death", "50", 7, 0},
        {"Explode", "50", 7, 0},
        {"random", "50", 8, 0},
        {"slap", "50", 0, 0},
        {"", "50", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxWord);
        fvoSetPenalty(c.vtxWord, c.vtxAmount);
        EXPECT_EQ(vclWeapon.finGetBanPenaltyMode(), c.vinMode);
        EXPECT_EQ(vclWeapon.finGetBanPenaltyAmount(), c.vinAmount);
        int mode = -1;
        int amount = -1;
        vclWeapon.fvoGetBanPenalty(mode, amount);
        EXPECT_EQ(mode, c.vinMode);
        EXPECT_EQ(amount, c.vinAmount);
    }

    // A random penalty: every mode from 1 to 7, slaps up to 100 only, the explosion without
    // an amount.
    fvoSeedRandom(3);
    bool seen[8] = {};
    for (int draw = 0; draw < 700; ++draw) {
        int mode = 0;
        int amount = 0;
        vclWeapon.fvoGetRandomBanPenalty(mode, amount);
        ASSERT_TRUE(mode >= 1 && mode <= 7) << mode;
        seen[mode] = true;
        const int high[8] = {0, 99, 99, 180, 100, 100, 100, 0};
        EXPECT_LE(amount, high[mode]);
        EXPECT_GE(amount, mode == 7 ? 0 : 1);
    }
    for (int mode = 1; mode <= 7; ++mode) EXPECT_TRUE(seen[mode]) << mode;
}

// Each penalty carried out on a human with 50 health; the texts go without the chat tag, to
// him alone.
TEST_F(BanPenalties, EachPenaltyIsCarriedOutOnThePlayer) {
    const struct {
        const char* vtxWord;
        const char* vtxAmount;
        float vflHealth;
        const char* vtxText;
        bool vboKilled;
    } cases[] = {
        {"health_reduced", "20", 30.0f, "You have lost health for picking up a banned weapon.",
         false},
        {"health_reduced", "99", 0.0f, "You have lost health for picking up a banned weapon.",
         true},
        {"health_dropped", "20", 20.0f, "You have lost health for picking up a banned weapon.",
         false},
        {"health_dropped", "99", 50.0f, nullptr, false},
        {"explode", "0", -1.0f,
         "You have picked up a banned weapon - the penalty is death by explosion!", true},
        {"slap_hard", "3", -1.0f, "You have picked up a banned weapon - fool!", false},
        {"slap_bitch", "1", -1.0f, "You have picked up a banned weapon - bitch!", false},
        {"timebomb", "5", 50.0f,
         "You have picked up a banned weapon - the penalty is death by timed explosion!", false},
        {"off", "5", 50.0f, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vtxWord << " " << c.vtxAmount);
        const int player = finJoin("Picker", "terror");
        ASSERT_NE(player, 0) << ftxCaptured();
        fptEdict(player)->v.health = 50.0f;
        vtxCaptured.clear();
        fvoSetPenalty(c.vtxWord, c.vtxAmount);
        vclWeapon.fvoApplyBanPenalty(fptEdict(player));
        const std::string prefix = "client " + std::to_string(player) + " talk| ";
        if (c.vtxText != nullptr) {
            EXPECT_EQ(finCaptured(prefix + c.vtxText), 1) << ftxCaptured();
        } else {
            EXPECT_EQ(ftxCaptured().find(prefix), std::string::npos) << ftxCaptured();
        }
        if (c.vflHealth >= 0.0f) {
            EXPECT_EQ(fptEdict(player)->v.health, c.vflHealth);
        }
        EXPECT_EQ(finCaptured("game| ClientKill " + std::to_string(player)), c.vboKilled ? 1 : 0)
            << ftxCaptured();
        fvoDisconnectAll();
        vclServer.fvoRunFrames(1);
    }
}

// A slap penalty tells the punished player alone, once, when the slaps start; the slaps of the
// series carry no text, to him or to anybody else.
TEST_F(BanPenalties, ASlapPenaltyTellsThePlayerAloneOnce) {
    const int other = finJoin("Other", "urban");
    ASSERT_NE(other, 0) << ftxCaptured();
    const struct {
        const char* vtxWord;
        int vinSlaps;
        const char* vtxText;
    } cases[] = {
        {"slap_soft", 3, "You have picked up a banned weapon - fool!"},
        {"slap_hard", 2, "You have picked up a banned weapon - fool!"},
        {"slap_bitch", 4, "You have picked up a banned weapon - bitch!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxWord);
        const int player = finJoin("Picker", "terror");
        ASSERT_NE(player, 0) << ftxCaptured();
        vtxCaptured.clear();
        fvoSetPenalty(c.vtxWord, std::to_string(c.vinSlaps));
        vclWeapon.fvoApplyBanPenalty(fptEdict(player));
        vclServer.fvoAdvance(10.0);
        // Every slap of the series was made: 5 health each.
        EXPECT_EQ(fptEdict(player)->v.health, 100.0f - 5.0f * static_cast<float>(c.vinSlaps));
        int told = 0;
        for (const std::string& line : vtxCaptured) {
            if (line.find(c.vtxText) == std::string::npos) continue;
            EXPECT_EQ(line, "client " + std::to_string(player) + " talk| " + c.vtxText);
            ++told;
        }
        EXPECT_EQ(told, 1) << ftxCaptured();
        vclServer.fboDisconnect(player);
        vclServer.fvoRunFrames(1);
    }
}

}  // namespace
