/*
 * Keeps delayed events in due order and runs the earliest when its time comes. A due time is a
 * pair: a restart epoch, counted by tstEventClock each time the raw 31-bit millisecond reading
 * starts again, and a reading within that epoch; fvoSetDelayMs computes the pair, fboIsDue and
 * fboIsLaterThan compare it. fboScheduleEvent, or the pending-event steps ending in
 * fboCommitEvent, hand an event to fvoInsertSorted, which links it into the skip list with levels
 * drawn by finDrawLevels; fvoTick unlinks, runs and deletes the head. The scheduler owns each
 * queued event until it is run, dropped or destroyed.
 */
#include "base/event_scheduler.h"

#include <climits>
#include <cstdint>
#include <new>

#include "base/header_constants.h"
#include "platform/clock.h"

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
    // A negative count is brought back to 0 before use.
    if (vinRestartCount < 0) vinRestartCount = 0;
    // The initial -1 means no earlier reading, so the first read never counts a restart; any later
    // drop in the reading counts one.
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
    // The counter stops at 2147483647; every event after that gets id 0.
    if (vinEventIdCounter == INT_MAX) return 0;
    return ++vinEventIdCounter;
}

void tclEventMsg::fvoSetDelaySeconds(float seconds) {
    // Written as "not at least 0" so that NaN, which fails every comparison, becomes 0 too.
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
    // vflDelay keeps whole seconds only: 2500 ms gives 2.0.
    const int wholeSeconds = ms / 1000;
    vflDelay = static_cast<float>(wholeSeconds);
    int restarts = 0;
    const int now = finEventClockNow(restarts);
    vinRestartAtSetting = restarts;
    // Summed in 64 bits so a due time past 2147483647 cannot overflow. Example: now 2147483000
    // plus 1000 ms gives 2147484000, past INT_MAX, so the event is due at 352 ms of the next
    // epoch.
    const std::int64_t due = static_cast<std::int64_t>(now) + ms;
    if (due > INT_MAX) {
        vinDueEpoch = finFollowingEpoch(restarts);
        vinDueMs = static_cast<int>(due - cinClockWrap);
    } else {
        vinDueEpoch = restarts;
        vinDueMs = static_cast<int>(due);
    }
}

bool tclEventMsg::fboIsDue() const {
    int restarts = 0;
    const int now = finEventClockNow(restarts);
    if (restarts == vinDueEpoch) return now >= vinDueMs;
    if (restarts > vinDueEpoch) return true;
    // The restart count itself ran over.
    return restarts == 0 && vinDueEpoch == INT_MAX;
}

bool tclEventMsg::fboIsLaterThan(const tclEventMsg* other) const {
    if (other == nullptr) return false;
    // Equal due times count as not later, which lets fvoInsertSorted place a new event after them
    // and keeps ties in queue order.
    if (vinDueEpoch == other->vinDueEpoch) return vinDueMs > other->vinDueMs;
    // Epoch 0 after 2147483647 follows it.
    if (vinDueEpoch == 0) return other->vinDueEpoch == INT_MAX;
    if (vinDueEpoch == INT_MAX) return other->vinDueEpoch != 0;
    return other->vinDueEpoch < vinDueEpoch;
}

void tclEventMsg::fvoRun() {
    // A null handler makes the event do nothing; the argument list lives in the event and goes
    // when fvoTick deletes it.
    if (vfnHandler != nullptr) vfnHandler(&vclArgs);
}

tclEventSched::~tclEventSched() {
    delete vcl_ptrPending;
    vcl_ptrPending = nullptr;
    // Level 0 links every queued event, so walking it alone reaches each one once.
    tclEventMsg* event = vcl_ptrFirst[0];
    while (event != nullptr) {
        tclEventMsg* next = event->vcl_ptrNext[0];
        delete event;
        event = next;
    }
}

tclEventMsg* tclEventSched::fptCreateEvent() {
    tclEventMsg* event = new (std::nothrow) tclEventMsg;
    if (event == nullptr) return nullptr;
    event->vinId = finNextEventId();
    // Recorded even when fboScheduleEvent later deletes the event for lack of memory.
    vinLastId = event->vinId;
    // Due at once until a delay is set.
    event->fvoSetDelayMs(0);
    return event;
}

bool tclEventSched::fboScheduleEvent(tfnEventHandler handler, float delaySeconds,
                                     std::initializer_list<tstEventArg> args) {
    tclEventMsg* event = fptCreateEvent();
    if (event == nullptr) return false;
    // More than 255 arguments are cut to 255 slots, and fvoSet ignores indices past the end, so
    // the surplus is lost.
    if (!event->vclArgs.fboResize(static_cast<int>(args.size()))) {
        delete event;
        return false;
    }
    int index = 0;
    // Each argument is copied into its slot, so the texts its views point to need last only
    // through this call.
    for (const tstEventArg& arg : args) event->vclArgs.fvoSet(index++, arg);
    event->vfnHandler = handler;
    event->fvoSetDelaySeconds(delaySeconds);
    fvoInsertSorted(event);
    return true;
}

