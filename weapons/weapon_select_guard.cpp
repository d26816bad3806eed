// The weapon-selection guard: the one place where the bans are enforced on what a human types
// to select or buy a weapon. It also opens the short buy window of a weapon banned for bots, so
// that the entity filter lets the weapon a player just bought come into being.
//
// The buy menus are the game's: it opens them where it likes (a buy zone, a living player) and
// says which one it opened in a menu message to the player. So the guard learns each player's
// buy page from those messages alone, and judges every choice made while a page is open as one
// of its items.
#include <array>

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

// The game's word for a menu choice and its words for buying without a menu, matched exactly.
constexpr std::string_view ctxChoiceWord = "menuselect";
constexpr std::string_view ctxAutoBuyWord = "cl_setautobuy";
constexpr std::string_view ctxRebuyWord = "cl_setrebuy";

// Calls the function with each blank-separated word of the line's arguments (words 1 onwards;
// the game splits an argument that holds blanks) until it answers true; true when it did.
template <typename tfnWord>
bool fboAnyItemWord(const std::string* argv, int argc, tfnWord&& isIt) {
    for (int number = 1; number < argc; ++number) {
        const std::string_view argument = argv[number];
        std::size_t start = 0;
        while (start < argument.size()) {
            const std::size_t end = argument.find_first_of(" \t", start);
            const std::size_t stop = end == std::string_view::npos ? argument.size() : end;
            if (stop > start && isIt(argument.substr(start, stop - start))) return true;
            start = stop + 1;
        }
    }
    return false;
}

// The slots that a rebuy line names and the weapons of the table they hold.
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
// Lower-cased, as the guard gets its words. The other slot words (ammunition, armour, the
// defuser, night vision) hold no weapon.
constexpr std::array<tstRebuySlot, 5> cstRebuySlots = {{
    {"primaryweapon", cinRebuyPrimary},
    {"secondaryweapon", cinRebuyPistol},
    {"hegrenade", cinRebuyHeGrenade},
    {"flashbang", cinRebuyFlashbang},
    {"smokegrenade", cinRebuySmokeGrenade},
}};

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
    // Another spelling of the game's words is nothing to the game.
    const auto typedSo = [](std::string_view own) { return own == fptCmdArgv(0); };
    if (word == ctxAutoBuyWord)
        return typedSo(ctxAutoBuyWord) && fboStopAutoBuy(player, argv, argc);
    if (word == ctxRebuyWord) return typedSo(ctxRebuyWord) && fboStopRebuy(player, argv, argc);
    if (word != ctxChoiceWord || !typedSo(ctxChoiceWord)) return false;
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

bool tclWeapon::fboStopAutoBuy(edict_t* player, const std::string* argv, int argc) {
    int banned = -1;
    const bool refused = fboAnyItemWord(argv, argc, [&](std::string_view item) {
        int index = -1;
        if (!fboIsAliasBannedForHuman(player, item, index)) return false;
        banned = index;
        return true;
    });
    if (refused) {
        fvoRefuse(player, ftxGetWeaponName(banned));
        return true;
    }
    fboAnyItemWord(argv, argc, [this](std::string_view item) {
        fvoOpenBuyWindowForBots(finFindWeaponByAlias(item));
        return false;
    });
    return false;
}

bool tclWeapon::fboStopRebuy(edict_t* player, const std::string* argv, int argc) {
    unsigned slots = 0;
    fboAnyItemWord(argv, argc, [&slots](std::string_view word) {
        for (const tstRebuySlot& slot : cstRebuySlots) {
            if (word == slot.vtxWord) slots |= slot.vinSlot;
        }
        return false;
    });
    if (slots == 0 || !fboCountInRange()) return false;
    // The guard cannot know what the player held: a slot is refused while any weapon of it is.
    const auto inSlots = [this, slots](int index) {
        const std::string& className = vstWeapons[index].vtxClassName;
        return ((slots & cinRebuyPrimary) != 0 &&
                (fboIsPrimary(index) || className == "weapon_shield")) ||
               ((slots & cinRebuyPistol) != 0 && fboIsPistol(index)) ||
               ((slots & cinRebuyHeGrenade) != 0 && className == "weapon_hegrenade") ||
               ((slots & cinRebuyFlashbang) != 0 && className == "weapon_flashbang") ||
               ((slots & cinRebuySmokeGrenade) != 0 && className == "weapon_smokegrenade");
    };
    for (int index = 0; index < vinNumWeapons; ++index) {
        if (inSlots(index) && fboIsBannedForHumanClient(player, index)) {
            fvoRefuse(player, ftxGetWeaponName(index));
            return true;
        }
    }
    for (int index = 0; index < vinNumWeapons; ++index) {
        if (inSlots(index)) fvoOpenBuyWindowForBots(index);
    }
    return false;
}

void tclWeapon::fvoForgetBuyMenu(edict_t* player) {
    tstBuyMenuState* const menu = fptBuyMenu(player);
    if (menu != nullptr) *menu = {};
}

void tclWeapon::fvoShowMenuShown(edict_t* player, bool morePartsToCome, std::string_view text) {
    tstBuyMenuState* const menu = fptBuyMenu(player);
    if (menu == nullptr) return;
    // A part that follows another's "more" continues that menu's text.
    const bool continued = menu->vboMorePartsToCome;
    menu->vboMorePartsToCome = morePartsToCome;
    if (!continued) fvoKeepShownMenu(*menu, finShownByText(text));
}

void tclWeapon::fvoVguiMenuShown(edict_t* player, int number) {
    tstBuyMenuState* const menu = fptBuyMenu(player);
    if (menu != nullptr) fvoKeepShownMenu(*menu, finShownByNumber(number));
}
