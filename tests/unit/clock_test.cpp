/*
 * Tests the clock: a 32-bit raw millisecond reading extended into a 64-bit time that keeps rising
 * when the raw counter starts again, the platform source read through an injected function, and
 * timers counting down in seconds on that clock. Each test resets the program and points the clock
 * at a hand-set counter, so time moves only when a test writes it.
 */
#include "base/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "hooks/library_entry.h"
#include "platform/clock.h"
#include "program/program.h"

namespace {

// The only time source during these tests; SetUp hands finFakeMs to fvoSetClockSource.
unsigned int vinFakeMs = 0;
unsigned int finFakeMs() {
    return vinFakeMs;
}

// What each fall of the raw reading adds: after 100, a raw 50 reads as cinWrap + 50.
constexpr std::int64_t cinWrap = 2147483648LL;

// Time is driven by hand; the library-wide clock starts from load state in every test.
class ClockTest : public testing::Test {
protected:
    void SetUp() override {
        // Resetting before installing the fake source gives every test the load-time clock, and
        // TearDown resets again so no fake state reaches the next test.
        fvoResetProgram();
        vinFakeMs = 0;
        fvoSetClockSource(&finFakeMs);
    }
    void TearDown() override { fvoResetProgram(); }
};

TEST_F(ClockTest, ExtendsTheRawReadingAcrossRestartsAndNeverGoesBack) {
    tclClock clock;
    const struct {
        std::int32_t raw;
        std::int64_t expected;
    } steps[] = {
        {0, 0},
        {100, 100},
        {100, 100},
        {-1, 100},  // no measurement: the clock stays where it was
        {50, cinWrap + 50},
        {2147483647, cinWrap + 2147483647},
        {10, 2 * cinWrap + 10},
        {-2147483647 - 1, 2 * cinWrap + 10},
        {10, 2 * cinWrap + 10},
        {11, 2 * cinWrap + 11},
    };
    std::int64_t previous = 0;
    for (const auto& step : steps) {
        // A negative raw counts as no measurement, yet finLastReading still reports it; the next
        // raw 10 is compared with the last real reading, 10, so it is not taken as a restart.
        const std::int64_t now = clock.finAdvance(step.raw);
        EXPECT_EQ(now, step.expected) << "raw " << step.raw;
        EXPECT_EQ(clock.finLastReading(), step.raw);
        EXPECT_GE(now, previous) << "raw " << step.raw;
        previous = now;
    }
}

TEST_F(ClockTest, ReadsThePlatformSource) {
    tclClock clock;
    vinFakeMs = 2147483000;
    EXPECT_EQ(clock.finGetMilliseconds(), 2147483000);
    vinFakeMs = 700;
    // 700 is below the previous 2147483000, so it reads as a restart; the same raw read again adds
    // nothing.
    EXPECT_EQ(clock.finGetMilliseconds(), cinWrap + 700);
    EXPECT_EQ(clock.finGetMilliseconds(), cinWrap + 700);
}

TEST_F(ClockTest, NewAndClearedTimersAreExpired) {
    tstTimer timer;
    EXPECT_EQ(timer.fflRemaining(), 0.0);
    EXPECT_TRUE(timer.fboExpired());

    vinFakeMs = 5000;
    timer.fvoStart(10.0);
    EXPECT_FALSE(timer.fboExpired());
    timer.fvoClear();
    EXPECT_EQ(timer.vflStart, 0.0);
    EXPECT_EQ(timer.vflEnd, 0.0);
    EXPECT_EQ(timer.fflRemaining(), 0.0);
    EXPECT_TRUE(timer.fboExpired());
}

TEST_F(ClockTest, TimersOfNoLengthAreExpiredAtOnce) {
    vinFakeMs = 4000;
    // Zero, negative and NaN lengths all give a timer that has already run out.
    for (const double seconds : {0.0, -3.0, -0.001, std::numeric_limits<double>::quiet_NaN()}) {
        tstTimer timer;
        timer.fvoStart(seconds);
        EXPECT_EQ(timer.fflRemaining(), 0.0) << seconds;
        EXPECT_TRUE(timer.fboExpired()) << seconds;
    }
}

TEST_F(ClockTest, TimerCountsDownToZeroAndStaysThere) {
    vinFakeMs = 1000;
    tstTimer timer;
    timer.fvoStart(2.5);
    // Timer fields are in seconds: 1000 ms gives a start of 1.0 and an end of 1.0 + 2.5.
    EXPECT_DOUBLE_EQ(timer.vflStart, 1.0);
    EXPECT_DOUBLE_EQ(timer.vflEnd, 3.5);

    const struct {
        unsigned int ms;
        double remaining;
        bool expired;
    } steps[] = {
        {1000, 2.5, false}, {2000, 1.5, false}, {3499, 0.001, false},
        {3500, 0.0, true},  {3501, 0.0, true},  {900000, 0.0, true},
    };
    for (const auto& step : steps) {
        vinFakeMs = step.ms;
        EXPECT_NEAR(timer.fflRemaining(), step.remaining, 1e-9) << "at " << step.ms;
        EXPECT_GE(timer.fflRemaining(), 0.0);
        EXPECT_EQ(timer.fboExpired(), step.expired) << "at " << step.ms;
    }

    // Starting again counts from now.
    timer.fvoStart(1.0);
    EXPECT_NEAR(timer.fflRemaining(), 1.0, 1e-9);
    EXPECT_FALSE(timer.fboExpired());
}

TEST_F(ClockTest, TimerRunningAcrossARestartRunsOutOnTime) {
    vinFakeMs = 2147482000;
    tstTimer timer;
    timer.fvoStart(3.0);  // runs out at 2147485000 ms
    const double end = timer.vflEnd;

    // The raw reading starts again at 0; 2147485000 ms is now raw 1352.
    vinFakeMs = 500;
    // Now is cinWrap + 500 = 2147484148 ms, so 852 ms remain until the end at 2147485000.
    EXPECT_NEAR(timer.fflRemaining(), 0.852, 1e-6);
    EXPECT_FALSE(timer.fboExpired());
    vinFakeMs = 1351;
    EXPECT_FALSE(timer.fboExpired());
    vinFakeMs = 1352;
    // The timer counts as run out once now reaches its end exactly, as at 3500 above.
    EXPECT_TRUE(timer.fboExpired());
    EXPECT_EQ(timer.vflEnd, end);
}

}  // namespace
