/*
 * Forwards the engine's entity-API calls to the loaded game's unhooked table. The client connect,
 * disconnect, kill, put-in-server and command hooks go straight through with no pre-handler.
 */
#include "engine/game_hooks.h"

#include "engine/engine_tables.h"
#include "engine/interface_l1.h"

// Each hook runs its pre-handler, takes the suppress flag, and reaches the game through the
// unhooked table unless the flag was set.

void fvoHookGameInit() {
    vclInterfaceL1.fvoOnGameInit();
    if (vclInterfaceL1.fboTakeSuppress()) return;
    vstGameFuncs.pfnGameInit();
}

int finHookSpawn(edict_t* entity) {
    // Any flag left by an earlier call is cleared before the flag is taken.
    vclInterfaceL1.vboSuppressCall = false;
    if (vclInterfaceL1.fboTakeSuppress()) return -1;
    return vstGameFuncs.pfnSpawn(entity);
}

void fvoHookThink(edict_t* entity) {
    vclInterfaceL1.fvoPreThink(entity);
    if (vclInterfaceL1.fboTakeSuppress()) return;
    vstGameFuncs.pfnThink(entity);
}

qboolean fboHookClientConnect(edict_t* entity, const char* name, const char* address,
                              char rejectReason[128]) {
    return vstGameFuncs.pfnClientConnect(entity, name, address, rejectReason);
}

void fvoHookClientDisconnect(edict_t* entity) { vstGameFuncs.pfnClientDisconnect(entity); }

void fvoHookClientKill(edict_t* entity) { vstGameFuncs.pfnClientKill(entity); }

void fvoHookClientPutInServer(edict_t* entity) { vstGameFuncs.pfnClientPutInServer(entity); }

void fvoHookClientCommand(edict_t* entity) { vstGameFuncs.pfnClientCommand(entity); }

void fvoHookServerActivate(edict_t* edictList, int edictCount, int clientMax) {
    vclInterfaceL1.fvoOnServerActivate();
    if (vclInterfaceL1.fboTakeSuppress()) return;
    vstGameFuncs.pfnServerActivate(edictList, edictCount, clientMax);
}

void fvoHookStartFrame() {
    // The result is ignored: a stale flag is dropped, and the frame always reaches the game before
    // the frame's end runs.
    vclInterfaceL1.fboTakeSuppress();
    vstGameFuncs.pfnStartFrame();
    vclInterfaceL1.fvoAfterFrame();
}
