/*
 * Reads the sound command file line by line and fills the five section lists from it. fvoLoadFile
 * hands fenLoadFile a tstFileLoad whose callbacks copy the lists and the shared file count before
 * reading, pass each chunk to fboHandleLine, and write the copies back through fvoDropRead when
 * the read is dropped. fboHandleLine is a state machine over tstReadState: a header picks the
 * section, a command line adds a command to that section's list, and the wav lines after it add
 * files to that command. Each step reports a bad line, with its line number, to the requester and
 * answers whether reading goes on.
 */
#include "services/sound_manager.h"

#include <cstddef>
#include <vector>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/line_reader.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "services/file_loader.h"
#include "services/load_report.h"
#include "services/sound_lists.h"

namespace {

// At most 254 characters are read at a time; the rest of a longer line is the next read.
constexpr std::size_t cinLineBuffer = 255;
constexpr char ctxSoundFileName[] = "sounds.cfg";
constexpr char ctxSoundFolder[] = "sound";
constexpr char ctxWavEnding[] = ".wav";
// sizeof counts the terminating null, so this is 4, the number of trailing characters fboIsWavLine
// lowercases and compares.
constexpr std::size_t cinWavEndingLength = sizeof ctxWavEnding - 1;

// Each section of the file with the position of its header among the list names and its list.
struct tstSoundSection {
    // The tenSoundSection value a header selects; finHeaderId returns it and fclListOfSection
    // looks rows up by it.
    int vinSection;
    // Index into ctxSoundListNames of the text a header line must equal exactly, brackets
    // included.
    int vinListName;
    // The global list this section fills; fvoStartList copies it and fvoDropRead writes the copy
    // back.
    tclSoundCmdList* pcl_ptrList;
};
// fvoDropRead restores row i from lists[i], so the snapshot relies on this table keeping the same
// row order for the whole read.
const tstSoundSection cstSoundSections[] = {
    {cinSystemSoundSection, cinSystemListName, &vclSystemSounds},
    {cinAdminSoundSection, cinAdminListName, &vclAdminSounds},
    {cinBotSoundSection, cinBotListName, &vclBotSounds},
    {cinDamageSoundSection, cinDamageListName, &vclDamageSounds},
    {cinPublicSoundSection, cinPublicListName, &vclPublicSounds},
};

// Built anew on each call from ctxGameDir and ctxHomeFolder, joined with backslashes.
std::string ftxSoundFilePath() {
    return std::string(ctxGameDir) + "\\" + ctxHomeFolder + "\\" + ctxSoundFileName;
}

// A report about one line; the second line's text starts under the first line's text.
std::string ftxLineReport(const char* kind, const char* expected, int lineNumber,
                          const char* secondLine, const std::string& line) {
    // With kind "ERROR" the head is "** ERROR: ", 10 characters, so the second line is "**" plus 8
    // spaces and its text starts in the same column as the expected text.
    const std::string head = std::string("** ") + kind + ": ";
    return head + expected + " at line " + ftxIntToText(lineNumber) + "\n" + "**" +
           std::string(head.size() - 2, ' ') + secondLine + line;
}

std::string ftxFoundInstead(const char* kind, const char* expected, int lineNumber,
                            const std::string& line) {
    return ftxLineReport(kind, expected, lineNumber, "Found this instead: ", line);
}

}  // namespace

// Runs during static initialisation, which is why sound_module.cpp defines the lists before this
// object.
tclSoundManager::tclSoundManager() {
    vclPublicSounds.fboSetAllowed(false);
    vclBotSounds.fboSetAllowed(false);
    vclDamageSounds.fboSetAllowed(false);
}

void tclSoundManager::fvoLoad() {
    fvoLoadFile(nullptr);
}

