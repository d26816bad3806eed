// The sound command file "cstrike\zorv\sounds.cfg", read once at start-up into the five sound
// lists: a header line ("[system]", ...) chooses a list, a command line ("!" and a name) adds
// a command to it, and the sound file lines under a command add its files. The reader leaves
// every list's switches as they are, and reports each step, with line numbers, to the
// requester and the general log.
#pragma once

#include <string>

#include "platform/engine_abi.h"

class tclSoundCmdList;

// The sections of the sound command file; 0 is no known section.
enum tenSoundSection : int {
    cinNoSoundSection = 0,
    cinSystemSoundSection = 1,
    cinAdminSoundSection = 2,
    cinBotSoundSection = 3,
    cinDamageSoundSection = 4,
    cinPublicSoundSection = 5
};

// What the next line that counts may be.
enum tenSoundReadState : int {
    cinSoundReadStart = 0,
    cinSoundReadAfterHeader = 2,
    cinSoundReadAfterCommand = 3,
    cinSoundReadAfterFile = 4
};

class tclSoundManager {
public:
    // The public, bot and damage lists start not allowed.
    tclSoundManager();

    // Reads the file with the server console as the requester.
    void fvoLoad();
    void fvoLoadFile(edict_t* requester);

    // Tests on a trimmed line.
    bool fboIsHeaderLine(const std::string& line) const;
    bool fboIsCommandLine(const std::string& line) const;
    bool fboIsWavLine(const std::string& line) const;
    // The section a header names, compared exactly; 0 for any other line.
    int finHeaderId(const std::string& line) const;
    // The name after the "!", or empty for a line that is no valid command line.
    std::string ftxCommandName(const std::string& line) const;
    // The line when it names a readable file under cstrike\sound\, otherwise empty.
    std::string ftxReadableSoundFile(const std::string& line) const;
    // False for a section outside 1..5 or a full list.
    bool fboAddCommand(int section, const std::string& name);
    // True for every section 1..5, also when the list refused the file.
    bool fboAddFile(int section, const std::string& file);

private:
    struct tstReadState {
        edict_t* pst_ptrRequester;
        int vinState;
        int vinSection;
        int vinLineNumber;
    };

    static tclSoundCmdList* fclListOfSection(int section);
    // Each step answers whether the reading goes on.
    bool fboHandleLine(tstReadState& state, const std::string& line);
    bool fboHeaderStep(tstReadState& state, const std::string& line);
    bool fboCommandStep(tstReadState& state, const std::string& line);
    void fvoFileStep(tstReadState& state, const std::string& line);
};

extern tclSoundManager& vclSoundManager;
