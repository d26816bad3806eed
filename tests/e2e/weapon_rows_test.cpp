// The weapon table of the build as the loaded library holds it: every row against the
// expected rows of the build's engine, and the buy-menu look-ups that the two engines' menus
// answer differently. The suite runs in each configuration.
#include <gtest/gtest.h>

#include <span>

#include "build_config.h"
#include "tests/e2e/inprocess_server.h"
#include "tests/support/weapon_table_access.h"
#include "tests/unit/weapon_expected_rows.h"
#include "weapons/weapon_table.h"

namespace {

// The newer engine's 30 weapons, in table order.
const tstExpectedRow cstNewerRows[] = {
    {"weapon_knife", "Knife", "p_knife", "*n/a*", 0, 5, 6, 0, 0, 1, 0, 0, 0, 0, 0.1f, 0.25f, 0.0f,
     0},
    {"weapon_c4", "Bomb - C4 Explosive", "p_c4", "*n/a*", 0, 5, 5, 0, 0, 1, 0, 0, 0, 0, 0.0f, 0.0f,
     0.0f, 0},
    {"weapon_glock18", "Pistol - Glock 18", "p_glock18", "glock", 400, 5, 1, 1, 1, 1, 1, 1, 1, 1,
     0.15f, 0.25f, 0.0f, 0},
    {"weapon_usp", "Pistol - USP .45", "p_usp", "usp", 500, 5, 1, 1, 1, 1, 1, 2, 1, 2, 0.15f, 0.25f,
     0.0f, 0},
    {"weapon_deagle", "Pistol - Desert eagle", "p_deagle", "deagle", 650, 5, 1, 2, 1, 0, 1, 4, 1, 4,
     0.25f, 0.5f, 0.0f, 0},
    {"weapon_p228", "Pistol - SIG P228", "p_p228", "p228", 600, 5, 1, 2, 1, 0, 1, 3, 1, 3, 0.15f,
     0.25f, 0.0f, 0},
    {"weapon_elite", "Pistol - Dual Berettas", "p_elite", "elites", 800, 1, 1, 2, 1, 0, 0, 0, 1, 5,
     0.15f, 0.25f, 0.0f, 0},
    {"weapon_fiveseven", "Pistol - FiveSeven", "p_fiveseven", "fn57", 750, 2, 1, 2, 1, 0, 1, 5, 0,
     0, 0.15f, 0.25f, 0.0f, 0},
    {"weapon_m3", "Shotgun pump - M3 super shotgun", "p_m3", "m3", 1700, 5, 2, 0, 1, 0, 2, 1, 2, 1,
     0.15f, 0.25f, 0.0f, 0},
    {"weapon_xm1014", "Shotgun auto - Benneli xm1014", "p_xm1014", "xm1014", 3000, 5, 2, 0, 1, 0, 2,
     2, 2, 2, 0.15f, 0.25f, 0.0f, 0},
    {"weapon_tmp", "Sub - Tactical Machine Pistol", "p_tmp", "tmp", 1250, 2, 2, 0, 1, 0, 3, 1, 0, 0,
     0.25f, 0.5f, 0.0f, 0},
    {"weapon_mac10", "Sub - MAC-10", "p_mac10", "mac10", 1400, 1, 2, 0, 1, 0, 0, 0, 3, 1, 0.25f,
     0.5f, 0.0f, 0},
    {"weapon_mp5navy", "Sub - MP5 Navy", "p_mp5", "mp5", 1500, 5, 2, 1, 1, 0, 3, 2, 3, 2, 0.25f,
     0.5f, 0.0f, 0},
    {"weapon_ump45", "Sub - Universal Machine Pistol", "p_ump45", "ump45", 1700, 5, 2, 0, 1, 0, 3,
     3, 3, 3, 0.25f, 0.5f, 0.0f, 0},
    {"weapon_p90", "Sub - P90", "p_p90", "p90", 2350, 5, 2, 1, 1, 0, 3, 4, 3, 4, 0.25f, 0.5f, 0.0f,
     0},
    {"weapon_galil", "Rifle - Galil", "p_galil", "galil", 2250, 1, 2, 2, 1, 0, 0, 0, 4, 1, 1.0f,
     5.5f, 0.0f, 0},
    {"weapon_famas", "Rifle - Famas", "p_famas", "famas", 2000, 2, 2, 2, 1, 0, 4, 1, 0, 0, 1.0f,
     5.5f, 0.0f, 0},
    {"weapon_ak47", "Rifle - AK 47", "p_ak47", "ak47", 2500, 1, 2, 2, 1, 0, 0, 0, 4, 2, 1.0f, 5.5f,
     0.0f, 0},
    {"weapon_m4a1", "Rifle - Colt M4A1 Carbine", "p_m4a1", "m4a1", 3100, 2, 2, 2, 1, 0, 4, 3, 0, 0,
     1.0f, 5.5f, 0.0f, 0},
    {"weapon_sg552", "Rifle - Commando", "p_sg552", "sg552", 3500, 1, 2, 2, 1, 0, 0, 0, 4, 4, 1.0f,
     5.5f, 0.2f, 1},
    {"weapon_aug", "Rifle - Steyr Aug", "p_aug", "aug", 3500, 2, 2, 2, 1, 0, 4, 4, 0, 0, 1.0f, 5.5f,
     0.2f, 1},
    {"weapon_scout", "Snipe - Scout", "p_scout", "scout", 2750, 5, 2, 1, 1, 0, 4, 2, 4, 3, 1.0f,
     2.5f, 1.85f, 2},
    {"weapon_awp", "Snipe - Artic", "p_awp", "awp", 4750, 5, 2, 2, 1, 0, 4, 6, 4, 5, 1.0f, 2.5f,
     1.85f, 2},
    {"weapon_g3sg1", "Snipe - H&K Sniper Rifle", "p_g3sg1", "g3sg1", 5000, 1, 2, 1, 1, 0, 0, 0, 4,
     6, 1.0f, 2.5f, 0.3f, 2},
    {"weapon_sg550", "Snipe - Sig 550", "p_sg550", "sg550", 4200, 2, 2, 1, 1, 0, 4, 5, 0, 0, 1.0f,
     2.5f, 0.3f, 2},
    {"weapon_m249", "Machinegun - Para", "p_m249", "m249", 5750, 5, 2, 1, 1, 0, 5, 1, 5, 1, 5.0f,
     10.5f, 0.01f, 0},
    {"weapon_flashbang", "Grenade - Flash", "p_flashbang", "flash", 200, 5, 4, 0, 1, 0, 8, 3, 8, 3,
     5.0f, 8.0f, 5.0f, 0},
    {"weapon_hegrenade", "Grenade - Explosive", "p_hegrenade", "hegren", 300, 5, 4, 0, 1, 0, 8, 4,
     8, 4, 5.0f, 8.0f, 5.0f, 0},
    {"weapon_smokegrenade", "Grenade - Smoke", "p_smokegrenade", "Sgren", 300, 5, 4, 0, 1, 0, 8, 5,
     8, 5, 5.0f, 8.0f, 5.0f, 0},
    {"weapon_shield", "Shield", "p_shield", "shield", 2200, 2, 0, 0, 1, 0, 8, 8, 0, 0, 1.0f, 5.5f,
     0.0f, 0},
};

// Picks the expected rows for the build's engine; the span covers the whole array, so its size is
// the row count the loaded library must report, 30 for the newer engine.
std::span<const tstExpectedRow> fspExpectedRows() {
    // When the newer-engine flag is set this returns before the classic rows, so the line after it
    // is reached only in the classic build.
    if constexpr (cboNewerEngine) return cstNewerRows;
    return cstClassicRows;
}

// The fixture holds one in-process server for the whole suite; both tests only read the table, so
// they need no fresh server per case.
class WeaponRows : public tclInProcessTest {
protected:
    // Runs once before the first case of the suite, so the table is loaded before any test reads
    // it.
    static void SetUpTestSuite() { fvoStartServer({.vtxFolderName = "zorv-weapon-rows"}); }
};

TEST_F(WeaponRows, TheLoadedTableHoldsTheRowsOfTheBuildsEngineInOrder) {
    const std::span<const tstExpectedRow> expected = fspExpectedRows();
    // An assertion rather than an expectation: on a count mismatch the case stops, so the loop
    // below never pairs expected rows with slots past the ones the library filled.
    ASSERT_EQ(tstWeaponAccess::finNumWeapons(vclWeapon), static_cast<int>(expected.size()));
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const tstExpectedRow& row = expected[index];
        // Rows are compared by position, so a right row at the wrong place fails as well as a
        // wrong row.
        const tstWeapon& weapon = tstWeaponAccess::fstWeapon(vclWeapon, index);
        // Tags every failure raised inside the row helper with the expected class name, so a
        // mismatch names the row it happened at.
        SCOPED_TRACE(row.vtxClass);
        fvoExpectRow(weapon, row);
    }
    // The slots from the last filled row up to cinMaxWeapons must keep their empty state: no class
    // name, team 5 and not buyable.
    for (int index = tstWeaponAccess::finNumWeapons(vclWeapon); index < cinMaxWeapons; ++index) {
        const tstWeapon& unused = tstWeaponAccess::fstWeapon(vclWeapon, index);
        EXPECT_TRUE(unused.vtxClassName.empty()) << index;
        EXPECT_EQ(unused.vinTeam, 5) << index;
        EXPECT_FALSE(unused.vboBuyable) << index;
    }
}

