#include "platform/random.h"

#include <cstdint>

namespace {
std::uint64_t vinRandomState = 0x853c49e6748fea9bULL;
}

void fvoSeedRandom(unsigned int seed) {
    vinRandomState = 0x853c49e6748fea9bULL ^ (static_cast<std::uint64_t>(seed) << 1);
    finRandom();
}

// A 64-bit linear congruential step, read from its high bits: plenty for game randomness
// and the same sequence on every platform.
int finRandom() {
    vinRandomState = vinRandomState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>(vinRandomState >> 33);
}
