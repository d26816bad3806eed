// Kicks, bans, slap series, group actions and the pain sound against the tests' own engine,
// with the scheduler on a clock the tests move by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/event_scheduler.h"
#include "platform/clock.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "services/sound_lists.h"
#include "sim_test_engine.h"
#include "test_folder.h"

namespace fs = std::filesystem;

namespace {

using tstTexts = std::vector<std::string>;

// Fake clock in milliseconds, read through finFakeMs. SetUp starts it at 100000 and fvoAdvanceMs
// moves it.
unsigned int vinFakeMs = 0;
unsigned int finFakeMs() {
    return vinFakeMs;
}

class KickBanTest : public testing::Test {
protected:
    // The temporary folder is entered first so that ban.log is written there. TearDown undoes the
    // steps in reverse order.
    void SetUp() override {
        vclFolder.fvoEnter("zorv_kickban_");

        vclEngine.fvoInstall();
        vinFakeMs = 100000;
        fvoSetClockSource(&finFakeMs);
    }
    void TearDown() override {
        vclEngine.fvoRestore();
        vclFolder.fvoLeave();
    }

    // Loops reuse the same engine across cases, so every recorded output is cleared between them.
    void fvoClearRecords() {
        vclEngine.vstServerCommands.clear();
        vclEngine.vstServerPrints.clear();
        vclEngine.vstClientPrints.clear();
        vclEngine.vstMessages.clear();
        vclEngine.vstSounds.clear();
        vclEngine.vinKills.clear();
    }

    // Moves the clock in steps, ticking the scheduler once a step as the frame loop does.
    void fvoAdvanceMs(unsigned int ms, unsigned int step = 10) {
        // Ticks once per step until at least ms has passed, so a count that is not a multiple of
        // the step rounds up: 15 ms in steps of 5 is 3 ticks, 1065 ms is 213 ticks, and 0 ms is
        // none.
        for (unsigned int done = 0; done < ms; done += step) {
            vinFakeMs += step;
            vclEventSched.fvoTick();
        }
    }

    // The talk-area texts sent to everybody, in order.
    tstTexts fvtxTalkToAll() const {
        tstTexts texts;
        for (const auto& message : vclEngine.vstMessages) {
            // Only TextMsg messages with a null entity, the ones meant for everyone, are kept, and
            // their strings are joined in order.
            if (message.vinType == tclSimTestEngine::finUserMsgId("TextMsg") &&
                message.pst_ptrEntity == nullptr) {
                texts.insert(texts.end(), message.vstStrings.begin(), message.vstStrings.end());
            }
        }
        return texts;
    }

    // Reads health straight from the engine's edict array by client index.
    float fflHealth(int index) const { return vclEngine.vstEdicts[index].v.health; }

