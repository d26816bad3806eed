// The player actions on one entity against the tests' own engine (health, pushes, slaps, slays,
// sparks, sounds) and the handlers of delayed player work, with the system sound list filled
// in-process and a random float the test chooses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/event_arguments.h"
#include "base/event_scheduler.h"
#include "bots/bots.h"
#include "platform/clock.h"
#include "players/player_util.h"
#include "services/sound_lists.h"
#include "sim_test_engine.h"

namespace {

// Fake clock in milliseconds that finFakeMs hands to the code under test once SetUp installs it.
// SetUp sets it to 1000 and fvoRunFor moves it forward, so time passes only when a test says so.
unsigned int vinFakeMs = 0;
unsigned int finFakeMs() {
    return vinFakeMs;
}

// Destination and message type values that the slay and spark messages are compared against.
constexpr int cinMsgPvs = 4;
constexpr int cinMsgPas = 5;
constexpr int cinSvcTempEntity = 23;

class PlayerActionsTest : public testing::Test {
protected:
    // Order matters here. The engine goes in first. The two slap commands are added before
    // fvoLookUpSounds so the lookup can find them, and the list is allowed and switched on before
    // it is precached. Alice (index 1, user id 11) gets a fixed origin so the effect coordinates
    // can be checked.
    void SetUp() override {
        vclEngine.fvoInstall();
        vinFakeMs = 1000;
        fvoSetClockSource(&finFakeMs);
        fvoAddSound("slaphand", "zorv/hand.wav");
        fvoAddSound("slapbitch", "zorv/bitch.wav");
        vclPlayerUtil.fvoLookUpSounds();
        vclSystemSounds.fboSetAllowed(true);
        vclSystemSounds.fvoSetOn(true);
        // The map start precaches the allowed list.
        vclSystemSounds.fvoPrecache();
        vptAlice = vclEngine.fptAddPlayer(1, 11, "Alice", "terror", "STEAM_0:1:1");
        vptBob = vclEngine.fptAddPlayer(2, 12, "Bob", "urban", "STEAM_0:1:2");
        vptAlice->v.origin[0] = 100.0f;
        vptAlice->v.origin[1] = -200.0f;
        vptAlice->v.origin[2] = 36.0f;
    }
    void TearDown() override { vclEngine.fvoRestore(); }

    // finAddCommand opens a new command and fboAddFileToCurrent attaches the file to whichever
    // command was added last, so each file must follow its own command.
    static int fvoAddSound(const std::string& command, const std::string& file) {
        const int index = vclSystemSounds.finAddCommand(command);
        vclSystemSounds.fboAddFileToCurrent(file);
        return index;
    }

    // The sounds emitted, as "index channel sample".
    std::vector<std::string> fstSounds() const {
        std::vector<std::string> sounds;
        // Entries keep the engine's recording order, so tests can compare the whole vector at
        // once.
        for (const auto& sound : vclEngine.vstSounds) {
            sounds.push_back(std::to_string(sound.vinIndex) + " " +
                             std::to_string(sound.vinChannel) + " " + sound.vtxSample);
        }
        return sounds;
    }

