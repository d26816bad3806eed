/*
 * Implements the shared file list, the sound command and the command list. A command stores the
 * indexes that finAddFile returns, and every file lookup goes back through the shared list, so
 * each name is stored once however many commands use it. Most methods check the stored count
 * against the array size before indexing. A list hands out files only after fvoPrecache has made
 * it ready.
 */
#include "services/sound_lists.h"

#include <string_view>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "engine/engine_calls.h"
#include "engine/engine_tables.h"
#include "platform/random.h"

namespace {

// A listing line goes to the general log as it stands and to the caller as a line.
void fvoShowLine(edict_t* caller, const std::string& line) {
    vclGeneralLog.fvoWrite(line);
    fvoReply(caller, line + "\n");
}

}  // namespace

// The shared file list.

bool tclSndFileList::fboIsValidIndex(int index) const {
    // The count is tested against the storage as well, so no index past the arrays passes even if
    // the count were out of range.
    return vinNumFiles >= 0 && vinNumFiles <= cinMaxSoundFiles && index >= 0 && index < vinNumFiles;
}

int tclSndFileList::finFindFile(const std::string& name) const {
    if (vinNumFiles < 0 || vinNumFiles > cinMaxSoundFiles) return -1;
    for (int index = 0; index < vinNumFiles; ++index) {
        // Each stored name is compared up to its NUL.
        if (std::string_view(vtxFiles[index]) == name) return index;
    }
    return -1;
}

int tclSndFileList::finAddFile(const std::string& name) {
    if (name.empty()) return -1;
    // A held name is returned before the full test, so lookups of known names still succeed on a
    // full list.
    const int found = finFindFile(name);
    if (found >= 0) return found;
    if (vinNumFiles < 0 || vinNumFiles >= cinMaxSoundFiles) return -1;
    // A name with a NUL inside could never be found again.
    if (name.size() >= static_cast<std::size_t>(cinSoundNameSize) ||
        name.find('\0') != std::string::npos) {
        return -1;
    }
    // For example, a 255-character name fits with its NUL at position 255, while 256 characters
    // are refused.
    const int index = vinNumFiles;
    name.copy(vtxFiles[index], name.size());
    vtxFiles[index][name.size()] = '\0';
    ++vinNumFiles;
    return index;
}

std::string tclSndFileList::ftxGetFile(int index) const {
    if (!fboIsValidIndex(index)) return {};
    return vtxFiles[index];
}

void tclSndFileList::fvoPrecacheFile(int index) {
    if (!fboIsValidIndex(index)) return;
    vstEngineFuncs.pfnPrecacheSound(vtxFiles[index]);
}

// One sound command.

tclSoundCmd::tclSoundCmd() {
    // -1 marks a slot that holds no file.
    for (int& index : vinFileIndex) index = -1;
}

void tclSoundCmd::fvoSetName(const std::string& name) {
    // Renaming leaves the held files in place and enables the command again.
    vtxName = name;
    vboEnabled = true;
}

bool tclSoundCmd::fboAddFile(const std::string& name) {
    if (name.empty()) return false;
    // The limit comes first: a full command refuses even a file it holds.
    if (vinNumFiles < 0 || vinNumFiles >= cinMaxCommandFiles) return false;
    // The file enters the shared list before the held test, which then compares indexes rather
    // than names.
    const int index = vclSndFileList.finAddFile(name);
    if (index < 0) return false;
    for (int held = 0; held < vinNumFiles; ++held) {
        if (vinFileIndex[held] == index) return true;
    }
    vinFileIndex[vinNumFiles++] = index;
    return true;
}

std::string tclSoundCmd::ftxGetRandomFile() const {
    if (vinNumFiles < 1 || vinNumFiles > cinMaxCommandFiles) return {};
    // For example, with 3 files and a random number of 7, 7 % 3 = 1 picks the second file.
    return vclSndFileList.ftxGetFile(vinFileIndex[finRandom() % vinNumFiles]);
}

void tclSoundCmd::fvoPrecache() const {
    if (vinNumFiles < 0 || vinNumFiles > cinMaxCommandFiles) return;
    for (int held = 0; held < vinNumFiles; ++held) {
        vclSndFileList.fvoPrecacheFile(vinFileIndex[held]);
    }
}

// One list of sound commands.

tclSoundCmdList::tclSoundCmdList(const std::string& header) : vtxHeader(header) {}

bool tclSoundCmdList::fboIsValidIndex(int index) const {
    return vinNumCommands >= 0 && vinNumCommands <= cinMaxSoundCommands && index >= 0 &&
           index < vinNumCommands;
}

int tclSoundCmdList::finFindCommand(const std::string& name) const {
    if (vinNumCommands < 1 || vinNumCommands > cinMaxSoundCommands) return -1;
    for (int index = 0; index < vinNumCommands; ++index) {
        // Disabled commands are found too; only the calls that hand out sounds skip them.
        if (vclCommands[index].vtxName == name) return index;
    }
    return -1;
}

