/*
 * Drives the game library the way the engine's server does. finStart loads or links the library,
 * hands it the engine table and globals, takes its game tables, runs GameInit and loads the first
 * map; after that, fvoRunFrame advances one frame at a time while the directives connect clients,
 * add bots, spawn entities and send moves. The engine state lives in the single vclSimEngine;
 * tclSimServer keeps only the library handle and file, whether it is linked, and whether a map
 * runs. Libraries exporting StandIn_SetRecorder or BotStandIn_Attach are found among the loaded
 * libraries and given callbacks that write to the transcript. fvoShutdown undoes the start and
 * clears the tables, so no stale function pointer is called afterwards.
 */
#include "devserver/sim_server.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The map's entities besides the world, created at every map load.
constexpr const char* ctxMapEntities[] = {"info_player_start", "info_player_deathmatch",
                                          "info_map_parameters"};

// Passed as the interface version to Server_GetBlendingInterface in finStart.
constexpr unsigned int cinBlendingVersion = 1;

using tfnSetClock = void (*)(unsigned int (*)(void));
using tfnSetRandomSeed = void (*)(unsigned int);
using tfnSetRecorder = void (*)(void (*)(const char*));
using tfnReportCounts = void (*)(void);
using tfnStandInAct = int (*)(const char*);

// What a stand-in answers to an action line.
constexpr int cinActNotTheGame = -1;
// Size of the buffer in which the game's ClientConnect may write its reason for a refusal;
// fboAdmit forces its last byte to zero.
constexpr int cinRejectReasonSize = 128;

// The clock handed to the library through its clock export, so the game's time follows the virtual
// clock rather than the machine's.
unsigned int finLibraryMilliseconds() {
    return vclSimEngine.vclClock.finMilliseconds();
}

// Gives library lines the "game" source in the transcript; a null line is recorded as an empty
// one.
void fvoRecordGameLine(const char* line) {
    vclSimEngine.vclTranscript.fvoLine("game", line != nullptr ? line : "");
}

// Muted recorder: fvoReportTables installs it while it asks GetEntityAPI a second time, so the
// repeated query leaves no lines in the transcript.
void fvoDiscardGameLine(const char*) {}

// Calls back with every loaded stand-in game library (the libraries that export the
// stand-in's recorder entry), the library loaded or not by the game library itself.
template <typename Call>
void fvoForEachStandIn(Call call) {
    // Each handle found here is paired with an fvoHostUnload after the call, so the loop does not
    // keep the handle it obtained.
    for (const std::string& path : fvtxLoadedLibrariesExporting("StandIn_SetRecorder")) {
        tptHostLibrary library = fptHostFindLoaded(path);
        if (library == nullptr) continue;
        call(library);
        fvoHostUnload(library);
    }
}

// Casts a looked-up symbol to the function type F; it is null when the library does not export the
// name.
template <typename F>
F fnStandInExport(tptHostLibrary library, const char* name) {
    return reinterpret_cast<F>(fptHostSymbol(library, name));
}

// Lines from bot libraries are tagged "botlib", keeping them apart from the game's own lines.
void fvoRecordBotLibraryLine(const char* line) {
    vclSimEngine.vclTranscript.fvoLine("botlib", line != nullptr ? line : "");
}

// A stand-in bot's menu answer: the line reaches the game as the bot's client command.
void fvoBotClientCommand(edict_t* player, const char* line) {
    tclSimEngine& engine = vclSimEngine;
    // The game reads a client command's words through the console's arguments, so they must be set
    // before ClientCommand runs.
    engine.vclConsole.fvoSetArgs(line != nullptr ? line : "");
    if (engine.vstGameTable.pfnClientCommand != nullptr)
        engine.vstGameTable.pfnClientCommand(player);
}

// A stand-in bot's move as it means it, before the library's hook can change it.
void fvoBotMoveIntent(const edict_t* player, const float* viewAngles, float forward, float side,
                      float up, unsigned short buttons, int impulse, int msec) {
    // Forwards to the engine, which prints the move only in verbose runs.
    vclSimEngine.fvoNoteIntendedMove(player, viewAngles, forward, side, up, buttons, impulse, msec);
}

