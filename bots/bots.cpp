// The bot manager's side of the functions through which the hooks reach bots.
#include "bots/bots.h"

#include "base/event_scheduler.h"
#include "bots/bot_control.h"
#include "bots/bot_manager.h"
#include "bots/bot_variables.h"
#include "platform/random.h"

namespace {

void fvoArmBotEvent(tfnEventHandler handler, short argument, float delay) {
    vclEventSched.fboScheduleEvent(handler, delay, {fstArgShort(argument)});
}

}  // namespace

void fvoChooseBotSystem(const std::string& botMod) {
    vclBot.fboSetBotSystem(botMod);
}

void fvoBotsServerStart() {
    fboScheduleBotsOnlyRoundEnd();
    fvoArmBotEvent(&fvoRandomBotSoundEvent, 60, static_cast<float>(finRandom() % 60 + 1));
    fvoArmBotEvent(&fvoBotsInGameEvent, 3, 3.0f);
    fvoArmBotEvent(&fvoPodFixesEvent, 5, 5.0f);
    fvoArmBotEvent(&fvoDuplicateBotsEvent, 5, 5.0f);
    // The variables were registered at the hand-over; every bot gets a percent of the skill
    // range, and the settings are read from 7 s on.
    vclBotControl.fvoSetSkill(vclBot.finGetSkillMin(), vclBot.finGetSkillMax(), 0);
    fvoStartSettingsRefresh();
}

void fvoBotsRequestRoundStart() {
    vclBotControl.fvoSetRoundStartPending(true);
}

bool fboBotTeamSwitchesAtMapChange() {
    return vclBot.fboMapChangeTeamSwitch();
}

bool fboBotSkillChangesAtMapChange() {
    return vclBot.fboMapChangeSkillChange();
}

void fvoEnforceBotTeam() {
    vclBot.fvoEnforceBotTeam();
}

void fvoBalanceBots() {
    vclBot.fvoBalanceBots();
}

bool fboBotsInGame() {
    return vclBot.fboAreBotsInGame();
}

int finGetBotTeam() {
    return vclBot.finGetBotTeam();
}

bool fboOwnBotsInGame() {
    return vclBot.fboAreBotsInGame() && vclBot.finGetBotSystem() == cinBotSystemOwnBots;
}
