// The stand-in game library: what the development server installs as cstrike/dlls/mp.dll
// (and, copied, as a bot library). It exports what the engine and the library look for,
// fills every slot of the entity API with a function of its own, and records what reaches
// it so that a test can see each call arrive unchanged. Like the real game it registers its
// user messages, changes the map when the time limit runs out, and, on the development
// server's action lines, sends its messages, alerts and traces through the engine table it
// was given, so the library's hooks see the game's real traffic.
#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "build_config.h"
#include "devserver/standin/standin_menus.h"
#include "devserver/standin/standin_recorder.h"
#include "devserver/standin/standin_round.h"
#include "devserver/standin/standin_shop.h"
#include "devserver/standin/standin_teams.h"
#include "devserver/standin/standin_text.h"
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

constexpr int cinNewSlots = 5;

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

void fvoAllocatePrivateData(entvars_t* vars) {
    if (vars == nullptr || vars->pContainingEntity == nullptr || vst_ptrEngine == nullptr) return;
    auto allocate =
        reinterpret_cast<void* (*)(edict_t*, int)>(vst_ptrEngine->pfnPvAllocEntPrivateData);
    auto* data = static_cast<tstPrivateData*>(
        allocate(vars->pContainingEntity, static_cast<int>(sizeof(tstPrivateData))));
    if (data == nullptr) return;
    data->vptVirtualTable = &cinVirtualTable;
    data->pev = vars;
}

void fvoCreateEntity(const char* className, entvars_t* vars) {
    fvoRecord(std::string("entity ") + className);
    fvoAllocatePrivateData(vars);
}

// The game's user messages, registered with the engine once, at the first map: the seven
// that the library watches, the talk and centre texts, a few that nobody watches, and the
// menus.
struct tstGameMessage {
    const char* vtxName;
    int vinSize;
};
enum tenGameMessage {
    gm_WeaponList,
    gm_WeapPickup,
    gm_Damage,
    gm_Money,
    gm_ScreenFade,
    gm_DeathMsg,
    gm_HLTV,
    gm_TextMsg,
    gm_Health,
    gm_CurWeapon,
    gm_SayText,
    gm_SendAudio,
    gm_ShowMenu,
    gm_VGUIMenu,
    gm_Count
};
constexpr tstGameMessage cstGameMessages[gm_Count] = {
    {"WeaponList", -1}, {"WeapPickup", 1}, {"Damage", 12},   {"Money", 5},    {"ScreenFade", 10},
    {"DeathMsg", -1},   {"HLTV", 2},       {"TextMsg", -1},  {"Health", 1},   {"CurWeapon", 3},
    {"SayText", -1},    {"SendAudio", -1}, {"ShowMenu", -1}, {"VGUIMenu", -1}};
int vinMessageIds[gm_Count] = {};
bool vboMessagesRegistered = false;

void fvoRegisterMessages() {
    if (vboMessagesRegistered || vst_ptrEngine == nullptr) return;
    vboMessagesRegistered = true;
    for (int i = 0; i < gm_Count; ++i) {
        vinMessageIds[i] =
            vst_ptrEngine->pfnRegUserMsg(cstGameMessages[i].vtxName, cstGameMessages[i].vinSize);
    }
    fvoShopAttach(
        vst_ptrEngine, vst_ptrGlobals,
        {vinMessageIds[gm_WeaponList], vinMessageIds[gm_WeapPickup], vinMessageIds[gm_Money]});
    fvoRoundAttach(vst_ptrEngine, vst_ptrGlobals, vinMessageIds[gm_HLTV]);
    fvoMenusAttach(vst_ptrEngine, vinMessageIds[gm_ShowMenu], vinMessageIds[gm_VGUIMenu]);
}

// The map's time limit, read as the game reads its own registered variable.
cvar_t vstTimeLimit = {"mp_timelimit", "0", 0, 0.0f, nullptr};
bool vboTimeLimitRegistered = false;
float vflMapStartTime = 0.0f;
bool vboLevelChangeAsked = false;

std::string ftxTrimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The longest line of an operator file that the game reads; the rest of a longer line is
// dropped.
constexpr std::size_t cinFileLineMax = 256;

// The next line of the file, at most cinFileLineMax characters; false at the end.
bool fboReadBoundedLine(std::istream& file, std::string& line) {
    line.clear();
    bool readAny = false;
    for (int c = file.get(); c != std::char_traits<char>::eof(); c = file.get()) {
        readAny = true;
        if (c == '\n') break;
        if (line.size() < cinFileLineMax) line.push_back(static_cast<char>(c));
    }
    return readAny;
}

// The place in the game's map cycle of the map that the next time-limit change loads: the
// first change loads the first map of the map cycle file, each later one the next along it; a
// map changed from the console moves nothing.
std::size_t vinNextInCycle = 0;

