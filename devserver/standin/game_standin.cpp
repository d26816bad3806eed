// The stand-in game library: what the development server installs as cstrike/dlls/mp.dll
// (and, copied, as a bot library). It exports what the engine and the library look for,
// fills every slot of the entity API with a function of its own, and records what reaches
// it so that a test can see each call arrive unchanged.
#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

#include <string>
#include <utility>

#include "devserver/standin/standin_recorder.h"
#include "platform/engine_abi.h"
#include "platform/exports.h"

#ifndef ZORV_STANDIN_WITH_PLAYER
#define ZORV_STANDIN_WITH_PLAYER 1
#endif

namespace {

enginefuncs_t* vst_ptrEngine = nullptr;
globalvars_t* vst_ptrGlobals = nullptr;

// The game functions that record their calls, and their counts.
enum tenRecorded {
    rc_GameInit,
    rc_Spawn,
    rc_Think,
    rc_ClientConnect,
    rc_ClientDisconnect,
    rc_ClientKill,
    rc_ClientPutInServer,
    rc_ClientCommand,
    rc_ServerActivate,
    rc_StartFrame,
    rc_Count
};
constexpr const char* ctxRecordedNames[rc_Count] = {"GameInit",
                                                    "Spawn",
                                                    "Think",
                                                    "ClientConnect",
                                                    "ClientDisconnect",
                                                    "ClientKill",
                                                    "ClientPutInServer",
                                                    "ClientCommand",
                                                    "ServerActivate",
                                                    "StartFrame"};
long long vinCounts[rc_Count] = {};

// Calls of the other slots, each slot its own function so that every slot is told apart.
constexpr int cinNewSlots = 5;
long long vinTrivialCalls[cinGameSlots + cinNewSlots] = {};

// An entity's private data as the game lays it out: its virtual table, then its variables.
struct tstPrivateData {
    const void* vptVirtualTable;
    entvars_t* pev;
};
const int cinVirtualTable = 0;

#if defined(_WIN32)
// The module's file relative to the working folder, with forward slashes as on other
// platforms, so that transcripts read the same everywhere.
std::string ftxOwnPath() {
    HMODULE own = nullptr;
    char path[MAX_PATH];
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(&ftxOwnPath), &own) ||
        GetModuleFileNameA(own, path, sizeof path) == 0) {
        return "?";
    }
    std::string file = path;
    char folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    if (length > 0 && length < sizeof folder) {
        std::string prefix(folder, length);
        if (prefix.back() != '\\') prefix += '\\';
        if (file.size() > prefix.size() &&
            CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, file.c_str(),
                           static_cast<int>(prefix.size()), prefix.c_str(),
                           static_cast<int>(prefix.size())) == CSTR_EQUAL) {
            file.erase(0, prefix.size());
        }
    }
    for (char& c : file) {
        if (c == '\\') c = '/';
    }
    return file;
}
#else
std::string ftxOwnPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ftxOwnPath), &info) == 0 || info.dli_fname == nullptr) {
        return "?";
    }
    std::string path = info.dli_fname;
    char folder[4096];
    if (getcwd(folder, sizeof folder) != nullptr) {
        const std::string prefix = std::string(folder) + "/";
        if (path.compare(0, prefix.size(), prefix) == 0) path.erase(0, prefix.size());
    }
    if (path.compare(0, 2, "./") == 0) path.erase(0, 2);
    return path;
}
#endif

int finIndex(const edict_t* edict) {
    if (vst_ptrEngine == nullptr || vst_ptrEngine->pfnIndexOfEdict == nullptr) return -1;
    return vst_ptrEngine->pfnIndexOfEdict(edict);
}

std::string ftxClassName(const edict_t* edict) {
    if (edict == nullptr || vst_ptrGlobals == nullptr || vst_ptrGlobals->pStringBase == nullptr) {
        return "?";
    }
    return vst_ptrGlobals->pStringBase + edict->v.classname;
}

void fvoCount(tenRecorded which) {
    vinCounts[which]++;
}

