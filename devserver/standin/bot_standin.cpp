// The stand-in bot library: what a server runs between the engine and the game to have bots.
// Loaded through zgamedll, it loads cstrike/dlls/mp.dll itself and forwards the game's exports
// to it, registers the console words of the bot kinds it is configured for, and on an add
// word creates a fake client that joins its side through the game's menus. Every frame it
// drives each of its living bots through the engine table it holds.
//
// Configured by cstrike/botlib.cfg in the server folder, one setting a line:
//   kinds WORD ...           the bot kinds whose words it registers (a mixture: both kinds)
//   cvar NAME VALUE          a console variable of its own (raccbot's) with its first value
//   names PATTERN            the bots' names; "#" becomes the bot's running number
//   sides off                the bots join no side
//   move FORWARD SIDE UP BUTTONS   the intent of every bot's move
#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/standin/standin_recorder.h"
#include "platform/engine_abi.h"
#include "platform/exports.h"

namespace {

using tfnGiveFnptrs = void(ZORV_STDCALL*)(enginefuncs_t*, globalvars_t*);
using tfnGetEntityApi = int (*)(DLL_FUNCTIONS*, int);
using tfnGetNewFunctions = int (*)(NEW_DLL_FUNCTIONS*, int*);
using tfnEntity = void (*)(entvars_t*);
using tfnClientCommand = void (*)(edict_t* player, const char* line);
using tfnMoveIntent = void (*)(const edict_t* player, const float* viewAngles, float forward,
                               float side, float up, unsigned short buttons, int impulse, int msec);

struct tstBot {
    edict_t* vptEdict;
    int vinUserId;
    bool vboIntentRecorded;
};

struct tstSettings {
    std::vector<std::string> vtxKinds;
    std::vector<std::pair<std::string, std::string>> vstVariables;
    std::string vtxNames = "Bot#";
    bool vboSides = true;
    float vflForward = 400.0f, vflSide = 0.0f, vflUp = 0.0f;
    int vinButtons = 0;
};

enginefuncs_t* vst_ptrEngine = nullptr;
void* vptGame = nullptr;
DLL_FUNCTIONS vstGame{};
// What the development server hands over: the game table the engine holds, and how a bot's
// line reaches the game as a client command.
DLL_FUNCTIONS* vst_ptrEngineGame = nullptr;
tfnClientCommand vfnClientCommand = nullptr;
tfnMoveIntent vfnMoveIntent = nullptr;
tstSettings vstSettings;
std::vector<tstBot> vstBots;
int vinNamed = 0;
int vinClassTurn = 0;
// The records of its own variables, and the texts they point at, live as long as the library.
struct tstVariable {
    std::string vtxName;
    std::string vtxValue;
    cvar_t vstRecord{};
};
std::vector<std::unique_ptr<tstVariable>> vstVariables;

void* fptGameSymbol(const char* name) {
    if (vptGame == nullptr) return nullptr;
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(vptGame), name));
#else
    return dlsym(vptGame, name);
#endif
}

#if !defined(_WIN32)
// Unloaded, it releases the game library it loaded, so that the next load of both starts
// afresh (a test program loads them again and again). Windows forbids loading and unloading
// inside a library's unload.
struct tstGameRelease {
    ~tstGameRelease() {
        if (vptGame != nullptr) dlclose(vptGame);
    }
} vstGameRelease;
#endif

void fvoLoadGame() {
#if defined(_WIN32)
    vptGame = LoadLibraryA("cstrike\\dlls\\mp.dll");
#else
    vptGame = dlopen("cstrike/dlls/mp.dll", RTLD_NOW | RTLD_LOCAL);
#endif
    fvoRecord(vptGame != nullptr ? "loaded cstrike/dlls/mp.dll"
                                 : "cannot load cstrike/dlls/mp.dll");
}

void fvoReadSettings() {
    std::ifstream in("cstrike/botlib.cfg");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "kinds") {
            for (std::string kind; words >> kind;) vstSettings.vtxKinds.push_back(kind);
        } else if (key == "cvar") {
            std::string name, value;
            words >> name >> value;
            vstSettings.vstVariables.emplace_back(name, value);
        } else if (key == "names") {
            words >> vstSettings.vtxNames;
        } else if (key == "sides") {
            std::string value;
            words >> value;
            vstSettings.vboSides = value != "off";
        } else if (key == "move") {
            words >> vstSettings.vflForward >> vstSettings.vflSide >> vstSettings.vflUp >>
                vstSettings.vinButtons;
        }
    }
}

std::string ftxArgv(int index) {
    const char* word = vst_ptrEngine->pfnCmd_Argv(index);
    return word != nullptr ? word : "";
}

