/*
 * Wraps the engine calls the program makes and screens what goes in and comes out: empty texts and
 * names, null entities and non-client targets are dropped before the engine is asked, and null
 * texts coming back are read as empty. Talk and centre texts go out as a TextMsg user message,
 * built as fvoMessageBegin, the writes and fvoMessageEnd in that order. Server commands and bot
 * moves can be deferred through the event scheduler; each event handler reads the argument list
 * back by the same name or position the scheduling function packed it with.
 */
#include "engine/engine_calls.h"

#include <cmath>
#include <limits>

#include "base/event_scheduler.h"
#include "base/text_helpers.h"
#include "engine/engine_globals.h"
#include "engine/engine_tables.h"
#include "engine/interface_l1.h"

namespace {

// The print-type byte that opens a TextMsg; talk is sent with cinPrintTalk and centre text with
// cinPrintCentre.
constexpr int cinPrintTalk = 3;
constexpr int cinPrintCentre = 4;
// Talk text is cut to this many characters before it is sent; centre text is not cut.
constexpr std::size_t cinTalkLength = 79;

// The unused slot of a scheduled move's arguments carries the player's user id.
constexpr int cinMoveUserIdArgument = 1;

// Casts away const so a std::string's buffer fits the engine's char* parameters; the pointer stays
// valid only while the string lives unchanged.
char* fptText(const std::string& text) {
    return const_cast<char*>(text.c_str());
}

// The engine may answer a null text; the program reads it as empty.
std::string ftxFromEngine(const char* text) {
    return text != nullptr ? text : "";
}

// A client that may be printed to: in use, with a client index.
bool fboIsClientEntity(edict_t* entity) {
    // A null or freed entity is refused before the engine is asked for its index; index 0 and any
    // index above the client count are refused too.
    if (entity == nullptr || entity->free != 0) return false;
    const int index = vstEngineFuncs.pfnIndexOfEdict(entity);
    return index >= 1 && index <= vclEngineGlobals.finGetMaxClients();
}

}  // namespace