using tfnMoveIntent = void (*)(const edict_t*, const float*, float, float, float, unsigned short,
                               int, int);
using tfnBotStandInAttach = void (*)(void (*)(const char*), DLL_FUNCTIONS*,
                                     void (*)(edict_t*, const char*), tfnMoveIntent);

// Every loaded stand-in bot library: where it records, the game table, the menu answers; or,
// with a null recorder, nothing any more.
void fvoAttachBotLibraries(bool attach) {
    // The bot libraries get the address of vstGameTable rather than a copy, so they see the
    // entries that GetEntityAPI writes after this attach.
    for (const std::string& path : fvtxLoadedLibrariesExporting("BotStandIn_Attach")) {
        tptHostLibrary library = fptHostFindLoaded(path);
        if (library == nullptr) continue;
        auto attachTo = fnStandInExport<tfnBotStandInAttach>(library, "BotStandIn_Attach");
        if (attach) {
            attachTo(&fvoRecordBotLibraryLine, &vclSimEngine.vstGameTable, &fvoBotClientCommand,
                     &fvoBotMoveIntent);
        } else {
            // Detaching passes nulls for every callback, so a library that outlives the server
            // stops calling back into it.
            attachTo(nullptr, nullptr, nullptr, nullptr);
        }
        fvoHostUnload(library);
    }
}

// Called after GiveFnptrsToDll and before GetEntityAPI, so the game's answers from GetEntityAPI
// onward reach the transcript.
void fvoInstallRecorders() {
    fvoForEachStandIn([](tptHostLibrary library) {
        fnStandInExport<tfnSetRecorder>(library, "StandIn_SetRecorder")(&fvoRecordGameLine);
    });
    fvoAttachBotLibraries(true);
}

// Formats slot numbers separated by spaces: {3, 17} gives "3 17", and an empty list gives "none".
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

