#include "devserver/sim_server.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The map's entities besides the world, created at every map load.
constexpr const char* ctxMapEntities[] = {"info_player_start", "info_player_deathmatch",
                                          "info_map_parameters"};

constexpr unsigned int cinBlendingVersion = 1;

using tfnSetClock = void (*)(unsigned int (*)(void));
using tfnSetRandomSeed = void (*)(unsigned int);
using tfnSetRecorder = void (*)(void (*)(const char*));
using tfnReportCounts = void (*)(void);
using tfnGameShutdown = void (*)(void);
using tfnServerDeactivate = void (*)(void);

unsigned int finLibraryMilliseconds() {
    return vclSimEngine.vclClock.finMilliseconds();
}

void fvoRecordGameLine(const char* line) {
    vclSimEngine.vclTranscript.fvoLine("game", line != nullptr ? line : "");
}

void fvoDiscardGameLine(const char*) {}

// Calls back with every loaded stand-in game library (the libraries that export the
// stand-in's recorder entry), the library loaded or not by the game library itself.
template <typename Call>
void fvoForEachStandIn(Call call) {
    for (const std::string& path : fvtxLoadedLibrariesExporting("StandIn_SetRecorder")) {
        tptHostLibrary library = fptHostFindLoaded(path);
        if (library == nullptr) continue;
        call(library);
        fvoHostUnload(library);
    }
}

template <typename F>
F fnStandInExport(tptHostLibrary library, const char* name) {
    return reinterpret_cast<F>(fptHostSymbol(library, name));
}

void fvoInstallRecorders() {
    fvoForEachStandIn([](tptHostLibrary library) {
        fnStandInExport<tfnSetRecorder>(library, "StandIn_SetRecorder")(&fvoRecordGameLine);
    });
}

std::string ftxSlotList(const std::vector<int>& slots) {
    if (slots.empty()) return "none";
    std::string text;
    for (int slot : slots) {
        if (!text.empty()) text += ' ';
        text += std::to_string(slot);
    }
    return text;
}

}  // namespace

int tclSimServer::finStart(const tstServerOptions& options) {
    tclSimEngine& engine = vclSimEngine;
    for (const auto& [key, value] : options.vstLocalInfo) engine.vclLocalInfo.fvoSet(key, value);

    std::string error;
    vptLibrary = fptHostLoad(options.vtxLibraryPath, error);
    if (vptLibrary == nullptr) {
        engine.fvoNote("cannot load the game library " + options.vtxLibraryPath + ": " + error);
        return 1;
    }
    engine.vptGameDll = vptLibrary;
    engine.fvoNote("game library " + options.vtxLibraryPath);
    fvoSetDevelopmentExports(options.vboRealTimeWithoutClock);

    auto give = reinterpret_cast<tfnGiveFnptrsToDll>(fptHostSymbol(vptLibrary, "GiveFnptrsToDll"));
    if (give == nullptr) {
        engine.fvoNote("the game library has no GiveFnptrsToDll");
        return 1;
    }
    vtxLibraryFile = ftxLibraryOfAddress(reinterpret_cast<const void*>(give));
    give(&engine.vstEngineTable, &engine.vstGlobals);
    fvoInstallRecorders();

    auto getEntityApi =
        reinterpret_cast<tfnGetEntityAPI>(fptHostSymbol(vptLibrary, "GetEntityAPI"));
    if (getEntityApi == nullptr || getEntityApi(&engine.vstGameTable, options.vinApiVersion) == 0) {
        engine.fvoNote("GetEntityAPI refused");
        return 1;
    }
    auto getNewFunctions =
        reinterpret_cast<tfnGetNewDLLFunctions>(fptHostSymbol(vptLibrary, "GetNewDLLFunctions"));
    if (getNewFunctions != nullptr) {
        int version = 1;
        if (getNewFunctions(&engine.vstNewTable, &version) == 0) {
            engine.fvoNote("GetNewDLLFunctions refused");
            engine.vstNewTable = NEW_DLL_FUNCTIONS{};
        }
    }

    if (engine.vstGameTable.pfnGameInit != nullptr) engine.vstGameTable.pfnGameInit();

    auto blending = reinterpret_cast<tfnServerGetBlendingInterface>(
        fptHostSymbol(vptLibrary, "Server_GetBlendingInterface"));
    if (blending != nullptr) {
        static float vflRotation[3][4];
        static float vflBones[128][3][4];
        static int vinStudioApi;
        void* blendingInterface = nullptr;
        blending(cinBlendingVersion, &blendingInterface, &vinStudioApi, vflRotation, vflBones);
    }

    fvoLoadMap(options.vtxMap);
    return 0;
}