// The valid maps of the game's map cycle file in file order, a map listed twice twice. Only a
// regular file is read, so that a pipe cannot block the game and a device cannot feed it for
// ever.
std::vector<std::string> fvtxReadMapCycle() {
    std::vector<std::string> maps;
    char gameDir[256] = {};
    vst_ptrEngine->pfnGetGameDir(gameDir);
    const char* cycleFile = vst_ptrEngine->pfnCVarGetString("mapcyclefile");
    const std::string path = std::string(gameDir) + "/" + (cycleFile != nullptr ? cycleFile : "");
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) return maps;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (fboReadBoundedLine(file, line)) {
        std::string map = ftxLower(ftxTrimmed(line));
        if (map.empty() || map.compare(0, 2, "//") == 0) continue;
        if (vst_ptrEngine->pfnIsMapValid(map.data()) == 0) continue;
        maps.push_back(map);
    }
    return maps;
}

// The map that the time limit's change loads, and the cycle moves on; the current map again
// when the cycle holds none.
std::string ftxTakeNextMapOfCycle() {
    const std::vector<std::string> maps = fvtxReadMapCycle();
    if (maps.empty()) return vst_ptrGlobals->pStringBase + vst_ptrGlobals->mapname;
    const std::size_t at = vinNextInCycle % maps.size();
    vinNextInCycle = at + 1;
    return maps[at];
}

// At the end of the map's time the game changes the map itself, once.
void fvoCheckTimeLimit() {
    if (vboLevelChangeAsked || vst_ptrEngine == nullptr || vst_ptrGlobals == nullptr) return;
    if (!(vstTimeLimit.value > 0.0f)) return;
    if (vst_ptrGlobals->time - vflMapStartTime < vstTimeLimit.value * 60.0f) return;
    vboLevelChangeAsked = true;
    std::string next = ftxTakeNextMapOfCycle();
    fvoRecord("time limit reached: ChangeLevel " + next);
    vst_ptrEngine->pfnChangeLevel(next.data(), nullptr);
}

// The recording game functions -------------------------------------------------------------

void fvoGameInit() {
    fvoCount(rc_GameInit);
    fvoRecord("GameInit");
    if (vst_ptrEngine != nullptr && !vboTimeLimitRegistered) {
        vboTimeLimitRegistered = true;
        vst_ptrEngine->pfnCVarRegister(&vstTimeLimit);
    }
}

// The engine's solid types and damage kinds that the game gives its entities.
constexpr int cinSolidSlideBox = 3;
constexpr int cinSolidBsp = 4;
constexpr float cflTakeDamageYes = 1.0f;
constexpr float cflTakeDamageAim = 2.0f;
constexpr float cflHostageHealth = 100.0f;
constexpr float cflBreakableHealth = 20.0f;

void fvoSetBounds(edict_t* edict, float halfWidth, float halfHeight) {
    for (int i = 0; i < 3; ++i) {
        const float half = i == 2 ? halfHeight : halfWidth;
        edict->v.mins[i] = -half;
        edict->v.maxs[i] = half;
    }
}

// What the game makes of the entities that stand in the way of traces: a hostage is solid
// and can be hurt as a player; a breakable is a solid block (64 units a side) with the health
// the map gave it.
void fvoSetUpEntity(edict_t* edict, const std::string& className) {
    if (className == "hostage_entity") {
        edict->v.solid = cinSolidSlideBox;
        edict->v.takedamage = cflTakeDamageAim;
        edict->v.health = cflHostageHealth;
        edict->v.max_health = cflHostageHealth;
        fvoSetBounds(edict, 16.0f, 36.0f);
    } else if (className == "func_breakable") {
        edict->v.solid = cinSolidBsp;
        edict->v.takedamage = cflTakeDamageYes;
        if (!(edict->v.health > 0.0f)) edict->v.health = cflBreakableHealth;
        fvoSetBounds(edict, 32.0f, 32.0f);
    }
}

// As the game's own: an entity that the game never created has nothing to spawn.
int finSpawn(edict_t* edict) {
    fvoCount(rc_Spawn);
    if (edict == nullptr || edict->pvPrivateData == nullptr) return 0;
    const std::string className = ftxClassName(edict);
    fvoRecord("Spawn " + className);
    fvoSetUpEntity(edict, className);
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
    fvoShopForget(edict);
    fvoTeamsForget(edict);
}

void fvoClientKill(edict_t* edict) {
    fvoCount(rc_ClientKill);
    fvoRecord("ClientKill " + std::to_string(finIndex(edict)));
    fvoTeamsKill(edict);
}

// The standing player's eyes above its origin.
constexpr float cflViewHeight = 17.0f;
constexpr float cflSpawnSpacing = 100.0f;

