#include "services/clock.h"

#include "engine/header_constants.h"
#include "platform/clock.h"

std::int64_t tclClock::finGetMilliseconds() {
    // The platform reading is already reduced below 2147483648, so it fits a signed 32 bits.
    return finAdvance(static_cast<std::int32_t>(finRawMilliseconds()));
}

std::int64_t tclClock::finAdvance(std::int32_t raw) {
    vinLastReading = raw;
    if (raw < 0 || raw == vinPreviousReading) return vinTime;
    // A smaller reading can only mean that the 31-bit count started again at 0.
    if (raw < vinPreviousReading) vinWrapOffset += cflClockWrap;
    vinPreviousReading = raw;
    vinTime = static_cast<std::int64_t>(raw) + vinWrapOffset;
    return vinTime;
}

namespace {

double fflNowSeconds() {
    return static_cast<double>(vclClock.finGetMilliseconds()) / cflMsPerSecond;
}

}  // namespace

void tstTimer::fvoStart(double seconds) {
    vflStart = fflNowSeconds();
    vflEnd = vflStart + seconds;
}

void tstTimer::fvoClear() {
    vflStart = 0.0;
    vflEnd = 0.0;
}

double tstTimer::fflRemaining() const {
    const double remaining = vflEnd - fflNowSeconds();
    // Written as "not above 0" so that a timer started with NaN seconds reads 0 as well.
    return remaining > 0.0 ? remaining : 0.0;
}

bool tstTimer::fboExpired() const {
    return !(fflRemaining() > 0.0);
}
