// The tests' way into the two message lists: each one's lines in order and their count. It only
// reads; tests fill the lists from their files. Test programs alone compile this; the library
// never links it.
#pragma once

#include "services/connection_messages.h"

struct tstConnMsgAccess {
    // The first line of the connection message, each linked to the next.
    static const tclTextLine* fptFirstLine(const tclConnMsg& list) { return list.vcl_ptrFirstLine; }
    static int finNumLines(const tclConnMsg& list) { return list.vinNumLines; }
};

struct tstPopupMsgAccess {
    // The first popup line, the built-in one, each linked to the next.
    static const tclTextLine* fptFirstLine(const tclPopupMsg& list) {
        return list.vcl_ptrFirstLine;
    }
    static int finNumLines(const tclPopupMsg& list) { return list.vinNumLines; }
};