int tclSoundCmdList::finAddCommand(const std::string& name) {
    const int found = finFindCommand(name);
    if (found >= 0) {
        // An existing command becomes current as it is, without being enabled again.
        vinCurrentCommand = found;
        return found;
    }
    if (vinNumCommands < 0 || vinNumCommands >= cinMaxSoundCommands) {
        vclGeneralLog.fvoWrite("WARNING: Cannot add sound command \"" + name +
                               "\". The list is full.");
        // With no current command, later adds to the current command fail with the full-list
        // warning.
        vinCurrentCommand = -1;
        return -1;
    }
    const int index = vinNumCommands;
    vclCommands[index].fvoSetName(name);
    vinCurrentCommand = index;
    ++vinNumCommands;
    return index;
}

bool tclSoundCmdList::fboAddFile(int command, const std::string& file) {
    // Any invalid index, such as the -1 left by a refused command, gives this warning.
    if (!fboIsValidIndex(command)) {
        vclGeneralLog.fvoWrite("WARNING: Cannot add sound file \"" + file +
                               "\". The list is full.");
        return false;
    }
    return vclCommands[command].fboAddFile(file);
}

bool tclSoundCmdList::fboAddFileToCurrent(const std::string& file) {
    return fboAddFile(vinCurrentCommand, file);
}

std::string tclSoundCmdList::ftxGetRandomFile(int command) const {
    // A list that is on is always allowed, so the allowed switch needs no test here.
    if (!vboOn || !vboReady) return {};
    // A -1 from a failed search ends here.
    if (!fboIsValidIndex(command)) return {};
    if (!vclCommands[command].vboEnabled) return {};
    return vclCommands[command].ftxGetRandomFile();
}

std::string tclSoundCmdList::ftxGetRandomFileByName(const std::string& name) const {
    // The switches are tested before the search, so a list that is off does no lookup.
    if (!vboOn || !vboReady) return {};
    return ftxGetRandomFile(finFindCommand(name));
}

void tclSoundCmdList::fvoPrecache() {
    // A list that is not allowed skips the precache and is left not ready, so it hands out
    // nothing.
    if (!vboAllowed) {
        vboReady = false;
        return;
    }
    // Both bounds keep the loop inside the array even if the count were out of range.
    for (int index = 0; index < vinNumCommands && index < cinMaxSoundCommands; ++index) {
        vclCommands[index].fvoPrecache();
    }
    vboReady = true;
}

void tclSoundCmdList::fvoShowList(edict_t* caller) const {
    // A list that is off shows only the notice, not its commands.
    if (!vboOn) {
        fvoShowLine(caller, "\n" + std::string(ctxChatTag) + "The sounds are currently disabled.");
        return;
    }
    fvoShowLine(caller, "\n" + std::string(ctxChatTag) + "Sound Command List ...");
    for (int index = 0; index < vinNumCommands && index < cinMaxSoundCommands; ++index) {
        if (vclCommands[index].vboEnabled) fvoShowLine(caller, "  " + vclCommands[index].vtxName);
    }
    fvoShowLine(caller, std::string(ctxChatTag) + "End of List. Press <pgup>/<pgdn> to view.");
}

void tclSoundCmdList::fvoSetOn(bool on) {
    // For example, asking for on while allowed is false leaves the list off.
    vboOn = vboAllowed && on;
}

bool tclSoundCmdList::fboSetAllowed(bool allowed) {
    vboAllowed = allowed;
    if (!vboAllowed) vboOn = false;
    // The answer is true exactly when allowed is false.
    return fboIsNotAllowed();
}

void tclSoundCmdList::fvoSetCommandEnabled(bool enabled, const std::string& name) {
    fvoSetCommandEnabledAt(enabled, finFindCommand(name));
}

void tclSoundCmdList::fvoSetCommandEnabledAt(bool enabled, int command) {
    if (fboIsValidIndex(command)) vclCommands[command].vboEnabled = enabled;
}

bool tclSoundCmdList::fboIsCommandEnabled(const std::string& name) const {
    const int index = finFindCommand(name);
    // A missing command and a disabled one both answer false.
    return index >= 0 && vclCommands[index].vboEnabled;
}

namespace {
// The order of this array is the precache order.
tclSoundCmdList* const vcl_ptrPrecacheOrder[] = {&vclSystemSounds, &vclDamageSounds,
                                                 &vclAdminSounds, &vclBotSounds, &vclPublicSounds};
}  // namespace

void fvoPrecacheSoundLists() {
    for (tclSoundCmdList* list : vcl_ptrPrecacheOrder) list->fvoPrecache();
}

void fvoMarkSoundListsNotReady() {
    // Only the ready switch changes; on and allowed stay as they are.
    for (tclSoundCmdList* list : vcl_ptrPrecacheOrder) list->vboReady = false;
}
