// The stand-in game's weapons through the development server: what a player gets at his first
// spawn, and what the buy menus and buy commands sell him, created through the engine and the
// library's entity forwarders.
#include <cstddef>
#include <string>
#include <vector>

#include "build_config.h"
#include "tests/e2e/e2e_harness.h"

namespace {

using GameWeapons = tclServerFolderTest;

// Whether the expected lines come in this order, with any lines between them.
bool fboInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    std::size_t next = 0;
    for (const std::string& line : lines) {
        if (next < expected.size() && line == expected[next]) ++next;
    }
    return next == expected.size();
}

TEST_F(GameWeapons, AFirstSpawnAnnouncesEveryWeaponAndGivesTheDefaultOnes) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Terry model=terror\n/put 1\n/connect Cathy model=urban\n/put 2\n"
        "/disconnect 2\n/connect Cathy model=urban\n/put 2\n/connect Nemo\n/put 3\n"
        "echo chosen\n/cmd 3 menuselect 1\n/cmd 3 menuselect 2\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // The weapons of the build's engine: the newer one adds the Galil, the Famas and the shield.
    EXPECT_EQ(run.finCountStartingWith("usermsg| WeaponList to one (entity 1): string \"weapon_"),
              cboNewerEngine ? 30 : 27)
        << run.ftxAll();
    EXPECT_EQ(run.finCountLines("usermsg| WeaponList to one (entity 1): string \"weapon_awp\", "
                                "byte 1, byte 30, byte -1, byte -1, byte 0, byte 2, byte 18, "
                                "byte 0"),
              1)
        << run.ftxAll();
    // One bomb, to the first terrorist; a client who left and came back spawns anew.
    const struct {
        const char* vtxLine;
        int vinCount;
    } given[] = {{"game| give 1 weapon_knife", 1},   {"game| give 1 weapon_c4", 1},
                 {"game| give 1 weapon_glock18", 1}, {"game| give 2 weapon_knife", 2},
                 {"game| give 2 weapon_usp", 2},     {"game| give 2 weapon_c4", 0}};
    for (const auto& item : given) {
        EXPECT_EQ(run.finCountLines(item.vtxLine), item.vinCount) << item.vtxLine << "\n"
                                                                  << run.ftxAll();
    }
    // A player without a side spawns when he has chosen one.
    const int chosen = run.finFind("console| chosen");
    ASSERT_GE(chosen, 0) << run.ftxAll();
    EXPECT_GT(run.finFind("game| give 3 weapon_glock18"), chosen) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("devserver| CreateNamedEntity weapon_knife: created"), 4)
        << run.ftxAll();
}

TEST_F(GameWeapons, TheMenusAndBuyCommandsSellTheSidesWeaponsForItsMoney) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Cathy model=urban\n/put 1\n/cmd 1 AWP\n/game money 1 9000\n"
        "/cmd 1 awp\n/cmd 1 buy\n/cmd 1 menuselect 4\n/cmd 1 menuselect 3\n/cmd 1 ak47\n"
        "/cmd 1 buy\n/cmd 1 menuselect 8\n/cmd 1 menuselect 2\n/cmd 1 weapon_awp\n"
        "/cmd 1 weapon_ak47\n/cmd 1 sgren\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::vector<std::string> sold = {
        "game| not enough money for weapon_awp (1)",
        "usermsg| Money to one (entity 1): long 9000, byte 1",
        "game| bought 1 weapon_awp for 4750",
        "usermsg| Money to one (entity 1): long 4250, byte 1",
        "devserver| CreateNamedEntity weapon_awp: created",
        "game| give 1 weapon_awp",
        "usermsg| WeapPickup to one (entity 1): byte 18",
        "game| bought 1 weapon_m4a1 for 3100",
        "game| give 1 weapon_m4a1",
        "game| not for sale to 1: weapon_ak47",
        "game| bought 1 vesthelm for 1000",
        "game| select 1 weapon_awp",
        "game| not enough money for weapon_smokegrenade (1)",
    };
    EXPECT_TRUE(fboInOrder(run.vtxLines, sold)) << run.ftxAll();
    EXPECT_FALSE(run.fboHasLine("game| select 1 weapon_ak47")) << run.ftxAll();
}

