#include "hooks/game_hooks.h"

#include "engine/engine_tables.h"
#include "engine/interface_l1.h"
#include "hooks/frame_loop.h"

// Each hook runs its pre-handler, takes the suppress flag, and reaches the game through the
// unhooked table unless the flag was set. The client hooks live with the client events, the
// StartFrame hook with the frame loop.

void fvoHookGameInit() {
    vclInterfaceL1.fvoOnGameInit();
    if (vclInterfaceL1.fboTakeSuppress()) return;
    vstGameFuncs.pfnGameInit();
}

int finHookSpawn(edict_t* entity) {
    fvoOnSpawn(entity);
    if (vclInterfaceL1.fboTakeSuppress()) return -1;
    const int result = vstGameFuncs.pfnSpawn(entity);
    fvoOnSpawnDone(entity, result);
    return result;
}

void fvoHookThink(edict_t* entity) {
    vclInterfaceL1.fvoPreThink(entity);
    if (vclInterfaceL1.fboTakeSuppress()) return;
    vstGameFuncs.pfnThink(entity);
}

void fvoHookServerActivate(edict_t* edictList, int edictCount, int clientMax) {
    fvoOnServerActivate();
    if (vclInterfaceL1.fboTakeSuppress()) return;
    vstGameFuncs.pfnServerActivate(edictList, edictCount, clientMax);
}
