// Reading a command line from the engine and running it from the server console, a client
// console or chat, with the run checks and their refusals.
#include <string_view>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/command_helpers.h"
#include "commands/command_table.h"
#include "commands/commands.h"
#include "engine/engine_calls.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "players/security.h"
#include "services/sound_lists.h"
#include "weapons/weapon_table.h"

namespace {

// The prefixes of the line that repeats the refused command line.
constexpr const char* ctxLineRunChecks = "       Command Line is: ";
// Each prefix belongs to one path: the run checks, a bad index, the server console and the client
// console. They differ only in spacing or wording.
constexpr const char* ctxLineBadIndex = "       Command Line  is: ";
constexpr const char* ctxLineServerPath = "       Command Line: ";
constexpr const char* ctxLineClientPath = "       Command Line is : ";

// Named in the locked refusal as the command that unlocks.
constexpr const char* ctxLockCommand = "z_cmdlock";
// Said in chat, its password never reaches the log.
constexpr std::string_view ctxPasswordCommand = "z_serverlock";

// Chat words are split at spaces and at quotation marks, so the quotes around a said line never
// become part of a word.
bool fboIsChatSeparator(char c) {
    return c == ' ' || c == '"';
}

// FNV-1a over the word's characters.
unsigned int finWordHash(const std::string& word) {
    unsigned int hash = 2166136261u;
    for (const char c : word) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The first word of a said line as the chat path splits it.
std::string_view ftxFirstSaidWord(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && fboIsChatSeparator(line[start])) ++start;
    std::size_t end = start;
    while (end < line.size() && !fboIsChatSeparator(line[end])) ++end;
    return line.substr(start, end - start);
}

}  // namespace

// With a single word vtxArgs is empty, so the line ends in a space: "z_ff" alone gives prefix +
// "z_ff \n".
std::string tclCommand::ftxCommandLine(const char* prefix) const {
    return prefix + vtxArgv[0] + " " + vtxArgs + "\n";
}

// Parsing comes first, so every path sees the lowered words. The server console always returns
// false. A chat line is only looked at for a caller known to be valid. For the client console,
// true means the line is swallowed.
bool tclCommand::fboDispatch(edict_t* caller, int source) {
    fvoParseArguments();
    switch (source) {
        case cinSourceServerConsole:
            fboServerConsoleCommand();
            return false;
        case cinSourceClientConsole:
            return fboClientConsoleCommand(caller);
        case cinSourceChatLine:
            return vclPlayerUtil.fboIsKnownValid(caller) && fboChatCommand(caller);
        default:
            return false;
    }
}

// vinFilledArgs marks how far earlier lines filled vtxArgv, so words left over from a longer
// earlier line are cleared as well.
void tclCommand::fvoEmptyWords(int from) {
    for (int index = from; index < vinFilledArgs; ++index) vtxArgv[index].clear();
    vinFilledArgs = from;
}

// Open addressing with linear probing, wrapped by the mask. The row is stored plus one, because
// zero marks a free slot. Probing stops only at a zero, so the index must always keep one free.
void tclCommand::fvoIndexWord(int index) {
    unsigned int at = finWordHash(vstCmds[index].vtxName) & cinIndexMask;
    while (vinWordIndex[at] != 0) at = (at + 1) & cinIndexMask;
    vinWordIndex[at] = static_cast<short>(index + 1);
}

// Uses the same hash and probe as fvoIndexWord. The search ends at the first free slot, and the
// comparison is exact.
int tclCommand::finFindCommand(const std::string& word) const {
    if (word.empty()) return -1;
    // The table holds each word once.
    for (unsigned int at = finWordHash(word) & cinIndexMask; vinWordIndex[at] != 0;
         at = (at + 1) & cinIndexMask) {
        // Undoes the plus one stored by fvoIndexWord.
        const int index = vinWordIndex[at] - 1;
        if (vstCmds[index].vtxName == word) return index;
    }
    return -1;
}

