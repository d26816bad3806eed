// The weapon-selection guard: the one place where the bans are enforced on what a human types
// to select or buy a weapon. It also opens the short buy window of a weapon banned for bots, so
// that the entity filter lets the weapon a player just bought come into being.
//
// The buy menus are the game's: it opens them where it likes (a buy zone, a living player) and
// says which one it opened in a menu message to the player. So the guard learns each player's
// buy page from those messages alone, and judges every choice made while a page is open as one
// of its items.
//
// The newer game also buys without a menu, and keeps each player's autobuy line and rebuy text
// to buy from again later. The guard keeps, per player, what those may buy, and judges a line by
// every alias or slot word that stands anywhere in it: the game reads its lines in pieces, cuts
// and separators that no split of words would follow.
#include <array>
#include <cstdint>
#include <cstring>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"
#include "services/cvar_registry.h"
#include "weapons/weapon_table.h"

namespace {

constexpr double cflBuyWindowSeconds = 0.25;
// The choice that closes any menu.
constexpr int cinCloseChoice = 10;

void fvoRefuse(edict_t* player, const std::string& weaponName) {
    fvoChatToPlayer(player, std::string(ctxChatTag) + "Weapon is restricted: " + weaponName);
}

// What a menu message shows: a buy page (1 to 5, 8), another of the game's menus (the top buy
// menu among them), or nothing the game keeps (another plug-in's menu, say).
constexpr int cinShownUnknown = -2;
constexpr int cinShownNoPage = 0;

// The game's VGUI menus by number: the top buy menu and its pages, then the team and class
// menus.
struct tstVguiMenu {
    int vinNumber;
    int vinShown;
};
constexpr std::array<tstVguiMenu, 10> cstVguiMenus = {{
    {28, cinShownNoPage},
    {29, 1},
    {30, 2},
    {32, 3},
    {31, 4},
    {33, 5},
    {34, 8},
    {2, cinShownNoPage},
    {26, cinShownNoPage},
    {27, cinShownNoPage},
}};

// The game's text menus that show no buy page: the top buy menu, the radio, team and class
// menus.
constexpr std::array<std::string_view, 12> ctxOtherTextMenus = {
    "#Buy",
    "#RadioA",
    "#RadioB",
    "#RadioC",
    "#Team_Select",
    "#Team_Select_Spect",
    "#IG_Team_Select",
    "#IG_Team_Select_Spect",
    "#IG_VIP_Team_Select",
    "#IG_VIP_Team_Select_Spect",
    "#Terrorist_Select",
    "#CT_Select",
};

// The text buy pages: "#", then at most one each of "D", "AS_" and "CT_" or "T_", then the
// page's name ("#CT_BuyRifle", "#AS_T_BuyRifle", "#DCT_BuyItem", "#BuyShotgun").
struct tstTextPage {
    std::string_view vtxName;
    int vinPage;
};
constexpr std::array<tstTextPage, 6> cstTextPages = {{
    {"BuyPistol", 1},
    {"BuyShotgun", 2},
    {"BuySubMachineGun", 3},
    {"BuyRifle", 4},
    {"BuyMachineGun", 5},
    {"BuyItem", 8},
}};

bool fboSkipPrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

int finShownByText(std::string_view text) {
    for (const std::string_view other : ctxOtherTextMenus) {
        if (text == other) return cinShownNoPage;
    }
    if (!fboSkipPrefix(text, "#")) return cinShownUnknown;
    fboSkipPrefix(text, "D");
    fboSkipPrefix(text, "AS_");
    if (!fboSkipPrefix(text, "CT_")) fboSkipPrefix(text, "T_");
    for (const tstTextPage& page : cstTextPages) {
        if (text == page.vtxName) return page.vinPage;
    }
    return cinShownUnknown;
}

int finShownByNumber(int number) {
    for (const tstVguiMenu& menu : cstVguiMenus) {
        if (menu.vinNumber == number) return menu.vinShown;
    }
    return cinShownUnknown;
}

void fvoKeepShownMenu(tstBuyMenuState& menu, int shown) {
    if (shown == cinShownUnknown) return;
    menu.vinState = shown == cinShownNoPage ? cinBuyMenuNone : cinBuyMenuPage;
    menu.vinMenu = shown;
}

// The game's word for a menu choice, matched exactly.
constexpr std::string_view ctxChoiceWord = "menuselect";

// The game's words for buying without a menu, matched exactly: an autobuy line and a rebuy text
// that it keeps, and buying again from what it kept.
constexpr std::string_view ctxSetAutoBuyWord = "cl_setautobuy";
constexpr std::string_view ctxSetRebuyWord = "cl_setrebuy";
constexpr std::string_view ctxAutoBuyWord = "cl_autobuy";
constexpr std::string_view ctxRebuyWord = "cl_rebuy";

// Whether the word is one of the game's: its length first, then its bytes, a number the compiler
// knows, so that the common word that is none of them costs a compare or two.
bool fboIsGameWord(std::string_view word, std::string_view own) {
    return word.size() == own.size() && std::memcmp(word.data(), own.data(), own.size()) == 0;
}

enum tenGameWord { cinNoGameWord, cinChoice, cinKeptBuy };
tenGameWord fenGameWord(std::string_view word) {
    if (fboIsGameWord(word, ctxRebuyWord) || fboIsGameWord(word, ctxAutoBuyWord) ||
        fboIsGameWord(word, ctxSetRebuyWord) || fboIsGameWord(word, ctxSetAutoBuyWord)) {
        return cinKeptBuy;
    }
    return fboIsGameWord(word, ctxChoiceWord) ? cinChoice : cinNoGameWord;
}

// The longest rebuy text the game keeps; a longer one buys from the text it kept.
constexpr std::size_t cinMaxRebuyText = 256;

// The slots that a rebuy text names and the weapons of the table they hold.
enum tenRebuySlot : unsigned {
    cinRebuyPrimary = 1,
    cinRebuyPistol = 2,
    cinRebuyHeGrenade = 4,
    cinRebuyFlashbang = 8,
    cinRebuySmokeGrenade = 16,
};
struct tstRebuySlot {
    std::string_view vtxWord;
    unsigned vinSlot;
};
// The other slot words (ammunition, armour, the defuser, night vision) hold no weapon.
constexpr std::array<tstRebuySlot, 5> cstRebuySlots = {{
    {"PrimaryWeapon", cinRebuyPrimary},
    {"SecondaryWeapon", cinRebuyPistol},
    {"HEGrenade", cinRebuyHeGrenade},
    {"Flashbang", cinRebuyFlashbang},
    {"SmokeGrenade", cinRebuySmokeGrenade},
}};

// Whether the word stands in any of the line's arguments (the engine's words 1 onwards). The
// game cuts, pieces and separates them in ways a split of ours would miss; no weapon's alias or
// slot word stands inside another of the game's words.
bool fboAnyArgumentHolds(const std::string* argv, int argc, std::string_view word) {
    for (int number = 1; number < argc; ++number) {
        if (fboHoldsAnyCase(argv[number], word)) return true;
    }
    return false;
}

constexpr std::uint64_t fllWeaponBit(int index) {
    return std::uint64_t{1} << index;
}

// What a passing line keeps: a living player's replaces what was kept; a dead player's adds to
// it, since the game's older code replaces a dead player's line and its newer code keeps it.
template <typename tinBits>
void fvoKeepLine(edict_t* player, tinBits& kept, tinBits own) {
    kept = vclPlayerUtil.fboIsClientAlive(player) ? own : static_cast<tinBits>(kept | own);
}

}  // namespace

