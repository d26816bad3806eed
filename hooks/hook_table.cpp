/*
 * Two lists pair each hook with the slot it replaces: one for the engine's function table, one for
 * the game's entity table. The two overloads of fvoInstallHooks each walk one list and write every
 * hook over its slot, viewing the table as a plain array of slots through fptSlots. Each entry is
 * built through fstSlot, which checks at compile time that the named field sits at the listed slot
 * and that the hook converts to that field's pointer type. It then erases the type, so both lists
 * share tstHookSlot.
 */
#include "hooks/hook_table.h"

#include <cstddef>

#include "hooks/engine_hooks.h"
#include "hooks/game_hooks.h"

namespace {

// The hook must have exactly the type of the slot's field, and the field must sit at the
// listed slot.
template <int cinSlot, std::size_t cinOffset, typename tfnSlot>
tstHookSlot fstSlot(tfnSlot hook) {
    // With 8-byte pointers, slot 104 must sit at offset 832. A field that moves in the structure
    // stops the build here, instead of a hook being written into a neighbouring slot.
    static_assert(cinOffset == cinSlot * sizeof(void*), "the field is not at the listed slot");
    // The parameter has already converted the hook to the field's own pointer type, so a hook of
    // another signature fails to compile before this cast erases its type.
    return {cinSlot, reinterpret_cast<tfnAnySlot>(hook)};
}

// The field's decltype goes in as the third template argument; that is what forces the hook to
// match the field.
#define ZORV_ENGINE_SLOT(slot, field, hook) \
    fstSlot<slot, offsetof(enginefuncs_t, field), decltype(enginefuncs_t::field)>(hook)
#define ZORV_GAME_SLOT(slot, field, hook) \
    fstSlot<slot, offsetof(DLL_FUNCTIONS, field), decltype(DLL_FUNCTIONS::field)>(hook)

// Slot numbers count pointers from the start of enginefuncs_t. Only the functions listed here are
// replaced; every other slot keeps what the table already held. Each slot appears once, so no
// entry overwrites another.
const tstHookSlot vstEngineHookSlots[] = {
    ZORV_ENGINE_SLOT(6, pfnChangeLevel, fvoHookChangeLevel),
    ZORV_ENGINE_SLOT(14, pfnFindEntityByString, fptHookFindEntityByString),
    ZORV_ENGINE_SLOT(22, pfnRemoveEntity, fvoHookRemoveEntity),
    ZORV_ENGINE_SLOT(31, pfnTraceLine, fvoHookTraceLine),
    ZORV_ENGINE_SLOT(39, pfnServerCommand, fvoHookServerCommand),
    ZORV_ENGINE_SLOT(46, pfnMessageBegin, fvoHookMessageBegin),
    ZORV_ENGINE_SLOT(47, pfnMessageEnd, fvoHookMessageEnd),
    ZORV_ENGINE_SLOT(48, pfnWriteByte, fvoHookWriteByte),
    ZORV_ENGINE_SLOT(49, pfnWriteChar, fvoHookWriteChar),
    ZORV_ENGINE_SLOT(50, pfnWriteShort, fvoHookWriteShort),
    ZORV_ENGINE_SLOT(51, pfnWriteLong, fvoHookWriteLong),
    ZORV_ENGINE_SLOT(52, pfnWriteAngle, fvoHookWriteAngle),
    ZORV_ENGINE_SLOT(53, pfnWriteCoord, fvoHookWriteCoord),
    ZORV_ENGINE_SLOT(54, pfnWriteString, fvoHookWriteString),
    ZORV_ENGINE_SLOT(55, pfnWriteEntity, fvoHookWriteEntity),
    ZORV_ENGINE_SLOT(61, pfnAlertMessage, fvoHookAlertMessage),
    ZORV_ENGINE_SLOT(75, pfnRegUserMsg, finHookRegUserMsg),
    ZORV_ENGINE_SLOT(82, pfnCmd_Args, ftxHookCmdArgs),
    ZORV_ENGINE_SLOT(83, pfnCmd_Argv, ftxHookCmdArgv),
    ZORV_ENGINE_SLOT(84, pfnCmd_Argc, finHookCmdArgc),
    ZORV_ENGINE_SLOT(99, pfnGetGameDir, fvoHookGetGameDir),
    ZORV_ENGINE_SLOT(102, pfnSetClientMaxspeed, fvoHookSetClientMaxspeed),
    ZORV_ENGINE_SLOT(103, pfnCreateFakeClient, fptHookCreateFakeClient),
    ZORV_ENGINE_SLOT(104, pfnRunPlayerMove, fvoHookRunPlayerMove),
    ZORV_ENGINE_SLOT(143, pfnGetPlayerAuthId, ftxHookGetPlayerAuthId),
};

// The same for DLL_FUNCTIONS: StartFrame at slot 25 must sit at offset 200 with 8-byte pointers.
const tstHookSlot vstGameHookSlots[] = {
    ZORV_GAME_SLOT(0, pfnGameInit, fvoHookGameInit),
    ZORV_GAME_SLOT(1, pfnSpawn, finHookSpawn),
    ZORV_GAME_SLOT(2, pfnThink, fvoHookThink),
    ZORV_GAME_SLOT(15, pfnClientConnect, fboHookClientConnect),
    ZORV_GAME_SLOT(16, pfnClientDisconnect, fvoHookClientDisconnect),
    ZORV_GAME_SLOT(17, pfnClientKill, fvoHookClientKill),
    ZORV_GAME_SLOT(18, pfnClientPutInServer, fvoHookClientPutInServer),
    ZORV_GAME_SLOT(19, pfnClientCommand, fvoHookClientCommand),
    ZORV_GAME_SLOT(20, pfnClientUserInfoChanged, fvoHookClientUserInfoChanged),
    ZORV_GAME_SLOT(21, pfnServerActivate, fvoHookServerActivate),
    ZORV_GAME_SLOT(25, pfnStartFrame, fvoHookStartFrame),
};

#undef ZORV_ENGINE_SLOT
#undef ZORV_GAME_SLOT

}  // namespace

void fvoInstallHooks(enginefuncs_t& table) {
    tfnAnySlot* slots = fptSlots(table);
    // Only the listed slots are written; the table must already hold the engine's own pointers in
    // all the others.
    for (const tstHookSlot& hook : vstEngineHookSlots) slots[hook.vinSlot] = hook.pfnHook;
}

void fvoInstallHooks(DLL_FUNCTIONS& table) {
    tfnAnySlot* slots = fptSlots(table);
    for (const tstHookSlot& hook : vstGameHookSlots) slots[hook.vinSlot] = hook.pfnHook;
}