void fvoCreateEntity(const char* className, entvars_t* vars) {
    fvoRecord(std::string("entity ") + className);
    if (vars == nullptr || vars->pContainingEntity == nullptr || vst_ptrEngine == nullptr) return;
    auto allocate =
        reinterpret_cast<void* (*)(edict_t*, int)>(vst_ptrEngine->pfnPvAllocEntPrivateData);
    auto* data = static_cast<tstPrivateData*>(
        allocate(vars->pContainingEntity, static_cast<int>(sizeof(tstPrivateData))));
    if (data == nullptr) return;
    data->vptVirtualTable = &cinVirtualTable;
    data->pev = vars;
}

// The recording game functions -------------------------------------------------------------

void fvoGameInit() {
    fvoCount(rc_GameInit);
    fvoRecord("GameInit");
}

// As the game's own: an entity that the game never created has nothing to spawn.
int finSpawn(edict_t* edict) {
    fvoCount(rc_Spawn);
    if (edict == nullptr || edict->pvPrivateData == nullptr) return 0;
    fvoRecord("Spawn " + ftxClassName(edict));
    return 0;
}

void fvoThink(edict_t* edict) {
    fvoCount(rc_Think);
    fvoRecord("Think " + ftxClassName(edict));
}

qboolean finClientConnect(edict_t* edict, const char* name, const char* address, char[128]) {
    fvoCount(rc_ClientConnect);
    fvoRecord("ClientConnect " + std::to_string(finIndex(edict)) + " \"" +
              (name != nullptr ? name : "") + "\" " + (address != nullptr ? address : ""));
    return 1;
}

void fvoClientDisconnect(edict_t* edict) {
    fvoCount(rc_ClientDisconnect);
    fvoRecord("ClientDisconnect " + std::to_string(finIndex(edict)));
}

void fvoClientKill(edict_t* edict) {
    fvoCount(rc_ClientKill);
    fvoRecord("ClientKill " + std::to_string(finIndex(edict)));
}

void fvoClientPutInServer(edict_t* edict) {
    fvoCount(rc_ClientPutInServer);
    fvoRecord("ClientPutInServer " + std::to_string(finIndex(edict)));
}

// The command's words as the game reads them: through the engine table it was given, so
// whatever the library answers for the arguments is what the game sees.
void fvoClientCommand(edict_t* edict) {
    fvoCount(rc_ClientCommand);
    std::string line = "ClientCommand " + std::to_string(finIndex(edict));
    if (vst_ptrEngine != nullptr) {
        const int argc = vst_ptrEngine->pfnCmd_Argc();
        const char* argv0 = vst_ptrEngine->pfnCmd_Argv(0);
        const char* args = vst_ptrEngine->pfnCmd_Args();
        line += " \"" + std::string(argv0 != nullptr ? argv0 : "") + "\" argc " +
                std::to_string(argc) + " args \"" + (args != nullptr ? args : "") + "\"";
    }
    fvoRecord(line);
}

void fvoServerActivate(edict_t*, int edictCount, int clientMax) {
    fvoCount(rc_ServerActivate);
    fvoRecord("ServerActivate (edicts " + std::to_string(edictCount) + ", max clients " +
              std::to_string(clientMax) + ")");
}

void fvoStartFrame() {
    fvoCount(rc_StartFrame);
}

template <int N>
void fvoTrivialSlot() {
    vinTrivialCalls[N]++;
}

template <int... N>
void fvoFillTrivial(tfnAnySlot* slots, std::integer_sequence<int, N...>) {
    ((slots[N] = &fvoTrivialSlot<N>), ...);
}

