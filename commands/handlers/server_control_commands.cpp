// z_exec and z_serverlock: the operator's own server commands, and the entry password.
#include <string>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/command_helpers.h"
#include "commands/handlers/admin_handlers.h"
#include "engine/engine_calls.h"
#include "players/security.h"

namespace {

constexpr const char* ctxHiddenPassword = "****";

// The lock state; the password in its place.
std::string ftxLockReport(const std::string& password) {
    const std::string tag = ctxChatTag;
    if (!vclSecurity.fboIsLocked()) {
        return tag + "The server is unlocked and open to the public";
    }
    return "\n" + tag + "The server is locked and closed to the public.\n\n" +
           "   The password for entry is: " + password + "\n" +
           "   NOTE: If are unable to regain entry, rcon into the server and unlock it.\n";
}

}  // namespace

// The operator's own line, run as typed.
void fvoCmdExec(edict_t* caller, const std::string*, std::string args) {
    fvoReply(caller, std::string(ctxChatTag) + "Executing server command: \n" + args + "\n");
    fvoServerCommand(args + "\n");
}

void fvoCmdServerLock(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    const std::string usage = ftxUsage("z_serverlock");
    if (argv[1] == "-help") {
        fvoReply(caller, usage);
        return;
    }
    if (fboIsOnWord(argv[1])) {
        if (argv[2].empty()) {
            fvoReply(caller, tag + "You must specify a password!\n\n");
            fvoReply(caller, usage);
            return;
        }
        vclSecurity.fvoLockServer(argv[2]);
    } else if (fboIsOffWord(argv[1])) {
        vclSecurity.fvoUnlockServer();
    } else if (!argv[1].empty()) {
        fvoReply(caller, tag + "Invalid command line!\n");
        fvoReply(caller, usage);
        return;
    }
    // The log never holds the password; only the caller sees it.
    vclGeneralLog.fvoWrite(ftxLockReport(ctxHiddenPassword));
    fvoReplyLine(caller, ftxLockReport(vclSecurity.ftxGetLockPassword()));
}
