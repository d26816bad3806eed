// The library's own code linked into the test and driven by the simulated engine in-process,
// with the stand-in as its game library: the operations that no engine-driven path reaches
// yet (a fake client command, a scheduled server command, the HUD styles that commands will
// use) checked by what reaches the engine and the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_calls.h"
#include "engine/fake_commands.h"
#include "engine/interface_l1.h"
#include "hooks/frame_loop.h"
#include "platform/clock.h"
#include "services/hud_messenger.h"
#include "tests/e2e/allocation_count.h"
#include "tests/e2e/hud_line.h"
#include "tests/e2e/inprocess_server.h"

namespace {

// One server for the whole suite: the map started, and Alice in the game as client 1.
class InProcess : public tclInProcessTest {
protected:
    static void SetUpTestSuite() {
        fvoStartServer({.vtxFolderName = "zorv-inprocess"});
        if (HasFatalFailure()) return;
        tstClientSpec alice;
        alice.vtxName = "Alice";
        vinAlice = vclServer.finConnect(alice);
        ASSERT_EQ(vinAlice, 1) << ftxCaptured();
        ASSERT_TRUE(vclServer.fboPutInServer(vinAlice));
    }

    static edict_t* fptAlice() { return fptEdict(vinAlice); }

    static inline int vinAlice = 0;
};

// The game reads the four words through the engine table it was given, so it sees what the
// library's argument hooks answer.
TEST_F(InProcess, AFakeSayGivesTheGameFourArgumentsAndTheArgumentLine) {
    fvoFakeClientCommand(fptAlice(), "say", "hello there", "", "");
    fvoFakeClientCommand(fptAlice(), "say", "hello", "there", "");
    EXPECT_EQ(finCaptured("game| ClientCommand 1 \"say\" argc 4 args \"hello there\""), 2)
        << ftxCaptured();
    // Afterwards the hooks answer the engine's own arguments again.
    ASSERT_TRUE(vclServer.fboClientCommand(vinAlice, "buy"));
    EXPECT_EQ(finCaptured("game| ClientCommand 1 \"buy\" argc 1 args \"\""), 1) << ftxCaptured();
}

// Due 3 s after it was scheduled, the command is handed to the engine on the first regular
// frame at or after that moment (the 301st frame at 100 frames a second); the engine runs
// its command buffer at the start of the next frame.
TEST_F(InProcess, AServerCommandScheduledInThreeSecondsRunsOnTheFirstFrameItIsDue) {
    fvoScheduleServerCommandLine(3.0f, "echo scheduled");
    const std::string ran = "servercmd| echo scheduled";
    vclServer.fvoRunFrames(301);
    EXPECT_EQ(finCaptured(ran), 0) << ftxCaptured();
    vclServer.fvoRunFrames(1);
    EXPECT_EQ(finCaptured(ran), 1) << ftxCaptured();
    EXPECT_EQ(finCaptured("console| scheduled"), 1) << ftxCaptured();
}

// Each style reaches the engine as one HUD text to everybody with the style's fields.
TEST_F(InProcess, TheFourHudStylesReachTheEngineWithTheirFields) {
    const tstHudStyleCase styles[] = {
        cstStatusStyle,
        {"center", 409, 5734, 2, "255,250,0,0", "255,255,250,0", 5, 0, 1792, 17, 1},
        {"red", 409, 4915, 0, "255,0,0,0", "255,0,0,0", 256, 1280, 1792, -1, 3},
        {"blue", 819, 3276, 0, "50,50,255,0", "50,50,255,0", 256, 1280, 3840, -1, 4},
    };
    vclHudMessenger.fvoSendStatus("Status text", false);
    vclHudMessenger.fvoSendCenter("Center text", false);
    vclHudMessenger.fvoSendRed("Red text 1!", false);
    vclHudMessenger.fvoSendBlue("Blue text", false);
    const std::vector<std::string> texts = {"Status text", "Center text", "RED TEXT 1!",
                                            "Blue text"};

    std::vector<std::string> lines;
    for (const std::string& line : vtxCaptured) {
        if (line.compare(0, 5, "hud| ") == 0) lines.push_back(line.substr(5));
    }
    ASSERT_EQ(lines.size(), 4u) << ftxCaptured();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const tstHudStyleCase& style = styles[i];
        tstHudFields fields;
        ASSERT_TRUE(fboReadHudLine(lines[i], fields)) << lines[i];
        SCOPED_TRACE(style.vtxStyle);
        EXPECT_EQ(fields.vinX, style.vinX);
        EXPECT_EQ(fields.vinY, style.vinY);
        EXPECT_EQ(fields.vinEffect, style.vinEffect);
        EXPECT_EQ(fields.vtxColour1, style.vtxColour1);
        EXPECT_EQ(fields.vtxColour2, style.vtxColour2);
        EXPECT_EQ(fields.vinFadeIn, style.vinFadeIn);
        EXPECT_EQ(fields.vinFadeOut, style.vinFadeOut);
        EXPECT_EQ(fields.vinHold, style.vinHold);
        EXPECT_EQ(fields.vinEffectTime, style.vinEffectTime);
        EXPECT_EQ(fields.vinChannel, style.vinChannel);
        EXPECT_EQ(fields.vtxText, texts[i]);
    }
}

// Every entity of a map passes the Spawn hook, which looks for the world by its class name:
// read in place, even a name longer than a short text holds.
TEST_F(InProcess, TheSpawnHookAllocatesNothingForAnEntityThatIsNotTheWorld) {
    edict_t* entity = vclSimEngine.fptCreateNamedEntity("info_player_deathmatch");
    ASSERT_NE(entity, nullptr);
    const long before = finAllocations();
    fvoOnSpawn(entity);
    EXPECT_EQ(finAllocations() - before, 0);
    vclSimEngine.fvoSpawnEntity(entity);
}

// The engine's virtual time, as the development server hands it to the library, counting
// how often the library reads it.
int vinClockReads = 0;
unsigned int finCountedMilliseconds() {
    ++vinClockReads;
    return vclSimEngine.vclClock.finMilliseconds();
}
unsigned int finUncountedMilliseconds() {
    return vclSimEngine.vclClock.finMilliseconds();
}

// The frame loop looks at several timers and the event queue every frame: on a real clock each
// reading is a system call, so a frame takes one and shares it.
TEST_F(InProcess, EachFrameReadsTheClockAtMostOnce) {
    // Something queued, so that the scheduler looks at the clock too.
    fvoScheduleServerCommandLine(600.0f, "echo much later");
    fvoSetClockSource(&finCountedMilliseconds);
    vinClockReads = 0;
    constexpr int cinFrames = 50;
    vclServer.fvoRunFrames(cinFrames);
    fvoSetClockSource(&finUncountedMilliseconds);
    EXPECT_GE(vinClockReads, 1);
    EXPECT_LE(vinClockReads, cinFrames);
}

}  // namespace
