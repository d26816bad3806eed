/*
 * Keeps up to cinMaxCommands rows in a fixed array, filled in order by finAddCommand. Each new row
 * passes checks on its handler, the count, free room and duplicates, is written, has a
 * server-console word handed to the engine with fvoServerCommandCallback, and is entered in the
 * word index before the count rises. Rows are never removed; later calls only change a row's
 * switches or access level, each one guarded by fboIndexValid. The listings walk the filled rows
 * and send each line to both the caller and the general log.
 */
#include "commands/command_table.h"

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/commands.h"
#include "engine/engine_calls.h"
#include "players/security.h"

namespace {

// Logs the refusal and returns -1, the same value finFindCommand gives for "no row", so
// finAddCommand can return it directly. Each message ends in a newline, so the label and the word
// land on a second log line.
int finRefuse(const char* what, const char* label, const std::string& word) {
    vclGeneralLog.fvoTrace(true, std::string(ctxChatTag) + what + label + word);
    return -1;
}

// One listing line to the caller and, unchanged, to the general log.
void fvoListLine(edict_t* caller, const std::string& line) {
    vclGeneralLog.fvoTrace(true, line);
    fvoReply(caller, line + "\n");
}

const char* ftxListKindWord(int kind) {
    switch (kind) {
        case cinListAny:
            return "server or client";
        case cinListServer:
            return "server";
        case cinListClient:
            return "client";
        case cinListSay:
            return "say";
        default:
            return "";
    }
}

// cinListAny takes every console placement but not chat, so chat words appear only under
// cinListSay. A cinWhereEither row shows under the any, server and client lists alike.
bool fboKindTakes(int kind, int where) {
    switch (kind) {
        case cinListAny:
            return where == cinWhereEither || where == cinWhereServer || where == cinWhereClient;
        case cinListServer:
            return where == cinWhereEither || where == cinWhereServer;
        case cinListClient:
            return where == cinWhereEither || where == cinWhereClient;
        case cinListSay:
            return where == cinWhereChat;
        default:
            return false;
    }
}

const std::string ctxListFooter =
    std::string(ctxChatTag) + "End of List. Press <pgup>/<pgdn> to view.";
const std::string ctxListMissing =
    std::string(ctxChatTag) + "ERROR: The list of commands is not available.";

}  // namespace

bool tclCommand::fboCountValid() const {
    return vinNumCommands >= 0 && vinNumCommands <= cinMaxCommands;
}

// Checks both the array size and the filled count, so -1 and rows not yet added are both refused.
bool tclCommand::fboIndexValid(int index) const {
    return index >= 0 && index < cinMaxCommands && index < vinNumCommands;
}

bool tclCommand::fboAccessValid(int level) {
    return level >= 0 && level <= 5;
}

bool tclCommand::fboTableFull() const {
    return vinNumCommands >= cinMaxCommands;
}

bool tclCommand::fboIsChatCommand(int index) const {
    return fboCountValid() && fboIndexValid(index) && vstCmds[index].vinWhere == cinWhereChat;
}

int tclCommand::finAddCommand(const std::string& word, tfnCommandHandler handler, int where,
                              int access) {
    const char* commandIs = "       The command is: ";
    if (handler == nullptr) {
        return finRefuse("ERROR: The command function pointer is NULL\n", commandIs, word);
    }
    if (!fboCountValid()) {
        return finRefuse("ERROR: The internal command count is in error\n", commandIs, word);
    }
    if (fboTableFull()) {
        return finRefuse("WARNING: The internal command count has reached its maximum\n", commandIs,
                         word);
    }
    // finFindCommand only finds words indexed earlier, so the same word is refused even with
    // another handler or placement.
    if (fboIndexValid(finFindCommand(word))) {
        return finRefuse("WARNING: An attempt was made to add the same command more than once\n",
                         "       The duplicate command is: ", word);
    }
    // The next free row is the current count. For example, with 3 rows the word goes to row 3, the
    // call returns 3 and the count becomes 4.
    tst_Cmd& entry = vstCmds[vinNumCommands];
    entry.vtxName = word;
    entry.vboEnabled = true;
    entry.vboLocked = false;
    entry.vinAccess = access;
    entry.vinWhere = where;
    entry.vfnHandler = handler;
    // The engine keeps the pointer: the entry's word never changes while the library is loaded.
    if (where == cinWhereEither || where == cinWhereServer) {
        fvoAddServerCommand(entry.vtxName.c_str(), &fvoServerCommandCallback);
    }
    // The word is indexed once the row holds it, and the count rises last, so the returned value
    // is the new row.
    fvoIndexWord(vinNumCommands);
    return vinNumCommands++;
}

