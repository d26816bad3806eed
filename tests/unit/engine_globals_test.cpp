/*
 * Checks the engine globals wrapper in three states: no block, a block read in place, and the
 * block seen by a second instance. Without the block every getter answers a neutral value and
 * fvoSetTime does nothing. With a block, strings come from pStringBase by offset and the stored
 * time is clamped. The fixed-point helpers are checked too. The fixture resets the program before
 * and after each test, so no block set here leaks into the next test.
 */
#include "engine/engine_globals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hooks/library_entry.h"
#include "program/program.h"

namespace {

class EngineGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override { fvoResetProgram(); }
    void TearDown() override { fvoResetProgram(); }
};

TEST_F(EngineGlobalsTest, NeutralAnswersWithoutTheEnginesBlock) {
    // Clearing the shared static pointer directly puts the wrapper in its no-block state, whatever
    // an earlier call set.
    tclEngineGlobals::pst_ptrGlobalVars = nullptr;
    EXPECT_FALSE(vclEngineGlobals.fboIsAvailable());
    EXPECT_EQ(vclEngineGlobals.finGetMaxClients(), 0);
    EXPECT_EQ(vclEngineGlobals.fflGetTime(), 0.0f);
    EXPECT_EQ(vclEngineGlobals.ftxGetMapName(), "");
    EXPECT_EQ(vclEngineGlobals.ftxGetString(5), "");
    EXPECT_STREQ(vclEngineGlobals.fptGetString(5), "");
    vclEngineGlobals.fvoSetTime(3.0f);  // must not crash
}

TEST_F(EngineGlobalsTest, ReadsThroughTheBlockAndClampsTheTime) {
    // The table starts with a NUL, so offset 0 reads as the empty string and offset 1 as
    // "de_dust".
    static const char strings[] = "\0de_dust\0";
    globalvars_t globals{};
    globals.pStringBase = strings;
    globals.mapname = 1;
    globals.maxClients = 16;
    vclEngineGlobals.fvoSetGlobals(&globals);
    EXPECT_TRUE(vclEngineGlobals.fboIsAvailable());
    EXPECT_EQ(vclEngineGlobals.finGetMaxClients(), 16);
    EXPECT_EQ(vclEngineGlobals.ftxGetMapName(), "de_dust");
    EXPECT_EQ(vclEngineGlobals.ftxGetString(0), "");
    EXPECT_STREQ(vclEngineGlobals.fptGetString(1), "de_dust");
    EXPECT_EQ(vclEngineGlobals.fptGetString(1), strings + 1) << "read in place";

    // Negative and NaN times become 0, and anything above 36000 is capped at 36000.
    const struct {
        float set, stored;
    } cases[] = {{-5.0f, 0.0f},
                 {40000.0f, 36000.0f},
                 {1.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        vclEngineGlobals.fvoSetTime(c.set);
        EXPECT_EQ(vclEngineGlobals.fflGetTime(), c.stored) << "set " << c.set;
    }
}

// The block is the library's, whoever else makes an instance later.
TEST_F(EngineGlobalsTest, ASecondInstanceKeepsTheBlock) {
    globalvars_t globals{};
    globals.maxClients = 12;
    vclEngineGlobals.fvoSetGlobals(&globals);
    // The new instance reads through the same static block pointer, so it sees the 12 set through
    // vclEngineGlobals.
    const tclEngineGlobals second;
    EXPECT_EQ(second.finGetMaxClients(), 12);
    EXPECT_EQ(vclEngineGlobals.finGetMaxClients(), 12);
}

// The value is scaled, truncated toward zero, then clamped. So 1.999 * 1 gives 1, -0.5 * 8192
// gives -4096, and 300 * 256 = 76800 gives 65535. NaN falls to the signed minimum and infinity to
// the unsigned maximum.
TEST(FixedPointTest, TruncatesThenClamps) {
    EXPECT_EQ(finToFixedUnsigned16(-1.0f, 256.0f), 0);
    EXPECT_EQ(finToFixedUnsigned16(300.0f, 256.0f), 65535);
    EXPECT_EQ(finToFixedUnsigned16(1.999f, 1.0f), 1);
    EXPECT_EQ(finToFixedSigned16(-5.0f, 8192.0f), -32768);
    EXPECT_EQ(finToFixedSigned16(0.5f, 8192.0f), 4096);
    EXPECT_EQ(finToFixedSigned16(-0.5f, 8192.0f), -4096);
    EXPECT_EQ(finToFixedSigned16(std::numeric_limits<float>::quiet_NaN(), 8192.0f), -32768);
    EXPECT_EQ(finToFixedUnsigned16(std::numeric_limits<float>::infinity(), 256.0f), 65535);
}

}  // namespace