// The game keeps each player's menu until another replaces it: a page stays open after each
// choice, the top menu after a choice that opens no page (ammunition at 6); a radio menu, the
// team menu and "menuselect 10" replace the buy menu, and "buyequip" opens the equipment page.
// "buy" opens nothing for a player without a side. Numbers read as the 32-bit game reads them.
TEST_F(GameWeapons, TheGameKeepsEachPlayersMenuUntilAnotherReplacesIt) {
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Cathy model=urban\n/put 1\n/game money 1 30000\n/connect Nemo\n"
        "/put 2\n/game money 2 16000\n"
        "/cmd 2 buy\n/cmd 2 menuselect 2\n/cmd 2 menuselect 1\n/cmd 2 menuselect 4\n"
        "/cmd 2 menuselect 6\n"
        "/cmd 1 buy\n/cmd 1 menuselect 0\n/cmd 1 menuselect\n/cmd 1 menuselect 6\n"
        "/cmd 1 menuselect 4\n/cmd 1 menuselect 3\n/cmd 1 menuselect 4\n"
        "/cmd 1 menuselect 4294967302\n/cmd 1 radio1\n/cmd 1 menuselect 6\n"
        "/cmd 1 buy\n/cmd 1 menuselect 4\n/cmd 1 chooseteam\n/cmd 1 menuselect 6\n"
        "/cmd 1 buy\n/cmd 1 menuselect 4\n/cmd 1 menuselect 10\n/cmd 1 menuselect 6\n"
        "/cmd 1 buyequip\n/cmd 1 menuselect 4\n/cmd 1 menuselect 6\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::vector<std::string> sold = {
        "game| team menu 2: side 2",
        "game| class menu 2: model urban",
        "game| bought 1 primammo for 60",
        "game| bought 1 weapon_m4a1 for 3100",
        "game| bought 1 weapon_aug for 3500",
        "game| nothing at menu 4 item 2147483647",
        "game| bought 1 weapon_hegrenade for 300",
        "game| nothing at menu 8 item 6",
    };
    EXPECT_TRUE(fboInOrder(run.vtxLines, sold)) << run.ftxAll();
    EXPECT_EQ(run.finCountStartingWith("game| bought 2 "), 0) << run.ftxAll();
    EXPECT_EQ(run.finCountStartingWith("game| bought 1 weapon_awp"), 0) << run.ftxAll();
    EXPECT_EQ(run.finCountStartingWith("game| team menu 1"), 0) << run.ftxAll();
}

// The game keeps its buy menu open after a choice that the library refused and through any
// other word, so the AWP banned for humans stays refused however often its choice comes
// again and whatever comes between; under the AWP ban and under the knife war alike. Once the
// ban is lifted the same lines buy it.
TEST_F(GameWeapons, ARefusedMenuChoiceStaysRefusedWhileTheGamesMenuIsOpen) {
    const std::string sequences =
        "/cmd 1 buy\n/cmd 1 menuselect 4\n/cmd 1 menuselect 6\n/cmd 1 menuselect 6\n"
        "/cmd 1 menuselect 10\n"
        "/cmd 1 buy\n/cmd 1 menuselect 4\n/cmd 1 lastinv\n/cmd 1 menuselect 6\n"
        "/cmd 1 menuselect 10\n"
        "/cmd 1 buy\n/cmd 1 lastinv\n/cmd 1 menuselect 4\n/cmd 1 menuselect 6\n"
        "/cmd 1 menuselect 10\n";
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Cathy model=urban\n/put 1\n/game money 1 16000\n"
        "z_warmode humans\nz_banawp on\necho mark> awp ban\n" +
        sequences + "z_banawp off\nz_knifewar\necho mark> knife war\n" + sequences +
        "z_regularwar\necho mark> lifted\n/cmd 1 buy\n/cmd 1 menuselect 4\n/cmd 1 menuselect 6\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const int knifeWar = run.finFind("console| mark> knife war");
    const int lifted = run.finFind("console| mark> lifted");
    ASSERT_TRUE(knifeWar > 0 && lifted > knifeWar) << run.ftxAll();
    const std::string refusal = "client 1 talk| (zORv) Weapon is restricted: ";
    const std::string choice = "game| ClientCommand 1 \"menuselect\" argc 2 args \"6\"";
    const std::string given = "game| give 1 weapon_awp";
    int refused[2] = {0, 0};
    int reached[2] = {0, 0};
    for (int at = 0; at < lifted; ++at) {
        const std::string& line = run.vtxLines[static_cast<std::size_t>(at)];
        refused[at > knifeWar ? 1 : 0] += line.rfind(refusal, 0) == 0 ? 1 : 0;
        reached[at > knifeWar ? 1 : 0] += line == choice ? 1 : 0;
        EXPECT_NE(line, given) << run.ftxAll();
    }
    for (int rules = 0; rules < 2; ++rules) {
        EXPECT_EQ(refused[rules], 4) << rules << "\n" << run.ftxAll();
        EXPECT_EQ(reached[rules], 0) << rules << "\n" << run.ftxAll();
    }
    // The word between reached the game; the lifted ban buys the AWP with the same lines.
    EXPECT_EQ(run.finCountLines("game| ClientCommand 1 \"lastinv\" argc 1 args \"\""), 4)
        << run.ftxAll();
    EXPECT_GT(run.finFind(given), lifted) << run.ftxAll();
}

