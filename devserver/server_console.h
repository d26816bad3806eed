// The server console: commands registered by the engine, the game and the library, the
// console variables by name, the command arguments that Cmd_Argc/Cmd_Argv/Cmd_Args answer
// while a command runs, and the server command buffer that runs once per frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devserver/console_variables.h"
#include "devserver/transcript.h"
#include "platform/engine_abi.h"

// One command line split into words as the engine's console does: blanks separate words,
// a quoted text is one word, "//" ends the line, and the words past the 80th are dropped.
class tclCommandArgs {
public:
    // The most words the engine passes on.
    static constexpr std::size_t cinMaxArgs = 80;

    void fvoParse(std::string_view line);
    void fvoClear();

    int finArgc() const { return static_cast<int>(vtxArgv.size()); }
    // The empty text outside 0..argc-1.
    const char* ftxArgv(int index) const;
    // Everything after the first word, as typed, the dropped words too.
    const char* ftxArgs() const { return vtxArgs.c_str(); }

private:
    std::vector<std::string> vtxArgv;
    std::string vtxArgs;
};

using tfnEngineCommand = void (*)(const tclCommandArgs& args);

class tclServerConsole {
public:
    void fvoReset(tclTranscript* transcript, tclConsoleVariables* variables);

    void fvoAddEngineCommand(const char* name, tfnEngineCommand handler);
    // AddServerCommand: false when the name is taken (the first one stays).
    bool fboAddLibraryCommand(std::string_view name, tfnServerCommandCallback callback);

    // A console line: commands separated by ";" or line breaks outside quotes.
    void fvoExecuteLine(std::string_view line);

    // ServerCommand: the text waits in the buffer until the next frame.
    void fvoAppendToBuffer(std::string_view text);
    // Runs what the buffer held when the frame began; text added meanwhile waits for the
    // next frame.
    void fvoExecuteBuffer();

    const tclCommandArgs& fclArgs() const { return vclArgs; }
    // A line typed in a client's console: what Cmd_Argc/Cmd_Argv/Cmd_Args answer while the
    // game reads it.
    void fvoSetArgs(std::string_view line) { vclArgs.fvoParse(line); }
    bool fboHasCommand(std::string_view name) const;
    // The words the library registered, in the order it registered them.
    std::vector<std::string> fvtxLibraryCommands() const;

private:
    struct tstCommand {
        std::string vtxName;
        tfnEngineCommand vfnEngine = nullptr;
        tfnServerCommandCallback vfnLibrary = nullptr;
    };

    static std::vector<std::string> fvtxSplitCommands(std::string_view line);
    void fvoExecuteCommand(std::string_view command);
    const tstCommand* fptFind(std::string_view name) const;

    tclTranscript* vcl_ptrTranscript = nullptr;
    tclConsoleVariables* vcl_ptrVariables = nullptr;
    std::vector<tstCommand> vstCommands;
    tclCommandArgs vclArgs;
    std::string vtxBuffer;
};
