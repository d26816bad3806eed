#include "engine/message_capture.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "base/debug_trace.h"
#include "engine/engine_calls.h"
#include "engine/engine_tables.h"

namespace {
constexpr const char* ctxOverflowLine = "CRITICAL ERROR(1): Message capture buffer overflow.";
constexpr const char* ctxUndefinedValueLine = "CRITICAL ERROR(1): Undefined message value.";

// Out of the replay's loop, which then keeps no text in registers.
[[gnu::noinline, gnu::cold]] void fvoLogUndefinedValue() {
    vclGeneralLog.fvoWrite(ctxUndefinedValueLine);
}

}  // namespace

tclMessage vstCaptureBuffers[cinCaptureBuffers];
tclMessage* vcl_ptrMessage = &vstCaptureBuffers[0];
tstCaptureCursor vstCaptureCursor;

tstWatchedMessage* vptWatchedById[cinMessageIds] = {};

namespace {
// The table that the roof registered.
tstWatchedMessage* vst_ptrWatched = nullptr;
int vinWatchedCount = 0;
}  // namespace

void fvoResetMessageCapture() {
    for (tclMessage& buffer : vstCaptureBuffers) {
        buffer.~tclMessage();
        new (&buffer) tclMessage;
    }
    vcl_ptrMessage = &vstCaptureBuffers[0];
    vst_ptrWatched = nullptr;
    vinWatchedCount = 0;
    std::fill(std::begin(vptWatchedById), std::end(vptWatchedById), nullptr);
    vstCaptureCursor = {};
}

void tclMessage::fvoOverflow() {
    if (vboOverflowLogged) return;
    vboOverflowLogged = true;
    vclGeneralLog.fvoWrite(ctxOverflowLine);
}

void tclMessage::fvoWriteString(const char* text) {
    tstValue* const slot = vstCaptureCursor.vst_ptrNext;
    if (slot == nullptr) return;
    if (slot == vstCaptureCursor.vst_ptrLimit) {
        fvoOverflow();
        return;
    }
    vstCaptureCursor.vst_ptrNext = slot + 1;
    // A null text is sent on as an empty one, which is what the engine makes of it.
    const std::size_t length = text == nullptr ? 0 : ::strnlen(text, cinMaxMessageString);
    slot->vinType = cinValueString;
    slot->vinInteger = 0;
    slot->vinTextStart = static_cast<unsigned short>(vinTextUsed);
    slot->vinTextLength = static_cast<unsigned short>(length);
    char* const place = vtxText + vinTextUsed;
    if (length > 0) std::memcpy(place, text, length);
    place[length] = '\0';
    vinTextUsed += static_cast<int>(length) + 1;
}

void tclMessage::fvoCopyFrom(const tclMessage& source) {
    static_cast<tclBaseMsg&>(*this) = source;
    vboCapturing = source.vboCapturing;
    vboOverflowLogged = source.vboOverflowLogged;
    vfnEndHandler = source.vfnEndHandler;
    vfnAfterEndHandler = source.vfnAfterEndHandler;
    vfnRunEnded = source.vfnRunEnded;
    vptCheckedValues = source.vptCheckedValues;
    vinCount = source.vinCount;
    vinTextUsed = source.vinTextUsed;
    // Only the part in use: this runs at the end of every watched message.
    std::memcpy(vstValues, source.vstValues, sizeof(tstValue) * static_cast<std::size_t>(vinCount));
    std::memcpy(vtxText, source.vtxText, static_cast<std::size_t>(vinTextUsed));
}

// Runs at the end of every watched message. Each value's engine call jumps straight to the
// next value's through a table of labels (an extension of GCC and Clang): half the work of a
// switch in a loop. Never inlined or cloned, so the labels keep one address (Clang clones no
// such function and knows no attribute against it).
#if __has_cpp_attribute(gnu::noclone)
[[gnu::noinline, gnu::noclone]]
#else
[[gnu::noinline]]
#endif
void tclMessage::fvoSendToEngine(const tclMessage& message) {
    static void* const cptSendValue[] = {&&none,  &&byte,  &&character, &&shortValue, &&longValue,
                                         &&angle, &&coord, &&string,    &&entity};
    static_assert(sizeof cptSendValue / sizeof cptSendValue[0] == cinValueEntity + 1);
    fvoMessageBegin(message.vinDestination, message.vinMsgType, message.fptOrigin(),
                    message.pst_ptrEntity);
    // The types of the values held are all of the table's.
    const tstValue* value = message.vstValues;
    const tstValue* const end = message.vstValues + message.vinCount;
    if (value == end) goto done;
    goto* cptSendValue[value->vinType];
none:
    fvoLogUndefinedValue();
    if (++value == end) goto done;
    goto* cptSendValue[value->vinType];
byte:
    fvoMessageWriteByte(value->vinInteger);
    if (++value == end) goto done;
    goto* cptSendValue[value->vinType];
character:
    fvoMessageWriteChar(value->vinInteger);
    if (++value == end) goto done;
    goto* cptSendValue[value->vinType];
shortValue:
    fvoMessageWriteShort(value->vinInteger);
    if (++value == end) goto done;
    goto* cptSendValue[value->vinType];
longValue:
    fvoMessageWriteLong(value->vinInteger);
    if (++value == end) goto done;
    goto* cptSendValue[value->vinType];
angle:
    fvoMessageWriteAngle(value->vflFloat);
    if (++value == end) goto done;
    goto* cptSendValue[value->vinType];
coord:
    fvoMessageWriteCoord(value->vflFloat);
    if (++value == end) goto done;
    goto* cptSendValue[value->vinType];
string:
    fvoMessageWriteString(message.vtxText + value->vinTextStart);
    if (++value == end) goto done;
    goto* cptSendValue[value->vinType];
entity:
    fvoMessageWriteEntity(value->vinInteger);
    if (++value == end) goto done;
    goto* cptSendValue[value->vinType];
done:
    fvoMessageEnd();
}

