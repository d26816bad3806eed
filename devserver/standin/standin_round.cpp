/*
 * Runs the round cycle. fvoRoundAttach stores the engine, the globals and the HLTV message number,
 * and clears the freeze. fvoRoundStart sets the freeze, respawns the players and sets the freeze
 * end to the current time plus mp_freezetime. fvoRoundFrame, called every frame, ends the freeze
 * once that time is reached. The shop's speed reset reads fboRoundFrozen, so vboFrozen decides
 * whether players get speed 1 or their weapon's speed.
 */
#include "devserver/standin/standin_round.h"

#include <cstdio>
#include <string>

#include "devserver/standin/standin_recorder.h"
#include "devserver/standin/standin_shop.h"
#include "devserver/standin/standin_teams.h"

namespace {

enginefuncs_t* vst_ptrEngine = nullptr;
globalvars_t* vst_ptrGlobals = nullptr;
int vinHltvMessage = 0;
bool vboFrozen = false;
// Only meaningful while vboFrozen is true.
float vflFreezeEnd = 0.0f;

constexpr int cinDestSpectators = 9;
// Where the game puts client N again: a spawn point of its own along x, standing.
constexpr float cflSpawnSpacing = 100.0f;
constexpr float cflViewHeight = 17.0f;
constexpr float cflHealth = 100.0f;
constexpr float cflTakeDamageAim = 2.0f;

// The clients in use, in index order.
template <typename Call>
void fvoForEachPlayer(Call call) {
    // Client indices run from 1 through maxClients inclusive. Slots that are free or have no game
    // object are skipped.
    for (int index = 1; index <= vst_ptrGlobals->maxClients; ++index) {
        edict_t* player = vst_ptrEngine->pfnPEntityOfEntIndex(index);
        if (player == nullptr || player->free != 0 || player->pvPrivateData == nullptr) continue;
        call(index, player);
    }
}

void fvoRespawn(int index, edict_t* player) {
    for (int i = 0; i < 3; ++i) {
        player->v.origin[i] = 0.0f;
        player->v.v_angle[i] = 0.0f;
        player->v.angles[i] = 0.0f;
        player->v.velocity[i] = 0.0f;
    }
    // Client 3 is placed at x = 300, with every other coordinate zero.
    player->v.origin[0] = cflSpawnSpacing * static_cast<float>(index);
    player->v.view_ofs[2] = cflViewHeight;
    player->v.health = cflHealth;
    player->v.deadflag = 0;
    player->v.takedamage = cflTakeDamageAim;
    fvoShopRespawn(player);
}

void fvoEndFreeze() {
    // Cleared before the speed reset, so fvoShopResetSpeed gives the weapon's speed rather than 1.
    vboFrozen = false;
    vst_ptrEngine->pfnAlertMessage(at_logged, const_cast<char*>("%s"),
                                   "World triggered \"Round_Start\"\n");
    fvoForEachPlayer([](int, edict_t* player) { fvoShopResetSpeed(player); });
}

}  // namespace

void fvoRoundAttach(enginefuncs_t* engine, globalvars_t* globals, int hltvMessage) {
    vst_ptrEngine = engine;
    vst_ptrGlobals = globals;
    vinHltvMessage = hltvMessage;
    vboFrozen = false;
}

void fvoRoundStart() {
    // Before the attach, a round start does nothing.
    if (vst_ptrEngine == nullptr || vst_ptrGlobals == nullptr) return;
    // Set before the respawn loop, so each fvoShopResetSpeed there gives the frozen speed 1.
    vboFrozen = true;
    fvoTeamsRoundStart();
    fvoForEachPlayer([](int index, edict_t* player) {
        fvoRespawn(index, player);
        fvoShopResetSpeed(player);
    });
    vst_ptrEngine->pfnMessageBegin(cinDestSpectators, vinHltvMessage, nullptr, nullptr);
    vst_ptrEngine->pfnWriteByte(0);
    vst_ptrEngine->pfnWriteByte(0);
    vst_ptrEngine->pfnMessageEnd();
    edict_t* parameters =
        vst_ptrEngine->pfnFindEntityByString(nullptr, "classname", "info_map_parameters");
    fvoRecord(parameters != nullptr
                  ? "found info_map_parameters (entity " +
                        std::to_string(vst_ptrEngine->pfnIndexOfEdict(parameters)) + ")"
                  : "no info_map_parameters");
    fvoForEachPlayer([](int, edict_t* player) { fvoShopTellMoney(player); });
    const float freezeTime = vst_ptrEngine->pfnCVarGetFloat("mp_freezetime");
    // At time 50 with mp_freezetime 6, the freeze ends in the first frame at or after 56.
    vflFreezeEnd = vst_ptrGlobals->time + freezeTime;
    char text[64];
    std::snprintf(text, sizeof text, "round start, freeze time %g s",
                  static_cast<double>(freezeTime));
    fvoRecord(text);
    // A freeze time that is zero, negative or NaN ends the freeze within this call.
    if (!(freezeTime > 0.0f)) fvoEndFreeze();
}

void fvoRoundFrame() {
    // The globals are checked because frames can run before the attach.
    if (vboFrozen && vst_ptrGlobals != nullptr && vst_ptrGlobals->time >= vflFreezeEnd) {
        fvoEndFreeze();
    }
}

bool fboRoundFrozen() {
    return vboFrozen;
}
