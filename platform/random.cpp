#include "platform/random.h"

#include <cstdint>

namespace {
constexpr std::uint64_t cinStateAtLoad = 0x853c49e6748fea9bULL;
std::uint64_t vinRandomState = cinStateAtLoad;
}  // namespace

void fvoResetRandom() {
    vinRandomState = cinStateAtLoad;
}

void fvoSeedRandom(unsigned int seed) {
    vinRandomState = cinStateAtLoad ^ (static_cast<std::uint64_t>(seed) << 1);
    finRandom();
}

// A 64-bit linear congruential step, read from its high bits: plenty for game randomness
// and the same sequence on every platform.
int finRandom() {
    vinRandomState = vinRandomState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>(vinRandomState >> 33);
}
