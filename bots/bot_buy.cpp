// The bots' buy sequence: at every round start each bot buys a primary weapon, a pistol and
// its equipment in three scheduled steps: through the buy menus of the classic game, with one
// direct buy command per purchase in the newer one.
#include "bots/bot_buy.h"

#include <string>
#include <string_view>

#include "base/debug_trace.h"
#include "base/event_scheduler.h"
#include "base/text_helpers.h"
#include "bots/bot_control.h"
#include "build_config.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "engine/fake_commands.h"
#include "players/player_util.h"
#include "services/cvar_registry.h"
#include "weapons/weapon_table.h"

// Declared ahead because fboScheduleStep below queues it before its definition at the end of the
// file.
void fvoZK_Weapon_Event_fvoWeaponBuyAction(tclArgList* arguments);

namespace {

// First command of a step 0.1 s after the step runs, then one every 0.01 s.
constexpr float cflFirstCommandDelay = 0.1f;
constexpr float cflCommandSpacing = 0.01f;
// A weapon is bought only if at least 3000 remain after its price.
constexpr int cinMoneyKept = 3000;
constexpr const char* ctxStepNames[] = {"buy_weapon_step_1", "buy_weapon_step_2",
                                        "buy_weapon_step_3"};

// The fields travel as the event's five named arguments. Their order must match the finGetInt(0)
// to finGetInt(4) reads in the handler.
struct tstBuyStep {
    int vinStep;
    int vinIndex;
    int vinUserId;
    int vinTeam;
    int vinSideArm;
};

bool fboScheduleStep(const tstBuyStep& step, float delay) {
    return vclEventSched.fboScheduleEvent(
        &fvoZK_Weapon_Event_fvoWeaponBuyAction, delay,
        {fstArgInt(step.vinStep, ctxStepNames[step.vinStep - 1]),
         fstArgInt(step.vinIndex, "user_index"), fstArgInt(step.vinUserId, "user_id"),
         fstArgInt(step.vinTeam, "user_team"), fstArgInt(step.vinSideArm, "side_arm_inhand")});
}

int finWeaponInHand(const edict_t* bot) {
    return vclWeapon.finFindWeaponByModel(vclEngineGlobals.fptGetString(bot->v.weaponmodel));
}

// One purchase: the newer game's buy command, and the classic game's buy-menu choice (a menu
// of the buy menu, and an item of that menu unless the menu itself buys).
struct tstPurchase {
    std::string_view vtxCommand;
    std::string_view vtxMenu;
    std::string_view vtxItem;
};

constexpr tstPurchase cstPrimaryAmmo{"primammo", "6", ""};
constexpr tstPurchase cstPistolAmmo{"secammo", "7", ""};
constexpr tstPurchase cstVestHelmet{"vesthelm", "8", "2"};
constexpr tstPurchase cstVest{"vest", "8", "1"};
constexpr tstPurchase cstDefuser{"defuser", "8", "7"};
constexpr tstPurchase cstHeGrenade{"hegren", "8", "4"};
constexpr tstPurchase cstFlashbang{"flash", "8", "3"};
// The weapon table spells it so, and the bots send it as it is spelt.
constexpr tstPurchase cstSmokeGrenade{"Sgren", "8", "5"};

// Queues one command for the bot at the running delay, which then moves on.
class tclBuyQueue {
public:
    // One queue serves one call of fflBuyWeapons, and its delay starts at 0.1 s.
    explicit tclBuyQueue(edict_t* bot) : vptBot(bot) {}
    void fvoQueue(std::string_view word0, std::string_view word1 = "") {
        fvoScheduleFakeClientCommand(vflDelay, vptBot, std::string(word0), std::string(word1), "",
                                     "");
        vflDelay += cflCommandSpacing;
    }
    // The classic game takes up to three commands per purchase. For example, vest and helmet
    // become buy, menuselect 8 and menuselect 2 at 0.10, 0.11 and 0.12 s, and the next purchase
    // starts at 0.13 s. The newer game sends the one buy command.
    void fvoBuy(const tstPurchase& purchase) {
        if constexpr (cboNewerEngine) {
            fvoQueue(purchase.vtxCommand);
        } else {
            fvoQueue("buy");
            fvoQueue("menuselect", purchase.vtxMenu);
            if (!purchase.vtxItem.empty()) fvoQueue("menuselect", purchase.vtxItem);
        }
    }
    float fflDelay() const { return vflDelay; }

private:
    edict_t* vptBot;
    float vflDelay = cflFirstCommandDelay;
};

// A weapon of the category by the bot's rules, bought when 3000 stay; then its ammunition.
void fvoBuyArm(tclBuyQueue& queue, int team, int category, int inHand, int& money,
               const tstPurchase& ammunition) {
    // money is a reference, so a primary bought here lowers what the pistol purchase in the same
    // call sees. For example, with 5000, a price of 2700 leaves 2300, which is under 3000, so
    // nothing is bought; a price of 1700 buys and leaves 3300. The long long subtraction cannot
    // overflow.
    const int index = vclWeapon.finGetRandomArm(team, category, inHand, money);
    const tstWeapon* weapon = vclWeapon.fptGetWeapon(index);
    if (weapon == nullptr) return;
    if (static_cast<long long>(money) - weapon->vinPrice < cinMoneyKept) return;
    money -= weapon->vinPrice;
    // Team 1 uses the terrorist menu and item, team 2 the counter-terrorist ones, and any other
    // team 0.
    const int menu = team == 1 ? weapon->vinTeMenu : team == 2 ? weapon->vinCtMenu : 0;
    const int item = team == 1 ? weapon->vinTeItem : team == 2 ? weapon->vinCtItem : 0;
    // tstPurchase only views these texts; they stay alive through the fvoBuy call, whose fvoQueue
    // copies them into strings.
    const std::string menuText = ftxIntToText(menu);
    const std::string itemText = ftxIntToText(item);
    queue.fvoBuy({weapon->vtxBuyAlias, menuText, itemText});
    queue.fvoBuy(ammunition);
}

// The money must be strictly above the threshold.
bool fboMayBuyGrenade(tenCvar variable, const char* className, int money, int above) {
    return fboGetCvarOn(variable) && !vclWeapon.fboIsWeaponBannedForBots(className) &&
           money > above;
}

}  // namespace