// After each case's marker, the menu messages that answered its line, and the game's lines that
// begin with one of the prefixes.
std::vector<std::string> fvtxMarkedReplies(const tstTranscript& run,
                                           const std::vector<std::string>& gamePrefixes) {
    std::vector<std::string> got;
    bool inCases = false;
    for (const std::string& line : run.vtxLines) {
        if (line == "console| mark> end") break;
        if (line.rfind("console| mark> ", 0) == 0) {
            inCases = true;
            got.push_back(line.substr(9));
            continue;
        }
        bool wanted =
            line.rfind("usermsg| ShowMenu ", 0) == 0 || line.rfind("usermsg| VGUIMenu ", 0) == 0;
        for (const std::string& prefix : gamePrefixes) {
            wanted = wanted || line.rfind("game| " + prefix, 0) == 0;
        }
        if (inCases && wanted) got.push_back(line);
    }
    return got;
}

void fvoExpectMarkedReplies(const tstTranscript& run, const std::vector<tstReplyCase>& cases,
                            const std::vector<std::string>& gamePrefixes = {}) {
    std::vector<std::string> expected;
    for (const tstReplyCase& c : cases) {
        expected.push_back("mark> " + std::string(c.vtxLine));
        expected.insert(expected.end(), c.vtxReply.begin(), c.vtxReply.end());
    }
    EXPECT_EQ(fvtxMarkedReplies(run, gamePrefixes), expected) << run.ftxAll();
}

std::string ftxShowMenu(int client, const std::string& text) {
    return "usermsg| ShowMenu to one (entity " + std::to_string(client) +
           "): short 1023, char -1, byte 0, string \"" + text + "\"";
}

std::string ftxVguiMenu(int client, int menu) {
    return "usermsg| VGUIMenu to one (entity " + std::to_string(client) + "): byte " +
           std::to_string(menu) + ", short 1023, char -1, byte 0, string \" \"";
}

