// The users file and recognition: the line format, the hidden password of an invalid line,
// the loads with their reports, and which user a client is, first matching line first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/cvar_registry.h"
#include "sim_engine_fixture.h"
#include "tests/support/security_access.h"
#include "tests/support/security_clients.h"

namespace {

// A load prints this first, then one warning for each invalid line, then the completion line.
const std::string ctxLoading =
    "(zORv) Loading security information from file:\n  cstrike\\zorv\\users.cfg\n";
const std::string ctxCompleted = "(zORv) Security file load completed.\n";
// The masked line and a line feed follow this prefix.
const std::string ctxWarning = "** WARNING: security line not valid! \n  ";

// One row holds the raw line and whether it parses. For a valid line it also holds the three
// fields and the level expected.
struct tstParseCase {
    const char* vtxLine;
    bool vboValid;
    const char* vtxSteamId;
    const char* vtxName;
    const char* vtxPassword;
    int vinLevel;
};

// A line is four quoted fields, with no blanks needed between them. The access field is a set of
// the letters o, 1, 2, c and g, and the lowest level among them wins: "gc o1" gives 0 and "c2"
// gives 2. A field of only blanks and tabs gives 5.
const tstParseCase ctxParseCases[] = {
    {R"("STEAM_0:1:42" "" "" "12")", true, "STEAM_0:1:42", "", "", 1},
    {R"("" "Clanner" "pw" "c")", true, "", "Clanner", "pw", 3},
    {R"("" "" "secret" "g")", true, "", "", "secret", 4},
    {R"("" "Op" "" "o")", true, "", "Op", "", 0},
    {R"("" "Op" "" "c2")", true, "", "Op", "", 2},
    {R"("" "Op" "" "gc o1")", true, "", "Op", "", 0},
    {"\"\" \"Op\" \"\" \" \t \"", true, "", "Op", "", 5},
    {R"("" "Name With Blanks " "p w" "1")", true, "", "Name With Blanks ", "p w", 1},
    {R"("a""b""c""o")", true, "a", "b", "c", 0},
    {"\"\"\t\"Op\"\t\"\"\t\"o\"", true, "", "Op", "", 0},
    // Nothing after the fourth field is looked at.
    {R"("" "Op" "" "o" "fifth" junk ; ")", true, "", "Op", "", 0},
    {R"("" "Op" "" "o"x)", true, "", "Op", "", 0},
    // Only blanks and tabs between and before the fields.
    {R"(x"" "Op" "" "o")", false, "", "", "", 0},
    {R"("" , "Op" "" "o")", false, "", "", "", 0},
    {R"("" "Op" "")", false, "", "", "", 0},
    {R"("" "Op" "" "o)", false, "", "", "", 0},
    {R"("" "Op")", false, "", "", "", 0},
    // The five letters in lower case only; an empty access field is refused.
    {R"("" "Op" "" "O")", false, "", "", "", 0},
    {R"("" "Op" "" "G")", false, "", "", "", 0},
    {R"("" "Op" "" "a")", false, "", "", "", 0},
    {R"("" "Op" "" "3")", false, "", "", "", 0},
    {R"("" "Op" "" "0")", false, "", "", "", 0},
    {R"("" "Op" "" "")", false, "", "", "", 0},
    {R"("" "Op" "" "o,1")", false, "", "", "", 0},
    // Somebody must be recognisable.
    {R"("" "" "" "o")", false, "", "", "", 0},
    {R"("" "" "" "")", false, "", "", "", 0},
};

TEST(SecurityUserLine, FieldsLettersAndRefusals) {
    for (const tstParseCase& test : ctxParseCases) {
        SCOPED_TRACE(test.vtxLine);
        tclUser user;
        // ASSERT stops a case at once if it parses when it should not, so no fields are read from
        // a refused line.
        ASSERT_EQ(vclSecurity.fboParseUserLine(test.vtxLine, &user), test.vboValid);
        if (!test.vboValid) continue;
        EXPECT_EQ(user.vtxSteamId, test.vtxSteamId);
        EXPECT_EQ(user.vtxName, test.vtxName);
        EXPECT_EQ(user.vtxPassword, test.vtxPassword);
        EXPECT_EQ(user.finGetLevel(), test.vinLevel);
        // Every valid user carries the public flag as well as its own letters.
        EXPECT_TRUE(user.vboPublic);
    }
    // A valid line is still refused when there is no user to fill.
    EXPECT_FALSE(vclSecurity.fboParseUserLine(R"("" "Op" "" "o")", nullptr));
}

TEST(SecurityUserLine, AConstructedUserHasTheGuestPasswordAndOnlyThePublicFlag) {
    const tclUser user;
    // A new user holds the guest default password and only the public flag, which makes it level 5
    // and still valid.
    EXPECT_EQ(user.vtxPassword, "visit617285");
    EXPECT_EQ(user.finGetLevel(), 5);
    EXPECT_EQ(user.ftxGetLevelName(), "Public");
    EXPECT_TRUE(user.fboIsValidUser());
}

// vinQuotesBefore counts the quotation marks already read in earlier pieces of the same over-long
// line.
struct tstMaskCase {
    const char* vtxLine;
    int vinQuotesBefore;
    const char* vtxShown;
};

// The mask keeps the line up to and including its fourth quotation mark in all, then adds "****".
// With two marks already read, `ame" "secret" "X"` keeps `ame" "` because its second mark is the
// fourth in all. With four or more already read, nothing shows.
const tstMaskCase ctxMaskCases[] = {
    {R"("STEAM_0:1:42" "Op" "secret" "O")", 0, R"("STEAM_0:1:42" "Op"****)"},
    {R"("" "Op" "secret" "o" "more")", 0, R"("" "Op"****)"},
    {R"("" "Op" "secret)", 0, R"("" "Op"****)"},
    {R"("" "Op")", 0, R"("" "Op"****)"},
    // Fewer than four quotation marks: nothing of the line shows.
    {R"("" "secret)", 0, "****"},
    {R"(secret o)", 0, "****"},
    // Whatever stands between the fields counts as written.
    {R"("" junk "Op" "a b c" "X")", 0, R"("" junk "Op"****)"},
    {R"("" "" secret" "o")", 0, R"("" ""****)"},
    // The rest of an over-long line counts the quotation marks of its earlier reads.
    {R"(cret" "X")", 5, "****"},
    {R"(cret" "X")", 4, "****"},
    {R"(ame" "secret" "X")", 2, R"(ame" "****)"},
    {R"(x" "" "pw" "X")", 1, R"(x" ""****)"},
    {R"(x" "pw)", 1, "****"},
};

TEST(SecurityUserLine, TheWarningHidesThePassword) {
    for (const tstMaskCase& test : ctxMaskCases) {
        SCOPED_TRACE(test.vtxLine);
        EXPECT_EQ(ftxMaskUserLine(test.vtxLine, test.vinQuotesBefore), test.vtxShown);
    }
}

using SecurityUsersFile = tclSimEngineTest;

TEST_F(SecurityUsersFile, LoadsValidLinesInOrderAndWarnsAboutInvalidOnesWithThePasswordHidden) {
    // Comments, blank lines and the blanks or tabs around a line are skipped. "X" is no access
    // letter, the "Open" line is cut off in its password, and the empty "o" line names nobody. The
    // last line has no line feed and still loads.
    const std::vector<std::string> prints = fstLoadUsers(
        "; users of the test\n"
        "\n"
        "   \"STEAM_0:0:1\" \"\" \"\" \"1\"   \n"
        "\"\" \"Bad\" \"hunter2\" \"X\"\n"
        "\t\"\" \"Clanner\" \"clanpw\" \"c\"\n"
        "\"\" \"Open\" \"s3cr3t\n"
        "\"\" \"\" \"\" \"o\"\n"
        "\"\" \"Last\" \"\" \"g\"");
    const std::vector<std::string> expected = {
        ctxLoading,
        ctxWarning + "\"\" \"Bad\"****\n",
        ctxWarning + "\"\" \"Open\"****\n",
        ctxWarning + "\"\" \"\"****\n",
        ctxCompleted,
    };
    EXPECT_EQ(prints, expected);

    // Users are kept in a list in file order, followed from the first through vcl_ptrNext.
    std::vector<std::string> names;
    for (const tclUser* user = tstSecurityAccess::fptFirstUser(vclSecurity); user != nullptr;
         user = user->vcl_ptrNext) {
        names.push_back(user->vtxSteamId + "/" + user->vtxName + "/" + user->vtxPassword);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"STEAM_0:0:1//", "/Clanner/clanpw", "/Last/"}));
    // The count and the last pointer must agree with the three valid lines.
    EXPECT_EQ(tstSecurityAccess::finNumUsers(vclSecurity), 3);
    EXPECT_EQ(tstSecurityAccess::fptLastUser(vclSecurity)->vtxName, "Last");

    // The log gets the same reports; no password of an invalid line reaches it.
    const std::string log = ftxGeneralLogText();
    EXPECT_NE(
        log.find("(zORv) Loading security information from file:\n  cstrike\\zorv\\users.cfg\n"),
        std::string::npos);
    EXPECT_NE(log.find("\"\" \"Bad\"****\n"), std::string::npos);
    // In the log, the completion line carries a ":: " prefix that the console print lacks.
    EXPECT_NE(log.find(":: (zORv) Security file load completed.\n"), std::string::npos);
    EXPECT_EQ(log.find("hunter2"), std::string::npos);
    EXPECT_EQ(log.find("s3cr3t"), std::string::npos);
}

