// Capture of the game messages that the program reacts to. A watched message is held back
// from its begin to its end, handed to its handlers, then sent to the engine as it was
// written. Every other message passes straight through the hooks.
#pragma once

#include "engine/engine_calls.h"
#include "engine/engine_tables.h"
#include "platform/engine_abi.h"

enum tenValueType : int {
    cinValueNone = 0,
    cinValueByte = 1,
    cinValueChar = 2,
    cinValueShort = 3,
    cinValueLong = 4,
    cinValueAngle = 5,
    cinValueCoord = 6,
    cinValueString = 7,
    cinValueEntity = 8,
};

// Values one captured message can hold; later ones are refused.
inline constexpr int cinMaxMessageValues = 29;
// The engine's own limit for one message string. A longer text is cut to it when captured,
// so the replay never sends more than the engine would have taken.
inline constexpr int cinMaxMessageString = 190;

// One captured value: an integer (byte, char, short, long, entity), a float (angle, coord),
// or a text kept in its message's text store.
// Left uninitialised on purpose: only the first count values of a message are ever read, and
// the copy made at every message end must not clear the rest. Sixteen bytes, so that the
// count of a message is a shift of its write cursor.
struct alignas(16) tstValue {
    tenValueType vinType;
    union {
        int vinInteger;
        float vflFloat;
    };
    unsigned short vinTextStart;
    unsigned short vinTextLength;
};

// The header of a message as the sender began it.
class tclBaseMsg {
public:
    int vinMsgType = -1;
    int vinDestination = -1;
    // The sender's origin is copied: its pointer need not outlive the begin call.
    bool vboHasOrigin = false;
    float vflOrigin[3] = {0.0f, 0.0f, 0.0f};
    edict_t* pst_ptrEntity = nullptr;

    // The origin as the engine takes it: none when the sender gave none.
    const float* fptOrigin() const { return vboHasOrigin ? vflOrigin : nullptr; }
    void fvoSetHeader(int dest, int type, const float* origin, edict_t* entity);
};

class tclMessage;
struct tstWatchedMessage;
// A handler reads the ended message it is given; it never sees the capture buffer itself,
// which may already be holding the next message.
using tfnMessageHandler = void (*)(const tclMessage& message);
// Runs an ended message: its end handler, its replay to the engine and its after-end handler.
using tfnMessageEnd = void (*)(tclMessage& message);

// Where the next value of the message being captured goes, and the end of its buffer's value
// slots; both null while nothing is captured. So one comparison at every write tells a value
// to hold from one that passes through, or that finds the message full.
struct tstCaptureCursor {
    tstValue* vst_ptrNext = nullptr;
    tstValue* vst_ptrLimit = nullptr;
};
extern tstCaptureCursor vstCaptureCursor;

class tclMessage : public tclBaseMsg {
public:
    tclMessage() = default;
    tclMessage(const tclMessage&) = delete;
    tclMessage& operator=(const tclMessage&) = delete;

    // Records the header and drops whatever the buffer held; capturing stays off.
    void fvoBegin(int dest, int type, const float* origin, edict_t* entity);
    // The game's writes are held in this buffer from now on.
    void fvoStartCapture(tfnMessageHandler endHandler, tfnMessageHandler afterEndHandler,
                         tfnMessageEnd runEnded = &fvoRunEnded);
    // Both at once, for the begin of a watched message: every field written once.
    void fvoBeginCapture(int dest, int type, const float* origin, edict_t* entity,
                         const tstWatchedMessage& watched);
    bool fboIsCapturing() const { return vboCapturing; }
    // A message nobody watches: nothing of it is held.
    void fvoStopCapture() {
        vboCapturing = false;
        vstCaptureCursor = {};
    }

    // A write found the message full: logged once per message, the value dropped.
    [[gnu::noinline]] void fvoOverflow();
    void fvoWriteString(const char* text);

    // Ends the capture that this buffer holds (the hook checks that it does): end handler,
    // replay, after-end handler.
    [[gnu::noinline]] void fvoEnd();

    // What handlers read. Values count from 1 in the order of the writes; each read answers
    // false and leaves its result alone when the message holds no such value of that type.
    int finCount() const {
        if (vboCapturing && vstCaptureCursor.vst_ptrLimit == fptSlotsEnd()) {
            return static_cast<int>(vstCaptureCursor.vst_ptrNext - vstValues);
        }
        return vinCount;
    }
    bool fboReadByte(int number, int& value) const;
    bool fboReadChar(int number, int& value) const;
    bool fboReadShort(int number, int& value) const;
    bool fboReadLong(int number, int& value) const;
    bool fboReadEntity(int number, int& value) const;
    bool fboReadCoord(int number, float& value) const;
    bool fboReadString(int number, const char*& text) const;

