#include "services/connection_messages.h"

#include <new>

#include "base/debug_trace.h"
#include "base/line_reader.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "services/file_loader.h"
#include "services/hud_messenger.h"
#include "services/linked_chain.h"
#include "services/load_report.h"

namespace {

// A 255-character line buffer: at most 254 characters are read at a time.
constexpr std::size_t cinLineBuffer = 255;
constexpr char ctxCommentMarker[] = ";";
constexpr char ctxBuiltInPopup[] = "This server is powered by the (zORv) Fieldhand Mod";

std::string ftxMessagePath(const char* fileName) {
    return std::string(ctxGameDir) + "\\" + ctxHomeFolder + "\\" + fileName;
}

void fvoReportInvalidLine(edict_t* requester, const std::string& line) {
    fvoLoadReport(requester, "** WARNING: message line not valid! \n  " + line);
}

// The reports of loading one of the two files, with the text of the loading line.
tstLoadTexts fstMessageTexts(const char* loading, const std::string& path, const char* fileName,
                             const char* completed) {
    return {std::string(ctxChatTag) + loading + path,
            ftxLoadAborted(std::string("** ERROR: cannot read from ") + fileName + " "),
            ftxLoadAborted(std::string("** ERROR: cannot open ") + fileName + " "),
            std::string(ctxChatTag) + completed};
}

// Both lists are singly linked in file order and own their lines.
void fvoFreeLines(tclTextLine*& first, tclTextLine*& last, tclTextLine*& cursor, int& count) {
    fvoFreeChain(first, &tclTextLine::vcl_ptrNext);
    last = nullptr;
    cursor = nullptr;
    count = 0;
}

void fvoLinkLine(tclTextLine* node, tclTextLine*& first, tclTextLine*& last, int& count) {
    if (last == nullptr) {
        first = node;
    } else {
        last->vcl_ptrNext = node;
    }
    last = node;
    ++count;
}

bool fboStoreText(const std::string& text, tclTextLine* node) {
    if (node == nullptr) return false;
    node->vtxText = text;
    return true;
}

// Puts the text at the end of either list; a line that cannot be stored is reported.
template <typename tclList>
bool fboAddText(tclList& list, edict_t* requester, const std::string& text) {
    tclTextLine* node = new (std::nothrow) tclTextLine;
    if (!list.fboAppendLine(text, node)) {
        delete node;
        fvoReportInvalidLine(requester, text);
        return false;
    }
    list.fvoLinkNode(node);
    return true;
}

// What loading either file shares: its path in the home folder, the line buffer, the comment
// marker and the reports.
tstFileLoad fstMessageLoad(edict_t* requester, const char* fileName, const char* loading,
                           const char* completed) {
    tstFileLoad load;
    load.pst_ptrRequester = requester;
    load.vtxPath = ftxMessagePath(fileName);
    load.vinLineBuffer = cinLineBuffer;
    load.ctxCommentMarker = ctxCommentMarker;
    load.vstTexts = fstMessageTexts(loading, load.vtxPath, fileName, completed);
    return load;
}

}  // namespace

void tclConnMsg::fvoLinkNode(tclTextLine* node) {
    fvoLinkLine(node, vcl_ptrFirstLine, vcl_ptrLastLine, vinNumLines);
}

void tclPopupMsg::fvoLinkNode(tclTextLine* node) {
    fvoLinkLine(node, vcl_ptrFirstLine, vcl_ptrLastLine, vinNumLines);
}

tclConnMsg::~tclConnMsg() {
    fvoClear();
}

void tclConnMsg::fvoClear() {
    fvoFreeLines(vcl_ptrFirstLine, vcl_ptrLastLine, vcl_ptrCursor, vinNumLines);
}

bool tclConnMsg::fboAppendLine(const std::string& text, tclTextLine* node) {
    return fboStoreText(text, node);
}

void tclConnMsg::fvoLoad() {
    fvoLoadFile(nullptr);
}

void tclConnMsg::fvoLoadFile(edict_t* requester) {
    tstFileLoad load = fstMessageLoad(requester, ctxMessageFiles.ctxConnectionMessage,
                                      "Loading user connection message from file:\n  ",
                                      "User connection message load completed.");
    load.fvoStartList = [this] {
        if (vcl_ptrFirstLine != nullptr) fvoClear();
    };
    load.fvoFileOpened = [this] {
        vinNumLines = 0;
        vcl_ptrCursor = nullptr;
    };
    load.fboTakeChunk = [this, requester](const tclLineReader& reader, const std::string& chunk) {
        // The rest of an over-long comment is comment too.
        if (reader.fboInComment()) return true;
        const std::string text = ftxTrim(chunk);
        if (text.rfind(ctxCommentMarker, 0) == 0) return true;
        // Empty lines are kept: they space the message out.
        fboAddText(*this, requester, text);
        return true;
    };
    fenLoadFile(load);
}

void tclConnMsg::fvoPrintToPlayer(edict_t* player) {
    for (vcl_ptrCursor = vcl_ptrFirstLine; vcl_ptrCursor != nullptr;
         vcl_ptrCursor = vcl_ptrCursor->vcl_ptrNext) {
        fvoReply(player, vcl_ptrCursor->vtxText + "\n");
    }
}

tclPopupMsg::~tclPopupMsg() {
    fvoClear();
}

void tclPopupMsg::fvoClear() {
    fvoFreeLines(vcl_ptrFirstLine, vcl_ptrLastLine, vcl_ptrCursor, vinNumLines);
}

bool tclPopupMsg::fboAppendLine(const std::string& text, tclTextLine* node) {
    return fboStoreText(text, node);
}

void tclPopupMsg::fvoLoad() {
    fvoLoadFile(nullptr);
}

void tclPopupMsg::fvoLoadFile(edict_t* requester) {
    tstFileLoad load = fstMessageLoad(requester, ctxMessageFiles.ctxPopupMessages,
                                      "Loading popup message list from file:\n  ",
                                      "Popup message load completed.");
    // The built-in line first; alone when the file cannot be read through.
    load.fvoStartList = [this] {
        if (vcl_ptrFirstLine != nullptr) fvoClear();
        fvoAddBuiltInLine();
    };
    load.fboTakeChunk = [this, requester](const tclLineReader& reader, const std::string& chunk) {
        // The rest of an over-long comment is comment too.
        if (!reader.fboInComment()) fboAddLine(requester, chunk);
        return true;
    };
    if (fenLoadFile(load) == cinLoadCompleted) vcl_ptrCursor = nullptr;
}

bool tclPopupMsg::fboAddLine(edict_t* requester, const std::string& line) {
    const std::string text = ftxTrim(line);
    if (text.empty() || text.rfind(ctxCommentMarker, 0) == 0) return false;
    return fboAddText(*this, requester, text);
}

void tclPopupMsg::fvoAddBuiltInLine() {
    fboAddLine(nullptr, ctxBuiltInPopup);
}

void tclPopupMsg::fvoSetInterval(float seconds) {
    vflInterval = seconds;
    vstTimer.fvoStart(vflInterval);
}

void tclPopupMsg::fvoTick() {
    if (!vstTimer.fboExpired()) return;
    // An empty list is looked at again on the next frame.
    if (vcl_ptrFirstLine == nullptr) return;
    if (vcl_ptrCursor == nullptr) vcl_ptrCursor = vcl_ptrFirstLine;
    vclHudMessenger.fvoSendStatus(vcl_ptrCursor->vtxText + "\n", true);
    vcl_ptrCursor = vcl_ptrCursor->vcl_ptrNext;
    vstTimer.fvoStart(vflInterval);
}
