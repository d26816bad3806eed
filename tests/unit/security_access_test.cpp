// Access levels, roles, the clan tag, the server lock with "sv_password", who may join, the
// admin list, the access dump and the clan-member count.
#include "tests/support/security_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/player_util.h"
#include "sim_engine_fixture.h"

namespace {

using tstAccess = tstSecurityAccess;

TEST(SecurityLevels, LevelWordsAndNames) {
    // A word matches only whole, in any letter case. Surrounding blanks, digits, a longer word and
    // the empty word all give -1.
    const std::pair<const char*, int> words[] = {
        {"srvop", 0}, {"SrvOp", 0},   {"SRVOP", 0},   {"admin1", 1},    {"ADMIN2", 2},
        {"Clan", 3},  {"guest", 4},   {"Public", 5},  {"ServerOp", -1}, {"0", -1},
        {"5", -1},    {" srvop", -1}, {"srvop ", -1}, {"", -1},         {"Unknown", -1}};
    for (const auto& [word, level] : words) {
        EXPECT_EQ(tclSecurity::finAccessCodeToLevel(word), level) << '"' << word << '"';
    }
    // The names are indexed by level, from 0 "SrvOp" through 5 "Public". Any level outside 0 to 5
    // is named "Unknown".
    const char* names[] = {"SrvOp", "Admin1", "Admin2", "Clan", "Guest", "Public"};
    for (int level = 0; level <= 5; ++level) {
        EXPECT_EQ(tclSecurity::ftxAccessLevelName(level), names[level]);
    }
    EXPECT_EQ(tclSecurity::ftxAccessLevelName(-1), "Unknown");
    EXPECT_EQ(tclSecurity::ftxAccessLevelName(6), "Unknown");
}

using SecurityRoles = tclSimEngineTest;

TEST_F(SecurityRoles, RolesFollowTheFlagsAndTheConsoleHasThemAll) {
    // Each line holds a Steam id, a name, a password and the access letters. Only the name is
    // filled here, so each client below is recognised by its name alone. The lowest level among
    // the letters decides, so "2c" gives level 2 and keeps the clan role as well.
    fstLoadUsers(
        "\"\" \"Op\" \"\" \"o\"\n"
        "\"\" \"One\" \"\" \"1\"\n"
        "\"\" \"Two\" \"\" \"2c\"\n"
        "\"\" \"Member\" \"\" \"c\"\n"
        "\"\" \"Visitor\" \"\" \"g\"\n");
    // "Nobody" is not in the file and sends no key, so it falls to the built-in public user at
    // level 5 with no role.
    struct {
        const char* vtxName;
        int vinLevel;
        bool vboServerOp, vboAdmin, vboClan;
    } const cases[] = {{"Op", 0, true, false, false},       {"One", 1, false, true, false},
                       {"Two", 2, false, true, true},       {"Member", 3, false, false, true},
                       {"Visitor", 4, false, false, false}, {"Nobody", 5, false, false, false}};
    // Client slots start at 1. Each case gets its own slot and Steam id, so no client can be
    // mistaken for an earlier one.
    int index = 1;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.vtxName);
        edict_t* player = fptAddClient(index, test.vtxName, "STEAM_0:0:" + std::to_string(index));
        ++index;
        EXPECT_EQ(vclSecurity.finGetAccessLevel(player), test.vinLevel);
        EXPECT_EQ(vclSecurity.fboIsServerOp(player), test.vboServerOp);
        EXPECT_EQ(vclSecurity.fboIsAdmin(player), test.vboAdmin);
        EXPECT_EQ(vclSecurity.fboIsClanMember(player), test.vboClan);
    }
    // A null entity stands for the server console, which is the built-in operator at level 0 and
    // passes every role check.
    EXPECT_EQ(vclSecurity.finGetAccessLevel(nullptr), 0);
    EXPECT_TRUE(vclSecurity.fboIsServerOp(nullptr));
    EXPECT_TRUE(vclSecurity.fboIsAdmin(nullptr));
    EXPECT_TRUE(vclSecurity.fboIsClanMember(nullptr));
}