    tclTestFolder vclFolder;
    tclSimTestEngine vclEngine;
};

// Names that would end a quoted command early, start a second one, or a second log line.
const char* const ctxHostileNames[] = {"Evil\"; quit; \"", "semi;colon", "two\nlines", "cr\rname",
                                       "plain"};

TEST_F(KickBanTest, KickGoesByUserIdWhateverTheNameHolds) {
    // Each pass adds a new player at index 2 with user id 42, replacing the last one. The command
    // holds only the user id, never the name, and the player is told the reason framed by two
    // newlines on each side.
    for (const char* name : ctxHostileNames) {
        SCOPED_TRACE(name);
        fvoClearRecords();
        vclEngine.fptAddPlayer(2, 42, name, "terror", "STEAM_0:1:42");
        EXPECT_TRUE(vclPlayerUtil.fboKickPlayer(42, "Bye now"));
        EXPECT_EQ(vclEngine.vstServerCommands, tstTexts{"kick #42\n"});
        EXPECT_EQ(vclEngine.vstServerPrints, tstTexts{"kick #42\n"});
        EXPECT_EQ(vclEngine.fvtxClientPrints(2), tstTexts{"\n\nBye now\n\n"});
    }
}

TEST_F(KickBanTest, KickOfABotSkipsItsConsoleAndNobodyIsKickedForAnUnknownId) {
    // A fake client still gets the kick command but no client print.
    vclEngine.fptAddPlayer(3, 7, "Bot", "gign", "BOT", FL_FAKECLIENT);
    EXPECT_TRUE(vclPlayerUtil.fboKickPlayer(7, "reason"));
    EXPECT_EQ(vclEngine.vstServerCommands, tstTexts{"kick #7\n"});
    EXPECT_EQ(vclEngine.vstServerPrints, tstTexts{"kick #7\n"});
    EXPECT_TRUE(vclEngine.vstClientPrints.empty());

    fvoClearRecords();
    // User ids 8 and 0 match nobody, so both calls fail and no command is sent.
    EXPECT_FALSE(vclPlayerUtil.fboKickPlayer(8, "reason"));
    EXPECT_FALSE(vclPlayerUtil.fboKickPlayer(0, "reason"));
    EXPECT_TRUE(vclEngine.vstServerCommands.empty());
    EXPECT_TRUE(vclEngine.vstServerPrints.empty());
}

// The caller decides how the log line starts: null gives the server and Bob gives his name. 0
// minutes gives the permanent wording and any other count the timed one. Both cases send banid for
// the user id, then writeid.
TEST_F(KickBanTest, BanTellsThePlayerRunsTheEngineCommandsAndLogsOneLine) {
    const struct {
        int minutes;
        bool byBob;
        const char* told;
        const char* banid;
        const char* logStart;
    } cases[] = {
        {0, false, "\n(zORv) You have been permanently banned from this server.\n",
         "banid 0 #42 kick\n", "Banned by (zORv) Server\", Ban Time (mins) = 0, "},
        {15, true, "\n(zORv) You have been banned for 15 minutes from this server.\n",
         "banid 15 #42 kick\n", "Admin \"Bob\", Ban Time (mins) = 15, "},
    };
    edict_t* bob = vclEngine.fptAddPlayer(1, 5, "Bob", "sas", "STEAM_0:0:5");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        fvoClearRecords();
        // The log is removed before each case so that exactly one line is expected. The part
        // before " :: " is not compared.
        fs::remove(vclFolder.fpaLog("ban.log"));
        vclEngine.fptAddPlayer(2, 42, "Eve", "terror", "STEAM_0:1:42");
        EXPECT_TRUE(
            vclPlayerUtil.fboBanPlayerByUserId(42, c.minutes, "Cheating", c.byBob ? bob : nullptr));
        EXPECT_EQ(vclEngine.fvtxClientPrints(2), (tstTexts{c.told, "Cheating\n"}));
        EXPECT_EQ(vclEngine.vstServerCommands, (tstTexts{c.banid, "writeid\n"}));
        EXPECT_EQ(vclEngine.vstServerPrints, (tstTexts{c.banid, "writeid\n"}));
        const tstTexts log = vclFolder.fvtxLogLines("ban.log");
        ASSERT_EQ(log.size(), 1u);
        const std::size_t at = log[0].find(" :: ");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(log[0].substr(at + 4),
                  std::string(c.logStart) +
                      "SteamId = STEAM_0:1:42, UserId = 42, UserName = \"Eve\", Reason: "
                      "\"Cheating\"");
    }
}

TEST_F(KickBanTest, BanOfAHostileNameAndReasonStaysOneCommandPairAndOneLogLine) {
    for (const char* name : ctxHostileNames) {
        SCOPED_TRACE(name);
        fvoClearRecords();
        fs::remove(vclFolder.fpaLog("ban.log"));
        // Both caller and target carry the hostile name. The reason's newline comes out as a space
        // in the log and the line holds no carriage return, so one log line and one command pair
        // remain.
        edict_t* caller = vclEngine.fptAddPlayer(1, 5, name, "sas", "STEAM_0:0:5");
        edict_t* player = vclEngine.fptAddPlayer(2, 42, name, "terror", "STEAM_0:1:42");
        EXPECT_TRUE(vclPlayerUtil.fboBanPlayer(player, 30, "why\n12:00 :: forged", caller));
        EXPECT_EQ(vclEngine.vstServerCommands, (tstTexts{"banid 30 #42 kick\n", "writeid\n"}));
        const tstTexts log = vclFolder.fvtxLogLines("ban.log");
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].find('\r'), std::string::npos);
        EXPECT_NE(log[0].find("Reason: \"why 12:00 :: forged\""), std::string::npos) << log[0];
    }
}

