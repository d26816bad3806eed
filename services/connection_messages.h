// The operator's two message files: the connection message, printed into the console of every
// human who is let in, and the popup messages, shown to everybody one line at a time as status
// HUD text, one line every interval, in rotation behind a built-in line.
#pragma once

#include <string>

#include "base/clock.h"
#include "base/header_constants.h"
#include "platform/engine_abi.h"

// One message line.
class tclTextLine {
public:
    std::string vtxText;
    tclTextLine* vcl_ptrNext = nullptr;
};

class tclConnMsg {
public:
    tclConnMsg() = default;
    ~tclConnMsg();
    tclConnMsg(const tclConnMsg&) = delete;
    tclConnMsg& operator=(const tclConnMsg&) = delete;

private:
    // The tests' way in; never part of the library.
    friend struct tstConnMsgAccess;

    int vinNumLines = 0;
    tclTextLine* vcl_ptrCursor = nullptr;
    tclTextLine* vcl_ptrFirstLine = nullptr;
    tclTextLine* vcl_ptrLastLine = nullptr;

public:
    // Start-up: reports to the server console.
    void fvoLoad();
    // (Re)loads "connmsg.txt", reporting to the requester (null: the server console). A file
    // that cannot be read keeps the previous lines.
    void fvoLoadFile(edict_t* requester);
    // Every line, empty ones too, to the player's console (null: the server console).
    void fvoPrintToPlayer(edict_t* player);
    void fvoClear();
    bool fboAppendLine(const std::string& text, tclTextLine* node);
    // Puts a stored line at the end of the list.
    void fvoLinkNode(tclTextLine* node);
};

class tclPopupMsg {
public:
    tclPopupMsg() = default;
    ~tclPopupMsg();
    tclPopupMsg(const tclPopupMsg&) = delete;
    tclPopupMsg& operator=(const tclPopupMsg&) = delete;

private:
    // The tests' way in; never part of the library.
    friend struct tstPopupMsgAccess;

    int vinNumLines = 0;
    // Seconds between two popups.
    float vflInterval = cflDefaultPopupInterval;
    // Cleared, so the first regular frame shows a popup at once.
    tstTimer vstTimer;
    // The line to show next; null stands for the first one.
    tclTextLine* vcl_ptrCursor = nullptr;
    tclTextLine* vcl_ptrFirstLine = nullptr;
    tclTextLine* vcl_ptrLastLine = nullptr;

public:
    void fvoLoad();
    // (Re)loads "popupmsg.txt" behind the built-in line; a file that cannot be read keeps the
    // previous lines. The rotation starts again from the first line; the timer runs on.
    void fvoLoadFile(edict_t* requester);
    // Trims the line and stores it unless it is empty or a comment.
    bool fboAddLine(edict_t* requester, const std::string& line);
    void fvoAddBuiltInLine();
    // The next popup falls due that many seconds from now.
    void fvoSetInterval(float seconds);
    float fflGetInterval() const { return vflInterval; }
    // Every regular frame: shows the next line when the timer has run out.
    void fvoTick();
    void fvoClear();
    bool fboAppendLine(const std::string& text, tclTextLine* node);
    // Puts a stored line at the end of the list.
    void fvoLinkNode(tclTextLine* node);
};

class tclZK_Text {
public:
    tclConnMsg vclConnMsg;
    tclPopupMsg vclPopupMsg;
};

extern tclZK_Text& vclTextMessages;
// The two lists by their own names.
extern tclConnMsg& vclConnMsg;
extern tclPopupMsg& vclPopupMsg;