// Every menu the game opens reaches the player alone: as VGUIMenu with its number when his
// "_vgui_menus" key reads as a number other than 0, else as ShowMenu with its text for his side;
// the radio menus always as ShowMenu. Choices that leave a menu open, the class chosen and the
// menu closed show nothing; the game's words count only as typed exactly.
TEST_F(GameWeapons, EveryMenuReachesThePlayerAsItsMessageInHisForm) {
    const std::vector<tstReplyCase> cases = {
        {"/put 1", {ftxVguiMenu(1, 2)}},
        {"/cmd 1 menuselect 7", {}},
        {"/cmd 1 menuselect 2", {ftxVguiMenu(1, 27)}},
        {"/cmd 1 menuselect 1", {}},
        {"/cmd 1 buy", {ftxVguiMenu(1, 28)}},
        {"/cmd 1 menuselect 1", {ftxVguiMenu(1, 29)}},
        {"/cmd 1 menuselect 9", {}},
        {"/cmd 1 buy", {ftxVguiMenu(1, 28)}},
        {"/cmd 1 menuselect 2", {ftxVguiMenu(1, 30)}},
        {"/cmd 1 buy", {ftxVguiMenu(1, 28)}},
        {"/cmd 1 menuselect 3", {ftxVguiMenu(1, 32)}},
        {"/cmd 1 buy", {ftxVguiMenu(1, 28)}},
        {"/cmd 1 menuselect 0", {}},
        {"/cmd 1 menuselect 4", {ftxVguiMenu(1, 31)}},
        {"/cmd 1 menuselect 10", {}},
        {"/cmd 1 buy", {ftxVguiMenu(1, 28)}},
        {"/cmd 1 menuselect 5", {ftxVguiMenu(1, 33)}},
        {"/cmd 1 buy", {ftxVguiMenu(1, 28)}},
        {"/cmd 1 menuselect 8", {ftxVguiMenu(1, 34)}},
        {"/cmd 1 buyequip", {ftxVguiMenu(1, 34)}},
        {"/cmd 1 radio1", {ftxShowMenu(1, "#RadioA")}},
        {"/cmd 1 chooseteam", {ftxVguiMenu(1, 2)}},
        {"/cmd 1 menuselect 1", {ftxVguiMenu(1, 26)}},
        {"/put 2", {ftxShowMenu(2, "#Team_Select")}},
        {"/cmd 2 menuselect 1", {ftxShowMenu(2, "#Terrorist_Select")}},
        {"/cmd 2 menuselect 2", {}},
        {"/cmd 2 buy", {ftxShowMenu(2, "#Buy")}},
        {"/cmd 2 menuselect 1", {ftxShowMenu(2, "#T_BuyPistol")}},
        {"/cmd 2 buy", {ftxShowMenu(2, "#Buy")}},
        {"/cmd 2 menuselect 2", {ftxShowMenu(2, "#BuyShotgun")}},
        {"/cmd 2 buy", {ftxShowMenu(2, "#Buy")}},
        {"/cmd 2 menuselect 3", {ftxShowMenu(2, "#T_BuySubMachineGun")}},
        {"/cmd 2 buy", {ftxShowMenu(2, "#Buy")}},
        {"/cmd 2 menuselect 4", {ftxShowMenu(2, "#T_BuyRifle")}},
        {"/cmd 2 buy", {ftxShowMenu(2, "#Buy")}},
        {"/cmd 2 menuselect 5", {ftxShowMenu(2, "#BuyMachineGun")}},
        {"/cmd 2 buyequip", {ftxShowMenu(2, "#T_BuyItem")}},
        {"/cmd 2 radio2", {ftxShowMenu(2, "#RadioB")}},
        {"/cmd 2 radio3", {ftxShowMenu(2, "#RadioC")}},
        {"/put 3", {}},
        {"/cmd 3 buy", {ftxShowMenu(3, "#Buy")}},
        {"/cmd 3 menuselect 1", {ftxShowMenu(3, "#CT_BuyPistol")}},
        {"/cmd 3 buy", {ftxShowMenu(3, "#Buy")}},
        {"/cmd 3 menuselect 3", {ftxShowMenu(3, "#CT_BuySubMachineGun")}},
        {"/cmd 3 buy", {ftxShowMenu(3, "#Buy")}},
        {"/cmd 3 menuselect 4", {ftxShowMenu(3, "#CT_BuyRifle")}},
        {"/cmd 3 buyequip", {ftxShowMenu(3, "#DCT_BuyItem")}},
        {"/cmd 3 chooseteam", {ftxShowMenu(3, "#Team_Select")}},
        {"/cmd 3 menuselect 2", {ftxShowMenu(3, "#CT_Select")}},
        {"/cmd 3 menuselect 10", {}},
        // Other spellings are nothing to the game: no menu, no choice.
        {"/cmd 3 BUY", {}},
        {"/cmd 3 Buy", {}},
        {"/cmd 3 Radio1", {}},
        {"/cmd 3 ChooseTeam", {}},
        {"/cmd 3 buy", {ftxShowMenu(3, "#Buy")}},
        {"/cmd 3 MENUSELECT 1", {}},
        {"/cmd 3 Menuselect 8", {}},
        {"/cmd 3 menuselect 8", {ftxShowMenu(3, "#DCT_BuyItem")}},
    };
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Vic _vgui_menus=1\n/connect Sam\n"
        "/connect Cathy model=urban _vgui_menus=0\n" +
        ftxCaseScript(cases));
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectMarkedReplies(run, cases);
    EXPECT_EQ(run.finCountStartingWith("game| bought 3 "), 0) << run.ftxAll();
}

// What only the newer build's game answers; nothing in the classic build, whose game does not
// know autobuy and rebuy.
std::vector<std::string> fvtxNewerOnly(const std::vector<std::string>& lines) {
    return cboNewerEngine ? lines : std::vector<std::string>{};
}