// team and inHand of -1 are looked up from the bot. Returns the delay after the last queued
// command: 0.1 s when nothing was queued. Step handlers use it to place the next step.
float fflBuyWeapons(edict_t* bot, int kind, int team, int inHand, int money) {
    if (bot == nullptr) return 0.0f;
    if (team == -1) team = vclPlayerUtil.finGetPlayerTeam(bot);
    if (inHand == -1) inHand = finWeaponInHand(bot);
    tclBuyQueue queue(bot);
    if (kind == cinBuyPrimary || kind == cinBuyAll) {
        fvoBuyArm(queue, team, cinCategoryPrimary, inHand, money, cstPrimaryAmmo);
    }
    if (kind == cinBuyPistol || kind == cinBuyAll) {
        fvoBuyArm(queue, team, cinCategoryPistol, inHand, money, cstPistolAmmo);
    }
    if (kind == cinBuyEquipment || kind == cinBuyAll) {
        // money here has already been lowered by any weapons bought in this call. Equipment
        // purchases do not lower it, so every later threshold compares against the same value.
        if (money > 4000) {
            queue.fvoBuy(cstVestHelmet);
        } else if (money > 3000) {
            queue.fvoBuy(cstVest);
        }
        // Only team 2 buys the defuse kit.
        if (team == 2 && fboGetCvarOn(cinCvarBotsBuyDefuseKit) && money > 600) {
            queue.fvoBuy(cstDefuser);
        }
        if (fboMayBuyGrenade(cinCvarBotsBuyHeNade, "weapon_hegrenade", money, 6000)) {
            queue.fvoBuy(cstHeGrenade);
        }
        if (fboMayBuyGrenade(cinCvarBotsBuyFlashNade, "weapon_flashbang", money, 7000)) {
            queue.fvoBuy(cstFlashbang);
            // A second flashbang only above 8000.
            if (money > 8000) queue.fvoBuy(cstFlashbang);
        }
        if (fboMayBuyGrenade(cinCvarBotsBuySmokeNade, "weapon_smokegrenade", money, 10000)) {
            queue.fvoBuy(cstSmokeGrenade);
        }
    }
    return queue.fflDelay();
}

