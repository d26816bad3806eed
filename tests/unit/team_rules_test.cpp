// Team rules, game modes, the head-shot mode and the human limit against the tests' own
// engine: the head-shot filter through the trace-line hook, the human limit through the
// client-connect hook, clan membership from a users file in a folder of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/event_scheduler.h"
#include "bots/bot_manager.h"
#include "bots/bots.h"
#include "hooks/engine_hooks.h"
#include "hooks/game_hooks.h"
#include "platform/clock.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "players/security.h"
#include "sim_test_engine.h"
#include "test_folder.h"
#include "tests/support/player_util_access.h"

namespace {

using tstTexts = std::vector<std::string>;
using tstCvarSets = std::vector<std::pair<std::string, std::string>>;

// The text that a player slain for being on the wrong team receives in the talk area.
const std::string ctxWrongTeam = "You are on the wrong team - press 'M' to switch teams.\n";

// The trace that the engine answers next, so that a table can give every kind of hit; and
// the game's ClientConnect, which records whom it admitted.
TraceResult vstNextTrace{};
// Edict indexes that the game's ClientConnect stub admitted, in order. SetUp clears it for every
// test.
std::vector<int> vinGameConnects;

// Ignores every input and answers with vstNextTrace, so each table row decides what the trace hit.
void fvoTraceLine(const float*, const float*, int, edict_t*, TraceResult* result) {
    *result = vstNextTrace;
}
// Records the index of the edict the engine reports and always admits the client.
qboolean fboGameClientConnect(edict_t* entity, const char*, const char*, char*) {
    vinGameConnects.push_back(vstEngineFuncs.pfnIndexOfEdict(entity));
    return 1;
}

class TeamRulesTest : public testing::Test {
protected:
    // The trace-line and ClientConnect replacements are set after fvoInstall and stay in place for
    // the whole test.
    void SetUp() override {
        vclFolder.fvoEnter("zorv_teams_");

        vclEngine.fvoInstall();
        vstEngineFuncs.pfnTraceLine = &fvoTraceLine;
        vstGameFuncs.pfnClientConnect = &fboGameClientConnect;
        vinGameConnects.clear();
    }
    void TearDown() override {
        vclEngine.fvoRestore();
        vclFolder.fvoLeave();
    }

    // A player as the engine shows it, with the class name that traces see.
    edict_t* fptAdd(int index, int userId, const std::string& name, const std::string& model,
                    const std::string& authId, int flags = 0) {
        // The class "player" is set because the head-shot filter is judged on what a trace hits.
        edict_t* player = vclEngine.fptAddPlayer(index, userId, name, model, authId, flags);
        player->v.classname = vclEngine.finAddString("player");
        return player;
    }
    // Marks a bot by FL_FAKECLIENT, the name "Bot" followed by its index, and the auth id "BOT".
    edict_t* fptAddBot(int index, int userId, const std::string& model) {
        return fptAdd(index, userId, "Bot" + std::to_string(index), model, "BOT", FL_FAKECLIENT);
    }

    // Users file lines, loaded as the reload command would.
    void fvoLoadUsers(const std::string& lines) {
        // Writes the users file into the test folder and reloads it with a null caller. The server
        // prints from the reload are then cleared so that they do not count in later checks.
        vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", lines);
        vclSecurity.fvoLoadUsers(nullptr);
        vclEngine.vstServerPrints.clear();
    }

    // The talk-area texts sent to one client.
    tstTexts fvtxTalkTo(int index) const {
        // Collects, in order, the strings of every TextMsg message addressed to the edict at this
        // index.
        tstTexts texts;
        for (const auto& message : vclEngine.vstMessages) {
            if (message.vinType == tclSimTestEngine::finUserMsgId("TextMsg") &&
                message.pst_ptrEntity == &vclEngine.vstEdicts[index]) {
                texts.insert(texts.end(), message.vstStrings.begin(), message.vstStrings.end());
            }
        }
        return texts;
    }

    // The client slot is empty again.
    void fvoRemove(int index) { vclSimEngine.fvoReleaseClient(index); }

