/*
 * Hook functions that stand in the hooked engine table. Most pass straight to vstEngineFuncs, the
 * unhooked table, so the engine call does not come back into a hook. The server command hook runs
 * a pre-handler and can be suppressed. The alert hook formats into one shared static buffer.
 */
#include "engine/engine_hooks.h"

#include <cstdarg>
#include <cstdio>

#include "engine/engine_tables.h"
#include "engine/interface_l1.h"

namespace {
// One buffer for every alert; the engine has read it before the hook returns.
char vtxAlertBuffer[1024];
}  // namespace

void fvoHookChangeLevel(char* map, char* landmark) { vstEngineFuncs.pfnChangeLevel(map, landmark); }

edict_t* fptHookFindEntityByString(edict_t* startAfter, const char* field, const char* value) {
    return vstEngineFuncs.pfnFindEntityByString(startAfter, field, value);
}

void fvoHookRemoveEntity(edict_t* entity) { vstEngineFuncs.pfnRemoveEntity(entity); }

void fvoHookTraceLine(const float* start, const float* end, int noMonsters, edict_t* skip,
                      TraceResult* result) {
    vstEngineFuncs.pfnTraceLine(start, end, noMonsters, skip, result);
}

void fvoHookServerCommand(char* text) {
    vclInterfaceL1.fvoPreServerCommand();
    // The flag is taken after the pre-handler has run; if it was set, the command never reaches
    // the engine.
    if (vclInterfaceL1.fboTakeSuppress()) return;
    vstEngineFuncs.pfnServerCommand(text);
}

void fvoHookAlertMessage(int alertType, char* format, ...) {
    // Emptied first, so a null format sends an empty text.
    vtxAlertBuffer[0] = '\0';
    if (format != nullptr) {
        va_list arguments;
        va_start(arguments, format);
        // Output longer than 1023 characters is cut off, and the terminator is kept.
        std::vsnprintf(vtxAlertBuffer, sizeof vtxAlertBuffer, format, arguments);
        va_end(arguments);
    }
    // Formatted once here; the engine gets the text as an argument, never as a format.
    vstEngineFuncs.pfnAlertMessage(alertType, const_cast<char*>("%s"), vtxAlertBuffer);
}

void fvoHookGetGameDir(char* out) { vstEngineFuncs.pfnGetGameDir(out); }

void fvoHookSetClientMaxspeed(const edict_t* entity, float speed) {
    vstEngineFuncs.pfnSetClientMaxspeed(entity, speed);
}

edict_t* fptHookCreateFakeClient(const char* name) {
    return vstEngineFuncs.pfnCreateFakeClient(name);
}

void fvoHookRunPlayerMove(edict_t* entity, const float* viewAngles, float forward, float side,
                          float up, unsigned short buttons, byte impulse, byte msec) {
    // A pass-through, so a fake client's movement reaches the engine unchanged.
    vstEngineFuncs.pfnRunPlayerMove(entity, viewAngles, forward, side, up, buttons, impulse, msec);
}

const char* ftxHookGetPlayerAuthId(edict_t* entity) {
    return vstEngineFuncs.pfnGetPlayerAuthId(entity);
}
