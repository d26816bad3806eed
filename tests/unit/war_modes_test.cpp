// The war modes: each preset's number, text and what it leaves buyable.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/weapon_table_access.h"
#include "weapons/weapon_table.h"

namespace {

using tstNames = std::set<std::string>;

// What stays unbanned besides the three grenades, by short name.
tstNames fstUnbanned(const tclWeapon& table) {
    // Walks only the table's counted rows, so the empty slots after the last weapon never reach
    // the set.
    tstNames names;
    for (int index = 0; index < tstWeaponAccess::finNumWeapons(table); ++index) {
        const tstWeapon& weapon = tstWeaponAccess::fstWeapon(table, index);
        // Grenade rows are left out here because fboGrenadesUnbanned checks them by class name, so
        // each expected set lists only what a preset leaves besides them.
        if (weapon.vboBanned || weapon.vinCategory == cinCategoryGrenade) continue;
        // Drops the seven-character "weapon_" prefix, so "weapon_glock18" is stored as "glock18";
        // every counted row's class name starts with that prefix, and a shorter name would make
        // substr throw.
        names.insert(weapon.vtxClassName.substr(7));
    }
    return names;
}

// Asks through the table's own look-up by class name rather than reading the row flags, and stops
// at the first banned grenade.
bool fboGrenadesUnbanned(const tclWeapon& table) {
    // The same three classes the fstUnbanned filter skips by category.
    for (const char* grenade : {"weapon_flashbang", "weapon_hegrenade", "weapon_smokegrenade"}) {
        if (table.fboIsWeaponBanned(grenade)) return false;
    }
    return true;
}

// Short names of the six category-1 rows of the classic table.
const tstNames cstPistols = {"glock18", "usp", "p228", "elite", "fiveseven", "deagle"};
// The same pistols without the deagle; several presets below leave this set plus their own guns.
const tstNames cstLightPistols = {"glock18", "usp", "p228", "elite", "fiveseven"};

// Takes the left set by value and merges the right into that copy, so constant sets stay
// untouched; names present in both appear once, as in any std::set.
tstNames operator+(tstNames a, const tstNames& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// One preset: the setter to call, the war number and text it must store, and the short names it
// must leave unbanned besides the knife, the C4 and the grenades.
struct tstWarCase {
    // A member pointer to a setter taking no arguments, called in the test as
    // (table.*war.vfnSet)().
    void (tclWeapon::*vfnSet)();
    int vinNumber;
    const char* vtxText;
    tstNames vstUnbanned;
};

// The knife and the C4 are never banned by a gun group, so they stay unbanned in every mode
// but the nade war.
const tstNames cstNeverGuns = {"knife", "c4"};

// Ordered by war number, 1 to 31, one entry per number. The knife war's empty set still yields
// knife and c4, which the test adds back; the nade war's empty set yields nothing. The Famas and
// Galil war expects only pistols because the classic table has no row for either rifle.
const tstWarCase cstWarCases[] = {
    {&tclWeapon::fvoSetKnifeWar, 1, "Buy limited to: Knife only", {}},
    {&tclWeapon::fvoSetPistolWar, 2, "Buy limited to: All pistols only.", cstPistols},
    {&tclWeapon::fvoSetDeagleWar,
     3,
     "Buy limited to: Desert Eagle (deagle) pistol only.",
     {"deagle"}},
    {&tclWeapon::fvoSetGlockUspWar,
     4,
     "Buy limited to: Glock and USP pistols only.",
     {"glock18", "usp"}},
    {&tclWeapon::fvoSetGlockWar, 5, "Buy limited to: Glock pistol only.", {"glock18"}},
    {&tclWeapon::fvoSetUspWar, 6, "Buy limited to: USP pistol only.", {"usp"}},
    {&tclWeapon::fvoSetDual57War,
     7,
     "Buy limited to: Dual Berettas + Five Seven pistols only.",
     {"elite", "fiveseven"}},
    {&tclWeapon::fvoSetP228War, 8, "Buy limited to: P228 pistol only.", {"p228"}},
    {&tclWeapon::fvoSetLightPistolWar, 9, "Buy limited to: Light pistols only - No deagle.",
     cstLightPistols},
    {&tclWeapon::fvoSetLightSubWar, 10, "Buy limited to: Submachine guns only - No MP5 or P90.",
     cstLightPistols + tstNames{"mac10", "tmp", "ump45"}},
    {&tclWeapon::fvoSetUziWar,
     11,
     "Buy limited to: MAC-10 and TMP submachine guns + Glock and USP Pistols.",
     {"glock18", "usp", "mac10", "tmp"}},
    {&tclWeapon::fvoSetUmpWar,
     12,
     "Buy limited to: Universal Machine Pistol + Glock and USP Pistols.",
     {"glock18", "usp", "ump45"}},
    {&tclWeapon::fvoSetP90War,
     13,
     "Buy limited to: P90 submachine gun only + Glock and USP Pistols.",
     {"glock18", "usp", "p90"}},
    {&tclWeapon::fvoSetMp5War,
     14,
     "Buy limited to: MP5 Navy submachine gun only + Glock and USP Pistols.",
     {"glock18", "usp", "mp5navy"}},
    {&tclWeapon::fvoSetSubWar, 15, "Buy limited to: All submachine guns and pistols only.",
     cstPistols + tstNames{"mac10", "tmp", "ump45", "mp5navy", "p90"}},
    {&tclWeapon::fvoSetPumpWar, 16,
     "Buy limited to: Pump shotgun and pistols only - No auto shotgun or deagle.",
     cstLightPistols + tstNames{"m3"}},
    {&tclWeapon::fvoSetShotgunWar, 17,
     "Buy limited to: All shotguns and pistols only -  No deagle.",
     cstLightPistols + tstNames{"m3", "xm1014"}},
    {&tclWeapon::fvoSetAutoShotgunWar, 18,
     "Buy limited to: auto shotgun and pistols only -  No deagle.",
     cstLightPistols + tstNames{"xm1014"}},
    {&tclWeapon::fvoSetLightArmsWar, 19,
     "Buy limited to: Scout, MAC-10, TMP, UMP and all pistols except deagle.",
     cstLightPistols + tstNames{"m3", "xm1014", "mac10", "tmp", "ump45", "scout"}},
    {&tclWeapon::fvoSetSmallArmsWar, 20, "Buy limited to: All weapons except AWP and heavy rifles.",
     cstPistols + tstNames{"m3", "xm1014", "mac10", "tmp", "ump45", "mp5navy", "p90", "scout",
                           "g3sg1", "sg550", "m249"}},
    {&tclWeapon::fvoSetHeavyArmsWar, 21,
     "Buy limited to: AWP, Para machine gun, AK-47, Colt M4A1 and all pistols.",
     cstPistols + tstNames{"ak47", "m4a1", "sg552", "aug", "awp", "m249"}},
    {&tclWeapon::fvoSetScoutWar, 22, "Buy limited to: Scout sniper rifle and all pistols only.",
     cstPistols + tstNames{"scout"}},
    {&tclWeapon::fvoSetSnipeWar, 23, "Buy limited to: All sniper rifles and all pistols only.",
     cstPistols + tstNames{"scout", "g3sg1", "sg550", "awp"}},
    {&tclWeapon::fvoSetLightSnipeWar, 24,
     "Buy limited to: Sniper rifles and all pistols only - No AWP rifle.",
     cstPistols + tstNames{"scout", "g3sg1", "sg550"}},
    {&tclWeapon::fvoSetAwpWar,
     25,
     "Buy limited to: AWP rifle + Glock and USP Pistols.",
     {"glock18", "usp", "awp"}},
    {&tclWeapon::fvoSetParaWar, 26, "Buy limited to: PARA Machine gun and all pistols only.",
     cstPistols + tstNames{"m249"}},
    {&tclWeapon::fvoSetSg522AugWar, 27,
     "Buy limited to: SG-552 Commando, Steyr Aug and all pistols.",
     cstPistols + tstNames{"sg552", "aug"}},
    {&tclWeapon::fvoSetAk47ColtWar, 28, "Buy limited to: AK-47, Colt M4A1 and all pistols.",
     cstPistols + tstNames{"ak47", "m4a1"}},
    {&tclWeapon::fvoSetHk550SnipeWar, 29,
     "Buy limited to: H&K and Sig 550 sniper rifles, and all pistols.",
     cstPistols + tstNames{"g3sg1", "sg550"}},
    {&tclWeapon::fvoSetNadeWar, 30, "Buy limited to: Nades only", {}},
    {&tclWeapon::fvoSetFamasGalilWar, 31,
     "Buy limited to: Famas and Galil assault rifles and all pistols.", cstPistols},
};
// A new war mode has its case here too.
static_assert(sizeof cstWarCases / sizeof cstWarCases[0] == cinWarModes - 1,
              "every war mode but the regular one has its case");

// Each preset from a table with other bans in force: nothing of those remains, the targets
// stay, and the bots lose their rank preference.
TEST(WarModes, EachPresetSetsItsNumberTextAndBansWhateverCameBefore) {
    // Each case runs on a table of its own, so no ban from one preset can leak into the next.
    for (const tstWarCase& war : cstWarCases) {
        // Labels any failure with the preset's text, since every case runs inside the same test.
        SCOPED_TRACE(war.vtxText);
        tclWeapon table;
        // A target mask of two targets, checked again at the end to show that presets do not touch
        // it.
        table.fvoSetGlobalWeaponBanFlag(cinBanTargetBots | cinBanTargetWorld);
        // A previous preset whose bans must all be replaced by the one under test.
        table.fvoSetSnipeWar();
        // A grenade ban the preset has to lift, or fboGrenadesUnbanned fails below.
        table.fvoBanWeapon("weapon_hegrenade");
        // Turned on so the check further down proves the preset switches it off.
        table.fvoSetUseWeaponRank(true);
        (table.*war.vfnSet)();
        // The stored number must equal the case's number from the table, 1 to 31.
        EXPECT_EQ(tstWeaponAccess::finWarMode(table), war.vinNumber);
        EXPECT_EQ(table.ftxGetWarModeText(), war.vtxText);
        // The nade war is the one case that also bans the knife and the C4, so only there
        // cstNeverGuns is not added to the expected set.
        const bool nade = war.vinNumber == cinWarNade;
        EXPECT_EQ(fstUnbanned(table), nade ? war.vstUnbanned : war.vstUnbanned + cstNeverGuns);
        EXPECT_TRUE(fboGrenadesUnbanned(table));
        EXPECT_FALSE(table.fboUsesWeaponRank());
        // The mask set before the preset must come out unchanged.
        EXPECT_EQ(tstWeaponAccess::finBanTargets(table), cinBanTargetBots | cinBanTargetWorld);
    }
}

// Starts from the nade war, where even the knife and the C4 are banned, to show that the regular
// war lifts those bans too.
TEST(WarModes, TheRegularWarLiftsEveryBanAndRestoresTheRankPreference) {
    tclWeapon table;
    // Every target, so the knife and C4 bans show up in the bot checks below.
    table.fvoSetGlobalWeaponBanFlag(cinBanTargetAll);
    table.fvoSetNadeWar();
    EXPECT_TRUE(table.fboIsWeaponBannedForBots("weapon_knife"));
    EXPECT_TRUE(table.fboIsWeaponBannedForBots("weapon_c4"));
    table.fvoSetRegularWar();
    // The regular war is number 0, the one mode without a case in cstWarCases.
    EXPECT_EQ(tstWeaponAccess::finWarMode(table), 0);
    EXPECT_EQ(table.ftxGetWarModeText(), "Regular war mode in effect.");
    EXPECT_TRUE(table.fboUsesWeaponRank());
    // 27 rows minus the three grenades fstUnbanned skips gives 24, so every non-grenade row is
    // unbanned.
    EXPECT_EQ(fstUnbanned(table).size(), 24u);
    // Like the presets, the regular war keeps the mask it found.
    EXPECT_EQ(tstWeaponAccess::finBanTargets(table), cinBanTargetAll);
}

}  // namespace
