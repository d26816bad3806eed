// The weapon rules with the library linked in and driven by the simulated engine in-process:
// the engine creates the weapon entities through the library's exports, traces through the
// table the library hooked and changes maps; players connect as the engine connects them.
// What only commands and message handlers will reach is called directly.
#include <gtest/gtest.h>

#include <string>

#include "platform/random.h"
#include "players/player_util.h"
#include "tests/e2e/inprocess_server.h"
#include "weapons/weapon_table.h"

namespace {

// A clan member by Steam id.
const char ctxUsers[] = "\"STEAM_0:0:7\" \"\" \"\" \"c\"\n";

class Weapons : public tclInProcessTest {
protected:
    static void SetUpTestSuite() {
        fvoStartServer(
            {.vtxFolderName = "zorv-weapons", .vstFiles = {{"cstrike/zorv/users.cfg", ctxUsers}}});
    }

    void SetUp() override {
        vtxCaptured.clear();
        vclWeapon = tclWeapon();
        vinSavedClanTeam = vclPlayerUtil.vinClanTeam;
    }
    void TearDown() override {
        fvoDisconnectAll();
        vclWeapon = tclWeapon();
        vclPlayerUtil.vinClanTeam = vinSavedClanTeam;
    }

    static int finAddBot(const std::string& name, const std::string& model) {
        const int index = vclServer.finAddBot(name);
        if (index != 0) vclSimEngine.vclEdicts.fptClient(index)->vclInfo.fvoSet("model", model);
        return index;
    }
    static void fvoPlace(int index, float x, float y) {
        const float origin[3] = {x, y, 0.0f};
        const float view[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(vclServer.fboPlace(index, origin, view));
    }

    int vinSavedClanTeam = cinTeamNone;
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
        vclPlayerUtil.vinClanTeam = c.vinClanTeam;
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
    EXPECT_FALSE(vclWeapon.fboIsClassBannedForHuman(fptEdict(world), "weapon_galil", index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(vclWeapon.fboIsAliasBannedForHuman(fptEdict(world), "AWP", index));
    EXPECT_EQ(index, awp);
    EXPECT_TRUE(vclWeapon.fboIsMenuChoiceBanned(fptEdict(clan), 4, 6, index));
    EXPECT_EQ(index, awp);
    // Terrorists have the G3SG1 at that place of their menu.
    EXPECT_FALSE(vclWeapon.fboIsMenuChoiceBanned(fptEdict(world), 4, 7, index));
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
    for (int index = 0; index < vclWeapon.vinNumWeapons; ++index) {
        EXPECT_FALSE(vclWeapon.vstWeapons[index].vboBanned) << index;
    }
    EXPECT_EQ(vclWeapon.vinWarMode, 0);
    EXPECT_EQ(vclWeapon.vtxWarModeText, "Regular war mode in effect.");
    EXPECT_EQ(vclWeapon.vinBanTargets, cinBanTargetBots | cinBanTargetHumans);
    EXPECT_FALSE(vclWeapon.vboUseWeaponRank);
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

}  // namespace
