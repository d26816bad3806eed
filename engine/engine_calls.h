// The engine-call layer: the program's own calls into the engine. They always go through
// the unhooked table, so the program's own output never passes its own hooks (its messages
// are not captured, its server commands not seen by the server-command hook, its argument
// reads see the engine's real arguments).
#pragma once

#include <cmath>
#include <string>

#include "engine/engine_tables.h"
#include "platform/engine_abi.h"

class tclArgList;

// Output to the consoles, the talk area and the centre of the screen.
void fvoServerPrint(const std::string& text);
void fvoServerPrintLine(const std::string& text);
void fvoClientPrint(edict_t* player, const std::string& text);
void fvoSendTextMsg(edict_t* player, int printType, const std::string& text);
void fvoChatToPlayer(edict_t* player, std::string text);
void fvoChatToAll(std::string text);
void fvoCenterToAll(const std::string& text);
// Answers a command's caller: its console, or the server console when there is none.
void fvoReply(edict_t* caller, const std::string& text);
void fvoReplyLine(edict_t* caller, const std::string& text);

// Server commands.
void fvoServerCommand(const std::string& text);
void fvoServerCommandLine(const std::string& text);
void fvoScheduleServerCommand(float delay, const std::string& text);
void fvoScheduleServerCommandLine(float delay, const std::string& text);
void fvoEventServerCommand(tclArgList* arguments);

// Information keys.
char* fptGetInfoKeyBuffer(edict_t* entity);
std::string ftxInfoKeyValue(char* buffer, const std::string& key);
bool fboSetClientKeyValue(int clientIndex, char* buffer, const std::string& key,
                          const std::string& value);
std::string ftxGetPlayerInfoKey(edict_t* entity, const std::string& key);
std::string ftxGetLocalInfoKey(const std::string& key);
bool fboSetPlayerInfoKey(edict_t* entity, const std::string& key, const std::string& value);

// Sounds, kills and random numbers.
void fvoEmitSound(edict_t* entity, int channel, const std::string& sample);
void fvoSlayWithMessage(edict_t* player, const std::string& text);
float fflRandomFloat(float low, float high);

// Console variables; an empty name reads as the neutral value and writes nothing.
std::string ftxGetCvarString(const std::string& name);
void fvoSetCvarString(const std::string& name, const std::string& value);
float fflGetCvarFloat(const std::string& name);
float fflGetCvarFloatClamped(const std::string& name, float low, float high);
void fvoSetCvarFloat(const std::string& name, float value);
int finGetCvarInt(const std::string& name);
int finGetCvarIntClamped(const std::string& name, int low, int high);
void fvoSetCvarInt(const std::string& name, int value);
bool fboGetCvarOn(const std::string& name);

// Message writes, each one engine call. Inline: the replay of every watched message makes them.
inline void fvoMessageBegin(int dest, int type, const float* origin, edict_t* entity) {
    vstEngineFuncs.pfnMessageBegin(dest, type, origin, entity);
}
inline void fvoMessageEnd() {
    vstEngineFuncs.pfnMessageEnd();
}
inline void fvoMessageWriteByte(int value) {
    vstEngineFuncs.pfnWriteByte(value);
}
inline void fvoMessageWriteChar(int value) {
    vstEngineFuncs.pfnWriteChar(value);
}
inline void fvoMessageWriteShort(int value) {
    vstEngineFuncs.pfnWriteShort(value);
}
inline void fvoMessageWriteLong(int value) {
    vstEngineFuncs.pfnWriteLong(value);
}
inline void fvoMessageWriteAngle(float value) {
    vstEngineFuncs.pfnWriteAngle(value);
}
inline void fvoMessageWriteCoord(float value) {
    vstEngineFuncs.pfnWriteCoord(value);
}
// Up to the text's terminating zero.
inline void fvoMessageWriteString(const char* value) {
    vstEngineFuncs.pfnWriteString(value);
}
inline void fvoMessageWriteEntity(int value) {
    vstEngineFuncs.pfnWriteEntity(value);
}

// Client commands, maps and server commands.
void fvoClientCommand(edict_t* player, std::string text);
// False for a name that holds "/", "\\", ".." or ":": it names no map, since as a file name
// in the maps or the scenarios folder it could reach out of that folder.
bool fboIsMapName(const std::string& name);
// Whether the map can be loaded: a name that is no map name is refused without asking the
// engine, which is asked about every other.
bool fboIsMapValid(const std::string& map);
void fvoAddServerCommand(const char* name, tfnServerCommandCallback handler);
int finCmdArgc();
std::string ftxCmdArgv(int index);
std::string ftxCmdArgs();
// The same texts read in place, for the command dispatch: never null.
const char* fptCmdArgv(int index);
const char* fptCmdArgs();

// Players and entities.
std::string ftxGetPlayerAuthId(edict_t* player);
// The same text read in place, for hot paths: never null.
const char* fptGetPlayerAuthId(edict_t* player);
int finGetPlayerPing(edict_t* player);
int finGetPlayerUserId(edict_t* player);
// Scheduled work that carries a player runs only when the entity still holds the same player.
bool fboIsSamePlayer(edict_t* player, int userId);
std::string ftxUserIdText(edict_t* player);
int finPrecacheSound(const std::string& sample);
edict_t* fptEntityOfIndex(int index);
int finIndexOfEdict(const edict_t* entity);
void fvoMakeVectors(const float* angles);
// The angle brought into -180 .. 180 by whole turns; 0 for one that is no number. Inline: a
// corrected bot move turns six angles.
inline float fflNormalizeAngle(float angle) {
    // Most angles are in range already; fmod would give them back unchanged.
    if (angle >= -180.0f && angle <= 180.0f) return angle;
    if (!std::isfinite(angle)) return 0.0f;
    angle = std::fmod(angle, 360.0f);
    if (angle > 180.0f) angle -= 360.0f;
    if (angle < -180.0f) angle += 360.0f;
    return angle;
}
struct tstAngles {
    float vflAngles[3];
};
inline tstAngles fstNormalizeAngles(const float* angles) {
    return {
        {fflNormalizeAngle(angles[0]), fflNormalizeAngle(angles[1]), fflNormalizeAngle(angles[2])}};
}
void fvoGetBonePosition(edict_t* entity, int bone, float* origin, float* angles);
void fvoTraceLine(const float* start, const float* end, int ignoreMonsters, int ignoreGlass,
                  edict_t* skip, TraceResult* result);
void fvoRunPlayerMove(edict_t* player, const float* viewAngles, float forward, float side, float up,
                      unsigned short buttons, byte impulse, byte msec);
void fvoScheduleRunPlayerMove(float delay, edict_t* player, float forward, float side, float up,
                              unsigned short buttons, byte impulse, byte msec);
void fvoEventRunPlayerMove(tclArgList* arguments);

// Float to int as every conversion of the program does it: truncated toward zero, clamped to
// the int range first (NaN takes the lower bound).
int finTruncateToInt(double value);