// Gives no caller and marks the source as the server console; the result of fboDispatch is
// dropped.
void fvoServerCommandCallback() {
    vclCommand.fboDispatch(nullptr, cinSourceServerConsole);
}

// The access must equal the level exactly, so a level's list leaves out commands of every other
// level.
bool tclCommand::fboListFilter(const tst_Cmd& entry, int level, int kind) {
    return entry.vboEnabled && entry.vinAccess == level && fboKindTakes(kind, entry.vinWhere);
}

// With a bad count only the error line is sent. Otherwise it sends a title with the lower-cased
// level name, one indented line per matching row in table order, then the footer.
void tclCommand::fvoListCommands(edict_t* caller, int level, int kind) const {
    if (!fboCountValid()) {
        fvoListLine(caller, ctxListMissing);
        return;
    }
    fvoListLine(caller, "\n" + std::string(ctxChatTag) + "List of " +
                            ftxToLower(tclSecurity::ftxAccessLevelName(level)) + " " +
                            ftxListKindWord(kind) + " commands...");
    for (int index = 0; index < vinNumCommands; ++index) {
        if (fboListFilter(vstCmds[index], level, kind)) {
            fvoListLine(caller, "  " + vstCmds[index].vtxName);
        }
    }
    fvoListLine(caller, ctxListFooter);
}

bool tclCommand::fboSetLockedByName(const std::string& word, bool lock) {
    const int index = finFindCommand(word);
    if (!fboIndexValid(index)) return false;
    vstCmds[index].vboLocked = lock;
    return true;
}

void tclCommand::fvoListLockedCommands(edict_t* caller) const {
    if (!fboCountValid()) {
        fvoListLine(caller, ctxListMissing);
        return;
    }
    fvoListLine(caller, "\n" + std::string(ctxChatTag) + "The following commands are locked: ");
    for (int index = 0; index < vinNumCommands; ++index) {
        if (vstCmds[index].vboLocked) fvoListLine(caller, "  " + vstCmds[index].vtxName);
    }
    fvoListLine(caller, ctxListFooter);
}

bool tclCommand::fboSetEnabledByName(const std::string& word, bool enable) {
    const int index = finFindCommand(word);
    if (index < 0) return false;
    return fboSetEnabled(index, enable);
}

bool tclCommand::fboSetEnabled(int index, bool enable) {
    if (!fboIndexValid(index)) return false;
    vstCmds[index].vboEnabled = enable;
    return true;
}

bool tclCommand::fboDisableByName(const std::string& word) {
    return fboSetEnabledByName(word, false);
}

bool tclCommand::fboEnableCommand(int index) {
    return fboSetEnabled(index, true);
}

bool tclCommand::fboDisableCommand(int index) {
    return fboSetEnabled(index, false);
}

bool tclCommand::fboIsEnabled(int index) const {
    return fboIndexValid(index) && vstCmds[index].vboEnabled;
}

// The row and the level (0 through 5) must both be valid; otherwise the row keeps its level and
// the call returns false.
bool tclCommand::fboSetAccess(int index, int level) {
    if (!fboIndexValid(index) || !fboAccessValid(level)) return false;
    vstCmds[index].vinAccess = level;
    return true;
}

std::string tclCommand::ftxGetAccessName(int index) const {
    if (!fboIndexValid(index)) return "Unkmown";
    return tclSecurity::ftxAccessLevelName(vstCmds[index].vinAccess);
}