TEST_F(SecurityRoles, TheClanTagMatchesAnywhereInTheNameInAnyLetterCase) {
    // The name is searched for the whole tag in any letter case, at any place in it. "[z v]" and a
    // bare "zv" miss because the brackets and the exact characters between them must be present.
    vclEngine.fvoSetCvar("z_clantag", "[ZV]");
    const std::pair<const char*, bool> names[] = {
        {"[zv]Bob", true}, {"Bob[Zv]", true},   {"Bo[zV]b", true}, {"[ZV]", true},
        {"Bob", false},    {"[z v]Bob", false}, {"zv", false}};
    int index = 1;
    for (const auto& [name, carries] : names) {
        EXPECT_EQ(vclSecurity.fboHasClanTag(fptAddClient(index++, name, "STEAM_0:0:1")), carries)
            << name;
    }
    // Blanks of the tag count.
    vclEngine.fvoSetCvar("z_clantag", " -=ZV=-");
    // The tag " -=ZV=-" begins with a blank. "Bob -=zv=-" has a blank before the dashes, while
    // "-=zv=-Bob" starts with the dashes and so does not carry the tag.
    EXPECT_TRUE(vclSecurity.fboHasClanTag(fptAddClient(1, "Bob -=zv=-", "STEAM_0:0:1")));
    EXPECT_FALSE(vclSecurity.fboHasClanTag(fptAddClient(1, "-=zv=-Bob", "STEAM_0:0:1")));
    // No tag, no carriers: not even a player with an empty name.
    vclEngine.fvoSetCvar("z_clantag", "");
    EXPECT_FALSE(vclSecurity.fboHasClanTag(fptAddClient(1, "[zv]Bob", "STEAM_0:0:1")));
    EXPECT_FALSE(vclSecurity.fboHasClanTag(fptAddClient(2, "", "STEAM_0:0:2")));
}

using SecurityLock = tclSimEngineTest;

TEST_F(SecurityLock, LockingSetsTheServerPasswordAndEveryMapStartSetsItAgain) {
    EXPECT_FALSE(vclSecurity.fboIsLocked());
    // While unlocked, applying the lock password must write no console variable at all.
    vclSecurity.fvoApplyLockPassword();
    EXPECT_TRUE(vclEngine.vstCvarSets.empty()) << "an unlocked server leaves sv_password alone";

    // Locking with a password of its own sets the lock level to 3, the clan level, and stores the
    // password exactly as given.
    vclSecurity.fvoLockServer("secret");
    EXPECT_TRUE(vclSecurity.fboIsLocked());
    EXPECT_EQ(tstAccess::finLockLevel(vclSecurity), 3);
    EXPECT_TRUE(tstAccess::fboLockPasswordGiven(vclSecurity));
    EXPECT_EQ(tstAccess::ftxLockPassword(vclSecurity), "secret");
    // The fake's direct set is not recorded as a write. The apply that follows must write the lock
    // password again, so the record holds two equal writes: one from locking and one from
    // applying.
    vclEngine.fvoSetCvar("sv_password", "changed by someone");
    vclSecurity.fvoApplyLockPassword();
    using tstSets = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(vclEngine.vstCvarSets,
              (tstSets{{"sv_password", "secret"}, {"sv_password", "secret"}}));

    // Unlocking brings the level back to 5 and the stored password back to the guest default, and
    // it empties sv_password. The given-flag stays true.
    vclSecurity.fvoUnlockServer();
    EXPECT_FALSE(vclSecurity.fboIsLocked());
    EXPECT_EQ(tstAccess::finLockLevel(vclSecurity), 5);
    EXPECT_TRUE(tstAccess::fboLockPasswordGiven(vclSecurity));
    EXPECT_EQ(tstAccess::ftxLockPassword(vclSecurity), "visit617285");
    EXPECT_EQ(vclEngine.ftxCvar("sv_password"), "");
    vclEngine.vstCvarSets.clear();
    vclSecurity.fvoApplyLockPassword();
    EXPECT_TRUE(vclEngine.vstCvarSets.empty());

    // Without a password of its own the lock takes the guest password, as set at each use.
    vclSecurity.fvoLockServer("");
    // With no password of its own the given-flag is false, so each apply reads z_guestpassword
    // anew. After the variable changes to "new-guest", the apply writes that value.
    EXPECT_FALSE(tstAccess::fboLockPasswordGiven(vclSecurity));
    EXPECT_EQ(vclEngine.ftxCvar("sv_password"), "visit617285");
    vclEngine.fvoSetCvar("z_guestpassword", "new-guest");
    vclSecurity.fvoApplyLockPassword();
    EXPECT_EQ(vclEngine.ftxCvar("sv_password"), "new-guest");
}

