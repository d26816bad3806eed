/*
 * Keeps the per-weapon ban state of the weapon table and answers whether a given player may buy a
 * weapon. Two kinds of state live here. One is a banned flag per weapon, set one class, one group
 * or the whole table at a time. The other is a ban-target mask that the table holds globally and
 * copies onto every weapon. The war-mode code drives the banned flags through the group helpers,
 * while the human checks ask each weapon about its ban targets and decide by clan membership and
 * team. Lookups by class, alias or menu slot hand the found index back to the caller and treat a
 * missing weapon as not banned.
 */
#include <string>

#include "base/debug_trace.h"
#include "base/text_helpers.h"
#include "players/player_util.h"
#include "players/security.h"
#include "weapons/weapon_table.h"

namespace {

constexpr const char* ctxRegularWarText = "Regular war mode in effect.";

enum tenWeaponGroup : int {
    cinGroupPistols,
    cinGroupSmgs,
    cinGroupShotguns,
    cinGroupRifles,
    cinGroupSnipers,
    cinGroupMachineGun,
    cinWeaponGroups,
};

// Six slots fit the largest groups; shorter rows leave trailing slots null, which fvoSetGroupBan
// skips.
struct tstWeaponGroup {
    const char* vtxClassNames[6];
};

// Banned and unbanned one name after the other, in this order. A class the build's table
// lacks (the classic build has no famas or galil) is skipped.
constexpr tstWeaponGroup cstWeaponGroups[cinWeaponGroups] = {
    {{"weapon_elite", "weapon_glock18", "weapon_fiveseven", "weapon_usp", "weapon_p228",
      "weapon_deagle"}},
    {{"weapon_mac10", "weapon_tmp", "weapon_ump45", "weapon_mp5navy", "weapon_p90"}},
    {{"weapon_m3", "weapon_xm1014"}},
    {{"weapon_famas", "weapon_galil", "weapon_ak47", "weapon_m4a1", "weapon_sg552", "weapon_aug"}},
    {{"weapon_scout", "weapon_g3sg1", "weapon_sg550", "weapon_awp"}},
    {{"weapon_m249"}},
};

// A player whose team the model does not tell is on nobody's team, the clan's included.
bool fboOnClanTeam(edict_t* player) {
    const int team = vclPlayerUtil.finGetClientTeam(player);
    const int clanTeam = vclPlayerUtil.finGetClanTeam();
    // A player with no team is never on the clan team, even if the clan team itself is
    // cinTeamNone, so the world-team target applies to that player.
    return team != cinTeamNone && team == clanTeam;
}

}  // namespace

// Returns true when fboCountInRange passes. Otherwise it logs which side the count fell on, and
// the caller skips its loop. Example: a count of 0 from fvoSetAllWeaponBan logs "ERROR
// (tclWeapon::fvoSetAllWeaponBan) vinNumWeapons is below the valid range: 0".
bool tclWeapon::fboCheckCount(const char* operation) const {
    if (fboCountInRange()) return true;
    const std::string prefix =
        std::string("ERROR (tclWeapon::") + operation + ") vinNumWeapons is ";
    vclGeneralLog.fvoWrite(prefix + (vinNumWeapons <= 0 ? "below" : "above") +
                           " the valid range: " + std::to_string(vinNumWeapons));
    return false;
}

void tclWeapon::fvoSetGlobalWeaponBanFlag(std::uint16_t mask) {
    // The table-wide mask is stored before the count check, so it is kept even when the per-weapon
    // copy is skipped.
    vinBanTargets = mask;
    if (!fboCheckCount("fvoSetGlobalWeaponBanFlag")) return;
    for (int index = 0; index < vinNumWeapons; ++index) vstWeapons[index].vinBanTargets = mask;
}

void tclWeapon::fvoAddGlobalBanTarget(std::uint16_t mask) {
    // Adds bits to the global mask and copies the whole mask onto every weapon, replacing any mask
    // a weapon held of its own.
    vinBanTargets = static_cast<std::uint16_t>(vinBanTargets | mask);
    fvoApplyBanTargets();
}

void tclWeapon::fvoApplyBanTargets() {
    fvoSetGlobalWeaponBanFlag(vinBanTargets);
}

bool tclWeapon::fboHasBanTarget(std::uint16_t mask) const {
    return fboAllFlagsSet(vinBanTargets, mask);
}

void tclWeapon::fvoSetAllWeaponBan(bool banned) {
    // Touches every weapon in the table, not only the grouped guns, so the knife and grenades are
    // included.
    if (!fboCheckCount("fvoSetAllWeaponBan")) return;
    for (int index = 0; index < vinNumWeapons; ++index) vstWeapons[index].vboBanned = banned;
}

void tclWeapon::fvoBanAllWeapons() {
    fvoSetAllWeaponBan(true);
}

void tclWeapon::fvoSetWeaponBan(std::string_view className, bool banned) {
    const int index = finFindWeaponByClassName(className);
    // A class not found (negative index) is ignored, which is how group names missing from this
    // build are skipped.
    if (index >= 0) vstWeapons[index].vboBanned = banned;
}

void tclWeapon::fvoBanWeapon(std::string_view className) {
    fvoSetWeaponBan(className, true);
}

void tclWeapon::fvoUnbanWeapon(std::string_view className) {
    fvoSetWeaponBan(className, false);
}

