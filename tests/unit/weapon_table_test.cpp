// The weapon table on its own: its rows, look-ups, the bots' weapon choice, the ban store and
// the war modes, on a table built for each case.
#include "weapons/weapon_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/random.h"
#include "tests/support/weapon_table_access.h"
#include "tests/unit/weapon_expected_rows.h"

namespace {

// Every weapon announced by the game, as the first WeaponList messages do; ids 100 + index.
// The game may lack one.
void fvoAnnounceAll(tclWeapon& table, const std::string& lacking = "") {
    // Announces the rows in table order, so each row's id is 100 plus its index.
    for (int index = 0; index < tstWeaponAccess::finNumWeapons(table); ++index) {
        // An eight-value WeaponList record: the seventh value is the id that finFindWeaponById
        // later matches, and the sixth is set to the row's index.
        const int values[8] = {1, 30, -1, -1, 0, index, 100 + index, 0};
        const std::string& className = tstWeaponAccess::fstWeapon(table, index).vtxClassName;
        // The skipped class stays un-announced, as in a game that lacks that weapon.
        if (className == lacking) continue;
        // An ASSERT in this void helper returns only from the helper, so the calling test goes on
        // after a failed announcement.
        ASSERT_TRUE(table.fboInitWeapon(className, values));
    }
}

// Shorthand for the index of a class name, -1 if absent.
int finIndex(const tclWeapon& table, const char* className) {
    return table.finFindWeaponByClassName(className);
}

TEST(WeaponTable, HoldsTheClassicWeaponsInOrderAndStartsWithNothingBannedOrAnnounced) {
    const tclWeapon table;
    // Fatal, because the loop below reads exactly 27 rows.
    ASSERT_EQ(tstWeaponAccess::finNumWeapons(table), 27);
    for (int index = 0; index < 27; ++index) {
        const tstExpectedRow& row = cstClassicRows[index];
        const tstWeapon& weapon = tstWeaponAccess::fstWeapon(table, index);
        SCOPED_TRACE(row.vtxClass);
        fvoExpectRow(weapon, row);
        EXPECT_FALSE(weapon.vboBanned);
        EXPECT_EQ(weapon.vinBanTargets, 0);
        EXPECT_FALSE(weapon.vboInGame);
        EXPECT_FALSE(weapon.vboInitialised);
        // No buy window is open on a new table.
        EXPECT_TRUE(weapon.vstBuyWindow.fboExpired());
        // Every WeaponList value stays -1 until the game announces the weapon.
        for (int value : weapon.vinWeaponList) EXPECT_EQ(value, -1);
    }
    // The slots past the last classic row exist but are blank: no class or model, team 5, category
    // 0 and id -1.
    for (int index = 27; index < cinMaxWeapons; ++index) {
        const tstWeapon& unused = tstWeaponAccess::fstWeapon(table, index);
        EXPECT_TRUE(unused.vtxClassName.empty() && unused.vtxModelName.empty());
        EXPECT_EQ(unused.vinTeam, 5);
        EXPECT_EQ(unused.vinCategory, 0);
        EXPECT_EQ(unused.vinWeaponList[6], -1);
    }
    EXPECT_EQ(tstWeaponAccess::finWarMode(table), 0);
    // Before any war mode is set the text is empty; setting the regular war or resetting fills it
    // in.
    EXPECT_EQ(table.ftxGetWarModeText(), "");
    EXPECT_EQ(tstWeaponAccess::finBanTargets(table), 0);
    EXPECT_EQ(table.fflGetBotDamageReduction(), 0.0f);
    EXPECT_TRUE(table.fboUsesWeaponRank());
    // Every buy menu slot starts with state -1 and menu 0.
    for (const tstBuyMenuState& menu : tstWeaponAccess::fstBuyMenus(table)) {
        EXPECT_EQ(menu.vinState, -1);
        EXPECT_EQ(menu.vinMenu, 0);
    }
}

// A class already in the table is refused, and so is a row once all cinMaxWeapons slots are full.
TEST(WeaponTable, RefusesASecondClassAndA51stWeapon) {
    tclWeapon table;
    // Value-initialised, so any field not set below is zero or null.
    tstWeaponRow row{};
    row.vtxClassName = "weapon_knife";
    // The text fields are filled with empty strings so that none of them is null.
    row.vtxDisplayName = row.vtxModelName = row.vtxBuyAlias = "";
    // The knife is already row 0, so this add fails and slot 27 stays blank.
    EXPECT_FALSE(table.fboAddWeapon(row));
    EXPECT_EQ(tstWeaponAccess::finNumWeapons(table), 27);
    EXPECT_EQ(tstWeaponAccess::fstWeapon(table, 27).vtxClassName, "");

    // One name more than there are free slots; the vector is filled completely before any c_str()
    // is taken, so no reallocation can invalidate the pointers the row holds.
    std::vector<std::string> names;
    for (int i = 27; i <= cinMaxWeapons; ++i) names.push_back("weapon_extra" + std::to_string(i));
    // Fills slots 27 up to cinMaxWeapons - 1, the last free one.
    for (int i = 27; i < cinMaxWeapons; ++i) {
        row.vtxClassName = names[static_cast<std::size_t>(i - 27)].c_str();
        EXPECT_TRUE(table.fboAddWeapon(row));
    }
    row.vtxClassName = names.back().c_str();
    // With every slot taken the last name is refused and cannot be found afterwards.
    EXPECT_FALSE(table.fboAddWeapon(row));
    EXPECT_EQ(tstWeaponAccess::finNumWeapons(table), cinMaxWeapons);
    EXPECT_EQ(table.finFindWeaponByClassName(names.back()), -1);
}

// The base name drops the directory and everything from the first dot on, so "p_glock18.v2.mdl"
// gives "p_glock18". A shield model maps to its weapon by dropping "shield_", as "p_shield_deagle"
// gives "p_deagle"; other names map to themselves.
TEST(WeaponLookUps, ModelNamesReduceToTheTablesFormAndShieldModelsToTheirWeapon) {
    const struct {
        const char* vtxPath;
        const char* vtxBase;
        bool vboShield;
        const char* vtxWeaponModel;
    } cases[] = {
        {"models/p_awp.mdl", "p_awp", false, "p_awp"},
        {"p_awp", "p_awp", false, "p_awp"},
        {"models/shield/p_shield_deagle.mdl", "p_shield_deagle", true, "p_deagle"},
        {"models/p_shield_flashbang.mdl", "p_shield_flashbang", true, "p_flashbang"},
        {"models/p_glock18.v2.mdl", "p_glock18", false, "p_glock18"},
        {"models/", "", false, ""},
        {"", "", false, ""},
    };
    // The later checks take the base name the first check expects, not the path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxPath);
        EXPECT_EQ(ftxModelBaseName(c.vtxPath), c.vtxBase);
        EXPECT_EQ(fboIsShieldModel(c.vtxBase), c.vboShield);
        EXPECT_EQ(ftxShieldToWeaponModel(c.vtxBase), c.vtxWeaponModel);
    }
    const tclWeapon table;
    for (int index = 0; index < tstWeaponAccess::finNumWeapons(table); ++index) {
        // No classic model counts as a shield model, so the shield mapping never changes a table
        // model.
        EXPECT_FALSE(fboIsShieldModel(tstWeaponAccess::fstWeapon(table, index).vtxModelName));
    }
}