TEST_F(KickBanTest, BotsAndAbsentPlayersAreNeverBanned) {
    // A fake client is refused even with a real-looking Steam id, and so is a player whose Steam
    // id is "0". Index 0, the empty index 5, unknown user id 99 and a null player are refused as
    // well, and none of them may produce a command, print or log line.
    vclEngine.fptAddPlayer(3, 7, "Bot", "gign", "STEAM_0:0:9", FL_FAKECLIENT);
    vclEngine.fptAddPlayer(4, 8, "LibBot", "leet", "0");
    EXPECT_FALSE(vclPlayerUtil.fboBanPlayerByIndex(3, 0, "r", nullptr));
    EXPECT_FALSE(vclPlayerUtil.fboBanPlayerByUserId(8, 0, "r", nullptr));
    EXPECT_FALSE(vclPlayerUtil.fboBanPlayerByIndex(0, 0, "r", nullptr));
    EXPECT_FALSE(vclPlayerUtil.fboBanPlayerByIndex(5, 0, "r", nullptr));
    EXPECT_FALSE(vclPlayerUtil.fboBanPlayerByUserId(99, 0, "r", nullptr));
    EXPECT_FALSE(vclPlayerUtil.fboBanPlayer(nullptr, 0, "r", nullptr));
    EXPECT_TRUE(vclEngine.vstServerCommands.empty());
    EXPECT_TRUE(vclEngine.vstClientPrints.empty());
    EXPECT_TRUE(vclFolder.fvtxLogLines("ban.log").empty());
}

TEST_F(KickBanTest, DelayedKickRunsHalfASecondLaterAndOnlyOnTheSameUserId) {
    vclEngine.fptAddPlayer(2, 42, "Idle", "terror", "STEAM_0:1:42");
    vclEngine.fptAddPlayer(3, 43, "Leaver", "terror", "STEAM_0:1:43");
    // The delayed kick takes a client index. Index 5 is empty, so the call fails at once.
    EXPECT_FALSE(vclPlayerUtil.fboKickPlayerLater(5, "nobody"));
    EXPECT_TRUE(vclPlayerUtil.fboKickPlayerLater(2, "idle"));
    EXPECT_TRUE(vclPlayerUtil.fboKickPlayerLater(3, "leaving"));
    // Someone else takes the leaver's client slot before the kick runs.
    vclEngine.fptAddPlayer(3, 44, "Newcomer", "terror", "STEAM_0:1:44");

    // Nothing runs in the first 490 ms, and by 590 ms the kick for user id 42 has run. The kick
    // for index 3 was tied to user id 43, so the newcomer with 44 is neither kicked nor told.
    fvoAdvanceMs(490);
    EXPECT_TRUE(vclEngine.vstServerCommands.empty());
    fvoAdvanceMs(100);
    EXPECT_EQ(vclEngine.vstServerCommands, tstTexts{"kick #42\n"});
    EXPECT_EQ(vclEngine.fvtxClientPrints(2), tstTexts{"\n\nidle\n\n"});
    EXPECT_TRUE(vclEngine.fvtxClientPrints(3).empty());
}

