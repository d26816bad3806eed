// The benchmarks' own entries into the library they load: they switch the head-shot rule and
// the bot damage reduction, which otherwise only commands (not built yet) reach. Only the
// benchmarks' form of the library has them.
#include "platform/exports.h"
#include "players/player_util.h"
#include "weapons/weapon_table.h"

ZORV_EXPORT void ZorvBench_SetHeadshotMode(int mode) {
    vclPlayerUtil.fvoSetHeadshotMode(mode);
}

ZORV_EXPORT void ZorvBench_SetBotDamageReduction(float share) {
    vclWeapon.fvoSetBotDamageReduction(share);
}