// The callbacks capture locals by reference, so they are only valid while fenLoadFile runs inside
// this call.
void tclSoundManager::fvoLoadFile(edict_t* requester) {
    tstFileLoad load;
    load.pst_ptrRequester = requester;
    load.vtxPath = ftxSoundFilePath();
    load.vinLineBuffer = cinLineBuffer;
    load.vstTexts = {
        std::string(ctxChatTag) + "Loading sound commands from file:\n  " + load.vtxPath,
        ftxLoadAborted("** ERROR: cannot read from file"),
        ftxLoadAborted("** ERROR: cannot open file"),
        std::string(ctxChatTag) + "Sound command load completed."};
    // A file that cannot be opened leaves the lists as they were, so a failed read puts back
    // what they held. None of the names it drops was precached: the file is read before the
    // first map starts.
    std::vector<tclSoundCmdList> lists;
    // Holds vclSndFileList.vinNumFiles as it was when the snapshot was taken.
    int files = 0;
    load.fvoStartList = [&lists, &files] {
        for (const tstSoundSection& section : cstSoundSections) {
            lists.push_back(*section.pcl_ptrList);
        }
        files = vclSndFileList.vinNumFiles;
    };
    load.fvoDropRead = [&lists, &files] {
        for (std::size_t i = 0; i < lists.size(); ++i) {
            *cstSoundSections[i].pcl_ptrList = lists[i];
        }
        // With 3 files at the snapshot and 7 now, entries 3 to 6 get an empty name and the count
        // goes back to 3.
        for (int index = files; index < vclSndFileList.vinNumFiles; ++index) {
            vclSndFileList.vtxFiles[index][0] = '\0';
        }
        vclSndFileList.vinNumFiles = files;
    };
    tstReadState state{requester, cinSoundReadStart, cinNoSoundSection, 0};
    load.fboTakeChunk = [this, &state](const tclLineReader& reader, const std::string& chunk) {
        ++state.vinLineNumber;
        // The rest of an over-long comment is comment too.
        if (reader.fboInComment()) return true;
        const std::string line = ftxTrim(chunk);
        // Blank lines and lines starting with ';' are skipped after trimming; they leave the state
        // unchanged but still advance the line count.
        if (line.empty() || line.front() == ';') return true;
        return fboHandleLine(state, line);
    };
    fenLoadFile(load);
}

bool tclSoundManager::fboHandleLine(tstReadState& state, const std::string& line) {
    // Each case states which lines may come next; a false answer ends the read.
    switch (state.vinState) {
        // Only a header can come first; anything else is reported by fboHeaderStep and ends the
        // read.
        case cinSoundReadStart:
            return fboHeaderStep(state, line);
        case cinSoundReadAfterHeader:
            if (fboIsCommandLine(line)) return fboCommandStep(state, line);
            if (fboIsHeaderLine(line)) return fboHeaderStep(state, line);
            // Reported with kind WARNING, but the false return still ends the read.
            fvoLoadReport(state.pst_ptrRequester,
                          ftxFoundInstead("WARNING", "Expecting a valid sound command or header",
                                          state.vinLineNumber, line));
            return false;
        // The line right after a command is always taken as a file line; a header or command there
        // is reported as no valid sound file, and reading goes on in the after-file state.
        case cinSoundReadAfterCommand:
            fvoFileStep(state, line);
            return true;
        case cinSoundReadAfterFile:
            // Command is tested before header and wav, so "!x.wav" is read as a command and
            // "[x.wav]" as a header.
            if (fboIsCommandLine(line)) return fboCommandStep(state, line);
            if (fboIsHeaderLine(line)) return fboHeaderStep(state, line);
            if (fboIsWavLine(line)) {
                fvoFileStep(state, line);
                return true;
            }
            fvoLoadReport(
                state.pst_ptrRequester,
                ftxFoundInstead("ERROR", "Expecting a valid sound command, header or file",
                                state.vinLineNumber, line));
            return false;
        default:
            return false;
    }
}

bool tclSoundManager::fboHeaderStep(tstReadState& state, const std::string& line) {
    const int section = finHeaderId(line);
    if (section == cinNoSoundSection) {
        fvoLoadReport(state.pst_ptrRequester,
                      ftxFoundInstead("ERROR", "Expecting a valid sound command header",
                                      state.vinLineNumber, line));
        return false;
    }
    // A repeated or later header is accepted and simply switches the section the next commands go
    // to.
    state.vinSection = section;
    state.vinState = cinSoundReadAfterHeader;
    return true;
}

