// The hooks of the engine's user-message functions. They run for every message of the game,
// many per frame: while nothing is captured each is one flag test and one call.
#include "bots/bots.h"
#include "engine/engine_tables.h"
#include "engine/interface_l1.h"
#include "engine/message_capture.h"
#include "hooks/engine_hooks.h"

void fvoHookMessageBegin(int dest, int type, const float* origin, edict_t* entity) {
    vclInterfaceL1.fvoOnMessageBegin(dest, type, origin, entity);
    // A captured message reaches the engine in one piece at its end.
    if (!vcl_ptrMessage->fboIsCapturing())
        vstEngineFuncs.pfnMessageBegin(dest, type, origin, entity);
}

void fvoHookMessageEnd() {
    if (vstCaptureCursor.vst_ptrNext != nullptr) {
        vcl_ptrMessage->fvoEnd();
    } else {
        vstEngineFuncs.pfnMessageEnd();
    }
}

void fvoHookWriteByte(int value) {
    if (!fboCaptureInteger(cinValueByte, value)) vstEngineFuncs.pfnWriteByte(value);
}

void fvoHookWriteChar(int value) {
    if (!fboCaptureInteger(cinValueChar, value)) vstEngineFuncs.pfnWriteChar(value);
}

void fvoHookWriteShort(int value) {
    if (!fboCaptureInteger(cinValueShort, value)) vstEngineFuncs.pfnWriteShort(value);
}

void fvoHookWriteLong(int value) {
    if (!fboCaptureInteger(cinValueLong, value)) vstEngineFuncs.pfnWriteLong(value);
}

void fvoHookWriteAngle(float value) {
    if (!fboCaptureFloat(cinValueAngle, value)) vstEngineFuncs.pfnWriteAngle(value);
}

void fvoHookWriteCoord(float value) {
    if (!fboCaptureFloat(cinValueCoord, value)) vstEngineFuncs.pfnWriteCoord(value);
}

void fvoHookWriteString(const char* value) {
    fvoCheckBombPlanted(value);
    if (vstCaptureCursor.vst_ptrNext != nullptr) {
        vcl_ptrMessage->fvoWriteString(value);
    } else {
        vstEngineFuncs.pfnWriteString(value);
    }
}

// Held with the other values, so the replay keeps the order the game wrote.
void fvoHookWriteEntity(int value) {
    if (!fboCaptureInteger(cinValueEntity, value)) vstEngineFuncs.pfnWriteEntity(value);
}

int finHookRegUserMsg(const char* name, int size) {
    const int id = vstEngineFuncs.pfnRegUserMsg(name, size);
    fvoNoteUserMsgId(name, id);
    return id;
}