    // Makes the players alive again (health 100, deadflag 0) so that a later pass can slay them
    // once more.
    void fvoRevive(std::initializer_list<int> indexes) {
        for (int index : indexes) {
            vclEngine.vstEdicts[index].v.health = 100.0f;
            vclEngine.vstEdicts[index].v.deadflag = 0;
        }
    }

    tclTestFolder vclFolder;
    tclSimTestEngine vclEngine;
};

// ---- Head-shot mode ----

TEST_F(TeamRulesTest, HeadshotModeMakesBodyHitsOnItsGroupMissThroughTheTraceHook) {
    // 1 human terrorist, 2 bot counter-terrorist, 3 human counter-terrorist, 9 a hostage.
    fptAdd(1, 11, "HumanT", "terror", "STEAM_0:1:11");
    fptAddBot(2, 12, "gign");
    fptAdd(3, 13, "HumanCT", "urban", "STEAM_0:1:13");
    // Edict 9 is marked in use and given the hostage class, so that it is a target that is not a
    // player.
    edict_t& hostage = vclEngine.vstEdicts[9];
    hostage.free = 0;
    hostage.v.classname = vclEngine.finAddString("hostage_entity");

    // Hit groups as the engine numbers them: 1 for the head, 2 for the chest.
    constexpr int cinChest = 2;
    constexpr int cinHead = 1;
    // A row holds the head-shot mode, the clan team, the target edict index (0 means nothing was
    // hit), the hit group, the trace fraction, and whether the hit is turned into a miss.
    const struct {
        int mode;
        int clanTeam;
        int target;
        int hitGroup;
        float fraction;
        bool misses;
    } cases[] = {
        {cinHeadshotOff, 1, 1, cinChest, 0.5f, false},
        {cinHeadshotBots, 1, 2, cinChest, 0.5f, true},
        {cinHeadshotBots, 1, 1, cinChest, 0.5f, false},
        {cinHeadshotBots, 1, 2, cinHead, 0.5f, false},
        {cinHeadshotHumans, 1, 3, cinChest, 0.5f, true},
        {cinHeadshotHumans, 1, 2, cinChest, 0.5f, false},
        {cinHeadshotHumans, 1, 1, cinHead, 0.5f, false},
        {cinHeadshotClan, 1, 1, cinChest, 0.5f, true},
        {cinHeadshotClan, 1, 3, cinChest, 0.5f, false},
        {cinHeadshotWorld, 1, 3, 3, 0.5f, true},
        {cinHeadshotWorld, 1, 1, cinChest, 0.5f, false},
        // With the clan on both teams nobody's team is the clan team.
        {cinHeadshotClan, 5, 1, cinChest, 0.5f, false},
        {cinHeadshotWorld, 5, 1, cinChest, 0.5f, true},
        {cinHeadshotAll, 1, 2, 7, 0.5f, true},
        {cinHeadshotAll, 1, 3, cinHead, 0.5f, false},
        {cinHeadshotAll, 1, 9, cinChest, 0.5f, false},
        {cinHeadshotAll, 1, 0, cinChest, 0.5f, false},
        {cinHeadshotAll, 1, 1, cinChest, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", clan team " << c.clanTeam
                                        << ", target " << c.target << ", group " << c.hitGroup);
        vclPlayerUtil.fvoSetHeadshotMode(c.mode);
        vclPlayerUtil.fvoSetClanTeam(c.clanTeam);
        vstNextTrace = TraceResult{};
        vstNextTrace.flFraction = c.fraction;
        vstNextTrace.vecEndPos[0] = 12.5f;
        // Target 0 leaves pHit null, the case where the trace hit nothing.
        vstNextTrace.pHit = c.target == 0 ? nullptr : &vclEngine.vstEdicts[c.target];
        vstNextTrace.iHitgroup = c.hitGroup;

        const float start[3] = {0.0f, 0.0f, 0.0f};
        const float end[3] = {100.0f, 0.0f, 0.0f};
        TraceResult result{};
        fvoHookTraceLine(start, end, 0, nullptr, &result);
        // A miss shows only in flFraction, which becomes 1.0. The hit entity, the hit group and
        // the end position pass through unchanged.
        EXPECT_EQ(result.flFraction, c.misses ? 1.0f : c.fraction);
        EXPECT_EQ(result.pHit, vstNextTrace.pHit);
        EXPECT_EQ(result.iHitgroup, c.hitGroup);
        EXPECT_EQ(result.vecEndPos[0], 12.5f);
    }
}

TEST_F(TeamRulesTest, HeadshotModeIsKeptWithinItsRange) {
    // Values are clamped to 0 to 5: -3 is stored as 0 and 9 as 5, while 0, 3 and 5 are stored as
    // given.
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {3, 3}, {5, 5}, {9, 5}};
    for (const auto& [given, stored] : cases) {
        vclPlayerUtil.fvoSetHeadshotMode(given);
        EXPECT_EQ(vclPlayerUtil.finGetHeadshotMode(), stored) << given;
    }
    vclPlayerUtil.fvoApplyHeadshotMode(nullptr);
}