void tclWeapon::fvoOpenBuyWindowForBots(int index) {
    if (fboIsIndexBannedForBots(index))
        vstWeapons[index].vstBuyWindow.fvoStart(cflBuyWindowSeconds);
}

tstBuyMenuState* tclWeapon::fptBuyMenu(edict_t* player) {
    return fptBuyMenu(player != nullptr ? vclPlayerUtil.finEntityIndex(player) : 0);
}

bool tclWeapon::fboStopWeaponSelect(edict_t* player, const std::string* argv, int argc) {
    const std::string& word = argv[0];
    int index = -1;
    // Most words name no weapon: one test rules out both look-ups.
    if (fboMayNameWeapon(word)) {
        if (fboIsClassBannedForHuman(player, word, index) && fboGetCvarOn(cinCvarWeaponSelectBan)) {
            fvoRefuse(player, ftxGetWeaponName(index));
            return true;
        }
        // The alias look-up leaves the alias's index behind.
        if (fboIsAliasBannedForHuman(player, word, index)) {
            fvoRefuse(player, ftxGetWeaponName(index));
            return true;
        }
        if (fboValidIndex(index)) {
            fvoOpenBuyWindowForBots(index);
            return false;
        }
    }
    const int playerIndex = player != nullptr ? vclPlayerUtil.finEntityIndex(player) : 0;
    tstBuyMenuState* const menu = fptBuyMenu(playerIndex);
    if (menu == nullptr) {
        vclGeneralLog.fvoTrace(true,
                               "ERROR (tclWeapon::fboStopWeaponSelect) User index out of range: " +
                                   ftxIntToText(playerIndex));
        return false;
    }
    const tenGameWord gameWord = fenGameWord(word);
    if (gameWord == cinKeptBuy)
        return fboStopKeptBuy(player, *fptKeptBuys(playerIndex), argv, argc);
    // Another spelling of the game's words is nothing to the game.
    if (gameWord != cinChoice || ctxChoiceWord != fptCmdArgv(0)) return false;
    const int choice = finTextToInt(argc > 1 ? std::string_view(argv[1]) : std::string_view());
    if (choice == cinCloseChoice) {
        fvoKeepShownMenu(*menu, cinShownNoPage);
        return false;
    }
    if (menu->vinState != cinBuyMenuPage) return false;
    // The page stays open whatever is chosen on it: every choice is one of its items.
    if (fboIsMenuChoiceBanned(player, menu->vinMenu, choice, index)) {
        fvoRefuse(player, ftxGetWeaponName(index));
        return true;
    }
    if (fboValidIndex(index)) fvoOpenBuyWindowForBots(index);
    return false;
}