TEST_F(SecurityUsersFile, AMissingFileKeepsTheUsersAndAReadableOneReplacesThem) {
    fstLoadUsers("\"\" \"Keep\" \"\" \"1\"\n");
    ASSERT_NE(tstSecurityAccess::fptFirstUser(vclSecurity), nullptr);

    // With the file gone, the load reports the error, stops, and leaves the list loaded earlier in
    // place.
    std::filesystem::remove(vclFolder.fpaPath() / "cstrike" / "zorv" / "users.cfg");
    vclEngine.vstServerPrints.clear();
    vclSecurity.fvoLoadUsers(nullptr);
    EXPECT_EQ(vclEngine.vstServerPrints,
              (std::vector<std::string>{ctxLoading,
                                        "** ERROR: cannot read from security file\n(zORv) Load "
                                        "was aborted due to an error.\n"}));
    ASSERT_NE(tstSecurityAccess::fptFirstUser(vclSecurity), nullptr);
    EXPECT_EQ(tstSecurityAccess::fptFirstUser(vclSecurity)->vtxName, "Keep");

    // A folder in the file's place is no readable file either.
    std::filesystem::create_directory(vclFolder.fpaPath() / "cstrike" / "zorv" / "users.cfg");
    vclSecurity.fvoLoadUsers(nullptr);
    EXPECT_EQ(tstSecurityAccess::fptFirstUser(vclSecurity)->vtxName, "Keep");
    std::filesystem::remove(vclFolder.fpaPath() / "cstrike" / "zorv" / "users.cfg");

    // Only comments and invalid lines: nobody is left, and the count tells the new load.
    const std::vector<std::string> prints = fstLoadUsers("; nobody\n\"\" \"\" \"\" \"o\"\n");
    EXPECT_EQ(prints.back(), ctxCompleted);
    // When a load reads the file but finds no valid line, the first and last pointers are both
    // null and the count is 0.
    EXPECT_EQ(tstSecurityAccess::fptFirstUser(vclSecurity), nullptr);
    EXPECT_EQ(tstSecurityAccess::fptLastUser(vclSecurity), nullptr);
    EXPECT_EQ(tstSecurityAccess::finNumUsers(vclSecurity), 0);
}

