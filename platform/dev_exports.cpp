// Entries of the development form of the library, with which the development server drives
// the library's clock and random numbers. The release form has neither.
#include "platform/clock.h"
#include "platform/exports.h"
#include "platform/random.h"

ZORV_EXPORT void ZorvDev_SetClock(unsigned int (*source)(void)) {
    fvoSetClockSource(source);
}

ZORV_EXPORT void ZorvDev_SetRandomSeed(unsigned int seed) {
    fvoSeedRandom(seed);
}