    // The end of any message, its replay making each value's call as the value's type asks.
    static void fvoRunEnded(tclMessage& message);

private:
    template <tenValueType... Types>
    friend struct tstFixedValues;
    const tstValue* fptSlotsEnd() const { return vstValues + cinMaxMessageValues; }
    const tstValue* fptValue(int number, tenValueType type) const;
    bool fboReadInteger(int number, tenValueType type, int& value) const;
    bool fboReadFloat(int number, tenValueType type, float& value) const;
    void fvoCopyFrom(const tclMessage& source);
    void fvoGoIdle();
    static void fvoSendToEngine(const tclMessage& message);
    // The end of a message nested deeper than the buffers: handlers and replay from a copy.
    [[gnu::noinline]] void fvoEndInCopy();

    bool vboCapturing = false;
    // One overflow line per message is enough to see the fault.
    bool vboOverflowLogged = false;
    tfnMessageHandler vfnEndHandler = nullptr;
    tfnMessageHandler vfnAfterEndHandler = nullptr;
    tfnMessageEnd vfnRunEnded = &fvoRunEnded;
    // The fixed values (tstFixedValues) that the end found this message to hold, else null.
    const void* vptCheckedValues = nullptr;
    tstValue vstValues[cinMaxMessageValues];
    // The values held once the capture has ended; while it runs, the cursor counts them.
    int vinCount = 0;
    // The texts of the message, each with its terminating NUL, one after the other; room for
    // every value to be a text of the longest length, so no text is ever refused for space.
    int vinTextUsed = 0;
    char vtxText[cinMaxMessageValues * (cinMaxMessageString + 1)];
};

// Every watched message's begin and end runs these: kept inline.
inline void tclBaseMsg::fvoSetHeader(int dest, int type, const float* origin, edict_t* entity) {
    vinDestination = dest;
    vinMsgType = type;
    vboHasOrigin = origin != nullptr;
    if (vboHasOrigin) {
        vflOrigin[0] = origin[0];
        vflOrigin[1] = origin[1];
        vflOrigin[2] = origin[2];
    }
    pst_ptrEntity = entity;
}

inline void tclMessage::fvoGoIdle() {
    vboCapturing = false;
    vboOverflowLogged = false;
    vfnEndHandler = nullptr;
    vfnAfterEndHandler = nullptr;
    vptCheckedValues = nullptr;
    vinCount = 0;
    vinTextUsed = 0;
}

inline void tclMessage::fvoBegin(int dest, int type, const float* origin, edict_t* entity) {
    fvoGoIdle();
    vstCaptureCursor = {};
    fvoSetHeader(dest, type, origin, entity);
}

inline void tclMessage::fvoStartCapture(tfnMessageHandler endHandler,
                                        tfnMessageHandler afterEndHandler, tfnMessageEnd runEnded) {
    vfnEndHandler = endHandler;
    vfnAfterEndHandler = afterEndHandler;
    vfnRunEnded = runEnded;
    vboCapturing = true;
    vstCaptureCursor.vst_ptrNext = vstValues;
    vstCaptureCursor.vst_ptrLimit = vstValues + cinMaxMessageValues;
}

// The capture buffers. The one in use takes the game's writes; at a message end the next one
// takes over while handlers and the replay read the ended one, so a message that a handler
// causes can never touch it. Nested ends deeper than the buffers fall back to a copy.
inline constexpr int cinCaptureBuffers = 4;
extern tclMessage vstCaptureBuffers[cinCaptureBuffers];
extern tclMessage* vcl_ptrMessage;

// Holds a written value in the message being captured: false when nothing is captured, so
// that the write goes on to the engine. Inline in every write hook.
inline bool fboCaptureInteger(tenValueType type, int value) {
    tstValue* const slot = vstCaptureCursor.vst_ptrNext;
    if (slot < vstCaptureCursor.vst_ptrLimit) [[likely]] {
        slot->vinType = type;
        slot->vinInteger = value;
        vstCaptureCursor.vst_ptrNext = slot + 1;
        return true;
    }
    if (slot == nullptr) return false;
    vcl_ptrMessage->fvoOverflow();
    return true;
}

inline bool fboCaptureFloat(tenValueType type, float value) {
    tstValue* const slot = vstCaptureCursor.vst_ptrNext;
    if (slot < vstCaptureCursor.vst_ptrLimit) [[likely]] {
        slot->vinType = type;
        slot->vflFloat = value;
        vstCaptureCursor.vst_ptrNext = slot + 1;
        return true;
    }
    if (slot == nullptr) return false;
    vcl_ptrMessage->fvoOverflow();
    return true;
}

