// The reloads of the users, IP ban, connection and popup files, and the user reports.
#include <string>

#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/command_helpers.h"
#include "commands/handlers/admin_handlers.h"
#include "commands/player_reports.h"
#include "engine/engine_calls.h"
#include "players/ip_ban_list.h"
#include "players/player_util.h"
#include "players/security.h"
#include "services/connection_messages.h"

// Each loader is handed the caller so it can reply itself. The arguments are ignored and there is
// no -help form.
void fvoCmdLoadUsers(edict_t* caller, const std::string*, std::string) {
    vclSecurity.fvoLoadUsers(caller);
}

void fvoCmdLoadConnMsg(edict_t* caller, const std::string*, std::string) {
    vclConnMsg.fvoLoadFile(caller);
}

void fvoCmdLoadPopupMsg(edict_t* caller, const std::string*, std::string) {
    vclPopupMsg.fvoLoadFile(caller);
}

void fvoCmdLoadIPBanList(edict_t* caller, const std::string*, std::string) {
    vclIPBanList.fvoLoadBanList(caller);
}

void fvoCmdUserInfo(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_userinfo");
    const int userId = finTextToInt(argv[1]);
    // Ids of zero or below are refused with an error and, unlike the team permission commands, no
    // usage text.
    if (userId <= 0) {
        fvoReply(caller, tag + "Missing or invalid user id!\n");
        return;
    }
    fvoShowUserInfo(caller, userId);
}

void fvoCmdMyUserInfo(edict_t* caller, const std::string* argv, std::string) {
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_myuserinfo");
    // Looks up the caller's own user id from its edict and shows that player's record.
    fvoShowUserInfo(caller, vclPlayerUtil.finGetUserId(caller));
}

void fvoCmdDumpUserInfo(edict_t* caller, const std::string* argv, std::string) {
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_dumpuserinfo");
    // Apart from -help, arguments are ignored; the security service writes the access dump itself.
    vclSecurity.fvoDumpAccessInfo(caller);
}