void fvoClientPutInServer(edict_t* edict) {
    fvoCount(rc_ClientPutInServer);
    fvoRecord("ClientPutInServer " + std::to_string(finIndex(edict)));
    if (edict == nullptr) return;
    // As the game: the player's entity object, alive, at a spawn point of its own along x.
    fvoAllocatePrivateData(&edict->v);
    edict->v.origin[0] = cflSpawnSpacing * static_cast<float>(finIndex(edict));
    edict->v.origin[1] = 0.0f;
    edict->v.origin[2] = 0.0f;
    edict->v.view_ofs[2] = cflViewHeight;
    edict->v.health = 100.0f;
    edict->v.deadflag = 0;
    edict->v.takedamage = 2.0f;
    edict->v.fov = 90.0f;
    fvoShopPutInServer(edict);
    fvoTeamsPutInServer(edict);
    fvoShopFirstSpawn(edict);
}

// A number as the game reads one: leading blanks, a sign and digits, saturated to the 32-bit
// range; no number reads 0.
int finGameNumber(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}

constexpr int cinCloseChoice = 10;

// The game keeps one menu open for each player until another replaces it: the team and class
// menus, the buy menus, the radio menus. "menuselect" is a choice in the one open. The game's
// menu words count only as typed exactly, its buy aliases and weapon names in any letters.
void fvoPlayerCommand(edict_t* edict, const std::vector<std::string>& words) {
    const std::string& command = words[0];
    const std::string argument = words.size() > 1 ? words[1] : "";
    if (command == "menuselect") {
        const int choice = finGameNumber(argument.c_str());
        if (choice == cinCloseChoice) {
            fvoTeamsCloseMenu(edict);
            fvoShopCloseMenu(edict);
        } else if (fboTeamsChoice(edict, choice)) {
            fvoShopFirstSpawn(edict);
        } else {
            fboShopChoice(edict, choice);
        }
        return;
    }
    if (command == "buy" || command == "buyequip") {
        if (fboShopOpenMenu(edict, command == "buyequip")) fvoTeamsCloseMenu(edict);
        return;
    }
    if (command == "chooseteam") {
        if (fboTeamsOpenMenu(edict)) fvoShopCloseMenu(edict);
        return;
    }
    constexpr const char* ctxRadios[] = {"radio1", "radio2", "radio3"};
    for (int radio = 0; radio < 3; ++radio) {
        if (command != ctxRadios[radio]) continue;
        if (!fboTeamsLiving(edict)) return;
        fvoShopCloseMenu(edict);
        fvoTeamsCloseMenu(edict);
        fvoShowMenu(edict, static_cast<tenStandInMenu>(sm_Radio1 + radio), finStandInTeam(edict));
        return;
    }
    // The newer game keeps an autobuy line and a rebuy text and buys from them itself; the
    // classic game does not know these words.
    if (cboNewerEngine && command == "cl_setautobuy") {
        fvoShopSetAutoBuy(edict, std::vector<std::string>(words.begin() + 1, words.end()));
        return;
    }
    if (cboNewerEngine && command == "cl_setrebuy") {
        // Only a line of exactly one argument.
        if (words.size() == 2) fvoShopSetRebuy(edict, argument);
        return;
    }
    if (cboNewerEngine && command == "cl_autobuy") {
        fvoShopAutoBuy(edict);
        return;
    }
    if (cboNewerEngine && command == "cl_rebuy") {
        fvoShopRebuy(edict);
        return;
    }
    fboShopCommand(edict, ftxLower(command));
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
    if (vst_ptrEngine == nullptr || edict == nullptr) return;
    std::vector<std::string> words;
    const int argc = std::max(vst_ptrEngine->pfnCmd_Argc(), 1);
    for (int at = 0; at < argc; ++at) {
        const char* word = vst_ptrEngine->pfnCmd_Argv(at);
        words.emplace_back(word != nullptr ? word : "");
    }
    fvoPlayerCommand(edict, words);
}

void fvoServerActivate(edict_t*, int edictCount, int clientMax) {
    fvoCount(rc_ServerActivate);
    fvoRegisterMessages();
    fvoShopMapStart();
    vflMapStartTime = vst_ptrGlobals != nullptr ? vst_ptrGlobals->time : 0.0f;
    vboLevelChangeAsked = false;
    fvoRecord("ServerActivate (edicts " + std::to_string(edictCount) + ", max clients " +
              std::to_string(clientMax) + ")");
}

void fvoStartFrame() {
    fvoCount(rc_StartFrame);
    fvoCheckTimeLimit();
    fvoRoundFrame();
}

// The other slots answer as a game with nothing to add would; each keeps its own call
// count, which also keeps every slot's function distinct from the others.
long long vinQuietCalls[cinGameSlots + cinNewSlots] = {};