TEST_F(SecurityLock, WhoMayJoinFollowsTheLockAndItsPassword) {
    fstLoadUsers(
        "\"\" \"Member\" \"\" \"c\"\n"
        "\"\" \"Visitor\" \"\" \"g\"\n"
        "\"\" \"Two\" \"\" \"2\"\n");
    const std::string lockPassword = "door";
    const std::string guestPassword = "visit617285";
    edict_t* member = fptAddClient(1, "Member", "STEAM_0:0:1");
    edict_t* visitor = fptAddClient(2, "Visitor", "STEAM_0:0:2");
    edict_t* admin = fptAddClient(3, "Two", "STEAM_0:0:3");
    edict_t* knowsLock = fptAddClient(4, "Stranger", "STEAM_0:0:4", &lockPassword);
    edict_t* knowsGuest = fptAddClient(5, "Other", "STEAM_0:0:5", &guestPassword);
    edict_t* anybody = fptAddClient(6, "Anybody", "STEAM_0:0:6");

    // fboCheckUser fills an output user pointer. Only its yes-or-no answer matters here.
    auto join = [](edict_t* player) {
        tclUser* user = nullptr;
        return vclSecurity.fboCheckUser(player, user);
    };
    struct tstRow {
        const char* vtxState;
        bool vboMember, vboVisitor, vboAdmin, vboKnowsLock, vboKnowsGuest, vboAnybody;
    };
    auto check = [&](const tstRow& row) {
        SCOPED_TRACE(row.vtxState);
        EXPECT_EQ(join(member), row.vboMember);
        EXPECT_EQ(join(visitor), row.vboVisitor);
        EXPECT_EQ(join(admin), row.vboAdmin);
        EXPECT_EQ(join(knowsLock), row.vboKnowsLock);
        EXPECT_EQ(join(knowsGuest), row.vboKnowsGuest);
        EXPECT_EQ(join(anybody), row.vboAnybody);
    };
    check({"after load", true, true, true, true, true, true});
    vclSecurity.fvoLockServer("");
    // Locked without a password, only level 3 and below may join, which means the clan member and
    // the admin. The "g" visitor and the clients sending either password are refused.
    check({"locked without a password", true, false, true, false, false, false});
    vclSecurity.fvoLockServer(lockPassword);
    // With a lock password, sending it makes a client the built-in guest, so that client joins
    // along with the visitor. The guest default now makes its sender only the public user, who is
    // refused.
    check({"locked with a password", true, true, true, true, false, false});
    EXPECT_EQ(vclSecurity.fptGetUser(knowsLock), tstAccess::fptBuiltInGuest(vclSecurity));
    EXPECT_EQ(vclSecurity.fptGetUser(knowsGuest), tstAccess::fptBuiltInPublic(vclSecurity));
    vclSecurity.fvoUnlockServer();
    check({"unlocked", true, true, true, true, true, true});
    // Once unlocked, the guest default again makes its sender the built-in guest.
    EXPECT_EQ(vclSecurity.fptGetUser(knowsGuest), tstAccess::fptBuiltInGuest(vclSecurity));
}