int tclEventSched::finDropEvents(tfnEventHandler handler) {
    tclEventMsg* event = vcl_ptrFirst[0];
    // Every level is emptied first; the loop below rebuilds them from the old level-0 chain,
    // reusing each kept event's level count.
    for (int level = 0; level < tclEventMsg::cinSkipLevels; ++level) {
        vcl_ptrFirst[level] = nullptr;
        vcl_ptrLast[level] = nullptr;
    }
    // The events that stay are linked again in the order they had.
    int dropped = 0;
    while (event != nullptr) {
        // The next link is read before the event is deleted or relinked by fvoAppend.
        tclEventMsg* next = event->vcl_ptrNext[0];
        if (event->vfnHandler == handler) {
            delete event;
            ++dropped;
        } else {
            fvoAppend(event);
        }
        event = next;
    }
    return dropped;
}

bool tclEventSched::fboNewEvent() {
    delete vcl_ptrPending;
    vcl_ptrPending = fptCreateEvent();
    return vcl_ptrPending != nullptr;
}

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
    // The pending event gets its level count here; from now on the queue owns it.
    fvoInsertSorted(vcl_ptrPending);
    vcl_ptrPending = nullptr;
    return true;
}

int tclEventSched::finDrawLevels() {
    std::uint32_t bits = vinLevelBits;
    // A 32-bit xorshift step with shifts 13, 17 and 5; from a nonzero seed the state never becomes
    // 0.
    bits ^= bits << 13;
    bits ^= bits >> 17;
    bits ^= bits << 5;
    vinLevelBits = bits;
    // One more level with a chance of one in four each.
    int levels = 1;
    // Each pair of low bits that are both 0 adds a level. Example: bits ending in binary 0100 give
    // 2 levels, since the next pair is 01.
    while (levels < tclEventMsg::cinSkipLevels && (bits & 3u) == 0) {
        ++levels;
        bits >>= 2;
    }
    return levels;
}

void tclEventSched::fvoAppend(tclEventMsg* event) {
    for (int level = 0; level < event->vinLevels; ++level) {
        event->vcl_ptrNext[level] = nullptr;
        // The link to write is the tail's next pointer, or the level's head when the level is
        // empty.
        tclEventMsg*& link = vcl_ptrLast[level] != nullptr ? vcl_ptrLast[level]->vcl_ptrNext[level]
                                                           : vcl_ptrFirst[level];
        link = event;
        vcl_ptrLast[level] = event;
    }
}

void tclEventSched::fvoInsertSorted(tclEventMsg* event) {
    event->vinLevels = finDrawLevels();
    const tclEventMsg* last = vcl_ptrLast[0];
    // A due time no earlier than the tail's, the common case, is appended without a search.
    if (last == nullptr || !last->fboIsLaterThan(event)) {
        fvoAppend(event);
        return;
    }
    // The event goes after every event due at the same time or earlier: on each level, behind
    // the last of them (null: at the front of the level).
    tclEventMsg* before[tclEventMsg::cinSkipLevels];
    tclEventMsg* node = nullptr;
    // Searches from the top level down, each level starting at the node reached on the one above,
    // so levels above the event's own still narrow the search.
    for (int level = tclEventMsg::cinSkipLevels - 1; level >= 0; --level) {
        tclEventMsg* next = node != nullptr ? node->vcl_ptrNext[level] : vcl_ptrFirst[level];
        while (next != nullptr && !next->fboIsLaterThan(event)) {
            node = next;
            next = node->vcl_ptrNext[level];
        }
        before[level] = node;
    }
    for (int level = 0; level < event->vinLevels; ++level) {
        tclEventMsg*& link =
            before[level] != nullptr ? before[level]->vcl_ptrNext[level] : vcl_ptrFirst[level];
        event->vcl_ptrNext[level] = link;
        if (link == nullptr) vcl_ptrLast[level] = event;
        link = event;
    }
}

void tclEventSched::fvoUnlinkHead() {
    tclEventMsg* head = vcl_ptrFirst[0];
    // The earliest event is the first of every level it is on.
    for (int level = 0; level < head->vinLevels; ++level) {
        vcl_ptrFirst[level] = head->vcl_ptrNext[level];
        // A level emptied here gets its tail cleared too, so fvoAppend starts it again from the
        // head.
        if (vcl_ptrFirst[level] == nullptr) vcl_ptrLast[level] = nullptr;
        head->vcl_ptrNext[level] = nullptr;
    }
}

void tclEventSched::fvoTick() {
    // The cursor is set while a handler runs, so a tick from inside one does nothing.
    if (vcl_ptrCursor != nullptr || vcl_ptrFirst[0] == nullptr) return;
    vcl_ptrCursor = vcl_ptrFirst[0];
    // Nothing behind the head can be due earlier.
    if (vcl_ptrCursor->fboIsDue()) {
        fvoUnlinkHead();
        vcl_ptrCursor->fvoRun();
        // Deleted only after the handler returns; events it schedules are linked while the cursor
        // still blocks nested ticks.
        delete vcl_ptrCursor;
    }
    vcl_ptrCursor = nullptr;
}