void tclSimServer::fvoSetDevelopmentExports(bool realTimeWithoutClock) {
    tclSimEngine& engine = vclSimEngine;
    auto setClock = reinterpret_cast<tfnSetClock>(fptHostSymbol(vptLibrary, "ZorvDev_SetClock"));
    auto setSeed =
        reinterpret_cast<tfnSetRandomSeed>(fptHostSymbol(vptLibrary, "ZorvDev_SetRandomSeed"));
    if (setClock == nullptr || setSeed == nullptr) {
        if (!realTimeWithoutClock) return;
        engine.fvoNote(
            "the library has no development exports (ZorvDev_SetClock, ZorvDev_SetRandomSeed): "
            "running on real time");
        engine.vclClock.fvoSetRealTime(true);
        return;
    }
    setClock(&finLibraryMilliseconds);
    setSeed(engine.vstSettings.vinSeed);
}

void tclSimServer::fvoLoadMap(const std::string& map) {
    tclSimEngine& engine = vclSimEngine;
    if (vboMapRunning && engine.vstGameTable.pfnServerDeactivate != nullptr) {
        reinterpret_cast<tfnServerDeactivate>(engine.vstGameTable.pfnServerDeactivate)();
    }
    if (!engine.fboIsMapValid(map)) {
        engine.fvoNote("map " + map + " has no maps/" + map + ".bsp; loading it all the same");
    }
    engine.fvoBeginMap(map);
    engine.fvoSpawnEntity(engine.fptCreateWorld());
    for (const char* className : ctxMapEntities) {
        engine.fvoSpawnEntity(engine.fptCreateNamedEntity(className));
    }
    if (engine.vstGameTable.pfnServerActivate != nullptr) {
        engine.vstGameTable.pfnServerActivate(engine.vclEdicts.fptBase(),
                                              engine.vclEdicts.finHighWater(),
                                              engine.vclEdicts.finMaxClients());
    }
    engine.fvoEndMapLoad();
    vboMapRunning = true;
}

void tclSimServer::fvoChangeLevelIfPending() {
    if (!vclSimEngine.fboLevelChangePending()) return;
    fvoLoadMap(vclSimEngine.ftxTakePendingLevel());
}

void tclSimServer::fvoRunFrame() {
    tclSimEngine& engine = vclSimEngine;
    engine.vclClock.fvoWaitForFrame();
    engine.fvoUpdateGlobalsTime();
    engine.vstGlobals.frametime = engine.vclClock.fflFrameTime();
    engine.vclConsole.fvoExecuteBuffer();
    if (engine.vstGameTable.pfnStartFrame != nullptr) engine.vstGameTable.pfnStartFrame();
    fvoRunThinks();
    engine.vclClock.fvoTick();
    engine.fvoUpdateGlobalsTime();
    fvoChangeLevelIfPending();
}

void tclSimServer::fvoRunThinks() {
    tclSimEngine& engine = vclSimEngine;
    if (engine.vstGameTable.pfnThink == nullptr) return;
    const float due = engine.vstGlobals.time + engine.vstGlobals.frametime;
    for (int index = engine.vclEdicts.finMaxClients() + 1; index < engine.vclEdicts.finHighWater();
         ++index) {
        edict_t* edict = engine.vclEdicts.fptEdict(index);
        if (edict->free != 0 || edict->pvPrivateData == nullptr) continue;
        if (edict->v.nextthink <= 0.0f || edict->v.nextthink > due) continue;
        edict->v.nextthink = 0.0f;
        engine.vstGameTable.pfnThink(edict);
    }
}

void tclSimServer::fvoRunFrames(long long count) {
    if (!vboMapRunning) return;
    for (long long i = 0; i < count; ++i) fvoRunFrame();
}

void tclSimServer::fvoAdvance(double seconds) {
    if (!(seconds > 0.0)) return;
    fvoRunFrames(std::llround(seconds * vclSimEngine.vclClock.finFps()));
}

void tclSimServer::fvoSpawn(const std::string& className) {
    if (!vboMapRunning) return;
    vclSimEngine.fvoSpawnEntity(vclSimEngine.fptCreateNamedEntity(className));
}

