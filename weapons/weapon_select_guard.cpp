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

void fvoRefuse(edict_t* player, const std::string& weaponName) {
    fvoChatToPlayer(player, std::string(ctxChatTag) + "Weapon is restricted: " + weaponName);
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
    if (word == "buy") {
        menu.vinState = 0;
        return false;
    }
    // The game keeps its menu open through any other word, so the tracking does too.
    if (word != "menuselect" || menu.vinState == -1) return false;
    if (menu.vinState == 0) {
        menu.vinState = 1;
        menu.vinMenu = finTextToInt(argument);
        return false;
    }
    // A refused choice leaves the game's menu open on the same page: the next choice on it is
    // judged again.
    if (fboIsMenuChoiceBanned(player, menu.vinMenu, finTextToInt(argument), index)) {
        fvoRefuse(player, ftxGetWeaponName(index));
        return true;
    }
    menu = tstBuyMenuState{};
    if (fboValidIndex(index)) fvoOpenBuyWindowForBots(index);
    return false;
}
