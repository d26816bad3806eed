// Command files: text files of server console commands split into sections that apply always
// or only to the side the bots or the clan play on. The lines that apply are echoed on the
// server console and handed to the engine one by one as delayed server commands, a fixed step
// apart, so at most one reaches the engine per frame. The per-map scenario file is the one use.
#pragma once

#include <string>

#include "base/event_arguments.h"

// The sides a command file's team sections are for, as team codes: where the bots play and
// where the clan plays (a clan side other than 1, 2 and 5 runs no clan section).
struct tstSides {
    int vinBotTeam;
    int vinClanTeam;
};
// Tells both sides as they stand. Their owners detect a side on first use and keep it, so a
// command file asks only when a line of a team section comes up, once per execution: a map
// start must not fix a side before anybody could stand on one.
using tfnAskSides = tstSides (*)();

// One stored line of a command file.
class tclCmdLine {
public:
    // Trimmed, case unchanged.
    std::string vtxCommand;
    tclCmdLine* vcl_ptrNext = nullptr;
};

class tclConfigFile {
public:
    tclConfigFile() = default;
    ~tclConfigFile();
    tclConfigFile(const tclConfigFile&) = delete;
    tclConfigFile& operator=(const tclConfigFile&) = delete;

    int vinNumLines = 0;
    // Delay of the next command scheduled during an execution.
    float vflNextDelay = 0.0f;
    float vflDelayStep = 0.0f;
    std::string vtxFileName;
    // Reported when the file is missing or unreadable; a generic text when left empty.
    std::string vtxNotFoundMessage;
    tclCmdLine* vcl_ptrCursor = nullptr;
    tclCmdLine* vcl_ptrFirstLine = nullptr;
    tclCmdLine* vcl_ptrLastLine = nullptr;

    // Loads the file and, when it was read to its end, executes it.
    void fvoLoadAndExecute(const std::string& path, const std::string& notFoundMessage, float step,
                           tfnAskSides askSides);
    // Replaces the lines by the file's; true when the file was read to its end. A missing file
    // leaves no lines.
    bool fboLoadFile();
    // Schedules the lines whose section applies, the same sides for every line of the run; no
    // team section runs without a way to ask the sides.
    void fvoExecute(tfnAskSides askSides);
    void fvoClear();
    // Stores the text in a node the loader has just allocated; false for no node.
    bool fboAppendLine(const std::string& text, tclCmdLine* node);
};

// The map's own command file, run at each map's first frame.
class tclScenario : public tclConfigFile {
public:
    // Drops the last map's lines still queued, then runs cstrike\zorv\scenarios\<map>.cfg,
    // commands 0.125 s apart. A map whose name is no map name reads no file.
    void fvoLoadScenario(tfnAskSides askSides);
};

// The handler of a scheduled command-file line: hands the line to the engine. Command files'
// lines have a handler of their own, so that a map start finds the last map's lines by it.
void fvoEventCommandFileLine(tclArgList* args);

extern tclScenario& vclScenario;
