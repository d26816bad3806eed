// The library's exported entry points: the engine hands over its function table, the
// library loads the game library (or a bot library) and hands the game's tables back.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "bots/bots.h"
#include "commands/commands.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "engine/engine_tables.h"
#include "engine/interface_l1.h"
#include "hooks/hook_table.h"
#include "platform/exports.h"
#include "platform/library_loader.h"
#include "players/ip_ban_list.h"
#include "players/security.h"
#include "services/connection_messages.h"
#include "services/cvar_registry.h"
#include "services/map_cycle.h"
#include "services/sound_manager.h"

namespace {

// Once the engine's table is copied: the banner, and the commands registered with the engine.
void fvoOnEngineFunctions() {
    // A failed command registration only prints a warning; the engine table still counts as copied
    // and the hand-over goes on.
    vclInterfaceL1.fvoPrintBanner();
    if (!fboAddAllCommands()) {
        fvoServerPrint(std::string(ctxChatTag) +
                       "WARNING: One or more server commands where not added.\n");
    }
}

// The engine's table has the build's slot count; the copy takes exactly that many.
void fvoCopyEngineSlots(enginefuncs_t* table, tstEngineFuncs& copy) {
    // Both tables are viewed as arrays of cinEngineFuncSlots pointers. vstEngineFuncs is the
    // unhooked copy the hooks call through, so their own engine calls reach the engine and do not
    // loop back into the hooks.
    std::copy_n(fptSlots(*table), cinEngineFuncSlots, fptSlots(copy));
}

bool fboCopyEngineFunctions(enginefuncs_t* table, globalvars_t* globals) {
    // A null table or null globals ends the whole hand-over: GiveFnptrsToDll returns before any
    // hook is installed or any game library loaded.
    if (table == nullptr || globals == nullptr) return false;
    vclEngineGlobals.fvoSetGlobals(globals);
    fvoCopyEngineSlots(table, vstEngineFuncs);
    fvoOnEngineFunctions();
    return true;
}

// Order matters: the unhooked copy was taken first, this second copy gets the hooks, and only then
// is the engine's own table overwritten.
void fvoHookEngineFunctions(enginefuncs_t* table) {
    fvoCopyEngineSlots(table, vstHookedEngineFuncs);
    fvoInstallHooks(vstHookedEngineFuncs);
    fvoInstallHooks(*table);
}

// The game library and the bot system come from local info keys, trimmed and lowercased; the bot
// system is chosen even when the game key is empty, which yields the default game library.
// Example: a key of "dlls/mp.dll" becomes the game folder name, a backslash, then "dlls\mp.dll".
// The bot-list match is made before '/' becomes '\', so it compares the key as written.
std::string ftxChooseGameLibrary() {
    std::string library = ftxTrim(ftxGetLocalInfoKey(ctxGameDllKey));
    std::string botMod = ftxTrim(ftxGetLocalInfoKey(ctxBotModKey));
    fvoToLower(library);
    fvoToLower(botMod);
    fvoChooseBotSystem(botMod);
    if (library.empty()) return ctxDefaultGameDll;

    // The known bot libraries sit beside the game folder; anything else lies inside it.
    std::string prefix = std::string(ctxGameDir) + "\\";
    for (const char* botLibrary : ctxBotLibraryPaths) {
        if (library == botLibrary) {
            prefix.clear();
            break;
        }
    }
    for (char& c : library) {
        if (c == '/') c = '\\';
    }
    return prefix + library;
}

void fvoAlertError(const char* text) {
    // The text goes through a "%s" format, so a percent sign in it is printed rather than read as
    // a conversion.
    vstEngineFuncs.pfnAlertMessage(at_error, const_cast<char*>("%s"), text);
}

// Loads a library; one that turns out to be this library itself counts as not loaded, as it
// would only forward to itself.
tptLibrary fptLoadForeignLibrary(const std::string& path) {
    // The handle is freed before null is returned, so no second hold on the own library remains.
    tptLibrary library = fptLoadLibrary(path);
    if (fboIsOwnLibrary(library)) {
        fvoFreeLibrary(library);
        return nullptr;
    }
    return library;
}

bool fboLoadGameLibrary(const std::string& path) {
    vstEngineFuncs.pfnServerPrint(
        ("\n\n" + std::string(ctxChatTag) + "will load MOD DLL: " + path + "\n\n").c_str());

    // The buffer starts zeroed and its last byte is forced to zero, so strrchr and strcmp stop
    // inside it even if the engine fills all 256 bytes.
    char gameDir[256] = {};
    vstEngineFuncs.pfnGetGameDir(gameDir);
    gameDir[sizeof gameDir - 1] = '\0';
    // Only the part after the last '/' is compared: for "a/b/folder" that is "folder"; a name with
    // no '/' is compared whole.
    const char* lastSlash = std::strrchr(gameDir, '/');
    const char* folder = lastSlash != nullptr ? lastSlash + 1 : gameDir;
    if (std::strcmp(folder, ctxGameDir) != 0) {
        fvoAlertError(
            "ZORV Bot Error: Game directory is not associated with Counter-Strike! The game "
            "will not load.");
        return false;
    }

    // Only the game library decides success. The mp library may fail to load; that only leaves the
    // blending interface unresolved later.
    vclInterfaceL1.fvoSetGameLibrary(fptLoadForeignLibrary(path));
    vclInterfaceL1.fvoSetMpLibrary(fptLoadForeignLibrary(ctxDefaultGameDll));
    if (!vclInterfaceL1.fboIsGameLibraryLoaded()) {
        fvoAlertError(
            "ZORV Bot Error: Game directory does not point to Counter-Strike! Game will not "
            "load.");
        return false;
    }
    return true;
}

template <typename tfnEntry>
tfnEntry fptResolve(tptLibrary library, const char* name) {
    return reinterpret_cast<tfnEntry>(fptFindExport(library, name));
}

// GiveFnptrsToDll, GetEntityAPI and the "player" entity function are required, and a missing one
// fails the hand-over. GetNewDLLFunctions may be missing; its export then answers 0.
bool fboResolveGameExports() {
    const tptLibrary library = vclInterfaceL1.fptGameLibrary();
    vfnLibGiveFnptrsToDll = fptResolve<tfnGiveFnptrsToDll>(library, "GiveFnptrsToDll");
    if (vfnLibGiveFnptrsToDll == nullptr) return false;
    vfnLibGetEntityAPI = fptResolve<tfnGetEntityAPI>(library, "GetEntityAPI");
    if (vfnLibGetEntityAPI == nullptr) return false;
    vfnLibGetNewDLLFunctions = fptResolve<tfnGetNewDLLFunctions>(library, "GetNewDLLFunctions");
    vclInterfaceL1.fvoSetPlayerFunction(fptResolve<tfnEntityClass>(library, "player"));
    if (!vclInterfaceL1.fboHasPlayerFunction()) return false;

    // The blending entry point is looked up in the mp library, not the game library. Its absence
    // is only logged and still answers true.
    if (vclInterfaceL1.fboIsMpLibraryLoaded()) {
        vclInterfaceL1.fvoSetBlendingInterface(fptResolve<tfnServerGetBlendingInterface>(
            vclInterfaceL1.fptMpLibrary(), "Server_GetBlendingInterface"));
        vclGeneralLog.fvoWrite(vclInterfaceL1.ffnBlendingInterface() != nullptr
                                   ? "Server_GetBlendingInterface was found."
                                   : "Server_GetBlendingInterface not loaded because it was "
                                     "not found.");
    } else {
        vclGeneralLog.fvoWrite(
            "Server_GetBlendingInterface not loaded because mp.dll was not loaded.");
    }
    return true;
}

void fvoLoadStartFiles() {
    vclMap.fvoLoadMapCycle();
    vclSecurity.fvoLoadAtStart();
    vclIPBanList.fvoLoadAtStart();
    vclConnMsg.fvoLoad();
    vclPopupMsg.fvoLoad();
    vclSoundManager.fvoLoad();
}

// The request is refused before the hand-over completes, for a null table, for a version other
// than cinGameApiVersion, or without the game's GetEntityAPI. The game fills the table, which is
// copied only if it answers 1.
bool fboGetGameEntityApi(DLL_FUNCTIONS* table, int version) {
    if (!vclInterfaceL1.fboIsHandOverComplete() || table == nullptr ||
        version != cinGameApiVersion || vfnLibGetEntityAPI == nullptr) {
        return false;
    }
    if (vfnLibGetEntityAPI(table, version) != 1) return false;
    // vstGameFuncs stays unhooked; the game hooks reach the game through it.
    std::memcpy(&vstGameFuncs, table, sizeof vstGameFuncs);
    return true;
}

// The same order as for the engine: the copy in vstHookedGameFuncs takes the hooks, then the
// engine's own table is overwritten so the engine's calls land in the hooks.
void fvoHookGameEntityApi(DLL_FUNCTIONS* table) {
    std::memcpy(&vstHookedGameFuncs, table, sizeof vstHookedGameFuncs);
    fvoInstallHooks(vstHookedGameFuncs);
    fvoInstallHooks(*table);
}

}  // namespace

