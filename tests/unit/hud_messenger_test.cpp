// HUD text as the engine receives it: every field of the temporary entity for each style,
// the cuts, the say's two lines, the centre print to named players only, and scheduled
// messages run by the event scheduler.
#include "services/hud_messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/event_scheduler.h"
#include "platform/clock.h"
#include "players/player_util.h"
#include "sim_test_engine.h"
#include "test_folder.h"

namespace {

// The time the scheduling test installs as the clock source; it moves only when the test sets it.
unsigned int vinFakeMs = 0;
unsigned int finFakeMs() {
    return vinFakeMs;
}

using tstValues = std::vector<std::pair<char, int>>;

// The fields a style must produce, in the order the engine receives them.
struct tstExpectedStyle {
    int x, y, effect;
    int colours[8];
    int fadeIn, fadeOut, hold, effectTime;  // effectTime -1: not sent
    int channel;
};

// Builds the sequence a HUD message must carry: the leading byte 29 and the channel, then
// position, effect, the eight colour bytes and three times. The effect time is added only when the
// style gives one.
tstValues fstExpectedValues(const tstExpectedStyle& style) {
    tstValues values = {
        {'b', 29}, {'b', style.channel}, {'s', style.x}, {'s', style.y}, {'b', style.effect}};
    for (int colour : style.colours) values.push_back({'b', colour});
    values.push_back({'s', style.fadeIn});
    values.push_back({'s', style.fadeOut});
    values.push_back({'s', style.hold});
    if (style.effectTime >= 0) values.push_back({'s', style.effectTime});
    return values;
}

// In these styles the effect time is sent exactly when the effect is 2, as in Center and both Say
// styles; the others leave it at -1.
constexpr tstExpectedStyle vstStatus = {163,  6881, 0, {0, 255, 0, 0, 0, 255, 0, 0}, 512, 512,
                                        1792, -1,   2};
constexpr tstExpectedStyle vstCenter = {409,  5734, 2, {255, 250, 0, 0, 255, 255, 250, 0}, 5, 0,
                                        1792, 17,   1};
constexpr tstExpectedStyle vstRed = {409,  4915, 0, {255, 0, 0, 0, 255, 0, 0, 0}, 256, 1280,
                                     1792, -1,   3};
constexpr tstExpectedStyle vstBlue = {819,  3276, 0, {50, 50, 255, 0, 50, 50, 255, 0}, 256, 1280,
                                      3840, -1,   4};
constexpr tstExpectedStyle vstSayHeader = {409,  5734, 2, {0, 255, 0, 0, 0, 255, 0, 0}, 5, 0,
                                           1792, 17,   1};
constexpr tstExpectedStyle vstSayText = {409,  5898, 2, {255, 250, 0, 0, 255, 255, 250, 0}, 5, 0,
                                         1792, 17,   2};

class HudMessengerTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test runs in its own folder, so general.log starts empty; the engine is installed
        // after entering the folder and removed before leaving it.
        vclFolder.fvoEnter("zorv_hud_");
        vclEngine.fvoInstall();
    }
    void TearDown() override {
        vclEngine.fvoRestore();
        vclFolder.fvoLeave();
    }

    // Checks one received message: a broadcast temporary entity with these fields and text.
    void fvoExpectHudMessage(const tclSimTestEngine::tstMessage& message,
                             const tstExpectedStyle& style, const std::string& text) {
        EXPECT_EQ(message.vinDest, 0);
        EXPECT_EQ(message.vinType, 23);
        EXPECT_FALSE(message.vboHasOrigin);
        EXPECT_EQ(message.pst_ptrEntity, nullptr);
        EXPECT_EQ(message.vstValues, fstExpectedValues(style));
        EXPECT_EQ(message.vstStrings, std::vector<std::string>{text});
    }

    tclTestFolder vclFolder;
    tclSimTestEngine vclEngine;
};

TEST_F(HudMessengerTest, EachStyleSendsItsFieldsAndLogsOnlyWhenAsked) {
    const struct {
        void (tclHudMessenger::*send)(const std::string&, bool) const;
        const tstExpectedStyle* style;
        const char* sent;
    } cases[] = {{&tclHudMessenger::fvoSendStatus, &vstStatus, "Round 2, go!"},
                 {&tclHudMessenger::fvoSendCenter, &vstCenter, "Round 2, go!"},
                 {&tclHudMessenger::fvoSendRed, &vstRed, "ROUND 2, GO!"},
                 {&tclHudMessenger::fvoSendBlue, &vstBlue, "Round 2, go!"}};
    std::vector<std::string> logged;
    for (const auto& c : cases) {
        // Each style is called three times: logged text, unlogged text, then empty logged text.
        // Only two messages may arrive, so the empty text sends nothing, and only the first call
        // reaches the log.
        vclEngine.vstMessages.clear();
        (vclHudMessenger.*c.send)("Round 2, go!", true);
        (vclHudMessenger.*c.send)("unlogged", false);
        (vclHudMessenger.*c.send)("", true);
        ASSERT_EQ(vclEngine.vstMessages.size(), 2u) << c.sent;
        fvoExpectHudMessage(vclEngine.vstMessages[0], *c.style, c.sent);
        // The red style upper-cases its text, so the log holds the sent form "ROUND 2, GO!" and
        // not the text passed in.
        logged.push_back(c.sent);
    }
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"), logged);
}

