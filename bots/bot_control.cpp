#include "bots/bot_control.h"

#include <cstring>

#include "bots/bot_manager.h"
#include "bots/bot_variables.h"
#include "bots/bots.h"
#include "engine/engine_calls.h"
#include "engine/engine_tables.h"
#include "players/player_util.h"

namespace {
// The game's radio text when the bomb has been planted.
constexpr const char* ctxBombPlantedRadio = "%!MRAD_BOMBPL";
// Time the bots run after the plant, beyond the bomb's own timer.
constexpr float cflBombRunExtra = 5.0f;
}  // namespace

tclBotControl::tclBotControl() {
    for (int i = 0; i < cinCvarNames; ++i) {
        vstConsoleVariables[i] = {ctxCvarNames[i], cstBotVariables[i].vtxDefault,
                                  cinBotVariableFlags, 0.0f, nullptr};
    }
}

void tclBotControl::fvoBombPlanted(float) {}

void tclBotControl::fvoRoundStart() {}

void tclBotControl::fvoSetSkill(int, int, int) {}

void tclBotControl::fvoHostageSpawnFix(edict_t*) {}

int tclBotControl::finGetSkill(int) const {
    return -1;
}

int tclBotControl::finGetBotIndex(const edict_t*) const {
    return -1;
}

bool tclBotControl::fboCorrectsMoves() const {
    return false;
}

void tclBotControl::fvoModifyButtons(edict_t*, unsigned short&, float&, float&) {}

void tclBotControl::fvoFilterTraceLine(const float* start, const float* end, int noMonsters,
                                       edict_t* skip, TraceResult* result) {
    vstEngineFuncs.pfnTraceLine(start, end, noMonsters, skip, result);
    if (vclPlayerUtil.vinHeadshotMode != cinHeadshotOff) vclPlayerUtil.fvoApplyHeadshotMode(result);
}

// The game traces many times a frame: with link-time optimisation the hook inlines this test.
bool fboBotTraceRulesOn() {
    // Every rule of the trace adds its switch here.
    return vclPlayerUtil.vinHeadshotMode != cinHeadshotOff;
}

void fvoBotTraceLine(const float* start, const float* end, int noMonsters, edict_t* skip,
                     TraceResult* result) {
    vclBotControl.fvoFilterTraceLine(start, end, noMonsters, skip, result);
}

void fvoBotsRegisterVariables() {
    vclBotControl.fvoRegisterVariables();
}

void fvoBotsRoundStart() {
    // A new round has no bomb planted, whatever else bot control's round start does.
    vclBot.vboBombPlanted = false;
    vclBotControl.fvoRoundStart();
}

void fvoBotsRoundStartLogged() {
    vclBotControl.vclFreezeTimer.fvoClear();
}

void fvoBotsEntitySpawned(edict_t* entity) {
    vclBotControl.fvoHostageSpawnFix(entity);
}

void fvoBotMaxSpeedChanged(const edict_t* entity, float speed) {
    const int botIndex = vclBotControl.finGetBotIndex(entity);
    if (botIndex >= 0) vclBotControl.vstBotStatus[botIndex].vflMaxSpeed = speed;
}

bool fboBotsCorrectMoves() {
    return vclBotControl.fboCorrectsMoves();
}

void fvoCorrectBotMove(edict_t* bot, unsigned short& buttons, float& forward, float& side) {
    vclBotControl.fvoModifyButtons(bot, buttons, forward, side);
}

bool fboBotAuthIdFixed() {
    return vclBotControl.vboLogFix;
}

// The bomb is planted whoever walks; bots that walk silently must then run to it.
void fvoCheckBombPlanted(const char* text) {
    if (text == nullptr || std::strcmp(text, ctxBombPlantedRadio) != 0) return;
    vclBot.vboBombPlanted = true;
    if (!vclBotControl.vboSilentWalk || !vclBotControl.vboWalkPhase) return;
    vclBotControl.fvoBombPlanted(fflGetCvarFloat("mp_c4timer") + cflBombRunExtra);
}

bool fboBotAimOn() {
    return vclBotControl.vboAimFix;
}

int finGetBotSkill(int index) {
    return vclBotControl.finGetSkill(index);
}

void fvoBotMoneyMsg_End(const tclMessage&) {}

void fvoBotScreenFadeMsg_End(const tclMessage&) {}
