// The weapon-selection guard with the library linked in and driven by the simulated engine:
// what a human types to select or buy a weapon reaches the library's ClientCommand hook and,
// when it is no command, the guard, which refuses weapons banned for him and lets the game see
// everything else; the stand-in game sells and gives what reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_config.h"
#include "tests/e2e/inprocess_server.h"
#include "weapons/weapon_table.h"

namespace {

class WeaponGuard : public tclInProcessTest {
protected:
    static void SetUpTestSuite() { fvoStartServer({.vtxFolderName = "zorv-weapon-guard"}); }

    void SetUp() override {
        tclInProcessTest::SetUp();
        vclWeapon = tclWeapon();
        vclSimEngine.vclConsole.fvoExecuteLine("z_weaponselectban off");
        vinHuman = finJoin("Human", "urban");
        ASSERT_EQ(vinHuman, 1) << ftxCaptured();
        vclServer.fvoGameAction("money 1 16000");
        vtxCaptured.clear();
    }
    void TearDown() override {
        fvoDisconnectAll();
        vclWeapon = tclWeapon();
    }

    // Types each line; the lines that reached the game's ClientCommand, in order.
    static tstLines fvtxTyped(int client, const std::vector<std::string>& lines) {
        vtxCaptured.clear();
        for (const std::string& line : lines) vclServer.fboClientCommand(client, line);
        tstLines reached;
        const std::string prefix = "ClientCommand " + std::to_string(client) + " \"";
        for (const std::string& line : fvtxChannel("game")) {
            if (line.rfind(prefix, 0) == 0) reached.push_back(line.substr(prefix.size()));
        }
        return reached;
    }

    static std::string ftxRefusal(const char* className) {
        return "(zORv) Weapon is restricted: " +
               vclWeapon.ftxGetWeaponName(vclWeapon.finFindWeaponByClassName(className));
    }

    int vinHuman = 0;
};

// A class word of a weapon banned for him is refused only while z_weaponselectban is on; his
// banned buy alias always, in any case; the refusal goes to him alone in the talk area.
TEST_F(WeaponGuard, AHumansBannedClassWordAndAliasAreRefused) {
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetHumans);
    vclWeapon.fvoBanWeapon("weapon_ak47");
    EXPECT_EQ(fvtxTyped(vinHuman, {"weapon_ak47"}), (tstLines{"weapon_ak47\" argc 1 args \"\""}));
    EXPECT_TRUE(fvtxChannel("client 1 talk").empty()) << ftxCaptured();

    vclSimEngine.vclConsole.fvoExecuteLine("z_weaponselectban on");
    EXPECT_TRUE(fvtxTyped(vinHuman, {"weapon_ak47", "ak47", "AK47"}).empty()) << ftxCaptured();
    EXPECT_EQ(ftxRefusal("weapon_ak47"), "(zORv) Weapon is restricted: Rifle - AK 47");
    EXPECT_EQ(fvtxChannel("client 1 talk"), (tstLines(3, ftxRefusal("weapon_ak47"))));
    EXPECT_EQ(fvtxChannel("talk").size(), 0u);
    EXPECT_EQ(finCaptured("game| give 1 weapon_ak47"), 0);
}

// The buy menus: "buy", a menu and an item; only the choice of a banned weapon is refused. The
// game keeps its menu open after a refused choice and through other words, and so does the
// guard: the next choice on that page is judged again, until one passes. "menuselect 10" closes
// the menu between the sequences.
TEST_F(WeaponGuard, ABannedBuyMenuChoiceIsRefusedAtTheItem) {
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetHumans);
    vclWeapon.fvoBanWeapon("weapon_m4a1");
    const std::string buy = "buy\" argc 1 args \"\"";
    const auto menu = [](const char* choice) {
        return "menuselect\" argc 2 args \"" + std::string(choice) + "\"";
    };
    struct tstSequence {
        const char* vtxLabel;
        std::vector<std::string> vtxLines;
        tstLines vtxReached;
        int vinRefusals;
    };
    const tstSequence sequences[] = {
        {"the banned item, twice",
         {"buy", "menuselect 4", "menuselect 3", "menuselect 3"},
         {buy, menu("4")},
         2},
        {"another item after the refusal",
         {"buy", "menuselect 4", "menuselect 3", "menuselect 4", "menuselect 3"},
         {buy, menu("4"), menu("4"), menu("3")},
         1},
        {"no buy before", {"menuselect 4", "menuselect 3"}, {menu("4"), menu("3")}, 0},
        {"another word before the menu",
         {"buy", "drop", "menuselect 4", "menuselect 3"},
         {buy, "drop\" argc 1 args \"\"", menu("4")},
         1},
        {"another word before the item",
         {"buy", "menuselect 4", "lastinv", "menuselect 3"},
         {buy, menu("4"), "lastinv\" argc 1 args \"\""},
         1},
        {"a menu that is no number",
         {"buy", "menuselect x", "menuselect 3"},
         {buy, menu("x"), menu("3")},
         0},
    };
    for (const tstSequence& sequence : sequences) {
        SCOPED_TRACE(sequence.vtxLabel);
        EXPECT_EQ(fvtxTyped(vinHuman, sequence.vtxLines), sequence.vtxReached) << ftxCaptured();
        EXPECT_EQ(finCaptured("client 1 talk| " + ftxRefusal("weapon_m4a1")), sequence.vinRefusals);
        EXPECT_EQ(finCaptured("game| give 1 weapon_m4a1"), 0);
        vclServer.fboClientCommand(vinHuman, "menuselect 10");
    }
}