struct tstWatchedMessage {
    const char* vtxName;
    tfnMessageHandler vfnEndHandler;
    tfnMessageHandler vfnAfterEndHandler;
    // How its end runs: a message whose values the game writes in one order may run its own
    // (tstFixedValues).
    tfnMessageEnd vfnRunEnded = &tclMessage::fvoRunEnded;
    // The engine's id of the message; 0 until the game registers it.
    int vinUserMsgId = 0;
};

// The roof registers its table of watched messages, of any length, in the order a begin is
// matched against them; the capture notes each one's id in it and reads its handlers there.
void fvoSetWatchedMessages(tstWatchedMessage* watched, int count);

// The buffers back as at load, no message watched.
void fvoResetMessageCapture();

inline void tclMessage::fvoBeginCapture(int dest, int type, const float* origin, edict_t* entity,
                                        const tstWatchedMessage& watched) {
    fvoSetHeader(dest, type, origin, entity);
    vboOverflowLogged = false;
    vinCount = 0;
    vinTextUsed = 0;
    vptCheckedValues = nullptr;
    fvoStartCapture(watched.vfnEndHandler, watched.vfnAfterEndHandler, watched.vfnRunEnded);
}

// Keeps the id that the engine gave a registered message when the name is a watched one.
void fvoNoteUserMsgId(const char* name, int id);

// The watched message of each id the engine hands out (ids are one byte on the wire); null
// for an id nobody watches. Built from the watched messages' ids at every registration, so
// that a message begin finds its answer in one look.
inline constexpr int cinMessageIds = 256;
extern tstWatchedMessage* vptWatchedById[cinMessageIds];

// The watched message that an id belongs to, or null; ids of 0 or less are never watched.
inline tstWatchedMessage* fptFindWatchedMessage(int type) {
    // An unregistered message keeps the id 0, and the engine never hands out 0 or less.
    if (static_cast<unsigned int>(type) >= static_cast<unsigned int>(cinMessageIds)) return nullptr;
    return vptWatchedById[type];
}

// A message whose values the game writes in one fixed order of types, none a text (Damage: two
// bytes, a long, three coordinates). Its end checks their types once: its handlers then read
// them in place and its replay sends them one call after the other.
template <tenValueType... Types>
struct tstFixedValues {
    static_assert(((Types != cinValueNone && Types != cinValueString) && ...));
    static constexpr int cinCount = static_cast<int>(sizeof...(Types));

    // The message's values when it begins with these, else null: what reads of values 1 to
    // cinCount of these types would find.
    static const tstValue* fptLeading(const tclMessage& message) {
        if (message.vptCheckedValues == &cinChecked) return message.vstValues;
        return message.vinCount >= cinCount && fboTypesMatch(message.vstValues) ? message.vstValues
                                                                                : nullptr;
    }

    // A tfnMessageEnd: for a message of exactly these values, the handlers as every message
    // runs them and a replay of straight calls; any other message runs as every message.
    static void fvoRunEnded(tclMessage& message) {
        if (message.vinCount != cinCount || !fboTypesMatch(message.vstValues)) {
            tclMessage::fvoRunEnded(message);
            return;
        }
        message.vptCheckedValues = &cinChecked;
        if (message.vfnEndHandler != nullptr) message.vfnEndHandler(message);
        fvoMessageBegin(message.vinDestination, message.vinMsgType, message.fptOrigin(),
                        message.pst_ptrEntity);
        const tstValue* value = message.vstValues;
        (fvoSendValue<Types>(*value++), ...);
        fvoMessageEnd();
        if (message.vfnAfterEndHandler != nullptr) message.vfnAfterEndHandler(message);
    }

private:
    // Its address marks a message whose values the end found of these types.
    static constexpr int cinChecked = 0;

    static bool fboTypesMatch(const tstValue* values) {
        int number = 0;
        return ((values[number++].vinType == Types) && ...);
    }

    template <tenValueType Type>
    static void fvoSendValue(const tstValue& value) {
        if constexpr (Type == cinValueByte) fvoMessageWriteByte(value.vinInteger);
        if constexpr (Type == cinValueChar) fvoMessageWriteChar(value.vinInteger);
        if constexpr (Type == cinValueShort) fvoMessageWriteShort(value.vinInteger);
        if constexpr (Type == cinValueLong) fvoMessageWriteLong(value.vinInteger);
        if constexpr (Type == cinValueAngle) fvoMessageWriteAngle(value.vflFloat);
        if constexpr (Type == cinValueCoord) fvoMessageWriteCoord(value.vflFloat);
        if constexpr (Type == cinValueEntity) fvoMessageWriteEntity(value.vinInteger);
    }
};