template <int N, typename R, typename... A>
R fxNeutral(A...) {
    vinQuietCalls[N]++;
    return R();
}

// The slot's own signature, answering the neutral value of its type (nothing, 0 or null).
template <int N, typename R, typename... A>
void fvoSetNeutral(R (*&slot)(A...)) {
    slot = &fxNeutral<N, R, A...>;
}

// As the game does for the entity variables a map sets: the class name, the place ("X Y Z"),
// the health, how it is drawn and its flags.
void fvoKeyValue(edict_t* edict, KeyValueData* pair) {
    vinQuietCalls[6]++;
    if (edict == nullptr || pair == nullptr || pair->szKeyName == nullptr ||
        pair->szValue == nullptr || vst_ptrEngine == nullptr) {
        return;
    }
    const std::string key = pair->szKeyName;
    if (key == "classname") {
        auto allocString = reinterpret_cast<int (*)(const char*)>(vst_ptrEngine->pfnAllocString);
        edict->v.classname = allocString(pair->szValue);
    } else if (key == "origin") {
        std::istringstream numbers(pair->szValue);
        for (float& coordinate : edict->v.origin) numbers >> coordinate;
    } else if (key == "health") {
        edict->v.health = static_cast<float>(std::atof(pair->szValue));
    } else if (key == "rendermode") {
        edict->v.rendermode = std::atoi(pair->szValue);
    } else if (key == "spawnflags") {
        edict->v.spawnflags = std::atoi(pair->szValue);
    } else {
        return;
    }
    pair->fHandled = 1;
}

// The game reads the changed keys from the buffer it is handed, which is the client's own, and
// sets his model back to his side's.
void fvoClientUserInfoChanged(edict_t* edict, char* infoBuffer) {
    vinQuietCalls[20]++;
    if (vst_ptrEngine == nullptr) return;
    const bool own = edict != nullptr && infoBuffer == vst_ptrEngine->pfnGetInfoKeyBuffer(edict);
    const char* name = infoBuffer != nullptr
                           ? vst_ptrEngine->pfnInfoKeyValue(infoBuffer, const_cast<char*>("name"))
                           : nullptr;
    fvoRecord("ClientUserInfoChanged " + std::to_string(finIndex(edict)) +
              (own ? " with its own information" : " with other information") + ", name \"" +
              (name != nullptr ? name : "") + "\"");
    if (edict != nullptr) fvoTeamsInfoChanged(edict);
}

// After a player's move: his weapon answers the buttons.
void fvoPlayerPostThink(edict_t* edict) {
    vinQuietCalls[24]++;
    if (edict != nullptr) fvoShopPostThink(edict);
}

// The entity's bounds in the world, a unit wider on each side, as the game's default.
void fvoSetAbsBox(edict_t* edict) {
    vinQuietCalls[9]++;
    if (edict == nullptr) return;
    for (int i = 0; i < 3; ++i) {
        edict->v.absmin[i] = edict->v.origin[i] + edict->v.mins[i] - 1.0f;
        edict->v.absmax[i] = edict->v.origin[i] + edict->v.maxs[i] + 1.0f;
    }
}

const char* ftxGetGameDescription() {
    vinQuietCalls[28]++;
    return "Counter-Strike";
}

void fvoSysError(const char* text) {
    vinQuietCalls[33]++;
    fvoRecord(std::string("Sys_Error ") + (text != nullptr ? text : ""));
}

// Every surface is concrete.
char fchFindTextureType(char*) {
    vinQuietCalls[36]++;
    return 'C';
}

// No visibility sets: the engine sends every entity.
void fvoSetupVisibility(edict_t*, edict_t*, unsigned char** pvs, unsigned char** pas) {
    vinQuietCalls[37]++;
    if (pvs != nullptr) *pvs = nullptr;
    if (pas != nullptr) *pas = nullptr;
}

// Not a packet of the game's: nothing to answer.
int finConnectionlessPacket(const netadr_s*, const char*, char*, int* responseSize) {
    vinQuietCalls[45]++;
    if (responseSize != nullptr) *responseSize = 0;
    return 0;
}

// The player's hulls: standing, crouched, a point, and the large hull.
int finGetHullBounds(int hull, float* mins, float* maxs) {
    vinQuietCalls[46]++;
    constexpr float cflHulls[4][2][3] = {{{-16, -16, -36}, {16, 16, 36}},
                                         {{-16, -16, -18}, {16, 16, 18}},
                                         {{0, 0, 0}, {0, 0, 0}},
                                         {{-32, -32, -32}, {32, 32, 32}}};
    if (hull < 0 || hull > 3 || mins == nullptr || maxs == nullptr) return 0;
    for (int i = 0; i < 3; ++i) {
        mins[i] = cflHulls[hull][0][i];
        maxs[i] = cflHulls[hull][1][i];
    }
    return 1;
}