void tclWeapon::fvoSetGroupBan(int group, bool banned) {
    // No range check on group; callers pass one of the group constants below cinWeaponGroups.
    for (const char* className : cstWeaponGroups[group].vtxClassNames) {
        if (className != nullptr) fvoSetWeaponBan(className, banned);
    }
}

void tclWeapon::fvoBanPistols() {
    fvoSetGroupBan(cinGroupPistols, true);
}

void tclWeapon::fvoUnbanPistols() {
    fvoSetGroupBan(cinGroupPistols, false);
}

void tclWeapon::fvoBanSmgs() {
    fvoSetGroupBan(cinGroupSmgs, true);
}

void tclWeapon::fvoUnbanSmgs() {
    fvoSetGroupBan(cinGroupSmgs, false);
}

void tclWeapon::fvoBanShotguns() {
    fvoSetGroupBan(cinGroupShotguns, true);
}

void tclWeapon::fvoUnbanShotguns() {
    fvoSetGroupBan(cinGroupShotguns, false);
}

void tclWeapon::fvoBanRifles() {
    fvoSetGroupBan(cinGroupRifles, true);
}

void tclWeapon::fvoBanSnipers() {
    fvoSetGroupBan(cinGroupSnipers, true);
}

void tclWeapon::fvoUnbanSnipers() {
    fvoSetGroupBan(cinGroupSnipers, false);
}

void tclWeapon::fvoBanMachineGun() {
    fvoSetGroupBan(cinGroupMachineGun, true);
}

void tclWeapon::fvoUnbanMachineGun() {
    fvoSetGroupBan(cinGroupMachineGun, false);
}

void tclWeapon::fvoBanAllGuns() {
    fvoBanPistols();
    fvoBanSmgs();
    fvoBanShotguns();
    fvoBanRifles();
    fvoBanSnipers();
    fvoBanMachineGun();
}

void tclWeapon::fvoResetWarMode() {
    // Does not touch vboUseWeaponRank or the ban-target masks; callers set rank use themselves.
    fvoSetAllWeaponBan(false);
    vinWarMode = cinWarRegular;
    vtxWarModeText = ctxRegularWarText;
}

bool tclWeapon::fboIsWeaponBanned(std::string_view className) const {
    const int index = finFindWeaponByClassName(className);
    // An unknown class counts as not banned.
    return index >= 0 && vstWeapons[index].vboBanned;
}

bool tclWeapon::fboIsWeaponBannedForBots(std::string_view className) const {
    return fboIsIndexBannedForBots(finFindWeaponByClassName(className));
}

bool tclWeapon::fboIsIndexBannedForBots(int index) const {
    return fboValidIndex(index) && vstWeapons[index].fboIsBannedForBots();
}

bool tclWeapon::fboIsBannedForHuman(edict_t* player, int index) const {
    // Both human checks return false (not banned) for a bad index or for a player the player
    // utility does not accept, before any target is tested.
    if (!fboValidIndex(index)) return false;
    if (!vclPlayerUtil.fboIsHuman(player)) return false;
    return fboIsBannedForTargets(player, vstWeapons[index]);
}

bool tclWeapon::fboIsBannedForHumanClient(edict_t* player, int index) const {
    if (!fboValidIndex(index)) return false;
    if (!vclPlayerUtil.fboIsHumanClient(player)) return false;
    return fboIsBannedForTargets(player, vstWeapons[index]);
}

bool tclWeapon::fboIsBannedForTargets(edict_t* player, const tstWeapon& weapon) const {
    // Checks run in order and the first matching target bans. Clan and world split players by clan
    // membership, while clan team and world team split them by team, so a weapon banned for both
    // halves of one pair is banned for every human. Example: a mask with only the world-team
    // target bans any player not on the clan team, including one with no team, and lets clan-team
    // players buy.
    if (weapon.fboIsBannedFor(cinBanTargetHumans)) return true;
    if (weapon.fboIsBannedFor(cinBanTargetClan) && vclSecurity.fboIsClanMember(player)) return true;
    if (weapon.fboIsBannedFor(cinBanTargetWorld) && !vclSecurity.fboIsClanMember(player)) {
        return true;
    }
    if (weapon.fboIsBannedFor(cinBanTargetClanTeam) && fboOnClanTeam(player)) return true;
    if (weapon.fboIsBannedFor(cinBanTargetWorldTeam) && !fboOnClanTeam(player)) return true;
    return false;
}

bool tclWeapon::fboIsClassBannedForHuman(edict_t* player, std::string_view className,
                                         int& index) const {
    // index is written before the check, so the caller gets the lookup result, possibly invalid,
    // even when the answer is false.
    index = finFindWeaponByClassName(className);
    return fboIsBannedForHumanClient(player, index);
}

bool tclWeapon::fboIsAliasBannedForHuman(edict_t* player, std::string_view alias,
                                         int& index) const {
    index = finFindWeaponByAlias(alias);
    return fboIsBannedForHumanClient(player, index);
}

bool tclWeapon::fboIsMenuChoiceBanned(edict_t* player, int menu, int item, int& index) const {
    // The player's team goes into the menu lookup along with menu and item; as with the other
    // lookups, index is set whether or not the weapon is banned.
    index = finFindWeaponByMenu(vclPlayerUtil.finGetClientTeam(player), menu, item);
    return fboIsBannedForHumanClient(player, index);
}
