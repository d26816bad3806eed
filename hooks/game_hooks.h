// The hooks written into the game's entity table: the engine's calls of these game
// functions reach the program first.
#pragma once

#include "platform/engine_abi.h"

void fvoHookGameInit();
int finHookSpawn(edict_t* entity);
void fvoHookThink(edict_t* entity);
qboolean fboHookClientConnect(edict_t* entity, const char* name, const char* address,
                              char rejectReason[128]);
void fvoHookClientDisconnect(edict_t* entity);
void fvoHookClientKill(edict_t* entity);
void fvoHookClientPutInServer(edict_t* entity);
void fvoHookClientCommand(edict_t* entity);
void fvoHookClientUserInfoChanged(edict_t* entity, char* infoBuffer);
void fvoHookServerActivate(edict_t* edictList, int edictCount, int clientMax);
void fvoHookStartFrame();