int finAllowLagCompensation() {
    vinQuietCalls[49]++;
    return 1;
}

// Entities collide unless the game says otherwise.
int finShouldCollide(edict_t*, edict_t*) {
    vinQuietCalls[cinGameSlots + 2]++;
    return 1;
}

DLL_FUNCTIONS fstBuildEntityApi() {
    DLL_FUNCTIONS table{};
    table.pfnGameInit = &fvoGameInit;  // 0
    table.pfnSpawn = &finSpawn;        // 1
    table.pfnThink = &fvoThink;        // 2
    fvoSetNeutral<3>(table.pfnUse);
    fvoSetNeutral<4>(table.pfnTouch);
    fvoSetNeutral<5>(table.pfnBlocked);
    table.pfnKeyValue = &fvoKeyValue;  // 6
    fvoSetNeutral<7>(table.pfnSave);
    fvoSetNeutral<8>(table.pfnRestore);
    table.pfnSetAbsBox = &fvoSetAbsBox;  // 9
    fvoSetNeutral<10>(table.pfnSaveWriteFields);
    fvoSetNeutral<11>(table.pfnSaveReadFields);
    fvoSetNeutral<12>(table.pfnSaveGlobalState);
    fvoSetNeutral<13>(table.pfnRestoreGlobalState);
    fvoSetNeutral<14>(table.pfnResetGlobalState);
    table.pfnClientConnect = &finClientConnect;                  // 15
    table.pfnClientDisconnect = &fvoClientDisconnect;            // 16
    table.pfnClientKill = &fvoClientKill;                        // 17
    table.pfnClientPutInServer = &fvoClientPutInServer;          // 18
    table.pfnClientCommand = &fvoClientCommand;                  // 19
    table.pfnClientUserInfoChanged = &fvoClientUserInfoChanged;  // 20
    table.pfnServerActivate = &fvoServerActivate;                // 21
    fvoSetNeutral<22>(table.pfnServerDeactivate);
    fvoSetNeutral<23>(table.pfnPlayerPreThink);
    table.pfnPlayerPostThink = &fvoPlayerPostThink;  // 24
    table.pfnStartFrame = &fvoStartFrame;            // 25
    fvoSetNeutral<26>(table.pfnParmsNewLevel);
    fvoSetNeutral<27>(table.pfnParmsChangeLevel);
    table.pfnGetGameDescription = &ftxGetGameDescription;  // 28
    fvoSetNeutral<29>(table.pfnPlayerCustomization);
    fvoSetNeutral<30>(table.pfnSpectatorConnect);
    fvoSetNeutral<31>(table.pfnSpectatorDisconnect);
    fvoSetNeutral<32>(table.pfnSpectatorThink);
    table.pfnSys_Error = &fvoSysError;  // 33
    fvoSetNeutral<34>(table.pfnPM_Move);
    fvoSetNeutral<35>(table.pfnPM_Init);
    table.pfnPM_FindTextureType = &fchFindTextureType;  // 36
    table.pfnSetupVisibility = &fvoSetupVisibility;     // 37
    fvoSetNeutral<38>(table.pfnUpdateClientData);
    fvoSetNeutral<39>(table.pfnAddToFullPack);
    fvoSetNeutral<40>(table.pfnCreateBaseline);
    fvoSetNeutral<41>(table.pfnRegisterEncoders);
    fvoSetNeutral<42>(table.pfnGetWeaponData);
    fvoSetNeutral<43>(table.pfnCmdStart);
    fvoSetNeutral<44>(table.pfnCmdEnd);
    table.pfnConnectionlessPacket = &finConnectionlessPacket;  // 45
    table.pfnGetHullBounds = &finGetHullBounds;                // 46
    fvoSetNeutral<47>(table.pfnCreateInstancedBaselines);
    fvoSetNeutral<48>(table.pfnInconsistentFile);
    table.pfnAllowLagCompensation = &finAllowLagCompensation;  // 49
    return table;
}

NEW_DLL_FUNCTIONS fstBuildNewFunctions() {
    NEW_DLL_FUNCTIONS table{};
    fvoSetNeutral<cinGameSlots + 0>(table.pfnOnFreeEntPrivateData);
    fvoSetNeutral<cinGameSlots + 1>(table.pfnGameShutdown);
    table.pfnShouldCollide = &finShouldCollide;
    fvoSetNeutral<cinGameSlots + 3>(table.pfnCvarValue);
    fvoSetNeutral<cinGameSlots + 4>(table.pfnCvarValue2);
    return table;
}

// The actions: what the game sends when the development server asks -------------------

constexpr int cinDestOne = 1;
constexpr int cinDestAll = 2;
constexpr float cflTraceLength = 8192.0f;