// ---- Game modes ----

TEST_F(TeamRulesTest, GameModeSetsItsPresetInOrderAndOtherValuesChangeNothing) {
    // The fun preset sets these five cvars in this order and records the mode.
    vclPlayerUtil.fvoSetGameMode(cinGameModeFun);
    EXPECT_EQ(vclEngine.vstCvarSets, (tstCvarSets{{"mp_startmoney", "16000"},
                                                  {"mp_friendlyfire", "0"},
                                                  {"mp_freezetime", "10"},
                                                  {"mp_buytime", "4"},
                                                  {"mp_roundtime", "5"}}));
    EXPECT_EQ(vclPlayerUtil.finGetGameMode(), cinGameModeFun);

    vclEngine.vstCvarSets.clear();
    // Neither 2 nor -1 sets any cvar, and the mode stays fun.
    vclPlayerUtil.fvoSetGameMode(2);
    vclPlayerUtil.fvoSetGameMode(-1);
    EXPECT_TRUE(vclEngine.vstCvarSets.empty());
    EXPECT_EQ(vclPlayerUtil.finGetGameMode(), cinGameModeFun);

    vclPlayerUtil.fvoSetGameMode(cinGameModeSerious);
    EXPECT_EQ(vclEngine.vstCvarSets, (tstCvarSets{{"mp_startmoney", "800"},
                                                  {"mp_friendlyfire", "1"},
                                                  {"mp_freezetime", "6"},
                                                  {"mp_buytime", "0.5"},
                                                  {"mp_roundtime", "5"}}));
    EXPECT_EQ(vclPlayerUtil.finGetGameMode(), cinGameModeSerious);
}

// ---- Clan team ----

const char ctxClanUsers[] =
    "; clan members by Steam id\n"
    "\"STEAM_0:1:1\" \"\" \"\" \"c\"\n"
    "\"STEAM_0:1:2\" \"\" \"\" \"c\"\n"
    "\"STEAM_0:1:3\" \"\" \"\" \"c2\"\n";

// Setting the clan team to none triggers detection from the flagged humans present. Player 4
// carries only the tag, player 5 is a bot, and neither changes the outcome. Members on one team
// give that team, members on both teams give cinTeamAny, and no members at all give cinTeamAny
// too.
TEST_F(TeamRulesTest, ClanTeamIsDetectedOnceFromWhereTheFlaggedHumansPlay) {
    fvoLoadUsers(ctxClanUsers);
    vclEngine.fvoSetCvar("z_clantag", "[cl]");
    const struct {
        const char* what;
        const char* models[4];  // players 1 .. 3 are clan members, 4 carries only the tag
        int detected;
    } cases[] = {
        {"two on the terrorist team", {"terror", "leet", "", "urban"}, cinTeamTerrorist},
        {"one on the counter-terrorist team", {"", "gign", "", "terror"}, cinTeamCounterTerrorist},
        {"one on each team", {"terror", "", "sas", ""}, cinTeamAny},
        {"none", {"", "", "", "terror"}, cinTeamAny},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Slots 1 to 4 are emptied for every row, so players from the previous row do not count.
        for (int index = 1; index <= 4; ++index) fvoRemove(index);
        for (int i = 0; i < 3; ++i) {
            if (c.models[i][0] == '\0') continue;
            fptAdd(i + 1, 10 + i, "Member" + std::to_string(i), c.models[i],
                   "STEAM_0:1:" + std::to_string(i + 1));
        }
        if (c.models[3][0] != '\0') fptAdd(4, 14, "[CL]Tagged", c.models[3], "STEAM_0:1:4");
        fptAddBot(5, 15, "sas");

        vclPlayerUtil.fvoSetClanTeam(cinTeamNone);
        EXPECT_EQ(vclPlayerUtil.finGetClanTeam(), c.detected);
        EXPECT_EQ(tstPlayerUtilAccess::finStoredClanTeam(vclPlayerUtil), c.detected);
        // The team stays where it was detected when the members move.
        vclEngine.fvoSetModel(1, "sas");
        vclEngine.fvoSetModel(2, "terror");
        EXPECT_EQ(vclPlayerUtil.finGetClanTeam(), c.detected);
    }
    // 7 is no team, so the clan team reads as none.
    vclPlayerUtil.fvoSetClanTeam(7);
    EXPECT_EQ(vclPlayerUtil.finGetClanTeam(), cinTeamNone);
}

