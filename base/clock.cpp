#include "base/clock.h"

#include "base/header_constants.h"
#include "platform/clock.h"

std::int64_t tclClock::finGetMilliseconds() {
    // The platform reading is already reduced below 2147483648, so it fits a signed 32 bits.
    return finAdvance(static_cast<std::int32_t>(finRawMilliseconds()));
}

std::int64_t tclClock::finAdvance(std::int32_t raw) {
    vinLastReading = raw;
    if (raw < 0 || raw == vinPreviousReading) return vinTime;
    // A smaller reading can only mean that the 31-bit count started again at 0.
    if (raw < vinPreviousReading) vinWrapOffset += cinClockWrap;
    vinPreviousReading = raw;
    vinTime = static_cast<std::int64_t>(raw) + vinWrapOffset;
    return vinTime;
}

tstHeldTime vstHeldTime;

double fflReadSeconds() {
    const double seconds = static_cast<double>(vclClock.finGetMilliseconds()) / cflMsPerSecond;
    if (vstHeldTime.vboHeld) {
        vstHeldTime.vboTaken = true;
        vstHeldTime.vflSeconds = seconds;
    }
    return seconds;
}

void fvoHoldTime() {
    fvoHoldClockReading();
    vstHeldTime = {true, false, 0.0};
}

void fvoReleaseTime() {
    fvoReleaseClockReading();
    vstHeldTime = {};
}

bool fboTimeHeld() {
    return vstHeldTime.vboHeld;
}

void tstTimer::fvoClear() {
    vflStart = 0.0;
    vflEnd = 0.0;
}