struct tstActionArgs {
    std::vector<std::string> vtxWords;
    std::string vtxLine;  // the whole line

    std::size_t finCount() const { return vtxWords.size(); }
    int finInt(std::size_t at, int fallback) const {
        return at < vtxWords.size() ? std::atoi(vtxWords[at].c_str()) : fallback;
    }
    float fflFloat(std::size_t at, float fallback) const {
        return at < vtxWords.size() ? static_cast<float>(std::atof(vtxWords[at].c_str()))
                                    : fallback;
    }
    // Everything after the first count words, as typed.
    std::string ftxRest(std::size_t count) const {
        std::size_t at = 0;
        for (std::size_t word = 0; word < count; ++word) {
            at = vtxLine.find_first_not_of(' ', at);
            if (at == std::string::npos) return "";
            at = vtxLine.find(' ', at);
            if (at == std::string::npos) return "";
        }
        at = vtxLine.find_first_not_of(' ', at);
        return at == std::string::npos ? "" : vtxLine.substr(at);
    }
};

// A client's edict by index, or null (recorded) when no client uses it.
edict_t* fptClient(int index) {
    edict_t* edict = vst_ptrEngine->pfnPEntityOfEntIndex(index);
    if (edict == nullptr || edict->free != 0 || index < 1 || index > vst_ptrGlobals->maxClients) {
        fvoRecord("no client " + std::to_string(index));
        return nullptr;
    }
    return edict;
}

void fvoBegin(tenGameMessage message, int dest, edict_t* to) {
    vst_ptrEngine->pfnMessageBegin(dest, vinMessageIds[message], nullptr, to);
}

// A hit: armour taken, health taken, the damage bits and where the blow came from.
bool fboActDamage(const tstActionArgs& args) {
    edict_t* victim = fptClient(args.finInt(1, 0));
    if (victim == nullptr) return false;
    fvoBegin(gm_Damage, cinDestOne, victim);
    vst_ptrEngine->pfnWriteByte(args.finInt(2, 0));
    vst_ptrEngine->pfnWriteByte(args.finInt(3, 30));
    vst_ptrEngine->pfnWriteLong(args.finInt(4, 2));
    vst_ptrEngine->pfnWriteCoord(args.fflFloat(5, 100.0f));
    vst_ptrEngine->pfnWriteCoord(args.fflFloat(6, 200.0f));
    vst_ptrEngine->pfnWriteCoord(args.fflFloat(7, -50.0f));
    vst_ptrEngine->pfnMessageEnd();
    return true;
}

// A kill: the victim, when he is a player, dies.
bool fboActDeath(const tstActionArgs& args) {
    if (args.finCount() < 3) return false;
    const int victim = args.finInt(2, 0);
    if (victim >= 1 && victim <= vst_ptrGlobals->maxClients) {
        fvoTeamsKill(vst_ptrEngine->pfnPEntityOfEntIndex(victim));
    }
    const std::string weapon = args.finCount() > 4 ? args.vtxWords[4] : "ak47";
    fvoBegin(gm_DeathMsg, cinDestAll, nullptr);
    vst_ptrEngine->pfnWriteByte(args.finInt(1, 0));
    vst_ptrEngine->pfnWriteByte(args.finInt(2, 0));
    vst_ptrEngine->pfnWriteByte(args.finInt(3, 0));
    vst_ptrEngine->pfnWriteString(weapon.c_str());
    vst_ptrEngine->pfnMessageEnd();
    return true;
}

bool fboActMoney(const tstActionArgs& args) {
    edict_t* player = fptClient(args.finInt(1, 0));
    if (player == nullptr || args.finCount() < 3) return false;
    fvoShopSetMoney(player, args.finInt(2, 0));
    fvoBegin(gm_Money, cinDestOne, player);
    vst_ptrEngine->pfnWriteLong(args.finInt(2, 0));
    vst_ptrEngine->pfnWriteByte(1);
    vst_ptrEngine->pfnMessageEnd();
    return true;
}

// A flash: duration, hold time, flags and colour.
bool fboActFade(const tstActionArgs& args) {
    edict_t* player = fptClient(args.finInt(1, 0));
    if (player == nullptr) return false;
    fvoBegin(gm_ScreenFade, cinDestOne, player);
    vst_ptrEngine->pfnWriteShort(4096);
    vst_ptrEngine->pfnWriteShort(2048);
    vst_ptrEngine->pfnWriteShort(0);
    // White at full strength unless a colour and an alpha are given.
    for (std::size_t value = 2; value <= 5; ++value) {
        vst_ptrEngine->pfnWriteByte(args.finInt(value, 255));
    }
    vst_ptrEngine->pfnMessageEnd();
    return true;
}