int finTruncateToInt(double value) {
    // The negated test also catches NaN, since every comparison with NaN is false. Examples: 3.9
    // gives 3, -3.9 gives -3, 1e10 gives INT_MAX, NaN gives INT_MIN.
    if (!(value >= static_cast<double>(std::numeric_limits<int>::min()))) {
        return std::numeric_limits<int>::min();
    }
    if (value > static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

void fvoServerPrint(const std::string& text) {
    if (text.empty()) return;
    vstEngineFuncs.pfnServerPrint(text.c_str());
}

void fvoServerPrintLine(const std::string& text) {
    fvoServerPrint(text + "\n");
}

void fvoClientPrint(edict_t* player, const std::string& text) {
    // A non-client target prints nothing, so a caller that is no player gets no fallback here.
    if (text.empty() || !fboIsClientEntity(player)) return;
    vstEngineFuncs.pfnClientPrintf(player, print_console, text.c_str());
}

void fvoSendTextMsg(edict_t* player, int printType, const std::string& text) {
    if (text.empty()) return;
    const int textMsgId = vclInterfaceL1.finTextMsgId();
    // A player gets the message alone and unreliably; a null player broadcasts it to everyone.
    if (player != nullptr) {
        fvoMessageBegin(MSG_ONE_UNRELIABLE, textMsgId, nullptr, player);
    } else {
        fvoMessageBegin(MSG_BROADCAST, textMsgId, nullptr, nullptr);
    }
    // The fields go in a fixed order: the print type, then the optional format, then the text.
    fvoMessageWriteByte(printType);
    // The client reads the first text as a format (and a leading "#" as a title name): such a
    // text goes as the argument of a plain "%s".
    if (text.find('%') != std::string::npos || text.front() == '#') {
        // Example: "50% off" goes as "%s" followed by "50% off".
        fvoMessageWriteString("%s");
    }
    fvoMessageWriteString(text.c_str());
    fvoMessageEnd();
}

void fvoChatToPlayer(edict_t* player, std::string text) {
    // Example: a 100-character text keeps its first 79 characters; the cut is made on the copy
    // taken by value.
    if (text.size() > cinTalkLength) text.resize(cinTalkLength);
    fvoSendTextMsg(player, cinPrintTalk, text);
}

void fvoChatToAll(std::string text) {
    // A null player makes fvoSendTextMsg broadcast, so talk to everyone is cut to 79 characters as
    // well.
    fvoChatToPlayer(nullptr, std::move(text));
}

void fvoCenterToAll(const std::string& text) {
    fvoSendTextMsg(nullptr, cinPrintCentre, text);
}

void fvoReply(edict_t* caller, const std::string& text) {
    // The caller's check is left to fvoClientPrint: a non-null caller that is no client prints
    // nothing rather than falling back to the server console.
    if (caller != nullptr) {
        fvoClientPrint(caller, text);
    } else {
        fvoServerPrint(text);
    }
}

void fvoReplyLine(edict_t* caller, const std::string& text) {
    fvoReply(caller, text + "\n");
}

void fvoServerCommand(const std::string& text) {
    vstEngineFuncs.pfnServerCommand(fptText(text));
}

void fvoServerCommandLine(const std::string& text) {
    fvoServerCommand(text + "\n");
}

void fvoScheduleServerCommand(float delay, const std::string& text) {
    // The text is stored under "ServerCommand", the name fvoEventServerCommand reads back when the
    // event fires after delay seconds.
    vclEventSched.fboScheduleEvent(&fvoEventServerCommand, delay,
                                   {fstArgString(text, "ServerCommand")});
}

void fvoScheduleServerCommandLine(float delay, const std::string& text) {
    fvoScheduleServerCommand(delay, text + "\n");
}

void fvoEventServerCommand(tclArgList* arguments) {
    // A null argument list sends an empty command.
    fvoServerCommand(arguments != nullptr ? arguments->ftxGetStringByName("ServerCommand") : "");
}

char* fptGetInfoKeyBuffer(edict_t* entity) {
    return vstEngineFuncs.pfnGetInfoKeyBuffer(entity);
}

std::string ftxInfoKeyValue(char* buffer, const std::string& key) {
    // A null buffer gives an empty value without asking the engine.
    if (buffer == nullptr) return {};
    const char* value = vstEngineFuncs.pfnInfoKeyValue(buffer, fptText(key));
    // The engine's answer is trusted only when it ends within a sane length.
    if (!fboIsValidCStr(value, 1024)) return {};
    return std::string(value);
}

bool fboSetClientKeyValue(int clientIndex, char* buffer, const std::string& key,
                          const std::string& value) {
    // Client indices start at 1: zero or below, or a null buffer, refuses the write and answers
    // false.
    if (clientIndex <= 0 || buffer == nullptr) return false;
    vstEngineFuncs.pfnSetClientKeyValue(clientIndex, buffer, fptText(key), fptText(value));
    return true;
}

std::string ftxGetPlayerInfoKey(edict_t* entity, const std::string& key) {
    return ftxInfoKeyValue(fptGetInfoKeyBuffer(entity), key);
}

std::string ftxGetLocalInfoKey(const std::string& key) {
    // A null entity is what selects the local buffer rather than a player's.
    return ftxGetPlayerInfoKey(nullptr, key);
}

bool fboSetPlayerInfoKey(edict_t* entity, const std::string& key, const std::string& value) {
    if (entity == nullptr) return false;
    const int index = vstEngineFuncs.pfnIndexOfEdict(entity);
    // An index of 0 or below is refused before the buffer is fetched.
    if (index <= 0) return false;
    return fboSetClientKeyValue(index, fptGetInfoKeyBuffer(entity), key, value);
}

void fvoEmitSound(edict_t* entity, int channel, const std::string& sample) {
    if (entity == nullptr || sample.empty()) return;
    // Sent at volume 1.0, attenuation 0.8, no flags and pitch 100.
    vstEngineFuncs.pfnEmitSound(entity, channel, sample.c_str(), 1.0f, 0.8f, 0, 100);
}

void fvoSlayWithMessage(edict_t* player, const std::string& text) {
    // Without the game's data on the entity the game has no player to kill.
    if (player == nullptr || player->pvPrivateData == nullptr) return;
    fvoChatToPlayer(player, text);
    vstGameFuncs.pfnClientKill(player);
}

float fflRandomFloat(float low, float high) {
    return vstEngineFuncs.pfnRandomFloat(low, high);
}

std::string ftxGetCvarString(const std::string& name) {
    if (name.empty()) return {};
    return ftxFromEngine(vstEngineFuncs.pfnCVarGetString(name.c_str()));
}

void fvoSetCvarString(const std::string& name, const std::string& value) {
    if (name.empty()) return;
    vstEngineFuncs.pfnCVarSetString(name.c_str(), value.c_str());
}

float fflGetCvarFloat(const std::string& name) {
    if (name.empty()) return 0.0f;
    return vstEngineFuncs.pfnCVarGetFloat(name.c_str());
}

float fflGetCvarFloatClamped(const std::string& name, float low, float high) {
    // Read first, then clamped to low .. high; an empty name reads 0 before the clamp.
    return fflClamp(fflGetCvarFloat(name), low, high);
}

void fvoSetCvarFloat(const std::string& name, float value) {
    if (name.empty()) return;
    vstEngineFuncs.pfnCVarSetFloat(name.c_str(), value);
}

int finGetCvarInt(const std::string& name) {
    if (name.empty()) return 0;
    // Read as a float and truncated: 2.9 reads as 2, -2.9 as -2, NaN as INT_MIN.
    return finTruncateToInt(vstEngineFuncs.pfnCVarGetFloat(name.c_str()));
}

int finGetCvarIntClamped(const std::string& name, int low, int high) {
    return finClamp(finGetCvarInt(name), low, high);
}

void fvoSetCvarInt(const std::string& name, int value) {
    fvoSetCvarFloat(name, static_cast<float>(value));
}

bool fboGetCvarOn(const std::string& name) {
    // Read as text rather than as a number, so fboIsOnWord decides which words count as on.
    return fboIsOnWord(ftxGetCvarString(name));
}

void fvoClientCommand(edict_t* player, std::string text) {
    if (text.empty()) return;
    // A newline ends the command, and one already there is not doubled: "say hi" becomes "say
    // hi\n".
    if (text.back() != '\n') text += '\n';
    // The engine reads its text as a format: the command goes in as an argument.
    vstEngineFuncs.pfnClientCommand(player, const_cast<char*>("%s"), text.c_str());
}

bool fboIsMapName(const std::string& name) {
    // Example: "mymap" passes; "../cfg", "a/b", "a\\b" and "c:x" are refused.
    return name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

bool fboIsMapValid(const std::string& map) {
    return fboIsMapName(map) && vstEngineFuncs.pfnIsMapValid(fptText(map)) != 0;
}

void fvoAddServerCommand(const char* name, tfnServerCommandCallback handler) {
    vstEngineFuncs.pfnAddServerCommand(const_cast<char*>(name), handler);
}

int finCmdArgc() {
    return vstEngineFuncs.pfnCmd_Argc();
}
std::string ftxCmdArgv(int index) {
    // Built from fptCmdArgv, so a null word becomes an empty string rather than a std::string made
    // from null.
    return fptCmdArgv(index);
}
std::string ftxCmdArgs() {
    return fptCmdArgs();
}
const char* fptCmdArgv(int index) {
    const char* word = vstEngineFuncs.pfnCmd_Argv(index);
    return word != nullptr ? word : "";
}
const char* fptCmdArgs() {
    const char* line = vstEngineFuncs.pfnCmd_Args();
    return line != nullptr ? line : "";
}

std::string ftxGetPlayerAuthId(edict_t* player) {
    return fptGetPlayerAuthId(player);
}

const char* fptGetPlayerAuthId(edict_t* player) {
    const char* authId = vstEngineFuncs.pfnGetPlayerAuthId(player);
    return authId != nullptr ? authId : "";
}

int finGetPlayerPing(edict_t* player) {
    // Both outputs start at 0 so that an unset value reads as 0; the packet loss is read and
    // dropped.
    int ping = 0;
    int packetLoss = 0;
    vstEngineFuncs.pfnGetPlayerStats(player, &ping, &packetLoss);
    return ping;
}

int finGetPlayerUserId(edict_t* player) {
    // A null player gives 0 without asking the engine.
    if (player == nullptr) return 0;
    return vstEngineFuncs.pfnGetPlayerUserId(player);
}

bool fboIsSamePlayer(edict_t* player, int userId) {
    // The entity must be in use and hold the same user id, so a slot that was freed or given to
    // another player fails.
    return player != nullptr && player->free == 0 && finGetPlayerUserId(player) == userId;
}

std::string ftxUserIdText(edict_t* player) {
    if (player == nullptr) return {};
    // A null player gives empty text, not "0".
    return ftxIntToText(finGetPlayerUserId(player));
}

int finPrecacheSound(const std::string& sample) {
    // An empty sample gives 0 without precaching anything.
    if (sample.empty()) return 0;
    return vstEngineFuncs.pfnPrecacheSound(fptText(sample));
}

edict_t* fptEntityOfIndex(int index) {
    return vstEngineFuncs.pfnPEntityOfEntIndex(index);
}

int finIndexOfEdict(const edict_t* entity) {
    return vstEngineFuncs.pfnIndexOfEdict(entity);
}

void fvoMakeVectors(const float* angles) {
    vstEngineFuncs.pfnMakeVectors(angles);
}

void fvoGetBonePosition(edict_t* entity, int bone, float* origin, float* angles) {
    vstEngineFuncs.pfnGetBonePosition(entity, bone, origin, angles);
}

void fvoTraceLine(const float* start, const float* end, int ignoreMonsters, int ignoreGlass,
                  edict_t* skip, TraceResult* result) {
    // Only an ignoreMonsters of exactly 1 sets bit 1, and any non-zero ignoreGlass sets 0x100.
    // Examples: (1, 1) gives 0x101; (2, 0) gives 0.
    const int flags = (ignoreMonsters == 1 ? 1 : 0) | (ignoreGlass != 0 ? 0x100 : 0);
    vstEngineFuncs.pfnTraceLine(start, end, flags, skip, result);
}

void fvoRunPlayerMove(edict_t* player, const float* viewAngles, float forward, float side, float up,
                      unsigned short buttons, byte impulse, byte msec) {
    vstEngineFuncs.pfnRunPlayerMove(player, viewAngles, forward, side, up, buttons, impulse, msec);
}

void fvoScheduleRunPlayerMove(float delay, edict_t* player, float forward, float side, float up,
                              unsigned short buttons, byte impulse, byte msec) {
    // Fails to compile if the user id's slot moves away from the position fvoEventRunPlayerMove
    // reads.
    static_assert(cinMoveUserIdArgument == 1);
    // Positions: 0 entity, 1 user id taken now, 2 to 4 forward, side and up, 5 buttons, 6 impulse,
    // 7 msec; impulse and msec travel as chars and are turned back into bytes in the event.
    vclEventSched.fboScheduleEvent(
        &fvoEventRunPlayerMove, delay,
        {fstArgEntity(player), fstArgInt(finGetPlayerUserId(player)), fstArgFloat(forward),
         fstArgFloat(side), fstArgFloat(up), fstArgUShort(buttons),
         fstArgChar(static_cast<char>(impulse)), fstArgChar(static_cast<char>(msec))});
}

void fvoEventRunPlayerMove(tclArgList* arguments) {
    if (arguments == nullptr) return;
    edict_t* player = arguments->fptGetEntity(0);
    // The player may have left, and the entity been given to someone else, in the meantime.
    if (!fboIsSamePlayer(player, arguments->finGetInt(cinMoveUserIdArgument))) return;
    // The view angles are read from the entity when the event fires, not when it was scheduled.
    fvoRunPlayerMove(player, player->v.v_angle, arguments->fflGetFloat(2),
                     arguments->fflGetFloat(3), arguments->fflGetFloat(4),
                     arguments->finGetUShort(5), static_cast<byte>(arguments->finGetChar(6)),
                     static_cast<byte>(arguments->finGetChar(7)));
}
