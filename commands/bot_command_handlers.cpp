// Handlers of the bot commands.
#include "commands/bot_command_handlers.h"

#include <string>

#include "platform/random.h"
#include "players/player_util.h"
#include "services/text_helpers.h"

// z_addzorv SIDE: one of the program's own bots on the side ("te", "ct", "any" or a digit).
void fvoCmdAddZorv(edict_t*, const std::string* argv, std::string) {
    const int team = vclPlayerUtil.finParseTeam(argv[1]);
    vclPlayerUtil.fboAddOwnBot("(zORv) Test Dummy Bot s/n:" + ftxIntToText(finRandom() % 1001),
                               team);
}
