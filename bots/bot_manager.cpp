#include "bots/bot_manager.h"

#include "bots/bots.h"
#include "platform/random.h"
#include "players/player_types.h"
#include "players/player_util.h"
#include "services/event_scheduler.h"

namespace {

// A recurring bot event: its handler re-arms itself.
void fvoScheduleBotEvent(tfnEventHandler handler, short argument, float delay) {
    vclEventSched.fboScheduleEvent(handler, delay, {fstArgShort(argument)});
}

}  // namespace

bool tclBot::fboSetBotSystem(const std::string&) {
    return false;
}

int tclBot::finGetBotSystem() const {
    return vinBotSystem;
}

int tclBot::finGetBotTeam() {
    if (vinBotSystem == 0 || vinBotTeam == cinTeamNone) {
        int humansNoTeam = 0, botsNoTeam = 0, humansTerrorist = 0, botsTerrorist = 0,
            humansCounterTerrorist = 0, botsCounterTerrorist = 0;
        vclPlayerUtil.fvoCountPlayers(humansNoTeam, botsNoTeam, humansTerrorist, botsTerrorist,
                                      humansCounterTerrorist, botsCounterTerrorist);
        // Bots alone on one side decide first; otherwise humans alone on one side put the bots
        // on the other one.
        if (botsTerrorist > 0 && botsCounterTerrorist == 0) {
            vinBotTeam = cinTeamTerrorist;
        } else if (botsCounterTerrorist > 0 && botsTerrorist == 0) {
            vinBotTeam = cinTeamCounterTerrorist;
        } else if (humansTerrorist > 0 && humansCounterTerrorist == 0) {
            vinBotTeam = cinTeamCounterTerrorist;
        } else if (humansCounterTerrorist > 0 && humansTerrorist == 0) {
            vinBotTeam = cinTeamTerrorist;
        } else {
            vinBotTeam = cinTeamAny;
        }
    }
    return vinBotTeam;
}

bool tclBot::fboMapChangeTeamSwitch() {
    return false;
}

bool tclBot::fboMapChangeSkillChange() {
    return false;
}

void tclBot::fvoEnforceBotTeam() {}

void tclBot::fvoBalanceBots() {}

bool fboScheduleBotsOnlyRoundEnd() {
    return true;
}
void fvoRandomBotSoundEvent(tclArgList*) {}
void fvoBotsInGameEvent(tclArgList*) {}
void fvoPodFixesEvent(tclArgList*) {}
void fvoDuplicateBotsEvent(tclArgList*) {}

void fvoChooseBotSystem(const std::string& botMod) {
    vclBot.fboSetBotSystem(botMod);
}

void fvoBotsServerStart() {
    fboScheduleBotsOnlyRoundEnd();
    fvoScheduleBotEvent(&fvoRandomBotSoundEvent, 60, static_cast<float>(finRandom() % 60 + 1));
    fvoScheduleBotEvent(&fvoBotsInGameEvent, 3, 3.0f);
    fvoScheduleBotEvent(&fvoPodFixesEvent, 5, 5.0f);
    fvoScheduleBotEvent(&fvoDuplicateBotsEvent, 5, 5.0f);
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
    return vclBot.vboBotsInGame;
}

int finGetBotTeam() {
    return vclBot.finGetBotTeam();
}

bool fboOwnBotsInGame() {
    return vclBot.vboBotsInGame && vclBot.finGetBotSystem() == cinBotSystemOwnBots;
}
