/*
 * Returns monotonic milliseconds since the library loaded, reduced modulo 2147483648 so that every
 * reading fits in 31 bits. finRawMilliseconds reads the replaceable source directly unless a hold
 * is open. During a hold, the first reading after fvoHoldClockReading is cached and returned until
 * fvoReleaseClockReading. fvoSetClockSource swaps the source, and null restores the steady one.
 */
#include "platform/clock.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <chrono>
#endif

namespace {

#if defined(_WIN32)
// The system's millisecond tick count, which never goes back and does not wrap in practice.
const ULONGLONG vinLoadTicks = GetTickCount64();

unsigned int finSteadyMilliseconds() {
    return static_cast<unsigned int>((GetTickCount64() - vinLoadTicks) % 2147483648ULL);
}
#else
using tclSteady = std::chrono::steady_clock;

// Set when the library is loaded; the readings count from here.
const tclSteady::time_point vstLoadTime = tclSteady::now();

unsigned int finSteadyMilliseconds() {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(tclSteady::now() - vstLoadTime);
    return static_cast<unsigned int>(static_cast<unsigned long long>(elapsed.count()) %
                                     2147483648ULL);
}
#endif

tfnClockSource vfnClockSource = &finSteadyMilliseconds;

bool vboReadingHeld = false;
bool vboHeldReadingTaken = false;
unsigned int vinHeldReading = 0;

}  // namespace

unsigned int finRawMilliseconds() {
    // A replaced source may return any unsigned value, so the reduction is repeated here:
    // 4294967295 becomes 2147483647.
    if (!vboReadingHeld) return vfnClockSource() % 2147483648U;
    // Taken lazily: a hold opened and released without any reading never calls the source.
    if (!vboHeldReadingTaken) {
        vinHeldReading = vfnClockSource() % 2147483648U;
        vboHeldReadingTaken = true;
    }
    return vinHeldReading;
}

void fvoHoldClockReading() {
    vboReadingHeld = true;
    vboHeldReadingTaken = false;
}

void fvoReleaseClockReading() {
    vboReadingHeld = false;
}

void fvoSetClockSource(tfnClockSource source) {
    vfnClockSource = source != nullptr ? source : &finSteadyMilliseconds;
}
