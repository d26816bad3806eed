// The player slot table against the tests' own engine: assignment by user id, the flush of a
// full table, neutral answers for bad indexes, silencing by user id, and the idle-player check
// run with a clock the test moves by hand.
#include "players/player_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "players/player_util.h"
#include "sim_test_engine.h"
#include "test_folder.h"

namespace {

// The tests read their clock from this variable. It is a plain global because the clock source is
// given as a function pointer.
unsigned int vinFakeMs = 0;
unsigned int finFakeMs() {
    return vinFakeMs;
}

class PlayerSlotsTest : public testing::Test {
protected:
    void SetUp() override {
        vclFolder.fvoEnter("zorv_player_slots_");
        vclEngine.fvoInstall();
        // Each test starts the clock at 1000 ms; the idle tests then move it forward by whole
        // intervals.
        vinFakeMs = 1000;
        fvoSetClockSource(&finFakeMs);
    }
    void TearDown() override {
        vclEngine.fvoRestore();
        vclFolder.fvoLeave();
    }

    // The Steam id is built from the name, so players with different names never share one.
    edict_t* fptHuman(int index, int userId, const std::string& name) {
        return vclEngine.fptAddPlayer(index, userId, name, "terror", "STEAM_0:1:" + name);
    }

    // Talk-area texts that reached the player at the client index.
    std::vector<std::string> fstTalkTo(int index) const {
        // Only messages that carry at least one string are collected, and only the first string of
        // each.
        std::vector<std::string> texts;
        for (const auto& message : vclEngine.vstMessages) {
            if (vclEngine.finIndexOf(message.pst_ptrEntity) == index &&
                !message.vstStrings.empty()) {
                texts.push_back(message.vstStrings[0]);
            }
        }
        return texts;
    }

