// The message hooks driven as the game drives them, against an engine table whose message
// slots write down every call they receive.
#include "engine/message_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bots/bot_control.h"
#include "bots/bot_manager.h"
#include "engine/engine_tables.h"
#include "hooks/engine_hooks.h"
#include "hooks/library_entry.h"
#include "hooks/watched_messages.h"
#include "hooks/weapon_messages.h"
#include "program/program.h"
#include "test_folder.h"
#include "tests/support/bot_control_access.h"
#include "weapons/weapon_message_records.h"

namespace {

// Everything the engine received, and what the test handlers saw, one line per call.
std::vector<std::string> vstCalls;
// The id the simulated RegUserMsg answers. fvoRegister sets it just before each registration, so
// every name gets the id the test chooses.
int vinNextRegisteredId = 0;

// "%g" gives the short forms the expected lines use: 1.5 → "1.5", −2.0 → "-2", 300.0 → "300".
std::string ftxNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// A null pointer prints as "none". Other pointers use "%p", whose form depends on the platform, so
// expected lines are built with this same function.
std::string ftxPointer(const void* pointer) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", pointer);
    return pointer == nullptr ? "none" : buffer;
}

// Records destination, type, the origin as three comma-joined numbers or "none", and the entity.
// An unwatched begin with origin {1,2,3} and no entity records "begin 2 90 1,2,3 none".
void fvoEngineBegin(int dest, int type, const float* origin, edict_t* entity) {
    std::string line = "begin " + std::to_string(dest) + " " + std::to_string(type) + " ";
    line += origin == nullptr
                ? "none"
                : ftxNumber(origin[0]) + "," + ftxNumber(origin[1]) + "," + ftxNumber(origin[2]);
    vstCalls.push_back(line + " " + ftxPointer(entity));
}
void fvoEngineEnd() {
    vstCalls.push_back("end");
}
void fvoEngineByte(int value) {
    vstCalls.push_back("byte " + std::to_string(value));
}
void fvoEngineChar(int value) {
    vstCalls.push_back("char " + std::to_string(value));
}
void fvoEngineShort(int value) {
    vstCalls.push_back("short " + std::to_string(value));
}
void fvoEngineLong(int value) {
    vstCalls.push_back("long " + std::to_string(value));
}
void fvoEngineAngle(float value) {
    vstCalls.push_back("angle " + ftxNumber(value));
}
void fvoEngineCoord(float value) {
    vstCalls.push_back("coord " + ftxNumber(value));
}
void fvoEngineString(const char* value) {
    // A null string is recorded as "(null)", so a null that passes straight through can be told
    // apart from an empty replayed string.
    vstCalls.push_back(std::string("string ") + (value == nullptr ? "(null)" : value));
}
void fvoEngineEntity(int value) {
    vstCalls.push_back("entity " + std::to_string(value));
}
// Ignores the name and its size and answers the staged id.
int finEngineRegUserMsg(const char*, int) {
    return vinNextRegisteredId;
}
// Records which cvar was asked for and always answers 35. The bomb test expects the "cvar
// mp_c4timer" line from this.
float fflEngineCvarFloat(const char* name) {
    vstCalls.push_back(std::string("cvar ") + name);
    return 35.0f;
}

// Writes down the six values of a Damage message as the weapon rules read them.
void fvoRecordDamage(const tclMessage& message) {
    int armor = 0, health = 0, bits = 0;
    float x = 0, y = 0, z = 0;
    if (!message.fboReadByte(1, armor) || !message.fboReadByte(2, health) ||
        !message.fboReadLong(3, bits) || !message.fboReadCoord(4, x) ||
        !message.fboReadCoord(5, y) || !message.fboReadCoord(6, z)) {
        vstCalls.push_back("handler: values missing");
        return;
    }
    vstCalls.push_back("handler " + std::to_string(armor) + " " + std::to_string(health) + " " +
                       std::to_string(bits) + " " + ftxNumber(x) + " " + ftxNumber(y) + " " +
                       ftxNumber(z));
}
void fvoRecordAfterEnd(const tclMessage& message) {
    // A full Damage records "after-end 6", showing the six values are still held once the engine
    // has the message.
    vstCalls.push_back("after-end " + std::to_string(message.finCount()));
}
void fvoRecordEnd(const tclMessage& message) {
    // Records the message's type and how many values it holds, for example "end-handler 72 3".
    vstCalls.push_back("end-handler " + std::to_string(message.vinMsgType) + " " +
                       std::to_string(message.finCount()));
}

