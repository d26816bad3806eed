// The benchmarks' own entries into the library they load: they switch the head-shot rule, the
// bot damage reduction, the bot system and bot control's settings, which otherwise only commands
// and console variables reach. Only the benchmarks' form of the library has them.
#include "bots/bot_control.h"
#include "bots/bot_manager.h"
#include "bots/bot_variables.h"
#include "platform/exports.h"
#include "players/player_util.h"
#include "tests/support/bot_control_access.h"
#include "weapons/weapon_table.h"

ZORV_EXPORT void ZorvBench_SetHeadshotMode(int mode) {
    vclPlayerUtil.fvoSetHeadshotMode(mode);
}

ZORV_EXPORT void ZorvBench_SetBotDamageReduction(float share) {
    vclWeapon.fvoSetBotDamageReduction(share);
}

// The program's own bots for "zorvbot"; the fake clients present count as bots in the game at
// once, as the watch finds within 3 s. The periodic balance is held off while they run: against
// the benchmark's 16 humans it would kick bots in the middle of a row.
ZORV_EXPORT void ZorvBench_SetBotSystem(const char* keyword) {
    static const bool balanceBefore = vclBot.fboIsAutoBalanceOn();
    vclBot.fboSetBotSystem(keyword != nullptr ? keyword : "");
    vclBot.fvoSetBotsInGame(vclBot.finGetBotSystem() != cinBotSystemNone);
    vclBot.fvoSetAutoBalance(vclBot.fboAreBotsInGame() ? false : balanceBefore);
}

// Bot control's settings as the console variables' defaults give them (on), or every switch
// off, as the library starts until its first settings refresh.
ZORV_EXPORT void ZorvBench_SetBotControl(int on) {
    if (on != 0) {
        for (short group = 1; group <= cinLastSettingsGroup; ++group)
            vclBotControl.finRefreshSettings(group);
        return;
    }
    tstBotControlAccess::fvoSwitchesOff(vclBotControl);
}

// The hostage trace fix, which filters every trace while it is on.
ZORV_EXPORT void ZorvBench_SetHostageFix(int on) {
    tstBotControlAccess::fvoSetSwitch(vclBotControl, "z_podfixes", on != 0);
    tstBotControlAccess::fvoSetSwitch(vclBotControl, "z_podhostagefix", on != 0);
}
