// The player listings: bots, humans or everybody, of one team or all.
#include <string>

#include "commands/handlers/setting_handlers.h"
#include "engine/engine_calls.h"
#include "engine/header_constants.h"
#include "players/player_util.h"

namespace {

enum tenListKind { cinListAll = 0, cinListBots = 1, cinListHumans = 2 };

// The usage tail touches the word.
void fvoRunListing(edict_t* caller, const std::string* argv, const char* word, int kind) {
    const std::string usage = std::string(ctxChatTag) + "Usage: " + word + "[ ct | te ]\n";
    if (argv[1] == "-help") return fvoReply(caller, usage);
    const int team = vclPlayerUtil.finParseTeam(argv[1].empty() ? "any" : argv[1]);
    if (team == -1) {
        fvoReply(caller, std::string(ctxChatTag) + "Invalid team!\n");
        return fvoReply(caller, usage);
    }
    vclPlayerUtil.fvoListPlayers(caller, team, kind);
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