// The ids the simulated engine hands out at registration in SetUp. 90 is never registered there,
// so it is never watched.
constexpr int cinDamageId = 71;
constexpr int cinDeathId = 72;
constexpr int cinHltvId = 73;
constexpr int cinUnwatchedId = 90;
// Destination 1, the value that opens every expected "begin 1 …" line.
constexpr int cinDestOne = 1;
// A made-up address used as the message's entity. The test only compares its printed form.
edict_t* const pst_ptrPlayer = reinterpret_cast<edict_t*>(0x1000);

class MessageCaptureTest : public testing::Test {
protected:
    // Order matters. The engine's message slots point at the recorders first. The library's table
    // is then copied and registered. Names are registered so their ids land in the test's copy.
    // The Damage handlers are replaced. The record is cleared last, so each test starts with
    // nothing from setup.
    void SetUp() override {
        fvoResetProgram();
        vstEngineFuncs.pfnMessageBegin = fvoEngineBegin;
        vstEngineFuncs.pfnMessageEnd = fvoEngineEnd;
        vstEngineFuncs.pfnWriteByte = fvoEngineByte;
        vstEngineFuncs.pfnWriteChar = fvoEngineChar;
        vstEngineFuncs.pfnWriteShort = fvoEngineShort;
        vstEngineFuncs.pfnWriteLong = fvoEngineLong;
        vstEngineFuncs.pfnWriteAngle = fvoEngineAngle;
        vstEngineFuncs.pfnWriteCoord = fvoEngineCoord;
        vstEngineFuncs.pfnWriteString = fvoEngineString;
        vstEngineFuncs.pfnWriteEntity = fvoEngineEntity;
        vstEngineFuncs.pfnRegUserMsg = finEngineRegUserMsg;
        vstEngineFuncs.pfnCVarGetFloat = fflEngineCvarFloat;
        // The library's watched messages with their handlers, as a table of the test's own, so
        // a test may put recording handlers in place of the library's.
        std::copy(std::begin(vstWatchedMessages), std::end(vstWatchedMessages),
                  std::begin(vstWatched));
        // From here on the capture reads the test's copy, so handler swaps in vstWatched take
        // effect.
        fvoSetWatchedMessages(vstWatched, cinWatchedMessages);
        fvoRegister("Damage", cinDamageId);
        fvoRegister("DeathMsg", cinDeathId);
        fvoRegister("HLTV", cinHltvId);
        // Damage's end handler records the six values, and its after-end handler records the
        // count.
        vstWatched[cinWatchDamage].vfnEndHandler = fvoRecordDamage;
        vstWatched[cinWatchDamage].vfnAfterEndHandler = fvoRecordAfterEnd;
        vstCalls.clear();
    }

    void TearDown() override { fvoResetProgram(); }

    // One row per library watched message, filled by SetUp's copy.
    tstWatchedMessage vstWatched[cinWatchedMessages] = {};

    static int fvoRegister(const char* name, int id) {
        vinNextRegisteredId = id;
        // Answers whatever the hook returns for the staged id.
        return finHookRegUserMsg(name, 0);
    }

    // The game's Damage message: armour, health, damage bits, where the hit came from.
    static void fvoSendDamage(const float* origin = nullptr) {
        // Destination 1, the Damage id and the player entity. The origin defaults to null.
        fvoHookMessageBegin(cinDestOne, cinDamageId, origin, pst_ptrPlayer);
        fvoHookWriteByte(12);
        fvoHookWriteByte(34);
        fvoHookWriteLong(4096);
        fvoHookWriteCoord(1.5f);
        fvoHookWriteCoord(-2.0f);
        fvoHookWriteCoord(300.0f);
        fvoHookMessageEnd();
    }
};

// What the engine records once fvoSendDamage's message is replayed, in write order.
const std::vector<std::string> cvtDamageReplay = {
    "begin 1 71 none " + ftxPointer(pst_ptrPlayer),
    "byte 12",
    "byte 34",
    "long 4096",
    "coord 1.5",
    "coord -2",
    "coord 300",
    "end",
};