// One weapon's entry: name, ammunition types and maxima, slot, position, id and flags.
bool fboActWeaponList(const tstActionArgs& args) {
    const std::string className = args.finCount() > 1 ? args.vtxWords[1] : "weapon_ak47";
    fvoBegin(gm_WeaponList, cinDestAll, nullptr);
    vst_ptrEngine->pfnWriteString(className.c_str());
    for (int value : {2, 90, -1, -1, 0, 1, args.finInt(2, 28), 0}) {
        vst_ptrEngine->pfnWriteByte(value);
    }
    vst_ptrEngine->pfnMessageEnd();
    return true;
}

bool fboActPickup(const tstActionArgs& args) {
    edict_t* player = fptClient(args.finInt(1, 0));
    if (player == nullptr || args.finCount() < 3) return false;
    fvoBegin(gm_WeapPickup, cinDestOne, player);
    vst_ptrEngine->pfnWriteByte(args.finInt(2, 0));
    vst_ptrEngine->pfnMessageEnd();
    return true;
}

// A new round (see standin_round.h).
bool fboActRoundStart(const tstActionArgs&) {
    fvoRoundStart();
    return true;
}

// Player N plants the bomb: the radio tells every terrorist (sender, text, pitch).
bool fboActBombPlant(const tstActionArgs& args) {
    const int planter = args.finInt(1, 0);
    if (fptClient(planter) == nullptr) return false;
    fvoRecord("bomb planted by " + std::to_string(planter));
    for (int index = 1; index <= vst_ptrGlobals->maxClients; ++index) {
        edict_t* player = vst_ptrEngine->pfnPEntityOfEntIndex(index);
        if (player == nullptr || player->free != 0 || finStandInTeam(player) != 1) continue;
        fvoBegin(gm_SendAudio, cinDestOne, player);
        vst_ptrEngine->pfnWriteByte(planter);
        vst_ptrEngine->pfnWriteString("%!MRAD_BOMBPL");
        vst_ptrEngine->pfnWriteShort(100);
        vst_ptrEngine->pfnMessageEnd();
    }
    return true;
}

// A log line of the game, formatted by the game as its log lines are.
bool fboActAlert(const tstActionArgs& args) {
    const std::string text = args.ftxRest(1) + "\n";
    vst_ptrEngine->pfnAlertMessage(at_logged, const_cast<char*>("%s"), text.c_str());
    return true;
}

// TextMsg: to a client (or "all") with a print type (3 talk area, 4 centre).
bool fboActTextMsg(const tstActionArgs& args) {
    if (args.finCount() < 4) return false;
    const bool all = args.vtxWords[1] == "all";
    edict_t* player = all ? nullptr : fptClient(args.finInt(1, 0));
    if (!all && player == nullptr) return false;
    const std::string text = args.ftxRest(3);
    fvoBegin(gm_TextMsg, all ? cinDestAll : cinDestOne, player);
    vst_ptrEngine->pfnWriteByte(args.finInt(2, 3));
    vst_ptrEngine->pfnWriteString(text.c_str());
    vst_ptrEngine->pfnMessageEnd();
    return true;
}

bool fboActHealth(const tstActionArgs& args) {
    edict_t* player = fptClient(args.finInt(1, 0));
    if (player == nullptr || args.finCount() < 3) return false;
    fvoBegin(gm_Health, cinDestOne, player);
    vst_ptrEngine->pfnWriteByte(args.finInt(2, 100));
    vst_ptrEngine->pfnMessageEnd();
    return true;
}

// A shot from the player's eyes along its view.
bool fboActShoot(const tstActionArgs& args) {
    const int index = args.finInt(1, 0);
    edict_t* shooter = fptClient(index);
    if (shooter == nullptr) return false;
    vst_ptrEngine->pfnMakeVectors(shooter->v.v_angle);
    float start[3];
    float end[3];
    for (int i = 0; i < 3; ++i) {
        start[i] = shooter->v.origin[i] + shooter->v.view_ofs[i];
        end[i] = start[i] + vst_ptrGlobals->v_forward[i] * cflTraceLength;
    }
    TraceResult result{};
    vst_ptrEngine->pfnTraceLine(start, end, 0, shooter, &result);
    char text[160];
    if (result.pHit != nullptr) {
        std::snprintf(
            text, sizeof text, "shot of client %d: fraction %g, hit entity %d, hit group %d", index,
            static_cast<double>(result.flFraction), finIndex(result.pHit), result.iHitgroup);
    } else {
        std::snprintf(text, sizeof text, "shot of client %d: fraction %g, hit nothing", index,
                      static_cast<double>(result.flFraction));
    }
    fvoRecord(text);
    return true;
}

bool fboActMaxspeed(const tstActionArgs& args) {
    edict_t* player = fptClient(args.finInt(1, 0));
    if (player == nullptr || args.finCount() < 3) return false;
    vst_ptrEngine->pfnSetClientMaxspeed(player, args.fflFloat(2, 250.0f));
    return true;
}