// The command as the engine tokenised it.
void fvoRecordCommand() {
    const int argc = vst_ptrEngine->pfnCmd_Argc();
    std::string line = "command argc " + std::to_string(argc) + ":";
    for (int i = 0; i < argc; ++i) line += " [" + ftxArgv(i) + "]";
    const char* args = vst_ptrEngine->pfnCmd_Args();
    line += " args [" + std::string(args != nullptr ? args : "") + "]";
    fvoRecord(line);
}

std::vector<std::string> fvtxSplit(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        if (!part.empty() || separator != ' ') parts.push_back(part);
    }
    return parts;
}

std::string ftxBotName() {
    std::string name = vstSettings.vtxNames;
    const std::size_t at = name.find('#');
    ++vinNamed;
    if (at != std::string::npos) name.replace(at, 1, std::to_string(vinNamed));
    return name;
}

// A fake client that joins the side ("1", "2" or "5") through the game's menus.
void fvoCreateBot(const std::string& side, const std::string& skill) {
    const std::string name = ftxBotName();
    edict_t* bot = vst_ptrEngine->pfnCreateFakeClient(name.c_str());
    if (bot == nullptr) {
        fvoRecord("add refused: no free client slot for \"" + name + "\"");
        return;
    }
    auto player = reinterpret_cast<tfnEntity>(fptGameSymbol("player"));
    if (player != nullptr) player(&bot->v);
    char reject[128] = {};
    if (vst_ptrEngineGame != nullptr) {
        vst_ptrEngineGame->pfnClientConnect(bot, name.c_str(), "127.0.0.1", reject);
        vst_ptrEngineGame->pfnClientPutInServer(bot);
    }
    const int index = vst_ptrEngine->pfnIndexOfEdict(bot);
    fvoRecord("bot " + std::to_string(index) + " \"" + name + "\" side " + side + " skill " +
              (skill.empty() ? "-" : skill));
    if (vstSettings.vboSides && vfnClientCommand != nullptr) {
        vfnClientCommand(bot, ("menuselect " + side).c_str());
        vinClassTurn = vinClassTurn % 4 + 1;
        vfnClientCommand(bot, ("menuselect " + std::to_string(vinClassTurn)).c_str());
    }
    vstBots.push_back({bot, vst_ptrEngine->pfnGetPlayerUserId(bot), false});
}

// The add word's side and skill in each kind's own syntax.
void fvoAddWord() {
    fvoRecordCommand();
    const std::string word = ftxArgv(0);
    const std::string first = ftxArgv(1);
    if (word == "plb_add") return fvoCreateBot(first, ftxArgv(2));
    if (word == "cb_addbot") return fvoCreateBot(first, "");
    if (word == "joebot") {
        const std::vector<std::string> parts = fvtxSplit(first, '|');
        if (parts.size() == 5 && parts[0] == "addbot") return fvoCreateBot(parts[1], parts[4]);
    } else if (word == "pb" || word == "wb") {
        // "addbot SKILL SIDE", one quoted word or three.
        std::vector<std::string> parts = fvtxSplit(first, ' ');
        if (parts.size() == 1) parts = {first, ftxArgv(2), ftxArgv(3)};
        if (parts.size() == 3 && parts[0] == "addbot") return fvoCreateBot(parts[2], parts[1]);
    } else if (word == "rbds") {
        const std::vector<std::string> parts = fvtxSplit(first, '_');
        if (parts.size() == 3 && parts[0] == "addbot") return fvoCreateBot(parts[1], parts[2]);
    } else if (word == "realbot") {
        if (first == "add") return fvoCreateBot(ftxArgv(2), ftxArgv(3));
    } else if (word == "boc") {
        if (first.rfind("addboc_", 0) == 0) return fvoCreateBot(first.substr(7), "");
    } else if (word == "akimbot") {
        if (first == "addt") return fvoCreateBot("1", "");
        if (first == "addct") return fvoCreateBot("2", "");
    } else if (word == "racc") {
        if (first == "add") {
            const char* side = vst_ptrEngine->pfnCVarGetString("racc_botforceteam");
            return fvoCreateBot(side != nullptr ? side : "", "");
        }
    } else if (word == "cb_skill") {
        fvoRecord("skill " + first);
        return;
    }
    fvoRecord("not understood: " + word);
}

struct tstKindWords {
    const char* vtxKind;
    const char* vtxWords[2];
};
constexpr tstKindWords cstKindWords[] = {
    {"plbot", {"plb_add", nullptr}},      {"joebot", {"joebot", nullptr}},
    {"podbot", {"pb", nullptr}},          {"realbot_ai", {"rbds", nullptr}},
    {"realbot_mm", {"realbot", nullptr}}, {"bocbot", {"boc", nullptr}},
    {"cbbot", {"cb_addbot", "cb_skill"}}, {"wbot", {"wb", nullptr}},
    {"akimbot", {"akimbot", nullptr}},    {"raccbot", {"racc", nullptr}},
};