// first is taken by value so callers can pass temporaries and get a new joined vector.
std::vector<std::string> fvtJoin(std::vector<std::string> first,
                                 const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(MessageCaptureTest, DamageReachesTheEngineOnceAfterItsEndHandler) {
    fvoHookMessageBegin(cinDestOne, cinDamageId, nullptr, pst_ptrPlayer);
    fvoHookWriteByte(12);
    fvoHookWriteByte(34);
    fvoHookWriteLong(4096);
    fvoHookWriteCoord(1.5f);
    fvoHookWriteCoord(-2.0f);
    fvoHookWriteCoord(300.0f);
    // Writes to a watched message are held. The engine gets nothing until the message ends.
    EXPECT_TRUE(vstCalls.empty()) << "held back until its end: " << vstCalls.front();
    fvoHookMessageEnd();

    // On end, the end handler reads the values first. The whole message then reaches the engine
    // once, and the after-end handler runs last with all six values.
    std::vector<std::string> expected = {"handler 12 34 4096 1.5 -2 300"};
    expected = fvtJoin(expected, cvtDamageReplay);
    expected.push_back("after-end 6");
    EXPECT_EQ(vstCalls, expected);
    // After the end the capture is off and its count is back to 0.
    EXPECT_FALSE(vcl_ptrMessage->fboIsCapturing());
    EXPECT_EQ(vcl_ptrMessage->finCount(), 0);
}

TEST_F(MessageCaptureTest, UnwatchedMessagePassesEveryCallStraightThrough) {
    const float origin[3] = {1.0f, 2.0f, 3.0f};
    fvoHookMessageBegin(2, cinUnwatchedId, origin, nullptr);
    // An unwatched begin reaches the engine at once, and each write follows immediately: nine
    // records after eight writes.
    EXPECT_EQ(vstCalls.size(), 1u);
    fvoHookWriteByte(1);
    fvoHookWriteChar(-2);
    fvoHookWriteShort(300);
    fvoHookWriteLong(70000);
    fvoHookWriteAngle(90.0f);
    fvoHookWriteCoord(-8.5f);
    fvoHookWriteString("hello");
    fvoHookWriteEntity(7);
    EXPECT_EQ(vstCalls.size(), 9u);
    // Nothing is held, so the count stays 0 through every write.
    EXPECT_EQ(vcl_ptrMessage->finCount(), 0);
    fvoHookMessageEnd();

    const std::vector<std::string> expected = {"begin 2 90 1,2,3 none",
                                               "byte 1",
                                               "char -2",
                                               "short 300",
                                               "long 70000",
                                               "angle 90",
                                               "coord -8.5",
                                               "string hello",
                                               "entity 7",
                                               "end"};
    EXPECT_EQ(vstCalls, expected);
}

// The game may answer a handler's action with messages of its own, sent through the hooks
// while the first message is still being ended.
TEST_F(MessageCaptureTest, MessageSentByAHandlerLosesNothing) {
    // DeathMsg's end handler records its type and count, showing the nested message is captured
    // and ended on its own.
    vstWatched[cinWatchDeathMsg].vfnEndHandler = fvoRecordEnd;
    // Inside Damage's end handler, a watched DeathMsg and an unwatched message are sent. Damage's
    // values are then read again, and the second "handler" line must equal the first.
    vstWatched[cinWatchDamage].vfnEndHandler = [](const tclMessage& message) {
        fvoRecordDamage(message);
        fvoHookMessageBegin(cinDestOne, cinDeathId, nullptr, nullptr);
        fvoHookWriteByte(3);
        fvoHookWriteByte(4);
        fvoHookWriteString("knife");
        fvoHookMessageEnd();
        fvoHookMessageBegin(cinDestOne, cinUnwatchedId, nullptr, nullptr);
        fvoHookWriteByte(9);
        fvoHookMessageEnd();
        fvoRecordDamage(message);
    };
    fvoSendDamage();

    // The nested DeathMsg runs its end handler with its 3 values and reaches the engine before the
    // outer Damage, followed by the unwatched message, passed straight through. Only then does the
    // outer Damage replay.
    std::vector<std::string> expected = {
        "handler 12 34 4096 1.5 -2 300",
        "end-handler 72 3",
        "begin 1 72 none none",
        "byte 3",
        "byte 4",
        "string knife",
        "end",
        "begin 1 90 none none",
        "byte 9",
        "end",
        "handler 12 34 4096 1.5 -2 300",
    };
    expected = fvtJoin(expected, cvtDamageReplay);
    expected.push_back("after-end 6");
    EXPECT_EQ(vstCalls, expected);
    EXPECT_FALSE(vcl_ptrMessage->fboIsCapturing());
}

// Each ended Damage makes the game send another, deeper than there are capture buffers:
// every message still reaches the engine whole, innermost first.
TEST_F(MessageCaptureTest, MessagesNestedDeeperThanTheBuffersLoseNothing) {
    // Static, so the lambda, which captures nothing, can still count. It is reset on each run.
    static int vinDepth;
    vinDepth = 0;
    vstWatched[cinWatchDamage].vfnEndHandler = [](const tclMessage& message) {
        fvoRecordDamage(message);
        // Handlers run N = cinCaptureBuffers + 2 times. Call k raises the depth to k and sends
        // again only while k < N.
        if (++vinDepth < cinCaptureBuffers + 2) fvoSendDamage();
        fvoRecordDamage(message);
    };
    fvoSendDamage();

    // Each handler's first record comes as its message ends, going inward: N lines. Unwinding from
    // the innermost, each message then records its second read, its replay and its after-end.
    std::vector<std::string> expected;
    for (int depth = 0; depth < cinCaptureBuffers + 2; ++depth) {
        expected.push_back("handler 12 34 4096 1.5 -2 300");
    }
    for (int depth = 0; depth < cinCaptureBuffers + 2; ++depth) {
        expected.push_back("handler 12 34 4096 1.5 -2 300");
        expected = fvtJoin(expected, cvtDamageReplay);
        expected.push_back("after-end 6");
    }
    EXPECT_EQ(vstCalls, expected);
    EXPECT_FALSE(vcl_ptrMessage->fboIsCapturing());
    // After the deepest nesting, the current capture is back at the first buffer and off.
    EXPECT_EQ(vcl_ptrMessage, &vstCaptureBuffers[0]);
}

TEST_F(MessageCaptureTest, EntityWritesAreHeldAndReplayedInOrder) {
    vstWatched[cinWatchDeathMsg].vfnEndHandler = [](const tclMessage& message) {
        int first = 0, second = 0, byte = 0;
        // The entity, byte, entity values are read at their positions. In the record "handler 10 5
        // 1 6 -1", read is 1 and mistyped is 0.
        const bool read = message.fboReadEntity(1, first) && message.fboReadByte(2, byte) &&
                          message.fboReadEntity(3, second);
        // An entity is not a byte, and a byte not an entity.
        int ignored = -1;
        // Both mistyped reads fail: position 1 holds an entity and position 2 a byte. ignored
        // keeps −1 and is printed.
        const bool mistyped = message.fboReadByte(1, ignored) || message.fboReadEntity(2, ignored);
        vstCalls.push_back("handler " + std::to_string(read) + std::to_string(mistyped) + " " +
                           std::to_string(first) + " " + std::to_string(byte) + " " +
                           std::to_string(second) + " " + std::to_string(ignored));
    };
    fvoHookMessageBegin(cinDestOne, cinDeathId, nullptr, nullptr);
    fvoHookWriteEntity(5);
    fvoHookWriteByte(1);
    fvoHookWriteEntity(6);
    EXPECT_TRUE(vstCalls.empty());
    fvoHookMessageEnd();

    const std::vector<std::string> expected = {
        "handler 10 5 1 6 -1", "begin 1 72 none none", "entity 5", "byte 1", "entity 6", "end"};
    EXPECT_EQ(vstCalls, expected);
}

namespace {
// The six values of a Damage message that takes no health.
void fvoWriteDamageWithoutHealth() {
    fvoHookWriteByte(12);
    fvoHookWriteByte(0);
    fvoHookWriteLong(4096);
    fvoHookWriteCoord(1.5f);
    fvoHookWriteCoord(-2.0f);
    fvoHookWriteCoord(300.0f);
}
}  // namespace

// A Damage of another shape than the game's six values reaches the engine as it was written;
// the weapon rules keep its values only when it begins with those six (no health taken here,
// so the handler stops at its record).
TEST_F(MessageCaptureTest, DamageOfAnyShapeReachesTheEngineAsWritten) {
    // The weapon rules' own end handler, with no after-end, so only the engine's records appear.
    vstWatched[cinWatchDamage].vfnEndHandler = ZK_Weapon::fvoDamageMsg_End;
    vstWatched[cinWatchDamage].vfnAfterEndHandler = nullptr;
    // vboKept says whether the weapon records take this shape's values (12, 4096, 300) or keep the
    // earlier message's (7, 8, 9).
    struct tstShape {
        const char* vtxName;
        void (*vfnWrite)();
        std::vector<std::string> vtxReplay;
        bool vboKept;
    } const shapes[] = {
        {"the six",
         fvoWriteDamageWithoutHealth,
         {"byte 12", "byte 0", "long 4096", "coord 1.5", "coord -2", "coord 300"},
         true},
        {"a seventh value",
         [] {
             fvoWriteDamageWithoutHealth();
             fvoHookWriteByte(9);
         },
         {"byte 12", "byte 0", "long 4096", "coord 1.5", "coord -2", "coord 300", "byte 9"},
         true},
        {"a short for the long",
         [] {
             fvoHookWriteByte(12);
             fvoHookWriteByte(0);
             fvoHookWriteShort(4096);
             fvoHookWriteCoord(1.5f);
             fvoHookWriteCoord(-2.0f);
             fvoHookWriteCoord(300.0f);
         },
         {"byte 12", "byte 0", "short 4096", "coord 1.5", "coord -2", "coord 300"},
         false},
        {"five values",
         [] {
             fvoHookWriteByte(12);
             fvoHookWriteByte(0);
             fvoHookWriteLong(4096);
             fvoHookWriteCoord(1.5f);
             fvoHookWriteCoord(-2.0f);
         },
         {"byte 12", "byte 0", "long 4096", "coord 1.5", "coord -2"},
         false},
    };
    for (const tstShape& shape : shapes) {
        SCOPED_TRACE(shape.vtxName);
        // The game's last Damage, kept before this one.
        fvoHookMessageBegin(cinDestOne, cinDamageId, nullptr, pst_ptrPlayer);
        fvoHookWriteByte(7);
        fvoHookWriteByte(0);
        fvoHookWriteLong(8);
        fvoHookWriteCoord(0.0f);
        fvoHookWriteCoord(0.0f);
        fvoHookWriteCoord(9.0f);
        fvoHookMessageEnd();
        // Cleared so only this shape's message is compared.
        vstCalls.clear();
        fvoHookMessageBegin(cinDestOne, cinDamageId, nullptr, pst_ptrPlayer);
        shape.vfnWrite();
        fvoHookMessageEnd();
        // Every shape reaches the engine as written: an extra byte, a short in place of the long,
        // or a missing coord.
        EXPECT_EQ(vstCalls, fvtJoin({"begin 1 71 none " + ftxPointer(pst_ptrPlayer)},
                                    fvtJoin(shape.vtxReplay, {"end"})));
        // Shapes whose first six values are byte, byte, long and three coords are kept, even with
        // a seventh value. A short in the long's place, or only five values, leaves 7, 8 and 9.
        EXPECT_EQ(vclDamageMsg.vinDamageSave, shape.vboKept ? 12 : 7);
        EXPECT_EQ(vclDamageMsg.vinDamageBits, shape.vboKept ? 4096 : 8);
        EXPECT_EQ(vclDamageMsg.vflDamageOrigin[2], shape.vboKept ? 300.0f : 9.0f);
    }
}

TEST_F(MessageCaptureTest, OriginIsCopiedAtTheBegin) {
    float origin[3] = {10.0f, 20.0f, 30.0f};
    fvoHookMessageBegin(cinDestOne, cinDamageId, origin, pst_ptrPlayer);
    fvoHookWriteByte(1);
    // The sender's vector is gone or reused before its message ends.
    origin[0] = origin[1] = origin[2] = -1.0f;
    fvoHookMessageEnd();

    ASSERT_GE(vstCalls.size(), 2u);
    // Record 0 is Damage's end handler saying "values missing", because only one byte was written.
    // Record 1 is the replayed begin, still carrying 10,20,30.
    EXPECT_EQ(vstCalls[1], "begin 1 71 10,20,30 " + ftxPointer(pst_ptrPlayer));
}

TEST_F(MessageCaptureTest, LongTextsAreCutToTheEnginesLimitAndKeptApart) {
    // No DeathMsg handler, so only engine records appear.
    vstWatched[cinWatchDeathMsg].vfnEndHandler = nullptr;
    fvoHookMessageBegin(cinDestOne, cinDeathId, nullptr, nullptr);
    for (int index = 0; index < cinMaxMessageValues; ++index) {
        // Each string is 300 characters of its own letter, cycling a..z. Cut pieces cannot be
        // mistaken for one another.
        fvoHookWriteString(std::string(300, static_cast<char>('a' + index % 26)).c_str());
    }
    fvoHookWriteString(nullptr);  // the 30th: refused
    fvoHookMessageEnd();

    // Exactly the allowed values plus begin and end. The null string written past the limit never
    // reaches the engine.
    ASSERT_EQ(vstCalls.size(), static_cast<std::size_t>(cinMaxMessageValues) + 2);
    for (int index = 0; index < cinMaxMessageValues; ++index) {
        // Each replayed string is cut to cinMaxMessageString characters of its own letter.
        EXPECT_EQ(
            vstCalls[index + 1],
            "string " + std::string(cinMaxMessageString, static_cast<char>('a' + index % 26)));
    }
}

TEST_F(MessageCaptureTest, HltvRoundStartOnlyForTwoZeroBytes) {
    // vboShortsInstead writes the same values as shorts, and vboRequest is whether a round start
    // must be pending after the message.
    struct tstCase {
        const char* vtxName;
        std::vector<int> vinBytes;
        bool vboShortsInstead;
        bool vboRequest;
    } const cases[] = {
        {"0 0", {0, 0}, false, true},           {"0 0 and more", {0, 0, 7}, false, true},
        {"0 1", {0, 1}, false, false},          {"1 0", {1, 0}, false, false},
        {"one value", {0}, false, false},       {"no value", {}, false, false},
        {"0 0 as shorts", {0, 0}, true, false},
    };
    for (const tstCase& c : cases) {
        // Reset for each case, so one case's request cannot pass the next.
        vclBotControl.fvoSetRoundStartPending(false);
        vstCalls.clear();
        fvoHookMessageBegin(4, cinHltvId, nullptr, nullptr);
        for (const int value : c.vinBytes) {
            if (c.vboShortsInstead) {
                fvoHookWriteShort(value);
            } else {
                fvoHookWriteByte(value);
            }
        }
        fvoHookMessageEnd();
        // Only two leading bytes of 0 request a round start. More values may follow. Shorts, a
        // nonzero value or fewer than two values do not.
        EXPECT_EQ(vclBotControl.fboRoundStartPending(), c.vboRequest) << c.vtxName;
        // Whatever the content, the message is replayed whole: its values plus begin and end.
        EXPECT_EQ(vstCalls.size(), c.vinBytes.size() + 2) << c.vtxName << ": replayed whole";
    }
}

class MessageCaptureLogTest : public MessageCaptureTest {
protected:
    // The log folder is entered after the base setup and left before the base teardown.
    void SetUp() override {
        MessageCaptureTest::SetUp();
        vclFolder.fvoEnter("zorv_message_capture_");
    }
    void TearDown() override {
        vclFolder.fvoLeave();
        MessageCaptureTest::TearDown();
    }
    int finOverflowLines() const {
        int lines = 0;
        for (const std::string& line : vclFolder.fvtxLogLines("general.log")) {
            // Log lines carry a leading part before " :: ", so lines are matched by their ending.
            if (line.ends_with(" :: CRITICAL ERROR(1): Message capture buffer overflow.")) {
                ++lines;
            }
        }
        return lines;
    }
    tclTestFolder vclFolder;
};

TEST_F(MessageCaptureLogTest, ThirtiethValueIsRefusedWithOneLinePerMessage) {
    vstWatched[cinWatchDeathMsg].vfnEndHandler = fvoRecordEnd;
    for (int message = 1; message <= 2; ++message) {
        vstCalls.clear();
        fvoHookMessageBegin(cinDestOne, cinDeathId, nullptr, nullptr);
        // All values up to the limit fit, so no overflow line is logged yet.
        for (int value = 1; value <= cinMaxMessageValues; ++value) fvoHookWriteShort(value);
        EXPECT_EQ(finOverflowLines(), message - 1) << "the 29th value still fits";
        // The three refused bytes add one log line for this message, not three. The second message
        // adds one more, giving 2.
        for (int value = 0; value < 3; ++value) fvoHookWriteByte(99);
        fvoHookMessageEnd();
        EXPECT_EQ(finOverflowLines(), message);

        // The end handler sees 29 values. The engine gets begin, shorts 1 to 29 and end. Record 0
        // is the handler, record 2 is short 1, and record 30 is short 29.
        ASSERT_EQ(vstCalls.size(), static_cast<std::size_t>(cinMaxMessageValues) + 3);
        EXPECT_EQ(vstCalls[0], "end-handler 72 29");
        EXPECT_EQ(vstCalls[2], "short 1");
        EXPECT_EQ(vstCalls[cinMaxMessageValues + 1], "short 29");
        EXPECT_EQ(vstCalls.back(), "end");
    }
}

TEST_F(MessageCaptureTest, BombPlantedRadioTextReachesTheEngineEitherWay) {
    struct tstCase {
        // vboSilentWalk sets the switch, vboWalkPhase the walk phase, vboInsideCapture sends
        // through a watched message, and vboPlanted is the expected bomb state.
        bool vboSilentWalk;
        bool vboWalkPhase;
        const char* vtxText;
        bool vboInsideCapture;
        bool vboPlanted;
    } const cases[] = {
        {true, true, "%!MRAD_BOMBPL", false, true},  {true, true, "%!MRAD_BOMBPL", true, true},
        {true, false, "%!MRAD_BOMBPL", false, true}, {false, true, "%!MRAD_BOMBPL", false, true},
        {false, false, "%!MRAD_BOMBPL", true, true}, {true, true, "%!MRAD_BOMBPLX", false, false},
        {true, true, "%!mrad_bombpl", false, false}, {true, true, nullptr, false, false},
    };
    for (const tstCase& c : cases) {
        const std::string name = std::string(c.vtxText == nullptr ? "(null)" : c.vtxText) +
                                 " silent " + std::to_string(c.vboSilentWalk) + " walk " +
                                 std::to_string(c.vboWalkPhase) + " captured " +
                                 std::to_string(c.vboInsideCapture);
        // The switch and the walk phase are set through the access helper, since the test has no
        // other way to reach them.
        tstBotControlAccess::fvoSetSwitch(vclBotControl, "z_botsilentwalk", c.vboSilentWalk);
        tstBotControlAccess::fvoSetWalkPhase(vclBotControl, c.vboWalkPhase);
        // Cleared per case, so each case's detection is judged alone.
        vclBot.fvoSetBombPlanted(false);
        vstCalls.clear();
        // No DeathMsg handler, so a captured case records no handler line.
        vstWatched[cinWatchDeathMsg].vfnEndHandler = nullptr;
        fvoHookMessageBegin(cinDestOne, c.vboInsideCapture ? cinDeathId : cinUnwatchedId, nullptr,
                            nullptr);
        fvoHookWriteString(c.vtxText);
        fvoHookMessageEnd();

        // Only the exact, case-sensitive "%!MRAD_BOMBPL" marks the bomb planted, in a watched or
        // an unwatched message. A longer text, lower case or null does not.
        EXPECT_EQ(vclBot.fboIsBombPlanted(), c.vboPlanted) << name;
        // A null string replays from a capture as an empty string, but passes straight through as
        // "(null)".
        const std::string text =
            c.vtxText == nullptr ? (c.vboInsideCapture ? "" : "(null)") : c.vtxText;
        std::vector<std::string> expected;
        expected.push_back("begin 1 " +
                           std::to_string(c.vboInsideCapture ? cinDeathId : cinUnwatchedId) +
                           " none none");
        expected.push_back("string " + text);
        // The check runs at the write, before a held message is replayed; only walking bots
        // read the bomb's timer.
        if (c.vboPlanted && c.vboSilentWalk && c.vboWalkPhase) {
            // Unwatched: the begin has already reached the engine, so the cvar read comes before
            // the string. Captured: it comes before the whole replay.
            expected.insert(c.vboInsideCapture ? expected.begin() : expected.end() - 1,
                            "cvar mp_c4timer");
        }
        expected.push_back("end");
        EXPECT_EQ(vstCalls, expected) << name;
    }
}

TEST_F(MessageCaptureTest, RegistrationKeepsTheLatestIdAboveZero) {
    // Damage registered again as 80 takes 80 in place of 71.
    EXPECT_EQ(fvoRegister("Damage", 80), 80) << "the engine's answer is returned";
    vstCalls.clear();
    fvoHookMessageBegin(cinDestOne, cinDamageId, nullptr, nullptr);
    // A begin with id 71 now reaches the engine at once instead of being held.
    EXPECT_EQ(vstCalls.size(), 1u) << "the first id is no longer watched";
    fvoHookMessageEnd();
    vstCalls.clear();
    fvoHookMessageBegin(cinDestOne, 80, nullptr, nullptr);
    EXPECT_TRUE(vcl_ptrMessage->fboIsCapturing());
    fvoHookMessageEnd();

    // Names are matched exactly, with case.
    fvoRegister("damage", 81);
    fvoHookMessageBegin(cinDestOne, 81, nullptr, nullptr);
    EXPECT_FALSE(vcl_ptrMessage->fboIsCapturing());
    fvoHookMessageEnd();

    // Unregistered messages keep the id 0, and a failed registration may answer 0 or less:
    // such ids never start a capture, nor do ids beyond the one byte the engine sends.
    fvoRegister("Money", 0);
    fvoRegister("HLTV", -1);
    fvoRegister("ScreenFade", 300);
    // Each of these ids passes straight through, recording begin, two bytes and end. HLTV's id −1
    // with two zero bytes therefore requests no round start.
    for (const int id : {0, -1, 300}) {
        vstCalls.clear();
        fvoHookMessageBegin(cinDestOne, id, nullptr, nullptr);
        EXPECT_FALSE(vcl_ptrMessage->fboIsCapturing()) << id;
        fvoHookWriteByte(0);
        fvoHookWriteByte(0);
        fvoHookMessageEnd();
        EXPECT_EQ(vstCalls.size(), 4u) << id;
    }
    EXPECT_FALSE(vclBotControl.fboRoundStartPending());
}

// The capture watches whatever table is registered with it, of any length: here two rows of the
// test's own in place of the library's, the first keeping an id that both names are given.
TEST_F(MessageCaptureTest, CaptureWatchesTheRegisteredTableOfAnyLength) {
    // Two rows of the test's own. Probe records its end, and Other would record an after-end.
    tstWatchedMessage own[] = {{"Probe", fvoRecordEnd, nullptr},
                               {"Other", fvoRecordAfterEnd, nullptr}};
    fvoSetWatchedMessages(own, 2);
    fvoRegister("Probe", 90);
    fvoRegister("Other", 90);
    // Both rows take the id 90 given to their names.
    EXPECT_EQ(own[0].vinUserMsgId, 90);
    EXPECT_EQ(own[1].vinUserMsgId, 90);
    vstCalls.clear();
    fvoHookMessageBegin(cinDestOne, 90, nullptr, pst_ptrPlayer);
    fvoHookWriteByte(5);
    fvoHookMessageEnd();
    // Only the first row's end handler runs for id 90. Other's after-end line never appears.
    EXPECT_EQ(vstCalls, (std::vector<std::string>{"end-handler 90 1",
                                                  "begin 1 90 none " + ftxPointer(pst_ptrPlayer),
                                                  "byte 5", "end"}));

    vstCalls.clear();
    fvoHookMessageBegin(cinDestOne, cinDamageId, nullptr, nullptr);
    // Damage's id 71 belongs to the replaced table and now starts no capture.
    EXPECT_FALSE(vcl_ptrMessage->fboIsCapturing()) << "the library's rows are no longer read";
    fvoHookMessageEnd();
}

}  // namespace
