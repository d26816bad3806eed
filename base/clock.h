// The library-wide millisecond clock and the countdown timers that read it. The clock runs
// on real time since load, not on the engine's game time, so timers go on across map changes
// and while the game is paused.
#pragma once

#include <cstdint>

class tclClock {
public:
    constexpr tclClock() = default;

    // Milliseconds since load, extended past the 31-bit reading's restarts; never smaller than
    // the value of the previous call.
    std::int64_t finGetMilliseconds();

    // One step of the clock for a given raw reading. A negative reading means no measurement
    // and leaves the clock where it was.
    std::int64_t finAdvance(std::int32_t raw);

    // The raw reading of the latest call, whatever it was.
    std::int32_t finLastReading() const { return vinLastReading; }

private:
    std::int32_t vinLastReading = 0;
    // The latest non-negative reading that moved the clock.
    std::int32_t vinPreviousReading = 0;
    std::int64_t vinTime = 0;
    // 2147483648 for every restart of the raw reading seen.
    std::int64_t vinWrapOffset = 0;
};

extern tclClock& vclClock;

// Between these two, the clock is read once and every timer counts from that moment: a frame
// of the game, or a bot's move corrected outside one, looks at many timers.
void fvoHoldTime();
void fvoReleaseTime();
bool fboTimeHeld();

// The held moment in seconds, once a timer has read it.
struct tstHeldTime {
    bool vboHeld = false;
    bool vboTaken = false;
    double vflSeconds = 0.0;
};
extern tstHeldTime vstHeldTime;

// The clock's time in seconds, read from the platform.
double fflReadSeconds();
inline double fflNowSeconds() {
    return vstHeldTime.vboTaken ? vstHeldTime.vflSeconds : fflReadSeconds();
}

// A countdown on vclClock, kept by value in its owner; nothing calls it back. Both fields 0
// means cleared, and a cleared timer counts as expired.
struct tstTimer {
    double vflStart = 0.0;
    double vflEnd = 0.0;

    constexpr tstTimer() = default;

    // Any number of seconds is accepted; 0 or less gives a timer that is expired at once.
    void fvoStart(double seconds) {
        vflStart = fflNowSeconds();
        vflEnd = vflStart + seconds;
    }
    void fvoClear();
    // Seconds left; never below 0.
    double fflRemaining() const {
        const double remaining = vflEnd - fflNowSeconds();
        // Written as "not above 0" so that a timer started with NaN seconds reads 0 as well.
        return remaining > 0.0 ? remaining : 0.0;
    }
    bool fboExpired() const { return fboExpiredAt(fflNowSeconds()); }
    // The same at a moment read before, for code that looks at many timers in a held moment.
    void fvoStartAt(double now, double seconds) {
        vflStart = now;
        vflEnd = now + seconds;
    }
    double fflRemainingAt(double now) const {
        const double remaining = vflEnd - now;
        return remaining > 0.0 ? remaining : 0.0;
    }
    bool fboExpiredAt(double now) const { return !(vflEnd - now > 0.0); }
};