    tclSimTestEngine vclEngine;
    // A reference to the shared vclPlayerUtil, so the sound indices looked up in SetUp are the
    // ones these calls use.
    tclPlayerUtil& vclUtil = vclPlayerUtil;
    edict_t* vptAlice = nullptr;
    edict_t* vptBob = nullptr;
};

// Traced cases: 18 less 5 stops at the floor of 15. 12 is already below the floor and stays at 12
// rather than being raised. 98 plus 10 is capped at 100. 50.9 with no change drops to 50, so the
// fraction is cut off even then. 40.5 less 1 gives 39.
TEST_F(PlayerActionsTest, HealthChangesStayWithinTheBoundsAndTheFloor) {
    const struct {
        float health;
        int change;
        int floor;
        float after;
    } cases[] = {
        {100.0f, -5, 15, 95.0f}, {18.0f, -5, 15, 15.0f}, {15.0f, -5, 15, 15.0f},
        {12.0f, -5, 15, 12.0f},  {98.0f, 10, 0, 100.0f}, {3.0f, -10, 0, 0.0f},
        {50.9f, -0, 0, 50.0f},   {40.5f, -1, 0, 39.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " " << c.change << " " << c.floor);
        vptAlice->v.health = c.health;
        // The call reports success for any living player, even when the floor or the cap leaves
        // health unchanged.
        EXPECT_TRUE(vclUtil.fboChangeHealth(vptAlice, c.change, c.floor));
        EXPECT_EQ(vptAlice->v.health, c.after);
    }
}

TEST_F(PlayerActionsTest, EveryActionRefusesWhoIsNotALivingPlayer) {
    vptBob->v.deadflag = 1;
    // A player with an empty name is refused, alongside the dead Bob and a null pointer.
    edict_t* nameless = vclEngine.fptAddPlayer(3, 13, "", "terror", "STEAM_0:1:3");
    for (edict_t* entity : {vptBob, nameless, static_cast<edict_t*>(nullptr)}) {
        SCOPED_TRACE(vclEngine.finIndexOf(entity));
        EXPECT_FALSE(vclUtil.fboChangeHealth(entity, -5, 0));
        EXPECT_FALSE(vclUtil.fboPushPlayer(entity, true));
        EXPECT_FALSE(vclUtil.fboSlapPlayer(entity, true, 0, "slapped"));
        EXPECT_FALSE(vclUtil.fboSlayPlayer(entity, "slain", false));
        EXPECT_FALSE(vclUtil.fboMakeSparks(entity));
        EXPECT_FALSE(vclUtil.fboPlaySoundAtPlayer(entity, "zorv/x.wav", true));
    }
    // Each refusal happens before anything is changed or sent: Bob keeps the 100 health he was
    // added with, and the engine records no message, sound or kill.
    EXPECT_EQ(vptBob->v.health, 100.0f);
    EXPECT_TRUE(vclEngine.vstMessages.empty());
    EXPECT_TRUE(vclEngine.vstSounds.empty());
    EXPECT_TRUE(vclEngine.vinKills.empty());
}

TEST_F(PlayerActionsTest, PushesAddWholeRandomAmountsDrawnInOrder) {
    // With the random fraction f, the pushes here fit these ranges: x and y gain -800 + 1600 f,
    // and z becomes 400 + 400 f when strong and 100 + 200 f otherwise. For f = 0.2501 the weak z
    // is 150.02, cut to 150.
    const struct {
        bool strong;
        float fraction;
        float x, z;
    } cases[] = {
        {true, 0.0f, -800.0f, 400.0f},
        {true, 1.0f, 800.0f, 800.0f},
        {false, 0.0f, -800.0f, 100.0f},
        {false, 1.0f, 800.0f, 300.0f},
        // -399.84 and 500.04 (strong) are taken down to whole numbers.
        {true, 0.2501f, -400.0f, 500.0f},
        {false, 0.2501f, -400.0f, 150.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strong << " " << c.fraction);
        // The engine answers every random draw with this one fraction, so the x and y draws come
        // out equal.
        vclEngine.vflRandomFraction = c.fraction;
        // Velocity is reset each pass because x and y are added to what is already there, while z
        // is expected to equal the push.
        vptAlice->v.velocity[0] = 10.0f;
        vptAlice->v.velocity[1] = 0.0f;
        vptAlice->v.velocity[2] = 0.0f;
        EXPECT_TRUE(vclUtil.fboPushPlayer(vptAlice, c.strong));
        EXPECT_EQ(vptAlice->v.velocity[0], 10.0f + c.x);
        EXPECT_EQ(vptAlice->v.velocity[1], c.x);
        EXPECT_EQ(vptAlice->v.velocity[2], c.z);
    }
}

TEST_F(PlayerActionsTest, ASlapHurtsSoundsByStyleTellsEveryoneAndPushes) {
    // A fraction of 1 gives the weak push its top upward value, 300.
    vclEngine.vflRandomFraction = 1.0f;
    const struct {
        int style;
        const char* sound;
    } cases[] = {{0, "1 2 zorv/hand.wav"},
                 {1, "1 2 zorv/bitch.wav"},
                 {2, "1 2 zorv/hand.wav"},
                 {3, "1 2 zorv/bitch.wav"}};
    // Styles 0 and 2 give the hand sound and styles 1 and 3 the other, each played at entity 1 on
    // channel 2. The message goes with a null entity, to everyone, and each slap takes 5 health.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        vclEngine.vstSounds.clear();
        vclEngine.vstMessages.clear();
        vptAlice->v.health = 100.0f;
        vptAlice->v.velocity[2] = 0.0f;
        EXPECT_TRUE(vclUtil.fboSlapPlayer(vptAlice, false, c.style, "Alice got slapped"));
        EXPECT_EQ(vptAlice->v.health, 95.0f);
        EXPECT_EQ(fstSounds(), std::vector<std::string>{c.sound});
        ASSERT_EQ(vclEngine.vstMessages.size(), 1u);
        EXPECT_EQ(vclEngine.vstMessages[0].pst_ptrEntity, nullptr);
        EXPECT_EQ(vclEngine.vstMessages[0].vstStrings,
                  std::vector<std::string>{"Alice got slapped"});
        EXPECT_EQ(vptAlice->v.velocity[2], 300.0f);
    }