    tclSimTestEngine vclEngine;
    // This is a reference, so every test works on the one global slot table.
    tclPlayerSlot& vclSlots = vclPlayerSlot;
    tclTestFolder vclFolder;
};

TEST_F(PlayerSlotsTest, APlayerPutInAgainKeepsItsSlotAndFlagsButNotItsTeamKills) {
    // In an empty table, the client at index N gets slot N - 1.
    for (int index = 1; index <= 6; ++index) {
        ASSERT_EQ(vclSlots.finAssignSlot(fptHuman(index, 10 + index, "P" + std::to_string(index))),
                  index - 1);
    }
    edict_t* sixth = &vclEngine.vstEdicts[6];
    ASSERT_TRUE(vclSlots.fboSetSlotSilenced(5, true));
    ASSERT_TRUE(vclSlots.fboSetSlotMuted(5, true));
    ASSERT_TRUE(vclSlots.fboSetAllowedOnBotTeam(5, true));
    ASSERT_TRUE(vclSlots.fboSetAllowedOnClanTeam(5, 1));
    // Five team kills are counted on slot 5. Assigning the slot again clears both counters, while
    // the silence, mute and team permissions stay.
    for (int kill = 0; kill < 3; ++kill) vclSlots.fllCountTeamKill(5, true, false);
    for (int kill = 0; kill < 2; ++kill) vclSlots.fllCountTeamKill(5, false, true);

    // Renamed in the meantime; same user id.
    vclEngine.fvoSetName(6, "P6renamed");
    // The slot is found again by user id 16, and the new name replaces the old one in the slot.
    EXPECT_EQ(vclSlots.finAssignSlot(sixth), 5);
    EXPECT_TRUE(vclSlots.fboIsSilenced(5));
    EXPECT_TRUE(vclSlots.fboIsMuted(5));
    EXPECT_TRUE(vclSlots.fboIsAllowedOnBotTeam(5));
    EXPECT_EQ(vclSlots.finGetAllowedOnClanTeam(5), 1);
    EXPECT_EQ(vclSlots.fclGetSlot(5).vinTeamKillsBots, 0);
    EXPECT_EQ(vclSlots.fclGetSlot(5).vinTeamKillsHumans, 0);
    EXPECT_EQ(vclSlots.ftxGetSlotName(5), "P6renamed");
    EXPECT_EQ(vclSlots.finFindSlotByEdict(sixth), 5);
    EXPECT_TRUE(vclSlots.fboIsPlayerSilenced(sixth));
    EXPECT_TRUE(vclSlots.fboIsPlayerMuted(sixth));
}

TEST_F(PlayerSlotsTest, ANewUserStartsFromTheDefaultsWhateverTheSlotHeldBefore) {
    // Stored while the slot was free: not the new user's.
    ASSERT_TRUE(vclSlots.fboSetAllowedOnBotTeam(0, true));
    ASSERT_TRUE(vclSlots.fboSetAllowedOffClanTeam(0, 1));
    ASSERT_TRUE(vclSlots.fboSetSlotSilenced(0, true));
    EXPECT_FALSE(vclSlots.fboIsAllowedOnBotTeam(0));
    EXPECT_EQ(vclSlots.finGetAllowedOffClanTeam(0), -1);
    EXPECT_TRUE(vclSlots.fboIsSilenced(0));

    edict_t* alice = fptHuman(1, 11, "Alice");
    ASSERT_EQ(vclSlots.finAssignSlot(alice), 0);
    EXPECT_FALSE(vclSlots.fboIsAllowedOnBotTeam(0));
    EXPECT_EQ(vclSlots.finGetAllowedOffClanTeam(0), -1);
    EXPECT_FALSE(vclSlots.fboIsSilenced(0));
    EXPECT_FALSE(vclSlots.fboIsMuted(0));

    // Alice leaves while muted; Bob gets her slot and is not muted.
    vclSlots.fboSetSlotMuted(0, true);
    // A reset returns 0 on success and frees the slot, so the next user, Bob, gets slot 0 again
    // with his flags at their defaults.
    EXPECT_EQ(vclSlots.finResetSlot(vclSlots.finFindSlotByEdict(alice)), 0);
    EXPECT_TRUE(vclSlots.fboIsSlotFree(0));
    edict_t* bob = fptHuman(1, 12, "Bob");
    ASSERT_EQ(vclSlots.finAssignSlot(bob), 0);
    EXPECT_FALSE(vclSlots.fboIsPlayerMuted(bob));
}

TEST_F(PlayerSlotsTest, APlayerWithoutANameOrEntityGetsNoSlot) {
    edict_t* nameless = fptHuman(1, 11, "");
    // A missing name gives -4 and a null entity gives -3. Neither takes a slot, so the next named
    // player still gets slot 0.
    EXPECT_EQ(vclSlots.finAssignSlot(nameless), -4);
    EXPECT_TRUE(vclSlots.fboIsSlotFree(0));
    EXPECT_EQ(vclSlots.finAssignSlot(nullptr), -3);
    EXPECT_EQ(vclSlots.finAssignSlot(fptHuman(2, 12, "Named")), 0);
}

TEST_F(PlayerSlotsTest, UserIdZeroFindsTheFirstFreeSlotButNoEntityDoes) {
    ASSERT_EQ(vclSlots.finAssignSlot(fptHuman(1, 11, "Alice")), 0);
    // User id 0 finds the first free slot, which is 1 here because Alice holds 0. An id that
    // nobody has gives -2.
    EXPECT_EQ(vclSlots.finFindSlotByUserId(0), 1);
    EXPECT_EQ(vclSlots.finFindSlotByUserId(99), -2);
    edict_t* connecting = fptHuman(2, 0, "Connecting");
    // An entity whose user id is 0 does not find the free slot; it gets -2, like a null entity.
    EXPECT_EQ(vclSlots.finFindSlotByEdict(connecting), -2);
    EXPECT_EQ(vclSlots.finFindSlotByEdict(nullptr), -2);
    EXPECT_FALSE(vclSlots.fboIsPlayerSilenced(nullptr));
}

TEST_F(PlayerSlotsTest, InvalidIndexesGetNeutralAnswers) {
    // -1 lies below the table and 32 one past its last slot, as the 32-player test shows. The
    // setters, getters and clear/reset calls all give neutral results for these.
    for (int index : {-1, 32, -7}) {
        SCOPED_TRACE(index);
        // Both flags start out true, so the test shows that sampling an invalid index sets them to
        // false.
        bool valid = true;
        bool alive = true;
        EXPECT_EQ(vclSlots.finClearSlot(index), -7);
        EXPECT_EQ(vclSlots.finResetSlot(index), -7);
        EXPECT_FALSE(vclSlots.fboIsSlotFree(index));
        EXPECT_FALSE(vclSlots.fboIsSlotUsable(index));
        EXPECT_FALSE(vclSlots.fboIsSilenced(index));
        EXPECT_FALSE(vclSlots.fboSetSlotSilenced(index, true));
        EXPECT_FALSE(vclSlots.fboSetSlotMuted(index, true));
        EXPECT_FALSE(vclSlots.fboSetAllowedOnBotTeam(index, true));
        EXPECT_FALSE(vclSlots.fboSetAllowedOnClanTeam(index, 1));
        EXPECT_EQ(vclSlots.finGetAllowedOnClanTeam(index), -1);
        EXPECT_EQ(vclSlots.ftxGetSlotName(index), "");
        EXPECT_FALSE(vclSlots.fboSampleSlotOrigin(index, valid, alive));
        EXPECT_FALSE(valid);
        EXPECT_FALSE(alive);
    }
}

TEST_F(PlayerSlotsTest, AFullTableIsFlushedOfPlayersWhoLeftAndOnlyThen) {
    vclEngine.vstGlobals.maxClients = 32;
    for (int index = 1; index <= 32; ++index) {
        ASSERT_EQ(vclSlots.finAssignSlot(fptHuman(index, 100 + index, "P" + std::to_string(index))),
                  index - 1);
    }
    // A 33rd player, at no client index of the library's.
    edict_t* extra = vclEngine.fptAddPlayer(33, 300, "Extra", "terror", "STEAM_0:1:300");
    // The table is full (-1), and every slot's user id is still in the game, so nothing is flushed
    // or logged.
    EXPECT_EQ(vclSlots.finAssignSlot(extra), -1);
    EXPECT_TRUE(vclFolder.fvtxLogMessages("general.log").empty());

    // Client 7 is now someone else; the slot of user 107 belongs to nobody in the game.
    vclEngine.vinUserIds[7] = 207;
    EXPECT_EQ(vclSlots.finAssignSlot(extra), 6);
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"),
              std::vector<std::string>{"(zORv) Flushing out slot 6 containing User Id 107."});
    EXPECT_EQ(vclSlots.finFindSlotByUserId(300), 6);
}

