// The weapon-selection guard: the one place where the bans are enforced on what a human types
// to select or buy a weapon. It also opens the short buy window of a weapon banned for bots, so
// that the entity filter lets the weapon a player just bought come into being.
#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"
#include "services/cvar_registry.h"
#include "weapons/weapon_table.h"

namespace {

constexpr double cflBuyWindowSeconds = 0.25;
// The top buy menu's choices: pages 1 to 5, ammunition at 6 and 7, the equipment page at 8.
constexpr int cinLastWeaponPage = 5;
constexpr int cinEquipmentPage = 8;
// The choice that closes any menu.
constexpr int cinCloseChoice = 10;

void fvoRefuse(edict_t* player, const std::string& weaponName) {
    fvoChatToPlayer(player, std::string(ctxChatTag) + "Weapon is restricted: " + weaponName);
}

// The words that change the menu the game keeps for a player; every other word leaves it.
enum tenMenuWord { cinWordKeepsMenu, cinWordBuy, cinWordBuyEquip, cinWordChoice, cinWordOtherMenu };

tenMenuWord fenMenuWord(const std::string& word) {
    switch (word.size()) {
        case 3:
            return word == "buy" ? cinWordBuy : cinWordKeepsMenu;
        case 6:
            return word.compare(0, 5, "radio") == 0 && word[5] >= '1' && word[5] <= '3'
                       ? cinWordOtherMenu
                       : cinWordKeepsMenu;
        case 8:
            return word == "buyequip" ? cinWordBuyEquip : cinWordKeepsMenu;
        case 10:
            if (word == "menuselect") return cinWordChoice;
            return word == "chooseteam" ? cinWordOtherMenu : cinWordKeepsMenu;
        default:
            return cinWordKeepsMenu;
    }
}

// The game opens its buy menus only for a living player on a side, so that a player choosing
// his team or class is never taken for one buying.
bool fboMayOpenBuyMenu(edict_t* player) {
    if (!vclPlayerUtil.fboIsClientAlive(player)) return false;
    const int team = vclPlayerUtil.finGetClientTeam(player);
    return team == cinTeamTerrorist || team == cinTeamCounterTerrorist;
}

}  // namespace

void tclWeapon::fvoOpenBuyWindowForBots(int index) {
    if (fboIsIndexBannedForBots(index))
        vstWeapons[index].vstBuyWindow.fvoStart(cflBuyWindowSeconds);
}

bool tclWeapon::fboStopWeaponSelect(edict_t* player, const std::string& word,
                                    const std::string& argument) {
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
    if (playerIndex < 1 || playerIndex > 32) {
        vclGeneralLog.fvoTrace(true,
                               "ERROR (tclWeapon::fboStopWeaponSelect) User index out of range: " +
                                   ftxIntToText(playerIndex));
        return false;
    }
    tstBuyMenuState& menu = vstBuyMenu[playerIndex - 1];
    switch (fenMenuWord(word)) {
        case cinWordKeepsMenu:
            return false;
        case cinWordBuy:
            if (fboMayOpenBuyMenu(player)) menu = {cinBuyMenuTop, 0};
            return false;
        case cinWordBuyEquip:
            if (fboMayOpenBuyMenu(player)) menu = {cinBuyMenuPage, cinEquipmentPage};
            return false;
        case cinWordOtherMenu:
            menu = {};
            return false;
        case cinWordChoice:
            break;
    }
    const int choice = finTextToInt(argument);
    if (choice == cinCloseChoice) {
        menu = {};
        return false;
    }
    if (menu.vinState == cinBuyMenuTop) {
        // Ammunition and choices that open nothing leave the top menu open.
        if ((choice >= 1 && choice <= cinLastWeaponPage) || choice == cinEquipmentPage) {
            menu = {cinBuyMenuPage, choice};
        }
        return false;
    }
    if (menu.vinState != cinBuyMenuPage) return false;
    // The page stays open whatever is chosen on it: every choice is one of its items.
    if (fboIsMenuChoiceBanned(player, menu.vinMenu, choice, index)) {
        fvoRefuse(player, ftxGetWeaponName(index));
        return true;
    }
    if (fboValidIndex(index)) fvoOpenBuyWindowForBots(index);
    return false;
}

void tclWeapon::fvoForgetBuyMenu(edict_t* player) {
    const int playerIndex = vclPlayerUtil.finGetPlayerIndex(player);
    if (playerIndex >= 1 && playerIndex <= 32) vstBuyMenu[playerIndex - 1] = {};
}