bool tclWeapon::fboStopKeptBuy(edict_t* player, tstKeptBuys& kept, const std::string* argv,
                               int argc) {
    const std::string_view typed = fptCmdArgv(0);
    if (typed == ctxSetAutoBuyWord) {
        const std::uint64_t own = fllWeaponsNamed(argv, argc);
        if (fboRefuseOrOpen(player, own, own)) return true;
        fvoKeepLine(player, kept.vllAutoBuyWeapons, own);
        return false;
    }
    if (typed == ctxSetRebuyWord) {
        const unsigned own = finSlotsNamed(argv, argc);
        // The game takes exactly one text; one too long to keep buys from the kept text.
        const bool oneText = argc == 2;
        const bool tooLong = oneText && argv[1].size() > cinMaxRebuyText;
        const std::uint64_t buys =
            oneText ? fllWeaponsOfSlots(tooLong ? kept.vinRebuySlots : own) : 0;
        if (fboRefuseOrOpen(player, fllWeaponsOfSlots(own) | buys, buys)) return true;
        if (oneText && !tooLong) fvoKeepLine(player, kept.vinRebuySlots, own);
        return false;
    }
    if (typed == ctxAutoBuyWord) {
        return fboRefuseOrOpen(player, kept.vllAutoBuyWeapons, kept.vllAutoBuyWeapons);
    }
    if (typed == ctxRebuyWord) {
        const std::uint64_t buys = fllWeaponsOfSlots(kept.vinRebuySlots);
        return fboRefuseOrOpen(player, buys, buys);
    }
    return false;
}

