/*
 * Starts a benchmark server and stops it again. fboStart makes a temporary server folder, enters
 * it, starts the library through the simulated engine, admits the humans and bots, and builds the
 * hooked and direct routes. It checks that the library really hooked each route it measures, aims
 * the traces, sets the sides, and looks up the benchmark exports before quieting the engine. While
 * starting, engine transcript lines go into vtxStartTranscript, so each failure message can
 * include them. fvoStop shuts the library down, returns to the starting folder and deletes the
 * server folder.
 */
#include "bench/bench_server.h"

#include <filesystem>
#include <system_error>

#include "devserver/host_library.h"
#include "devserver/server_folder.h"
#include "devserver/sim_engine.h"

namespace fs = std::filesystem;

// The single instance that the hot paths reach through the header's extern.
tclBenchServer vclBenchServer;

namespace {

// What the start-up printed, shown when it fails.
std::vector<std::string> vtxStartTranscript;

// Transcript sink used only during start-up; fboStart clears the list before attaching it, so it
// holds only the current start.
void fvoKeepLine(const char* line) {
    vtxStartTranscript.emplace_back(line);
}

// Prefixes each kept line with two spaces and ends it with a newline, so lines "a" and "b" give "
// a\n  b\n".
std::string ftxStartTranscript() {
    std::string text;
    for (const std::string& line : vtxStartTranscript) text += "  " + line + "\n";
    return text;
}

// The frames of the server start, the map start and the first regular frame, then a second
// of play so that the library's start-up work is behind it.
constexpr int cinStartFrames = 3;
constexpr int cinSettleFrames = 100;
constexpr const char* ctxUnwatchedMessage = "CurWeapon";
constexpr const char* ctxDamageMessage = "Damage";
constexpr float cflShotLength = 8192.0f;

// Returns the first registered user message id whose name matches, or 0 when none matches;
// fboStart treats 0 as failure.
int finMessageId(const char* name) {
    const tclUserMessages& messages = vclSimEngine.vclMessages;
    // The scan stops at the first unregistered id, so any id after a gap is never checked.
    for (int id = tclUserMessages::cinFirstUserId; messages.fboIsRegistered(id); ++id) {
        if (messages.ftxName(id) == name) return id;
    }
    return 0;
}

// The engine slots each measured hook sits in.
constexpr int cinMeasuredEngineSlots[] = {31, 46, 47, 48, 49, 50,  51, 52,
                                          53, 54, 55, 83, 84, 104, 143};

}  // namespace

bool tclBenchServer::fboStart(tenBenchForm form, std::string& error) {
    std::error_code code;
    // The error code is ignored, so a failure leaves the folder empty, and fvoStop then skips
    // changing back.
    vtxStartFolder = fs::current_path(code).string();
    vtxFolder = ftxMakeTemporaryFolder();
    if (vtxFolder.empty()) {
        error = "cannot make a temporary server folder";
        return false;
    }
    std::string report;
    // Only the release form asks fboPrepareFolder for the release library.
    if (!fboPrepareFolder(vtxFolder, fstInstallPaths(), form == cinFormRelease, report, error)) {
        return false;
    }
    // Every later step, including reading the library list, runs inside the server folder until
    // fvoStop changes back.
    fs::current_path(vtxFolder, code);
    if (code) {
        error = "cannot enter " + vtxFolder + ": " + code.message();
        return false;
    }
    std::string libraryPath;
    if (!fboReadLibList("cstrike", libraryPath, error)) return false;

    // Loud while starting, so that a failure can say why; quiet for the measurements.
    vtxStartTranscript.clear();
    // The reset comes before the sink is attached, so the transcript holds only what this start
    // prints.
    vclSimEngine.fvoReset(tstEngineSettings{});
    vclSimEngine.vclTranscript.fvoSetSink(&fvoKeepLine);
    tstServerOptions options;
    options.vtxLibraryPath = libraryPath;
    options.vboRealTimeWithoutClock = false;
    // finStart reports success with 0; anything else fails and returns the transcript.
    if (vclServer.finStart(options) != 0) {
        error = "the library did not start:\n" + ftxStartTranscript();
        return false;
    }
    vclServer.fvoRunFrames(cinStartFrames);
    // Clients join only after the start frames, and routes are read only once the clients are in.
    // The settle frames then run before the message ids are looked up.
    if (!fboBringClientsIn(error) || !fboFindRoutes(error)) return false;
    vclServer.fvoRunFrames(cinSettleFrames);
    vinUnwatchedId = finMessageId(ctxUnwatchedMessage);
    vinDamageId = finMessageId(ctxDamageMessage);
    if (vinUnwatchedId == 0 || vinDamageId == 0) {
        error = "the game registered no CurWeapon or no Damage message";
        return false;
    }
    fvoAimShots();
    fvoTakeSides();
    // These exports may be null; fboStart leaves them unchecked, and each setting function returns
    // false when its export is missing.
    vfnSetHeadshotMode = reinterpret_cast<tfnSetHeadshotMode>(
        vclSimEngine.fptGameExport("ZorvBench_SetHeadshotMode"));
    vfnSetBotDamageReduction = reinterpret_cast<tfnSetBotDamageReduction>(
        vclSimEngine.fptGameExport("ZorvBench_SetBotDamageReduction"));
    vfnSetBotSystem =
        reinterpret_cast<tfnSetBotSystem>(vclSimEngine.fptGameExport("ZorvBench_SetBotSystem"));
    vfnSetBotControl =
        reinterpret_cast<tfnSetSwitch>(vclSimEngine.fptGameExport("ZorvBench_SetBotControl"));
    vfnSetHostageFix =
        reinterpret_cast<tfnSetSwitch>(vclSimEngine.fptGameExport("ZorvBench_SetHostageFix"));
    pst_ptrItem = vclSimEngine.vclEdicts.fptAllocEntity();
    if (pst_ptrItem == nullptr) {
        error = "no free edict for the weapon entity";
        return false;
    }
    // The weapon entity needs this class name before the weapon-creation path can run on it.
    pst_ptrItem->v.classname = vclSimEngine.finAllocString("weapon_ak47");

    // From here on the engine stays quiet. Messages are not recorded, the transcript is muted and
    // has no sink, and every client command reads the bench command line.
    vclSimEngine.vstSettings.vboQuiet = true;
    vclSimEngine.vclMessages.fvoSetRecording(false);
    vclSimEngine.vclTranscript.fvoSetMuted(true);
    vclSimEngine.vclTranscript.fvoSetSink(nullptr);
    vclSimEngine.vclConsole.fvoSetArgs(ctxBenchCommandLine);
    return true;
}

