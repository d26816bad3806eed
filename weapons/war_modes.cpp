/*
 * Turns a war mode number into a series of ban and unban steps on the weapon table, then records
 * the chosen mode and its message. Each preset in cstWarModes holds up to seven steps. A step
 * names either a whole group of weapons or one class by its short name. fvoSetWarMode picks the
 * preset at index mode - 1 and clears old bans first, except for the nade war, then runs the steps
 * in order so later steps override earlier ones. A static_assert ties the table's row order to the
 * mode numbers, so a new mode needs its row added in number order.
 */
#include <string>

#include "weapons/weapon_table.h"

namespace {

// One step of a war mode: a group, a class, or every weapon of the table.
enum tenWarStep : int {
    // Zero on purpose: unused slots of a preset's seven-step array are value-initialized, so they
    // read as cinStepEnd and do nothing when applied.
    cinStepEnd = 0,
    cinStepBanAllGuns,
    cinStepBanEverything,
    cinStepUnbanPistols,
    cinStepUnbanSmgs,
    cinStepBanSmgs,
    cinStepBanShotguns,
    cinStepUnbanShotguns,
    cinStepBanRifles,
    cinStepBanSnipers,
    cinStepUnbanSnipers,
    cinStepBanMachineGun,
    cinStepUnbanMachineGun,
    // The two single-class steps; they are the only kinds whose vtxWeapon is read.
    cinStepBan,
    cinStepUnban,
};

struct tstWarStep {
    tenWarStep venKind;
    // For a class step, the class after "weapon_".
    const char* vtxWeapon = nullptr;
};

// vinNumber must equal the row's position plus one, as fboNumberedInOrder checks; vstSteps holds
// at most seven steps, and the light arms row uses all seven.
struct tstWarMode {
    int vinNumber;
    const char* vtxText;
    tstWarStep vstSteps[7];
};

// Bans the six gun groups only; the knife, grenades and any class outside the groups keep their
// ban state, which after the reset in fvoSetWarMode is unbanned.
constexpr tstWarStep cstAllGuns{cinStepBanAllGuns};
constexpr tstWarStep cstPistols{cinStepUnbanPistols};

// Takes the class name without its prefix, e.g. "deagle", which fvoSetWarMode turns into
// "weapon_deagle" when the step runs. Only the pointer is stored, so the text must outlive the
// table; string literals do.
constexpr tstWarStep fstBan(const char* weapon) {
    return {cinStepBan, weapon};
}

constexpr tstWarStep fstUnban(const char* weapon) {
    return {cinStepUnban, weapon};
}

// Every preset but the nade war starts from a reset; its steps follow in order.
constexpr tstWarMode cstWarModes[] = {
    {cinWarKnife, "Buy limited to: Knife only", {cstAllGuns, fstUnban("knife")}},
    {cinWarPistol, "Buy limited to: All pistols only.", {cstAllGuns, cstPistols}},
    {cinWarDeagle,
     "Buy limited to: Desert Eagle (deagle) pistol only.",
     {cstAllGuns, fstUnban("deagle")}},
    {cinWarGlockUsp,
     "Buy limited to: Glock and USP pistols only.",
     {cstAllGuns, fstUnban("glock18"), fstUnban("usp")}},
    {cinWarGlock, "Buy limited to: Glock pistol only.", {cstAllGuns, fstUnban("glock18")}},
    {cinWarUsp, "Buy limited to: USP pistol only.", {cstAllGuns, fstUnban("usp")}},
    {cinWarDual57,
     "Buy limited to: Dual Berettas + Five Seven pistols only.",
     {cstAllGuns, fstUnban("elite"), fstUnban("fiveseven")}},
    {cinWarP228, "Buy limited to: P228 pistol only.", {cstAllGuns, fstUnban("p228")}},
    {cinWarLightPistol,
     "Buy limited to: Light pistols only - No deagle.",
     {cstAllGuns, cstPistols, fstBan("deagle")}},
    {cinWarLightSub,
     "Buy limited to: Submachine guns only - No MP5 or P90.",
     {cstAllGuns,
      cstPistols,
      {cinStepUnbanSmgs},
      fstBan("mp5navy"),
      fstBan("p90"),
      fstBan("deagle")}},
    {cinWarUzi,
     "Buy limited to: MAC-10 and TMP submachine guns + Glock and USP Pistols.",
     {cstAllGuns, fstUnban("glock18"), fstUnban("usp"), fstUnban("mac10"), fstUnban("tmp")}},
    {cinWarUmp,
     "Buy limited to: Universal Machine Pistol + Glock and USP Pistols.",
     {cstAllGuns, fstUnban("glock18"), fstUnban("usp"), fstUnban("ump45")}},
    {cinWarP90,
     "Buy limited to: P90 submachine gun only + Glock and USP Pistols.",
     {cstAllGuns, fstUnban("glock18"), fstUnban("usp"), fstUnban("p90")}},
    {cinWarMp5,
     "Buy limited to: MP5 Navy submachine gun only + Glock and USP Pistols.",
     {cstAllGuns, fstUnban("glock18"), fstUnban("usp"), fstUnban("mp5navy")}},
    {cinWarSub,
     "Buy limited to: All submachine guns and pistols only.",
     {cstAllGuns, cstPistols, {cinStepUnbanSmgs}}},
    {cinWarPump,
     "Buy limited to: Pump shotgun and pistols only - No auto shotgun or deagle.",
     {cstAllGuns, cstPistols, fstBan("deagle"), fstUnban("m3")}},
    {cinWarShotgun,
     "Buy limited to: All shotguns and pistols only -  No deagle.",
     {cstAllGuns, cstPistols, fstBan("deagle"), {cinStepUnbanShotguns}}},
    {cinWarAutoShotgun,
     "Buy limited to: auto shotgun and pistols only -  No deagle.",
     {cstAllGuns, cstPistols, fstBan("deagle"), fstUnban("xm1014")}},
    {cinWarLightArms,
     "Buy limited to: Scout, MAC-10, TMP, UMP and all pistols except deagle.",
     {{cinStepBanRifles},
      {cinStepBanSnipers},
      {cinStepBanMachineGun},
      fstBan("deagle"),
      fstBan("mp5navy"),
      fstBan("p90"),
      fstUnban("scout")}},
    {cinWarSmallArms,
     "Buy limited to: All weapons except AWP and heavy rifles.",
     {{cinStepBanRifles}, fstBan("awp")}},
    {cinWarHeavyArms,
     "Buy limited to: AWP, Para machine gun, AK-47, Colt M4A1 and all pistols.",
     {{cinStepBanShotguns},
      {cinStepBanSmgs},
      {cinStepBanSnipers},
      fstUnban("awp"),
      fstUnban("deagle")}},
    {cinWarScout,
     "Buy limited to: Scout sniper rifle and all pistols only.",
     {cstAllGuns, cstPistols, fstUnban("scout")}},
    {cinWarSnipe,
     "Buy limited to: All sniper rifles and all pistols only.",
     {cstAllGuns, cstPistols, {cinStepUnbanSnipers}}},
    {cinWarLightSnipe,
     "Buy limited to: Sniper rifles and all pistols only - No AWP rifle.",
     {cstAllGuns, cstPistols, {cinStepUnbanSnipers}, fstBan("awp")}},
    {cinWarAwp,
     "Buy limited to: AWP rifle + Glock and USP Pistols.",
     {cstAllGuns, fstUnban("glock18"), fstUnban("usp"), fstUnban("awp")}},
    {cinWarPara,
     "Buy limited to: PARA Machine gun and all pistols only.",
     {cstAllGuns, cstPistols, {cinStepUnbanMachineGun}}},
    {cinWarSg522Aug,
     "Buy limited to: SG-552 Commando, Steyr Aug and all pistols.",
     {cstAllGuns, cstPistols, fstUnban("sg552"), fstUnban("aug")}},
    {cinWarAk47Colt,
     "Buy limited to: AK-47, Colt M4A1 and all pistols.",
     {cstAllGuns, cstPistols, fstUnban("ak47"), fstUnban("m4a1")}},
    {cinWarHk550Snipe,
     "Buy limited to: H&K and Sig 550 sniper rifles, and all pistols.",
     {cstAllGuns, cstPistols, fstUnban("g3sg1"), fstUnban("sg550")}},
    {cinWarNade,
     "Buy limited to: Nades only",
     {{cinStepBanEverything},
      fstUnban("hegrenade"),
      fstUnban("flashbang"),
      fstUnban("smokegrenade")}},
    {cinWarFamasGalil,
     "Buy limited to: Famas and Galil assault rifles and all pistols.",
     {cstAllGuns, cstPistols, fstUnban("galil"), fstUnban("famas")}},
};

// Checks at compile time that row i carries mode number i + 1, so cstWarModes[mode - 1] in
// fvoSetWarMode finds the right preset, and that the table has exactly cinWarModes - 1 rows, one
// per mode from 1 up.
constexpr bool fboNumberedInOrder() {
    for (int i = 0; i < cinWarModes - 1; ++i) {
        if (cstWarModes[i].vinNumber != i + 1) return false;
    }
    return sizeof cstWarModes / sizeof cstWarModes[0] == cinWarModes - 1;
}
static_assert(fboNumberedInOrder());

}  // namespace