// A member (user id 11) may be on the clan team but not off it. An outsider (12) may be off it but
// not on it. An allowance lifts the matching restriction (13 on, 14 off). A bot (15) and an
// unknown user id (99) may be either.
TEST_F(TeamRulesTest, MayBeOnOrOffTheClanTeamByMembershipAndAllowances) {
    fvoLoadUsers(ctxClanUsers);
    fptAdd(1, 11, "Member", "terror", "STEAM_0:1:1");
    fptAdd(2, 12, "Outsider", "terror", "STEAM_0:1:9");
    fptAdd(3, 13, "AllowedOn", "terror", "STEAM_0:1:8");
    fptAdd(4, 14, "AllowedOff", "urban", "STEAM_0:1:2");
    fptAddBot(5, 15, "terror");
    for (int index = 1; index <= 5; ++index) {
        // Each player needs a slot before allowances can be set by user id.
        ASSERT_GE(vclPlayerSlot.finAssignSlot(&vclEngine.vstEdicts[index]), 0);
    }
    vclPlayerSlot.fboSetAllowedOnClanTeam(vclPlayerSlot.finFindSlotByUserId(13), 1);
    vclPlayerSlot.fboSetAllowedOffClanTeam(vclPlayerSlot.finFindSlotByUserId(14), 1);
    // A value other than 1 grants nothing.
    vclPlayerSlot.fboSetAllowedOffClanTeam(vclPlayerSlot.finFindSlotByUserId(11), 0);

    const struct {
        int userId;
        bool mayBeOn;
        bool mayBeOff;
    } cases[] = {{11, true, false}, {12, false, true}, {13, true, true},
                 {14, true, true},  {15, true, true},  {99, true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(vclPlayerUtil.fboMayBeOnClanTeam(c.userId), c.mayBeOn) << c.userId;
        EXPECT_EQ(vclPlayerUtil.fboMayBeOffClanTeam(c.userId), c.mayBeOff) << c.userId;
    }
}

// With the terrorists as the clan team, only player 2 is slain. Player 1 is a member, 3 has leave,
// 4 plays the other side, 5 is a bot, 6 is dead, 8 is a spectator, and 7 counts as a member
// through the tag, matched despite the difference in case.
TEST_F(TeamRulesTest, ClanPassSlaysLivingOutsidersOnTheClanTeamOnly) {
    fvoLoadUsers(ctxClanUsers);
    vclEngine.fvoSetCvar("z_clantag", "[cl]");
    // 1 member, 2 outsider, 3 outsider with leave, 4 outsider on the other team, 5 bot,
    // 6 dead outsider, 7 the tag only, 8 outsider spectator.
    fptAdd(1, 11, "Member", "terror", "STEAM_0:1:1");
    fptAdd(2, 12, "Outsider", "terror", "STEAM_0:1:9");
    fptAdd(3, 13, "Allowed", "leet", "STEAM_0:1:8");
    fptAdd(4, 14, "Other", "urban", "STEAM_0:1:7");
    fptAddBot(5, 15, "terror");
    fptAdd(6, 16, "Dead", "arctic", "STEAM_0:1:6")->v.deadflag = 2;
    fptAdd(7, 17, "x[CL]x", "guerilla", "STEAM_0:1:5");
    fptAdd(8, 18, "Watcher", "terror", "STEAM_0:1:4", FL_SPECTATOR);
    vclPlayerSlot.finAssignSlot(&vclEngine.vstEdicts[3]);
    vclPlayerSlot.fboSetAllowedOnClanTeam(vclPlayerSlot.finFindSlotByUserId(13), 1);
    vclPlayerUtil.fvoSetClanTeam(cinTeamTerrorist);
    vclPlayerUtil.fvoSetEnforceClanTeam(true);

    vclPlayerUtil.fvoEnforceClanTeam();
    EXPECT_EQ(vclEngine.vinKills, std::vector<int>{2});
    EXPECT_EQ(fvtxTalkTo(2), tstTexts{ctxWrongTeam});
    EXPECT_TRUE(vclPlayerUtil.fboIsClanTeamEnforced());

    // Members who are dead still count; one who carries only the tag counts too.
    vclEngine.vstEdicts[1].v.deadflag = 2;
    vclPlayerUtil.fvoEnforceClanTeam();
    fvoRemove(7);
    // Player 1 is dead but still a member, so removing player 7 leaves enforcement on and the clan
    // team stored.
    vclPlayerUtil.fvoEnforceClanTeam();
    EXPECT_TRUE(vclPlayerUtil.fboIsClanTeamEnforced());
    EXPECT_EQ(tstPlayerUtilAccess::finStoredClanTeam(vclPlayerUtil), cinTeamTerrorist);

    // Nobody of the clan left: enforcement switches itself off and says so.
    fvoRemove(1);
    vclEngine.vstMessages.clear();
    // With no member left, one message goes out and the same text becomes the last line of
    // general.log.
    vclPlayerUtil.fvoEnforceClanTeam();
    EXPECT_FALSE(vclPlayerUtil.fboIsClanTeamEnforced());
    EXPECT_EQ(tstPlayerUtilAccess::finStoredClanTeam(vclPlayerUtil), cinTeamNone);
    const std::string text =
        "(zORv) There are no clan members. Clan team enforcement will be turned off.";
    ASSERT_EQ(vclEngine.vstMessages.size(), 1u);
    EXPECT_EQ(vclEngine.vstMessages[0].vstStrings, tstTexts{text});
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log").back(), text);
}

// No clan team is stored, so the pass detects members on both teams, stores cinTeamAny, and
// switches enforcement off without slaying anyone or sending a message.
TEST_F(TeamRulesTest, ClanPassSwitchesOffSilentlyWhenTheClanPlaysOnBothTeams) {
    fvoLoadUsers(ctxClanUsers);
    fptAdd(1, 11, "MemberT", "terror", "STEAM_0:1:1");
    fptAdd(2, 12, "MemberCT", "urban", "STEAM_0:1:2");
    fptAdd(3, 13, "Outsider", "terror", "STEAM_0:1:9");
    vclPlayerUtil.fvoSetClanTeam(cinTeamNone);
    vclPlayerUtil.fvoSetEnforceClanTeam(true);
    vclPlayerUtil.fvoEnforceClanTeam();
    EXPECT_FALSE(vclPlayerUtil.fboIsClanTeamEnforced());
    EXPECT_EQ(tstPlayerUtilAccess::finStoredClanTeam(vclPlayerUtil), cinTeamAny);
    EXPECT_TRUE(vclEngine.vinKills.empty());
    EXPECT_TRUE(vclEngine.vstMessages.empty());

    // Switched off, the pass does nothing at all.
    vclPlayerUtil.fvoSetClanTeam(cinTeamTerrorist);
    vclPlayerUtil.fvoEnforceClanTeam();
    EXPECT_TRUE(vclEngine.vinKills.empty());
}

// ---- Human team ----

TEST_F(TeamRulesTest, HumanTeamFollowsTheHumansAndKeepsAChoiceOnceBothTeamsHoldSome) {
    // A row holds the enforce switch, the fixed flag, the stored team passed in, the number of
    // humans on each team, the expected answer, and the team stored afterwards. The bot on the
    // counter-terrorist side never counts.
    const struct {
        const char* what;
        bool enforce;
        bool fixed;
        int stored;
        int terrorists;
        int counterTerrorists;
        int answer;
        // By the rows: with enforcement off the answer is cinTeamAny and the stored team is kept.
        // A fixed team is answered as stored. With no humans, cinTeamAny is stored. If only one
        // side holds humans, that side is answered and the stored value is kept. If both sides
        // hold humans, a stored 1 or 2 is kept, and otherwise the majority is stored.
        int storedAfter;
    } cases[] = {
        {"off", false, false, 2, 3, 0, cinTeamAny, 2},
        {"fixed", true, true, 2, 3, 0, 2, 2},
        {"no humans", true, false, 1, 0, 0, cinTeamAny, cinTeamAny},
        {"only counter-terrorists", true, false, 1, 0, 2, 2, 1},
        {"only terrorists", true, false, 5, 2, 0, 1, 5},
        {"more terrorists", true, false, 5, 3, 1, 1, 1},
        {"more counter-terrorists", true, false, 5, 1, 3, 2, 2},
        {"a choice stays", true, false, 2, 3, 1, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Slots 1 to 8 are emptied for every row.
        for (int index = 1; index <= 8; ++index) fvoRemove(index);
        int index = 1;
        for (int i = 0; i < c.terrorists; ++i, ++index) {
            fptAdd(index, 10 + index, "T" + std::to_string(index), "terror", "STEAM_0:0:1");
        }
        for (int i = 0; i < c.counterTerrorists; ++i, ++index) {
            fptAdd(index, 10 + index, "C" + std::to_string(index), "sas", "STEAM_0:0:2");
        }
        fptAddBot(8, 18, "urban");
        vclPlayerUtil.fvoSetEnforceHumanTeam(c.enforce);
        vclPlayerUtil.fvoSetHumanTeam(c.stored, c.fixed);
        EXPECT_EQ(vclPlayerUtil.finGetHumanTeam(), c.answer);
        EXPECT_EQ(vclPlayerUtil.finStoredHumanTeam(), c.storedAfter);
    }
}

// With two humans on each side, the first query draws a team, stores it, and answers it again.
// Passing cinTeamAny on each round clears the choice, so forty rounds are expected to draw both
// teams, 1 and 2.
TEST_F(TeamRulesTest, HumanTeamOfEqualSidesIsDrawnOnceAndKept) {
    fptAdd(1, 11, "T1", "terror", "STEAM_0:0:1");
    fptAdd(2, 12, "T2", "leet", "STEAM_0:0:2");
    fptAdd(3, 13, "C1", "urban", "STEAM_0:0:3");
    fptAdd(4, 14, "C2", "gign", "STEAM_0:0:4");
    vclPlayerUtil.fvoSetEnforceHumanTeam(true);
    bool seen[3] = {false, false, false};
    for (int draw = 0; draw < 40; ++draw) {
        vclPlayerUtil.fvoSetHumanTeam(cinTeamAny, vclPlayerUtil.fboIsHumanTeamFixed());
        const int team = vclPlayerUtil.finGetHumanTeam();
        ASSERT_TRUE(team == cinTeamTerrorist || team == cinTeamCounterTerrorist) << team;
        seen[team] = true;
        EXPECT_EQ(vclPlayerUtil.finStoredHumanTeam(), team);
        EXPECT_EQ(vclPlayerUtil.finGetHumanTeam(), team);
    }
    EXPECT_TRUE(seen[1] && seen[2]);
}

// The human pass slays only while bots are in the game. The terrorists hold the majority of living
// humans, so the living human 3 and the clan member 4 on the other side are slain, while bot 5,
// the dead 6 and the spectator 7 are spared.
TEST_F(TeamRulesTest, HumanPassSlaysLivingHumansOffTheirTeamOnlyWhileBotsPlay) {
    fvoLoadUsers(ctxClanUsers);
    // 1, 2, 8, 9 humans on the humans' team (terrorists by the majority), 3 human on the other
    // team, 4 a clan member there, 5 a bot there, 6 a dead human there, 7 a spectator.
    fptAdd(1, 11, "T1", "terror", "STEAM_0:0:11");
    fptAdd(2, 12, "T2", "leet", "STEAM_0:0:12");
    fptAdd(3, 13, "C1", "urban", "STEAM_0:0:13");
    fptAdd(4, 14, "Member", "sas", "STEAM_0:1:1");
    fptAddBot(5, 15, "gign");
    fptAdd(6, 16, "Dead", "gign", "STEAM_0:0:16")->v.deadflag = 2;
    fptAdd(7, 17, "Watcher", "", "STEAM_0:0:17", FL_SPECTATOR)->v.deadflag = 2;
    vclEngine.vstGlobals.maxClients = 9;
    fptAdd(8, 18, "T3", "arctic", "STEAM_0:0:18");
    fptAdd(9, 19, "T4", "guerilla", "STEAM_0:0:19");
    vclPlayerUtil.fvoSetEnforceHumanTeam(true);
    vclPlayerUtil.fvoSetHumanTeam(cinTeamAny, vclPlayerUtil.fboIsHumanTeamFixed());

    vclBot.fvoSetBotsInGame(false);
    vclPlayerUtil.fvoEnforceHumanTeam(fboBotsInGame());
    EXPECT_TRUE(vclEngine.vinKills.empty());

    vclBot.fvoSetBotsInGame(true);
    vclPlayerUtil.fvoEnforceHumanTeam(fboBotsInGame());
    // Membership of the clan does not protect player 4 from the human pass.
    EXPECT_EQ(vclEngine.vinKills, (std::vector<int>{3, 4}));
    EXPECT_EQ(fvtxTalkTo(3), tstTexts{ctxWrongTeam});
    EXPECT_EQ(vclPlayerUtil.finStoredHumanTeam(), cinTeamTerrorist);

    // Without a side to enforce, enforcement stays on and nobody is slain.
    vclEngine.vinKills.clear();
    vclPlayerUtil.fvoSetEnforceHumanTeam(false);
    vclPlayerUtil.fvoEnforceHumanTeam(fboBotsInGame());
    EXPECT_TRUE(vclEngine.vinKills.empty());
}

// ---- Human limit ----

TEST_F(TeamRulesTest, HumanLimitFollowsFewerClientSlotsForGoodButNeverNone) {
    // A limit is kept within maxClients whenever that is known. When maxClients is 0 the stored 32
    // stands. At 20 the stored limit drops to 20 and stays there after maxClients returns to 32.
    vclEngine.vstGlobals.maxClients = 32;
    ASSERT_TRUE(vclPlayerUtil.fboSetMaxHumans(32));
    vclEngine.vstGlobals.maxClients = 0;
    EXPECT_EQ(vclPlayerUtil.finGetMaxHumans(), 32) << "no client slots known yet";
    vclEngine.vstGlobals.maxClients = 20;
    EXPECT_EQ(vclPlayerUtil.finGetMaxHumans(), 20);
    vclEngine.vstGlobals.maxClients = 32;
    EXPECT_EQ(vclPlayerUtil.finGetMaxHumans(), 20);

    vclEngine.vstGlobals.maxClients = 20;
    // With 20 client slots, 21 is over the slots and 0 is below one, so both are refused and the
    // stored limit stays 20.
    EXPECT_FALSE(vclPlayerUtil.fboSetMaxHumans(21));
    EXPECT_FALSE(vclPlayerUtil.fboSetMaxHumans(0));
    EXPECT_EQ(vclPlayerUtil.finStoredMaxHumans(), 20);
    EXPECT_TRUE(vclPlayerUtil.fboSetMaxHumans(10));
    EXPECT_TRUE(vclPlayerUtil.fboSetMaxHumans(20));
    EXPECT_TRUE(vclPlayerUtil.fboSetMaxHumans(10));

    // Ten humans at a limit of 10 are not too many, and the bot does not count. An eleventh human
    // is too many, even as a spectator.
    for (int index = 1; index <= 10; ++index) {
        fptAdd(index, index, "H" + std::to_string(index), "terror", "STEAM_0:0:1");
    }
    fptAddBot(12, 42, "urban");
    EXPECT_FALSE(vclPlayerUtil.fboTooManyHumans());
    fptAdd(11, 11, "H11", "", "STEAM_0:0:1", FL_SPECTATOR);
    EXPECT_TRUE(vclPlayerUtil.fboTooManyHumans());
}

TEST_F(TeamRulesTest, ClientConnectRefusesTheHumanOverTheLimitWithItsText) {
    // With a limit of 2, one human and two bots are present. The connecting client already counts,
    // so Second makes two humans and is admitted, and the game's connect sees index 4.
    ASSERT_TRUE(vclPlayerUtil.fboSetMaxHumans(2));
    fptAdd(1, 1, "First", "terror", "STEAM_0:0:1");
    fptAddBot(2, 2, "urban");
    fptAddBot(3, 3, "urban");
    // The engine shows a connecting client with its name and user id already.
    edict_t* second = fptAdd(4, 4, "Second", "", "STEAM_0:0:4");
    char reason[128] = "";
    EXPECT_EQ(fboHookClientConnect(second, "Second", "10.0.0.4:27005", reason), 1);
    EXPECT_EQ(vinGameConnects, std::vector<int>{4});

    // Third would make three humans. The refusal quotes the name the engine shows, quote included,
    // rather than the name argument. It goes into the reason buffer and player.log, and the hook
    // returns 0.
    edict_t* third = fptAdd(5, 5, "Third \"; quit", "", "STEAM_0:0:5");
    EXPECT_EQ(fboHookClientConnect(third, "Third", "10.0.0.5:27005", reason), 0);
    const std::string refusal =
        "Disconnected \"Third \"; quit\", Human player count exceeded. Try again later.";
    EXPECT_EQ(std::string(reason), refusal);
    EXPECT_EQ(vinGameConnects, std::vector<int>{4}) << "the game never hears of it";
    EXPECT_EQ(vclFolder.fvtxLogMessages("player.log").back(), refusal);
}

// ---- Team checks ----

// The checks re-arm themselves for ever; the program's reset after the test drops them.
unsigned int vinFakeMs = 0;
// The clock reads only this counter, so time moves only when the test adds to it.
unsigned int finFakeMs() {
    return vinFakeMs;
}

// One human terrorist faces two human counter-terrorists with bots in the game, so each check
// slays player 1. With 3.7 the first check comes at 1000 + 3700 = 4700 ms, and each later one 1000
// + 3000 ms after the last, giving 8700 and 12700 before 13000.
TEST_F(TeamRulesTest, HumanTeamCheckRunsEveryIntervalPlusJitterForEver) {
    vinFakeMs = 500000;
    fvoSetClockSource(&finFakeMs);
    fptAdd(1, 11, "T", "terror", "STEAM_0:0:1");
    fptAdd(2, 12, "C", "urban", "STEAM_0:0:2");
    fptAdd(3, 13, "C2", "sas", "STEAM_0:0:3");
    vclPlayerUtil.fvoSetEnforceHumanTeam(true);
    vclBot.fvoSetBotsInGame(true);

    // RandomFloat answers the middle of its range: the first check 1.0 + 3.7 s later, then
    // every 1.0 + 3 s, the interval being carried in whole seconds.
    const unsigned int start = vinFakeMs;
    ASSERT_TRUE(fboScheduleHumanTeamCheck(3.7f));
    std::vector<unsigned int> slays;
    // The clock advances in 10 ms steps and the scheduler is ticked after each step. Each tick
    // that adds a kill records the time elapsed since the start.
    while (vinFakeMs - start < 13000) {
        vinFakeMs += 10;
        const std::size_t before = vclEngine.vinKills.size();
        vclEventSched.fvoTick();
        if (vclEngine.vinKills.size() != before) {
            slays.push_back(vinFakeMs - start);
            // Player 1 is revived so that the next check finds a living human off the humans' team
            // again.
            fvoRevive({1});
        }
    }
    EXPECT_EQ(slays, (std::vector<unsigned int>{4700, 8700, 12700}));
}

}  // namespace
