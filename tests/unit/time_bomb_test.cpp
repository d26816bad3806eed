// The time bomb against the tests' own engine, with the system sound list filled in-process
// and a clock the test moves by hand: the fuse's limits, the beeps as the fuse runs down, the
// explosion, and a carrier who dies, leaves or hands the bomb on.
#include "players/time_bomb.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/clock.h"
#include "platform/clock.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "services/sound_lists.h"
#include "sim_test_engine.h"

namespace {

// The milliseconds the fake clock reports, moved only by the tests. The clock source is a plain
// function pointer, so the value lives at namespace scope rather than in the fixture.
unsigned int vinFakeMs = 0;
unsigned int finFakeMs() {
    return vinFakeMs;
}

// The fixture fills the global system list with seven commands, each with one file. This gives the
// five beeps the indices 0 to 4, c4_plant 5 and null 6. Alice is added with user id 11 and Bob
// with 12.
class TimeBombTest : public testing::Test {
protected:
    void SetUp() override {
        vclEngine.fvoInstall();
        vinFakeMs = 1000;
        fvoSetClockSource(&finFakeMs);
        for (const char* name :
             {"c4_beep1", "c4_beep2", "c4_beep3", "c4_beep4", "c4_beep5", "c4_plant", "null"}) {
            // Each file joins the command just added, so the name and file pairs stay in step.
            vclSystemSounds.finAddCommand(name);
            vclSystemSounds.fboAddFileToCurrent(std::string("zorv/") + name + ".wav");
        }
        // Both the allowed and on switches must be set for sounds to play. The test that turns the
        // list off hears nothing.
        vclSystemSounds.fboSetAllowed(true);
        vclSystemSounds.fvoSetOn(true);
        // The map start precaches the allowed list.
        vclSystemSounds.fvoPrecache();
        // The lookup reads the global list, so it must follow the filling and precaching above.
        vclTimeBomb.fvoLookUpSounds();
        vptAlice = fptPlayer(1, 11, "Alice");
        vptBob = fptPlayer(2, 12, "Bob");
    }
    void TearDown() override { vclEngine.fvoRestore(); }

    // The player is given a slot so that silencing can be checked through the slot table.
    edict_t* fptPlayer(int index, int userId, const std::string& name) {
        edict_t* player =
            vclEngine.fptAddPlayer(index, userId, name, "terror", "STEAM_0:1:" + name);
        vclPlayerSlot.finAssignSlot(player);
        return player;
    }

    // Plants and notes the time, from which fvoRunFor counts.
    bool fboPlant(int userId, int& seconds, const std::string& message) {
        vinPlantMs = vinFakeMs;
        return vclBomb.fboPlant(userId, seconds, message);
    }

    bool fboSilenced(edict_t* player) const { return vclPlayerSlot.fboIsPlayerSilenced(player); }

    // Runs the frame's update every 10 ms over the next seconds and notes each sound with the
    // whole tenth of a second since the last plant when it sounded.
    void fvoRunFor(double seconds) {
        // The end is fixed once, and the clock steps in 10 ms ticks, so 10.5 seconds is 1050
        // updates.
        const unsigned int end = vinFakeMs + static_cast<unsigned int>(seconds * 1000.0);
        while (vinFakeMs < end) {
            vinFakeMs += 10;
            // Only the sounds this update adds are recorded.
            const std::size_t before = vclEngine.vstSounds.size();
            vclTimeBomb.fvoUpdate();
            for (std::size_t i = before; i < vclEngine.vstSounds.size(); ++i) {
                // Integer division gives whole tenths: a sound 2000 to 2099 ms after the plant is
                // logged as 20.
                vstHeard.push_back({(vinFakeMs - vinPlantMs) / 100, vclEngine.vstSounds[i].vinIndex,
                                    vclEngine.vstSounds[i].vtxSample});
            }
        }
    }

    struct tstHeard {
        unsigned int vinTenths;
        int vinIndex;
        std::string vtxSample;
        // The defaulted equality compares the tenth, the entity index and the sample.
        bool operator==(const tstHeard&) const = default;
    };

