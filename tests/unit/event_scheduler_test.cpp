/*
 * Checks the event scheduler and its argument list. The scheduler reads a hand-moved millisecond
 * clock installed with fvoSetClockSource. Its nothrow allocations can be made to fail one at a
 * time through a replacement operator new. Handlers push what they see into vstRunOrder, and the
 * tests compare that against the expected order. An event is built either step by step
 * (fboNewEvent, fboSetArgCount, the setters, fvoSetHandler, fvoSetDelay, then fboCommitEvent) or
 * in one fboScheduleEvent call. The tests cover run order, ids, dropping, delay clamping, clock
 * restarts and the typed slots of tclArgList.
 */
#include "base/event_scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "hooks/library_entry.h"
#include "platform/clock.h"
#include "program/program.h"
#include "services/hud_messenger.h"

namespace {

// The nothrow allocation that many allocations from now fails (0: the next one); -1: none.
int vinFailNothrowIn = -1;

// Counts down on each nothrow allocation and fails the one where it reaches 0; after that it sits
// at -1. With a start of 1, the first allocation passes (1 to 0) and the second fails (0 to -1).
bool fboFailThisAllocation() {
    if (vinFailNothrowIn < 0) return false;
    return vinFailNothrowIn-- == 0;
}

}  // namespace

// The scheduler takes its memory without exceptions; these let a test refuse it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // When no failure is due, the allocation goes to the throwing operator new, and any exception
    // is turned into a null return to keep the nothrow contract.
    if (fboFailThisAllocation()) return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (fboFailThisAllocation()) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

// The scheduler's clock reads this value, so time moves only when a test assigns it.
unsigned int vinFakeMs = 0;
unsigned int finFakeMs() {
    return vinFakeMs;
}

// What the handlers saw, in the order they ran.
std::vector<int> vstRunOrder;
// Plain-function handlers have no fixture access, so they reach the scheduler under test through
// this pointer; it is set only while a fixture test runs.
tclEventSched* vcl_ptrSched = nullptr;

void fvoRecordTag(tclArgList* args) {
    vstRunOrder.push_back(args->finGetIntByName("tag"));
}

// Each scheduler test gets a fresh queue, a scheduler clock and id counter as at load, and a
// clock it moves by hand.
class EventSchedTest : public testing::Test {
protected:
    // The program is reset before the fake clock is installed, and the clock starts at 1000 ms so
    // delays can be added to a nonzero time.
    void SetUp() override {
        fvoResetProgram();
        vinFakeMs = 1000;
        fvoSetClockSource(&finFakeMs);
        vstRunOrder.clear();
        vcl_ptrSched = &vclSched;
    }
    void TearDown() override {
        vcl_ptrSched = nullptr;
        fvoResetProgram();
    }

    // Commits an event that records its tag; a negative delay is left unset.
    void fvoCommitTagged(int tag, float delay) {
        ASSERT_TRUE(vclSched.fboNewEvent());
        ASSERT_TRUE(vclSched.fboSetArgCount(1));
        vclSched.fvoSetArgInt(0, tag, "tag");
        vclSched.fvoSetHandler(&fvoRecordTag);
        // A negative delay skips fvoSetDelay, which tests the scheduler's default of running at
        // once.
        if (delay >= 0.0f) vclSched.fvoSetDelay(delay);
        ASSERT_TRUE(vclSched.fboCommitEvent());
    }

    // Ticks n times and answers the tags that ran.
    std::vector<int> fstTick(int n) {
        // Clearing vstRunOrder first means the answer holds only the tags of these ticks.
        vstRunOrder.clear();
        for (int i = 0; i < n; ++i) vclSched.fvoTick();
        return vstRunOrder;
    }

    tclEventSched vclSched;
};

using Tags = std::vector<int>;

// All three are due at 1000 + 1000 = 2000 ms. At 1999 nothing runs; from 2000 each tick runs one
// event, in commit order.
TEST_F(EventSchedTest, EqualDueTimesRunInCommitOrderOnePerTick) {
    fvoCommitTagged(1, 1.0f);
    fvoCommitTagged(2, 1.0f);
    fvoCommitTagged(3, 1.0f);
    vinFakeMs = 1999;
    EXPECT_EQ(fstTick(3), Tags{});
    vinFakeMs = 2000;
    EXPECT_EQ(fstTick(1), Tags{1});
    EXPECT_EQ(fstTick(1), Tags{2});
    EXPECT_EQ(fstTick(1), Tags{3});
    EXPECT_EQ(fstTick(1), Tags{});
}

