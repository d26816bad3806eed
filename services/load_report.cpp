#include "services/load_report.h"

#include "engine/engine_calls.h"
#include "engine/header_constants.h"
#include "services/debug_trace.h"

void fvoLoadReport(edict_t* requester, const std::string& text) {
    fvoReply(requester, text + "\n");
    vclGeneralLog.fvoWrite(text);
}

std::string ftxLoadAborted(const std::string& error) {
    return error + "\n" + ctxChatTag + "Load was aborted due to an error.";
}
