// Sound commands and the lists that hold them. A sound command is a name bound to up to 20
// sound files, one of which is picked at random when it plays. Every file name of every list
// is held once in the shared file list; commands hold indexes into it. Each list has three
// switches: allowed (its files are precached at the next map start), on (it plays now) and
// ready (its files were precached for the running map); it hands out a sound only while it is
// on and ready, and only for an enabled command.
#pragma once

#include <string>

#include "platform/engine_abi.h"

inline constexpr int cinMaxSoundFiles = 210;
inline constexpr int cinMaxCommandFiles = 20;
inline constexpr int cinMaxSoundCommands = 110;
// Room for one stored file name and its NUL; a line of the sound command file is at most 254
// characters, so every name the file can give fits. A longer name is refused.
inline constexpr int cinSoundNameSize = 256;

// Where each list's name stands in ctxSoundListNames. That order is neither the order of the
// sections of the sound command file nor the precache order of the map start.
enum tenSoundListName : int {
    cinSystemListName = 0,
    cinAdminListName = 1,
    cinDamageListName = 2,
    cinBotListName = 3,
    cinPublicListName = 4
};

// The shared file list. The engine keeps the pointer of every name it precaches, so the names
// live in fixed storage inside the object: once stored, a name neither changes nor moves until
// the library is unloaded. Names are never removed.
class tclSndFileList {
public:
    char vtxFiles[cinMaxSoundFiles][cinSoundNameSize] = {};
    int vinNumFiles = 0;

    bool fboIsValidIndex(int index) const;
    // Exact comparison, letter case included; -1 when the name is not held.
    int finFindFile(const std::string& name) const;
    // The index of the name, added at the end when it is not held yet; -1 for an empty name,
    // a name that does not fit its storage, or a full list.
    int finAddFile(const std::string& name);
    // Empty for an invalid index.
    std::string ftxGetFile(int index) const;
    // Hands the engine the stored name itself, never a copy.
    void fvoPrecacheFile(int index);
};

class tclSoundCmd {
public:
    std::string vtxName;
    int vinFileIndex[cinMaxCommandFiles];
    int vinNumFiles = 0;
    bool vboEnabled = false;

    tclSoundCmd();

    // Setting the name enables the command.
    void fvoSetName(const std::string& name);
    const std::string& ftxGetName() const { return vtxName; }
    // False for an empty name, a command that holds 20 files already, or a full shared list;
    // true, without a second entry, for a file the command holds already.
    bool fboAddFile(const std::string& name);
    // Empty when the command has no files.
    std::string ftxGetRandomFile() const;
    void fvoPrecache() const;
};

// One list of sound commands. A list is a value: a copy holds every command of the original.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name is the compiler's, in the copy it writes
class tclSoundCmdList {
public:
    tclSoundCmd vclCommands[cinMaxSoundCommands];
    int vinNumCommands = 0;
    bool vboOn = false;
    bool vboAllowed = false;
    // The command that the last add-command call chose; -1 for none.
    int vinCurrentCommand = -1;
    std::string vtxHeader;
    // Written directly by the change-level hook, which clears it.
    bool vboReady = false;

    explicit tclSoundCmdList(const std::string& header);

    bool fboIsValidIndex(int index) const;
    // Exact comparison, letter case included; -1 when the name is not held.
    int finFindCommand(const std::string& name) const;
    // Finds or adds the command and makes it current; -1 (and no current command) when the
    // list is full.
    int finAddCommand(const std::string& name);
    bool fboAddFile(int command, const std::string& file);
    bool fboAddFileToCurrent(const std::string& file);
    // A random file of the command, or empty (no sound) while the list is off or not ready,
    // for a missing or disabled command, and for a command without files.
    std::string ftxGetRandomFile(int command) const;
    std::string ftxGetRandomFileByName(const std::string& name) const;
    // At a map start: an allowed list asks the engine to precache every file of every command
    // and becomes ready, whether it is on or not; any other list becomes not ready.
    void fvoPrecache();
    // The enabled commands, to the caller (none: the server console) and the general log.
    void fvoShowList(edict_t* caller) const;

    bool fboIsOn() const { return vboOn; }
    // A list that is not allowed stays off.
    void fvoSetOn(bool on);
    bool fboIsNotAllowed() const { return !vboAllowed; }
    // Disallowing also switches the list off. Answers fboIsNotAllowed after the change.
    bool fboSetAllowed(bool allowed);
    void fvoSetCommandEnabled(bool enabled, const std::string& name);
    void fvoSetCommandEnabledAt(bool enabled, int command);
    bool fboIsCommandEnabled(const std::string& name) const;
};

extern tclSndFileList& vclSndFileList;
extern tclSoundCmdList& vclSystemSounds;
extern tclSoundCmdList& vclAdminSounds;
extern tclSoundCmdList& vclPublicSounds;
extern tclSoundCmdList& vclBotSounds;
extern tclSoundCmdList& vclDamageSounds;

// Every map start precaches the five lists in this order: system, damage, admin, bot, public.
void fvoPrecacheSoundLists();
// A map change by the game leaves every list not ready until the next map start.
void fvoMarkSoundListsNotReady();
