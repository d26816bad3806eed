// The information commands and their chat words: maps, time left, players, the server's
// address and the admins in the game.
#include <string>

#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/command_helpers.h"
#include "commands/handlers/admin_handlers.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "players/security.h"
#include "services/hud_messenger.h"
#include "services/map_cycle.h"

namespace {

// To every player's screen, the log and the caller, and to every talk area.
void fvoAnnounceAndChat(edict_t* caller, const std::string& text) {
    // Only the chat copy gets a trailing newline; the announced text is passed on without one.
    fvoAnnounce(caller, text);
    fvoChatToAll(text + "\n");
}

}  // namespace

// The next map comes from the map cycle. An empty name gives the not-available sentence instead of
// a bare tag, and the result goes to both the announcement and every chat area.
void fvoCmdNextMap(edict_t* caller, const std::string*, std::string) {
    const std::string tag = ctxChatTag;
    const std::string next = vclMap.ftxGetNextMap();
    fvoAnnounceAndChat(caller, next.empty() ? tag + "The next map name is not available"
                                            : tag + "The next map will be " + next);
}

// Unlike z_nextmap, this text is only announced and never copied to chat.
void fvoCmdMapName(edict_t* caller, const std::string*, std::string) {
    const std::string tag = ctxChatTag;
    const std::string map = vclMap.ftxGetCurrentMap();
    fvoAnnounce(caller, map.empty() ? tag + "The current map name is not available"
                                    : tag + "The current map name is " + map);
}

// The whole listing, including where it is shown, is left to the map cycle.
void fvoCmdMapList(edict_t* caller, const std::string*, std::string) {
    vclMap.fvoShowMapCycle(caller);
}

// The count comes from the engine globals and is only announced, not chatted.
void fvoCmdMaxPlayers(edict_t* caller, const std::string*, std::string) {
    fvoAnnounce(caller, std::string(ctxChatTag) + "The maximum number of players is " +
                            ftxIntToText(vclEngineGlobals.finGetMaxClients()));
}

// There are two paths. A player caller has the game answer through that player's own client
// command. The server console, a null caller, gets the text built here, printed to the server
// only.
void fvoCmdTimeLeft(edict_t* caller, const std::string*, std::string) {
    if (caller != nullptr) {
        // The player's client says "timeleft" back; the game answers it.
        fvoClientCommand(caller, "timeleft");
        return;
    }
    const std::string left = vclMap.ftxGetTimeLeft();
    const std::string tag = ctxChatTag;
    // The ctxNoTimeLimit value from the map cycle picks the no-limit sentence; any other value is
    // shown as it comes, labelled hh:mm:ss.
    fvoServerPrint((left == ctxNoTimeLimit ? tag + "Map has no time limit set"
                                           : tag + "Map will change in " + left + " (hh:mm:ss)") +
                   "\n");
}

// The address is resolved in order: the ip cvar with ":" and the port appended when port is set
// (ip A with port P gives A:P), else net_address, else the not-available text.
void fvoCmdServerIP(edict_t* caller, const std::string*, std::string) {
    std::string address = ftxGetCvarString("ip");
    if (!address.empty()) {
        const std::string port = ftxGetCvarString("port");
        // The port is appended only when ip itself is set; a port without an ip is dropped and
        // net_address is tried.
        if (!port.empty()) address += ":" + port;
    }
    if (address.empty()) address = ftxGetCvarString("net_address");
    if (address.empty()) address = " not available";
    fvoAnnounceAndChat(caller, std::string(ctxChatTag) + "The servers IP address is " + address);
}

// The count comes from finListAdmins, the same call that z_whoisadmin makes on its own. The reply
// goes to the status HUD rather than to the caller.
void fvoChatWhoIsAdmin(edict_t* caller, const std::string*, std::string) {
    const int count = vclSecurity.finListAdmins(caller);
    const std::string there = std::string(ctxChatTag) + "There ";
    // The wording follows the count: 1 gives "is 1 admin", 3 gives "are 3 admins", and zero or a
    // negative return both give the no-admins line.
    const std::string line = count <= 0
                                 ? there + "are currently no admins in game."
                                 : there + (count == 1 ? "is " : "are ") + ftxIntToText(count) +
                                       (count == 1 ? " admin " : " admins ") +
                                       " in game. For the list, type z_whoisadmin in console.";
    vclHudMessenger.fvoSendStatus(line, true);
}

// Only the listing; the count that finListAdmins returns is discarded.
void fvoCmdWhoIsAdmin(edict_t* caller, const std::string*, std::string) {
    vclSecurity.finListAdmins(caller);
}
