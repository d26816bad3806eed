#include "tests/e2e/inprocess_server.h"

#include <dlfcn.h>
#include <unistd.h>

#include <fstream>

#include "hooks/library_entry.h"
#include "program/program.h"

#ifndef ZORV_E2E_STANDIN_DIR
#define ZORV_E2E_STANDIN_DIR ""
#endif
#ifndef ZORV_E2E_SAMPLE_DIR
#define ZORV_E2E_SAMPLE_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

constexpr int cinMaxClients = 8;

}  // namespace

void* fptLinkedExport(const char* name) {
    // RTLD_DEFAULT searches the program's global symbols, so the library's exports linked into the
    // test are found without opening any file.
    return dlsym(RTLD_DEFAULT, name);
}

void tclInProcessTest::fvoStartServer(const tstInProcessStart& start) {
    std::error_code code;
    std::string pattern =
        (fs::temp_directory_path(code) / (start.vtxFolderName + "-XXXXXX")).string();
    // mkdtemp replaces the trailing six X's in place, so pattern becomes the unique folder's path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    vpaFolder = pattern;
    fs::copy(ZORV_E2E_SAMPLE_DIR, vpaFolder, fs::copy_options::recursive, code);
    ASSERT_FALSE(code) << code.message();
    fs::create_directories(vpaFolder / "cstrike/dlls", code);
    fs::create_directories(vpaFolder / "cstrike/zorv/logs", code);
    fs::copy_file(fs::path(ZORV_E2E_STANDIN_DIR) / "cstrike/dlls/mp.dll",
                  vpaFolder / "cstrike/dlls/mp.dll", code);
    ASSERT_FALSE(code) << code.message();
    for (const auto& [file, path] : start.vstStandIns) {
        fs::copy_file(fs::path(ZORV_E2E_STANDIN_DIR) / file, vpaFolder / path, code);
        ASSERT_FALSE(code) << code.message();
    }
    for (const auto& [path, text] : start.vstFiles) std::ofstream(vpaFolder / path) << text;
    // Saved so that TearDownTestSuite can return here before removing the folder.
    vpaPrevious = fs::current_path();
    fs::current_path(vpaFolder);

    vtxCaptured.clear();
    tstEngineSettings settings;
    settings.vinMaxClients = cinMaxClients;
    settings.vinFps = start.vinFps;
    settings.vtxFakeClientAuthId = start.vtxFakeClientAuthId;
    vclSimEngine.fvoReset(settings);
    vclSimEngine.vclTranscript.fvoSetSink(&fvoCapture);
    // Run on the reset engine before finStart, so the library finds these settings already in
    // place when it loads.
    for (const std::string& line : start.vtxConsoleLines) {
        vclSimEngine.vclConsole.fvoExecuteLine(line);
    }
    tstServerOptions options;
    options.vfnLinkedExport = &fptLinkedExport;
    options.vboRealTimeWithoutClock = false;
    options.vstLocalInfo = start.vstLocalInfo;
    // The captured transcript is appended so that a failed start shows what the engine saw.
    ASSERT_EQ(vclServer.finStart(options), 0) << ftxCaptured();
    vclServer.fvoRunFrames(start.vinFrames);
}

void tclInProcessTest::TearDownTestSuite() {
    vclServer.fvoShutdown();
    fvoResetProgram();
    vclSimEngine.vclTranscript.fvoSetSink(nullptr);
    std::error_code code;
    // The error_code overloads keep teardown from throwing even when setup stopped before the
    // folder existed.
    fs::current_path(vpaPrevious, code);
    fs::remove_all(vpaFolder, code);
}

int tclInProcessTest::finJoin(const std::string& name, const std::string& model,
                              const std::string& steamId, const tstInfoPairs& keys) {
    tstClientSpec client;
    client.vtxName = name;
    client.vtxAuthId = steamId;
    client.vstInfo = keys;
    if (!model.empty()) client.vstInfo.emplace_back("model", model);
    const int index = vclServer.finConnect(client);
    // Index 0 means the connection was refused, so only a connected client is put in.
    if (index != 0) vclServer.fboPutInServer(index);
    return index;
}

int tclInProcessTest::finAddBot(const std::string& name, const std::string& model) {
    const int index = vclServer.finAddBot(name);
    if (index != 0 && !fboChooseClass(index, model)) {
        vclSimEngine.vclEdicts.fptClient(index)->vclInfo.fvoSet("model", model);
    }
    return index;
}

bool tclInProcessTest::fboChooseClass(int index, const std::string& model) {
    // The classes of each side in the order of its class menu.
    constexpr const char* ctxClasses[2][4] = {{"terror", "leet", "arctic", "guerilla"},
                                              {"urban", "gsg9", "sas", "gign"}};
    for (int side = 0; side < 2; ++side) {
        for (int choice = 0; choice < 4; ++choice) {
            if (model != ctxClasses[side][choice]) continue;
            // For "gign", side 1 and choice 3 send "menuselect 2", then "menuselect 4".
            vclServer.fboClientCommand(index, "menuselect " + std::to_string(side + 1));
            vclServer.fboClientCommand(index, "menuselect " + std::to_string(choice + 1));
            return true;
        }
    }
    return false;
}

void tclInProcessTest::fvoDisconnectAll() {
    // Every slot up to the engine's 8 is asked, whether or not a client holds it.
    for (int index = 1; index <= cinMaxClients; ++index) vclServer.fboDisconnect(index);
    vclServer.fvoRunFrames(1);
}