// From 1000 ms, the due times are 1: 11000, 2: 6000, 3: 1000, 4: 8000, 5: 6000. At 6000 the third
// tick finds event 4 at the head, not yet due, and runs nothing more.
TEST_F(EventSchedTest, RunsByDueTimeAndOnlyTheHeadIsTested) {
    fvoCommitTagged(1, 10.0f);
    fvoCommitTagged(2, 5.0f);
    fvoCommitTagged(3, -1.0f);  // delay never set: due at once
    fvoCommitTagged(4, 7.0f);
    fvoCommitTagged(5, 5.0f);
    EXPECT_EQ(fstTick(2), Tags{3});
    vinFakeMs = 6000;
    EXPECT_EQ(fstTick(3), (Tags{2, 5}));
    vinFakeMs = 30000;
    EXPECT_EQ(fstTick(5), (Tags{4, 1}));
}

// The empty event still takes the first tick: it leaves the queue without any call, and tag 7 runs
// on the next tick.
TEST_F(EventSchedTest, EventWithoutHandlerOrArgumentsIsTakenOffTheQueue) {
    ASSERT_TRUE(vclSched.fboNewEvent());
    ASSERT_TRUE(vclSched.fboCommitEvent());
    fvoCommitTagged(7, 0.0f);
    EXPECT_EQ(fstTick(1), Tags{});
    EXPECT_EQ(fstTick(1), Tags{7});
}

// Re-arms itself with delay 0 while its count lasts, and tries to tick from inside.
void fvoReArmAndTick(tclArgList* args) {
    const int remaining = args->finGetIntByName("remaining");
    vstRunOrder.push_back(remaining);
    if (remaining > 0 && vcl_ptrSched->fboNewEvent()) {
        vcl_ptrSched->fboSetArgCount(1);
        vcl_ptrSched->finAddArgInt(remaining - 1, "remaining");
        vcl_ptrSched->fvoSetHandler(&fvoReArmAndTick);
        vcl_ptrSched->fvoSetDelay(0.0f);
        vcl_ptrSched->fboCommitEvent();
    }
    vcl_ptrSched->fvoTick();
}

// Each outer tick runs exactly one generation: 2, then 1, then 0. Once the count is 0 nothing is
// re-armed, and the queue is empty.
TEST_F(EventSchedTest, HandlerReArmsForALaterTickAndCannotTickItself) {
    ASSERT_TRUE(vclSched.fboNewEvent());
    vclSched.fboSetArgCount(1);
    vclSched.finAddArgInt(2, "remaining");
    vclSched.fvoSetHandler(&fvoReArmAndTick);
    ASSERT_TRUE(vclSched.fboCommitEvent());

    EXPECT_EQ(fstTick(1), Tags{2});
    EXPECT_EQ(fstTick(1), Tags{1});
    EXPECT_EQ(fstTick(1), Tags{0});
    EXPECT_EQ(fstTick(1), Tags{});
}

// fvoCommitTagged calls fboNewEvent again, which throws away the uncommitted event with its two
// arguments, so only tag 2 is ever queued.
TEST_F(EventSchedTest, SecondNewEventDiscardsTheUncommittedOne) {
    ASSERT_TRUE(vclSched.fboNewEvent());
    vclSched.fboSetArgCount(2);
    vclSched.fvoSetArgInt(0, 1, "tag");
    vclSched.fvoSetArgString(1, "held by the discarded event only", "text");
    vclSched.fvoSetHandler(&fvoRecordTag);
    fvoCommitTagged(2, 0.0f);
    EXPECT_EQ(fstTick(3), Tags{2});
}

// vinEventIdCounter is set to INT_MAX - 1 so the next id is INT_MAX; after that, ids stay at 0
// instead of wrapping negative.
TEST_F(EventSchedTest, EventIdsCountFromOneAndStopAtTheTop) {
    for (int expected : {1, 2, 3}) {
        ASSERT_TRUE(vclSched.fboNewEvent());
        EXPECT_EQ(vclSched.finGetLastId(), expected);
    }
    vinEventIdCounter = INT_MAX - 1;
    for (int expected : {INT_MAX, 0, 0}) {
        ASSERT_TRUE(vclSched.fboNewEvent());
        EXPECT_EQ(vclSched.finGetLastId(), expected);
    }
}

