// The hooks written into the engine function table: the loaded library's calls of these
// engine functions reach the program first.
#pragma once

#include "platform/engine_abi.h"

void fvoHookChangeLevel(char* map, char* landmark);
edict_t* fptHookFindEntityByString(edict_t* startAfter, const char* field, const char* value);
void fvoHookRemoveEntity(edict_t* entity);
void fvoHookTraceLine(const float* start, const float* end, int noMonsters, edict_t* skip,
                      TraceResult* result);
void fvoHookServerCommand(char* text);
void fvoHookMessageBegin(int dest, int type, const float* origin, edict_t* entity);
void fvoHookMessageEnd();
void fvoHookWriteByte(int value);
void fvoHookWriteChar(int value);
void fvoHookWriteShort(int value);
void fvoHookWriteLong(int value);
void fvoHookWriteAngle(float value);
void fvoHookWriteCoord(float value);
void fvoHookWriteString(const char* value);
void fvoHookWriteEntity(int value);
// The game's format and its arguments, as printf takes them.
[[gnu::format(printf, 2, 3)]] void fvoHookAlertMessage(int alertType, char* format, ...);
int finHookRegUserMsg(const char* name, int size);
const char* ftxHookCmdArgs();
const char* ftxHookCmdArgv(int index);
int finHookCmdArgc();
void fvoHookGetGameDir(char* out);
void fvoHookSetClientMaxspeed(const edict_t* entity, float speed);
edict_t* fptHookCreateFakeClient(const char* name);
void fvoHookRunPlayerMove(edict_t* entity, const float* viewAngles, float forward, float side,
                          float up, unsigned short buttons, byte impulse, byte msec);
const char* ftxHookGetPlayerAuthId(edict_t* entity);