    // The list switched off: silent, but the message and the push still happen. An empty
    // message sends nothing.
    vclSystemSounds.fvoSetOn(false);
    vclEngine.vstSounds.clear();
    vclEngine.vstMessages.clear();
    vptAlice->v.velocity[2] = 0.0f;
    // The 100-character message arrives cut to 79 characters, and the strong push sets z to 800.
    EXPECT_TRUE(vclUtil.fboSlapPlayer(vptAlice, true, 0, std::string(100, 'm')));
    EXPECT_TRUE(vclEngine.vstSounds.empty());
    ASSERT_EQ(vclEngine.vstMessages.size(), 1u);
    EXPECT_EQ(vclEngine.vstMessages[0].vstStrings, std::vector<std::string>{std::string(79, 'm')});
    EXPECT_EQ(vptAlice->v.velocity[2], 800.0f);
    // The slap still succeeds with an empty message, but the message count stays at 1.
    EXPECT_TRUE(vclUtil.fboSlapPlayer(vptAlice, true, 0, ""));
    EXPECT_EQ(vclEngine.vstMessages.size(), 1u);
}

TEST_F(PlayerActionsTest, ASlaySendsTheEffectsAtTheOriginThenTheGamesKill) {
    for (const bool keepFrags : {true, false}) {
        SCOPED_TRACE(keepFrags);
        vclEngine.vstMessages.clear();
        vclEngine.vinKills.clear();
        // The previous pass left Alice slain and the slay refuses a dead player, so health,
        // deadflag and frags are restored first.
        vptAlice->v.health = 100.0f;
        vptAlice->v.deadflag = 0;
        vptAlice->v.frags = 5.0f;
        EXPECT_TRUE(vclUtil.fboSlayPlayer(vptAlice, "Bye", keepFrags));
        // Two effect messages come first, both at Alice's origin with no entity, then the text to
        // Alice herself. The kill is recorded for index 1.
        ASSERT_EQ(vclEngine.vstMessages.size(), 3u);
        const struct {
            int dest;
            int effect;
        } effects[] = {{cinMsgPas, 4}, {cinMsgPvs, 10}};
        for (int i = 0; i < 2; ++i) {
            const auto& message = vclEngine.vstMessages[i];
            EXPECT_EQ(message.vinDest, effects[i].dest);
            EXPECT_EQ(message.vinType, cinSvcTempEntity);
            EXPECT_TRUE(message.vboHasOrigin);
            EXPECT_EQ(message.pst_ptrEntity, nullptr);
            EXPECT_EQ(message.vstValues,
                      (std::vector<std::pair<char, int>>{{'b', effects[i].effect}}));
            EXPECT_EQ(message.vflCoords, (std::vector<float>{100.0f, -200.0f, 36.0f}));
        }
        EXPECT_EQ(vclEngine.vstMessages[2].pst_ptrEntity, vptAlice);
        EXPECT_EQ(vclEngine.vstMessages[2].vstStrings, std::vector<std::string>{"Bye"});
        EXPECT_EQ(vclEngine.vinKills, std::vector<int>{1});
        // The game's kill costs a frag; without keepFrags it was given back first.
        EXPECT_EQ(vptAlice->v.frags, keepFrags ? 4.0f : 5.0f);
    }
}