// Returns 0 once the first map is running, and 1 when loading, GiveFnptrsToDll or GetEntityAPI
// fails. On success the next step is frames or directives.
int tclSimServer::finStart(const tstServerOptions& options) {
    tclSimEngine& engine = vclSimEngine;
    // Local information is set before the library sees the engine, so it is already in place for
    // the first lookup.
    for (const auto& [key, value] : options.vstLocalInfo) engine.vclLocalInfo.fvoSet(key, value);

    if (options.vfnLinkedExport != nullptr) {
        vboLinked = true;
        engine.vfnLinkedExport = options.vfnLinkedExport;
        engine.fvoNote("game library linked into the program");
    } else {
        std::string error;
        vptLibrary = fptHostLoad(options.vtxLibraryPath, error);
        if (vptLibrary == nullptr) {
            engine.fvoNote("cannot load the game library " + options.vtxLibraryPath + ": " + error);
            return 1;
        }
        engine.vptGameDll = vptLibrary;
        engine.fvoNote("game library " + options.vtxLibraryPath);
    }
    // Must run before GiveFnptrsToDll, so the game's clock and random seed are fixed before it
    // runs any code of its own.
    fvoSetDevelopmentExports(options.vboRealTimeWithoutClock);

    auto give = reinterpret_cast<tfnGiveFnptrsToDll>(engine.fptGameExport("GiveFnptrsToDll"));
    if (give == nullptr) {
        engine.fvoNote("the game library has no GiveFnptrsToDll");
        return 1;
    }
    // The file that holds GiveFnptrsToDll; fvoReportTables uses it to tell the library's functions
    // from those of any other module.
    vtxLibraryFile = ftxLibraryOfAddress(reinterpret_cast<const void*>(give));
#if defined(_WIN32) && defined(__i386__)
    // The engine calls it as __stdcall: a library built otherwise would unbalance its stack.
    const int leftOnStack = finCallStdcallExport(reinterpret_cast<void*>(give),
                                                 &engine.vstEngineTable, &engine.vstGlobals);
    // A nonzero count means the callee did not pop its own arguments, which the engine's calling
    // convention expects.
    if (leftOnStack != 0) {
        engine.fvoNote("GiveFnptrsToDll left " + std::to_string(leftOnStack) +
                       " bytes of its arguments on the stack: it is not __stdcall");
        return 1;
    }
#else
    give(&engine.vstEngineTable, &engine.vstGlobals);
#endif
    fvoInstallRecorders();

    auto getEntityApi = reinterpret_cast<tfnGetEntityAPI>(engine.fptGameExport("GetEntityAPI"));
    // A missing GetEntityAPI fails the start the same way a refusal does, since without it there
    // is no game table to call.
    if (getEntityApi == nullptr || getEntityApi(&engine.vstGameTable, options.vinApiVersion) == 0) {
        engine.fvoNote("GetEntityAPI refused");
        return 1;
    }
    auto getNewFunctions =
        reinterpret_cast<tfnGetNewDLLFunctions>(engine.fptGameExport("GetNewDLLFunctions"));
    if (getNewFunctions != nullptr) {
        int version = 1;
        // The version is passed by pointer; the value given in is 1.
        if (getNewFunctions(&engine.vstNewTable, &version) == 0) {
            engine.fvoNote("GetNewDLLFunctions refused");
            // A refusal clears the table, so any entries the library filled partway are never
            // called.
            engine.vstNewTable = NEW_DLL_FUNCTIONS{};
        }
    }

    // GameInit runs once the game tables are in place and before any map exists.
    if (engine.vstGameTable.pfnGameInit != nullptr) engine.vstGameTable.pfnGameInit();

    auto blending = reinterpret_cast<tfnServerGetBlendingInterface>(
        engine.fptGameExport("Server_GetBlendingInterface"));
    if (blending != nullptr) {
        // These buffers are static so they remain valid after the call returns, in case the
        // library keeps the pointers.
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
    // Both exports are needed; if either is missing, neither is used.
    auto setClock = reinterpret_cast<tfnSetClock>(engine.fptGameExport("ZorvDev_SetClock"));
    auto setSeed =
        reinterpret_cast<tfnSetRandomSeed>(engine.fptGameExport("ZorvDev_SetRandomSeed"));
    if (setClock == nullptr || setSeed == nullptr) {
        // Without these exports the clock stays as it was, unless real time was asked for when the
        // exports are absent.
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
    // A running map means this load is a level change: clients are handled and ServerDeactivate is
    // called before the new map begins.
    const bool levelChange = vboMapRunning;
    if (levelChange) {
        // Fake clients do not come back on the new map; the humans stay connected, to be put
        // in again once it has loaded.
        for (int index = 1; index <= engine.vclEdicts.finMaxClients(); ++index) {
            tstClient& client = *engine.vclEdicts.fptClient(index);
            if (client.vboInUse && client.vboFake) {
                engine.fvoDropClient(index, "dropped: Dropping fakeclient on level change");
            }
            // Humans are marked out of the game so fboPutInServer accepts them again on the new
            // map instead of reporting them as already in.
            client.vboInGame = false;
        }
        if (engine.vstGameTable.pfnServerDeactivate != nullptr) {
            engine.vstGameTable.pfnServerDeactivate();
        }
    }
    if (!engine.fboIsMapValid(map)) {
        // A map with no .bsp is only noted; the load goes on.
        engine.fvoNote("map " + map + " has no maps/" + map + ".bsp; loading it all the same");
    }
    engine.fvoBeginMap(map);
    // The world is spawned first, then the fixed entities of ctxMapEntities, and only then is
    // ServerActivate called with the edict base, the high water mark and the client count.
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
    // Set before the humans reconnect, because fboPutInServer goes through fptClientEdict, which
    // refuses every client while no map runs.
    vboMapRunning = true;
    if (levelChange) fvoReconnectHumans();
}

void tclSimServer::fvoReconnectHumans() {
    tclSimEngine& engine = vclSimEngine;
    for (int index = 1; index <= engine.vclEdicts.finMaxClients(); ++index) {
        const tstClient& client = *engine.vclEdicts.fptClient(index);
        if (!client.vboInUse || client.vboFake) continue;
        engine.fvoNote("client " + std::to_string(index) + " \"" + client.vtxName +
                       "\" reconnecting (user id " + std::to_string(client.vinUserId) + ", " +
                       client.vtxAuthId + ", " + client.vtxAddress + ")");
        // A human the game refuses on the new map is released by fboAdmit and is not put in.
        if (fboAdmit(index)) fboPutInServer(index);
    }
}

void tclSimServer::fvoChangeLevelIfPending() {
    if (!vclSimEngine.fboLevelChangePending()) return;
    // The pending name is taken, which clears it, before the load, so a change asked for during
    // the load waits for the next frame.
    fvoLoadMap(vclSimEngine.ftxTakePendingLevel());
}

void tclSimServer::fvoRunFrame() {
    tclSimEngine& engine = vclSimEngine;
    // The order is: time for this frame, console lines, StartFrame, thinks, removal of killed
    // entities, clock tick, then any level change. The change thus happens only at the frame's
    // end, after every entity of the old map has acted.
    engine.vclClock.fvoWaitForFrame();
    engine.fvoUpdateGlobalsTime();
    engine.vstGlobals.frametime = engine.vclClock.fflFrameTime();
    engine.vclConsole.fvoExecuteBuffer();
    if (engine.vstGameTable.pfnStartFrame != nullptr) engine.vstGameTable.pfnStartFrame();
    fvoRunThinks();
    fvoFreeKilledEntities();
    engine.vclClock.fvoTick();
    engine.fvoUpdateGlobalsTime();
    fvoChangeLevelIfPending();
}

void tclSimServer::fvoRunThinks() {
    tclSimEngine& engine = vclSimEngine;
    if (engine.vstGameTable.pfnThink == nullptr) return;
    // An entity thinks when its nextthink falls inside this frame. With time 1.00 and frametime
    // 0.01, due is 1.01: 1.005 thinks, 1.02 waits, and 0 or less never thinks.
    const float due = engine.vstGlobals.time + engine.vstGlobals.frametime;
    // Client slots 1 to maxclients are skipped. The bound is read again on each pass, so it
    // follows any change in finHighWater during the loop.
    for (int index = engine.vclEdicts.finMaxClients() + 1; index < engine.vclEdicts.finHighWater();
         ++index) {
        edict_t* edict = engine.vclEdicts.fptEdict(index);
        if (edict->free != 0 || edict->pvPrivateData == nullptr) continue;
        if (edict->v.nextthink <= 0.0f || edict->v.nextthink > due) continue;
        // Cleared before Think, so a Think that sets a new nextthink keeps it and an entity that
        // sets none thinks only once.
        edict->v.nextthink = 0.0f;
        engine.vstGameTable.pfnThink(edict);
    }
}

void tclSimServer::fvoFreeKilledEntities() {
    tclSimEngine& engine = vclSimEngine;
    for (int index = engine.vclEdicts.finMaxClients() + 1; index < engine.vclEdicts.finHighWater();
         ++index) {
        edict_t* edict = engine.vclEdicts.fptEdict(index);
        // Entities the game marked FL_KILLME are freed after all thinks of the frame. Client
        // edicts are not part of this range.
        if (edict->free == 0 && (edict->v.flags & FL_KILLME) != 0) engine.fvoFreeEntity(edict);
    }
}

void tclSimServer::fvoRunFrames(long long count) {
    // With no map running, no frame runs at all.
    if (!vboMapRunning) return;
    for (long long i = 0; i < count; ++i) fvoRunFrame();
}

void tclSimServer::fvoAdvance(double seconds) {
    // The negated test also turns away NaN and zero.
    if (!(seconds > 0.0)) return;
    // Seconds become whole frames: 0.5 s at 100 fps is llround(50) = 50 frames, and 0.004 s rounds
    // to 0 frames.
    fvoRunFrames(std::llround(seconds * vclSimEngine.vclClock.finFps()));
}

void tclSimServer::fvoSpawn(const std::string& className) {
    finSpawn(className, {});
}

// Returns the new entity's index, or 0 when no map runs, the class has no function, or the game
// gave the entity no object.
int tclSimServer::finSpawn(const std::string& className, const tstInfoPairs& keys) {
    if (!vboMapRunning) return 0;
    tclSimEngine& engine = vclSimEngine;
    edict_t* edict = engine.fptCreateNamedEntity(className);
    if (edict == nullptr) return 0;
    const int index = engine.finIndexOf(edict);
    if (engine.vstGameTable.pfnKeyValue != nullptr) {
        for (const auto& [key, value] : keys) {
            // Each key gets its own copies, because KeyValueData holds non-const pointers that the
            // game may write through; the final 0 is the handled flag.
            std::string keyText = key;
            std::string valueText = value;
            std::string classText = className;
            KeyValueData pair{classText.data(), keyText.data(), valueText.data(), 0};
            engine.vstGameTable.pfnKeyValue(edict, &pair);
        }
    }
    // The keys go in before Spawn, as map entities get them in the engine, so Spawn can read them.
    engine.fvoSpawnEntity(edict);
    // The game made no object for a class it lacks: nothing came into being.
    return edict->free == 0 && edict->pvPrivateData != nullptr ? index : 0;
}

void tclSimServer::fvoReportTables() {
    tclSimEngine& engine = vclSimEngine;
    // An empty library file matches nothing, so then every changed slot counts as outside the
    // library.
    auto fboInLibrary = [&](const void* function) {
        return !vtxLibraryFile.empty() && ftxLibraryOfAddress(function) == vtxLibraryFile;
    };

    const tstNewerEngineFuncs& pristine = fstPristineEngineTable();
    tfnAnySlot* current = fptSlots(engine.vstEngineTable);
    // The cast only lets fptSlots take the table; the pristine slots are only read here.
    tfnAnySlot* original = fptSlots(const_cast<tstNewerEngineFuncs&>(pristine));
    std::vector<int> engineHooks;
    std::vector<int> engineStrangers;
    // Only the slots of the configured engine are compared, so a classic engine's table is not
    // judged by the newer slots.
    for (int slot = 0; slot < engine.vstSettings.vinEngineFuncSlots; ++slot) {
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
    // Stays -1 when no library answered; the game-slot loop below then compares no slot with own.
    int bestMatches = -1;
    fvoForEachStandIn([&](tptHostLibrary library) {
        auto setRecorder = fnStandInExport<tfnSetRecorder>(library, "StandIn_SetRecorder");
        auto getEntityApi = fnStandInExport<tfnGetEntityAPI>(library, "GetEntityAPI");
        DLL_FUNCTIONS candidate{};
        setRecorder(&fvoDiscardGameLine);
        const bool answered =
            getEntityApi != nullptr && getEntityApi(&candidate, cinGameApiVersion) != 0;
        // The real recorder is restored right away, before the answer is examined.
        setRecorder(&fvoRecordGameLine);
        if (!answered) return;
        int matches = 0;
        for (int slot = 0; slot < cinGameSlots; ++slot) {
            if (fptSlots(candidate)[slot] == fptSlots(engine.vstGameTable)[slot]) ++matches;
        }
        // The answer that matches the stored table in the most slots is kept; on a tie the first
        // one found wins, because the test is strict.
        if (matches > bestMatches) {
            bestMatches = matches;
            own = candidate;
        }
    });

    std::vector<int> gameHooks;
    std::vector<int> gameStrangers;
    for (int slot = 0; slot < cinGameSlots; ++slot) {
        tfnAnySlot function = fptSlots(engine.vstGameTable)[slot];
        // A slot equal to the library's own answer is the game's own. A slot that differs is a
        // hook if its function lies in the library file, and foreign otherwise.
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
    // With no library loaded or linked, shutdown does nothing.
    if (!fboLibraryLoaded()) return;
    // ServerDeactivate goes only to a running map; GameShutdown comes after it, and private data
    // is released once the game is done.
    if (vboMapRunning && engine.vstGameTable.pfnServerDeactivate != nullptr) {
        engine.vstGameTable.pfnServerDeactivate();
    }
    if (engine.vstNewTable.pfnGameShutdown != nullptr) {
        engine.vstNewTable.pfnGameShutdown();
    }
    vboMapRunning = false;
    engine.vclEdicts.fvoReleasePrivateData();
    // A linked library stays, and with it its game library, which must record nothing more
    // once this server is gone.
    if (vboLinked) {
        // Only a linked library can outlive the server, so only then are the recorders and bot
        // callbacks cleared.
        fvoForEachStandIn([](tptHostLibrary library) {
            fnStandInExport<tfnSetRecorder>(library, "StandIn_SetRecorder")(nullptr);
        });
        fvoAttachBotLibraries(false);
    }
    fvoHostUnload(vptLibrary);
    vptLibrary = nullptr;
    vboLinked = false;
    engine.vptGameDll = nullptr;
    engine.vfnLinkedExport = nullptr;
    // The tables are emptied so that any later call through them finds null entries rather than
    // functions of a gone library.
    engine.vstGameTable = DLL_FUNCTIONS{};
    engine.vstNewTable = NEW_DLL_FUNCTIONS{};
    // Flushed last, so the shutdown's own notes are included.
    engine.vclTranscript.fvoFlush();
}

// The common check for client directives: a map must run and the slot must be in use. Otherwise it
// notes "no client N" and returns null.
edict_t* tclSimServer::fptClientEdict(int index) {
    tclSimEngine& engine = vclSimEngine;
    const tstClient* client = engine.vclEdicts.fptClient(index);
    if (!vboMapRunning || client == nullptr || !client->vboInUse) {
        engine.fvoNote("no client " + std::to_string(index));
        return nullptr;
    }
    return engine.vclEdicts.fptEdict(index);
}

void tclSimServer::fvoRefuse(int index, std::string_view reason) {
    tclSimEngine& engine = vclSimEngine;
    engine.fvoNote("client " + std::to_string(index) + " \"" +
                   engine.vclEdicts.fptClient(index)->vtxName +
                   "\" refused: " + std::string(reason));
    // Frees the slot and its edict, so the index can be reused by the next connection.
    engine.fvoReleaseClient(index);
}

bool tclSimServer::fboAdmit(int index) {
    tclSimEngine& engine = vclSimEngine;
    const tstClient& client = *engine.vclEdicts.fptClient(index);
    edict_t* edict = engine.vclEdicts.fptEdict(index);
    char reason[cinRejectReasonSize] = {};
    // A game without ClientConnect admits every client.
    const bool admitted =
        engine.vstGameTable.pfnClientConnect == nullptr ||
        engine.vstGameTable.pfnClientConnect(edict, client.vtxName.c_str(),
                                             client.vtxAddress.c_str(), reason) != 0;
    if (admitted) return true;
    // Terminates the reason even when the game filled all of the buffer.
    reason[cinRejectReasonSize - 1] = '\0';
    fvoRefuse(index, reason);
    return false;
}

// Returns the slot index on admission, or 0 when no map runs, the server is full, or the engine or
// the game refuses. Admission does not put the client into the game; fboPutInServer does that.
int tclSimServer::finConnect(const tstClientSpec& spec) {
    tclSimEngine& engine = vclSimEngine;
    if (!vboMapRunning) return 0;
    // The engine marks the slot in use (name, user id, keys) before the game hears of it.
    edict_t* edict =
        engine.fptPrepareClient(spec.vtxName, spec.vtxAddress, spec.vtxAuthId, spec.vstInfo, false);
    if (edict == nullptr) {
        engine.fvoNote("client \"" + spec.vtxName + "\" not connected: the server is full");
        return 0;
    }
    const int index = engine.finIndexOf(edict);
    tstClient& client = *engine.vclEdicts.fptClient(index);
    if (client.vtxAuthId.empty()) {
        // A client with no id gets one built from its user id: user id 3 becomes "STEAM_0:0:3".
        client.vtxAuthId = "STEAM_0:0:" + std::to_string(client.vinUserId);
    }
    engine.fvoNote("client " + std::to_string(index) + " \"" + client.vtxName +
                   "\" connecting (user id " + std::to_string(client.vinUserId) + ", " +
                   client.vtxAuthId + ", " + client.vtxAddress + ")");
    // The engine turns away banned ids and addresses and a wrong password before the game
    // hears of the client.
    const std::string refusal = engine.ftxConnectRefusal(client);
    if (!refusal.empty()) {
        fvoRefuse(index, refusal);
        return 0;
    }
    return fboAdmit(index) ? index : 0;
}

int tclSimServer::finAddBot(const std::string& name) {
    tclSimEngine& engine = vclSimEngine;
    if (!vboMapRunning) return 0;
    // Through the table as the library left it, so its hooks see the bot being made.
    edict_t* edict = engine.vstEngineTable.pfnCreateFakeClient(name.c_str());
    if (edict == nullptr) return 0;
    const int index = engine.finIndexOf(edict);
    if (!fboAdmit(index)) return 0;
    // Unlike finConnect, a bot admitted here is put into the server at once.
    fboPutInServer(index);
    return index;
}

bool tclSimServer::fboPutInServer(int index) {
    edict_t* edict = fptClientEdict(index);
    if (edict == nullptr) return false;
    tclSimEngine& engine = vclSimEngine;
    tstClient& client = *engine.vclEdicts.fptClient(index);
    // A client already in the game is not put in again, so ClientPutInServer reaches the game once
    // per map.
    if (client.vboInGame) {
        engine.fvoNote("client " + std::to_string(index) + " is in the game already");
        return false;
    }
    // Marked before the call, so the game sees the client as in the game during ClientPutInServer.
    client.vboInGame = true;
    if (engine.vstGameTable.pfnClientPutInServer != nullptr) {
        engine.vstGameTable.pfnClientPutInServer(edict);
    }
    return true;
}

bool tclSimServer::fboDisconnect(int index) {
    if (fptClientEdict(index) == nullptr) return false;
    // DropClient calls the game's ClientDisconnect before freeing the slot.
    vclSimEngine.fvoDropClient(index, "disconnected");
    return true;
}

bool tclSimServer::fboKill(int index) {
    edict_t* edict = fptClientEdict(index);
    if (edict == nullptr) return false;
    tclSimEngine& engine = vclSimEngine;
    if (engine.vstGameTable.pfnClientKill != nullptr) engine.vstGameTable.pfnClientKill(edict);
    return true;
}

bool tclSimServer::fboClientCommand(int index, std::string_view line) {
    edict_t* edict = fptClientEdict(index);
    if (edict == nullptr) return false;
    tclSimEngine& engine = vclSimEngine;
    // Like fvoBotClientCommand, the line becomes the console arguments that the game's
    // ClientCommand reads.
    engine.vclConsole.fvoSetArgs(line);
    if (engine.vstGameTable.pfnClientCommand != nullptr) {
        engine.vstGameTable.pfnClientCommand(edict);
    }
    return true;
}

bool tclSimServer::fboSetClientInfo(int index, std::string_view key, std::string_view value) {
    edict_t* edict = fptClientEdict(index);
    if (edict == nullptr) return false;
    tclSimEngine& engine = vclSimEngine;
    tstClient& client = *engine.vclEdicts.fptClient(index);
    // The game is told through ClientUserInfoChanged, which receives the whole info text after the
    // change; a "name" key also renames the client as it is shown in notes.
    client.vclInfo.fvoSet(key, value);
    if (key == "name") client.vtxName = value;
    if (engine.vstGameTable.pfnClientUserInfoChanged != nullptr) {
        engine.vstGameTable.pfnClientUserInfoChanged(edict, client.vclInfo.fptText());
    }
    return true;
}

bool tclSimServer::fboBotMove(int index, float forward, float side, float up,
                              unsigned short buttons) {
    edict_t* edict = fptClientEdict(index);
    if (edict == nullptr) return false;
    tclSimEngine& engine = vclSimEngine;
    // Every directed move lasts 10 ms, with impulse 0, and is made along the edict's current view
    // angles.
    constexpr int cinMsec = 10;
    // The intent is noted before the call through the engine table, so a verbose run shows both
    // the requested move and what a hook made of it.
    engine.fvoNoteIntendedMove(edict, edict->v.v_angle, forward, side, up, buttons, 0, cinMsec);
    engine.vstEngineTable.pfnRunPlayerMove(edict, edict->v.v_angle, forward, side, up, buttons, 0,
                                           cinMsec);
    return true;
}

bool tclSimServer::fboPlace(int index, const float* origin, const float* viewAngles) {
    tclSimEngine& engine = vclSimEngine;
    edict_t* edict = nullptr;
    // Client indices go through the client check. Any other entity must lie between 1 and below
    // the high water mark and not be free, so the world at index 0 cannot be placed.
    if (engine.vclEdicts.fboIsClientIndex(index)) {
        edict = fptClientEdict(index);
    } else if (vboMapRunning && index > 0 && index < engine.vclEdicts.finHighWater() &&
               engine.vclEdicts.fptEdict(index)->free == 0) {
        edict = engine.vclEdicts.fptEdict(index);
    } else {
        engine.fvoNote("no entity " + std::to_string(index));
    }
    if (edict == nullptr) return false;
    for (int i = 0; i < 3; ++i) {
        edict->v.origin[i] = origin[i];
        edict->v.v_angle[i] = viewAngles[i];
        // The body's angles are set to the view angles as well, so the entity faces where it
        // looks.
        edict->v.angles[i] = viewAngles[i];
    }
    return true;
}

void tclSimServer::fvoReportClients() {
    tclSimEngine& engine = vclSimEngine;
    bool any = false;
    for (int index = 1; index <= engine.vclEdicts.finMaxClients(); ++index) {
        const tstClient& client = *engine.vclEdicts.fptClient(index);
        if (!client.vboInUse) continue;
        any = true;
        const edict_t& edict = *engine.vclEdicts.fptEdict(index);
        char place[96];
        // %g prints coordinates without trailing zeros, so (100 0 -36) fits the 96-byte buffer;
        // the maxspeed is truncated to a whole number.
        std::snprintf(place, sizeof place, "at (%g %g %g)", static_cast<double>(edict.v.origin[0]),
                      static_cast<double>(edict.v.origin[1]),
                      static_cast<double>(edict.v.origin[2]));
        engine.fvoNote("client " + std::to_string(index) + " \"" + client.vtxName + "\" user id " +
                       std::to_string(client.vinUserId) + ", " + client.vtxAuthId + ", " +
                       client.vtxAddress + (client.vboFake ? ", fake" : "") + ", " + place +
                       ", moves " + std::to_string(client.vinMoves) + ", maxspeed " +
                       std::to_string(static_cast<int>(edict.v.maxspeed)));
    }
    if (!any) engine.fvoNote("no clients");
}

void tclSimServer::fvoGameAction(std::string_view line) {
    if (!vboMapRunning) return;
    const std::string text(line);
    bool acted = false;
    // Every library receives the line, and none stops the loop. The action counts as done if any
    // answer differs from cinActNotTheGame.
    fvoForEachStandIn([&](tptHostLibrary library) {
        auto act = fnStandInExport<tfnStandInAct>(library, "StandIn_Act");
        if (act != nullptr && act(text.c_str()) != cinActNotTheGame) acted = true;
    });
    if (!acted) vclSimEngine.fvoNote("no stand-in game library holds the engine's functions");
}
