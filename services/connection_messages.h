// The connection message and the popup messages. For now neither file is read.
#pragma once

class tclConnMsg {
public:
    void fvoLoad() {}
};

class tclPopupMsg {
public:
    void fvoLoad() {}
};

extern tclConnMsg vclConnMsg;
extern tclPopupMsg vclPopupMsg;