// In both rounds there is no pending event, so every setter is ignored, the adders answer -1 and
// commit answers false. Only the event committed in between, tag 9, runs.
TEST_F(EventSchedTest, ProducerCallsWithoutAPendingEventDoNothing) {
    // Before any event, and again once the pending event has been committed.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(vclSched.fboSetArgCount(0));
        EXPECT_FALSE(vclSched.fboSetArgCount(-4));
        EXPECT_FALSE(vclSched.fboSetArgCount(3));
        vclSched.fvoSetArgInt(0, 5, "tag");
        EXPECT_EQ(vclSched.finAddArgInt(5, "tag"), -1);
        EXPECT_EQ(vclSched.finAddArgString("x", "tag"), -1);
        vclSched.fvoSetHandler(&fvoRecordTag);
        vclSched.fvoSetDelay(1.0f);
        EXPECT_FALSE(vclSched.fboCommitEvent());
        if (round == 0) fvoCommitTagged(9, 0.0f);
    }
    EXPECT_EQ(fstTick(2), Tags{9});
}

// Copies every argument of the event so the test can look at them after the tick.
struct tstSeen {
    int count = -1;
    char c = 0;
    bool b = false;
    short s = 0;
    unsigned short us = 0;
    int i = 0;
    float f = 0.0f;
    edict_t* entity = nullptr;
    std::string text;
    int wrongTypeInt = -1;
    std::string wrongTypeText = "unset";
} vstSeen;

// Two reads use the wrong type on purpose: slot 7 holds the string and slot 4 holds the int.
void fvoCopyArguments(tclArgList* args) {
    vstSeen.count = args->finGetCount();
    vstSeen.c = args->finGetChar(0);
    vstSeen.b = args->fboGetBool(1);
    vstSeen.s = args->finGetShort(2);
    vstSeen.us = args->finGetUShort(3);
    vstSeen.i = args->finGetIntByName("userid");
    vstSeen.f = args->fflGetFloat(5);
    vstSeen.entity = args->fptGetEntity(6);
    vstSeen.text = args->ftxGetStringByName("command");
    vstSeen.wrongTypeInt = args->finGetInt(7);
    vstSeen.wrongTypeText = args->ftxGetString(4);
}

// The eight arguments both ways of queuing give: 'x', true, -32768, 65535, 17, 2.5, the
// entity and "say hello"; a read of the wrong type gives 0 or "".
void fvoExpectEightArguments(const edict_t* entity) {
    EXPECT_EQ(vstSeen.count, 8);
    EXPECT_EQ(vstSeen.c, 'x');
    EXPECT_TRUE(vstSeen.b);
    EXPECT_EQ(vstSeen.s, -32768);
    EXPECT_EQ(vstSeen.us, 65535);
    EXPECT_EQ(vstSeen.i, 17);
    EXPECT_EQ(vstSeen.f, 2.5f);
    EXPECT_EQ(vstSeen.entity, entity);
    EXPECT_EQ(vstSeen.text, "say hello");
    EXPECT_EQ(vstSeen.wrongTypeInt, 0);
    EXPECT_EQ(vstSeen.wrongTypeText, "");
}

TEST_F(EventSchedTest, HandlerReceivesEveryArgumentType) {
    edict_t entity{};
    vstSeen = tstSeen{};
    ASSERT_TRUE(vclSched.fboNewEvent());
    ASSERT_TRUE(vclSched.fboSetArgCount(8));
    vclSched.fvoSetArgChar(0, 'x', "c");
    vclSched.fvoSetArgBool(1, true, "b");
    vclSched.fvoSetArgShort(2, -32768, "s");
    vclSched.fvoSetArgUShort(3, 65535, "us");
    vclSched.fvoSetArgInt(4, 17, "userid");
    vclSched.fvoSetArgFloat(5, 2.5f, "f");
    vclSched.fvoSetArgEntity(6, &entity, "entity");
    // The add call fills the first free slot, 7. The list is then full, so the next add answers
    // -1.
    EXPECT_EQ(vclSched.finAddArgString("say hello", "command"), 7);
    EXPECT_EQ(vclSched.finAddArgInt(1, "full"), -1);
    vclSched.fvoSetHandler(&fvoCopyArguments);
    ASSERT_TRUE(vclSched.fboCommitEvent());
    vclSched.fvoTick();

    fvoExpectEightArguments(&entity);
}