void tclCommand::fvoParseArguments() {
    // The engine's count is held to 0..cinMaxArgs; words past the limit are not read.
    vinArgc = finClamp(finCmdArgc(), 0, cinMaxArgs);
    for (int index = 0; index < vinArgc; ++index) {
        vtxArgv[index].assign(fptCmdArgv(index));
        fvoToLower(vtxArgv[index]);
    }
    // The filled count is raised before clearing, so the clear covers every word from vinArgc up
    // to the highest ever filled.
    if (vinFilledArgs < vinArgc) vinFilledArgs = vinArgc;
    fvoEmptyWords(vinArgc);
    // The rest of the line is kept only when there is a second word; it is not lowered.
    if (vinArgc >= 2) {
        vtxArgs.assign(fptCmdArgs());
    } else {
        vtxArgs.clear();
    }
}

// The checks run in order: index, enabled, where the command may run, access, lock. The first
// failure replies and returns false. The server console (null caller) skips the access check. A
// higher level number means less access: level 2 against a row needing 1 is refused.
bool tclCommand::fboExecuteCommand(edict_t* caller, int index) {
    const std::string tag = ctxChatTag;
    if (!fboIndexValid(index)) {
        fvoReply(caller, tag + "ERROR: The command index is invalid.\n" +
                             ftxCommandLine(ctxLineBadIndex) +
                             "       Command index is: " + ftxIntToText(index) + "\n");
        return false;
    }
    const tst_Cmd& entry = vstCmds[index];
    if (!entry.vboEnabled) {
        fvoReply(caller, tag + "WARNING: The command has been marked as disabled.\n" +
                             ftxCommandLine(ctxLineRunChecks));
        return false;
    }
    if (entry.vinWhere == cinWhereClient && caller == nullptr) {
        fvoReply(caller, tag +
                             "WARNING: This command cannot be executed from the server console.\n" +
                             ftxCommandLine(ctxLineRunChecks));
        return false;
    }
    if (entry.vinWhere == cinWhereServer && caller != nullptr) {
        fvoReply(caller, tag +
                             "WARNING: This command cannot be executed from the client console.\n" +
                             ftxCommandLine(ctxLineRunChecks));
        return false;
    }
    if (entry.vinAccess != cinLevelPublic && caller != nullptr &&
        vclSecurity.finGetAccessLevel(caller) > entry.vinAccess) {
        fvoReply(caller, tag + "You do not have access to this command.\n" +
                             ftxCommandLine(ctxLineRunChecks));
        return false;
    }
    // The lock is checked after access, so a caller without access never sees the unlock hint.
    if (entry.vboLocked) {
        fvoReply(caller, tag + "The command has been marked as locked. " +
                             " to unlock use: " + ctxLockCommand + "\n");
        return false;
    }
    // The caller is null when the command comes from the server console.
    entry.vfnHandler(caller, vtxArgv, vtxArgs);
    return true;
}

bool tclCommand::fboServerConsoleCommand() {
    const int index = finFindCommand(vtxArgv[0]);
    if (index < 0) {
        fvoServerPrint(std::string(ctxChatTag) + "ERROR: The command function was not found.\n" +
                       ftxCommandLine(ctxLineServerPath));
        return false;
    }
    // Chat-only words fall through to the client-console refusal below.
    const int where = vstCmds[index].vinWhere;
    if (where == cinWhereEither || where == cinWhereServer)
        return fboExecuteCommand(nullptr, index);
    fvoServerPrint(std::string(ctxChatTag) +
                   "This command can only be executed from the client console.\n" +
                   ftxCommandLine(ctxLineServerPath));
    return false;
}