void tclSimServer::fvoReportTables() {
    tclSimEngine& engine = vclSimEngine;
    auto fboInLibrary = [&](const void* function) {
        return !vtxLibraryFile.empty() && ftxLibraryOfAddress(function) == vtxLibraryFile;
    };

    const enginefuncs_t& pristine = fstPristineEngineTable();
    tfnAnySlot* current = fptSlots(engine.vstEngineTable);
    tfnAnySlot* original = fptSlots(const_cast<enginefuncs_t&>(pristine));
    std::vector<int> engineHooks;
    std::vector<int> engineStrangers;
    for (int slot = 0; slot < cinEngineSlots; ++slot) {
        if (current[slot] == original[slot]) continue;
        engineHooks.push_back(slot);
        if (!fboInLibrary(reinterpret_cast<const void*>(current[slot]))) {
            engineStrangers.push_back(slot);
        }
    }
    engine.fvoNote("engine hooks: " + ftxSlotList(engineHooks));
    if (!engineStrangers.empty()) {
        engine.fvoNote("engine slots changed to functions outside the library: " +
                       ftxSlotList(engineStrangers));
    }

    // The game library's own answer, asked again without recording it.
    DLL_FUNCTIONS own{};
    int bestMatches = -1;
    fvoForEachStandIn([&](tptHostLibrary library) {
        auto setRecorder = fnStandInExport<tfnSetRecorder>(library, "StandIn_SetRecorder");
        auto getEntityApi = fnStandInExport<tfnGetEntityAPI>(library, "GetEntityAPI");
        DLL_FUNCTIONS candidate{};
        setRecorder(&fvoDiscardGameLine);
        const bool answered =
            getEntityApi != nullptr && getEntityApi(&candidate, cinGameApiVersion) != 0;
        setRecorder(&fvoRecordGameLine);
        if (!answered) return;
        int matches = 0;
        for (int slot = 0; slot < cinGameSlots; ++slot) {
            if (fptSlots(candidate)[slot] == fptSlots(engine.vstGameTable)[slot]) ++matches;
        }
        if (matches > bestMatches) {
            bestMatches = matches;
            own = candidate;
        }
    });

    std::vector<int> gameHooks;
    std::vector<int> gameStrangers;
    for (int slot = 0; slot < cinGameSlots; ++slot) {
        tfnAnySlot function = fptSlots(engine.vstGameTable)[slot];
        if (bestMatches >= 0 && function == fptSlots(own)[slot]) continue;
        if (fboInLibrary(reinterpret_cast<const void*>(function))) {
            gameHooks.push_back(slot);
        } else {
            gameStrangers.push_back(slot);
        }
    }
    std::string others;
    if (bestMatches < 0) {
        others = "no stand-in game library loaded";
    } else if (gameStrangers.empty()) {
        others = "game library";
    } else {
        others = "game library except " + ftxSlotList(gameStrangers);
    }
    engine.fvoNote("game hooks: " + ftxSlotList(gameHooks) + "; other game slots: " + others);
}

void tclSimServer::fvoReportGameStats() {
    fvoForEachStandIn([](tptHostLibrary library) {
        auto reportCounts = fnStandInExport<tfnReportCounts>(library, "StandIn_ReportCounts");
        if (reportCounts != nullptr) reportCounts();
    });
}

void tclSimServer::fvoShutdown() {
    tclSimEngine& engine = vclSimEngine;
    if (vptLibrary == nullptr) return;
    if (vboMapRunning && engine.vstGameTable.pfnServerDeactivate != nullptr) {
        reinterpret_cast<tfnServerDeactivate>(engine.vstGameTable.pfnServerDeactivate)();
    }
    if (engine.vstNewTable.pfnGameShutdown != nullptr) {
        reinterpret_cast<tfnGameShutdown>(engine.vstNewTable.pfnGameShutdown)();
    }
    vboMapRunning = false;
    engine.vclEdicts.fvoReleasePrivateData();
    fvoHostUnload(vptLibrary);
    vptLibrary = nullptr;
    engine.vptGameDll = nullptr;
    engine.vstGameTable = DLL_FUNCTIONS{};
    engine.vstNewTable = NEW_DLL_FUNCTIONS{};
    engine.vclTranscript.fvoFlush();
}
