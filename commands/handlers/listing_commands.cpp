// The player listings: bots, humans or everybody, of one team or all.
#include <string>

#include "base/header_constants.h"
#include "commands/command_helpers.h"
#include "commands/handlers/setting_handlers.h"
#include "commands/player_reports.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"

namespace {

// The kind value passed to fvoListPlayers, fixed as 0, 1 and 2.
enum tenListKind { cinListAll = 0, cinListBots = 1, cinListHumans = 2 };

// Shared body of the three listing commands. An empty team word means "any". A word that
// finParseTeam rejects with -1 gets the error and then the usage of the named command.
void fvoRunListing(edict_t* caller, const std::string* argv, const char* word, int kind) {
    if (argv[1] == "-help") return fvoReplyUsage(caller, word);
    const int team = vclPlayerUtil.finParseTeam(argv[1].empty() ? "any" : argv[1]);
    if (team == -1) {
        fvoReply(caller, std::string(ctxChatTag) + "Invalid team!\n");
        return fvoReplyUsage(caller, word);
    }
    fvoListPlayers(caller, team, kind);
}

}  // namespace

void fvoCmdListBots(edict_t* caller, const std::string* argv, std::string) {
    fvoRunListing(caller, argv, "z_bots", cinListBots);
}

void fvoCmdListHumans(edict_t* caller, const std::string* argv, std::string) {
    fvoRunListing(caller, argv, "z_humans", cinListHumans);
}

void fvoCmdListUsers(edict_t* caller, const std::string* argv, std::string) {
    fvoRunListing(caller, argv, "z_users", cinListAll);
}