TEST_F(HudMessengerTest, StyledTextIsCutTo79BeforeItIsLoggedAndSent) {
    // 100 and 80 characters are cut to 79, while 79 passes unchanged; red is upper-cased as well
    // as cut, and the log holds the cut form.
    const std::string text(100, 'x');
    vclHudMessenger.fvoSendStatus(text, true);
    vclHudMessenger.fvoSendRed(std::string(80, 'a'), true);
    vclHudMessenger.fvoSendBlue(std::string(79, 'b'), true);
    ASSERT_EQ(vclEngine.vstMessages.size(), 3u);
    EXPECT_EQ(vclEngine.vstMessages[0].vstStrings[0], std::string(79, 'x'));
    EXPECT_EQ(vclEngine.vstMessages[1].vstStrings[0], std::string(79, 'A'));
    EXPECT_EQ(vclEngine.vstMessages[2].vstStrings[0], std::string(79, 'b'));
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"),
              (std::vector<std::string>{std::string(79, 'x'), std::string(79, 'A'),
                                        std::string(79, 'b')}));
}

TEST_F(HudMessengerTest, SayShowsTheSpeakerOverTheTextAndAlwaysLogsBoth) {
    // A null speaker is shown as the server operator.
    vclHudMessenger.fvoSendSay(nullptr, "hello all");
    edict_t* alice = vclEngine.fptAddPlayer(1, 11, "Alice", "terror", "STEAM_0:1:1");
    // The name is read back through the player helper, as a caller would get it.
    const std::string aliceName = vclPlayerUtil.ftxGetPlayerName(alice);
    vclHudMessenger.fvoSendSay(aliceName.c_str(), std::string(90, 'z'));
    // Empty text sends no message at all, header included, which is why three calls give four
    // messages.
    vclHudMessenger.fvoSendSay(aliceName.c_str(), "");
    ASSERT_EQ(vclEngine.vstMessages.size(), 4u);
    fvoExpectHudMessage(vclEngine.vstMessages[0], vstSayHeader, "Server Operator says:");
    fvoExpectHudMessage(vclEngine.vstMessages[1], vstSayText, "hello all");
    fvoExpectHudMessage(vclEngine.vstMessages[2], vstSayHeader, "Alice says:");
    fvoExpectHudMessage(vclEngine.vstMessages[3], vstSayText, std::string(79, 'z'));
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"),
              (std::vector<std::string>{"Server Operator says:", "hello all",
                                        "Alice says:", std::string(79, 'z')}));
}

TEST_F(HudMessengerTest, SayKeepsLineBreaksOfTheSpeakerOutOfTheLog) {
    edict_t* mallory = vclEngine.fptAddPlayer(1, 11, "M\nx :: forged", "terror", "STEAM_0:1:1");
    // The speaker's line break and the text's carriage return each become a space, in the log
    // only.
    vclHudMessenger.fvoSendSay(vclPlayerUtil.ftxGetPlayerName(mallory).c_str(), "a\rb");
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"),
              (std::vector<std::string>{"M x :: forged says:", "a b"}));
    // The players still see what was said.
    EXPECT_EQ(vclEngine.vstMessages[1].vstStrings[0], "a\rb");
}

TEST_F(HudMessengerTest, EngineMessageTextStopsAt511Characters) {
    // Fields in order: x, y, effect, eight colours, fade-in, fade-out, hold, effect time and
    // channel; several are chosen to fall outside their ranges.
    const tstHudTextParms parms = {0.5f, -5.0f, 2, 1,     2,      3,      4,    5,
                                   6,    7,     8, -1.0f, 300.0f, 1.999f, 0.5f, 0x1FF};
    // Text over 511 characters is cut to 511, and a null text is sent as an empty string.
    fvoSendHudText(parms, std::string(600, 'q'));
    fvoSendHudText(parms, std::string(511, 'r'));
    fvoHudTextToAll(parms, nullptr);
    ASSERT_EQ(vclEngine.vstMessages.size(), 3u);
    EXPECT_EQ(vclEngine.vstMessages[0].vstStrings[0], std::string(511, 'q'));
    EXPECT_EQ(vclEngine.vstMessages[1].vstStrings[0], std::string(511, 'r'));
    EXPECT_EQ(vclEngine.vstMessages[2].vstStrings[0], "");
    // Channel's low 8 bits; positions and times clamped to their 16-bit ranges.
    const tstExpectedStyle clamped = {4096, -32768, 2,   {1, 2, 3, 4, 5, 6, 7, 8}, 0, 65535,
                                      511,  128,    0xFF};
    EXPECT_EQ(vclEngine.vstMessages[0].vstValues, fstExpectedValues(clamped));
}