void tclMessage::fvoRunEnded(tclMessage& message) {
    if (message.vfnEndHandler != nullptr) message.vfnEndHandler(message);
    fvoSendToEngine(message);
    if (message.vfnAfterEndHandler != nullptr) message.vfnAfterEndHandler(message);
}

void tclMessage::fvoEndInCopy() {
    tclMessage ended;
    ended.fvoCopyFrom(*this);
    fvoGoIdle();
    ended.vfnRunEnded(ended);
}

void tclMessage::fvoEnd() {
    // The writes stop here: the count moves from the cursor into the message.
    vinCount = static_cast<int>(vstCaptureCursor.vst_ptrNext - vstValues);
    vstCaptureCursor = {};
    // A handler may make the game send messages through the hooks, watched ones too: they go
    // to the next buffer while this one runs.
    // The message in use is always one of the buffers.
    if (this == &vstCaptureBuffers[cinCaptureBuffers - 1]) [[unlikely]] {
        fvoEndInCopy();
        return;
    }
    tclMessage* next = this + 1;
    // Every begin resets a buffer; until then it only must not take writes.
    next->vboCapturing = false;
    vcl_ptrMessage = next;
    vfnRunEnded(*this);
    // Idle again; the next begin sets the rest.
    vboCapturing = false;
    vfnEndHandler = nullptr;
    vfnAfterEndHandler = nullptr;
    vinCount = 0;
    // A message that a handler began and did not end keeps its buffer in use.
    if (vcl_ptrMessage == next && !next->vboCapturing) vcl_ptrMessage = this;
}

const tstValue* tclMessage::fptValue(int number, tenValueType type) const {
    if (number < 1 || number > vinCount) return nullptr;
    const tstValue& value = vstValues[number - 1];
    return value.vinType == type ? &value : nullptr;
}

bool tclMessage::fboReadInteger(int number, tenValueType type, int& value) const {
    const tstValue* held = fptValue(number, type);
    if (held == nullptr) return false;
    value = held->vinInteger;
    return true;
}

bool tclMessage::fboReadFloat(int number, tenValueType type, float& value) const {
    const tstValue* held = fptValue(number, type);
    if (held == nullptr) return false;
    value = held->vflFloat;
    return true;
}

bool tclMessage::fboReadByte(int number, int& value) const {
    return fboReadInteger(number, cinValueByte, value);
}
bool tclMessage::fboReadChar(int number, int& value) const {
    return fboReadInteger(number, cinValueChar, value);
}
bool tclMessage::fboReadShort(int number, int& value) const {
    return fboReadInteger(number, cinValueShort, value);
}
bool tclMessage::fboReadLong(int number, int& value) const {
    return fboReadInteger(number, cinValueLong, value);
}
bool tclMessage::fboReadEntity(int number, int& value) const {
    return fboReadInteger(number, cinValueEntity, value);
}
bool tclMessage::fboReadCoord(int number, float& value) const {
    return fboReadFloat(number, cinValueCoord, value);
}

bool tclMessage::fboReadString(int number, const char*& text) const {
    const tstValue* held = fptValue(number, cinValueString);
    if (held == nullptr) return false;
    text = vtxText + held->vinTextStart;
    return true;
}

void fvoSetWatchedMessages(tstWatchedMessage* watched, int count) {
    vst_ptrWatched = watched;
    vinWatchedCount = watched != nullptr ? count : 0;
    std::fill(std::begin(vptWatchedById), std::end(vptWatchedById), nullptr);
}

void fvoNoteUserMsgId(const char* name, int id) {
    if (name == nullptr) return;
    for (int index = 0; index < vinWatchedCount; ++index) {
        const char* watchedName = vst_ptrWatched[index].vtxName;
        if (watchedName != nullptr && std::strcmp(name, watchedName) == 0) {
            vst_ptrWatched[index].vinUserMsgId = id;
            break;
        }
    }
    // Rebuilt whole, so that an id the engine handed out again belongs only to its latest
    // name. Ids outside one byte are never watched.
    std::fill(std::begin(vptWatchedById), std::end(vptWatchedById), nullptr);
    // Backwards, so that of two names with one id the first in matching order keeps it.
    for (int index = vinWatchedCount - 1; index >= 0; --index) {
        const int watchedId = vst_ptrWatched[index].vinUserMsgId;
        if (watchedId > 0 && watchedId < cinMessageIds) {
            vptWatchedById[watchedId] = &vst_ptrWatched[index];
        }
    }
}
