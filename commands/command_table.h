// The command table: up to 140 commands, each a word bound to its handler, to where it may be
// typed, to the access level it needs and to its enabled and locked switches, and the parse
// state of the line being dispatched.
#pragma once

#include <string>

#include "platform/engine_abi.h"

enum tenCmdWhere { cinWhereEither = 0, cinWhereServer = 1, cinWhereClient = 2, cinWhereChat = 3 };

enum tenCmdSource { cinSourceServerConsole = 1, cinSourceClientConsole = 2, cinSourceChatLine = 3 };

enum tenCmdListKind { cinListAny = 0, cinListServer = 1, cinListClient = 2, cinListSay = 3 };

constexpr int cinMaxCommands = 140;
constexpr int cinMaxArgs = 255;

// Every handler: the caller (none for the server console), the 255 words of the line (word 0
// the command) and its own copy of the argument line.
using tfnCommandHandler = void (*)(edict_t* caller, const std::string* argv, std::string args);

struct tst_Cmd {
    std::string vtxName;
    bool vboEnabled = false;
    bool vboLocked = false;
    int vinAccess = 0;
    int vinWhere = 0;
    tfnCommandHandler vfnHandler = nullptr;
};

class tclCommand {
public:
    tst_Cmd vstCmds[cinMaxCommands];
    int vinNumCommands = 0;
    std::string vtxArgv[cinMaxArgs];
    std::string vtxArgs;
    int vinArgc = 0;

    // The table.
    bool fboCountValid() const;
    bool fboIndexValid(int index) const;
    static bool fboAccessValid(int level);
    bool fboTableFull() const;
    bool fboIsChatCommand(int index) const;
    // The row of the word, else -1: a probe of the word index.
    int finFindCommand(const std::string& word) const;
    int finAddCommand(const std::string& word, tfnCommandHandler handler, int where, int access);
    bool fboAddAllCommands();

    // Parsing and dispatch. The dispatch of a line of a source (tenCmdSource), the client-console
    // path and the chat path answer true when the client's line must not reach the game: never
    // for the server console.
    bool fboDispatch(edict_t* caller, int source);
    void fvoParseArguments();
    // True when the handler ran, false when a check refused the command.
    bool fboExecuteCommand(edict_t* caller, int index);
    bool fboServerConsoleCommand();
    bool fboClientConsoleCommand(edict_t* caller);
    // The speaker's validity is its caller's to check.
    bool fboChatCommand(edict_t* speaker);

    // Listing, locks and per-command settings.
    static bool fboListFilter(const tst_Cmd& entry, int level, int kind);
    void fvoListCommands(edict_t* caller, int level, int kind) const;
    bool fboSetLockedByName(const std::string& word, bool lock);
    void fvoListLockedCommands(edict_t* caller) const;
    bool fboSetEnabledByName(const std::string& word, bool enable);
    bool fboSetEnabled(int index, bool enable);
    bool fboDisableByName(const std::string& word);
    bool fboEnableCommand(int index);
    bool fboDisableCommand(int index);
    bool fboIsEnabled(int index) const;
    bool fboSetAccess(int index, int level);
    std::string ftxGetAccessName(int index) const;

private:
    std::string ftxCommandLine(const char* prefix) const;
    void fvoSplitChatLine();
    // Words vinFilledArgs and above are empty: a parse empties only those below.
    int vinFilledArgs = cinMaxArgs;
    void fvoEmptyWords(int from);
    // The look-up of a word: an open hash of the table's words, each added as its row is. Each
    // bucket holds a command index + 1; 0 is empty.
    static constexpr int cinIndexBuckets = 512;
    static constexpr unsigned int cinIndexMask = cinIndexBuckets - 1;
    static_assert(cinIndexBuckets > cinMaxCommands && (cinIndexBuckets & cinIndexMask) == 0);
    short vinWordIndex[cinIndexBuckets] = {};
    void fvoIndexWord(int index);
};

extern tclCommand& vclCommand;

// Every registered console word runs this when the engine executes it.
void fvoServerCommandCallback();
