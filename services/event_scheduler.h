// The one queue of delayed one-off work. A producer builds one pending event at a time
// (handler, typed arguments, delay) and commits it; the frame loop ticks the queue once per
// regular frame and each tick runs at most the earliest event, once it is due. Recurring work
// commits a new event from inside its own handler.
#pragma once

#include <string_view>

#include "platform/engine_abi.h"
#include "services/event_arguments.h"

// The argument list is valid only during the call.
using tfnEventHandler = void (*)(tclArgList* args);

// The scheduler's own view of the raw millisecond reading: the reading plus a count of its
// restarts, so due times stay ordered across a restart.
struct tstEventClock {
    int vinLastReading = -1;
    int vinRestartCount = 0;

    int finRead();
};

extern tstEventClock vstEventClock;

// Reads vstEventClock; answers the reading and stores the restart count.
int finEventClockNow(int& restartCount);

// 1, 2, 3 and so on; once 2147483647 has been handed out, 0 for ever.
extern int vinEventIdCounter;
int finNextEventId();

class tclEventMsg {
public:
    tfnEventHandler vfnHandler = nullptr;
    // Whole seconds, for information only.
    float vflDelay = 0.0f;
    int vinRestartAtSetting = -1;
    int vinDueEpoch = -1;
    int vinDueMs = 0;
    tclEventMsg* vcl_ptrPrevious = nullptr;
    tclEventMsg* vcl_ptrNext = nullptr;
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
    void fvoInsertSorted(tclEventMsg* event);
    void fvoUnlink(tclEventMsg* event);

    tclEventMsg* vcl_ptrHead = nullptr;
    // Set only while a tick examines or runs an event.
    tclEventMsg* vcl_ptrCursor = nullptr;
    tclEventMsg* vcl_ptrPending = nullptr;
    int vinLastId = 0;
};

extern tclEventSched vclEventSched;