// The game sells through every route (menu choices, the top menu's ammunition, aliases and
// equipment words, and in the newer build autobuy and rebuy) only to a living player put in the
// server, on a side and in his buy zone; otherwise it sells nothing and says why, and the page
// open stays open. Nor does it open a buy menu for such a player, or a radio menu for a dead
// one. A spawn puts him back in his buy zone.
TEST_F(GameWeapons, EveryRouteSellsOnlyToALivingPlayerInTheServerOnASideInHisBuyZone) {
    const std::vector<tstReplyCase> cases = {
        // Connected, never put in the server.
        {"/cmd 1 awp", {"game| no sale to 1: not in the server"}},
        {"/cmd 1 buy", {}},
        {"/cmd 1 chooseteam", {}},
        {"/cmd 1 radio1", {}},
        {"/cmd 1 menuselect 6", {}},
        {"/cmd 1 cl_setautobuy awp", fvtxNewerOnly({"game| no sale to 1: not in the server"})},
        // In the server without a side: his menus are the team menu's.
        {"/cmd 3 buy", {}},
        {"/cmd 3 buyequip", {}},
        {"/cmd 3 vesthelm", {"game| no sale to 3: on no side"}},
        {"/cmd 3 cl_setrebuy PrimaryWeapon", fvtxNewerOnly({"game| no sale to 3: on no side"})},
        // Out of his buy zone: the page he had open stays open, and sells nothing.
        {"/cmd 4 buy", {ftxShowMenu(4, "#Buy")}},
        {"/cmd 4 menuselect 4", {ftxShowMenu(4, "#CT_BuyRifle")}},
        {"/game buyzone 4 out", {"game| buy zone 4: out"}},
        {"/cmd 4 menuselect 6", {"game| not in a buy zone: 4"}},
        {"/cmd 4 AWP", {"game| not in a buy zone: 4"}},
        {"/cmd 4 buy", {}},
        {"/cmd 4 menuselect 3", {"game| not in a buy zone: 4"}},
        {"/cmd 4 cl_setautobuy m4a1", fvtxNewerOnly({"game| not in a buy zone: 4"})},
        {"/cmd 4 cl_autobuy", fvtxNewerOnly({"game| not in a buy zone: 4"})},
        {"/game buyzone 4 in", {"game| buy zone 4: in"}},
        {"/cmd 4 menuselect 6", {"game| bought 4 weapon_awp for 4750"}},
        {"/cmd 4 menuselect 10", {}},
        {"/cmd 4 buy", {ftxShowMenu(4, "#Buy")}},
        {"/game buyzone 4 out", {"game| buy zone 4: out"}},
        {"/cmd 4 menuselect 7", {"game| not in a buy zone: 4"}},
        {"/game buyzone 4 sideways", {"game| usage: buyzone N in|out"}},
        {"/game buyzone 9 in", {"game| no client 9", "game| usage: buyzone N in|out"}},
        // Dead by his own hand, or by another's: no sale, no buy or radio menu, his page open.
        {"/cmd 2 buy", {ftxShowMenu(2, "#Buy")}},
        {"/cmd 2 menuselect 4", {ftxShowMenu(2, "#CT_BuyRifle")}},
        {"/kill 2", {}},
        {"/cmd 2 menuselect 3", {"game| no sale to 2: dead"}},
        {"/cmd 2 m4a1", {"game| no sale to 2: dead"}},
        {"/cmd 2 buy", {}},
        {"/cmd 2 radio1", {}},
        {"/cmd 2 menuselect 3", {"game| no sale to 2: dead"}},
        {"/cmd 2 cl_setrebuy PrimaryWeapon", fvtxNewerOnly({"game| no sale to 2: dead"})},
        {"/cmd 2 cl_rebuy", fvtxNewerOnly({"game| no sale to 2: dead"})},
        {"/game death 4 5", {}},
        {"/cmd 5 sgren", {"game| no sale to 5: dead"}},
        {"/cmd 5 cl_setautobuy sgren", fvtxNewerOnly({"game| no sale to 5: dead"})},
        // The next round brings them back, in their buy zones, with the same menus open.
        {"/game roundstart", {}},
        {"/cmd 2 menuselect 3", {"game| bought 2 weapon_m4a1 for 3100"}},
        {"/cmd 5 sgren", {"game| bought 5 weapon_smokegrenade for 300"}},
        {"/cmd 4 menuselect 7", {"game| bought 4 secammo for 50"}},
    };
    std::string script = "/frames 3\n/connect Nat model=terror\n";
    for (const char* player :
         {"Dan model=urban", "Nemo", "Otto model=urban", "Vera model=terror"}) {
        script += std::string("/connect ") + player + "\n";
    }
    for (int client = 1; client <= 5; ++client) {
        if (client > 1) script += "/put " + std::to_string(client) + "\n";
        script += "/game money " + std::to_string(client) + " 16000\n";
    }
    const tstTranscript run = vclFolder.fstRun(script + ftxCaseScript(cases));
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectMarkedReplies(
        run, cases,
        {"bought ", "no sale ", "not in a buy zone", "buy zone ", "usage: ", "no client "});
}