TEST_F(SecurityUsersFile, TheRequesterGetsTheReportsInItsConsole) {
    edict_t* admin = fptAddClient(3, "Admin", "STEAM_0:0:3");
    fvoWriteFile("users.cfg", "\"\" \"A\" \"pw\" \"q\"\n");
    // With a requester entity, every report goes to that client's console and none goes to the
    // server's. "q" is no access letter, so there is one warning.
    vclSecurity.fvoLoadUsers(admin);
    EXPECT_TRUE(vclEngine.vstServerPrints.empty());
    ASSERT_EQ(vclEngine.vstClientPrints.size(), 3u);
    EXPECT_EQ(vclEngine.vstClientPrints[0].vinIndex, 3);
    EXPECT_EQ(vclEngine.vstClientPrints[0].vtxText, ctxLoading);
    EXPECT_EQ(vclEngine.vstClientPrints[1].vtxText, ctxWarning + "\"\" \"A\"****\n");
    EXPECT_EQ(vclEngine.vstClientPrints[2].vtxText, ctxCompleted);
}

TEST_F(SecurityUsersFile, CarriageReturnLineEndsReadAsLineFeeds) {
    const std::string lines[] = {"; comment", "\"\" \"One\" \"pw one\" \"1\"",
                                 "\"\" \"Bad\" \"x\" \"Z\"", "\"STEAM_0:0:9\" \"\" \"\" \"c\""};
    std::string unix;
    std::string dos;
    for (const std::string& line : lines) {
        unix += line + "\n";
        dos += line + "\r\n";
    }
    const std::vector<std::string> unixPrints = fstLoadUsers(unix);
    const std::string firstPassword = tstSecurityAccess::fptFirstUser(vclSecurity)->vtxPassword;
    const std::vector<std::string> dosPrints = fstLoadUsers(dos);
    // CRLF endings give the same reports and the same users. The first password equals the Unix
    // one, so no carriage return stays in the field.
    EXPECT_EQ(unixPrints, dosPrints);
    EXPECT_EQ(tstSecurityAccess::finNumUsers(vclSecurity), 2);
    EXPECT_EQ(tstSecurityAccess::fptFirstUser(vclSecurity)->vtxPassword, firstPassword);
    EXPECT_EQ(tstSecurityAccess::fptLastUser(vclSecurity)->vtxSteamId, "STEAM_0:0:9");
}

