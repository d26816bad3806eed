/*
 * Sends each load step to the requester with a line break and logs it without one; an aborted load
 * appends its abort line.
 */
#include "services/load_report.h"

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "engine/engine_calls.h"

void fvoLoadReport(edict_t* requester, const std::string& text) {
    fvoReply(requester, text + "\n");
    vclGeneralLog.fvoWrite(text);
}

std::string ftxLoadAborted(const std::string& error) {
    return error + "\n" + ctxChatTag + "Load was aborted due to an error.";
}