bool tclCommand::fboClientConsoleCommand(edict_t* caller) {
    // Validity as the slot's last connect, put in server or information change left it.
    if (!vclPlayerUtil.fboIsKnownValid(caller)) {
        fvoServerPrint(std::string(ctxChatTag) + "ERROR: The client is invalid.\n" +
                       ftxCommandLine(ctxLineRunChecks));
        // He runs no command, but the game takes his line all the same: the weapon rules hold.
        return vclWeapon.fboStopWeaponSelect(caller, vtxArgv, vinArgc);
    }
    // A said line is logged, then tried as a chat command.
    if (vtxArgv[0] == "say" || vtxArgv[0] == "say_team") {
        if (vtxArgs.empty()) return false;
        // A muted player's line is swallowed unlogged.
        if (vclPlayerSlot.fboIsPlayerMuted(caller)) return true;
        const std::string speaker = ftxLogSafe(vclPlayerUtil.ftxGetPlayerName(caller)) + ":  ";
        // For "say z_serverlock secret", the log holds only "Name:  z_serverlock".
        if (ftxFirstSaidWord(vtxArgs) == ctxPasswordCommand) {
            vclGeneralLog.fvoTrace(true, speaker + std::string(ctxPasswordCommand));
        } else {
            vclGeneralLog.fvoTrace(true, speaker + ftxLogSafe(vtxArgs));
        }
        return fboChatCommand(caller);
    }
    const int index = finFindCommand(vtxArgv[0]);
    // An unknown word is left to the weapon-select rules, whose answer decides.
    if (index < 0) return vclWeapon.fboStopWeaponSelect(caller, vtxArgv, vinArgc);
    const int where = vstCmds[index].vinWhere;
    // A chat word typed in the console is the game's.
    if (where == cinWhereChat) return false;
    // Any other word of the table is swallowed, whether it runs or is refused.
    if (where == cinWhereEither || where == cinWhereClient) {
        fboExecuteCommand(caller, index);
        return true;
    }
    // A server-only word is refused but still swallowed.
    fvoReply(caller, std::string(ctxChatTag) +
                         "This command can only be executed from the server console.\n" +
                         ftxCommandLine(ctxLineClientPath));
    return true;
}

// Splits the said text again into words, then rebuilds vtxArgs from words 1 and up joined by
// single spaces. For "\"z_ff  on\"", vtxArgv becomes ["z_ff", "on"] and vtxArgs becomes "on".
void tclCommand::fvoSplitChatLine() {
    fvoEmptyWords(0);
    int current = 0;
    bool inWord = false;
    for (char c : vtxArgs) {
        if (!fboIsChatSeparator(c)) {
            vtxArgv[current].push_back(c);
            inWord = true;
            continue;
        }
        if (!inWord) continue;
        // The last word ends the line: whatever follows it is dropped.
        if (current == cinMaxArgs - 1) break;
        ++current;
        inWord = false;
    }
    // Covers the word being filled when the loop ended, so the next clear reaches it.
    vinFilledArgs = current + 1;
    vinArgc = 0;
    while (vinArgc < cinMaxArgs && !vtxArgv[vinArgc].empty()) ++vinArgc;
    std::string said;
    for (int index = 1; index < vinArgc; ++index) {
        if (index > 1) said.push_back(' ');
        said.append(vtxArgv[index]);
    }
    vtxArgs = std::move(said);
}

bool tclCommand::fboChatCommand(edict_t* speaker) {
    // Needs "say" plus some text, as counted by the engine.
    if (vinArgc < 2) return false;
    fvoSplitChatLine();
    const int index = finFindCommand(vtxArgv[0]);
    if (index >= 0) {
        // Any other command's line is swallowed, whether it runs or is refused.
        fboExecuteCommand(speaker, index);
        // A chat word's line stays in the game's talk area.
        return !fboIsChatCommand(index);
    }
    // A sound word's line too.
    if (vinArgc == 1) {
        const std::string file = vclPublicSounds.ftxGetRandomFileByName(vtxArgv[0]);
        if (!file.empty()) fboPlayChatSound(speaker, file);
    }
    return false;
}

// The entry point for a client's console line.
bool fboDispatchClientCommand(edict_t* entity) {
    return vclCommand.fboDispatch(entity, cinSourceClientConsole);
}
