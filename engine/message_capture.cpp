#include "engine/message_capture.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "bots/bots.h"
#include "engine/engine_calls.h"
#include "engine/engine_tables.h"
#include "engine/interface_l1.h"
#include "services/debug_trace.h"
#include "weapons/weapon_messages.h"

namespace {
constexpr const char* ctxOverflowLine = "CRITICAL ERROR(1): Message capture buffer overflow.";
constexpr const char* ctxReplayOverflowLine = "CRITICAL ERROR(2): Message capture buffer overflow.";
constexpr const char* ctxUndefinedValueLine = "CRITICAL ERROR(1): Undefined message value.";
}  // namespace

tclMessage vstCaptureBuffers[cinCaptureBuffers];
tclMessage* vcl_ptrMessage = &vstCaptureBuffers[0];

namespace {
constexpr tstWatchedMessage cstWatchedAtLoad[cinWatchedMessages] = {
    {"Damage", ZK_Weapon::fvoDamageMsg_End, ZK_Weapon::fvoDamageMsg_AfterEnd},
    {"WeaponList", ZK_Weapon::fvoWeaponListMsg_End, nullptr},
    {"WeapPickup", ZK_Weapon::fvoWeapPickupMsg_End, nullptr},
    {"Money", fvoBotMoneyMsg_End, nullptr},
    {"ScreenFade", fvoBotScreenFadeMsg_End, nullptr},
    {"DeathMsg", ZK_Weapon::fvoDeathMsg_End, nullptr},
    {"HLTV", fvoHltvMsg_End, nullptr},
};
}  // namespace

tstWatchedMessage vstWatchedMessages[cinWatchedMessages] = {
    cstWatchedAtLoad[0], cstWatchedAtLoad[1], cstWatchedAtLoad[2], cstWatchedAtLoad[3],
    cstWatchedAtLoad[4], cstWatchedAtLoad[5], cstWatchedAtLoad[6],
};

int vinUserMsgIds[cinWatchedMessages] = {};

void fvoResetMessageCapture() {
    for (tclMessage& buffer : vstCaptureBuffers) {
        buffer.~tclMessage();
        new (&buffer) tclMessage;
    }
    vcl_ptrMessage = &vstCaptureBuffers[0];
    std::copy(std::begin(cstWatchedAtLoad), std::end(cstWatchedAtLoad), vstWatchedMessages);
    std::fill(std::begin(vinUserMsgIds), std::end(vinUserMsgIds), 0);
}

void tclMessage::fvoOverflow() {
    if (vboOverflowLogged) return;
    vboOverflowLogged = true;
    vclGeneralLog.fvoWrite(ctxOverflowLine);
}

void tclMessage::fvoWriteString(const char* text) {
    tstValue* slot = fptNextSlot();
    if (slot == nullptr) return;
    // A null text is sent on as an empty one, which is what the engine makes of it.
    const std::size_t length = text == nullptr ? 0 : ::strnlen(text, cinMaxMessageString);
    slot->vinType = cinValueString;
    slot->vinInteger = 0;
    slot->vinTextStart = static_cast<unsigned short>(vinTextUsed);
    slot->vinTextLength = static_cast<unsigned short>(length);
    if (length > 0) std::memcpy(vtxText + vinTextUsed, text, length);
    vtxText[vinTextUsed + length] = '\0';
    vinTextUsed += static_cast<int>(length) + 1;
}

void tclMessage::fvoCopyFrom(const tclMessage& source) {
    static_cast<tclBaseMsg&>(*this) = source;
    vboCapturing = source.vboCapturing;
    vboOverflowLogged = source.vboOverflowLogged;
    vfnEndHandler = source.vfnEndHandler;
    vfnAfterEndHandler = source.vfnAfterEndHandler;
    vinCount = source.vinCount;
    vinTextUsed = source.vinTextUsed;
    // Only the part in use: this runs at the end of every watched message.
    std::memcpy(vstValues, source.vstValues, sizeof(tstValue) * static_cast<std::size_t>(vinCount));
    std::memcpy(vtxText, source.vtxText, static_cast<std::size_t>(vinTextUsed));
}

void tclMessage::fvoRunEnded() {
    if (vfnEndHandler != nullptr) vfnEndHandler(*this);
    fvoReplay();
    if (vfnAfterEndHandler != nullptr) vfnAfterEndHandler(*this);
}

void tclMessage::fvoEnd() {
    if (!vboCapturing) return;
    // A handler may make the game send messages through the hooks, watched ones too: they go
    // to the next buffer while this one runs.
    tclMessage* const last = &vstCaptureBuffers[cinCaptureBuffers - 1];
    if (this < vstCaptureBuffers || this >= last) {
        tclMessage ended;
        ended.fvoCopyFrom(*this);
        fvoGoIdle();
        ended.fvoRunEnded();
        return;
    }
    tclMessage* next = this + 1;
    // Every begin resets a buffer; until then it only must not take writes.
    next->vboCapturing = false;
    vcl_ptrMessage = next;
    fvoRunEnded();
    fvoGoIdle();
    // A message that a handler began and did not end keeps its buffer in use.
    if (vcl_ptrMessage == next && !next->vboCapturing) vcl_ptrMessage = this;
}

void tclMessage::fvoReplay() const {
    if (vinCount > cinMaxMessageValues) {
        vclGeneralLog.fvoWrite(ctxReplayOverflowLine);
        return;
    }
    vstEngineFuncs.pfnMessageBegin(vinDestination, vinMsgType, fptOrigin(), pst_ptrEntity);
    for (int index = 0; index < vinCount; ++index) {
        const tstValue& value = vstValues[index];
        switch (value.vinType) {
            case cinValueByte:
                vstEngineFuncs.pfnWriteByte(value.vinInteger);
                break;
            case cinValueChar:
                vstEngineFuncs.pfnWriteChar(value.vinInteger);
                break;
            case cinValueShort:
                vstEngineFuncs.pfnWriteShort(value.vinInteger);
                break;
            case cinValueLong:
                vstEngineFuncs.pfnWriteLong(value.vinInteger);
                break;
            case cinValueAngle:
                vstEngineFuncs.pfnWriteAngle(value.vflFloat);
                break;
            case cinValueCoord:
                vstEngineFuncs.pfnWriteCoord(value.vflFloat);
                break;
            case cinValueEntity:
                vstEngineFuncs.pfnWriteEntity(value.vinInteger);
                break;
            case cinValueString:
                vstEngineFuncs.pfnWriteString(vtxText + value.vinTextStart);
                break;
            case cinValueNone:
            default:
                vclGeneralLog.fvoWrite(ctxUndefinedValueLine);
                break;
        }
    }
    vstEngineFuncs.pfnMessageEnd();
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
bool tclMessage::fboReadAngle(int number, float& value) const {
    return fboReadFloat(number, cinValueAngle, value);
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

void fvoNoteUserMsgId(const char* name, int id) {
    if (name == nullptr) return;
    for (int index = 0; index < cinWatchedMessages; ++index) {
        if (std::strcmp(name, vstWatchedMessages[index].vtxName) == 0) {
            vinUserMsgIds[index] = id;
            return;
        }
    }
}

void fvoHltvMsg_End(const tclMessage& message) {
    int first = 0;
    int second = 0;
    if (!message.fboReadByte(1, first) || !message.fboReadByte(2, second)) return;
    // The delay timer is left as it is; the frame loop waits for it.
    if (first == 0 && second == 0) vclInterfaceL1.vboBotControlReset = true;
}