TEST_F(SecurityUsersFile, OverLongLinesAreReadInPiecesOf254Characters) {
    // The rest of a long comment never becomes a user, even when it reads as one.
    const std::string comment = ";" + std::string(253, 'c') + "\"\" \"Sneak\" \"\" \"o\"\n";
    // A password split by the buffer stays hidden in both warnings.
    const std::string prefix = "\"\" \"Long\" \"";
    // The first piece ends inside the password and shows `"" "Long"****`. The rest, beginning
    // "TAIL", follows five quotation marks already read, so nothing of it shows.
    const std::string split = prefix + std::string(254 - prefix.size(), 'p') + "TAIL\" \"o\"\n";
    // A line of exactly 254 characters is one read.
    const std::string name(254 - 12, 'n');
    // The name's 242 characters plus 12 quotation marks, blanks and the level make 254, and the
    // line feed makes 255. The line is one piece and loads as a user.
    const std::string exact = "\"\" \"" + name + "\" \"\" \"1\"\n";
    ASSERT_EQ(exact.size(), 255u);

    const std::vector<std::string> prints = fstLoadUsers(comment + split + exact);
    const std::vector<std::string> expected = {
        ctxLoading,
        ctxWarning + "\"\" \"Long\"****\n",
        ctxWarning + "****\n",
        ctxCompleted,
    };
    // There are two warnings, one for each piece of the split line. The comment's tail is neither
    // warned about nor loaded.
    EXPECT_EQ(prints, expected);
    ASSERT_EQ(tstSecurityAccess::finNumUsers(vclSecurity), 1);
    EXPECT_EQ(tstSecurityAccess::fptFirstUser(vclSecurity)->vtxName, name);
    EXPECT_EQ(ftxGeneralLogText().find("TAIL"), std::string::npos);
}

// One users file against a table of clients: the first line whose given fields all equal the
// client's wins; an unlisted client is the guest when it sends the lock password.
using SecurityRecognition = tclSimEngineTest;

TEST_F(SecurityRecognition, EachClientGetsTheLevelOfTheFirstMatchingLine) {
    fstLoadUsers(ctxSecurityUsers);
    ASSERT_EQ(tstSecurityAccess::finNumUsers(vclSecurity), 6);
    int index = 1;
    for (const tstSecurityClient& test : ctxSecurityClients) {
        SCOPED_TRACE(std::string(test.vtxName) + " / " + test.vtxSteamId + " / " +
                     (test.vtxPassword != nullptr ? test.vtxPassword : "(no key)"));
        const std::string password = test.vtxPassword != nullptr ? test.vtxPassword : "";
        edict_t* client = fptAddClient(index, test.vtxName, test.vtxSteamId,
                                       test.vtxPassword != nullptr ? &password : nullptr);
        tclUser* user = nullptr;
        EXPECT_TRUE(vclSecurity.fboCheckUser(client, user));
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->ftxGetLevelName(), test.vtxLevel);
        // The slot index cycles through 1 to 8, so at most eight clients are in use at any time.
        index = index % 8 + 1;
    }
}

TEST_F(SecurityRecognition, TheBuiltInUsers) {
    fstLoadUsers(ctxSecurityUsers);
    // The console is the built-in operator, even with a listed "srvop".
    tclUser* console = vclSecurity.fptGetUser(nullptr);
    EXPECT_EQ(console, tstSecurityAccess::fptBuiltInSrvOp(vclSecurity));
    EXPECT_EQ(console->finGetLevel(), 0);
    EXPECT_TRUE(console->vboAdmin1 && console->vboAdmin2 && console->vboClan && console->vboGuest);
    EXPECT_EQ(console->vtxName, "srvop");

    const std::string guestPassword = "visit617285";
    // Sending the guest default makes a client the built-in guest, and sending no key makes it the
    // built-in public user. Both built-ins are named "guest".
    edict_t* guest = fptAddClient(1, "Visitor", "STEAM_0:0:70", &guestPassword);
    edict_t* plain = fptAddClient(2, "Passer", "STEAM_0:0:71");
    EXPECT_EQ(vclSecurity.fptGetUser(guest), tstSecurityAccess::fptBuiltInGuest(vclSecurity));
    EXPECT_EQ(vclSecurity.fptGetUser(plain), tstSecurityAccess::fptBuiltInPublic(vclSecurity));
    EXPECT_EQ(tstSecurityAccess::fptBuiltInPublic(vclSecurity)->vtxName, "guest");
    EXPECT_EQ(tstSecurityAccess::fptBuiltInGuest(vclSecurity)->vtxName, "guest");
    // A client that sends no key reads as having an empty password.
    EXPECT_EQ(vclSecurity.ftxGetClientPassword(plain), "");
    EXPECT_EQ(vclSecurity.ftxGetClientPassword(guest), guestPassword);
}