// Each step needs the one before it. A failure returns early with the hand-over incomplete, and
// GetEntityAPI and GetNewDLLFunctions then answer 0.
ZORV_EXPORT void ZORV_STDCALL GiveFnptrsToDll(enginefuncs_t* table, globalvars_t* globals) {
    if (!fboCopyEngineFunctions(table, globals)) return;
    fvoHookEngineFunctions(table);
    const std::string path = ftxChooseGameLibrary();
    if (!fboLoadGameLibrary(path)) return;
    if (!fboResolveGameExports()) return;
    // Before the users file is read, and early enough that a server configuration run before
    // the first frame keeps the values it sets.
    vclCvarRegistry.fvoRegisterAll();
    fvoLoadStartFiles();
    // The game library receives the engine table after the hooks were written into it, so its
    // engine calls reach the hooks first.
    vfnLibGiveFnptrsToDll(table, globals);
    // Set only after the game library has its table; the other exports check this before
    // answering.
    vclInterfaceL1.fvoCompleteHandOver();
}

// Logs and answers 0 when the game's table could not be obtained. On success the engine gets back
// its table with the game hooks in place.
ZORV_EXPORT int GetEntityAPI(DLL_FUNCTIONS* table, int version) {
    if (!fboGetGameEntityApi(table, version)) {
        vclGeneralLog.fvoWrite("GetEntityAPI: ERROR - Not Initialized.");
        return 0;
    }
    fvoHookGameEntityApi(table);
    return 1;
}
ZORV_ALIAS(_GetEntityAPI, GetEntityAPI)

