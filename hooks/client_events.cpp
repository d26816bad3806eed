// The client events: connect, disconnect, kill, put in server and a line typed in a client's
// console. Here the program decides who may play and greets who does.
#include <cstring>
#include <string>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/commands.h"
#include "engine/engine_calls.h"
#include "engine/engine_tables.h"
#include "engine/interface_l1.h"
#include "hooks/game_hooks.h"
#include "players/ip_ban_list.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "players/security.h"
#include "services/connection_messages.h"
#include "weapons/weapons.h"

namespace {

// Matches the size of the reject reason buffer that the connect hook receives from the engine.
constexpr int cinRejectReasonSize = 128;
constexpr char ctxGreetingRule[] =
    "===================================================================";

// Copies at most 127 characters and always ends the buffer with a NUL, so a longer reason is cut
// rather than overrunning the engine's buffer.
void fvoRefuse(char rejectReason[cinRejectReasonSize], const std::string& text) {
    std::strncpy(rejectReason, text.c_str(), cinRejectReasonSize - 1);
    rejectReason[cinRejectReasonSize - 1] = '\0';
}

// Prints the welcome block to one client's console. The security check fills user through its
// reference argument and returns whether the client passes the server lock. When no user comes
// back, the error goes to both the client and the general log, and the level shown stays PUBLIC.
void fvoGreet(edict_t* entity, const std::string& name) {
    const std::string hostName = ftxGetCvarString("hostname");
    tclUser* user = nullptr;
    const bool passesLock = vclSecurity.fboCheckUser(entity, user);
    std::string levelName = "PUBLIC";
    if (user == nullptr) {
        const std::string error =
            "ERROR: vcl_ptrUser == NULL, please report this error to the server operator.";
        fvoClientPrint(entity, error + "\n");
        vclGeneralLog.fvoWrite(error);
    } else {
        levelName = user->ftxGetLevelName();
    }
    fvoClientPrint(entity, "\n" + std::string(ctxGreetingRule) + "\n");
    fvoClientPrint(entity, "Welcome " + name + " to " + hostName + "\n");
    // A client that fails the lock is still greeted and admitted here; the message only warns that
    // access will be denied later.
    if (passesLock) {
        fvoClientPrint(entity, "You have been authenticated with " + levelName + " privileges.\n");
    } else {
        fvoClientPrint(entity,
                       "The server is locked. Access will be denied after the game loads.\n");
    }
    fvoClientPrint(entity, "\n");
    vclConnMsg.fvoPrintToPlayer(entity);
    fvoShowWeaponRestrictions(entity);
    fvoClientPrint(entity, std::string("This server is powered by the (zORv) Fieldhand Mod v ") +
                               ctxVersion + "\n");
    fvoClientPrint(entity, std::string("Get the mod at ") + ctxModAddress + "\n");
    fvoClientPrint(entity, std::string(ctxGreetingRule) + "\n\n");
}

// Decides who may play: a refusal sets the suppress flag, with its reason for the engine.
void fvoOnClientConnect(edict_t* entity, const char*, const char* address,
                        char rejectReason[cinRejectReasonSize]) {
    // Cleared first so that each connect decides afresh. The hook takes this flag right after this
    // function returns, and a set flag keeps the game's own connect from running.
    vclInterfaceL1.fvoSetSuppress(false);
    if (entity == nullptr) {
        const std::string error = "ERROR: pst_ptrEdict == NULL during connection attempt.";
        fvoServerPrintLine(error);
        vclGeneralLog.fvoWrite(error);
        vclInterfaceL1.fvoSetSuppress(true);
        return;
    }
    const std::string name = ftxGetPlayerInfoKey(entity, "name");
    const std::string ipPort = address != nullptr ? address : "";
    const std::string userId = ftxUserIdText(entity);
    const std::string steamId = ftxGetPlayerAuthId(entity);

    // The engine's fake-client flag, or a bot library's id for bots that are no fake clients.
    if (vclPlayerUtil.fboHasBotMarks(entity)) {
        // Bots return here with the flag still clear, so they skip the logs, the ban check and the
        // human limit, and go on to the game unchanged.
        fvoServerPrintLine(std::string(ctxChatTag) + "Bot \"" + name + "\" connecting ...");
        return;
    }

    // The console gets the name as the client sent it, while both log files get it through
    // ftxLogSafe. That is why the name line is printed on its own between the two blocks.
    const std::string block1 =
        "\n" + std::string(ctxChatTag) + "Client Connect: \n  User Id : " + userId + "\n";
    const std::string block3 = "  Steam Id: " + steamId + "\n" + "  IP:Port : " + ipPort + "\n\n";
    fvoServerPrint(block1);
    fvoServerPrint("  Name    : " + name + "\n");
    fvoServerPrint(block3);
    vclGeneralLog.fvoWrite(block1 + "  Name    : " + ftxLogSafe(name) + "\n" + block3);
    vclPlayerLog.fvoWrite("Connected \"" + ftxLogSafe(name) + "\", SteamId = " + steamId +
                          ", UserId = " + userId + ", IP:Port  = " + ipPort);

    // The ban check runs before the human limit, so a banned address is refused with the ban
    // reason even when the server is also full. Only a client that passes both checks is greeted.
    if (vclIPBanList.fboIsBannedAddress(ipPort)) {
        fvoRefuse(rejectReason, "Disconnected \"" + name + "\", IP address has been refused.");
        vclInterfaceL1.fvoSetSuppress(true);
        return;
    }
    if (vclPlayerUtil.fboTooManyHumans()) {
        fvoRefuse(rejectReason,
                  "Disconnected \"" + name + "\", Human player count exceeded. Try again later.");
        vclInterfaceL1.fvoSetSuppress(true);
        return;
    }
    fvoGreet(entity, name);
}

// Clears the suppress flag so the game's disconnect runs unless something sets it again before the
// hook checks it.
void fvoOnClientDisconnect(edict_t* entity) {
    vclInterfaceL1.fvoSetSuppress(false);
    // The id, slot, name and auth id are all read before the slot is reset.
    const int userId = vclPlayerUtil.finGetUserId(entity);
    const int slot = vclPlayerSlot.finFindSlotByEdict(entity);
    const std::string userIdText = ftxIntToText(userId);
    const std::string name = vclPlayerUtil.ftxGetPlayerName(entity);
    const std::string steamId = ftxGetPlayerAuthId(entity);
    // The slot is reset for every entity, bots included. Only humans get the console block and the
    // log lines that follow.
    vclPlayerSlot.finResetSlot(slot);
    if (!vclPlayerUtil.fboIsHuman(entity)) return;

    const std::string block1 =
        "\n" + std::string(ctxChatTag) + "Client Disconnect: \n  User Id : " + userIdText + "\n";
    const std::string block3 = "  Steam Id: " + steamId + "\n\n";
    fvoServerPrint(block1);
    fvoServerPrint("  Name    : " + name + "\n");
    fvoServerPrint(block3);
    vclGeneralLog.fvoWrite(block1 + "  Name    : " + ftxLogSafe(name) + "\n" + block3);
    vclPlayerLog.fvoWrite("Disconnected \"" + ftxLogSafe(name) + "\", SteamId = " + steamId +
                          " UserId, = " + userIdText);
}

// A line of a player the game knows goes to the command table first: true when the table
// swallows it.
bool fboOnClientCommand(edict_t* entity) {
    // An entity without private data is one the game does not know yet. It answers false, so the
    // hook hands the line to the game's own command handler.
    if (entity == nullptr || entity->pvPrivateData == nullptr) return false;
    return fboDispatchClientCommand(entity);
}

}  // namespace