// Step 1 starts after the buy delay variable, with no side arm recorded. A bot without a team or a
// valid user id is skipped.
void fvoStartBotBuy(edict_t* bot, int index) {
    if (bot == nullptr) return;
    const int team = vclPlayerUtil.finGetPlayerTeam(bot);
    const int userId = vclPlayerUtil.finGetUserId(bot);
    if (team == -1 || userId < 1) return;
    fboScheduleStep({1, index, userId, team, -1}, fflGetCvarFloat(cinCvarBotBuyDelay));
}

void fvoZK_Weapon_Event_fvoWeaponBuyAction(tclArgList* arguments) {
    if (arguments == nullptr) return;
    tstBuyStep step{arguments->finGetInt(0), arguments->finGetInt(1), arguments->finGetInt(2),
                    arguments->finGetInt(3), arguments->finGetInt(4)};
    if (step.vinIndex < 1) {
        vclGeneralLog.fvoWrite(
            "ERROR (fvoZK_Weapon_Event_fvoWeaponBuyAction): Invalid Bot Index (" +
            ftxIntToText(step.vinIndex - 1) + ")");
        return;
    }
    // The money is kept for the players 1 .. 32 only.
    if (step.vinIndex > 32) return;
    edict_t* bot = vclPlayerUtil.fptGetPlayerByIndex(step.vinIndex);
    // The user-id test drops the step when the slot no longer holds the player it was scheduled
    // for.
    if (bot == nullptr || vclPlayerUtil.finGetUserId(bot) != step.vinUserId) return;
    // Money is read fresh at each step, so purchases of earlier steps are reflected once the game
    // has made them.
    const int money = vclBotControl.finMoney(step.vinIndex);
    switch (step.vinStep) {
        case 1: {
            const int inHand = finWeaponInHand(bot);
            // A bot already holding a primary skips the pistol step and goes straight to
            // equipment.
            if (vclWeapon.fboIsPrimary(inHand)) {
                step.vinStep = 3;
                fboScheduleStep(step, cflCommandSpacing);
                return;
            }
            // A pistol in hand is remembered for step 2; otherwise -1 marks that no side arm is
            // held.
            step.vinSideArm = vclWeapon.fboIsPistol(inHand) ? inHand : -1;
            const float delay = fflBuyWeapons(bot, cinBuyPrimary, step.vinTeam, inHand, money);
            step.vinStep = 2;
            // Step 2 runs 0.01 s after step 1's last queued command.
            fboScheduleStep(step, delay + cflCommandSpacing);
            return;
        }
        case 2: {
            float delay = 0.0f;
            // With no pistol held, one is bought. A held pistol is replaced only if it is the
            // team's default and more than 3000 remain. Otherwise step 3 follows after 0.01 s.
            if (step.vinSideArm == -1) {
                delay = fflBuyWeapons(bot, cinBuyPistol, step.vinTeam, -1, money);
            } else if (vclWeapon.fboIsDefaultWeaponForTeam(step.vinSideArm, step.vinTeam) &&
                       money > cinMoneyKept) {
                delay = fflBuyWeapons(bot, cinBuyPistol, step.vinTeam, step.vinSideArm, money);
            }
            step.vinStep = 3;
            fboScheduleStep(step, delay + cflCommandSpacing);
            return;
        }
        case 3:
            // Step 3 buys equipment and queues no further step, which ends the chain.
            fflBuyWeapons(bot, cinBuyEquipment, step.vinTeam, -1, money);
            return;
        default:
            vclGeneralLog.fvoWrite("Weapon Buy - unknown step!!!");
            return;
    }
}