// Regular war turns weapon rank back on, which every preset turns off, and clears every ban
// through fvoResetWarMode, which also records the regular mode and its text.
void tclWeapon::fvoSetRegularWar() {
    vboUseWeaponRank = true;
    fvoResetWarMode();
}

void tclWeapon::fvoSetWarMode(int mode) {
    if (mode == cinWarRegular) {
        fvoSetRegularWar();
        return;
    }
    // Numbers outside 1 to cinWarModes - 1 leave bans, rank use and the recorded mode untouched.
    if (mode < 1 || mode >= cinWarModes) return;
    const tstWarMode& preset = cstWarModes[mode - 1];
    vboUseWeaponRank = false;
    // The nade war bans every weapon anyway.
    if (mode != cinWarNade) fvoResetWarMode();
    // All seven slots are visited; cinStepEnd only leaves the switch, not the loop, so a filled
    // step after an empty one would still run. Order matters: in the light pistol war, banning all
    // guns, then unbanning the six pistols, then banning deagle leaves five pistols buyable.
    // Swapping the last two steps would leave all six.
    for (const tstWarStep& step : preset.vstSteps) {
        switch (step.venKind) {
            case cinStepEnd:
                break;
            case cinStepBanAllGuns:
                fvoBanAllGuns();
                break;
            case cinStepBanEverything:
                fvoBanAllWeapons();
                break;
            case cinStepUnbanPistols:
                fvoUnbanPistols();
                break;
            case cinStepUnbanSmgs:
                fvoUnbanSmgs();
                break;
            case cinStepBanSmgs:
                fvoBanSmgs();
                break;
            case cinStepBanShotguns:
                fvoBanShotguns();
                break;
            case cinStepUnbanShotguns:
                fvoUnbanShotguns();
                break;
            case cinStepBanRifles:
                fvoBanRifles();
                break;
            case cinStepBanSnipers:
                fvoBanSnipers();
                break;
            case cinStepUnbanSnipers:
                fvoUnbanSnipers();
                break;
            case cinStepBanMachineGun:
                fvoBanMachineGun();
                break;
            case cinStepUnbanMachineGun:
                fvoUnbanMachineGun();
                break;
            case cinStepBan:
                // A class the table does not hold is skipped by the lookup in fvoSetWeaponBan, so
                // the step does nothing.
                fvoBanWeapon(std::string("weapon_") + step.vtxWeapon);
                break;
            case cinStepUnban:
                fvoUnbanWeapon(std::string("weapon_") + step.vtxWeapon);
                break;
        }
    }
    // Set after the steps because fvoResetWarMode, called above, overwrote both with the regular
    // mode's values.
    vinWarMode = mode;
    vtxWarModeText = preset.vtxText;
}
