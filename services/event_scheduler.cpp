/*
 * Keeps one queue of delayed handlers on a millisecond clock that can restart, sorted by due time.
 * tstEventClock counts each drop in the reading as a restart. Every due time is a pair of that
 * count (the epoch) and a reading, and the count itself wraps from 2147483647 to 0. A producer
 * fills tclEventSched's single pending event through fboNewEvent and the setters, then
 * fboCommitEvent hands it to the queue. fvoTick runs and frees at most the head event, and only
 * once it is due.
 */
#include "services/event_scheduler.h"

#include <climits>
#include <cstdint>
#include <new>

#include "engine/header_constants.h"
#include "platform/clock.h"

tstEventClock vstEventClock;
// Last id handed out; it starts at 0, so the first event gets 1.
int vinEventIdCounter = 0;
tclEventSched vclEventSched;

namespace {

// The largest whole number of seconds whose milliseconds fit an int.
constexpr float cflMaxDelaySeconds = 2147483.0f;

// The restart count runs on from 2147483647 to 0.
int finFollowingEpoch(int epoch) {
    return epoch == INT_MAX ? 0 : epoch + 1;
}

}  // namespace

int tstEventClock::finRead() {
    // The platform reading is already reduced below 2147483648, so it fits an int.
    const int reading = static_cast<int>(finRawMilliseconds());
    // A negative count is brought back to 0 so that epochs never start below it.
    if (vinRestartCount < 0) vinRestartCount = 0;
    // vinLastReading starts at -1, so the first reading never counts as a restart. After that, any
    // reading below the last one adds one to the count, for example 5 after 2147483000.
    if (vinLastReading >= 0 && reading < vinLastReading) {
        vinRestartCount = finFollowingEpoch(vinRestartCount);
    }
    vinLastReading = reading;
    return reading;
}

int finEventClockNow(int& restartCount) {
    const int reading = vstEventClock.finRead();
    restartCount = vstEventClock.vinRestartCount;
    return reading;
}

int finNextEventId() {
    // Once the counter holds 2147483647 it stays there, and every later call gives 0, so ids never
    // go negative.
    if (vinEventIdCounter == INT_MAX) return 0;
    return ++vinEventIdCounter;
}

void tclEventMsg::fvoSetDelaySeconds(float seconds) {
    // The test is negated so that NaN, which fails every comparison, also becomes 0.
    if (!(seconds >= 0.0f)) {
        seconds = 0.0f;
    } else if (seconds > cflMaxDelaySeconds) {
        seconds = cflMaxDelaySeconds;
    }
    // Truncated toward zero in double precision: 0.9999 s gives 999 ms.
    fvoSetDelayMs(static_cast<int>(static_cast<double>(seconds) * cflMsPerSecond));
}

void tclEventMsg::fvoSetDelayMs(int ms) {
    if (ms < 0) ms = 0;
    // Integer division drops the fraction: 2500 ms records 2.0.
    vflDelay = static_cast<float>(ms / 1000);
    int restarts = 0;
    const int now = finEventClockNow(restarts);
    vinRestartAtSetting = restarts;
    // The sum is taken in 64 bits, since a reading near 2147483647 plus a long delay would
    // overflow an int.
    const std::int64_t due = static_cast<std::int64_t>(now) + ms;
    // A due time past 2147483647 comes only after the clock restarts, so it moves to the following
    // epoch and keeps only its part beyond the wrap.
    if (due > INT_MAX) {
        vinDueEpoch = finFollowingEpoch(restarts);
        vinDueMs = static_cast<int>(due - cflClockWrap);
    } else {
        vinDueEpoch = restarts;
        vinDueMs = static_cast<int>(due);
    }
}

bool tclEventMsg::fboIsDue() const {
    int restarts = 0;
    const int now = finEventClockNow(restarts);
    // In the same epoch this is a plain millisecond compare. A later epoch means the clock has
    // restarted past the due time.
    if (restarts == vinDueEpoch) return now >= vinDueMs;
    if (restarts > vinDueEpoch) return true;
    // The restart count itself ran over.
    return restarts == 0 && vinDueEpoch == INT_MAX;
}

