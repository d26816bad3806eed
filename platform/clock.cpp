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

}  // namespace

unsigned int finRawMilliseconds() {
    return vfnClockSource() % 2147483648U;
}

void fvoSetClockSource(tfnClockSource source) {
    vfnClockSource = source != nullptr ? source : &finSteadyMilliseconds;
}
