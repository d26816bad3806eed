// The benchmarks' own entries into the library they load: they switch the head-shot rule, the
// bot damage reduction and the bot system, which otherwise only commands (not built yet) reach.
// Only the benchmarks' form of the library has them.
#include "bots/bot_manager.h"
#include "platform/exports.h"
#include "players/player_util.h"
#include "weapons/weapon_table.h"

ZORV_EXPORT void ZorvBench_SetHeadshotMode(int mode) {
    vclPlayerUtil.fvoSetHeadshotMode(mode);
}

ZORV_EXPORT void ZorvBench_SetBotDamageReduction(float share) {
    vclWeapon.fvoSetBotDamageReduction(share);
}

// The program's own bots for "zorvbot"; the fake clients present count as bots in the game at
// once, as the watch finds within 3 s.
ZORV_EXPORT void ZorvBench_SetBotSystem(const char* keyword) {
    vclBot.fboSetBotSystem(keyword != nullptr ? keyword : "");
    vclBot.vboBotsInGame = vclBot.finGetBotSystem() != cinBotSystemNone;
}