// A bot library's move of its fake client.
bool fboActMove(const tstActionArgs& args) {
    edict_t* player = fptClient(args.finInt(1, 0));
    if (player == nullptr) return false;
    vst_ptrEngine->pfnRunPlayerMove(player, player->v.v_angle, args.fflFloat(2, 0.0f),
                                    args.fflFloat(3, 0.0f), 0.0f, 0, 0, 10);
    return true;
}

bool fboActAuthId(const tstActionArgs& args) {
    const int index = args.finInt(1, 0);
    edict_t* player = fptClient(index);
    if (player == nullptr) return false;
    const char* authId = vst_ptrEngine->pfnGetPlayerAuthId(player);
    fvoRecord("auth id of client " + std::to_string(index) + ": \"" +
              (authId != nullptr ? authId : "(null)") + "\"");
    return true;
}

// Moves player N out of his buy zone or into it.
bool fboActBuyZone(const tstActionArgs& args) {
    if (args.finCount() < 3 || (args.vtxWords[2] != "in" && args.vtxWords[2] != "out")) {
        return false;
    }
    const int index = args.finInt(1, 0);
    edict_t* player = fptClient(index);
    if (player == nullptr || !fboShopSetBuyZone(player, args.vtxWords[2] == "in")) return false;
    fvoRecord("buy zone " + std::to_string(index) + ": " + args.vtxWords[2]);
    return true;
}

bool fboActChangeLevel(const tstActionArgs& args) {
    if (args.finCount() < 2) return false;
    std::string map = args.vtxWords[1];
    vst_ptrEngine->pfnChangeLevel(map.data(), nullptr);
    return true;
}

using tfnAction = bool (*)(const tstActionArgs& args);
struct tstAction {
    const char* vtxName;
    const char* vtxUsage;
    tfnAction vfnRun;
};
constexpr tstAction cstActions[] = {
    {"damage", "damage N [ARMOR HEALTH BITS X Y Z]", &fboActDamage},
    {"death", "death KILLER VICTIM [HEADSHOT WEAPON]", &fboActDeath},
    {"money", "money N AMOUNT", &fboActMoney},
    {"fade", "fade N [R G B A]", &fboActFade},
    {"weaponlist", "weaponlist [CLASS ID]", &fboActWeaponList},
    {"pickup", "pickup N WEAPONID", &fboActPickup},
    {"roundstart", "roundstart", &fboActRoundStart},
    {"bombplant", "bombplant N", &fboActBombPlant},
    {"alert", "alert TEXT", &fboActAlert},
    {"textmsg", "textmsg N|all TYPE TEXT", &fboActTextMsg},
    {"health", "health N VALUE", &fboActHealth},
    {"shoot", "shoot N", &fboActShoot},
    {"maxspeed", "maxspeed N SPEED", &fboActMaxspeed},
    {"move", "move N [FORWARD SIDE]", &fboActMove},
    {"authid", "authid N", &fboActAuthId},
    {"changelevel", "changelevel MAP", &fboActChangeLevel},
    {"buyzone", "buyzone N in|out", &fboActBuyZone},
};

// Tells the server when the library releases this one.
struct tstUnloadWitness {
    ~tstUnloadWitness() { fvoRecordIfListening("unloaded (" + ftxOwnPath() + ")"); }
} vstUnloadWitness;

}  // namespace

ZORV_EXPORT void ZORV_STDCALL GiveFnptrsToDll(enginefuncs_t* engine, globalvars_t* globals) {
    vst_ptrEngine = engine;
    vst_ptrGlobals = globals;
    fvoTeamsAttach(engine);
    vinNextInCycle = 0;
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

// An action line of the development server. Answers -1 when this library was never given
// the engine's functions (it is not the game), 1 when it acted, 0 for a refused line.
ZORV_EXPORT int StandIn_Act(const char* line) {
    if (vst_ptrEngine == nullptr || vst_ptrGlobals == nullptr) return -1;
    tstActionArgs args;
    args.vtxLine = line != nullptr ? line : "";
    std::istringstream words(args.vtxLine);
    for (std::string word; words >> word;) args.vtxWords.push_back(word);
    if (args.vtxWords.empty()) args.vtxWords.emplace_back();
    for (const tstAction& action : cstActions) {
        if (args.vtxWords[0] != action.vtxName) continue;
        if (action.vfnRun(args)) return 1;
        fvoRecord(std::string("usage: ") + action.vtxUsage);
        return 0;
    }
    std::string known;
    for (const tstAction& action : cstActions) known += std::string(" ") + action.vtxName;
    fvoRecord("unknown action \"" + args.vtxWords[0] + "\"; actions:" + known);
    return 0;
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