bool tclSoundManager::fboCommandStep(tstReadState& state, const std::string& line) {
    const std::string name = ftxCommandName(line);
    // Empty for "!" alone or for a name holding a space or tab.
    if (name.empty()) {
        fvoLoadReport(
            state.pst_ptrRequester,
            ftxFoundInstead("ERROR", "Expecting a valid sound command", state.vinLineNumber, line));
        return false;
    }
    // Section is never 0 here, because only fboHeaderStep leads to a command state and it always
    // sets a known section.
    if (!fboAddCommand(state.vinSection, name)) {
        fvoLoadReport(state.pst_ptrRequester,
                      ftxLineReport("ERROR", "Unable to add sound command", state.vinLineNumber,
                                    "The command is: ", line));
        return false;
    }
    state.vinState = cinSoundReadAfterCommand;
    return true;
}

// The state becomes after-file whether or not the file was accepted, so another file line may
// follow a bad one.
void tclSoundManager::fvoFileStep(tstReadState& state, const std::string& line) {
    const std::string file = ftxReadableSoundFile(line);
    if (file.empty()) {
        fvoLoadReport(
            state.pst_ptrRequester,
            ftxFoundInstead("WARNING", "Expecting a valid sound file", state.vinLineNumber, line));
    } else {
        fboAddFile(state.vinSection, file);
    }
    state.vinState = cinSoundReadAfterFile;
}

bool tclSoundManager::fboIsHeaderLine(const std::string& line) const {
    // "[]" passes this test, but finHeaderId then only finds a section if some list name is
    // exactly "[]".
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool tclSoundManager::fboIsCommandLine(const std::string& line) const {
    return !line.empty() && line.front() == '!';
}

bool tclSoundManager::fboIsWavLine(const std::string& line) const {
    // Case-insensitive on the ending only: "Gong.WAV" passes, and ".wav" alone, 4 characters,
    // passes too.
    return line.size() >= cinWavEndingLength &&
           ftxToLower(line.substr(line.size() - cinWavEndingLength)) == ctxWavEnding;
}

int tclSoundManager::finHeaderId(const std::string& line) const {
    if (!fboIsHeaderLine(line)) return cinNoSoundSection;
    for (const tstSoundSection& section : cstSoundSections) {
        // Compares the whole line, so a match needs the list name written with its brackets and in
        // the same case.
        if (line == ctxSoundListNames[section.vinListName]) return section.vinSection;
    }
    return cinNoSoundSection;
}

std::string tclSoundManager::ftxCommandName(const std::string& line) const {
    if (!fboIsCommandLine(line) || line.size() < 2) return {};
    // The line is already trimmed, so only inner whitespace is caught: "!a b" gives empty, "!gong"
    // gives "gong".
    if (line.find_first_of(" \t") != std::string::npos) return {};
    return line.substr(1);
}

std::string tclSoundManager::ftxReadableSoundFile(const std::string& line) const {
    if (!fboIsWavLine(line)) return {};
    // Checks the full path under the sound folder, but returns the line itself, the name relative
    // to that folder.
    const std::string path = std::string(ctxGameDir) + "\\" + ctxSoundFolder + "\\" + line;
    return fboFileReadable(path) ? line : std::string();
}

tclSoundCmdList* tclSoundManager::fclListOfSection(int section) {
    // Linear search over the five rows; nullptr for 0 or any other unknown value.
    for (const tstSoundSection& known : cstSoundSections) {
        if (known.vinSection == section) return known.pcl_ptrList;
    }
    return nullptr;
}

bool tclSoundManager::fboAddCommand(int section, const std::string& name) {
    tclSoundCmdList* list = fclListOfSection(section);
    // A negative result from finAddCommand counts as refused.
    return list != nullptr && list->finAddCommand(name) >= 0;
}

bool tclSoundManager::fboAddFile(int section, const std::string& file) {
    tclSoundCmdList* list = fclListOfSection(section);
    if (list == nullptr) return false;
    // A file the list refuses is passed over without a word; reading goes on.
    list->fboAddFileToCurrent(file);
    return true;
}
