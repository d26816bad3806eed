// The weapon table: the weapons of the build in a fixed order (the position is the weapon
// index everywhere), their ban state and buy windows, the values the game announces for
// them, and beside them the war mode, the ban targets, the bot damage reduction and the
// bots' preference for ranked weapons.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "platform/engine_abi.h"
#include "weapons/weapon_rows.h"

constexpr int cinMaxWeapons = 50;
static_assert(cinMaxWeapons <= 64, "a kept autobuy line holds a bit per weapon index");

// Whom the banned flags restrict; one mask for the whole table.
enum tenBanTarget : std::uint16_t {
    cinBanTargetNone = 0,
    cinBanTargetBots = 1,
    cinBanTargetHumans = 2,
    cinBanTargetClan = 4,
    cinBanTargetWorld = 8,
    cinBanTargetClanTeam = 16,
    cinBanTargetWorldTeam = 32,
    cinBanTargetAll = 63,
};

enum tenWarMode : int {
    cinWarRegular = 0,
    cinWarKnife,
    cinWarPistol,
    cinWarDeagle,
    cinWarGlockUsp,
    cinWarGlock,
    cinWarUsp,
    cinWarDual57,
    cinWarP228,
    cinWarLightPistol,
    cinWarLightSub,
    cinWarUzi,
    cinWarUmp,
    cinWarP90,
    cinWarMp5,
    cinWarSub,
    cinWarPump,
    cinWarShotgun,
    cinWarAutoShotgun,
    cinWarLightArms,
    cinWarSmallArms,
    cinWarHeavyArms,
    cinWarScout,
    cinWarSnipe,
    cinWarLightSnipe,
    cinWarAwp,
    cinWarPara,
    cinWarSg522Aug,
    cinWarAk47Colt,
    cinWarHk550Snipe,
    cinWarNade,
    cinWarFamasGalil,
};
constexpr int cinWarModes = 32;

// What a human pays for picking up a weapon that is banned for him.
enum tenBanPenalty : int {
    cinPenaltyOff = 0,
    cinPenaltyHealthReduced = 1,
    cinPenaltyHealthDropped = 2,
    cinPenaltyTimeBomb = 3,
    cinPenaltySlapSoft = 4,
    cinPenaltySlapHard = 5,
    cinPenaltySlapBitch = 6,
    cinPenaltyExplode = 7,
    cinPenaltyRandom = 8,
};

// The buy menu that the game keeps open for one player, as the game's menu messages to him
// showed it: the game keeps a player's menu until it shows him another.
enum tenBuyMenuState : int {
    // No buy page: no menu, the top buy menu (whose choices buy no weapon) or another menu.
    cinBuyMenuNone = -1,
    // A page of the buy menu (vinMenu), whose every choice is one of its items.
    cinBuyMenuPage = 1,
};
struct tstBuyMenuState {
    int vinState = cinBuyMenuNone;
    // The page open while vinState is cinBuyMenuPage, else 0.
    int vinMenu = 0;
};

// What the newer game keeps of one player's lines to buy from again later ("cl_autobuy",
// "cl_rebuy"): the weapons his kept autobuy line may buy, a bit per weapon index, and the slots
// his kept rebuy text may name (bits of the guard's slot table).
struct tstKeptBuys {
    std::uint64_t vllAutoBuyWeapons = 0;
    unsigned vinRebuySlots = 0;
};

// What one call of the buy action buys.
enum tenBuyKind : int {
    cinBuyEquipment = 0,
    cinBuyPistol = 1,
    cinBuyPrimary = 2,
    cinBuyAll = 7,
};

