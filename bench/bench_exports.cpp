// The benchmarks' own entry into the library they load: it switches the head-shot rule, which
// otherwise only a command (not built yet) reaches. Only the benchmarks' form of the library
// has it.
#include "platform/exports.h"
#include "players/player_util.h"

ZORV_EXPORT void ZorvBench_SetHeadshotMode(int mode) {
    vclPlayerUtil.fvoSetHeadshotMode(mode);
}