TEST_F(SecurityRecognition, NothingIsCachedBetweenQuestions) {
    fstLoadUsers(ctxSecurityUsers);
    const std::string password = "clanpw";
    edict_t* client = fptAddClient(4, "Clanner", "STEAM_0:0:40", &password);
    // Each question recognises the client afresh from its current name, key and Steam id. Changing
    // any one of these changes the level at once.
    EXPECT_EQ(vclSecurity.finGetAccessLevel(client), 3);

    fvoSetInfoKey(4, "zorv_pw", "letmein");
    EXPECT_EQ(vclSecurity.finGetAccessLevel(client), 4);

    vclEngine.fvoSetName(4, "Renamed");
    fvoSetInfoKey(4, "zorv_pw", "nothing");
    // A name and a key that match no line leave only the public level, 5.
    EXPECT_EQ(vclSecurity.finGetAccessLevel(client), 5);

    vclEngine.fvoSetAuthId(4, "STEAM_0:0:111");
    // A new Steam id that matches a listed line at level 1 wins over the name and the key.
    EXPECT_EQ(vclSecurity.finGetAccessLevel(client), 1);

    // A reload takes effect with the next question.
    fstLoadUsers("\"\" \"Renamed\" \"\" \"o\"\n");
    EXPECT_EQ(vclSecurity.finGetAccessLevel(client), 0);
}

TEST_F(SecurityRecognition, ThePasswordSettingsAreRegisteredProtectedAndReadAtEachUse) {
    vclCvarRegistry.fvoRegisterAll();
    // The passwords alone are kept from anybody asking the server.
    for (const tclSimTestEngine::tstRegistered& variable : vclEngine.vstRegistered) {
        const bool password =
            variable.vtxName == "z_srvoppassword" || variable.vtxName == "z_guestpassword";
        // Bit 32 of the flags is set for exactly the two password variables and for no other.
        EXPECT_EQ((variable.vinFlags & 32) != 0, password) << variable.vtxName;
    }

    const std::string oldDefault = "visit617285";
    const std::string fresh = "fresh-guest";
    edict_t* old = fptAddClient(1, "Old", "STEAM_0:0:1", &oldDefault);
    edict_t* changed = fptAddClient(2, "New", "STEAM_0:0:2", &fresh);
    // While the variable holds its default, the default key gives the guest level, 4, and the
    // other key gives only the public level, 5.
    EXPECT_EQ(vclSecurity.finGetAccessLevel(old), 4);
    EXPECT_EQ(vclSecurity.finGetAccessLevel(changed), 5);

    vclEngine.fvoSetCvar("z_guestpassword", fresh);
    EXPECT_EQ(vclSecurity.finGetAccessLevel(old), 5);
    // Changing z_guestpassword swaps the two answers at once, and the lock password reads the new
    // value as well.
    EXPECT_EQ(vclSecurity.finGetAccessLevel(changed), 4);
    EXPECT_EQ(vclSecurity.ftxGetLockPassword(), fresh);

    // Empty reads as the default again.
    vclEngine.fvoSetCvar("z_guestpassword", "");
    EXPECT_EQ(vclSecurity.finGetAccessLevel(old), 4);

    vclEngine.fvoSetCvar("z_srvoppassword", "console-secret");
    // The console user's password is read from z_srvoppassword.
    EXPECT_EQ(vclSecurity.fptGetUser(nullptr)->vtxPassword, "console-secret");
    // The operator's password makes no client anything.
    const std::string operatorPassword = "console-secret";
    edict_t* guessing = fptAddClient(3, "Guess", "STEAM_0:0:3", &operatorPassword);
    EXPECT_EQ(vclSecurity.finGetAccessLevel(guessing), 5);
}

}  // namespace