TEST_F(KickBanTest, SlapSeriesSlapsOnceNowAndTheRestAtItsStylesPace) {
    // The fake engine's RandomFloat answers the middle of the range: 1.075 s between slaps
    // for styles 0 and 1, 0.325 s for the others.
    const struct {
        int style;
        int slaps;
        unsigned int spacingMs;
        int slapsInAll;
    } cases[] = {{0, 3, 1075, 3}, {1, 2, 1075, 2}, {2, 3, 325, 3},
                 {0, 1, 0, 1},    {0, 0, 0, 1},    {3, -4, 0, 1}};
    // Each case re-adds the target at index 2 with full health. The inner loop checks each later
    // slap inside a window: 10 ms before its due time it has not come, and 5 ms after, it has. A
    // count of zero, one or a negative number still gives only the single slap made at once.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", slaps " << c.slaps);
        vclEngine.fptAddPlayer(2, 42, "Target", "terror", "STEAM_0:1:42");
        EXPECT_TRUE(vclPlayerUtil.fboSlapPlayerByIndex(2, false, c.style, c.slaps, ""));
        EXPECT_EQ(fflHealth(2), 95.0f);
        for (int slap = 2; slap <= c.slapsInAll; ++slap) {
            fvoAdvanceMs(c.spacingMs - 10, 5);
            EXPECT_EQ(fflHealth(2), 100.0f - 5.0f * (slap - 1)) << "slap " << slap << " early";
            fvoAdvanceMs(15, 5);
            EXPECT_EQ(fflHealth(2), 100.0f - 5.0f * slap) << "slap " << slap << " late";
        }
        // The long run catches any extra slaps. It also lets each series end before the next case
        // reuses index 2 and user id 42.
        fvoAdvanceMs(5000, 50);
        EXPECT_EQ(fflHealth(2), 100.0f - 5.0f * c.slapsInAll) << "slapped too often";
    }
}

TEST_F(KickBanTest, SlapSeriesEndsWhenThePlayerDiesOrSomeoneElseTakesTheSlot) {
    vclEngine.fptAddPlayer(2, 42, "Dies", "terror", "STEAM_0:1:42");
    vclEngine.fptAddPlayer(3, 43, "Leaves", "terror", "STEAM_0:1:43");
    EXPECT_TRUE(vclPlayerUtil.fboSlapPlayerByUserId(42, true, 2, 5, ""));
    EXPECT_TRUE(vclPlayerUtil.fboSlapPlayerByUserId(43, true, 2, 5, ""));
    // Both series slap once at the start. Then index 2 is marked dead and index 3 is taken by user
    // id 44, so over 5 s neither series slaps again and the newcomer keeps 100.
    vclEngine.vstEdicts[2].v.deadflag = 2;
    vclEngine.fptAddPlayer(3, 44, "Newcomer", "terror", "STEAM_0:1:44");
    fvoAdvanceMs(5000);
    EXPECT_EQ(fflHealth(2), 95.0f);
    EXPECT_EQ(fflHealth(3), 100.0f);

    // A dead player and an unknown user id are refused outright.
    EXPECT_FALSE(vclPlayerUtil.fboSlapPlayerByIndex(2, false, 0, 3, ""));
    EXPECT_FALSE(vclPlayerUtil.fboSlapPlayerByUserId(99, false, 0, 3, ""));
}

TEST_F(KickBanTest, SlapAllOfOneKindCarriesTheMessageOnlyOnTheFirstPlayer) {
    vclEngine.fptAddPlayer(1, 11, "Human", "terror", "STEAM_0:1:11");
    edict_t* deadBot = vclEngine.fptAddPlayer(2, 12, "DeadBot", "gign", "BOT", FL_FAKECLIENT);
    deadBot->v.deadflag = 2;
    vclEngine.fptAddPlayer(4, 14, "BotA", "gign", "BOT", FL_FAKECLIENT);
    vclEngine.fptAddPlayer(6, 16, "BotB", "leet", "BOT", FL_FAKECLIENT);

    // Only the living bots at 4 and 6 are expected to lose health, not the human at 1, and no slap
    // happens at the moment of the call.
    vclPlayerUtil.fvoSlapAll(cinKindBot, false, 2, 1, "Bots get slapped");
    EXPECT_EQ(fflHealth(4), 100.0f) << "nobody is slapped at once";
    EXPECT_EQ(fflHealth(6), 100.0f);

    fvoAdvanceMs(1010);
    EXPECT_EQ(fflHealth(1), 100.0f);
    EXPECT_EQ(fflHealth(4), 95.0f);
    EXPECT_EQ(fflHealth(6), 95.0f);
    // The message shows up once, although two bots were slapped.
    EXPECT_EQ(fvtxTalkToAll(), tstTexts{"Bots get slapped"});

    fvoClearRecords();
    // Two slaps each: the human goes to 90 and each bot, already at 95, goes to 85.
    vclPlayerUtil.fvoSlapAll(cinKindAll, false, 2, 2, "Everybody");
    fvoAdvanceMs(3000);
    EXPECT_EQ(fflHealth(1), 90.0f);
    EXPECT_EQ(fflHealth(4), 85.0f);
    EXPECT_EQ(fflHealth(6), 85.0f);
    // The first player's two slaps carry the message, nobody else's.
    EXPECT_EQ(fvtxTalkToAll(), (tstTexts{"Everybody", "Everybody"}));
}

