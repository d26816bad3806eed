// Capture of the game messages that the program reacts to. A watched message is held back
// from its begin to its end, handed to its handlers, then sent to the engine as it was
// written. Every other message passes straight through the hooks.
#pragma once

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
// the copy made at every message end must not clear the rest.
struct tstValue {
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
// A handler reads the ended message it is given; it never sees the capture buffer itself,
// which may already be holding the next message.
using tfnMessageHandler = void (*)(const tclMessage& message);

class tclMessage : public tclBaseMsg {
public:
    tclMessage() = default;
    tclMessage(const tclMessage&) = delete;
    tclMessage& operator=(const tclMessage&) = delete;

    // Records the header and drops whatever the buffer held; capturing stays off.
    void fvoBegin(int dest, int type, const float* origin, edict_t* entity);
    void fvoStartCapture(tfnMessageHandler endHandler, tfnMessageHandler afterEndHandler);
    bool fboIsCapturing() const { return vboCapturing; }
    // A message nobody watches: nothing of it is held.
    void fvoStopCapture() { vboCapturing = false; }

    void fvoWriteByte(int value) { fvoStoreInteger(cinValueByte, value); }
    void fvoWriteChar(int value) { fvoStoreInteger(cinValueChar, value); }
    void fvoWriteShort(int value) { fvoStoreInteger(cinValueShort, value); }
    void fvoWriteLong(int value) { fvoStoreInteger(cinValueLong, value); }
    void fvoWriteAngle(float value) { fvoStoreFloat(cinValueAngle, value); }
    void fvoWriteCoord(float value) { fvoStoreFloat(cinValueCoord, value); }
    void fvoWriteEntity(int value) { fvoStoreInteger(cinValueEntity, value); }
    void fvoWriteString(const char* text);

    // Ends a capture: end handler, replay, after-end handler, all run from a copy.
    void fvoEnd();
    // Sends the held message to the engine past the hooks.
    void fvoReplay() const;

    // What handlers read. Values count from 1 in the order of the writes; each read answers
    // false and leaves its result alone when the message holds no such value of that type.
    int finCount() const { return vinCount; }
    bool fboReadByte(int number, int& value) const;
    bool fboReadChar(int number, int& value) const;
    bool fboReadShort(int number, int& value) const;
    bool fboReadLong(int number, int& value) const;
    bool fboReadEntity(int number, int& value) const;
    bool fboReadAngle(int number, float& value) const;
    bool fboReadCoord(int number, float& value) const;
    bool fboReadString(int number, const char*& text) const;

private:
    // The next free value slot, or none when the message is full.
    tstValue* fptNextSlot() {
        if (!vboCapturing) return nullptr;
        if (vinCount < cinMaxMessageValues) return &vstValues[vinCount++];
        fvoOverflow();
        return nullptr;
    }
    void fvoOverflow();
    void fvoStoreInteger(tenValueType type, int value) {
        tstValue* slot = fptNextSlot();
        if (slot == nullptr) return;
        slot->vinType = type;
        slot->vinInteger = value;
    }
    void fvoStoreFloat(tenValueType type, float value) {
        tstValue* slot = fptNextSlot();
        if (slot == nullptr) return;
        slot->vinType = type;
        slot->vflFloat = value;
    }
    const tstValue* fptValue(int number, tenValueType type) const;
    bool fboReadInteger(int number, tenValueType type, int& value) const;
    bool fboReadFloat(int number, tenValueType type, float& value) const;
    void fvoCopyFrom(const tclMessage& source);
    void fvoGoIdle();
    void fvoRunEnded();

    bool vboCapturing = false;
    // One overflow line per message is enough to see the fault.
    bool vboOverflowLogged = false;
    tfnMessageHandler vfnEndHandler = nullptr;
    tfnMessageHandler vfnAfterEndHandler = nullptr;
    tstValue vstValues[cinMaxMessageValues];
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
    vinCount = 0;
    vinTextUsed = 0;
}

inline void tclMessage::fvoBegin(int dest, int type, const float* origin, edict_t* entity) {
    fvoGoIdle();
    fvoSetHeader(dest, type, origin, entity);
}

inline void tclMessage::fvoStartCapture(tfnMessageHandler endHandler,
                                        tfnMessageHandler afterEndHandler) {
    vfnEndHandler = endHandler;
    vfnAfterEndHandler = afterEndHandler;
    vboCapturing = true;
}

// The capture buffers. The one in use takes the game's writes; at a message end the next one
// takes over while handlers and the replay read the ended one, so a message that a handler
// causes can never touch it. Nested ends deeper than the buffers fall back to a copy.
inline constexpr int cinCaptureBuffers = 4;
extern tclMessage vstCaptureBuffers[cinCaptureBuffers];
extern tclMessage* vcl_ptrMessage;

// The watched messages, in the order a begin is matched against them.
enum tenWatchedMessage : int {
    cinWatchDamage = 0,
    cinWatchWeaponList,
    cinWatchWeapPickup,
    cinWatchMoney,
    cinWatchScreenFade,
    cinWatchDeathMsg,
    cinWatchHltv,
    cinWatchedMessages
};

struct tstWatchedMessage {
    const char* vtxName;
    tfnMessageHandler vfnEndHandler;
    tfnMessageHandler vfnAfterEndHandler;
};

// The name and handlers of each watched message. Not const so that a test can put
// handlers of its own in place.
extern tstWatchedMessage vstWatchedMessages[cinWatchedMessages];
// The engine's ids of the watched messages; 0 until the game registers them.
extern int vinUserMsgIds[cinWatchedMessages];

// The buffers, the watched messages' handlers and their ids back as at load.
void fvoResetMessageCapture();

// Keeps the id that the engine gave a registered message when the name is a watched one.
void fvoNoteUserMsgId(const char* name, int id);
// The watched message that an id belongs to, or -1; ids of 0 or less are never watched.
inline int finFindWatchedMessage(int type) {
    // An unregistered message keeps the id 0, and the engine never hands out 0 or less.
    if (type <= 0) return -1;
    for (int index = 0; index < cinWatchedMessages; ++index) {
        if (vinUserMsgIds[index] == type) return index;
    }
    return -1;
}

// End handler of HLTV: a message of two zero bytes asks for a bot-control round start.
void fvoHltvMsg_End(const tclMessage& message);
