// One way to load an operator file into a list: the readability check, the reports, the line
// reading, and one rule for a read that fails part-way: the list ends as a file that cannot
// be opened leaves it, never half read. Each loader gives its own report texts and what it
// does with a read.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/engine_abi.h"

class tclLineReader;

// The reports of one load, each reported whole: to the requester (none: the server console)
// with a line break and to the general log without it.
struct tstLoadTexts {
    std::string vtxLoading;
    // The file does not exist or is not readable.
    std::string vtxCannotRead;
    // The file could not be opened, or a read failed part-way.
    std::string vtxCannotOpen;
    std::string vtxCompleted;
    // Command files report the loading only once the file has passed the readability check.
    bool vboLoadingAfterCheck = false;
};

struct tstFileLoad {
    edict_t* pst_ptrRequester = nullptr;
    std::string vtxPath;
    // Counts the C text's terminating zero, as the reader's does.
    std::size_t vinLineBuffer = 255;
    const char* ctxCommentMarker = ";";
    tstLoadTexts vstTexts;
    // Makes the list what a file that cannot be opened leaves (cleared, or a list's built-in
    // start): run once the file has passed the readability check, before it is opened.
    std::function<void()> fvoStartList;
    // Starts the new load's counters: run once the file is open, before its first read.
    std::function<void()> fvoFileOpened;
    // Brings the list back to where it stood right after the opening, once a read has failed
    // part-way; without one, fvoStartList and fvoFileOpened run again.
    std::function<void()> fvoDropRead;
    // One read of the file (a line, or a piece of an over-long one); false ends the reading.
    std::function<bool(const tclLineReader& reader, const std::string& chunk)> fboTakeChunk;
};

enum tenLoadResult : int {
    cinLoadUnreadable,
    cinLoadNotOpened,
    cinLoadReadFailed,
    cinLoadCompleted,
};

tenLoadResult fenLoadFile(const tstFileLoad& load);