bool tclBenchServer::fboBringClientsIn(std::string& error) {
    for (int human = 1; human <= cinBenchHumans; ++human) {
        tstClientSpec spec;
        spec.vtxName = "Human " + std::to_string(human);
        spec.vtxAddress = "192.0.2." + std::to_string(human) + ":27005";
        // As long as a real one: longer than a short text holds in place.
        spec.vtxAuthId = "STEAM_0:1:" + std::to_string(20000000 + human);
        const int index = vclServer.finConnect(spec);
        // An index of 0 means the connection was refused.
        if (index == 0 || !vclServer.fboPutInServer(index)) {
            error = "human " + std::to_string(human) + " was not let in:\n" + ftxStartTranscript();
            return false;
        }
    }
    for (int bot = 1; bot <= cinBenchBots; ++bot) {
        if (vclServer.finAddBot("Bot " + std::to_string(bot)) == 0) {
            error = "bot " + std::to_string(bot) + " was not let in:\n" + ftxStartTranscript();
            return false;
        }
    }
    for (int index = 1; index <= cinBenchClients; ++index) {
        // Slot index-1 holds edict index, for edicts 1 to cinBenchClients.
        pst_ptrClients[index - 1] = vclSimEngine.vclEdicts.fptEdict(index);
    }
    return true;
}

bool tclBenchServer::fboFindRoutes(std::string& error) {
    tclSimEngine& engine = vclSimEngine;
    vstHooked.pst_ptrEngine = &engine.vstEngineTable;
    vstHooked.vfnStartFrame = engine.vstGameTable.pfnStartFrame;
    vstHooked.vfnClientCommand = engine.vstGameTable.pfnClientCommand;
    vstDirect.pst_ptrEngine = &fstPristineEngineTable();

    // The stand-in's own table, asked for again as the engine would ask for it.
    for (const std::string& path : fvtxLoadedLibrariesExporting("StandIn_SetRecorder")) {
        tptHostLibrary library = fptHostFindLoaded(path);
        if (library == nullptr) continue;
        auto getEntityApi =
            reinterpret_cast<tfnGetEntityAPI>(fptHostSymbol(library, "GetEntityAPI"));
        DLL_FUNCTIONS own{};
        if (getEntityApi != nullptr && getEntityApi(&own, cinGameApiVersion) != 0 &&
            vstDirect.vfnStartFrame == nullptr) {
            vstDirect.vfnStartFrame = own.pfnStartFrame;
            vstDirect.vfnClientCommand = own.pfnClientCommand;
            vstDirect.vfnWeaponEntity =
                reinterpret_cast<tfnEntityClass>(fptHostSymbol(library, "weapon_ak47"));
        }
        fvoHostUnload(library);
    }
    if (vstDirect.vfnStartFrame == nullptr) {
        error = "no stand-in game library answers GetEntityAPI";
        return false;
    }
    vstHooked.vfnWeaponEntity =
        reinterpret_cast<tfnEntityClass>(engine.fptGameExport("weapon_ak47"));
    // Both weapon functions must exist and must differ; otherwise both routes would call the same
    // code.
    if (vstHooked.vfnWeaponEntity == nullptr || vstDirect.vfnWeaponEntity == nullptr ||
        vstHooked.vfnWeaponEntity == vstDirect.vfnWeaponEntity) {
        error = "no forwarder of weapon_ak47 in the library, or no weapon_ak47 in the game";
        return false;
    }

    // A slot that the library left alone would measure the engine against itself.
    tfnAnySlot* hooked = fptSlots(engine.vstEngineTable);
    // The const_cast is needed only because fptSlots takes a non-const table; the pristine table
    // is read, never written.
    tfnAnySlot* pristine = fptSlots(const_cast<tstNewerEngineFuncs&>(fstPristineEngineTable()));
    for (int slot : cinMeasuredEngineSlots) {
        if (hooked[slot] == pristine[slot]) {
            error = "the library did not hook engine slot " + std::to_string(slot);
            return false;
        }
    }
    if (vstHooked.vfnStartFrame == vstDirect.vfnStartFrame) {
        error = "the library did not hook StartFrame";
        return false;
    }
    if (vstHooked.vfnClientCommand == vstDirect.vfnClientCommand) {
        error = "the library did not hook ClientCommand";
        return false;
    }
    return true;
}

