// The connection message and the popup messages. For now neither file is read.
#pragma once

#include "platform/engine_abi.h"

class tclConnMsg {
public:
    void fvoLoad() {}
    void fvoPrintToPlayer(edict_t*) {}
};

class tclPopupMsg {
public:
    void fvoLoad() {}
    void fvoTick() {}
};

extern tclConnMsg vclConnMsg;
extern tclPopupMsg vclPopupMsg;
