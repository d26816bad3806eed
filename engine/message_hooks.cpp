// The hooks of the engine's user-message functions.
#include "engine/engine_hooks.h"
#include "engine/engine_tables.h"

void fvoHookMessageBegin(int dest, int type, const float* origin, edict_t* entity) {
    vstEngineFuncs.pfnMessageBegin(dest, type, origin, entity);
}

void fvoHookMessageEnd() { vstEngineFuncs.pfnMessageEnd(); }
void fvoHookWriteByte(int value) { vstEngineFuncs.pfnWriteByte(value); }
void fvoHookWriteChar(int value) { vstEngineFuncs.pfnWriteChar(value); }
void fvoHookWriteShort(int value) { vstEngineFuncs.pfnWriteShort(value); }
void fvoHookWriteLong(int value) { vstEngineFuncs.pfnWriteLong(value); }
void fvoHookWriteAngle(float value) { vstEngineFuncs.pfnWriteAngle(value); }
void fvoHookWriteCoord(float value) { vstEngineFuncs.pfnWriteCoord(value); }
void fvoHookWriteString(const char* value) { vstEngineFuncs.pfnWriteString(value); }
void fvoHookWriteEntity(int value) { vstEngineFuncs.pfnWriteEntity(value); }

int finHookRegUserMsg(const char* name, int size) { return vstEngineFuncs.pfnRegUserMsg(name, size); }