TEST_F(PlayerSlotsTest, SilencingByUserIdTellsThePlayerEvenWithoutASlot) {
    fptHuman(1, 11, "Alice");
    fptHuman(2, 12, "Bob");
    ASSERT_EQ(vclSlots.finAssignSlot(&vclEngine.vstEdicts[1]), 0);

    // The call returns true only when a slot is found and the flag is stored there. In either case
    // the text is sent to the player.
    EXPECT_TRUE(vclSlots.fboSetSilenced(11, true, "Quiet, Alice."));
    EXPECT_TRUE(vclSlots.fboIsSilenced(0));
    EXPECT_TRUE(vclSlots.fboSetMuted(11, true, ""));
    EXPECT_TRUE(vclSlots.fboIsMuted(0));
    // The mute with an empty text adds no talk text for client 1.
    EXPECT_EQ(fstTalkTo(1), std::vector<std::string>{"Quiet, Alice."});

    // Bob has no slot: told, but nothing is stored.
    EXPECT_FALSE(vclSlots.fboSetSilenced(12, true, "Quiet, Bob."));
    EXPECT_EQ(fstTalkTo(2), std::vector<std::string>{"Quiet, Bob."});
    EXPECT_FALSE(vclSlots.fboIsSilenced(1));

    // Nobody has user id 0 or 99; slot 1, the first free one, is never touched.
    vclEngine.vstMessages.clear();
    // User id 0 would find free slot 1 through the slot search, but silencing leaves that slot
    // alone and sends no message.
    EXPECT_FALSE(vclSlots.fboSetSilenced(0, true, "nobody"));
    EXPECT_FALSE(vclSlots.fboSetMuted(99, true, "nobody"));
    EXPECT_FALSE(vclSlots.fboIsSilenced(1));
    EXPECT_TRUE(vclEngine.vstMessages.empty());
}