TEST_F(KickBanTest, SlaysAndSoundsByIndexAndUserId) {
    vclEngine.fptAddPlayer(2, 42, "Alive", "terror", "STEAM_0:1:42");
    edict_t* dead = vclEngine.fptAddPlayer(3, 43, "Dead", "terror", "STEAM_0:1:43");
    dead->v.deadflag = 2;

    EXPECT_TRUE(vclPlayerUtil.fboPlaySoundAtPlayerByUserId(42, "a.wav"));
    EXPECT_FALSE(vclPlayerUtil.fboPlaySoundAtPlayerByIndex(3, "b.wav"));
    EXPECT_TRUE(vclPlayerUtil.fboPlaySoundAtUserId(43, "c.wav", false));
    EXPECT_FALSE(vclPlayerUtil.fboPlaySoundAtIndex(3, "d.wav", true));
    EXPECT_FALSE(vclPlayerUtil.fboPlaySoundAtIndex(5, "e.wav", false));
    ASSERT_EQ(vclEngine.vstSounds.size(), 2u);
    EXPECT_EQ(vclEngine.vstSounds[0].vtxSample, "a.wav");
    EXPECT_EQ(vclEngine.vstSounds[1].vtxSample, "c.wav");
    EXPECT_EQ(vclEngine.vstSounds[1].vinIndex, 3);

    EXPECT_FALSE(vclPlayerUtil.fboSlayPlayerByUserId(43, "again"));
    EXPECT_FALSE(vclPlayerUtil.fboSlayPlayerByIndex(5, "nobody"));
    vclEngine.vstEdicts[2].v.frags = 4.0f;
    EXPECT_TRUE(vclPlayerUtil.fboSlayPlayerByUserId(42, "Gone"));
    EXPECT_EQ(vclEngine.vinKills, std::vector<int>{2});
    // The frag that the game's kill takes is not given back.
    EXPECT_EQ(vclEngine.vstEdicts[2].v.frags, 3.0f);
}

class GroupActionTest : public KickBanTest {
protected:
    void SetUp() override {
        // The base setup runs first, so the engine and clock exist before any players are added.
        KickBanTest::SetUp();
        // 1 human T, 2 human CT, 3 bot CT, 4 bot T, 5 human CT dead, 6 human T with leave to
        // sit on the bot team, 7 human spectator.
        vclEngine.fptAddPlayer(1, 11, "HumanT", "terror", "STEAM_0:1:11");
        vclEngine.fptAddPlayer(2, 12, "HumanCT", "urban", "STEAM_0:1:12");
        vclEngine.fptAddPlayer(3, 13, "BotCT", "gign", "BOT", FL_FAKECLIENT);
        vclEngine.fptAddPlayer(4, 14, "BotT", "leet", "BOT", FL_FAKECLIENT);
        vclEngine.fptAddPlayer(5, 15, "DeadCT", "sas", "STEAM_0:1:15")->v.deadflag = 2;
        edict_t* allowed = vclEngine.fptAddPlayer(6, 16, "Allowed", "arctic", "STEAM_0:1:16");
        vclEngine.fptAddPlayer(7, 17, "Watcher", "sas", "STEAM_0:1:17", FL_SPECTATOR)->v.deadflag =
            2;
        // Only the player at index 6 gets a slot and the flag allowing it onto the bot team. If
        // either step fails, the test stops here.
        const int slot = vclPlayerSlot.finAssignSlot(allowed);
        ASSERT_GE(slot, 0);
        ASSERT_TRUE(vclPlayerSlot.fboSetAllowedOnBotTeam(slot, true));
    }
};

