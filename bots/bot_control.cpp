#include "bots/bot_control.h"

#include "engine/engine_tables.h"
#include "players/player_util.h"

tclBotControl vclBotControl;

void tclBotControl::fvoMoneyHandler(const tclMessage&) {}

void tclBotControl::fvoScreenFadeHandler(const tclMessage&) {}

void tclBotControl::fvoFilterTraceLine(const float* start, const float* end, int noMonsters,
                                       edict_t* skip, TraceResult* result) {
    vstEngineFuncs.pfnTraceLine(start, end, noMonsters, skip, result);
    if (vclPlayerUtil.vinHeadshotMode != cinHeadshotOff) vclPlayerUtil.fvoApplyHeadshotMode(result);
}