// The AWP is row 20 of the classic order.
TEST(WeaponLookUps, FindWeaponsByClassAliasModelIdAndMenu) {
    tclWeapon table;
    EXPECT_EQ(table.finFindWeaponByClassName("weapon_awp"), 20);
    // Class names match only in their exact case, unlike buy aliases.
    EXPECT_EQ(table.finFindWeaponByClassName("WEAPON_AWP"), -1);
    EXPECT_EQ(table.finFindWeaponByClassName("weapon_galil"), -1);
    // Buy aliases: any case, as the game takes them; "*n/a*" is the knife's, the first.
    EXPECT_EQ(table.finFindWeaponByAlias("Sgren"), 26);
    EXPECT_EQ(table.finFindWeaponByAlias("sgren"), 26);
    EXPECT_EQ(table.finFindWeaponByAlias("AK47"), 15);
    // The knife and the C4 share this alias; the look-up returns the first match, row 0.
    EXPECT_EQ(table.finFindWeaponByAlias("*n/a*"), 0);
    // Only a whole alias matches; a prefix does not.
    EXPECT_EQ(table.finFindWeaponByAlias("ak4"), -1);
    // The cheap test before the look-ups never rules out a weapon's name, in any case.
    for (int index = 0; index < tstWeaponAccess::finNumWeapons(table); ++index) {
        const tstWeapon& weapon = tstWeaponAccess::fstWeapon(table, index);
        // Upper-cased copy of the alias; the unsigned char cast keeps std::toupper defined for
        // every byte.
        std::string upper = weapon.vtxBuyAlias;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(table.fboMayNameWeapon(weapon.vtxClassName)) << weapon.vtxClassName;
        EXPECT_TRUE(table.fboMayNameWeapon(weapon.vtxBuyAlias)) << weapon.vtxBuyAlias;
        EXPECT_TRUE(table.fboMayNameWeapon(upper)) << upper;
    }
    // Words that are neither a class nor an alias must be ruled out by the cheap test.
    for (const char* word : {"cl_probe", "menuselect", "buy", "z_version"}) {
        EXPECT_FALSE(table.fboMayNameWeapon(word)) << word;
    }
    // The model path is reduced to its base name first: "p_mp5" is the MP5 Navy's model at row 10,
    // while "p_mp5navy" is no row's model.
    EXPECT_EQ(table.finFindWeaponByModel("models/p_mp5.mdl"), 10);
    // A shield model finds the weapon it maps to, the deagle at row 4.
    EXPECT_EQ(table.finFindWeaponByModel("models/shield/p_shield_deagle.mdl"), 4);
    EXPECT_EQ(table.finFindWeaponByModel("models/p_mp5navy.mdl"), -1);

    // Team, menu and item to the expected row. Team 1 reads the TE menu and team 2 the CT menu:
    // the Five-Seven, CT only, is item 6 of menu 1 for team 2 but not for team 1. Menu 0, item 0,
    // team 5 and team -1 find nothing.
    const struct {
        int vinTeam, vinMenu, vinItem, vinIndex;
    } menus[] = {
        {2, 1, 6, 7},  {1, 1, 6, -1}, {1, 1, 5, 6},  {2, 4, 8, 22}, {1, 4, 7, 21},
        {1, 8, 5, 26}, {2, 0, 1, -1}, {1, 1, 0, -1}, {5, 1, 1, -1}, {-1, 1, 1, -1},
    };
    for (const auto& m : menus) {
        EXPECT_EQ(table.finFindWeaponByMenu(m.vinTeam, m.vinMenu, m.vinItem), m.vinIndex)
            << m.vinTeam << " " << m.vinMenu << " " << m.vinItem;
    }
    // An index outside the 27 rows, below or above, gives "?".
    EXPECT_EQ(table.ftxGetWeaponName(20), "Snipe - Artic");
    EXPECT_EQ(table.ftxGetWeaponName(-1), "?");
    EXPECT_EQ(table.ftxGetWeaponName(27), "?");

    // Ids are known only once the game has announced them; -1 never matches.
    EXPECT_EQ(table.finFindWeaponById(-1), -1);
    // The AWP announced with id 18 in the seventh value.
    const int awp[8] = {1, 30, -1, -1, 0, 2, 18, 0};
    EXPECT_TRUE(table.fboInitWeapon("weapon_awp", awp));
    EXPECT_EQ(table.finFindWeaponById(18), 20);
    EXPECT_EQ(table.finFindWeaponById(-1), -1);
    // A second record for the same class is accepted but keeps the first id, so 18 still finds the
    // AWP and 9 finds nothing.
    const int other[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_TRUE(table.fboInitWeapon("weapon_awp", other));
    EXPECT_EQ(tstWeaponAccess::fstWeapon(table, 20).vinWeaponList[6], 18);
    EXPECT_EQ(table.finFindWeaponById(9), -1);
    // A class the table lacks is refused.
    EXPECT_FALSE(table.fboInitWeapon("weapon_galil", other));
    // Announcing a row marks it as present in the game.
    EXPECT_TRUE(tstWeaponAccess::fstWeapon(table, 20).vboInGame);
}

// Every weapon a bot of the team could get for its money, from many draws.
std::set<std::string> fstChoices(const tclWeapon& table, int team, int category, int hand,
                                 int money) {
    // Gathers the distinct results of many draws, with "-" standing for a draw that found nothing.
    std::set<std::string> chosen;
    // The fixed seed makes every call draw the same sequence, so the sets are repeatable.
    fvoSeedRandom(7);
    for (int draw = 0; draw < 400; ++draw) {
        const int index = table.finGetRandomArm(team, category, hand, money);
        chosen.insert(index < 0 ? std::string("-")
                                : tstWeaponAccess::fstWeapon(table, index).vtxClassName);
    }
    return chosen;
}

using tstNames = std::set<std::string>;

// The cases follow the rule that a weapon needs money of at least its price plus 1500, and among
// those the highest rank wins. At 6000 the team-2 rank-2 choices are M4A1 (4600) and Aug (5000),
// while the AWP would need 6250. At 4000 no rank 2 fits, and among rank 1 only the MP5 (3000) and
// P90 (3850) do. With a weapon in hand only a strictly higher rank counts, so the P90 at 4000 or
// the M4A1 at any money gives nothing.
TEST(BotWeaponChoice, PrefersTheBestRankThatTheBotCanAffordAndOnlyTradesUp) {
    tclWeapon table;
    // No row has been announced yet, so every draw fails.
    EXPECT_EQ(fstChoices(table, 2, 2, -1, 16000), tstNames{"-"});  // nothing announced yet
    // Every class announced with ids from 100 up.
    fvoAnnounceAll(table);
    const int p90 = finIndex(table, "weapon_p90");
    const int m4a1 = finIndex(table, "weapon_m4a1");
    const struct {
        int vinTeam, vinCategory, vinHand, vinMoney;
        tstNames vstExpected;
    } cases[] = {
        {2, 2, -1, 6000, {"weapon_m4a1", "weapon_aug"}},
        {2, 2, -1, 4000, {"weapon_mp5navy", "weapon_p90"}},
        {1, 2, -1, 4000, {"weapon_ak47"}},
        {2, 2, p90, 4000, {"-"}},
        {2, 2, p90, 6000, {"weapon_m4a1", "weapon_aug"}},
        {2, 2, m4a1, 16000, {"-"}},
        // Exactly price + 1500 is enough; a unit less is not.
        {2, 2, -1, 4600, {"weapon_m4a1"}},
        {2, 2, -1, 4599, {"weapon_mp5navy", "weapon_p90", "weapon_scout"}},
        {1, 1, -1, 2150, {"weapon_deagle", "weapon_p228"}},
        {1, 4, -1, 1800, {"weapon_flashbang", "weapon_hegrenade", "weapon_smokegrenade"}},
        {2, 2, -1, 1000, {"-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "team " << c.vinTeam << " category " << c.vinCategory
                                        << " hand " << c.vinHand << " money " << c.vinMoney);
        EXPECT_EQ(fstChoices(table, c.vinTeam, c.vinCategory, c.vinHand, c.vinMoney),
                  c.vstExpected);
    }
    // An index for the weapon in hand past the last row makes the draw fail.
    EXPECT_EQ(table.finGetRandomArm(2, 2, tstWeaponAccess::finNumWeapons(table), 16000), -1);
}

// With rank off every affordable weapon of the team and category may be drawn except the one in
// hand: at 4500 that is any price up to 3000, so the M3 itself drops out and the MAC-10 is team
// 1's.
TEST(BotWeaponChoice, WithoutRankAnyAffordableWeaponButTheOneInHand) {
    tclWeapon table;
    fvoAnnounceAll(table);
    table.fvoSetUseWeaponRank(false);
    const int m3 = finIndex(table, "weapon_m3");
    EXPECT_EQ(fstChoices(table, 2, 2, m3, 4500),
              (tstNames{"weapon_xm1014", "weapon_mp5navy", "weapon_tmp", "weapon_p90",
                        "weapon_ump45", "weapon_scout"}));
    // Without a weapon in hand the M3 can be drawn.
    EXPECT_TRUE(fstChoices(table, 2, 2, -1, 4000).count("weapon_m3"));

    // Banned for bots, not for sale or not announced by a game without the TMP: never chosen.
    tclWeapon lacking;
    // Announces everything but the TMP, which then is never drawn.
    fvoAnnounceAll(lacking, "weapon_tmp");
    lacking.fvoSetUseWeaponRank(false);
    // Bots as the only target, so the XM1014 ban applies to them.
    lacking.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    lacking.fvoBanWeapon("weapon_xm1014");
    EXPECT_EQ(fstChoices(lacking, 2, 2, m3, 4500),
              (tstNames{"weapon_mp5navy", "weapon_p90", "weapon_ump45", "weapon_scout"}));
    // Category 6 is the knife and 5 the C4, neither buyable.
    EXPECT_EQ(fstChoices(lacking, 2, 6, -1, 16000), tstNames{"-"});
    EXPECT_EQ(fstChoices(lacking, 2, 5, -1, 16000), tstNames{"-"});
    // A ban for humans alone does not concern the bots.
    lacking.fvoSetGlobalWeaponBanFlag(cinBanTargetHumans);
    // With humans as the only target, the same banned XM1014 is drawn again.
    EXPECT_TRUE(fstChoices(lacking, 2, 2, m3, 4500).count("weapon_xm1014"));
}

TEST(WeaponBans, ByNameByGroupAndAllTogetherForTheTargetsOfTheMask) {
    tclWeapon table;
    // Sets the row's ban flag only; whom it restricts depends on the target mask.
    table.fvoBanWeapon("weapon_awp");
    EXPECT_TRUE(table.fboIsWeaponBanned("weapon_awp"));
    // No targets yet: banned, but nobody restricted.
    EXPECT_FALSE(table.fboIsWeaponBannedForBots("weapon_awp"));
    table.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    EXPECT_TRUE(table.fboIsWeaponBannedForBots("weapon_awp"));
    EXPECT_TRUE(table.fboIsIndexBannedForBots(20));
    // Setting the mask replaces it, so the bots are no longer restricted.
    table.fvoSetGlobalWeaponBanFlag(cinBanTargetHumans);
    EXPECT_FALSE(table.fboIsIndexBannedForBots(20));
    // Adding a target ORs it into the mask.
    table.fvoAddGlobalBanTarget(cinBanTargetBots);
    // Bots plus humans give 3, and each row's own mask is rewritten to match.
    EXPECT_EQ(tstWeaponAccess::finBanTargets(table), 3);
    for (int index = 0; index < tstWeaponAccess::finNumWeapons(table); ++index) {
        EXPECT_EQ(tstWeaponAccess::fstWeapon(table, index).vinBanTargets, 3);
    }
    EXPECT_TRUE(table.fboIsIndexBannedForBots(20));
    // Asks whether every bit of the argument is in the mask, so 0 is always present and
    // cinBanTargetAll is not, as it holds a bit beyond these two.
    EXPECT_TRUE(table.fboHasBanTarget(0));
    EXPECT_TRUE(table.fboHasBanTarget(cinBanTargetBots | cinBanTargetHumans));
    EXPECT_FALSE(table.fboHasBanTarget(cinBanTargetAll));
    table.fvoUnbanWeapon("weapon_awp");
    EXPECT_FALSE(table.fboIsWeaponBanned("weapon_awp"));
    // Out-of-range indices answer false.
    EXPECT_FALSE(table.fboIsIndexBannedForBots(-1));
    EXPECT_FALSE(table.fboIsIndexBannedForBots(27));

    // Classes the classic table lacks change nothing.
    const tclWeapon fresh;
    for (const char* absent : {"weapon_galil", "weapon_famas", "weapon_shield"}) {
        table.fvoBanWeapon(absent);
        EXPECT_FALSE(table.fboIsWeaponBanned(absent));
    }
    for (int index = 0; index < tstWeaponAccess::finNumWeapons(table); ++index) {
        EXPECT_EQ(tstWeaponAccess::fstWeapon(table, index).vboBanned,
                  tstWeaponAccess::fstWeapon(fresh, index).vboBanned);
    }

    // Each group's ban method, its unban method if it has one, and its members; the rifles have no
    // unban and skip that half.
    const struct {
        void (tclWeapon::*vfnBan)();
        void (tclWeapon::*vfnUnban)();
        tstNames vstMembers;
    } groups[] = {
        {&tclWeapon::fvoBanPistols,
         &tclWeapon::fvoUnbanPistols,
         {"weapon_elite", "weapon_glock18", "weapon_fiveseven", "weapon_usp", "weapon_p228",
          "weapon_deagle"}},
        {&tclWeapon::fvoBanSmgs,
         &tclWeapon::fvoUnbanSmgs,
         {"weapon_mac10", "weapon_tmp", "weapon_ump45", "weapon_mp5navy", "weapon_p90"}},
        {&tclWeapon::fvoBanShotguns, &tclWeapon::fvoUnbanShotguns, {"weapon_m3", "weapon_xm1014"}},
        {&tclWeapon::fvoBanRifles,
         nullptr,
         {"weapon_ak47", "weapon_m4a1", "weapon_sg552", "weapon_aug"}},
        {&tclWeapon::fvoBanSnipers,
         &tclWeapon::fvoUnbanSnipers,
         {"weapon_scout", "weapon_g3sg1", "weapon_sg550", "weapon_awp"}},
        {&tclWeapon::fvoBanMachineGun, &tclWeapon::fvoUnbanMachineGun, {"weapon_m249"}},
    };
    // The class names whose row ban flag is set, whatever the mask.
    auto fstBanned = [](const tclWeapon& weapons) {
        tstNames banned;
        for (int index = 0; index < tstWeaponAccess::finNumWeapons(weapons); ++index) {
            if (tstWeaponAccess::fstWeapon(weapons, index).vboBanned) {
                banned.insert(tstWeaponAccess::fstWeapon(weapons, index).vtxClassName);
            }
        }
        return banned;
    };
    tstNames allGuns;
    for (const auto& group : groups) {
        // A fresh table per group, so each ban shows only its own members.
        tclWeapon weapons;
        (weapons.*group.vfnBan)();
        EXPECT_EQ(fstBanned(weapons), group.vstMembers);
        if (group.vfnUnban != nullptr) {
            // Bans every row first, so the unban can only lift the group's own members.
            weapons.fvoBanAllWeapons();
            (weapons.*group.vfnUnban)();
            EXPECT_EQ(fstBanned(weapons).size(), 27 - group.vstMembers.size());
        }
        // The union of the six groups, checked against fvoBanAllGuns below.
        allGuns.insert(group.vstMembers.begin(), group.vstMembers.end());
    }
    tclWeapon weapons;
    weapons.fvoBanAllGuns();
    EXPECT_EQ(fstBanned(weapons), allGuns);
    // 27 rows minus the knife, the C4 and the three grenades leaves 22.
    EXPECT_EQ(allGuns.size(), 22u);
    weapons.fvoBanAllWeapons();
    EXPECT_EQ(fstBanned(weapons).size(), 27u);
}

// Unlike fvoSetRegularWar, the reset leaves the rank preference as it finds it.
TEST(WeaponBans, ResetLiftsEveryBanAndKeepsTheTargetsAndTheRankPreference) {
    tclWeapon table;
    // A mask the reset must keep, on the table and on each row.
    table.fvoSetGlobalWeaponBanFlag(cinBanTargetBots | cinBanTargetClan);
    table.fvoSetPistolWar();
    // Fatal, since the last check only means something if the preset turned rank off.
    ASSERT_FALSE(table.fboUsesWeaponRank());
    // Lifts every ban and sets mode 0 with the regular text.
    table.fvoResetWarMode();
    for (int index = 0; index < tstWeaponAccess::finNumWeapons(table); ++index) {
        EXPECT_FALSE(tstWeaponAccess::fstWeapon(table, index).vboBanned);
    }
    EXPECT_EQ(tstWeaponAccess::finWarMode(table), 0);
    EXPECT_EQ(table.ftxGetWarModeText(), "Regular war mode in effect.");
    EXPECT_EQ(tstWeaponAccess::finBanTargets(table), cinBanTargetBots | cinBanTargetClan);
    // Row 5, the P228, stands for the per-row masks.
    EXPECT_EQ(tstWeaponAccess::fstWeapon(table, 5).vinBanTargets,
              cinBanTargetBots | cinBanTargetClan);
    EXPECT_FALSE(table.fboUsesWeaponRank());
}

TEST(WeaponBans, IndexAccessorsAnswerOnlyForWeaponsOfTheTable) {
    const tclWeapon table;
    // Valid indices run 0 to 26 for the classic table.
    EXPECT_TRUE(table.fboValidIndex(0));
    EXPECT_FALSE(table.fboValidIndex(27));
    EXPECT_EQ(table.fptGetWeapon(27), nullptr);
    EXPECT_EQ(table.fptGetWeapon(-1), nullptr);
    // The pointer refers to the stored row itself.
    EXPECT_EQ(table.fptGetWeapon(20), &tstWeaponAccess::fstWeapon(table, 20));
    for (int team : {1, 2}) {
        // The Glock and USP are team 5 and default, so they count as default for both team 1 and
        // team 2.
        EXPECT_TRUE(table.fboIsDefaultWeaponForTeam(finIndex(table, "weapon_glock18"), team));
        EXPECT_TRUE(table.fboIsDefaultWeaponForTeam(finIndex(table, "weapon_usp"), team));
        EXPECT_FALSE(table.fboIsDefaultWeaponForTeam(finIndex(table, "weapon_deagle"), team));
    }
    // The knife, row 0, is a default weapon; -1 is not.
    EXPECT_TRUE(table.fboIsDefaultWeapon(0));
    EXPECT_FALSE(table.fboIsDefaultWeapon(-1));
    // Pistol means category 1 and primary category 2, so the M249 is primary and a grenade is not.
    EXPECT_TRUE(table.fboIsPistol(finIndex(table, "weapon_elite")));
    EXPECT_FALSE(table.fboIsPistol(finIndex(table, "weapon_m3")));
    EXPECT_TRUE(table.fboIsPrimary(finIndex(table, "weapon_m249")));
    EXPECT_FALSE(table.fboIsPrimary(finIndex(table, "weapon_hegrenade")));
}

}  // namespace