TEST_F(GroupActionTest, SlayTeamPicksTheTeamAndSkipsBotsWhenAsked) {
    const struct {
        int team;
        bool humansOnly;
        std::vector<int> slain;
    } cases[] = {
        {cinTeamCounterTerrorist, true, {2}}, {cinTeamCounterTerrorist, false, {2, 3}},
        {cinTeamTerrorist, false, {1, 4, 6}}, {cinTeamAny, true, {1, 2, 6}},
        {cinTeamAny, false, {1, 2, 3, 4, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "team " << c.team << ", humans only " << c.humansOnly);
        // Slays leave players dead, so each case first revives everyone except the dead CT at 5
        // and the spectator at 7, who are never slain.
        for (int index = 1; index <= 7; ++index) {
            vclEngine.vstEdicts[index].v.health = 100.0f;
            vclEngine.vstEdicts[index].v.deadflag = (index == 5 || index == 7) ? 2 : 0;
        }
        fvoClearRecords();
        vclPlayerUtil.fvoSlayTeam(c.team, c.humansOnly, "Slain");
        // Kills are expected in index order. With humans only, the bots at 3 and 4 are skipped,
        // and the player at 6 counts as a terrorist.
        EXPECT_EQ(vclEngine.vinKills, c.slain);
    }
    fvoClearRecords();
    // After the last case everyone else is still dead, so only index 2 is revived and expected to
    // be slain.
    vclEngine.vstEdicts[2].v.deadflag = 0;
    vclEngine.vstEdicts[2].v.health = 100.0f;
    vclPlayerUtil.fvoSlayHumansOfTeam(cinTeamCounterTerrorist, "Slain");
    EXPECT_EQ(vclEngine.vinKills, std::vector<int>{2});
}

TEST_F(GroupActionTest, KickTeamSchedulesEveryMatchingPlayerDeadOrAlive) {
    // With true, the bot CT at user id 13 is left out while the dead CT at 15 is kicked. No kick
    // is sent until the scheduler has run.
    vclPlayerUtil.fvoKickTeam(cinTeamCounterTerrorist, true, "Team change");
    EXPECT_TRUE(vclEngine.vstServerCommands.empty());
    fvoAdvanceMs(600);
    EXPECT_EQ(vclEngine.vstServerCommands, (tstTexts{"kick #12\n", "kick #15\n"}));
}

TEST_F(GroupActionTest, HumansOnTheBotTeamAreSlainUnlessAllowed) {
    const std::string text = "You are on the BOT team - press 'M' to switch teams.\n";
    // Passing any team or no team as the bot team slays nobody.
    vclPlayerUtil.fvoSlayHumansOnBotTeam(cinTeamAny, text);
    vclPlayerUtil.fvoSlayHumansOnBotTeam(cinTeamNone, text);
    EXPECT_TRUE(vclEngine.vinKills.empty());

    // On the terrorist side the bot at 4 and the allowed player at 6 are spared, leaving 1. On the
    // CT side the bot, the dead player and the spectator are spared, leaving 2. Kills add to the
    // list.
    vclPlayerUtil.fvoSlayHumansOnBotTeam(cinTeamTerrorist, text);
    EXPECT_EQ(vclEngine.vinKills, std::vector<int>{1});
    vclPlayerUtil.fvoSlayHumansOnBotTeam(cinTeamCounterTerrorist, text);
    EXPECT_EQ(vclEngine.vinKills, (std::vector<int>{1, 2}));
}

class PainSoundTest : public KickBanTest {
protected:
    void SetUp() override {
        KickBanTest::SetUp();
        // The damage commands get indices 0, 1 and 2 in order. The system list gains only
        // slapbitch, so slaphand is missing.
        vclDamageSounds.fboAddFile(vclDamageSounds.finAddCommand("damage_highprob"), "high.wav");
        vclDamageSounds.fboAddFile(vclDamageSounds.finAddCommand("damage_lowprob"), "low.wav");
        vclDamageSounds.fboAddFile(vclDamageSounds.finAddCommand("damage_equalprob"), "eq.wav");
        vclSystemSounds.fboAddFile(vclSystemSounds.finAddCommand("slapbitch"), "bitch.wav");
        vclDamageSounds.fboSetAllowed(true);
        vclDamageSounds.fvoSetOn(true);
        vclDamageSounds.fvoPrecache();

        vclEngine.fptAddPlayer(1, 11, "Human", "terror", "STEAM_0:1:11");
        vclEngine.fptAddPlayer(2, 12, "Bot", "gign", "BOT", FL_FAKECLIENT);
        vclEngine.fptAddPlayer(3, 13, "NoSlot", "gign", "BOT", FL_FAKECLIENT);
        // Only the human and the first bot get slots, and the bot at 3 is left without one.
        vclPlayerSlot.finAssignSlot(&vclEngine.vstEdicts[1]);
        vclPlayerSlot.finAssignSlot(&vclEngine.vstEdicts[2]);
        // The lookup runs after both lists are filled, since the indices it stores are the ones
        // read later.
        vclPlayerUtil.fvoLookUpSounds();
    }
    edict_t* fptAt(int index) { return &vclEngine.vstEdicts[index]; }
};

TEST_F(PainSoundTest, LookUpFindsEachCommandInItsListOrMinusOne) {
    // Indices follow the order in which the commands were added, and a command absent from its
    // list gives -1.
    EXPECT_EQ(vclPlayerUtil.finDamageHighProbSound(), 0);
    EXPECT_EQ(vclPlayerUtil.finDamageLowProbSound(), 1);
    EXPECT_EQ(vclPlayerUtil.finDamageEqualProbSound(), 2);
    EXPECT_EQ(vclPlayerUtil.finSlapBitchSound(), 0);
    EXPECT_EQ(vclPlayerUtil.finSlapHandSound(), -1);
}

TEST_F(PainSoundTest, ABotGroansAtMostOncePerCooldownAndAHumanNever) {
    // A human and a bot without a slot are refused. The bot with a slot plays on channel 0,
    // picking the high or the low file but not the equal one.
    EXPECT_FALSE(vclPlayerUtil.fboPlayPainSound(fptAt(1)));
    EXPECT_FALSE(vclPlayerUtil.fboPlayPainSound(fptAt(3))) << "no slot";
    ASSERT_TRUE(vclPlayerUtil.fboPlayPainSound(fptAt(2)));
    ASSERT_EQ(vclEngine.vstSounds.size(), 1u);
    EXPECT_EQ(vclEngine.vstSounds[0].vinIndex, 2);
    EXPECT_EQ(vclEngine.vstSounds[0].vinChannel, 0);
    EXPECT_TRUE(vclEngine.vstSounds[0].vtxSample == "low.wav" ||
                vclEngine.vstSounds[0].vtxSample == "high.wav")
        << vclEngine.vstSounds[0].vtxSample;

    // A hit while the cooldown runs neither groans nor restarts it.
    vinFakeMs += 1000;
    // 1000 ms after the groan the hit is refused, but 1300 ms after it plays, so the cooldown ends
    // somewhere between those two times.
    EXPECT_FALSE(vclPlayerUtil.fboPlayPainSound(fptAt(2)));
    vinFakeMs += 300;
    EXPECT_TRUE(vclPlayerUtil.fboPlayPainSound(fptAt(2)));
    EXPECT_EQ(vclEngine.vstSounds.size(), 2u);

    // Both files turn up over many hits, the low one the rarer.
    int low = 0;
    // Hits 1300 ms apart always clear the cooldown. Of 400 hits, the low file is expected more
    // than 60 and fewer than 200 times.
    for (int hit = 0; hit < 400; ++hit) {
        vinFakeMs += 1300;
        ASSERT_TRUE(vclPlayerUtil.fboPlayPainSound(fptAt(2)));
        if (vclEngine.vstSounds.back().vtxSample == "low.wav") ++low;
    }
    EXPECT_GT(low, 60);
    EXPECT_LT(low, 200);

    vinFakeMs += 1300;
    // A dead bot is refused. Once it is revived, the lists not being ready refuses it too.
    vclEngine.vstEdicts[2].v.deadflag = 2;
    EXPECT_FALSE(vclPlayerUtil.fboPlayPainSound(fptAt(2)));
    vclEngine.vstEdicts[2].v.deadflag = 0;
    // A level change begins: no list is precached for the next map yet.
    fvoMarkSoundListsNotReady();
    EXPECT_FALSE(vclPlayerUtil.fboPlayPainSound(fptAt(2)));
}

}  // namespace