std::uint64_t tclWeapon::fllWeaponsNamed(const std::string* argv, int argc) const {
    std::uint64_t named = 0;
    if (!fboCountInRange()) return named;
    // The knife's and the C4's alias is no buy word.
    for (int index = 0; index < vinNumWeapons; ++index) {
        const tstWeapon& weapon = vstWeapons[index];
        if (weapon.vboBuyable && fboAnyArgumentHolds(argv, argc, weapon.vtxBuyAlias))
            named |= fllWeaponBit(index);
    }
    return named;
}

unsigned tclWeapon::finSlotsNamed(const std::string* argv, int argc) const {
    unsigned named = 0;
    for (const tstRebuySlot& slot : cstRebuySlots) {
        if (fboAnyArgumentHolds(argv, argc, slot.vtxWord)) named |= slot.vinSlot;
    }
    return named;
}

std::uint64_t tclWeapon::fllWeaponsOfSlots(unsigned slots) const {
    std::uint64_t held = 0;
    if (slots == 0 || !fboCountInRange()) return held;
    // The guard cannot know what the player held: a slot holds every weapon of its kind.
    for (int index = 0; index < vinNumWeapons; ++index) {
        const std::string& className = vstWeapons[index].vtxClassName;
        const bool inSlots =
            ((slots & cinRebuyPrimary) != 0 &&
             (fboIsPrimary(index) || className == "weapon_shield")) ||
            ((slots & cinRebuyPistol) != 0 && fboIsPistol(index)) ||
            ((slots & cinRebuyHeGrenade) != 0 && className == "weapon_hegrenade") ||
            ((slots & cinRebuyFlashbang) != 0 && className == "weapon_flashbang") ||
            ((slots & cinRebuySmokeGrenade) != 0 && className == "weapon_smokegrenade");
        if (inSlots) held |= fllWeaponBit(index);
    }
    return held;
}

bool tclWeapon::fboRefuseOrOpen(edict_t* player, std::uint64_t judged, std::uint64_t buys) {
    if (!fboCountInRange()) return false;
    for (int index = 0; index < vinNumWeapons; ++index) {
        if ((judged & fllWeaponBit(index)) != 0 && fboIsBannedForHumanClient(player, index)) {
            fvoRefuse(player, ftxGetWeaponName(index));
            return true;
        }
    }
    for (int index = 0; index < vinNumWeapons; ++index) {
        if ((buys & fllWeaponBit(index)) != 0) fvoOpenBuyWindowForBots(index);
    }
    return false;
}

void tclWeapon::fvoForgetBuyMenu(edict_t* player) {
    tstBuyMenuState* const menu = fptBuyMenu(player);
    if (menu != nullptr) *menu = {};
}

void tclWeapon::fvoForgetKeptBuys(edict_t* player) {
    tstKeptBuys* const kept =
        fptKeptBuys(player != nullptr ? vclPlayerUtil.finEntityIndex(player) : 0);
    if (kept != nullptr) *kept = {};
}

void tclWeapon::fvoShowMenuShown(edict_t* player, std::string_view text) {
    tstBuyMenuState* const menu = fptBuyMenu(player);
    // Each of the game's menu texts fits in one part, so a part that is one of them shows that
    // menu even after another sender's part that said more was to come; any other text, whole
    // or continued, is no menu of the game's.
    if (menu != nullptr) fvoKeepShownMenu(*menu, finShownByText(text));
}

void tclWeapon::fvoVguiMenuShown(edict_t* player, int number) {
    tstBuyMenuState* const menu = fptBuyMenu(player);
    if (menu != nullptr) fvoKeepShownMenu(*menu, finShownByNumber(number));
}
