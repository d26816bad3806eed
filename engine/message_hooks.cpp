// The hooks of the engine's user-message functions. They run for every message of the game,
// many per frame: while nothing is captured each is one flag test and one call.
#include "bots/bots.h"
#include "engine/engine_hooks.h"
#include "engine/engine_tables.h"
#include "engine/interface_l1.h"
#include "engine/message_capture.h"

// Beside its hook, so that the compiler can fold the two: it runs for every message.
void tclInterfaceL1::fvoOnMessageBegin(int dest, int type, const float* origin, edict_t* entity) {
    vboSuppressCall = false;
    const int watched = finFindWatchedMessage(type);
    if (watched < 0) {
        vcl_ptrMessage->fvoStopCapture();
        return;
    }
    vcl_ptrMessage->fvoBegin(dest, type, origin, entity);
    vcl_ptrMessage->fvoStartCapture(vstWatchedMessages[watched].vfnEndHandler,
                                    vstWatchedMessages[watched].vfnAfterEndHandler);
}

void fvoHookMessageBegin(int dest, int type, const float* origin, edict_t* entity) {
    vclInterfaceL1.fvoOnMessageBegin(dest, type, origin, entity);
    // A captured message reaches the engine in one piece at its end.
    if (!vcl_ptrMessage->fboIsCapturing())
        vstEngineFuncs.pfnMessageBegin(dest, type, origin, entity);
}

void fvoHookMessageEnd() {
    if (vcl_ptrMessage->fboIsCapturing()) {
        vcl_ptrMessage->fvoEnd();
    } else {
        vstEngineFuncs.pfnMessageEnd();
    }
}

void fvoHookWriteByte(int value) {
    if (vcl_ptrMessage->fboIsCapturing()) {
        vcl_ptrMessage->fvoWriteByte(value);
    } else {
        vstEngineFuncs.pfnWriteByte(value);
    }
}

void fvoHookWriteChar(int value) {
    if (vcl_ptrMessage->fboIsCapturing()) {
        vcl_ptrMessage->fvoWriteChar(value);
    } else {
        vstEngineFuncs.pfnWriteChar(value);
    }
}

void fvoHookWriteShort(int value) {
    if (vcl_ptrMessage->fboIsCapturing()) {
        vcl_ptrMessage->fvoWriteShort(value);
    } else {
        vstEngineFuncs.pfnWriteShort(value);
    }
}

void fvoHookWriteLong(int value) {
    if (vcl_ptrMessage->fboIsCapturing()) {
        vcl_ptrMessage->fvoWriteLong(value);
    } else {
        vstEngineFuncs.pfnWriteLong(value);
    }
}

void fvoHookWriteAngle(float value) {
    if (vcl_ptrMessage->fboIsCapturing()) {
        vcl_ptrMessage->fvoWriteAngle(value);
    } else {
        vstEngineFuncs.pfnWriteAngle(value);
    }
}

void fvoHookWriteCoord(float value) {
    if (vcl_ptrMessage->fboIsCapturing()) {
        vcl_ptrMessage->fvoWriteCoord(value);
    } else {
        vstEngineFuncs.pfnWriteCoord(value);
    }
}

void fvoHookWriteString(const char* value) {
    fvoCheckBombPlanted(value);
    if (vcl_ptrMessage->fboIsCapturing()) {
        vcl_ptrMessage->fvoWriteString(value);
    } else {
        vstEngineFuncs.pfnWriteString(value);
    }
}

// Held with the other values, so the replay keeps the order the game wrote.
void fvoHookWriteEntity(int value) {
    if (vcl_ptrMessage->fboIsCapturing()) {
        vcl_ptrMessage->fvoWriteEntity(value);
    } else {
        vstEngineFuncs.pfnWriteEntity(value);
    }
}

int finHookRegUserMsg(const char* name, int size) {
    const int id = vstEngineFuncs.pfnRegUserMsg(name, size);
    fvoNoteUserMsgId(name, id);
    return id;
}