TEST_F(HudMessengerTest, PlayerByIndexAndCentrePrintReachOnlyNamedPlayers) {
    // Apart from Alice and the bot, each slot breaks one condition: an empty name, user id 0, no
    // game object, no vars, a freed edict, or vars belonging to the world edict. Slot 9 is refused
    // too, as are -1 and 0.
    vclEngine.fptAddPlayer(1, 11, "Alice", "terror", "STEAM_0:1:1");
    vclEngine.fptAddPlayer(2, 12, "", "terror", "STEAM_0:1:2");  // connected, not yet named
    vclEngine.fptAddPlayer(3, 0, "Nobody", "terror", "STEAM_0:1:3");
    vclEngine.fptAddPlayer(4, 14, "NoObject", "terror", "STEAM_0:1:4");
    vclEngine.fvoRemoveGameObject(4);
    vclEngine.fptAddPlayer(5, 15, "NoVars", "terror", "STEAM_0:1:5");
    vclEngine.vstObjects[5].pst_ptrVars = nullptr;
    vclEngine.fptAddPlayer(6, 16, "Freed", "terror", "STEAM_0:1:6")->free = 1;
    vclEngine.fptAddPlayer(7, 17, "WorldVars", "terror", "STEAM_0:1:7");
    vclEngine.vstObjects[7].pst_ptrVars = &vclEngine.vstEdicts[0].v;
    vclEngine.fptAddPlayer(8, 18, "Bob", "urban", "BOT", FL_FAKECLIENT);
    vclEngine.fptAddPlayer(9, 19, "Outside", "urban", "STEAM_0:1:9");

    EXPECT_EQ(fptPlayerByIndex(1), &vclEngine.vstObjects[1]);
    // A bot flagged FL_FAKECLIENT still counts as a player.
    EXPECT_EQ(fptPlayerByIndex(8), &vclEngine.vstObjects[8]);
    for (int index : {-1, 0, 2, 3, 4, 5, 6, 7, 9}) {
        EXPECT_EQ(fptPlayerByIndex(index), nullptr) << index;
    }

    // Centre prints reach slots 1 and 8 only, with print type 1, and empty text sends nothing. The
    // general print uses type 2, and named prints to the unnamed player or to null send nothing,
    // so exactly four prints arrive.
    vclHudMessenger.fvoCenterPrintAll("Map ends");
    vclHudMessenger.fvoCenterPrintAll("");
    fvoClientPrintAll(2, "chat line");
    fvoClientPrintNamed(&vclEngine.vstObjects[2], 0, "to the unnamed");
    fvoClientPrintNamed(nullptr, 0, "to nobody");
    ASSERT_EQ(vclEngine.vstClientPrints.size(), 4u);
    const struct {
        int index, type;
        const char* text;
    } expected[] = {
        {1, 1, "Map ends"}, {8, 1, "Map ends"}, {1, 2, "chat line"}, {8, 2, "chat line"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(vclEngine.vstClientPrints[i].vinIndex, expected[i].index);
        EXPECT_EQ(vclEngine.vstClientPrints[i].vinPrintType, expected[i].type);
        EXPECT_EQ(vclEngine.vstClientPrints[i].vtxText, expected[i].text);
    }
}

TEST_F(HudMessengerTest, ScheduledMessagesRunLaterInTheirStyleOnly) {
    // The schedule is taken at 5000 ms, so the two-second blue message falls due at 7000.
    vinFakeMs = 5000;
    fvoSetClockSource(&finFakeMs);
    vclHudMessenger.fvoScheduleMessage("blue", "held long", 2.0f);
    vclHudMessenger.fvoScheduleMessage("Status", "never shown", 0.0f);
    vclHudMessenger.fvoScheduleMessage("status", "", 0.0f);

    // Five ticks with the clock standing still show nothing, not even the zero-delay entries.
    for (int tick = 0; tick < 5; ++tick) vclEventSched.fvoTick();
    EXPECT_TRUE(vclEngine.vstMessages.empty());

    // 7001 is past the blue message's due time. By now the zero-delay "Status" entry and the empty
    // status text have also had their turn, and they still produce no message.
    vinFakeMs = 7001;
    vclEventSched.fvoTick();
    ASSERT_EQ(vclEngine.vstMessages.size(), 1u);
    fvoExpectHudMessage(vclEngine.vstMessages[0], vstBlue, "held long");
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"), std::vector<std::string>{"held long"});
}

}  // namespace