struct tstWeapon {
    std::string vtxClassName;
    std::string vtxDisplayName;
    std::string vtxModelName;
    bool vboDefaultWeapon = false;
    int vinCategory = 0;
    int vinRank = 0;
    bool vboInitialised = false;
    int vinTeam = 5;
    bool vboBuyable = false;
    float vflHoldTimeMin = 0.0f;
    float vflHoldTimeMax = 0.0f;
    float vflZoomDelay = 0.0f;
    int vinZoomLevels = 0;
    // The row's kinds (tenWeaponKind).
    unsigned vinKinds = 0;
    int vinCtMenu = 0;
    int vinCtItem = 0;
    int vinTeMenu = 0;
    int vinTeItem = 0;
    std::string vtxBuyAlias;
    std::uint16_t vinBanTargets = 0;
    bool vboBanned = false;
    bool vboInGame = false;
    int vinPrice = 0;
    // Opened by the weapon-selection guard when someone buys a weapon banned for bots.
    tstTimer vstBuyWindow;
    // The game's WeaponList values: primary ammo id and maximum, secondary ammo id and
    // maximum, slot, position, weapon id, flags.
    int vinWeaponList[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

    static constexpr int cinWeaponIdValue = 6;

    // Banned, and every bit of the targets in the entry's mask (a mask of 0: banned at all).
    bool fboIsBannedFor(std::uint16_t targets) const;
    bool fboIsBannedForBots() const { return fboIsBannedFor(cinBanTargetBots); }
};

// "models/p_awp.mdl" gives "p_awp".
std::string_view ftxModelBaseName(std::string_view modelPath);
bool fboIsShieldModel(std::string_view baseName);
// "p_shield_deagle" gives "p_deagle"; anything else comes back unchanged.
std::string ftxShieldToWeaponModel(std::string_view baseName);

class tclWeapon {
    // The tests' way in; never part of the library.
    friend struct tstWeaponAccess;

    int vinNumWeapons = 0;
    tstWeapon vstWeapons[cinMaxWeapons];
    int vinWarMode = cinWarRegular;
    std::string vtxWarModeText;
    tstBuyMenuState vstBuyMenu[32];
    tstKeptBuys vstKeptBuys[32];
    std::uint16_t vinBanTargets = cinBanTargetNone;
    // The share of the bots' hits on humans that become misses, 0.0 .. 1.0.
    float vflBotDamageReduction = 0.0f;
    // Whether that share is above 0: one byte that every trace of the game tests.
    bool vboBotDamageReductionOn = false;
    bool vboUseWeaponRank = true;

public:
    tclWeapon();

    // Appends a weapon; false for a class already held or a 51st weapon.
    bool fboAddWeapon(const tstWeaponRow& row);

    // Look-ups: the weapon index, or -1. Texts compare exactly.
    int finFindWeaponByClassName(std::string_view className) const;
    int finFindWeaponByAlias(std::string_view alias) const;
    int finFindWeaponByModel(std::string_view model) const;
    int finFindWeaponById(int weaponId) const;
    int finFindWeaponByMenu(int team, int menu, int item) const;
    // False when no weapon added has a class name or buy alias of the word's first letter (in
    // either case) and length: both look-ups would answer -1.
    bool fboMayNameWeapon(std::string_view word) const;
    // The display name, or "?".
    std::string ftxGetWeaponName(int index) const;
    // Keeps the values of the first WeaponList message for the class; false for a class
    // the table lacks.
    bool fboInitWeapon(std::string_view className, const int (&values)[8]);
    // A weapon of the category for a bot of the team to buy, or -1. The weapon in hand is
    // an index, -1 for none.
    int finGetRandomArm(int team, int category, int weaponInHand, const int& money) const;

    // Ban targets.
    void fvoSetGlobalWeaponBanFlag(std::uint16_t mask);
    void fvoAddGlobalBanTarget(std::uint16_t mask);
    void fvoApplyBanTargets();
    bool fboHasBanTarget(std::uint16_t mask) const;

    // Bans by name, by group and for the whole table.
    void fvoSetAllWeaponBan(bool banned);
    void fvoBanAllWeapons();
    void fvoSetWeaponBan(std::string_view className, bool banned);
    void fvoBanWeapon(std::string_view className);
    void fvoUnbanWeapon(std::string_view className);
    void fvoBanPistols();
    void fvoUnbanPistols();
    void fvoBanSmgs();
    void fvoUnbanSmgs();
    void fvoBanShotguns();
    void fvoUnbanShotguns();
    void fvoBanRifles();
    void fvoBanSnipers();
    void fvoUnbanSnipers();
    void fvoBanMachineGun();
    void fvoUnbanMachineGun();
    void fvoBanAllGuns();
    // Lifts every ban; the targets and the rank preference stay.
    void fvoResetWarMode();