ZORV_EXPORT int GetNewDLLFunctions(NEW_DLL_FUNCTIONS* table, int* version) {
    // Any answer of the game other than 1 also becomes 0.
    if (!vclInterfaceL1.fboIsHandOverComplete() || vfnLibGetNewDLLFunctions == nullptr) return 0;
    return vfnLibGetNewDLLFunctions(table, version) == 1 ? 1 : 0;
}
ZORV_ALIAS(_GetNewDLLFunctions, GetNewDLLFunctions)

ZORV_EXPORT int Server_GetBlendingInterface(int version, void** blendingInterface, void* studioApi,
                                            void* rotationMatrix, void* boneTransform) {
    // Null when the mp library was not loaded or lacks the entry point; the engine then gets 0.
    const tfnServerGetBlendingInterface blending = vclInterfaceL1.ffnBlendingInterface();
    if (blending == nullptr) {
        vclGeneralLog.fvoWrite(
            "WARNING: Server_GetBlendingInterface is not available - hitboxes will be "
            "inaccurate.");
        return 0;
    }
    vclGeneralLog.fvoWrite("Server_GetBlendingInterface is available");
    vclGeneralLog.fvoWrite(
        "Hitbox fix is installed provided you see a return value not equal to 0.");
    // The game's answer is passed back unchanged, after being logged.
    const int answer =
        blending(version, blendingInterface, studioApi, rotationMatrix, boneTransform);
    vclGeneralLog.fvoWrite("Server_GetBlendingInterface return value: " + ftxIntToText(answer));
    return answer;
}
ZORV_ALIAS(_Server_GetBlendingInterface, Server_GetBlendingInterface)