TEST_F(PlayerActionsTest, SparksScatterAroundTheUnshiftedOrigin) {
    // With the fraction at 1 the spark point lands at the origin plus 3, 3 and 8, which shows the
    // offsets are added to Alice's origin as it stands.
    vclEngine.vflRandomFraction = 1.0f;
    EXPECT_TRUE(vclUtil.fboMakeSparks(vptAlice));
    ASSERT_EQ(vclEngine.vstMessages.size(), 1u);
    const auto& message = vclEngine.vstMessages[0];
    EXPECT_EQ(message.vinDest, cinMsgPvs);
    EXPECT_EQ(message.vinType, cinSvcTempEntity);
    EXPECT_EQ(message.vstValues, (std::vector<std::pair<char, int>>{{'b', 9}}));
    EXPECT_EQ(message.vflCoords, (std::vector<float>{103.0f, -197.0f, 44.0f}));
}

TEST_F(PlayerActionsTest, ASoundAtAPlayerAsksAliveOnlyWhenTold) {
    vptBob->v.deadflag = 1;
    // Bob is dead: with the alive check off the sound plays, and with it on the call is refused.
    EXPECT_TRUE(vclUtil.fboPlaySoundAtPlayer(vptBob, "zorv/null.wav", false));
    EXPECT_FALSE(vclUtil.fboPlaySoundAtPlayer(vptBob, "zorv/null.wav", true));
    // An empty sample reports success but records nothing, so only Bob's sound is listed, at index
    // 2 on channel 5.
    EXPECT_TRUE(vclUtil.fboPlaySoundAtPlayer(vptAlice, "", true));
    EXPECT_EQ(fstSounds(), std::vector<std::string>{"2 5 zorv/null.wav"});
}

// Argument lists as the producers lay them out.
class PlayerEventsTest : public PlayerActionsTest {
protected:
    // Fills the slots the slap handler reads: the index at 0, the slap count at 3 and the user id
    // at cinSlapEventUserIdArgument, which is why the list is sized one past that slot. A failing
    // ASSERT here ends only this helper, not the calling test.
    static void fvoSlapArgs(tclArgList& args, int index, int userId, int slaps) {
        ASSERT_TRUE(args.fboResize(tclPlayerUtil::cinSlapEventUserIdArgument + 1));
        args.fvoSetInt(0, index, "");
        args.fvoSetBool(1, false, "");
        args.fvoSetInt(2, 0, "");
        args.fvoSetInt(3, slaps, "");
        args.fvoSetString(4, "", "");
        args.fvoSetInt(tclPlayerUtil::cinSlapEventUserIdArgument, userId, "");
    }

    // Runs the scheduler over the next seconds, in steps of 10 ms.
    void fvoRunFor(double seconds) {
        // The end is fixed from the start time and the loop ticks once per 10 ms, so 1.9 s gives
        // 190 ticks.
        const unsigned int end = vinFakeMs + static_cast<unsigned int>(seconds * 1000.0);
        while (vinFakeMs < end) {
            vinFakeMs += 10;
            vclEventSched.fvoTick();
        }
    }
};