    // Ban tests.
    bool fboIsWeaponBanned(std::string_view className) const;
    bool fboIsWeaponBannedForBots(std::string_view className) const;
    bool fboIsIndexBannedForBots(int index) const;
    bool fboIsBannedForHuman(edict_t* player, int index) const;
    // The same for a client whatever his name: the game takes a nameless client's lines too, so
    // the guard's three tests below judge every client in use without a bot's marks as a human,
    // on the side his model gives.
    bool fboIsBannedForHumanClient(edict_t* player, int index) const;
    bool fboIsClassBannedForHuman(edict_t* player, std::string_view className, int& index) const;
    bool fboIsAliasBannedForHuman(edict_t* player, std::string_view alias, int& index) const;
    bool fboIsMenuChoiceBanned(edict_t* player, int menu, int item, int& index) const;
    // Whether the weapon's buy window has run out (a window never opened counts as run out).
    bool fboIsBuyWindowExpired(int index) const;

    // The weapon-selection guard, for a client-console line whose word is no command: its argc
    // words, lower-cased. True when the line must not reach the game. The game matches its menu
    // and buy words exactly, so for those the guard reads the word as the engine holds it.
    bool fboStopWeaponSelect(edict_t* player, const std::string* argv, int argc);
    // A player put in the server has no menu open.
    void fvoForgetBuyMenu(edict_t* player);
    // A client connecting or put in the server has no kept autobuy line or rebuy text: the game
    // makes him a new record.
    void fvoForgetKeptBuys(edict_t* player);
    // The game showed the player a menu: a ShowMenu part (its text) or a VGUIMenu (its number).
    // The guard keeps the buy page it shows.
    void fvoShowMenuShown(edict_t* player, std::string_view text);
    void fvoVguiMenuShown(edict_t* player, int menu);
    // The text of the war mode in effect.
    const std::string& ftxGetWarModeText() const { return vtxWarModeText; }

    // By weapon index; false or null for an index outside the table.
    bool fboValidIndex(int index) const;
    const tstWeapon* fptGetWeapon(int index) const;
    bool fboIsDefaultWeapon(int index) const;
    bool fboIsDefaultWeaponForTeam(int index, int team) const;
    bool fboIsPistol(int index) const;
    bool fboIsPrimary(int index) const;

    // War modes: the regular war and the 31 presets.
    void fvoSetRegularWar();
    void fvoSetWarMode(int mode);
    void fvoSetKnifeWar() { fvoSetWarMode(cinWarKnife); }
    void fvoSetPistolWar() { fvoSetWarMode(cinWarPistol); }
    void fvoSetDeagleWar() { fvoSetWarMode(cinWarDeagle); }
    void fvoSetGlockUspWar() { fvoSetWarMode(cinWarGlockUsp); }
    void fvoSetGlockWar() { fvoSetWarMode(cinWarGlock); }
    void fvoSetUspWar() { fvoSetWarMode(cinWarUsp); }
    void fvoSetDual57War() { fvoSetWarMode(cinWarDual57); }
    void fvoSetP228War() { fvoSetWarMode(cinWarP228); }
    void fvoSetLightPistolWar() { fvoSetWarMode(cinWarLightPistol); }
    void fvoSetLightSubWar() { fvoSetWarMode(cinWarLightSub); }
    void fvoSetUziWar() { fvoSetWarMode(cinWarUzi); }
    void fvoSetUmpWar() { fvoSetWarMode(cinWarUmp); }
    void fvoSetP90War() { fvoSetWarMode(cinWarP90); }
    void fvoSetMp5War() { fvoSetWarMode(cinWarMp5); }
    void fvoSetSubWar() { fvoSetWarMode(cinWarSub); }
    void fvoSetPumpWar() { fvoSetWarMode(cinWarPump); }
    void fvoSetShotgunWar() { fvoSetWarMode(cinWarShotgun); }
    void fvoSetAutoShotgunWar() { fvoSetWarMode(cinWarAutoShotgun); }
    void fvoSetLightArmsWar() { fvoSetWarMode(cinWarLightArms); }
    void fvoSetSmallArmsWar() { fvoSetWarMode(cinWarSmallArms); }
    void fvoSetHeavyArmsWar() { fvoSetWarMode(cinWarHeavyArms); }
    void fvoSetScoutWar() { fvoSetWarMode(cinWarScout); }
    void fvoSetSnipeWar() { fvoSetWarMode(cinWarSnipe); }
    void fvoSetLightSnipeWar() { fvoSetWarMode(cinWarLightSnipe); }
    void fvoSetAwpWar() { fvoSetWarMode(cinWarAwp); }
    void fvoSetParaWar() { fvoSetWarMode(cinWarPara); }
    void fvoSetSg522AugWar() { fvoSetWarMode(cinWarSg522Aug); }
    void fvoSetAk47ColtWar() { fvoSetWarMode(cinWarAk47Colt); }
    void fvoSetHk550SnipeWar() { fvoSetWarMode(cinWarHk550Snipe); }
    void fvoSetNadeWar() { fvoSetWarMode(cinWarNade); }
    void fvoSetFamasGalilWar() { fvoSetWarMode(cinWarFamasGalil); }