// Shot n is fired by client (n % 32) + 1. Shots 0 to 31 run along x and shots 32 to 63 along y.
// Every fourth shot (0, 4, 8, ...) is a bullet, and the rest are lines of sight.
void tclBenchServer::fvoAimShots() {
    for (int shot = 0; shot < cinBenchShots; ++shot) {
        tstShot& aimed = vstShots[shot];
        edict_t* shooter = pst_ptrClients[shot % cinBenchClients];
        aimed.pst_ptrShooter = shooter;
        aimed.vinNoMonsters = shot % cinBulletEvery == 0 ? 0 : 1;
        // The players stand in a row along x: along it a bullet hits the next one, across it
        // nobody.
        const bool along = shot < cinBenchClients;
        for (int i = 0; i < 3; ++i) {
            aimed.vflStart[i] = shooter->v.origin[i] + shooter->v.view_ofs[i];
            aimed.vflEnd[i] = aimed.vflStart[i];
        }
        aimed.vflEnd[along ? 0 : 1] += cflShotLength;
    }
    // Shots 0 to 14 are the along-row shots of humans 1 to 15, here all forced to be bullets.
    for (int shot = 0; shot < cinHumanHits; ++shot) {
        tstShot& aimed = vstHumanHits[shot];
        aimed = vstShots[shot];
        aimed.vinNoMonsters = 0;
    }
    // Shot 16 belongs to client 17, bot 1. Its end is moved to start minus 8192 on x, so it flies
    // back along the row.
    vstBotHit = vstShots[cinBenchHumans];
    vstBotHit.vinNoMonsters = 0;
    vstBotHit.vflEnd[0] = vstBotHit.vflStart[0] - cflShotLength;
}

void tclBenchServer::fvoTakeSides() {
    tclSimEngine& engine = vclSimEngine;
    const string_t rifle = engine.finAllocString("models/p_ak47.mdl");
    for (int index = 1; index <= cinBenchClients; ++index) {
        // Neighbours in the row play on opposite sides; each bot faces its neighbour of the
        // pair (17 and 18, 19 and 20, ...), who is an enemy in view.
        const bool first = index % 2 == 1;
        engine.vclEdicts.fptClient(index)->vclInfo.fvoSet("model", first ? "terror" : "urban");
        edict_t* player = pst_ptrClients[index - 1];
        player->v.weaponmodel = rifle;
        player->v.v_angle[1] = first ? 0.0f : 180.0f;
        player->v.angles[1] = player->v.v_angle[1];
    }
}

// Engine work runs in a fixed order: globals time, console buffer, the route's StartFrame, then
// the clock tick. Only the StartFrame called differs between routes.
void tclBenchServer::fvoRunFrame(tfnStartFrame startFrame) {
    tclSimEngine& engine = vclSimEngine;
    engine.fvoUpdateGlobalsTime();
    engine.vclConsole.fvoExecuteBuffer();
    startFrame();
    engine.vclClock.fvoTick();
}

void tclBenchServer::fvoStop() {
    // Every step ignores errors. vtxFolder is cleared, so a second call does not remove the folder
    // again.
    vclServer.fvoShutdown();
    vclSimEngine.vclTranscript.fvoSetSink(nullptr);
    std::error_code code;
    if (!vtxStartFolder.empty()) fs::current_path(vtxStartFolder, code);
    if (!vtxFolder.empty()) fs::remove_all(vtxFolder, code);
    vtxFolder.clear();
}