// The one call takes the first free slot for each argument, in list order, so the indices match
// the step-by-step test. A delay of 2 s from 1000 ms makes the event due at 3000.
TEST_F(EventSchedTest, OneCallQueuesHandlerArgumentsAndDelay) {
    edict_t entity{};
    vstSeen = tstSeen{};
    const std::string command = "say hello";
    const int before = vclSched.finGetLastId();
    ASSERT_TRUE(
        vclSched.fboScheduleEvent(&fvoCopyArguments, 2.0f,
                                  {fstArgChar('x'), fstArgBool(true), fstArgShort(-32768),
                                   fstArgUShort(65535), fstArgInt(17, "userid"), fstArgFloat(2.5f),
                                   fstArgEntity(&entity), fstArgString(command, "command")}));
    // fboScheduleEvent draws an id just as fboNewEvent does.
    EXPECT_EQ(vclSched.finGetLastId(), before + 1);
    vinFakeMs = 2999;
    vclSched.fvoTick();
    EXPECT_EQ(vstSeen.count, -1);
    vinFakeMs = 3000;
    vclSched.fvoTick();

    fvoExpectEightArguments(&entity);
}

// Without memory for the event or for its arguments the call answers false and queues nothing;
// an event being built step by step stays as it was.
TEST_F(EventSchedTest, RefusedEventIsReportedAndNothingIsQueued) {
    // failing 0 refuses the first nothrow allocation, which is the event itself; failing 1 lets
    // the event through and refuses the next one, its arguments.
    const struct {
        const char* label;
        int failing;
        bool withArguments;
    } cases[] = {{"event", 0, true}, {"event without arguments", 0, false}, {"arguments", 1, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(vclSched.fboNewEvent());
        vclSched.fboSetArgCount(1);
        vclSched.fvoSetArgInt(0, 2, "tag");
        vclSched.fvoSetHandler(&fvoRecordTag);
        vinFailNothrowIn = c.failing;
        const bool scheduled =
            c.withArguments ? vclSched.fboScheduleEvent(&fvoRecordTag, 0.0f, {fstArgInt(1, "tag")})
                            : vclSched.fboScheduleEvent(&fvoRecordTag, 0.0f);
        // Allocation is restored before the commit, so the pending event built above can be queued
        // and shown to run as tag 2, alone.
        vinFailNothrowIn = -1;
        EXPECT_FALSE(scheduled) << c.label;
        EXPECT_TRUE(vclSched.fboCommitEvent()) << c.label;
        EXPECT_EQ(fstTick(3), Tags{2}) << c.label;
    }
}

// A producer called while an event is built step by step schedules its own event beside it.
TEST(EventSchedProducerTest, ProducerCalledWhileBuildingLeavesThePendingEventAlone) {
    // This test has no fixture, so it uses the program-wide scheduler and messenger with the real
    // clock, and drops its own events so none are left queued.
    ASSERT_TRUE(vclEventSched.fboNewEvent());
    vclEventSched.fvoSetHandler(&fvoRecordTag);
    vclHudMessenger.fvoScheduleMessage("status", "scheduled while building", 30.0f);
    EXPECT_TRUE(vclEventSched.fboCommitEvent());
    EXPECT_EQ(vclEventSched.finDropEvents(&fvoRecordTag), 1);
    // The count is tested as at least one, so the messenger may queue more than one event.
    EXPECT_GE(vclEventSched.finDropEvents(&fvoHudMessageEvent), 1);
}

void fvoOtherTag(tclArgList* args) {
    // The tag is negated so runs of this handler can be told apart from fvoRecordTag in one list.
    vstRunOrder.push_back(-args->finGetIntByName("tag"));
}

// Dropping takes exactly one handler's events; the rest keep their order, and the queue goes on
// appending and inserting as before.
TEST_F(EventSchedTest, DropTakesOneHandlersEventsAndKeepsTheRest) {
    // Tags that are multiples of 3 (3 to 39, 13 of them) go to fvoOtherTag, and each event is due
    // tag % 7 seconds after 1000 ms.
    for (int tag = 1; tag <= 40; ++tag) {
        const tfnEventHandler handler = tag % 3 == 0 ? &fvoOtherTag : &fvoRecordTag;
        ASSERT_TRUE(vclSched.fboScheduleEvent(handler, static_cast<float>(tag % 7),
                                              {fstArgInt(tag, "tag")}));
    }
    EXPECT_EQ(vclSched.finDropEvents(&fvoOtherTag), 13);
    EXPECT_EQ(vclSched.finDropEvents(&fvoOtherTag), 0);
    ASSERT_TRUE(vclSched.fboScheduleEvent(&fvoRecordTag, 9.0f, {fstArgInt(100, "tag")}));
    ASSERT_TRUE(vclSched.fboScheduleEvent(&fvoRecordTag, 0.5f, {fstArgInt(101, "tag")}));
    ASSERT_TRUE(vclSched.fboScheduleEvent(&fvoRecordTag, 3.0f, {fstArgInt(102, "tag")}));

    // The expected order groups by due second with commit order inside each group. 101 is due at
    // 1500, after the group at 1000. 102 is due at 4000 and follows the earlier-committed events
    // of that second. 100 is due at 10000, last. That makes 30 events, and 40 ticks drain them.
    Tags expected;
    for (int seconds = 0; seconds < 7; ++seconds) {
        for (int tag = 1; tag <= 40; ++tag) {
            if (tag % 7 == seconds && tag % 3 != 0) expected.push_back(tag);
        }
        if (seconds == 0) expected.push_back(101);
        if (seconds == 3) expected.push_back(102);
    }
    expected.push_back(100);
    vinFakeMs = 20000;
    EXPECT_EQ(fstTick(40), expected);
}

// The queue against a plain sorted list, over a long run of random work: events due at the same
// time run in the order they were queued, whichever call queued them, wherever they land.
TEST_F(EventSchedTest, RunsAsASortedListWouldUnderMixedWork) {
    struct tstModelEvent {
        long long vinDue;
        int vinTag;
    };
    // A list kept sorted by due time; upper_bound puts a new event after all with the same time,
    // which is commit order.
    std::vector<tstModelEvent> model;
    Tags expected;
    Tags ran;
    std::mt19937 random(12345);
    int tag = 0;
    for (int step = 0; step < 20000; ++step) {
        // Draw 0 builds an event step by step, 1 to 5 queue one in one call, 6 to 8 tick once, and
        // 9 moves the clock forward by up to 399 ms.
        const unsigned int draw = random() % 10;
        if (draw < 6) {
            // Multiples of 0.125 s are exact in milliseconds; many land on the same time.
            const int eighths = static_cast<int>(random() % 40);
            const float delay = static_cast<float>(eighths) * 0.125f;
            ++tag;
            if (draw == 0) {
                fvoCommitTagged(tag, delay);
            } else {
                ASSERT_TRUE(
                    vclSched.fboScheduleEvent(&fvoRecordTag, delay, {fstArgInt(tag, "tag")}));
            }
            // The model's due time is now plus eighths * 125 ms, exact because each delay is a
            // multiple of 0.125 s.
            const long long due = vinFakeMs + eighths * 125LL;
            const auto place = std::upper_bound(
                model.begin(), model.end(), due,
                [](long long time, const tstModelEvent& event) { return time < event.vinDue; });
            model.insert(place, {due, tag});
        } else if (draw < 9) {
            const Tags once = fstTick(1);
            ran.insert(ran.end(), once.begin(), once.end());
            // The model gives up at most its head per tick, mirroring one event per tick with only
            // the head tested.
            if (!model.empty() && model.front().vinDue <= vinFakeMs) {
                expected.push_back(model.front().vinTag);
                model.erase(model.begin());
            }
        } else {
            vinFakeMs += random() % 400;
        }
    }
    // The longest delay is 39 * 125 = 4875 ms, so 10 s more makes every event left due, and size +
    // 1 ticks drain them all.
    vinFakeMs += 10000;
    const Tags rest = fstTick(static_cast<int>(model.size()) + 1);
    ran.insert(ran.end(), rest.begin(), rest.end());
    for (const tstModelEvent& event : model) expected.push_back(event.vinTag);
    EXPECT_EQ(ran, expected);
}

// A long scenario queues its commands in due order in one frame, and recurring work goes on
// beside a long queue: both stay far from the freezes of a queue walked from its start (100,000
// commands took 20 s).
TEST_F(EventSchedTest, LongQueuesStayCheapToFillAndToReArmBeside) {
    const auto start = std::chrono::steady_clock::now();
    constexpr int cinCommands = 100000;
    for (int line = 1; line <= cinCommands; ++line) {
        // The commands are due 0.125 s apart in order, so each one lands at the back of the queue.
        ASSERT_TRUE(vclSched.fboScheduleEvent(&fvoRecordTag, static_cast<float>(line) * 0.125f,
                                              {fstArgString("mp_roundtime 4", "command")}));
    }
    // Re-arming at the front of the long queue, and some events in its middle.
    for (int round = 0; round < 20000; ++round) {
        // The fake clock stays at 1000 ms, so each delay-0 event is due ahead of every command and
        // the following tick runs just that event.
        ASSERT_TRUE(vclSched.fboScheduleEvent(&fvoOtherTag, 0.0f, {fstArgInt(round, "tag")}));
        vclSched.fvoTick();
        if (round % 20 == 0) {
            // Every 20th round adds an event 5000 s away; these 1000 never run and are counted
            // when dropped.
            ASSERT_TRUE(vclSched.fboScheduleEvent(&fvoOtherTag, 5000.0f, {fstArgInt(1, "tag")}));
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The bound is wall-clock time for all 120,000 inserts and 20,000 ticks.
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(vclSched.finDropEvents(&fvoRecordTag), cinCommands);
    EXPECT_EQ(vclSched.finDropEvents(&fvoOtherTag), 1000);
}

TEST_F(EventSchedTest, DelaysAreClampedAndTruncatedToMilliseconds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float seconds;
        int ms;
        float wholeSeconds;
    } cases[] = {
        {-1.0f, 0, 0.0f},
        {nan, 0, 0.0f},
        {0.125f, 125, 0.0f},
        {0.9999f, 999, 0.0f},
        {2.5f, 2500, 2.0f},
        {1e9f, 2147483000, 2147483.0f},
        {std::numeric_limits<float>::infinity(), 2147483000, 2147483.0f},
    };
    vinFakeMs = 0;
    // The clock is at 0 ms, so the epoch stays 0. The delay is truncated to milliseconds and
    // capped at 2147483000 ms, and vflDelay keeps only the whole seconds.
    for (const auto& c : cases) {
        tclEventMsg event;
        event.fvoSetDelaySeconds(c.seconds);
        EXPECT_EQ(event.vinDueEpoch, 0) << c.seconds;
        EXPECT_EQ(event.vinDueMs, c.ms) << c.seconds;
        EXPECT_EQ(event.vflDelay, c.wholeSeconds) << c.seconds;
        EXPECT_EQ(event.vinRestartAtSetting, 0);
    }
    tclEventMsg event;
    event.fvoSetDelayMs(-50);
    EXPECT_EQ(event.vinDueMs, 0);

    // The truncation is what the queue goes by.
    vinFakeMs = 1000;
    fvoCommitTagged(1, 0.9999f);
    vinFakeMs = 1998;
    EXPECT_EQ(fstTick(1), Tags{});
    vinFakeMs = 1999;
    EXPECT_EQ(fstTick(1), Tags{1});
}

TEST_F(EventSchedTest, DueTimePastTheRestartOfTheReadingWaitsForIt) {
    // Any due time past INT_MAX moves into the next epoch, with 2147483648 subtracted. So
    // 2147483000 + 648 gives epoch 1 at 0, and 2147483000 + 2147483000 gives epoch 1 at
    // 2147482352.
    vinFakeMs = 2147483000;
    const struct {
        int ms, epoch, dueMs;
    } edges[] = {{647, 0, 2147483647}, {648, 1, 0}, {2147483000, 1, 2147482352}};
    for (const auto& edge : edges) {
        tclEventMsg event;
        event.fvoSetDelayMs(edge.ms);
        EXPECT_EQ(event.vinDueEpoch, edge.epoch) << edge.ms;
        EXPECT_EQ(event.vinDueMs, edge.dueMs) << edge.ms;
        EXPECT_EQ(event.vinRestartAtSetting, 0);
    }

    // 2147483000 + 2000 = 2147485000, less 2147483648, gives 1352 in epoch 1.
    fvoCommitTagged(1, 2.0f);  // due at raw 1352 after the restart
    fvoCommitTagged(2, 0.5f);  // due at raw 2147483500 before it
    vinFakeMs = 2147483647;
    EXPECT_EQ(fstTick(2), Tags{2});
    // A reading below the last one counts as a restart and starts epoch 1. Event 1 then waits
    // until the raw reading reaches 1352.
    vinFakeMs = 100;
    EXPECT_EQ(fstTick(1), Tags{});
    vinFakeMs = 1351;
    EXPECT_EQ(fstTick(1), Tags{});
    vinFakeMs = 1352;
    EXPECT_EQ(fstTick(1), Tags{1});
}

TEST_F(EventSchedTest, RestartCountRunsOverFromTheTopToZero) {
    vinFakeMs = 2147483000;
    vstEventClock.vinLastReading = 2147483000;
    // With the restart count at INT_MAX, a due time that passes the top of the reading needs epoch
    // INT_MAX + 1, which runs over to 0.
    vstEventClock.vinRestartCount = INT_MAX;
    fvoCommitTagged(1, 10.0f);  // epoch 0, raw 9352
    fvoCommitTagged(2, 1.0f);   // epoch 0, raw 352
    fvoCommitTagged(3, 0.5f);   // epoch 2147483647, raw 2147483500
    vinFakeMs = 2147483400;
    EXPECT_EQ(fstTick(1), Tags{});
    // Once the count has run over, an event of the top epoch is overdue whatever its time.
    vinFakeMs = 400;
    // At reading 400 the count runs over to 0. Event 3, from the top epoch, is then overdue, and
    // event 2, due at 352, follows on the next tick.
    EXPECT_EQ(fstTick(3), (Tags{3, 2}));
    EXPECT_EQ(vstEventClock.vinRestartCount, 0);
    vinFakeMs = 9351;
    EXPECT_EQ(fstTick(1), Tags{});
    vinFakeMs = 9352;
    EXPECT_EQ(fstTick(1), Tags{1});
}

TEST_F(EventSchedTest, DestructorFreesEverythingWithoutRunningIt) {
    {
        // Event 1 is committed and event 2 stays pending; the destructor frees both with no
        // handler call.
        tclEventSched scheduler;
        for (int tag : {1, 2}) {
            ASSERT_TRUE(scheduler.fboNewEvent());
            scheduler.fboSetArgCount(2);
            scheduler.finAddArgInt(tag, "tag");
            scheduler.finAddArgString("a text long enough to live on the heap", "text");
            scheduler.fvoSetHandler(&fvoRecordTag);
            if (tag == 1) {
                ASSERT_TRUE(scheduler.fboCommitEvent());
            }
        }
    }
    EXPECT_EQ(vstRunOrder, Tags{});
}

TEST(ArgListTest, ResizeCutsAndClears) {
    // Counts below 0 become 0 and counts above 255 become 255, and each resize clears the earlier
    // slots, so "before" is never found afterwards.
    const struct { int asked, count; } cases[] = {{0, 0}, {-4, 0}, {3, 3}, {255, 255}, {300, 255}};
    tclArgList args;
    for (const auto& c : cases) {
        args.fvoSetInt(0, 1, "before");
        EXPECT_TRUE(args.fboResize(c.asked)) << c.asked;
        EXPECT_EQ(args.finGetCount(), c.count) << c.asked;
        EXPECT_EQ(args.finFirstFree(), c.count > 0 ? 0 : -1) << c.asked;
        EXPECT_EQ(args.finFindByName("before"), -1) << c.asked;
    }
    // Index 255 is one past the largest list, so the setters ignore it. The getters answer neutral
    // values, fboIsFree answers true and fboIsValidIndex answers false.
    args.fvoSetInt(255, 9, "past the end");
    args.fvoSetInt(-1, 9, "before the start");
    EXPECT_EQ(args.finFindByName("past the end"), -1);
    EXPECT_EQ(args.finFindByName("before the start"), -1);
    EXPECT_EQ(args.finGetInt(255), 0);
    EXPECT_TRUE(args.fboIsFree(255));
    EXPECT_FALSE(args.fboIsValidIndex(255));
    args.fvoClear();
    EXPECT_EQ(args.finGetCount(), 0);
    EXPECT_FALSE(args.fboIsValidIndex(0));
}

TEST(ArgListTest, GettersAnswerNeutralValuesForOtherTypes) {
    edict_t entity{};
    tclArgList args;
    ASSERT_TRUE(args.fboResize(8));
    args.fvoSetString(0, "text", "a");
    args.fvoSetChar(1, 'c', "b");
    args.fvoSetBool(2, true, "c");
    args.fvoSetShort(3, 3, "d");
    args.fvoSetUShort(4, 4, "e");
    args.fvoSetInt(5, 5, "f");
    args.fvoSetFloat(6, 6.0f, "g");
    args.fvoSetEntity(7, &entity, "h");
    const tenArgType codes[] = {cinArgString, cinArgChar, cinArgBool,  cinArgShort,
                                cinArgUShort, cinArgInt,  cinArgFloat, cinArgEntity};
    // Each getter answers a nonzero value only for a slot of its own type; every other type reads
    // as 0, false, "" or null.
    for (int index = 0; index < 8; ++index) {
        EXPECT_TRUE(args.fboHasType(index, codes[index])) << index;
        EXPECT_FALSE(args.fboIsFree(index)) << index;
        EXPECT_EQ(args.ftxGetString(index) != "", index == 0) << index;
        EXPECT_EQ(args.finGetChar(index) != 0, index == 1) << index;
        EXPECT_EQ(args.fboGetBool(index), index == 2) << index;
        EXPECT_EQ(args.finGetShort(index) != 0, index == 3) << index;
        EXPECT_EQ(args.finGetUShort(index) != 0, index == 4) << index;
        EXPECT_EQ(args.finGetInt(index) != 0, index == 5) << index;
        EXPECT_EQ(args.fflGetFloat(index) != 0.0f, index == 6) << index;
        EXPECT_EQ(args.fptGetEntity(index) != nullptr, index == 7) << index;
    }
    // All eight slots are in use, so adding fails and the failed name is not stored.
    EXPECT_EQ(args.finFirstFree(), -1);
    EXPECT_EQ(args.finAddInt(1, "full"), -1);
    EXPECT_EQ(args.finAddString("x", "full"), -1);
    EXPECT_EQ(args.finFindByName("full"), -1);
}

TEST(ArgListTest, NameLookupTakesTheFirstSlotInUse) {
    tclArgList args;
    ASSERT_TRUE(args.fboResize(5));
    args.fvoSetString(1, "first", "id");
    args.fvoSetInt(2, 42, "id");
    args.fvoSetInt(3, 7, "Id");
    // Free slots have empty names and are never found, not even by the empty name.
    EXPECT_EQ(args.finFindByName(""), -1);
    EXPECT_EQ(args.finFirstFree(), 0);

    // The first slot in use with the name wins, even when its type does not fit the getter, so the
    // int read answers 0. Names compare case-sensitively.
    EXPECT_EQ(args.finFindByName("id"), 1);
    EXPECT_EQ(args.finGetIntByName("id"), 0);  // slot 1 holds a text
    EXPECT_EQ(args.ftxGetStringByName("id"), "first");
    EXPECT_EQ(args.finGetIntByName("Id"), 7);
    EXPECT_EQ(args.finGetIntByName("ID"), 0);
    EXPECT_EQ(args.ftxGetStringByName("missing"), "");

    // Overwriting changes the type, the value and the name.
    args.fvoSetInt(1, 99, "other");
    EXPECT_EQ(args.finGetIntByName("id"), 42);
    EXPECT_EQ(args.finGetIntByName("other"), 99);
    EXPECT_EQ(args.ftxGetString(1), "");
}

TEST(ArgListTest, FreedSlotIsReusedAndKeepsItsName) {
    tclType slot;
    slot.vinType = cinArgString;
    slot.vtxText = "text";
    slot.vtxName = "name";
    // fvoReset frees the slot and empties its text but keeps its name.
    slot.fvoReset();
    EXPECT_TRUE(slot.fboIsFree());
    EXPECT_EQ(slot.vtxText, "");
    EXPECT_EQ(slot.vtxName, "name");

    tclArgList args;
    ASSERT_TRUE(args.fboResize(3));
    // Adds fill free slots from the lowest index up, and a fourth add to three slots answers -1.
    EXPECT_EQ(args.finAddInt(1, "a"), 0);
    EXPECT_EQ(args.finAddString("b", "b"), 1);
    EXPECT_EQ(args.finAddInt(3, "c"), 2);
    EXPECT_EQ(args.finAddInt(4, "d"), -1);
}

}  // namespace