    // Bot damage reduction.
    void fvoSetBotDamageReduction(float value);
    float fflGetBotDamageReduction() const { return vflBotDamageReduction; }
    bool fboBotDamageReductionOn() const { return vboBotDamageReductionOn; }
    void fvoBotDamageTraceFilter(edict_t* shooter, TraceResult* result) const;

    // Whether the bots buy the highest-ranking weapons they can.
    bool fboUsesWeaponRank() const { return vboUseWeaponRank; }
    void fvoSetUseWeaponRank(bool on) { vboUseWeaponRank = on; }

    // Banned-pickup penalties, read from the console variables at each use.
    int finGetBanPenaltyMode() const;
    int finGetBanPenaltyAmount() const;
    void fvoGetBanPenalty(int& mode, int& amount) const;
    void fvoGetRandomBanPenalty(int& mode, int& amount) const;
    void fvoApplyBanPenalty(edict_t* player) const;

private:
    // Per first letter (folded to 0..31), a bit per length (63 for any longer) of the class
    // names and buy aliases added.
    std::uint64_t vinNameShapes[32] = {};
    void fvoAddNameShape(std::string_view name);
    bool fboCountInRange() const { return vinNumWeapons > 0 && vinNumWeapons <= cinMaxWeapons; }
    // Logs the count when it is outside 1..50; true when it is inside.
    bool fboCheckCount(const char* operation) const;
    void fvoSetGroupBan(int group, bool banned);
    // The tests of the targets in the weapon's mask, for a player already known to be human.
    bool fboIsBannedForTargets(edict_t* player, const tstWeapon& weapon) const;
    // Starts the weapon's buy window when it is banned for bots.
    void fvoOpenBuyWindowForBots(int index);
    // The player's record of the menu the game keeps, or null for an index outside 1..32.
    tstBuyMenuState* fptBuyMenu(int playerIndex) {
        return playerIndex >= 1 && playerIndex <= 32 ? &vstBuyMenu[playerIndex - 1] : nullptr;
    }
    tstBuyMenuState* fptBuyMenu(edict_t* player);
    // The same for what the game keeps of his buy lines.
    tstKeptBuys* fptKeptBuys(int playerIndex) {
        return playerIndex >= 1 && playerIndex <= 32 ? &vstKeptBuys[playerIndex - 1] : nullptr;
    }
    // The game's own buying without a menu, on its words "cl_setautobuy", "cl_setrebuy",
    // "cl_autobuy" and "cl_rebuy" as typed (another spelling passes): judged by what the line,
    // or what the game kept for the player, may buy; keeps what a passing line sets.
    bool fboStopKeptBuy(edict_t* player, tstKeptBuys& kept, const std::string* argv, int argc);
    // The weapons whose buy alias stands in the line's arguments, and the slots whose word does.
    std::uint64_t fllWeaponsNamed(const std::string* argv, int argc) const;
    unsigned finSlotsNamed(const std::string* argv, int argc) const;
    // The weapons of the table that the slots hold.
    std::uint64_t fllWeaponsOfSlots(unsigned slots) const;
    // Refuses the first weapon of the table among the judged ones that is banned for the player
    // (true); else opens the bots' buy windows of those the line buys.
    bool fboRefuseOrOpen(edict_t* player, std::uint64_t judged, std::uint64_t buys);
};

extern tclWeapon& vclWeapon;