bool tclEventMsg::fboIsLaterThan(const tclEventMsg* other) const {
    // A missing other event is never treated as earlier than this one.
    if (other == nullptr) return false;
    if (vinDueEpoch == other->vinDueEpoch) return vinDueMs > other->vinDueMs;
    // Epoch 0 after 2147483647 follows it.
    if (vinDueEpoch == 0) return other->vinDueEpoch == INT_MAX;
    // Epoch 2147483647 is later than every epoch except 0, which follows it.
    if (vinDueEpoch == INT_MAX) return other->vinDueEpoch != 0;
    return other->vinDueEpoch < vinDueEpoch;
}

void tclEventMsg::fvoRun() {
    // An event committed without a handler is freed without running anything.
    if (vfnHandler != nullptr) vfnHandler(&vclArgs);
}

tclEventSched::~tclEventSched() {
    // Uncommitted and queued events are freed alike; no handler runs here.
    delete vcl_ptrPending;
    vcl_ptrPending = nullptr;
    while (vcl_ptrHead != nullptr) {
        tclEventMsg* event = vcl_ptrHead;
        vcl_ptrHead = event->vcl_ptrNext;
        delete event;
    }
}

bool tclEventSched::fboNewEvent() {
    delete vcl_ptrPending;
    vcl_ptrPending = new (std::nothrow) tclEventMsg;
    // On allocation failure the pending slot stays null, and vinLastId keeps the previous id.
    if (vcl_ptrPending == nullptr) return false;
    vcl_ptrPending->vinId = finNextEventId();
    vinLastId = vcl_ptrPending->vinId;
    // Due at once until a delay is set.
    vcl_ptrPending->fvoSetDelayMs(0);
    return true;
}

// Each setter forwards to vclArgs only while an event is pending. After a commit or a failed
// fboNewEvent they do nothing.
bool tclEventSched::fboSetArgCount(int count) {
    if (vcl_ptrPending == nullptr) return false;
    return vcl_ptrPending->vclArgs.fboResize(count);
}

void tclEventSched::fvoSetArgChar(int index, char value, std::string_view name) {
    if (vcl_ptrPending != nullptr) vcl_ptrPending->vclArgs.fvoSetChar(index, value, name);
}

void tclEventSched::fvoSetArgBool(int index, bool value, std::string_view name) {
    if (vcl_ptrPending != nullptr) vcl_ptrPending->vclArgs.fvoSetBool(index, value, name);
}

void tclEventSched::fvoSetArgShort(int index, short value, std::string_view name) {
    if (vcl_ptrPending != nullptr) vcl_ptrPending->vclArgs.fvoSetShort(index, value, name);
}

void tclEventSched::fvoSetArgUShort(int index, unsigned short value, std::string_view name) {
    if (vcl_ptrPending != nullptr) vcl_ptrPending->vclArgs.fvoSetUShort(index, value, name);
}

void tclEventSched::fvoSetArgInt(int index, int value, std::string_view name) {
    if (vcl_ptrPending != nullptr) vcl_ptrPending->vclArgs.fvoSetInt(index, value, name);
}

void tclEventSched::fvoSetArgFloat(int index, float value, std::string_view name) {
    if (vcl_ptrPending != nullptr) vcl_ptrPending->vclArgs.fvoSetFloat(index, value, name);
}

void tclEventSched::fvoSetArgEntity(int index, edict_t* value, std::string_view name) {
    if (vcl_ptrPending != nullptr) vcl_ptrPending->vclArgs.fvoSetEntity(index, value, name);
}

void tclEventSched::fvoSetArgString(int index, std::string_view value, std::string_view name) {
    if (vcl_ptrPending != nullptr) vcl_ptrPending->vclArgs.fvoSetString(index, value, name);
}

