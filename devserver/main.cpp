// zorv-devserver: stands in for the engine, loads the library from a server folder and
// drives it from console lines; prints a transcript of everything the library makes the
// engine do.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "devserver/devserver_options.h"
#include "devserver/directives.h"
#include "devserver/server_folder.h"
#include "devserver/sim_engine.h"
#include "devserver/sim_server.h"

namespace fs = std::filesystem;

namespace {

// Runs console lines until the input ends or a /quit.
void fvoRunConsole(std::istream& input, tclSimServer& server) {
    tstDirectiveContext context{server};
    std::string line;
    while (!context.vboQuit && std::getline(input, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        const std::string_view text = std::string_view(line).substr(start);
        if (text.substr(0, 2) == "//") continue;
        if (text.front() == '/') {
            fvoRunDirective(context, text.substr(1));
        } else {
            vclSimEngine.vclConsole.fvoExecuteLine(text);
        }
        server.fvoChangeLevelIfPending();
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
        std::string report;
        if (!fboPrepareFolder(folder, paths, options.vboRelease, report, error)) {
            return finFail(error);
        }
        vclSimEngine.fvoNote(report);
        if (options.venMode == rm_Prepare) return 0;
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

    vclSimEngine.fvoReset(options.vstEngine);
    tclSimServer server;
    int status = server.finStart(serverOptions);
    if (status == 0) {
        fvoRunConsole(options.vtxScript.empty() ? std::cin : script, server);
    }
    server.fvoShutdown();
    vclSimEngine.vclTranscript.fvoFlush();
    std::fflush(stdout);
    return status;
}
