// zorv-devserver: stands in for the engine, loads the library from a server folder and
// drives it from console lines; prints a transcript of everything the library makes the
// engine do.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "devserver/devserver_options.h"
#include "devserver/directives.h"
#include "devserver/server_folder.h"
#include "devserver/sim_engine.h"
#include "devserver/sim_server.h"
#include "devserver/terminal_input.h"

namespace fs = std::filesystem;

namespace {

// One console line: a directive, or a line for the server console.
void fvoRunLine(tstDirectiveContext& context, tclSimServer& server, std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return;
    const std::string_view text = std::string_view(line).substr(start);
    if (text.substr(0, 2) == "//") return;
    if (text.front() == '/') {
        fvoRunDirective(context, text.substr(1));
    } else {
        vclSimEngine.vclConsole.fvoExecuteLine(text);
    }
    server.fvoChangeLevelIfPending();
}

// Runs console lines until the input ends or a /quit; time moves only with the directives.
void fvoRunConsole(std::istream& input, tclSimServer& server) {
    tstDirectiveContext context{server};
    std::string line;
    while (!context.vboQuit && std::getline(input, line)) fvoRunLine(context, server, line);
}

// The same for a person at a terminal: between lines the frames run on the real clock. Frames
// that directives run go at once, and real time goes on from where they left the clock.
void fvoRunTerminal(tclSimServer& server) {
    tstDirectiveContext context{server};
    tclTerminalInput input;
    tclVirtualClock& clock = vclSimEngine.vclClock;
    std::string line;
    while (!context.vboQuit) {
        if (input.fboTakeLine(line)) {
            fvoRunLine(context, server, line);
            clock.fvoResumeRealTime();
            continue;
        }
        if (input.fboEnded()) break;
        const auto due = clock.fstNextFrameDue();
        input.fvoWaitUntil(due);
        if (std::chrono::steady_clock::now() >= due) server.fvoRunFrames(1);
    }
}

int finFail(const std::string& text) {
    vclSimEngine.fvoNote(text);
    return 1;
}

// The temporary server folder, removed when the program ends unless it is kept. The working
// folder goes back to where the program started, since a folder in use cannot be removed
// everywhere.
class tclTemporaryFolder {
public:
    ~tclTemporaryFolder() {
        if (vpaFolder.empty()) return;
        std::error_code code;
        fs::current_path(vpaStart, code);
        fs::remove_all(vpaFolder, code);
        if (code) {
            std::fprintf(stderr, "zorv-devserver: cannot remove %s: %s\n",
                         vpaFolder.string().c_str(), code.message().c_str());
        }
    }
    void fvoSet(const fs::path& folder, const fs::path& start) {
        vpaFolder = folder;
        vpaStart = start;
    }

private:
    fs::path vpaFolder;
    fs::path vpaStart;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    tstDevserverOptions options;
    std::string error;
    if (!fboParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "zorv-devserver: %s\n%s", error.c_str(), ctxUsage);
        return 2;
    }
    if (options.vboHelp) {
        std::fputs(ctxUsage, stdout);
        return 0;
    }

    const tstInstallPaths paths = fstInstallPaths();
    tclTemporaryFolder temporary;
    if (options.venMode == rm_Prepare || options.venMode == rm_Temporary) {
        std::error_code code;
        const fs::path start = fs::current_path(code);
        fs::path folder = start;
        if (options.venMode == rm_Temporary) {
            folder = ftxMakeTemporaryFolder();
            if (folder.empty()) return finFail("cannot make a temporary server folder");
            if (!options.vboKeep) temporary.fvoSet(folder, start);
            // The script is named from where the program started.
            if (!options.vtxScript.empty()) {
                options.vtxScript = fs::absolute(options.vtxScript, code).string();
            }
        }
        if (options.venMode == rm_Prepare && !fboMayPrepareIn(folder, error)) {
            return finFail(error);
        }
        std::string report;
        if (!fboPrepareFolder(folder, paths, options.vboRelease, report, error)) {
            return finFail(error);
        }
        vclSimEngine.fvoNote(report);
        if (options.venMode == rm_Prepare) {
            vclSimEngine.fvoNote(ftxPreparedContents(paths));
            return 0;
        }
        fs::current_path(folder, code);
        if (code) return finFail("cannot enter " + folder.string() + ": " + code.message());
        vclSimEngine.fvoNote("server folder " + folder.string());
    }

    std::ifstream script;
    if (!options.vtxScript.empty()) {
        script.open(options.vtxScript);
        if (!script) return finFail("cannot read the script " + options.vtxScript);
    }

    tstServerOptions serverOptions = options.vstServer;
    serverOptions.vtxLibraryPath = options.vtxLibrary;
    if (serverOptions.vtxLibraryPath.empty() &&
        !fboReadLibList(options.vstEngine.vtxGameFolder, serverOptions.vtxLibraryPath, error)) {
        return finFail(error);
    }

    const bool realClock = options.vtxScript.empty() && tclTerminalInput::fboAvailable();
    vclSimEngine.fvoReset(options.vstEngine);
    vclSimEngine.fvoNote(realClock ? "real clock: " + std::to_string(options.vstEngine.vinFps) +
                                         " frames a second run between console lines"
                                   : std::string("virtual clock: time moves only with /frames and "
                                                 "/advance"));
    tclSimServer server;
    int status = server.finStart(serverOptions);
    if (status == 0 && realClock) {
        fvoRunTerminal(server);
    } else if (status == 0) {
        fvoRunConsole(options.vtxScript.empty() ? std::cin : script, server);
    }
    server.fvoShutdown();
    vclSimEngine.vclTranscript.fvoFlush();
    std::fflush(stdout);
    return status;
}