// Bots are never refused; a weapon banned only for bots stays buyable for humans, whose alias
// or menu choice opens its buy window, so the game creates it.
TEST_F(WeaponGuard, BotsAreNeverRefusedAndHumansMayBuyWhatIsBannedForBots) {
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots | cinBanTargetHumans);
    vclWeapon.fvoBanWeapon("weapon_awp");
    const int bot = vclServer.finAddBot("Bot");
    ASSERT_NE(bot, 0) << ftxCaptured();
    const std::string botIndex = std::to_string(bot);
    EXPECT_EQ(fvtxTyped(bot, {"awp"}), (tstLines{"awp\" argc 1 args \"\""}));
    EXPECT_TRUE(fvtxChannel("client " + botIndex + " talk").empty());

    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    EXPECT_EQ(fvtxTyped(vinHuman, {"awp"}), (tstLines{"awp\" argc 1 args \"\""}));
    EXPECT_EQ(finCaptured("game| give 1 weapon_awp"), 1) << ftxCaptured();
    vclWeapon.fvoBanWeapon("weapon_m4a1");
    fvtxTyped(vinHuman, {"buy", "menuselect 4", "menuselect 3"});
    EXPECT_EQ(finCaptured("game| give 1 weapon_m4a1"), 1) << ftxCaptured();
    EXPECT_TRUE(fvtxChannel("client 1 talk").empty());
}

// The war modes and the shield's ban that name the Galil, the Famas or the shield act on them in
// the newer build, by alias in any case and by buy menu. The classic table has none of them: its
// guard lets their words through, and its game sells none of them.
TEST_F(WeaponGuard, TheWarModesAndTheShieldBanActOnTheNewerEnginesWeapons) {
    const int terrorist = finJoin("Tess", "terror");
    ASSERT_NE(terrorist, 0) << ftxCaptured();
    vclServer.fvoGameAction("money " + std::to_string(terrorist) + " 16000");
    const struct {
        const char* vtxRules;
        int vinPlayer;
        std::vector<std::string> vtxTyped;
        bool vboRefusedInNewer, vboRefusedInClassic;
        // What the newer game gives; the classic game gives none of these.
        const char* vtxGivenInNewer;
    } cases[] = {
        {"z_famasgalilwar", terrorist, {"galil"}, false, false, "weapon_galil"},
        {"z_famasgalilwar", vinHuman, {"famas"}, false, false, "weapon_famas"},
        {"z_famasgalilwar", terrorist, {"ak47"}, true, true, ""},
        {"z_ak47coltwar", terrorist, {"Galil"}, true, false, ""},
        {"z_ak47coltwar", vinHuman, {"buy", "menuselect 4", "menuselect 1"}, true, false, ""},
        {"z_banshield on", vinHuman, {"SHIELD"}, true, false, ""},
        {"z_banshield on", vinHuman, {"buy", "menuselect 8", "menuselect 8"}, true, false, ""},
        {"z_banshield off", vinHuman, {"shield"}, false, false, "weapon_shield"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vtxRules) + ": " + c.vtxTyped.back());
        vclSimEngine.vclConsole.fvoExecuteLine("z_regularwar; z_warmode humans; z_banshield off");
        vclSimEngine.vclConsole.fvoExecuteLine(c.vtxRules);
        const std::string index = std::to_string(c.vinPlayer);
        const tstLines reached = fvtxTyped(c.vinPlayer, c.vtxTyped);
        const bool refused = cboNewerEngine ? c.vboRefusedInNewer : c.vboRefusedInClassic;
        EXPECT_EQ(reached.size(), c.vtxTyped.size() - (refused ? 1 : 0)) << ftxCaptured();
        EXPECT_EQ(fvtxChannel("client " + index + " talk").size(), refused ? 1u : 0u);
        const std::string given = cboNewerEngine ? c.vtxGivenInNewer : "";
        for (const char* weapon :
             {"weapon_galil", "weapon_famas", "weapon_shield", "weapon_ak47"}) {
            EXPECT_EQ(finCaptured("game| give " + index + " " + weapon), given == weapon ? 1 : 0)
                << weapon;
        }
    }
}

}  // namespace
