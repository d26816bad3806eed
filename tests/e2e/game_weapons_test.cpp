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

}  // namespace
