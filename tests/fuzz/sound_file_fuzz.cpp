// Feeds arbitrary bytes to the sound command file reader and checks what it leaves: every
// list and command within its limits, every command named, without blanks and held once per
// list, every stored file name a sound file name held once in the shared list, the switches
// untouched, and the reports in order with their line numbers increasing and never beyond the
// reads the file allows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/header_constants.h"
#include "engine/engine_tables.h"
#include "services/sound_lists.h"
#include "services/sound_manager.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// A line is read 254 characters at a time.
constexpr std::size_t cinLineChars = 254;
zorv_fuzz::tclWorkFolder vclFolder;
std::vector<std::string> vstReports;

void fvoServerPrint(const char* text) {
    vstReports.push_back(text != nullptr ? text : "");
}

[[noreturn]] void fvoFail(const char* what) {
    std::fprintf(stderr, "sound file invariant broken: %s\n", what);
    std::abort();
}

tclSoundCmdList* const cptLists[] = {&vclSystemSounds, &vclAdminSounds, &vclPublicSounds,
                                     &vclBotSounds, &vclDamageSounds};

bool fboEndsInWav(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ending = name.substr(name.size() - 4);
    for (char& c : ending) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return ending == ".wav";
}

// The most reads the bytes can give: every line feed ends one, a line longer than a read
// takes several, and a last line without a line feed takes its own.
int finMostReads(const std::uint8_t* data, std::size_t size) {
    int reads = 0;
    std::size_t inLine = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (++inLine == cinLineChars || data[i] == '\n') {
            ++reads;
            inLine = 0;
        }
    }
    return reads + (inLine > 0 ? 1 : 0);
}

void fvoCheckFiles() {
    const tclSndFileList& files = vclSndFileList;
    if (files.vinNumFiles < 0 || files.vinNumFiles > cinMaxSoundFiles) fvoFail("file count");
    for (int index = 0; index < files.vinNumFiles; ++index) {
        const std::string name = files.ftxGetFile(index);
        if (name.size() > cinLineChars) fvoFail("file name longer than a read");
        if (!fboEndsInWav(name)) fvoFail("stored file name without .wav");
        if (name != std::string(name.c_str())) fvoFail("NUL inside a file name");
        if (name.find_first_of("\n") != std::string::npos) fvoFail("line feed in a file name");
        if (files.finFindFile(name) != index) fvoFail("file name held twice");
    }
    for (int index = files.vinNumFiles; index < cinMaxSoundFiles; ++index) {
        if (files.vtxFiles[index][0] != '\0') fvoFail("name beyond the count");
    }
}

void fvoCheckList(const tclSoundCmdList& list) {
    if (list.vboOn || list.vboAllowed || list.vboReady) fvoFail("a switch changed");
    if (list.vinNumCommands < 0 || list.vinNumCommands > cinMaxSoundCommands) {
        fvoFail("command count");
    }
    for (int index = 0; index < list.vinNumCommands; ++index) {
        const tclSoundCmd& command = list.vclCommands[index];
        if (command.vtxName.empty()) fvoFail("command without a name");
        if (command.vtxName.find_first_of(" \t") != std::string::npos) fvoFail("blank in a name");
        if (list.finFindCommand(command.vtxName) != index) fvoFail("command held twice");
        if (!command.vboEnabled) fvoFail("command not enabled");
        if (command.vinNumFiles < 0 || command.vinNumFiles > cinMaxCommandFiles) {
            fvoFail("file count of a command");
        }
        for (int file = 0; file < cinMaxCommandFiles; ++file) {
            const int held = command.vinFileIndex[file];
            if (file >= command.vinNumFiles) {
                if (held != -1) fvoFail("index beyond the command's count");
                continue;
            }
            if (!vclSndFileList.fboIsValidIndex(held)) fvoFail("invalid file index");
            for (int other = 0; other < file; ++other) {
                if (command.vinFileIndex[other] == held) fvoFail("file index held twice");
            }
        }
    }
}

// The reports: the loading line first and the completion last, and in between only reports
// about lines, whose numbers increase.
void fvoCheckReports(int mostReads) {
    const std::string loading = std::string(ctxChatTag) +
                                "Loading sound commands from file:\n  cstrike\\zorv\\sounds.cfg\n";
    const std::string completed = std::string(ctxChatTag) + "Sound command load completed.\n";
    if (vstReports.size() < 2) fvoFail("too few reports");
    if (vstReports.front() != loading) fvoFail("first report");
    if (vstReports.back() != completed) fvoFail("last report");
    int lastLine = 0;
    for (std::size_t index = 1; index + 1 < vstReports.size(); ++index) {
        const std::string& report = vstReports[index];
        const std::size_t at = report.find(" at line ");
        if (report.rfind("** ", 0) != 0 || at == std::string::npos) fvoFail("odd report");
        const int line = std::atoi(report.c_str() + at + 9);
        if (line <= lastLine) fvoFail("line numbers do not increase");
        if (line > mostReads) fvoFail("line number beyond the file");
        // Only the passed-over sound file may be followed by another report.
        if (index + 2 < vstReports.size() &&
            report.rfind("** WARNING: Expecting a valid sound file ", 0) != 0) {
            fvoFail("a report that ends the reading was followed by another");
        }
        lastLine = line;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zorv_fuzz::fvoKeepArtifactsHere(argc, argv);
    vclFolder.fvoCreate("zorv_sound_file_fuzz");
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    fs::create_directories(vclFolder.fpaPath() / "cstrike" / "sound" / "misc");
    for (const char* name : {"a.wav", "b.wav", "B.WAV", ".wav", "misc/c.wav", "x y.wav"}) {
        vclFolder.fvoWrite(fs::path("cstrike/sound") / name, "RIFF");
    }
    // Enough readable files to fill the shared list: d0.wav .. d219.wav.
    for (int number = 0; number < cinMaxSoundFiles + 10; ++number) {
        vclFolder.fvoWrite("cstrike/sound/d" + std::to_string(number) + ".wav", "RIFF");
    }
    vstEngineFuncs.pfnServerPrint = &fvoServerPrint;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    vclFolder.fvoWrite("cstrike/zorv/sounds.cfg", data, size);
    vclSndFileList = tclSndFileList();
    for (tclSoundCmdList* list : cptLists) *list = tclSoundCmdList(list->vtxHeader);
    vstReports.clear();

    vclSoundManager.fvoLoad();

    fvoCheckFiles();
    for (const tclSoundCmdList* list : cptLists) fvoCheckList(*list);
    fvoCheckReports(finMostReads(data, size));
    return 0;
}
