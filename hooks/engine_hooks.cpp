#include "hooks/engine_hooks.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "bots/bots.h"
#include "engine/engine_calls.h"
#include "engine/engine_tables.h"
#include "engine/interface_l1.h"
#include "players/player_util.h"
#include "services/map_cycle.h"
#include "services/sound_lists.h"
#include "weapons/weapons.h"

namespace {

// One buffer for every alert; the engine has read it before the hook returns.
char vtxAlertBuffer[1024];

// The game's log line at the start of a round.
constexpr char ctxRoundStartLine[] = "World triggered \"Round_Start\"\n";

void fvoLogAndPrint(const std::string& text) {
    vclGeneralLog.fvoWrite(text);
    fvoServerPrint(text + "\n");
}

[[gnu::noinline]] void fvoFilterBotDamage(edict_t* skip, TraceResult* result) {
    fvoBotDamageTraceFilter(skip, result);
}

// Kept out of the hook, so that its common case saves no register and ends in a jump.
[[gnu::noinline]] void fvoTraceWithRules(const float* start, const float* end, int noMonsters,
                                         edict_t* skip, TraceResult* result) {
    fvoBotTraceLine(start, end, noMonsters, skip, result);
    if (fboBotDamageFilterOn()) fvoFilterBotDamage(skip, result);
}

}  // namespace

// The game changes the map because the map's time ran out.
void fvoHookChangeLevel(char* map, char* landmark) {
    const std::string mapName = map != nullptr ? map : "";
    fvoLogAndPrint("\n" + std::string(ctxChatTag) +
                   "Map time limit reached. Loading map: " + mapName);
    if (fboBotTeamSwitchesAtMapChange()) {
        fvoLogAndPrint(std::string(ctxChatTag) + "BOT Team will be switched.");
    }
    if (fboBotSkillChangesAtMapChange()) {
        fvoLogAndPrint(std::string(ctxChatTag) + "BOT Skill will be changed.");
    }
    vclMapLoadLog.fvoWrite(mapName + " (auto load from map timeout)");
    vclMap.fvoAdvanceMap();
    fvoMarkSoundListsNotReady();
    vclInterfaceL1.fvoResetFrameCounter();
    vstEngineFuncs.pfnChangeLevel(map, landmark);
}

edict_t* fptHookFindEntityByString(edict_t* startAfter, const char* field, const char* value) {
    edict_t* found = vstEngineFuncs.pfnFindEntityByString(startAfter, field, value);
    // The classic game looks the map's parameters up when a round begins; the newer game's
    // round start comes only from the server activation and the spectators' message.
    if constexpr (!cboNewerEngine) {
        if (value != nullptr && std::strcmp(value, "info_map_parameters") == 0) {
            fvoBotsRequestRoundStart();
        }
    }
    return found;
}

void fvoHookRemoveEntity(edict_t* entity) {
    vstEngineFuncs.pfnRemoveEntity(entity);
}

void fvoHookTraceLine(const float* start, const float* end, int noMonsters, edict_t* skip,
                      TraceResult* result) {
    if (!fboBotTraceRulesOn() && !fboBotDamageFilterOn()) {
        // No rule applies: the engine's trace as asked, a plain tail call.
        vstEngineFuncs.pfnTraceLine(start, end, noMonsters, skip, result);
        return;
    }
    fvoTraceWithRules(start, end, noMonsters, skip, result);
}

void fvoHookServerCommand(char* text) {
    vclInterfaceL1.fvoPreServerCommand();
    if (vclInterfaceL1.fboTakeSuppress()) return;
    vstEngineFuncs.pfnServerCommand(text);
}

void fvoHookAlertMessage(int alertType, char* format, ...) {
    vtxAlertBuffer[0] = '\0';
    if (format != nullptr) {
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(vtxAlertBuffer, sizeof vtxAlertBuffer, format, arguments);
        va_end(arguments);
    }
    if (std::strcmp(vtxAlertBuffer, ctxRoundStartLine) == 0) {
        fvoBotsRoundStartLogged();
    }
    // Formatted once here; the engine gets the text as an argument, never as a format.
    vstEngineFuncs.pfnAlertMessage(alertType, const_cast<char*>("%s"), vtxAlertBuffer);
}

void fvoHookGetGameDir(char* out) {
    vstEngineFuncs.pfnGetGameDir(out);
}

void fvoHookSetClientMaxspeed(const edict_t* entity, float speed) {
    fvoBotMaxSpeedChanged(entity, speed);
    if (entity != nullptr) const_cast<edict_t*>(entity)->v.maxspeed = speed;
    vstEngineFuncs.pfnSetClientMaxspeed(entity, speed);
}

edict_t* fptHookCreateFakeClient(const char* name) {
    edict_t* bot = vstEngineFuncs.pfnCreateFakeClient(name);
    vclPlayerUtil.fvoForgetOccupant(bot);
    return bot;
}

namespace {
// Kept out of the hook, whose human moves then jump straight to the engine.
[[gnu::noinline]] void fvoRunCorrectedMove(edict_t* entity, const float* viewAngles, float forward,
                                           float side, float up, unsigned short buttons,
                                           byte impulse, byte msec) {
    fvoCorrectBotMove(entity, buttons, forward, side);
    vstEngineFuncs.pfnRunPlayerMove(entity, viewAngles, forward, side, up, buttons, impulse, msec);
}
}  // namespace

void fvoHookRunPlayerMove(edict_t* entity, const float* viewAngles, float forward, float side,
                          float up, unsigned short buttons, byte impulse, byte msec) {
    if (fboBotsCorrectMove(entity)) {
        fvoRunCorrectedMove(entity, viewAngles, forward, side, up, buttons, impulse, msec);
        return;
    }
    vstEngineFuncs.pfnRunPlayerMove(entity, viewAngles, forward, side, up, buttons, impulse, msec);
}

const char* ftxHookGetPlayerAuthId(edict_t* entity) {
    if (!fboBotAuthIdFixed()) return vstEngineFuncs.pfnGetPlayerAuthId(entity);
    const char* authId = vstEngineFuncs.pfnGetPlayerAuthId(entity);
    if (authId != nullptr && std::strcmp(authId, "BOT") == 0) return "0";
    return authId;
}

// The game reads a fake client command from the fake argument store.
const char* ftxHookCmdArgs() {
    if (!vclInterfaceL1.fboInFakeCommand()) return vstEngineFuncs.pfnCmd_Args();
    return vclInterfaceL1.ftxFakeArgs();
}

const char* ftxHookCmdArgv(int index) {
    if (!vclInterfaceL1.fboInFakeCommand()) return vstEngineFuncs.pfnCmd_Argv(index);
    // The game gets a text for every index, never a null pointer.
    return vclInterfaceL1.ftxFakeArgv(index);
}

int finHookCmdArgc() {
    if (!vclInterfaceL1.fboInFakeCommand()) return vstEngineFuncs.pfnCmd_Argc();
    return vclInterfaceL1.finFakeArgc();
}