// The newer game keeps each player's autobuy line and rebuy text, buys from them at once and
// again on "cl_autobuy" and "cl_rebuy": of the autobuy words (exactly so, letter case
// included) the first of each kind that he may buy and pay for, and for each slot word (in any
// letters) what he held at his last purchase, not at his death or the round's end. A rebuy line
// of other than one argument does nothing. The four words count only as typed exactly; the
// classic game knows none of them.
TEST_F(GameWeapons, TheNewerGameBuysOnAutobuyAndRebuy) {
    const std::vector<tstReplyCase> cases = {
        {"/cmd 1 CL_SETAUTOBUY m4a1", {}},
        {"/cmd 1 cl_setautobuy \"awp_x m4a1 famas\" ak47 USP deagle Vesthelm vest flash flash "
         "hegren primammo secammo",
         fvtxNewerOnly({"game| bought 1 weapon_m4a1 for 3100",
                        "game| bought 1 weapon_deagle for 650", "game| bought 1 vest for 650",
                        "game| bought 1 weapon_flashbang for 200",
                        "game| bought 1 weapon_hegrenade for 300", "game| bought 1 primammo for 60",
                        "game| bought 1 secammo for 50"})},
        {"/game money 1 3000", {}},
        {"/cmd 1 cl_setautobuy awp m4a1 famas sgren hegren",
         fvtxNewerOnly({"game| bought 1 weapon_famas for 2000",
                        "game| bought 1 weapon_smokegrenade for 300",
                        "game| bought 1 weapon_hegrenade for 300"})},
        {"/game money 1 16000", {}},
        {"/cmd 1 cl_autobuy", fvtxNewerOnly({"game| bought 1 weapon_awp for 4750",
                                             "game| bought 1 weapon_smokegrenade for 300",
                                             "game| bought 1 weapon_hegrenade for 300"})},
        {"/cmd 1 cl_setrebuy \"Armor,PrimaryWeapon\"",
         fvtxNewerOnly({"game| bought 1 vest for 650", "game| bought 1 weapon_awp for 4750"})},
        {"/cmd 1 cl_setrebuy PrimaryWeapon Armor", {}},
        {"/cmd 1 cl_setrebuy", {}},
        {"/cmd 1 CL_REBUY", {}},
        {"/cmd 1 Cl_AutoBuy", {}},
        // Bought in the new round: the Scout is his primary weapon now.
        {"/kill 1", {}},
        {"/game roundstart", {}},
        {"/game money 1 16000", {}},
        {"/cmd 1 cl_rebuy",
         fvtxNewerOnly({"game| bought 1 vest for 650", "game| bought 1 weapon_awp for 4750"})},
        {"/cmd 1 scout", {"game| bought 1 weapon_scout for 2750"}},
        {"/cmd 1 cl_rebuy Defuser",
         fvtxNewerOnly({"game| bought 1 vest for 650", "game| bought 1 weapon_scout for 2750"})},
    };
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/connect Cathy model=urban\n/put 1\n/game money 1 16000\n" +
                         ftxCaseScript(cases));
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectMarkedReplies(run, cases, {"bought ", "no sale ", "not "});
}

// The lines of the newer game's autobuy and rebuy as it reads them; the classic game has neither.
class NewerGameLines : public GameWeapons {
protected:
    void SetUp() override {
        if constexpr (!cboNewerEngine) GTEST_SKIP() << "the classic game knows no autobuy";
        GameWeapons::SetUp();
    }

    // Cathy, a counter-terrorist with money enough for everything, types the lines before, then
    // the cases; each case's purchases and refusals are those marked.
    void fvoExpectSales(const std::vector<tstReplyCase>& cases, const std::string& before = "") {
        const tstTranscript run = vclFolder.fstRun(
            "/frames 3\n/connect Cathy model=urban\n/put 1\n/game money 1 1000000\n" + before +
            ftxCaseScript(cases));
        ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
        fvoExpectMarkedReplies(run, cases, {"bought ", "no sale ", "not "});
    }
};

// An autobuy line: its arguments joined with one blank and cut at 255 characters, split at
// blanks (' ') alone, each word read in pieces of 31 characters; a piece buys when it is
// exactly one of the game's words.
TEST_F(NewerGameLines, AnAutobuyLineBuysThePiecesOfItsWordsThatAreTheGamesWords) {
    const std::string pieces = "/cmd 1 cl_setautobuy " + std::string(31, 'x') + "awp";
    const std::string thirtyTwo = "/cmd 1 cl_setautobuy " + std::string(32, 'x') + "awp";
    const std::string twoPieces = "/cmd 1 cl_setautobuy " + std::string(62, 'x') + "m4a1";
    // 251 letters, a blank and "awpz": the cut leaves "awp"; one letter more leaves "aw".
    const std::string cutToAwp = "/cmd 1 cl_setautobuy " + std::string(251, 'y') + " awpz";
    const std::string cutToAw = "/cmd 1 cl_setautobuy " + std::string(252, 'y') + " awp";
    const std::vector<tstReplyCase> cases = {
        {"/cmd 1 cl_setautobuy \"vest\vawp\"", {}},
        {"/cmd 1 cl_setautobuy \"vest\tawp\"", {}},
        {"/cmd 1 cl_setautobuy \"vest awp\"",
         {"game| bought 1 vest for 650", "game| bought 1 weapon_awp for 4750"}},
        {"/cmd 1 cl_setautobuy Vest AWP Flash vesthelm", {"game| bought 1 vesthelm for 1000"}},
        {pieces.c_str(), {"game| bought 1 weapon_awp for 4750"}},
        {thirtyTwo.c_str(), {}},
        {twoPieces.c_str(), {"game| bought 1 weapon_m4a1 for 3100"}},
        {cutToAwp.c_str(), {"game| bought 1 weapon_awp for 4750"}},
        {cutToAw.c_str(), {}},
        {"/cmd 1 cl_autobuy", {}},
    };
    fvoExpectSales(cases);
}