TEST_F(PlayerSlotsTest, SamplesRecordFirstThenCompareExactly) {
    edict_t* alice = fptHuman(1, 11, "Alice");
    ASSERT_EQ(vclSlots.finAssignSlot(alice), 0);
    bool valid = false;
    bool alive = false;
    // Just put in: only recorded.
    EXPECT_TRUE(vclSlots.fboSampleSlotOrigin(0, valid, alive));
    EXPECT_TRUE(valid && alive);
    EXPECT_FALSE(vclSlots.fboSampleSlotOrigin(0, valid, alive));

    alice->v.origin[1] = 5.0f;
    EXPECT_TRUE(vclSlots.fboSampleSlotOrigin(0, valid, alive));
    // Away and back between two samples counts as not moved.
    alice->v.origin[1] = 9.0f;
    alice->v.origin[1] = 5.0f;
    // Positions are compared only at sample times, so moving away and coming back in between reads
    // as standing still.
    EXPECT_FALSE(vclSlots.fboSampleSlotOrigin(0, valid, alive));

    alice->v.deadflag = 1;
    EXPECT_FALSE(vclSlots.fboSampleSlotOrigin(0, valid, alive));
    EXPECT_TRUE(valid);
    EXPECT_FALSE(alive);
    // Death replaces the stored origin with ±99999. This makes the next living sample differ from
    // it, even at the spot of death, so that sample records afresh.
    EXPECT_EQ(vclSlots.fclGetSlot(0).vflLastOrigin[0], 99999.0f);
    EXPECT_EQ(vclSlots.fclGetSlot(0).vflLastOrigin[1], -99999.0f);
    // Respawned where it died: recorded once more before it can count as standing still.
    alice->v.deadflag = 0;
    EXPECT_TRUE(vclSlots.fboSampleSlotOrigin(0, valid, alive));
    EXPECT_FALSE(vclSlots.fboSampleSlotOrigin(0, valid, alive));

    // The entity now holds someone else: not this slot's player.
    vclEngine.vinUserIds[1] = 12;
    EXPECT_FALSE(vclSlots.fboSampleSlotOrigin(0, valid, alive));
    EXPECT_FALSE(valid);
    EXPECT_FALSE(vclSlots.fboSampleSlotOrigin(1, valid, alive));
    EXPECT_FALSE(valid);
}

// The idle check, with a map time limit and a clock moved in whole intervals.
class AfkCheckTest : public PlayerSlotsTest {
protected:
    void SetUp() override {
        PlayerSlotsTest::SetUp();
        vclEngine.fvoSetCvar("mp_timelimit", std::to_string(30.0f));
        vclEngine.vstGlobals.time = 10.0f;
        vclSlots.fvoSetAfkSeconds(vclSlots.finGetAfkSeconds());
    }

    // One check after the next interval has run out.
    void fvoNextCheck() {
        // The clock moves by one whole idle interval in milliseconds, so every call is due.
        vinFakeMs += static_cast<unsigned int>(vclSlots.finGetAfkSeconds()) * 1000u;
        vclSlots.fvoCheckAfk();
    }

    std::vector<std::string> fstKicks() const {
        std::vector<std::string> kicks;
        for (const std::string& command : vclEngine.vstServerCommands) {
            // An rfind at position 0 serves as a prefix test for kick commands.
            if (command.rfind("kick ", 0) == 0) kicks.push_back(command);
        }
        return kicks;
    }
};