int tclEventSched::finAddArgInt(int value, std::string_view name) {
    if (vcl_ptrPending == nullptr) return -1;
    return vcl_ptrPending->vclArgs.finAddInt(value, name);
}

int tclEventSched::finAddArgString(std::string_view value, std::string_view name) {
    if (vcl_ptrPending == nullptr) return -1;
    return vcl_ptrPending->vclArgs.finAddString(value, name);
}

void tclEventSched::fvoSetHandler(tfnEventHandler handler) {
    if (vcl_ptrPending != nullptr) vcl_ptrPending->vfnHandler = handler;
}

void tclEventSched::fvoSetDelay(float seconds) {
    if (vcl_ptrPending != nullptr) vcl_ptrPending->fvoSetDelaySeconds(seconds);
}

bool tclEventSched::fboCommitEvent() {
    if (vcl_ptrPending == nullptr) return false;
    fvoInsertSorted(vcl_ptrPending);
    // Ownership passes to the queue. Clearing the slot keeps the next fboNewEvent from deleting a
    // queued event.
    vcl_ptrPending = nullptr;
    return true;
}

void tclEventSched::fvoInsertSorted(tclEventMsg* event) {
    if (vcl_ptrHead == nullptr) {
        vcl_ptrHead = event;
        return;
    }
    // Stopping only at a strictly later event keeps equal due times in commit order.
    tclEventMsg* queued = vcl_ptrHead;
    while (true) {
        // Example: with queued due times 100, 200, 200, a new 200 finds no strictly later event
        // and lands at the tail. A new 150 goes in before the first 200.
        if (queued->fboIsLaterThan(event)) {
            event->vcl_ptrPrevious = queued->vcl_ptrPrevious;
            event->vcl_ptrNext = queued;
            if (queued->vcl_ptrPrevious != nullptr) {
                queued->vcl_ptrPrevious->vcl_ptrNext = event;
            } else {
                vcl_ptrHead = event;
            }
            queued->vcl_ptrPrevious = event;
            return;
        }
        // The tail is reached without finding a later event, so the new one is appended after it.
        if (queued->vcl_ptrNext == nullptr) break;
        queued = queued->vcl_ptrNext;
    }
    queued->vcl_ptrNext = event;
    event->vcl_ptrPrevious = queued;
}

void tclEventSched::fvoUnlink(tclEventMsg* event) {
    // An event with no previous link changes the head only if it is the head, so an unqueued event
    // leaves the list untouched.
    if (event->vcl_ptrPrevious != nullptr) {
        event->vcl_ptrPrevious->vcl_ptrNext = event->vcl_ptrNext;
    } else if (vcl_ptrHead == event) {
        vcl_ptrHead = event->vcl_ptrNext;
    }
    if (event->vcl_ptrNext != nullptr) event->vcl_ptrNext->vcl_ptrPrevious = event->vcl_ptrPrevious;
    // The links are cleared so the event can be freed or reinserted without stale neighbours.
    event->vcl_ptrPrevious = nullptr;
    event->vcl_ptrNext = nullptr;
}

void tclEventSched::fvoTick() {
    // The cursor is set while a handler runs, so a tick from inside one does nothing.
    if (vcl_ptrCursor != nullptr || vcl_ptrHead == nullptr) return;
    vcl_ptrCursor = vcl_ptrHead;
    // Nothing behind the head can be due earlier.
    if (vcl_ptrCursor->fboIsDue()) {
        // The event is unlinked before it runs, so its handler can commit new events, even ones
        // due now, without meeting it. It is freed after the handler returns, which is why its
        // arguments live only for the call.
        fvoUnlink(vcl_ptrCursor);
        vcl_ptrCursor->fvoRun();
        delete vcl_ptrCursor;
    }
    // Clearing the cursor lets the next tick run.
    vcl_ptrCursor = nullptr;
}