// A rebuy text of at most 256 characters, kept and read as the game reads a file: a word ends
// at every character up to the blank and before each of { } ( ) ' , (words of their own), a
// double quote quotes a word and "//" leaves out the rest of the line. A longer text is
// dropped, and the kept one buys again.
TEST_F(NewerGameLines, ARebuyTextIsReadWithTheGamesFileReader) {
    const std::string kept = "/cmd 1 cl_setrebuy \"PrimaryWeapon " + std::string(242, 'y') + "\"";
    const std::string dropped =
        "/cmd 1 cl_setrebuy \"PrimaryWeapon " + std::string(243, 'y') + "\"";
    const std::vector<tstReplyCase> cases = {
        {"/cmd 1 cl_setrebuy \"Armor,PrimaryWeapon\"",
         {"game| bought 1 vesthelm for 1000", "game| bought 1 weapon_awp for 4750"}},
        {"/cmd 1 cl_setrebuy (PrimaryWeapon)", {"game| bought 1 weapon_awp for 4750"}},
        {"/cmd 1 cl_setrebuy {Defuser}'secondaryWEAPON'",
         {"game| bought 1 defuser for 200", "game| bought 1 weapon_deagle for 650"}},
        {"/cmd 1 cl_setrebuy \"hegrenade\vFLASHBANG\fsmokegrenade\"",
         {"game| bought 1 weapon_hegrenade for 300", "game| bought 1 weapon_flashbang for 200",
          "game| bought 1 weapon_smokegrenade for 300"}},
        {"/cmd 1 cl_setrebuy x,Defuser,PrimaryWeapon",
         {"game| bought 1 defuser for 200", "game| bought 1 weapon_awp for 4750"}},
        {"/cmd 1 cl_setrebuy x,\"Defuser,PrimaryWeapon\"", {}},
        {"/cmd 1 cl_setrebuy \"Defuser // PrimaryWeapon\"", {"game| bought 1 defuser for 200"}},
        {"/cmd 1 cl_setrebuy \"PrimaryAmmo SecondaryAmmo NightVision\"", {}},
        {"/cmd 1 cl_setrebuy Defuser", {"game| bought 1 defuser for 200"}},
        {dropped.c_str(), {"game| bought 1 defuser for 200"}},
        {kept.c_str(), {"game| bought 1 weapon_awp for 4750"}},
        {"/cmd 1 cl_rebuy", {"game| bought 1 weapon_awp for 4750"}},
    };
    fvoExpectSales(cases,
                   "/cmd 1 awp\n/cmd 1 vesthelm\n/cmd 1 defuser\n/cmd 1 hegren\n/cmd 1 flash\n"
                   "/cmd 1 sgren\n/cmd 1 deagle\n");
}

// A living player's line or text replaces the one kept; a dead player's (who buys nothing) is
// kept only when none is.
TEST_F(NewerGameLines, ADeadPlayersLineIsKeptOnlyWhenNoneIs) {
    const std::vector<tstReplyCase> cases = {
        {"/cmd 1 cl_setautobuy awp", {"game| bought 1 weapon_awp for 4750"}},
        {"/cmd 1 cl_setrebuy Armor", {}},
        {"/kill 1", {}},
        {"/cmd 1 cl_setautobuy m4a1 vest", {"game| no sale to 1: dead"}},
        {"/cmd 1 cl_setrebuy PrimaryWeapon", {"game| no sale to 1: dead"}},
        {"/game roundstart", {}},
        {"/cmd 1 cl_autobuy", {"game| bought 1 weapon_awp for 4750"}},
        {"/cmd 1 cl_rebuy", {}},
        {"/cmd 1 cl_setautobuy", {}},
        {"/cmd 1 cl_setrebuy \"\"", {}},
        {"/kill 1", {}},
        {"/cmd 1 cl_setautobuy m4a1 vest", {"game| no sale to 1: dead"}},
        {"/cmd 1 cl_setrebuy PrimaryWeapon", {"game| no sale to 1: dead"}},
        {"/game roundstart", {}},
        {"/cmd 1 cl_autobuy",
         {"game| bought 1 weapon_m4a1 for 3100", "game| bought 1 vest for 650"}},
        {"/cmd 1 cl_rebuy", {"game| bought 1 weapon_m4a1 for 3100"}},
    };
    fvoExpectSales(cases);
}