// The first due check records positions and the second kicks whoever is unchanged. The bot and the
// dead player are never kicked, and Mover moved between the checks.
TEST_F(AfkCheckTest, OnlyALivingHumanWhoStoodStillIsKickedAtTheSecondCheck) {
    fptHuman(1, 11, "Idle");
    edict_t* mover = fptHuman(2, 12, "Mover");
    vclEngine.fptAddPlayer(3, 13, "Botty", "gign", "BOT");
    edict_t* dead = fptHuman(4, 14, "Dead");
    dead->v.deadflag = 2;
    for (int index = 1; index <= 4; ++index) {
        ASSERT_GE(vclSlots.finAssignSlot(&vclEngine.vstEdicts[index]), 0);
    }

    // Not yet due: nothing is sampled.
    vinFakeMs += 1000;
    vclSlots.fvoCheckAfk();
    EXPECT_TRUE(vclSlots.fclGetSlot(0).vboOriginNotSampled);

    fvoNextCheck();
    EXPECT_TRUE(fstKicks().empty());
    mover->v.origin[0] += 1.0f;
    fvoNextCheck();
    // The kick uses the user id, written with a leading "#", not the client index.
    EXPECT_EQ(fstKicks(), std::vector<std::string>{"kick #11\n"});
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"),
              std::vector<std::string>{"(zORv) Idle was auto kicked for not moving."});
    ASSERT_FALSE(vclEngine.vstServerPrints.empty());
    EXPECT_NE(std::find(vclEngine.vstServerPrints.begin(), vclEngine.vstServerPrints.end(),
                        "(zORv) Idle was auto kicked for not moving.\n"),
              vclEngine.vstServerPrints.end());
    bool toldIdle = false;
    for (const auto& print : vclEngine.vstClientPrints) {
        if (print.vinIndex == 1 &&
            print.vtxText == "\n\n\n\n(zORv) Idle was auto kicked for not moving.\n\n\n\n") {
            toldIdle = true;
        }
    }
    EXPECT_TRUE(toldIdle);
}

// The checks go in this order: the first records; the second, with the player dead, resets the
// origin; the third, after respawn, records again; only the fourth, unchanged, kicks.
TEST_F(AfkCheckTest, ARespawnedPlayerNeedsTwoMoreChecks) {
    edict_t* player = fptHuman(1, 11, "Player");
    ASSERT_EQ(vclSlots.finAssignSlot(player), 0);
    fvoNextCheck();
    player->v.deadflag = 2;
    fvoNextCheck();
    player->v.deadflag = 0;
    fvoNextCheck();
    EXPECT_TRUE(fstKicks().empty());
    fvoNextCheck();
    EXPECT_EQ(fstKicks(), std::vector<std::string>{"kick #11\n"});
}

// With a time limit of 0, or with auto-kick off, the checks neither sample nor kick.
TEST_F(AfkCheckTest, NoCheckWithoutATimeLimitOrWhileSwitchedOff) {
    edict_t* player = fptHuman(1, 11, "Player");
    ASSERT_EQ(vclSlots.finAssignSlot(player), 0);
    vclEngine.fvoSetCvar("mp_timelimit", std::to_string(0.0f));
    for (int check = 0; check < 3; ++check) fvoNextCheck();
    EXPECT_TRUE(vclSlots.fclGetSlot(0).vboOriginNotSampled);
    vclEngine.fvoSetCvar("mp_timelimit", std::to_string(30.0f));
    vclSlots.fvoSetAutoKickAfk(false);
    for (int check = 0; check < 3; ++check) fvoNextCheck();
    EXPECT_TRUE(fstKicks().empty());
    EXPECT_TRUE(vclSlots.fclGetSlot(0).vboOriginNotSampled);
}

TEST_F(AfkCheckTest, ANameWithLineBreaksForgesNoLogLine) {
    edict_t* player = fptHuman(1, 11, "Evil\n[fake] line\r");
    ASSERT_EQ(vclSlots.finAssignSlot(player), 0);
    fvoNextCheck();
    fvoNextCheck();
    EXPECT_EQ(fstKicks(), std::vector<std::string>{"kick #11\n"});
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"),
              std::vector<std::string>{"(zORv) Evil [fake] line  was auto kicked for not moving."});
}

}  // namespace