// Who may join in each state the lock can be in: locked without and with a password of its
// own, and open.
TEST_F(SecurityLock, TheJoinRuleOfEveryLockState) {
    // "plain" gets no access letters, so it keeps only the public flag at level 5.
    tclUser op, one, two, clan, guest, plain;
    ASSERT_TRUE(op.fboSetAccessFlags("o"));
    ASSERT_TRUE(one.fboSetAccessFlags("1"));
    ASSERT_TRUE(two.fboSetAccessFlags("2"));
    ASSERT_TRUE(clan.fboSetAccessFlags("c"));
    ASSERT_TRUE(guest.fboSetAccessFlags("g"));
    const tclUser* users[] = {&op, &one, &two, &clan, &guest, &plain};
    // Each row sets a lock state and then gives the expected answer for the six users in the order
    // op, one, two, clan, guest, plain.
    struct {
        const char* vtxState;
        void (*vfnSet)();
        bool vboMay[6];
    } const rows[] = {
        {"locked", [] { vclSecurity.fvoLockServer(""); }, {true, true, true, true, false, false}},
        {"locked with a password",
         [] { vclSecurity.fvoLockServer("door"); },
         {true, true, true, true, true, false}},
        {"unlocked", [] { vclSecurity.fvoUnlockServer(); }, {true, true, true, true, true, true}},
    };
    for (const auto& row : rows) {
        row.vfnSet();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(vclSecurity.fboMayJoin(users[i]), row.vboMay[i])
                << row.vtxState << ", user " << i;
        }
        // A null user is refused in every lock state.
        EXPECT_FALSE(vclSecurity.fboMayJoin(nullptr));
    }
}

using SecurityReports = tclSimEngineTest;

TEST_F(SecurityReports, TheAdminListNamesPlayersWithAnAdminFlagUpToTheLastClientIndex) {
    // With 32 clients, slot 32 is the last index the list walks. "Last" sitting there proves that
    // this bound is included.
    vclEngine.vstGlobals.maxClients = 32;
    fstLoadUsers(
        "\"\" \"First\" \"\" \"1\"\n"
        "\"\" \"Last\" \"\" \"2\"\n"
        "\"\" \"Operator\" \"\" \"o\"\n"
        "\"\" \"Member\" \"\" \"cg\"\n");
    fptAddClient(1, "First", "STEAM_0:0:1");
    // "Operator" has only "o" and "Member" only "cg". Neither is named, because only the admin
    // letters 1 and 2 count for this list. "Plain" is not listed at all.
    fptAddClient(5, "Operator", "STEAM_0:0:5");
    fptAddClient(7, "Member", "STEAM_0:0:7");
    fptAddClient(9, "Plain", "STEAM_0:0:9");
    fptAddClient(32, "Last", "STEAM_0:0:32");
    // Adds the same slot again, to get an entity for the case where a player asks.
    edict_t* caller = fptAddClient(9, "Plain", "STEAM_0:0:9");

    vclEngine.vstServerPrints.clear();
    // With a null requester the list goes to the server console, and the return value is the
    // count: 2, for "First" and "Last".
    EXPECT_EQ(vclSecurity.finListAdmins(nullptr), 2);
    std::string shown;
    for (const std::string& text : vclEngine.vstServerPrints) shown += text;
    EXPECT_EQ(shown,
              "(zORv) List of available admins:\n\n"
              "  Name: First\n"
              "  Name: Last\n"
              "\n(zORv) There are 2 admins in game.\n");

    // To a player's console; with nobody there the count is 0.
    fstLoadUsers("; nobody\n");
    vclEngine.vstClientPrints.clear();
    EXPECT_EQ(vclSecurity.finListAdmins(caller), 0);
    std::string toPlayer;
    for (const auto& print : vclEngine.vstClientPrints) {
        // Every piece of the list reaches slot 9, the player who asked.
        EXPECT_EQ(print.vinIndex, 9);
        toPlayer += print.vtxText;
    }
    EXPECT_EQ(toPlayer,
              "(zORv) List of available admins:\n\n\n(zORv) There are 0 admins in game.\n");
}

