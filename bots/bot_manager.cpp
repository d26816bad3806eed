#include "bots/bot_manager.h"

#include "players/player_types.h"
#include "players/player_util.h"

tclBot vclBot;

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

bool fboScheduleBotsOnlyRoundEnd() {
    return true;
}
void fvoRandomBotSoundEvent(tclArgList*) {}
void fvoBotsInGameEvent(tclArgList*) {}
void fvoPodFixesEvent(tclArgList*) {}
void fvoDuplicateBotsEvent(tclArgList*) {}