void fvoRegisterWords() {
    for (const std::string& kind : vstSettings.vtxKinds) {
        for (const tstKindWords& entry : cstKindWords) {
            if (kind != entry.vtxKind) continue;
            for (const char* word : entry.vtxWords) {
                if (word == nullptr) continue;
                vst_ptrEngine->pfnAddServerCommand(const_cast<char*>(word), &fvoAddWord);
                fvoRecord(std::string("registered ") + word);
            }
        }
    }
    for (const auto& [name, value] : vstSettings.vstVariables) {
        auto variable = std::make_unique<tstVariable>();
        variable->vtxName = name;
        variable->vtxValue = value;
        variable->vstRecord.name = variable->vtxName.data();
        variable->vstRecord.string = variable->vtxValue.data();
        vst_ptrEngine->pfnCVarRegister(&variable->vstRecord);
        vstVariables.push_back(std::move(variable));
    }
}

constexpr int cinMoveMsec = 10;

bool fboStillHere(const tstBot& bot) {
    return vst_ptrEngine->pfnGetPlayerUserId(bot.vptEdict) == bot.vinUserId;
}

void fvoStartFrame() {
    if (vstGame.pfnStartFrame != nullptr) vstGame.pfnStartFrame();
    for (std::size_t i = 0; i < vstBots.size();) {
        tstBot& bot = vstBots[i];
        if (!fboStillHere(bot)) {
            vstBots.erase(vstBots.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
        edict_t* edict = bot.vptEdict;
        if (edict->v.health <= 0.0f || edict->v.deadflag != 0) continue;
        if (!bot.vboIntentRecorded) {
            bot.vboIntentRecorded = true;
            fvoRecord("intent of bot " + std::to_string(vst_ptrEngine->pfnIndexOfEdict(edict)) +
                      ": forward " + std::to_string(static_cast<int>(vstSettings.vflForward)) +
                      " side " + std::to_string(static_cast<int>(vstSettings.vflSide)) +
                      " buttons " + std::to_string(vstSettings.vinButtons));
        }
        const auto buttons = static_cast<unsigned short>(vstSettings.vinButtons);
        if (vfnMoveIntent != nullptr) {
            vfnMoveIntent(edict, edict->v.v_angle, vstSettings.vflForward, vstSettings.vflSide,
                          vstSettings.vflUp, buttons, 0, cinMoveMsec);
        }
        // The entity's own view angles, as bot libraries pass them.
        vst_ptrEngine->pfnRunPlayerMove(edict, edict->v.v_angle, vstSettings.vflForward,
                                        vstSettings.vflSide, vstSettings.vflUp, buttons, 0,
                                        cinMoveMsec);
    }
}

}  // namespace

ZORV_EXPORT void ZORV_STDCALL GiveFnptrsToDll(enginefuncs_t* engine, globalvars_t* globals) {
    vst_ptrEngine = engine;
    fvoRecord("bot library GiveFnptrsToDll");
    fvoReadSettings();
    fvoLoadGame();
    auto give = reinterpret_cast<tfnGiveFnptrs>(fptGameSymbol("GiveFnptrsToDll"));
    if (give != nullptr) give(engine, globals);
    fvoRegisterWords();
}

ZORV_EXPORT int GetEntityAPI(DLL_FUNCTIONS* table, int version) {
    auto get = reinterpret_cast<tfnGetEntityApi>(fptGameSymbol("GetEntityAPI"));
    if (table == nullptr || get == nullptr || get(&vstGame, version) == 0) return 0;
    *table = vstGame;
    table->pfnStartFrame = &fvoStartFrame;
    return 1;
}

ZORV_EXPORT int GetNewDLLFunctions(NEW_DLL_FUNCTIONS* table, int* version) {
    auto get = reinterpret_cast<tfnGetNewFunctions>(fptGameSymbol("GetNewDLLFunctions"));
    return get != nullptr ? get(table, version) : 0;
}

// The development server's hand-over: where lines are recorded, the game table the engine
// holds, how a bot's menu answer reaches the game, and where each move is noted as meant.
ZORV_EXPORT void BotStandIn_Attach(void (*recorder)(const char* line), DLL_FUNCTIONS* engineGame,
                                   void (*clientCommand)(edict_t* player, const char* line),
                                   tfnMoveIntent moveIntent) {
    fvoSetStandInRecorder(recorder);
    vst_ptrEngineGame = engineGame;
    vfnClientCommand = clientCommand;
    vfnMoveIntent = moveIntent;
}

ZORV_EXPORT void player(entvars_t* vars) {
    auto forward = reinterpret_cast<tfnEntity>(fptGameSymbol("player"));
    if (forward != nullptr) forward(vars);
}

#define ZORV_STANDIN_CLASS(name)                                          \
    ZORV_EXPORT void name(entvars_t* vars) {                              \
        auto forward = reinterpret_cast<tfnEntity>(fptGameSymbol(#name)); \
        if (forward != nullptr) forward(vars);                            \
    }
#include "standin_classes.inc"
#undef ZORV_STANDIN_CLASS