    tclSimTestEngine vclEngine;
    // This names the global bomb, so its state carries from one plant to the next within a test.
    tclTimeBomb& vclBomb = vclTimeBomb;
    edict_t* vptAlice = nullptr;
    edict_t* vptBob = nullptr;
    std::vector<tstHeard> vstHeard;
    unsigned int vinPlantMs = 0;
};

// Each requested fuse is clamped to 10..180 seconds and written back through the reference. Every
// plant restarts the beep timer at 2 seconds.
TEST_F(TimeBombTest, TheFuseIsKeptWithinTenToThreeMinutes) {
    const struct {
        int asked;
        int fuse;
    } cases[] = {{5, 10}, {10, 10}, {45, 45}, {180, 180}, {500, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        int seconds = c.asked;
        EXPECT_TRUE(fboPlant(11, seconds, ""));
        EXPECT_EQ(seconds, c.fuse);
        EXPECT_NEAR(vclBomb.vclFuseTimer.fflRemaining(), c.fuse, 0.001);
        EXPECT_NEAR(vclBomb.vclBeepTimer.fflRemaining(), 2.0, 0.001);
    }
}

TEST_F(TimeBombTest, PlantingSilencesAndTellsTheCarrierAndSoundsThePlant) {
    int seconds = 30;
    ASSERT_TRUE(fboPlant(11, seconds, "You carry a bomb!"));
    EXPECT_TRUE(vclBomb.fboIsArmed());
    EXPECT_EQ(vclBomb.vinCarrierUserId, 11);
    EXPECT_TRUE(fboSilenced(vptAlice));
    ASSERT_EQ(vclEngine.vstMessages.size(), 1u);
    EXPECT_EQ(vclEngine.vstMessages[0].pst_ptrEntity, vptAlice);
    EXPECT_EQ(vclEngine.vstMessages[0].vstStrings, std::vector<std::string>{"You carry a bomb!"});
    ASSERT_EQ(vclEngine.vstSounds.size(), 1u);
    // Index 1 is Alice's entity, so the plant sound comes from the carrier on channel 5.
    EXPECT_EQ(vclEngine.vstSounds[0].vinIndex, 1);
    EXPECT_EQ(vclEngine.vstSounds[0].vinChannel, 5);
    EXPECT_EQ(vclEngine.vstSounds[0].vtxSample, "zorv/c4_plant.wav");
}

// With a 10 s fuse, beeps come at 2, 3 and 4 s, when 8, 7 and 6 s remain, and use beep4. From 5 s
// left they use beep5, and the explosion plays null.
TEST_F(TimeBombTest, TenSecondsBeepFasterThenTheCarrierIsSlain) {
    // Planted at times whose seconds have no exact binary fraction, the beep with 5 s left is
    // still a fifth-beep.
    for (unsigned int plantMs = 1000; plantMs < 1100; ++plantMs) {
        SCOPED_TRACE(plantMs);
        // A fresh clock and a new plant time for each round test every millisecond offset from
        // 1000 to 1099.
        vclClock = tclClock{};
        vinFakeMs = plantMs;
        vstHeard.clear();
        int seconds = 10;
        ASSERT_TRUE(fboPlant(12, seconds, ""));
        fvoRunFor(10.5);
        std::vector<std::string> heard;
        for (const tstHeard& sound : vstHeard) heard.push_back(sound.vtxSample);
        const std::vector<std::string> expected = {
            "zorv/c4_beep4.wav", "zorv/c4_beep4.wav", "zorv/c4_beep4.wav",
            "zorv/c4_beep5.wav", "zorv/c4_beep5.wav", "zorv/c4_beep5.wav",
            "zorv/c4_beep5.wav", "zorv/c4_beep5.wav", "zorv/null.wav"};
        ASSERT_EQ(heard, expected);
        // Bob was slain at the end of the round, so he is added again for the next one.
        vptBob = fptPlayer(2, 12, "Bob");
    }
    // Kills from the loop are dropped so that only Alice's explosion is counted below.
    vinFakeMs = 200000;
    vclEngine.vinKills.clear();

    vptAlice->v.frags = 3.0f;
    int seconds = 10;
    ASSERT_TRUE(fboPlant(11, seconds, ""));
    vclEngine.vstSounds.clear();
    vstHeard.clear();
    // 999 ticks end 9990 ms after the plant. The last beep is at tenth 90, and nobody has died
    // yet.
    fvoRunFor(9.99);
    const std::vector<tstHeard> beeps = {
        {20, 1, "zorv/c4_beep4.wav"}, {30, 1, "zorv/c4_beep4.wav"}, {40, 1, "zorv/c4_beep4.wav"},
        {50, 1, "zorv/c4_beep5.wav"}, {60, 1, "zorv/c4_beep5.wav"}, {70, 1, "zorv/c4_beep5.wav"},
        {80, 1, "zorv/c4_beep5.wav"}, {90, 1, "zorv/c4_beep5.wav"}};
    EXPECT_EQ(vstHeard, beeps);
    EXPECT_TRUE(vclEngine.vinKills.empty());

    vclEngine.vstMessages.clear();
    // These two ticks cross 10 s, so the null sound plays at tenth 100 and entity 1 is slain.
    fvoRunFor(0.02);
    EXPECT_EQ(vstHeard.size(), beeps.size() + 1);
    EXPECT_EQ(vstHeard.back(), (tstHeard{100, 1, "zorv/null.wav"}));
    EXPECT_EQ(vclEngine.vinKills, std::vector<int>{1});
    // The kill counts as the game's own: its frag stays lost.
    EXPECT_EQ(vptAlice->v.frags, 2.0f);
    bool told = false;
    for (const auto& message : vclEngine.vstMessages) {
        if (message.pst_ptrEntity == vptAlice &&
            message.vstStrings == std::vector<std::string>{"You were killed by the timebomb!"}) {
            told = true;
        }
    }
    EXPECT_TRUE(told);
    // Once the bomb explodes it is disarmed and the carrier's silence is lifted.
    EXPECT_FALSE(vclBomb.fboIsArmed());
    EXPECT_FALSE(fboSilenced(vptAlice));

    // Further updates find no armed bomb, so there is no second kill.
    fvoRunFor(5.0);
    EXPECT_EQ(vclEngine.vinKills.size(), 1u);
}

// Beeps run once a second from 2 s to 179 s, 178 in all. beep5 covers the last 5 s. beep4 covers
// 15 down to 6 s left, which is 10 beeps. beep3 covers 30 down to 16 s left, which is 15 beeps.
// beep2 covers 60 down to 31 s left, which is 30 beeps. beep1 covers 178 down to 61 s left, which
// is 118 beeps.
TEST_F(TimeBombTest, ALongFuseBeepsEachSoundForItsShareOfTheTime) {
    int seconds = 180;
    ASSERT_TRUE(fboPlant(11, seconds, ""));
    fvoRunFor(181.0);
    std::map<std::string, int> counts;
    for (const tstHeard& heard : vstHeard) ++counts[heard.vtxSample];
    const std::map<std::string, int> expected = {
        {"zorv/c4_beep1.wav", 118}, {"zorv/c4_beep2.wav", 30}, {"zorv/c4_beep3.wav", 15},
        {"zorv/c4_beep4.wav", 10},  {"zorv/c4_beep5.wav", 5},  {"zorv/null.wav", 1}};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(vclEngine.vinKills, std::vector<int>{1});
}

TEST_F(TimeBombTest, ACarrierWhoDiesOrLeavesStopsTheBombWithoutAnExplosion) {
    // Alice is added again each round because the previous round left her dead or freed.
    for (const bool leaves : {false, true}) {
        SCOPED_TRACE(leaves);
        vstHeard.clear();
        vptAlice = fptPlayer(1, 11, "Alice");
        int seconds = 60;
        ASSERT_TRUE(fboPlant(11, seconds, ""));
        // Only the beep at 2 s, with 58 s left, falls in this span, and it uses beep2.
        fvoRunFor(2.5);
        if (leaves) {
            // Entry 1 is Alice's edict, since she was added at index 1. Marking it free makes her
            // count as gone.
            vclEngine.vstEdicts[1].free = 1;
        } else {
            vptAlice->v.deadflag = 2;
        }
        fvoRunFor(1.0);
        EXPECT_FALSE(vclBomb.fboIsArmed());
        EXPECT_TRUE(vclEngine.vinKills.empty());
        // A dead carrier still hears the bomb stop; one who left hears nothing.
        const std::vector<tstHeard> expected =
            leaves ? std::vector<tstHeard>{{20, 1, "zorv/c4_beep2.wav"}}
                   : std::vector<tstHeard>{{20, 1, "zorv/c4_beep2.wav"}, {30, 1, "zorv/null.wav"}};
        // The stop is heard within the tenth that starts at 3 s, the next beep time, rather than
        // when she fell at 2.5 s.
        EXPECT_EQ(vstHeard, expected);
        if (!leaves) {
            EXPECT_FALSE(fboSilenced(vptAlice));
        }
    }
}

// The second plant gives Bob a new 30 s fuse. The 31 s run then kills only entity 2, and Alice
// stays silenced.
TEST_F(TimeBombTest, ASecondPlantMovesTheBombAndLeavesTheFormerCarrierSilenced) {
    int seconds = 20;
    ASSERT_TRUE(fboPlant(11, seconds, ""));
    fvoRunFor(5.0);
    seconds = 30;
    ASSERT_TRUE(fboPlant(12, seconds, ""));
    EXPECT_EQ(vclBomb.vinCarrierUserId, 12);
    EXPECT_NEAR(vclBomb.vclFuseTimer.fflRemaining(), 30.0, 0.001);
    EXPECT_TRUE(fboSilenced(vptAlice));
    EXPECT_TRUE(fboSilenced(vptBob));
    fvoRunFor(31.0);
    EXPECT_EQ(vclEngine.vinKills, std::vector<int>{2});
    EXPECT_TRUE(fboSilenced(vptAlice));
}

TEST_F(TimeBombTest, ZeroSecondsOnALivingPlayerRemovesTheBomb) {
    int seconds = 30;
    ASSERT_TRUE(fboPlant(11, seconds, ""));
    // Bob is silenced first so that the removal can be seen to clear his flag.
    vclPlayerSlot.fboSetSlotSilenced(vclPlayerSlot.finFindSlotByEdict(vptBob), true);

    // A dead player cannot take it away.
    vptBob->v.deadflag = 2;
    seconds = 0;
    // A zero fuse through a dead player is refused and leaves Alice as carrier.
    EXPECT_FALSE(fboPlant(12, seconds, ""));
    EXPECT_EQ(vclBomb.vinCarrierUserId, 11);

    // Removed through a living player who is not the carrier: his flag is cleared, not hers.
    vptBob->v.deadflag = 0;
    // A negative fuse is written back as 0 and removes the bomb without sending the message. The
    // 40 s run confirms that no explosion follows.
    seconds = -5;
    EXPECT_TRUE(fboPlant(12, seconds, "never sent"));
    EXPECT_EQ(seconds, 0);
    EXPECT_FALSE(vclBomb.fboIsArmed());
    EXPECT_FALSE(fboSilenced(vptBob));
    EXPECT_TRUE(fboSilenced(vptAlice));
    fvoRunFor(40.0);
    EXPECT_TRUE(vclEngine.vinKills.empty());

    // Nobody with that user id: nothing changes.
    seconds = 30;
    // An unknown user id fails and leaves the bomb as it was.
    EXPECT_FALSE(fboPlant(99, seconds, ""));
    EXPECT_FALSE(vclBomb.fboIsArmed());
}

// With the list off, no sound of any kind is made, yet the fuse still runs out and slays the
// carrier.
TEST_F(TimeBombTest, WithoutItsSoundsTheBombRunsSilentlyToTheEnd) {
    vclSystemSounds.fvoSetOn(false);
    int seconds = 10;
    ASSERT_TRUE(fboPlant(11, seconds, ""));
    fvoRunFor(10.5);
    EXPECT_TRUE(vclEngine.vstSounds.empty());
    EXPECT_EQ(vclEngine.vinKills, std::vector<int>{1});
}

TEST_F(TimeBombTest, SoundsFoundOnceAreNeverLookedUpAgain) {
    // The indices follow the order in which SetUp filled the list.
    EXPECT_EQ(vclBomb.vinBeepSounds[0], 0);
    EXPECT_EQ(vclBomb.vinBeepSounds[4], 4);
    EXPECT_EQ(vclBomb.vinPlantSound, 5);
    EXPECT_EQ(vclBomb.vinNullSound, 6);

    // A map whose list has the second beep alone, then one whose list lacks it.
    tclTimeBomb fresh;
    // In this list c4_beep2 sits at index 1 behind "other", and no other bomb sound is listed.
    vclSystemSounds = tclSoundCmdList("[system]");
    vclSystemSounds.finAddCommand("other");
    vclSystemSounds.finAddCommand("c4_beep2");
    fresh.fvoLookUpSounds();
    ASSERT_EQ(fresh.vinBeepSounds[1], 1);
    vclSystemSounds = tclSoundCmdList("[system]");
    vclSystemSounds.finAddCommand("null");
    // In the second list, beep2 keeps the index found before, names never found stay -1, and null
    // is found at 0.
    fresh.fvoLookUpSounds();
    EXPECT_EQ(fresh.vinBeepSounds[0], -1);
    EXPECT_EQ(fresh.vinBeepSounds[1], 1);
    EXPECT_EQ(fresh.vinPlantSound, -1);
    EXPECT_EQ(fresh.vinNullSound, 0);
}

}  // namespace
