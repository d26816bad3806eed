/*
 * Runs one operator file load in a fixed order. It reports the loading, checks that the file
 * exists and is readable, and resets the list through the caller's callback. It then opens the
 * reader and feeds each chunk to fboTakeChunk until that returns false or reading ends, and
 * finishes with a report. A read that fails part-way rolls the list back, through fvoDropRead or
 * by rerunning the reset and opening callbacks.
 */
#include "services/file_loader.h"

#include "base/line_reader.h"
#include "base/text_helpers.h"
#include "services/load_report.h"

tenLoadResult fenLoadFile(const tstFileLoad& load) {
    const tstLoadTexts& texts = load.vstTexts;
    edict_t* requester = load.pst_ptrRequester;
    if (!texts.vboLoadingAfterCheck) fvoLoadReport(requester, texts.vtxLoading);
    if (!fboFileExists(load.vtxPath) || !fboFileReadable(load.vtxPath)) {
        fvoLoadReport(requester, texts.vtxCannotRead);
        return cinLoadUnreadable;
    }
    if (texts.vboLoadingAfterCheck) fvoLoadReport(requester, texts.vtxLoading);
    // The reset runs before opening, so a file that then fails to open leaves the list reset.
    if (load.fvoStartList) load.fvoStartList();

    bool readFailed = false;
    {
        tclLineReader reader(load.vtxPath, load.vinLineBuffer, load.ctxCommentMarker);
        if (!reader.fboIsOpen()) {
            fvoLoadReport(requester, texts.vtxCannotOpen);
            return cinLoadNotOpened;
        }
        if (load.fvoFileOpened) load.fvoFileOpened();
        std::string chunk;
        while (reader.fboReadChunk(chunk)) {
            // A false return stops reading early, but the load still counts as completed unless
            // the reader saw a failure.
            if (!load.fboTakeChunk(reader, chunk)) break;
        }
        readFailed = reader.fboReadFailed();
    }
    // The file is closed before the last report.
    if (readFailed) {
        // Half a list never applies: what was read goes, as if the file had not opened.
        if (load.fvoDropRead) {
            load.fvoDropRead();
        } else {
            if (load.fvoStartList) load.fvoStartList();
            if (load.fvoFileOpened) load.fvoFileOpened();
        }
        fvoLoadReport(requester, texts.vtxCannotOpen);
        return cinLoadReadFailed;
    }
    fvoLoadReport(requester, texts.vtxCompleted);
    return cinLoadCompleted;
}