// The order matters: occupant data is forgotten and the weapons code is told of the connect before
// the decision runs. A refusal logs the reason the engine will show, forgets the client and
// answers 0 without asking the game.
qboolean fboHookClientConnect(edict_t* entity, const char* name, const char* address,
                              char rejectReason[128]) {
    vclPlayerUtil.fvoForgetOccupant(entity);
    fvoWeaponsClientConnecting(entity);
    fvoOnClientConnect(entity, name, address, rejectReason);
    if (vclInterfaceL1.fboTakeSuppress()) {
        vclPlayerLog.fvoWrite(ftxLogSafe(rejectReason != nullptr ? rejectReason : ""));
        vclPlayerUtil.fvoForgetClient(entity);
        return 0;
    }
    // When nothing refused, the game's own connect gives the answer. Client data is forgotten
    // afterwards in this case as well.
    const qboolean admitted = vstGameFuncs.pfnClientConnect(entity, name, address, rejectReason);
    vclPlayerUtil.fvoForgetClient(entity);
    return admitted;
}

// Our handler runs before the occupant data is forgotten, because it still reads the name and ids
// from the entity.
void fvoHookClientDisconnect(edict_t* entity) {
    fvoOnClientDisconnect(entity);
    vclPlayerUtil.fvoForgetOccupant(entity);
    if (vclInterfaceL1.fboTakeSuppress()) return;
    vstGameFuncs.pfnClientDisconnect(entity);
}

void fvoHookClientKill(edict_t* entity) {
    // Runs before the suppress check, so it can keep the game's kill handling from running by
    // setting the flag.
    vclInterfaceL1.fvoPreClientKill(entity);
    if (vclInterfaceL1.fboTakeSuppress()) return;
    vstGameFuncs.pfnClientKill(entity);
}

void fvoHookClientPutInServer(edict_t* entity) {
    vclPlayerUtil.fvoForgetClient(entity);
    fvoWeaponsPlayerPutIn(entity);
    if (entity != nullptr) {
        // A negative code from slot assignment is only logged; the player still goes on to the
        // game.
        const int code = vclPlayerSlot.finAssignSlot(entity);
        if (code < 0) {
            vclGeneralLog.fvoWrite(
                std::string(ctxChatTag) +
                "Warning - add player was unsuccessfull. Error code is: " + ftxIntToText(code));
        }
        if (!vclPlayerUtil.fboIsBot(entity)) {
            vclPlayerLog.fvoWrite("In Server \"" +
                                  ftxLogSafe(vclPlayerUtil.ftxGetPlayerName(entity)) +
                                  "\", SteamId = " + ftxGetPlayerAuthId(entity) +
                                  ", UserId = " + ftxUserIdText(entity));
        }
    }
    vstGameFuncs.pfnClientPutInServer(entity);
}

// Passed on unchanged. The name may change here, and the game may change it again while it
// answers, so what was learnt of the client is forgotten before and after.
void fvoHookClientUserInfoChanged(edict_t* entity, char* infoBuffer) {
    vclPlayerUtil.fvoForgetClient(entity);
    if (vstGameFuncs.pfnClientUserInfoChanged != nullptr) {
        vstGameFuncs.pfnClientUserInfoChanged(entity, infoBuffer);
    }
    vclPlayerUtil.fvoForgetClient(entity);
}

void fvoHookClientCommand(edict_t* entity) {
    // A line the command table swallows never reaches the game.
    if (fboOnClientCommand(entity)) return;
    vstGameFuncs.pfnClientCommand(entity);
}
