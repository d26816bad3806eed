/*
 * Turns one tick counter into the engine's seconds, the library's milliseconds and, with real
 * time, the steady-clock moment each frame is due. fvoReset must run first, since it sets the
 * frame rate every conversion divides by and the start each due moment is added to.
 */
#include "devserver/virtual_clock.h"

#include <thread>

void tclVirtualClock::fvoReset(int fps, bool realTime) {
    // A rate of zero or below falls back to 100, so no conversion divides by zero.
    vinFps = fps > 0 ? fps : 100;
    vboRealTime = realTime;
    vinTick = 0;
    vinMapStartTick = 0;
    vstStart = std::chrono::steady_clock::now();
}

void tclVirtualClock::fvoTick() {
    ++vinTick;
}

float tclVirtualClock::fflMapTime() const {
    // Example: fps 100, tick 250, map start tick 50 gives 1.0 + 200 / 100 = 3.0.
    return cflMapStartTime +
           static_cast<float>(static_cast<double>(vinTick - vinMapStartTick) / vinFps);
}

float tclVirtualClock::fflServerTime() const {
    return static_cast<float>(static_cast<double>(vinTick) / vinFps);
}

unsigned int tclVirtualClock::finMilliseconds() const {
    return static_cast<unsigned int>(vinTick * 1000 / vinFps);
}

void tclVirtualClock::fvoWaitForFrame() const {
    if (!vboRealTime) return;
    std::this_thread::sleep_until(fstNextFrameDue());
}

std::chrono::steady_clock::time_point tclVirtualClock::fstNextFrameDue() const {
    return vstStart + std::chrono::microseconds(vinTick * 1000000 / vinFps);
}

void tclVirtualClock::fvoResumeRealTime() {
    // The start at which the next frame would be due one frame from now.
    const auto start = std::chrono::steady_clock::now() -
                       std::chrono::microseconds((vinTick - 1) * 1000000 / vinFps);
    // The start only ever moves earlier: a clock that ran ahead gets its next frame one frame from
    // now, while one behind keeps its old start and so runs its owed frames at once.
    if (start < vstStart) vstStart = start;
}
