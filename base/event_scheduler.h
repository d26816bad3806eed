// The one queue of delayed one-off work. A producer hands the scheduler an event's handler,
// delay and arguments in one call (fboScheduleEvent); the frame loop ticks the queue once per
// regular frame and each tick runs at most the earliest event, once it is due. Recurring work
// schedules a new event from inside its own handler.
//
// The queue is a skip list over the events in due order: an event due no earlier than the last
// one queued is appended in constant time, any other is placed in logarithmic time (expected),
// and events due at the same time run in the order they were queued.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "base/event_arguments.h"
#include "platform/engine_abi.h"

// The argument list is valid only during the call.
using tfnEventHandler = void (*)(tclArgList* args);

// The scheduler's own view of the raw millisecond reading: the reading plus a count of its
// restarts, so due times stay ordered across a restart.
struct tstEventClock {
    int vinLastReading = -1;
    int vinRestartCount = 0;

    int finRead();
};

extern tstEventClock& vstEventClock;

// Reads vstEventClock; answers the reading and stores the restart count.
int finEventClockNow(int& restartCount);

// 1, 2, 3 and so on; once 2147483647 has been handed out, 0 for ever.
extern int& vinEventIdCounter;
int finNextEventId();

class tclEventMsg {
public:
    // Level 0 links every queued event in due order; each higher level skips over about three in
    // four of the events of the level below.
    static constexpr int cinSkipLevels = 12;

    tfnEventHandler vfnHandler = nullptr;
    // Whole seconds, for information only.
    float vflDelay = 0.0f;
    int vinRestartAtSetting = -1;
    int vinDueEpoch = -1;
    int vinDueMs = 0;
    // The next queued event of each level this event is on.
    tclEventMsg* vcl_ptrNext[cinSkipLevels] = {};
    int vinLevels = 1;
    tclArgList vclArgs;
    int vinId = 0;

    // Negative or NaN seconds count as 0, more than 2147483 s as 2147483 s.
    void fvoSetDelaySeconds(float seconds);
    // Computes the due time from the clock now.
    void fvoSetDelayMs(int ms);
    bool fboIsDue() const;
    // True when this event falls due strictly later than the other one.
    bool fboIsLaterThan(const tclEventMsg* other) const;
    void fvoRun();
};

class tclEventSched {
public:
    constexpr tclEventSched() = default;
    // Frees the pending event and every queued one without running them.
    ~tclEventSched();
    tclEventSched(const tclEventSched&) = delete;
    tclEventSched& operator=(const tclEventSched&) = delete;

    // The scheduling call of every producer: queues an event that runs the handler (may be null)
    // with the arguments, in slots 0, 1, ... (255 at most), once the delay has passed (as
    // fvoSetDelay counts it). False, with nothing queued, when no memory is left. The pending
    // event below is left alone.
    bool fboScheduleEvent(tfnEventHandler handler, float delaySeconds,
                          std::initializer_list<tstEventArg> args = {});
    // Takes every queued event with this handler off the queue without running it; answers how
    // many went.
    int finDropEvents(tfnEventHandler handler);

    // Building an event step by step through one pending event. No producer of the program does
    // so: a producer called between the steps would discard the pending event.
    //
    // Discards an uncommitted pending event and opens a new one, due now. False when no
    // memory is left; every later producer call then does nothing.
    bool fboNewEvent();
    // The setters below act on the pending event and do nothing without one.
    bool fboSetArgCount(int count);
    void fvoSetArgChar(int index, char value, std::string_view name);
    void fvoSetArgBool(int index, bool value, std::string_view name);
    void fvoSetArgShort(int index, short value, std::string_view name);
    void fvoSetArgUShort(int index, unsigned short value, std::string_view name);
    void fvoSetArgInt(int index, int value, std::string_view name);
    void fvoSetArgFloat(int index, float value, std::string_view name);
    void fvoSetArgEntity(int index, edict_t* value, std::string_view name);
    void fvoSetArgString(int index, std::string_view value, std::string_view name);
    // The slot used, or -1 without a pending event or a free slot.
    int finAddArgInt(int value, std::string_view name);
    int finAddArgString(std::string_view value, std::string_view name);
    void fvoSetHandler(tfnEventHandler handler);
    void fvoSetDelay(float seconds);
    // Queues the pending event after every event due at the same time or earlier.
    bool fboCommitEvent();
    // Runs the head event if it is due. Does nothing when called from inside a handler.
    void fvoTick();

    int finGetLastId() const { return vinLastId; }

private:
    // A new event with the next id, recorded as the last one; null when no memory is left.
    tclEventMsg* fptCreateEvent();
    void fvoInsertSorted(tclEventMsg* event);
    // Puts the event at the end of each of its levels.
    void fvoAppend(tclEventMsg* event);
    void fvoUnlinkHead();
    int finDrawLevels();

    // The first and the last queued event of each level; level 0 starts with the earliest.
    tclEventMsg* vcl_ptrFirst[tclEventMsg::cinSkipLevels] = {};
    tclEventMsg* vcl_ptrLast[tclEventMsg::cinSkipLevels] = {};
    // Set only while a tick examines or runs an event.
    tclEventMsg* vcl_ptrCursor = nullptr;
    tclEventMsg* vcl_ptrPending = nullptr;
    int vinLastId = 0;
    // Draws the events' levels; its own generator, so the program's random numbers stay as they
    // are.
    std::uint32_t vinLevelBits = 2463534242u;
};

extern tclEventSched& vclEventSched;