// Team 1 terrorist, 2 counter-terrorist: each build answers its own engine's menus.
TEST_F(WeaponRows, MenuChoicesAnswerTheBuildsOwnWeapons) {
    // Each case gives a team, a buy menu and an item, with the class each engine's menu should
    // answer there; an empty text means that place sells nothing for that team in that build.
    const struct {
        int vinTeam, vinMenu, vinItem;
        const char* vtxClassic;
        const char* vtxNewer;
    } cases[] = {
        {1, 1, 3, "weapon_deagle", "weapon_p228"},
        {2, 1, 3, "weapon_deagle", "weapon_p228"},
        {1, 4, 1, "weapon_ak47", "weapon_galil"},
        {2, 4, 1, "", "weapon_famas"},
        {2, 8, 8, "", "weapon_shield"},
        {1, 8, 8, "", ""},
        {1, 3, 4, "weapon_mac10", "weapon_p90"},
        {2, 1, 6, "weapon_fiveseven", ""},
    };
    for (const auto& c : cases) {
        // The flag chooses the column for this build, so the same case list checks both
        // configurations.
        const char* expected = cboNewerEngine ? c.vtxNewer : c.vtxClassic;
        // A negative index means the look-up found no weapon at that menu place; for example team
        // 1, menu 8, item 8 finds nothing in either build.
        const int index = vclWeapon.finFindWeaponByMenu(c.vinTeam, c.vinMenu, c.vinItem);
        // A missing weapon is turned into an empty text so it compares equal to an empty
        // expectation. The conditional takes the class name's type, so the comparison is by text
        // and not by pointer. The streamed team, menu and item name the failing case.
        EXPECT_EQ(index < 0 ? "" : tstWeaponAccess::fstWeapon(vclWeapon, index).vtxClassName,
                  expected)
            << c.vinTeam << " " << c.vinMenu << " " << c.vinItem;
    }
}

}  // namespace