TEST_F(PlayerEventsTest, AKickEventKicksByUserIdOnly) {
    tclArgList args;
    ASSERT_TRUE(args.fboResize(2));
    // Slot 0 carries user id 12, which is Bob's, and slot 1 the reason. The kick names the user
    // id.
    args.fvoSetInt(0, 12, "");
    args.fvoSetString(1, "Bye", "");
    fvoKickEvent(&args);
    EXPECT_EQ(vclEngine.vstServerCommands, std::vector<std::string>{"kick #12\n"});

    // Without a user id, or for one that left, nobody is kicked.
    tclArgList empty;
    fvoKickEvent(&empty);
    args.fvoSetInt(0, 99, "");
    // User id 99 belongs to nobody, so this call, the empty list and the null list add no command.
    fvoKickEvent(&args);
    fvoKickEvent(nullptr);
    EXPECT_EQ(vclEngine.vstServerCommands.size(), 1u);
}

TEST_F(PlayerEventsTest, ASlapEventIsDroppedWhenTheIndexHoldsSomeoneElse) {
    tclArgList args;
    fvoSlapArgs(args, 1, 11, 1);
    // Index 1 with user id 11 matches Alice, so she loses 5 health.
    fvoSlapEvent(&args);
    EXPECT_EQ(vptAlice->v.health, 95.0f);

    // Alice left and Carol took client 1.
    edict_t* carol = vclEngine.fptAddPlayer(1, 21, "Carol", "terror", "STEAM_0:1:21");
    // The event still names user id 11, which no longer matches the player at index 1, so Carol
    // keeps 100.
    fvoSlapEvent(&args);
    EXPECT_EQ(carol->v.health, 100.0f);
    // An event without the user id slaps nobody.
    tclArgList old;
    // Five slots stop short of the user id slot, so the handler has no id to match and slaps
    // nobody.
    ASSERT_TRUE(old.fboResize(5));
    old.fvoSetInt(0, 1, "");
    old.fvoSetInt(3, 1, "");
    fvoSlapEvent(&old);
    EXPECT_EQ(carol->v.health, 100.0f);
}

TEST_F(PlayerEventsTest, ASlapSeriesRunsThroughTheSchedulerAndEndsWithItsPlayer) {
    // Every spacing of the series is the longest one, 2 s.
    vclEngine.vflRandomFraction = 1.0f;
    // Bob is slapped at once. The second slap is due 2 s later, so 1.9 s on he is still at 95 and
    // 2.1 s on he is at 90.
    EXPECT_TRUE(vclUtil.fboSlapPlayerByIndex(2, false, 0, 3, ""));
    EXPECT_EQ(vptBob->v.health, 95.0f);
    fvoRunFor(1.9);
    EXPECT_EQ(vptBob->v.health, 95.0f);
    fvoRunFor(0.2);
    EXPECT_EQ(vptBob->v.health, 90.0f);

    // Bob leaves before the last slap and Dave takes his client index.
    edict_t* dave = vclEngine.fptAddPlayer(2, 22, "Dave", "urban", "STEAM_0:1:22");
    // Dave holds index 2 under user id 22, so the third slap, due in this window, finds a
    // different user and is dropped.
    fvoRunFor(3.0);
    EXPECT_EQ(dave->v.health, 100.0f);
}

TEST_F(PlayerEventsTest, ATeamCheckEventSchedulesTheNextCheck) {
    tclArgList args;
    ASSERT_TRUE(args.fboResize(1));
    args.fvoSetInt(0, 3, "");
    // Each handler is expected to add exactly one scheduled event, seen as the last event id
    // rising by one.
    const int before = vclEventSched.finGetLastId();
    fvoHumanTeamEvent(&args);
    EXPECT_EQ(vclEventSched.finGetLastId(), before + 1);
    fvoClanTeamEvent(&args);
    EXPECT_EQ(vclEventSched.finGetLastId(), before + 2);
}

}  // namespace