DLL_FUNCTIONS fstBuildEntityApi() {
    DLL_FUNCTIONS table{};
    fvoFillTrivial(fptSlots(table), std::make_integer_sequence<int, cinGameSlots>{});
    table.pfnGameInit = &fvoGameInit;                    // 0
    table.pfnSpawn = &finSpawn;                          // 1
    table.pfnThink = &fvoThink;                          // 2
    table.pfnClientConnect = &finClientConnect;          // 15
    table.pfnClientDisconnect = &fvoClientDisconnect;    // 16
    table.pfnClientKill = &fvoClientKill;                // 17
    table.pfnClientPutInServer = &fvoClientPutInServer;  // 18
    table.pfnClientCommand = &fvoClientCommand;          // 19
    table.pfnServerActivate = &fvoServerActivate;        // 21
    table.pfnStartFrame = &fvoStartFrame;                // 25
    return table;
}

NEW_DLL_FUNCTIONS fstBuildNewFunctions() {
    NEW_DLL_FUNCTIONS table{};
    table.pfnOnFreeEntPrivateData = &fvoTrivialSlot<cinGameSlots + 0>;
    table.pfnGameShutdown = &fvoTrivialSlot<cinGameSlots + 1>;
    table.pfnShouldCollide = &fvoTrivialSlot<cinGameSlots + 2>;
    table.pfnCvarValue = &fvoTrivialSlot<cinGameSlots + 3>;
    table.pfnCvarValue2 = &fvoTrivialSlot<cinGameSlots + 4>;
    return table;
}

// Tells the server when the library releases this one.
struct tstUnloadWitness {
    ~tstUnloadWitness() { fvoRecordIfListening("unloaded (" + ftxOwnPath() + ")"); }
} vstUnloadWitness;

}  // namespace

ZORV_EXPORT void ZORV_STDCALL GiveFnptrsToDll(enginefuncs_t* engine, globalvars_t* globals) {
    vst_ptrEngine = engine;
    vst_ptrGlobals = globals;
    fvoRecord("GiveFnptrsToDll (" + ftxOwnPath() + ")");
}

ZORV_EXPORT int GetEntityAPI(DLL_FUNCTIONS* table, int interfaceVersion) {
    fvoRecord("GetEntityAPI " + std::to_string(interfaceVersion));
    if (table == nullptr || interfaceVersion != cinGameApiVersion) return 0;
    *table = fstBuildEntityApi();
    return 1;
}

ZORV_EXPORT int GetNewDLLFunctions(NEW_DLL_FUNCTIONS* table, int* interfaceVersion) {
    fvoRecord("GetNewDLLFunctions " +
              (interfaceVersion != nullptr ? std::to_string(*interfaceVersion) : "(none)"));
    if (table == nullptr || interfaceVersion == nullptr) return 0;
    if (*interfaceVersion != 1) {
        *interfaceVersion = 1;
        return 0;
    }
    *table = fstBuildNewFunctions();
    return 1;
}

ZORV_EXPORT int Server_GetBlendingInterface(int version, void** blendingInterface, void*, void*,
                                            void*) {
    static int vinBlendingInterface = 0;
    fvoRecord("Server_GetBlendingInterface " + std::to_string(version));
    if (blendingInterface != nullptr) *blendingInterface = &vinBlendingInterface;
    return 1;
}

ZORV_EXPORT void StandIn_SetRecorder(void (*recorder)(const char* line)) {
    fvoSetStandInRecorder(recorder);
}

ZORV_EXPORT void StandIn_ReportCounts() {
    fvoRecord("counts of " + ftxOwnPath());
    for (int i = 0; i < rc_Count; ++i) {
        fvoRecord(std::string("count ") + ctxRecordedNames[i] + " " + std::to_string(vinCounts[i]));
    }
}

#if ZORV_STANDIN_WITH_PLAYER
ZORV_EXPORT void player(entvars_t* vars) {
    fvoCreateEntity("player", vars);
}
#endif

// The entity classes of the game that the stand-in knows; a class missing here is one the
// game library does not have.
#define ZORV_STANDIN_CLASS(name)             \
    ZORV_EXPORT void name(entvars_t* vars) { \
        fvoCreateEntity(#name, vars);        \
    }
#include "standin_classes.inc"
#undef ZORV_STANDIN_CLASS
