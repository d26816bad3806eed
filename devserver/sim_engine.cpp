/*
 * Holds the simulated engine's state in the global vclSimEngine, and implements the console
 * commands, entity and client handling, precaching and random numbers that other code calls into.
 * fvoReset rebuilds the string table, edicts, variables, console, clock, globals and engine
 * function table from the settings, and it drops any game library handle and tables. The console
 * command handlers are free functions that reach the engine through vclSimEngine, because their
 * type only passes the arguments. Entities are created through exports found in the game library,
 * and freed through the game's private-data hook before their edict is released.
 */
#include "devserver/sim_engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "devserver/host_library.h"

tclSimEngine vclSimEngine;

namespace {

struct tstEngineVariable {
    const char* vtxName;
    const char* vtxValue;
};

// The server's own console variables and those of the game that the library reads before
// the game registers them. mp_timelimit 0 means no time limit; tests set one when needed.
constexpr tstEngineVariable cstEngineVariables[] = {
    {"hostname", "zorvbot development server"},
    {"sv_password", ""},
    {"ip", ""},
    {"port", "27015"},
    {"net_address", ""},
    {"sv_maxspeed", "320"},
    {"mapcyclefile", "mapcycle.txt"},
    {"mp_timelimit", "0"},
    {"mp_friendlyfire", "0"},
    {"mp_autoteambalance", "1"},
    {"mp_freezetime", "6"},
    {"mp_startmoney", "800"},
    {"mp_buytime", "1.5"},
    {"mp_roundtime", "5"},
    {"sv_restart", "0"},
    {"sv_restartround", "0"},
    {"mp_c4timer", "45"},
    {"mp_logfile", "1"},
};

// With three or more words this sets key to value and ignores any later words. With two words it
// prints that key's value, and with one word it lists every pair.
void fvoCommandLocalInfo(const tclCommandArgs& args) {
    tclSimEngine& engine = vclSimEngine;
    if (args.finArgc() >= 3) {
        engine.vclLocalInfo.fvoSet(args.ftxArgv(1), args.ftxArgv(2));
        return;
    }
    if (args.finArgc() == 2) {
        engine.vclTranscript.fvoLine("console",
                                     std::string(engine.vclLocalInfo.ftxValue(args.ftxArgv(1))));
        return;
    }
    for (const auto& [key, value] : engine.vclLocalInfo.fvstPairs()) {
        engine.vclTranscript.fvoLine("console", key + " " + value);
    }
}

// The level change is only validated and queued here; nothing changes until the pending level is
// taken.
void fvoCommandChangeLevel(const tclCommandArgs& args) {
    tclSimEngine& engine = vclSimEngine;
    if (args.finArgc() < 2) {
        engine.vclTranscript.fvoLine("console", "changelevel <levelname>");
        return;
    }
    engine.fvoRequestLevelChange(args.ftxArgv(1));
}

// Prints the args text, so the quotes and spacing after "echo" appear as typed; with no words the
// line is empty.
void fvoCommandEcho(const tclCommandArgs& args) {
    vclSimEngine.vclTranscript.fvoLine("console", args.ftxArgs());
}

// Searches client slots 1..maxClients for an in-use client whose name matches exactly, case
// included; 0 means none.
int finClientByName(tclEdictTable& edicts, std::string_view name) {
    for (int index = 1; index <= edicts.finMaxClients(); ++index) {
        const tstClient* client = edicts.fptClient(index);
        if (client->vboInUse && client->vtxName == name) return index;
    }
    return 0;
}

// kick #USERID [REASON], kick # USERID [REASON] or kick NAME [REASON]: the engine drops the
// client, and the game hears of it through the table the engine holds.
void fvoCommandKick(const tclCommandArgs& args) {
    tclSimEngine& engine = vclSimEngine;
    if (args.finArgc() < 2) {
        engine.vclTranscript.fvoLine("console", "usage: kick <name> | #<userid> [reason]");
        return;
    }
    const std::string target = args.ftxArgv(1);
    int reasonAt = 2;
    int index = 0;
    if (target.front() == '#') {
        std::string id = target.substr(1);
        // For "kick # 5" the id comes from the next word, and the reason starts one word later. If
        // no word follows, the empty text finds no client.
        if (id.empty()) id = args.ftxArgv(reasonAt++);
        index = engine.finClientByUserId(id);
    } else {
        index = finClientByName(engine.vclEdicts, target);
    }
    if (index == 0) {
        engine.fvoNote("kick: no client " + target);
        return;
    }
    std::string reason;
    // The reason words are rejoined with single spaces, so "kick bob too  slow" drops bob with
    // "kicked (too slow)".
    for (int word = reasonAt; word < args.finArgc(); ++word) {
        reason += (reason.empty() ? "" : " ") + std::string(args.ftxArgv(word));
    }
    engine.fvoDropClient(index, reason.empty() ? "kicked" : "kicked (" + reason + ")");
}

// How deep exec may run files that exec files: a file that execs itself stops there.
constexpr int cinExecDepthLimit = 16;
// Counts the exec calls currently running, nested through console lines.
int vinExecDepth = 0;

// The name of a file of the game folder, with "/" between its parts; false for a name that
// reaches outside the folder (an absolute path, a drive, "..").
bool fboGameFileName(std::string name, std::filesystem::path& relative) {
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    relative = std::filesystem::path(name).lexically_normal();
    if (name.empty() || relative.has_root_path() || name.find(':') != std::string::npos) {
        return false;
    }
    for (const std::filesystem::path& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

// exec FILE: the file of the game folder runs line by line as console lines, before what
// follows the exec on its own line.
void fvoCommandExec(const tclCommandArgs& args) {
    tclSimEngine& engine = vclSimEngine;
    // Any count other than exactly two words prints the usage line, including extra words.
    if (args.finArgc() != 2) {
        engine.vclTranscript.fvoLine("console", "exec <filename> : execute a script file");
        return;
    }
    const std::string name = args.ftxArgv(1);
    std::filesystem::path relative;
    std::ifstream file;
    // A refused name and a missing or non-regular file both end in the same "couldn't exec" line.
    if (fboGameFileName(name, relative)) {
        const std::filesystem::path path =
            std::filesystem::path(engine.vstSettings.vtxGameFolder) / relative;
        std::error_code code;
        if (std::filesystem::is_regular_file(path, code)) file.open(path, std::ios::binary);
    }
    if (!file.is_open()) {
        engine.vclTranscript.fvoLine("console", "couldn't exec " + name);
        return;
    }
    // The depth check comes after the file opens. The outermost exec runs at depth 0, so sixteen
    // nested files run and the seventeenth is refused.
    if (vinExecDepth >= cinExecDepthLimit) {
        engine.fvoNote("exec " + name + ": files exec'd " + std::to_string(cinExecDepthLimit) +
                       " deep; not run");
        return;
    }
    engine.vclTranscript.fvoLine("console", "execing " + name);
    ++vinExecDepth;
    std::string line;
    while (std::getline(file, line)) engine.vclConsole.fvoExecuteLine(line);
    --vinExecDepth;
}

struct tstEngineCommand {
    const char* vtxName;
    tfnEngineCommand vfnHandler;
};

// Registered in this order; the tclBanLists entries are static handlers that fit the same
// function-pointer type.
constexpr tstEngineCommand cstEngineCommands[] = {
    {"localinfo", &fvoCommandLocalInfo},
    {"changelevel", &fvoCommandChangeLevel},
    {"echo", &fvoCommandEcho},
    {"exec", &fvoCommandExec},
    {"kick", &fvoCommandKick},
    {"banid", &tclBanLists::fvoCommandBanId},
    {"removeid", &tclBanLists::fvoCommandRemoveId},
    {"listid", &tclBanLists::fvoCommandListId},
    {"writeid", &tclBanLists::fvoCommandWriteId},
    {"addip", &tclBanLists::fvoCommandAddIp},
    {"removeip", &tclBanLists::fvoCommandRemoveIp},
    {"listip", &tclBanLists::fvoCommandListIp},
};

}  // namespace

void tclSimEngine::fvoRegisterEngineCommands(tclServerConsole& console) {
    for (const tstEngineCommand& command : cstEngineCommands) {
        console.fvoAddEngineCommand(command.vtxName, command.vfnHandler);
    }
}

void tclSimEngine::fvoDefineEngineVariables() {
    for (const tstEngineVariable& variable : cstEngineVariables) {
        vclVariables.fvoDefine(variable.vtxName, variable.vtxValue);
    }
}

// The variables are defined before sv_maxspeed is looked up, and the console is reset after them
// because it keeps pointers to the transcript and variables. When the settings ask for fewer than
// the newer engine slots, the slots from the classic count upward are nulled, so the game sees an
// older engine table. The seed is mixed into the random state with xor, so each seed gives its own
// sequence.
void tclSimEngine::fvoReset(const tstEngineSettings& settings) {
    vstSettings = settings;
    vclStrings.fvoClear();
    vclEdicts.fvoReset(settings.vinMaxClients);
    vclVariables.fvoClear();
    fvoDefineEngineVariables();
    vptServerMaxSpeed = vclVariables.fptFind("sv_maxspeed");
    vclConsole.fvoReset(&vclTranscript, &vclVariables);
    fvoRegisterEngineCommands(vclConsole);
    vclLocalInfo.fvoClear();
    vclMessages.fvoReset();
    vclMessages.fvoSetRecording(!settings.vboQuiet);
    vclTranscript.fvoSetMuted(settings.vboQuiet);
    vclClock.fvoReset(settings.vinFps, settings.vboRealTime);
    vclBans.fvoClear();

    vstGlobals = globalvars_t{};
    vstGlobals.maxClients = settings.vinMaxClients;
    vstGlobals.maxEntities = vclEdicts.finMaxEntities();
    vstGlobals.pStringBase = vclStrings.ftxBase();
    vstGlobals.frametime = vclClock.fflFrameTime();
    fvoUpdateGlobalsTime();

    vstEngineTable = fstPristineEngineTable();
    if (settings.vinEngineFuncSlots < cinNewerEngineFuncSlots) {
        tfnAnySlot* slots = fptSlots(vstEngineTable);
        std::fill(slots + cinClassicEngineFuncSlots, slots + cinNewerEngineFuncSlots, nullptr);
    }
    vstGameTable = DLL_FUNCTIONS{};
    vstNewTable = NEW_DLL_FUNCTIONS{};
    vptGameDll = nullptr;
    vfnLinkedExport = nullptr;
    vstScriptedTraces.clear();
    vtxPrecachedModels.clear();
    vtxPrecachedSounds.clear();
    vinNextUserId = 1;
    for (bool& reported : vboUnexpectedReported) reported = false;
    vboLevelChangePending = false;
    vboLoadingMap = false;
    vtxPendingLevel.clear();
    vinRandomState = 0x9e3779b97f4a7c15ULL ^ settings.vinSeed;
}

void tclSimEngine::fvoNote(std::string_view text) {
    vclTranscript.fvoLine("devserver", text);
}

// Offset 0 for non-empty text means the table is full. Empty text also gets 0, which is not
// reported.
string_t tclSimEngine::finAllocString(std::string_view text) {
    const string_t offset = vclStrings.finAlloc(text);
    if (offset == 0 && !text.empty()) {
        fvoNote("string table full: \"" + std::string(text) + "\" reads as the empty text");
    }
    return offset;
}

void tclSimEngine::fvoUpdateGlobalsTime() {
    vstGlobals.time = vclClock.fflMapTime();
}

// A map is valid when <game folder>/maps/<map>.bsp is a regular file; an empty name never is.
bool tclSimEngine::fboIsMapValid(std::string_view map) const {
    if (map.empty()) return false;
    std::error_code error;
    const std::filesystem::path path =
        std::filesystem::path(vstSettings.vtxGameFolder) / "maps" / (std::string(map) + ".bsp");
    return std::filesystem::is_regular_file(path, error);
}

// A missing map is reported even while another change is pending. A valid request is ignored while
// one is already pending, until ftxTakePendingLevel clears the flag.
void tclSimEngine::fvoRequestLevelChange(std::string_view map) {
    if (!fboIsMapValid(map)) {
        vclTranscript.fvoLine("console", "changelevel failed: " + std::string(map) + " not found");
        return;
    }
    // The first change of a frame wins, as on a real server.
    if (vboLevelChangePending) return;
    vboLevelChangePending = true;
    vtxPendingLevel.assign(map);
}

std::string tclSimEngine::ftxTakePendingLevel() {
    vboLevelChangePending = false;
    return std::move(vtxPendingLevel);
}

// Frees every in-use edict past the client slots, keeping the world at 0 and the clients. It then
// restarts the map clock, clears both precache lists, and marks the map as loading so that
// precaches made from now on count as coming from spawn functions.
void tclSimEngine::fvoBeginMap(std::string_view map) {
    for (int index = vclEdicts.finMaxClients() + 1; index < vclEdicts.finMaxEntities(); ++index) {
        edict_t* edict = vclEdicts.fptEdict(index);
        if (edict->free == 0) fvoFreeEntity(edict);
    }
    vclEdicts.fvoRecountHighWater();
    vstGlobals.mapname = finAllocString(map);
    vclClock.fvoStartMap();
    fvoUpdateGlobalsTime();
    vtxPrecachedModels.clear();
    vtxPrecachedSounds.clear();
    vboLoadingMap = true;
    fvoNote("map " + std::string(map));
}

// Edict 0 is cleared and rebuilt. Its model name uses the map name that fvoBeginMap set, so that
// call comes first. Without a worldspawn export the world is returned without the game's setup.
edict_t* tclSimEngine::fptCreateWorld() {
    edict_t* world = vclEdicts.fptEdict(0);
    fvoFreeEntity(world);
    world->v.classname = finAllocString("worldspawn");
    world->v.model = finAllocString(std::string("maps/") + ftxString(vstGlobals.mapname) + ".bsp");
    auto entityClass = reinterpret_cast<tfnEntityClass>(fptGameExport("worldspawn"));
    if (entityClass == nullptr) {
        fvoNote("the game library has no worldspawn");
        return world;
    }
    entityClass(&world->v);
    return world;
}

// The edict is returned to the table when the export is missing, so a failed creation keeps no
// slot.
edict_t* tclSimEngine::fptCreateNamedEntity(std::string_view className) {
    edict_t* edict = vclEdicts.fptAllocEntity();
    if (edict == nullptr) {
        fvoNote("no free edict for " + std::string(className));
        return nullptr;
    }
    edict->v.classname = finAllocString(className);
    const std::string name(className);
    auto entityClass = reinterpret_cast<tfnEntityClass>(fptGameExport(name.c_str()));
    if (entityClass == nullptr) {
        fvoNote("can't create entity: " + name + " (no such export)");
        vclEdicts.fvoFree(edict);
        return nullptr;
    }
    entityClass(&edict->v);
    return edict;
}

void tclSimEngine::fvoSpawnEntity(edict_t* edict) {
    if (edict == nullptr || vstGameTable.pfnSpawn == nullptr) return;
    // A negative spawn result frees the entity, except for the world at edict 0.
    if (vstGameTable.pfnSpawn(edict) < 0 && edict != vclEdicts.fptEdict(0)) fvoFreeEntity(edict);
}

void* tclSimEngine::fptGameExport(const char* name) const {
    // A linked export lookup, when set, is used instead of the loaded library handle.
    if (vfnLinkedExport != nullptr) return vfnLinkedExport(name);
    return fptHostSymbol(vptGameDll, name);
}

void tclSimEngine::fvoFreeEntity(edict_t* edict) {
    if (edict == nullptr) return;
    // The game releases its private data only when it has both data and the hook; the edict is
    // freed either way.
    if (edict->pvPrivateData != nullptr && vstNewTable.pfnOnFreeEntPrivateData != nullptr) {
        vstNewTable.pfnOnFreeEntPrivateData(edict);
    }
    vclEdicts.fvoFree(edict);
}

edict_t* tclSimEngine::fptPrepareClient(std::string_view name, std::string_view address,
                                        std::string_view authId, const tstInfoPairs& info,
                                        bool fake) {
    // Index 0 means every client slot is taken. User ids count up from 1 after each reset and are
    // not reused. "name" is set before the info pairs, so an info pair named name replaces it in
    // the info while netname keeps the given name.
    const int index = vclEdicts.finFreeClientIndex();
    if (index == 0) return nullptr;
    vclEdicts.fvoUseClientEdict(index);
    edict_t* edict = vclEdicts.fptEdict(index);
    tstClient& client = *vclEdicts.fptClient(index);
    client = tstClient{};
    client.vboInUse = true;
    client.vboFake = fake;
    client.vinUserId = vinNextUserId++;
    client.vtxName.assign(name);
    client.vtxAddress.assign(address);
    client.vtxAuthId.assign(authId);
    client.vclInfo.fvoSet("name", name);
    for (const auto& [key, value] : info) client.vclInfo.fvoSet(key, value);
    edict->v.netname = finAllocString(name);
    edict->v.classname = finAllocString("player");
    if (fake) edict->v.flags |= FL_FAKECLIENT;
    return edict;
}

// Bans are checked before the password, and the password has to match exactly, case included.
std::string tclSimEngine::ftxConnectRefusal(const tstClient& client) {
    std::string banned =
        vclBans.ftxRefusal(client.vtxAuthId, client.vtxAddress, vclClock.fflServerTime());
    if (!banned.empty()) return banned;
    // An empty password, or "none", lets everybody in.
    const std::string_view password = vclVariables.ftxGetString("sv_password");
    if (!password.empty() && password != "none" &&
        client.vclInfo.ftxValue("password") != password) {
        return "Invalid password.";
    }
    return {};
}

int tclSimEngine::finClientByUserId(std::string_view id) {
    // At most nine digits keeps stoi within int, since 999999999 is below 2^31.
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    const int userId = std::stoi(std::string(id));
    for (int index = 1; index <= vclEdicts.finMaxClients(); ++index) {
        const tstClient* client = vclEdicts.fptClient(index);
        if (client->vboInUse && client->vinUserId == userId) return index;
    }
    return 0;
}

// The client record is cleared before its edict is freed; an index that fptClient rejects is
// ignored.
void tclSimEngine::fvoReleaseClient(int index) {
    tstClient* client = vclEdicts.fptClient(index);
    if (client == nullptr) return;
    *client = tstClient{};
    fvoFreeEntity(vclEdicts.fptEdict(index));
}

// Takes the first queued trace with this skip value and removes it; the order of the others is
// kept.
bool tclSimEngine::fboTakeScriptedTrace(int skip, tstScriptedTrace& trace) {
    for (auto at = vstScriptedTraces.begin(); at != vstScriptedTraces.end(); ++at) {
        if (at->vinSkip != skip) continue;
        trace = *at;
        vstScriptedTraces.erase(at);
        return true;
    }
    return false;
}

// The game hears of the disconnect before the slot is released, so its handler still sees the
// client's edict.
void tclSimEngine::fvoDropClient(int index, std::string_view what) {
    const tstClient* client = vclEdicts.fptClient(index);
    if (client == nullptr || !client->vboInUse) return;
    if (vstGameTable.pfnClientDisconnect != nullptr) {
        vstGameTable.pfnClientDisconnect(vclEdicts.fptEdict(index));
    }
    fvoReleaseClient(index);
    fvoNote("client " + std::to_string(index) + " " + std::string(what));
}

float tclSimEngine::fflRandomFloat(float low, float high) {
    // xorshift64*: the same sequence for the same seed on every platform.
    vinRandomState ^= vinRandomState >> 12;
    vinRandomState ^= vinRandomState << 25;
    vinRandomState ^= vinRandomState >> 27;
    // The shift keeps the top 24 bits of the product, and dividing by 2^24 gives a unit value in
    // [0, 1) in steps of 2^-24. The value is scaled in double before narrowing, and when low >
    // high the span is negative and the result runs from low downward.
    const unsigned long long bits = (vinRandomState * 2685821657736338717ULL) >> 40;
    const double unit = static_cast<double>(bits) / static_cast<double>(1ULL << 24);
    const double from = low;
    const double span = high - low;
    return static_cast<float>(from + span * unit);
}

// Every call counts the move and stores it as the latest one, while the transcript line appears
// only in verbose mode. Edicts that belong to no client are ignored.
void tclSimEngine::fvoNoteIntendedMove(const edict_t* edict, const float* viewAngles, float forward,
                                       float side, float up, unsigned short buttons, int impulse,
                                       int msec) {
    tstClient* client = vclEdicts.fptClientOf(edict);
    if (client == nullptr) return;
    client->vinIntendedMoves++;
    tstPlayerMove& move = client->vstIntendedMove;
    move.fvoTake(viewAngles, forward, side, up, buttons, impulse, msec);
    if (!vstSettings.vboVerbose) return;
    vclTranscript.fvoLine("client " + std::to_string(finIndexOf(edict)) + " intent",
                          ftxDescribeMove(move, false));
}

// The variable's text is parsed on each call, so a console change takes effect at once. Text that
// isn't a number parses as 0.
float tclSimEngine::fflServerMaxSpeed() const {
    return vptServerMaxSpeed != nullptr ? std::strtof(vptServerMaxSpeed->vtxValue.c_str(), nullptr)
                                        : 0.0f;
}

// Text longer than the 256-byte buffer is cut off by snprintf. The buffer is reused for the speed
// only after its first contents have been copied into line.
std::string ftxDescribeMove(const tstPlayerMove& move, bool withSpeed) {
    char text[256];
    std::snprintf(
        text, sizeof text, "angles %g %g %g forward %g side %g up %g buttons %d impulse %d msec %d",
        static_cast<double>(move.vflViewAngles[0]), static_cast<double>(move.vflViewAngles[1]),
        static_cast<double>(move.vflViewAngles[2]), static_cast<double>(move.vflForward),
        static_cast<double>(move.vflSide), static_cast<double>(move.vflUp), move.vinButtons,
        move.vinImpulse, move.vinMsec);
    std::string line = text;
    if (withSpeed) {
        std::snprintf(text, sizeof text, " speed %g", static_cast<double>(move.vflSpeed));
        line += text;
    }
    return line;
}

// Returns a 1-based index into the list, and 0 for a null or empty name. Example: "a.mdl" gives 1,
// then "b.mdl" gives 2, then "a.mdl" again gives 1 with no new transcript line. A precache outside
// map loading is noted but still added.
int tclSimEngine::finPrecache(const char* kind, const char* name, std::vector<std::string>& list) {
    if (name == nullptr || name[0] == '\0') return 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) return static_cast<int>(i) + 1;
    }
    if (!vboLoadingMap) {
        fvoNote(std::string("precache of ") + kind + " \"" + name +
                "\" outside the map's spawn functions");
    }
    list.emplace_back(name);
    vclTranscript.fvoLine("precache", std::string(kind) + " " + name);
    return static_cast<int>(list.size());
}