// A living player who goes over to the other side through the team and class menus dies, as a
// kill by the game, until the next round; joining a side or choosing his own again kills
// nobody. A dead player who changed side in this round gets no team menu on "chooseteam" (and
// his buy page stays open); another dead player does, and so does he after the round.
TEST_F(GameWeapons, AChangeOfSideKillsAndClosesTheTeamMenuToTheDeadUntilTheNextRound) {
    const std::vector<tstReplyCase> cases = {
        {"/put 2", {ftxShowMenu(2, "#Team_Select")}},
        {"/cmd 2 menuselect 2", {ftxShowMenu(2, "#CT_Select")}},
        {"/cmd 2 menuselect 1", {"game| class menu 2: model urban"}},
        {"/cmd 1 chooseteam", {ftxShowMenu(1, "#Team_Select")}},
        {"/cmd 1 menuselect 2", {ftxShowMenu(1, "#CT_Select")}},
        {"/cmd 1 menuselect 3", {"game| class menu 1: model sas"}},
        {"/cmd 1 buy", {ftxShowMenu(1, "#Buy")}},
        {"/cmd 1 menuselect 4", {ftxShowMenu(1, "#CT_BuyRifle")}},
        {"/cmd 1 chooseteam", {ftxShowMenu(1, "#Team_Select")}},
        {"/cmd 1 menuselect 1", {ftxShowMenu(1, "#Terrorist_Select")}},
        {"/cmd 1 menuselect 2", {"game| class menu 1: model leet", "game| side change kills 1"}},
        {"/cmd 1 ak47", {"game| no sale to 1: dead"}},
        {"/cmd 1 buy", {}},
        {"/cmd 1 chooseteam", {}},
        {"/kill 3", {}},
        {"/cmd 3 chooseteam", {ftxShowMenu(3, "#Team_Select")}},
        {"/cmd 3 menuselect 2", {ftxShowMenu(3, "#CT_Select")}},
        {"/cmd 3 menuselect 4", {"game| class menu 3: model gign"}},
        {"/cmd 3 chooseteam", {}},
        {"/game roundstart", {}},
        {"/cmd 1 ak47", {"game| bought 1 weapon_ak47 for 2500"}},
        {"/cmd 1 chooseteam", {ftxShowMenu(1, "#Team_Select")}},
        {"/cmd 3 chooseteam", {ftxShowMenu(3, "#Team_Select")}},
    };
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Cathy model=urban\n/put 1\n/connect Nemo\n"
        "/connect Terry model=terror\n/put 3\n/game money 1 16000\n" +
        ftxCaseScript(cases));
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectMarkedReplies(run, cases, {"class menu ", "side change ", "bought ", "no sale "});
}

// The game keeps a player's side and its model: a changed model key comes back to the model of
// his side once he is in the server (empty while he has none), and a changed name leaves it. A
// client's key before he is put in is his to choose.
TEST_F(GameWeapons, TheGameSetsAChangedModelBackToHisSides) {
    const std::vector<tstReplyCase> cases = {
        {"/setinfo 1 model leet", {}},
        {"/put 1", {}},
        {"/game money 1 16000", {}},
        {"/setinfo 1 model gign", {"game| model of 1 set back to \"leet\""}},
        {"/setinfo 1 model leet", {}},
        {"/cmd 1 m4a1", {"game| not for sale to 1: weapon_m4a1"}},
        {"/cmd 1 ak47", {"game| bought 1 weapon_ak47 for 2500"}},
        {"/put 2", {ftxShowMenu(2, "#Team_Select")}},
        {"/setinfo 2 model sas", {"game| model of 2 set back to \"\""}},
        {"/cmd 2 awp", {"game| no sale to 2: on no side"}},
        {"/cmd 2 menuselect 2", {ftxShowMenu(2, "#CT_Select")}},
        {"/cmd 2 menuselect 3", {}},
        {"/setinfo 2 name Bob", {}},
        {"/setinfo 2 model terror", {"game| model of 2 set back to \"sas\""}},
        {"/cmd 2 ak47", {"game| not for sale to 2: weapon_ak47"}},
    };
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/connect Ned\n/connect Nemo\n" + ftxCaseScript(cases));
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectMarkedReplies(run, cases, {"model of ", "bought ", "no sale ", "not for sale "});
}

}  // namespace