TEST_F(SecurityReports, TheAccessDumpHidesPasswords) {
    // The first line is recognised by Steam id with admin1. The second is recognised by name and
    // has a password.
    fstLoadUsers(
        "\"STEAM_0:0:1\" \"\" \"\" \"1\"\n"
        "\"\" \"Member\" \"clanpw\" \"c\"\n");
    vclEngine.vstServerPrints.clear();
    // Removes the log first, so that it holds only this dump.
    std::filesystem::remove(vclFolder.fpaLog("general.log"));
    vclSecurity.fvoDumpAccessInfo(nullptr);
    // The console gets only the notes of start and completion. The dump itself goes to
    // general.log.
    EXPECT_EQ(vclEngine.vstServerPrints,
              (std::vector<std::string>{
                  "(zORv) Sending Access Info to cstrike\\zorv\\logs\\general.log ... \n",
                  "(zORv) Completed.\n"}));
    // Each user is a blank line and then eight fields. A password that is set shows as four stars
    // and an empty one shows as nothing. Every user also shows as public.
    const std::vector<std::string> expected = {
        "",
        "BEGIN Access Info Dump",
        "",
        "  Steam Id  : STEAM_0:0:1",
        "  UserName  : ",
        "  Password  : ",
        "  Is SrvOp  : no",
        "  Is Admin1 : yes",
        "  Is Admin2 : no",
        "  Is Clan   : no",
        "  Is Guest  : no",
        "  Is Public : yes",
        "",
        "  Steam Id  : ",
        "  UserName  : Member",
        "  Password  : ****",
        "  Is SrvOp  : no",
        "  Is Admin1 : no",
        "  Is Admin2 : no",
        "  Is Clan   : yes",
        "  Is Guest  : no",
        "  Is Public : yes",
        "",
        "END Access Info Dump. ",
    };
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"), expected);

    // No listed users: the framing lines only.
    fstLoadUsers("");
    std::filesystem::remove(vclFolder.fpaLog("general.log"));
    vclSecurity.fvoDumpAccessInfo(nullptr);
    EXPECT_EQ(
        vclFolder.fvtxLogMessages("general.log"),
        (std::vector<std::string>{"", "BEGIN Access Info Dump", "", "END Access Info Dump. "}));
}

TEST_F(SecurityReports, ClanMembersAreCountedPerTeamAmongHumans) {
    // A line with only a password and "c", so any client whose "zorv_pw" key equals that password
    // is a clan member.
    fstLoadUsers("\"\" \"\" \"clanpw\" \"c\"\n");
    const std::string password = "clanpw";
    // The team follows the model. "terror" and "leet" are counted as terrorists and "urban" as
    // counter-terrorist, while an empty model is on neither team.
    fptAddClient(1, "T1", "STEAM_0:0:1", &password, "terror");
    fptAddClient(2, "T2", "STEAM_0:0:2", &password, "leet");
    fptAddClient(3, "CT1", "STEAM_0:0:3", &password, "urban");
    fptAddClient(4, "NotClan", "STEAM_0:0:4", nullptr, "gign");
    fptAddClient(5, "NoTeam", "STEAM_0:0:5", &password, "");
    // A bot is never counted, whatever its key says.
    fptAddClient(6, "Bot", "BOT", &password, "terror");
    // Both counts start at -1, so the test proves that the call writes both of them.
    int terrorists = -1;
    int counterTerrorists = -1;
    vclPlayerUtil.fvoCountClanMembers(terrorists, counterTerrorists);
    EXPECT_EQ(terrorists, 2);
    EXPECT_EQ(counterTerrorists, 1);
}

}  // namespace
