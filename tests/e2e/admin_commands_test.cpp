// Administration commands end to end through the development server: kick, ban and unban,
// the say family and admin sounds, z_exec and the server lock; each with its usage, refusals
// and exact texts, from the server console, client consoles and chat.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/e2e_harness.h"
#include "tests/support/locked_commands.h"

namespace {

using tstLines = std::vector<std::string>;

// Path of the ban log as handed to vclFolder, read back line by line through fvtxLogMessages.
const std::string ctxBanLog = "cstrike/zorv/logs/ban.log";

// Oppy is a server operator, Adm2 an Admin2.
const char ctxUsers[] =
    "\"\" \"Oppy\" \"\" \"o\"\n"
    "\"\" \"Adm2\" \"\" \"2\"\n";

using AdminCommands = tclServerFolderTest;

// Every refusal of z_kick, z_ban and z_unban changes nothing and sends no server command.
TEST_F(AdminCommands, KickBanAndUnbanRefuseWhatTheyCannotUse) {
    // Each case pairs a command line with its exact replies; ftxCaseScript turns the commands into
    // script lines and fvoExpectReplies checks each reply list. "z_ban 1 00" is refused although
    // "0" alone means a permanent ban.
    const std::vector<tstReplyCase> cases = {
        {"z_kick -help", {"(zORv) Usage: z_kick < userid | all | ct | te > [ \"reason\" ]"}},
        {"z_kick", {"(zORv) Missing user id."}},
        {"z_kick abc", {"(zORv) Invalid user id."}},
        {"z_kick 0", {"(zORv) Invalid user id."}},
        {"z_kick 99", {"(zORv) User not found or could not be kicked."}},
        {"z_ban -help", {"(zORv) Usage: z_ban < userid > < mins > [ \"reason\" ]"}},
        {"z_ban",
         {"(zORv) You must specify in minutes how long the ban will last. Use 0 for a "
          "permanent ban."}},
        {"z_ban 1",
         {"(zORv) You must specify in minutes how long the ban will last. Use 0 for a "
          "permanent ban."}},
        {"z_ban 1 abc", {"(zORv) The number of minutes specified is invalid."}},
        {"z_ban 1 -5", {"(zORv) The number of minutes specified is invalid."}},
        {"z_ban 1 00", {"(zORv) The number of minutes specified is invalid."}},
        {"z_ban 0 5", {"(zORv) Invalid user id."}},
        {"z_ban 2 5", {"(zORv) User not found or could not be banned."}},
        {"z_ban 9 0", {"(zORv) User not found or could not be banned."}},
        {"z_unban -help", {"(zORv) Usage: z_unban < \"FullSteamId\" >"}},
        {"z_unban", {"(zORv) You must specify a valid Steam Id that is in the ban list."}},
    };
    // Lines starting with "/" drive the development server, the others are console commands; the
    // closing "/advance 1" lets time pass so any delayed kick would have run before the checks.
    const tstTranscript run = vclFolder.fstRun("/frames 3\n/connect Alice\n/put 1\n/bot Zed\n" +
                                               ftxCaseScript(cases) + "/advance 1\n");
    // Stops the test before any channel check when the server run failed, printing the whole
    // transcript.
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // A refused kick, ban or unban sends nothing to the engine.
    EXPECT_TRUE(run.fvtxChannel("servercmd").empty()) << run.ftxAll();
    // No refusal produces an announcement naming the Administrator on screen.
    EXPECT_FALSE(run.fboChannelMentions("hud", "Administrator")) << run.ftxAll();
}

// A kick by user id (digits and letters read as the digits), a ban cut to two days and a
// permanent one, an unban of a typed id: the server commands, the kicked player's notice, the
// announcements, the caller's lines and the ban log.
TEST_F(AdminCommands, KickBanAndUnbanActByUserIdAndSteamId) {
    // Written before the run so Adm2 is read in as an Admin2 and may kick, ban and unban.
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    // The first ban comes from the server console with 5000 minutes, the kick from Adm2's console
    // with the user id "2x", the permanent ban through chat, and the unban with the id in lower
    // case.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n"
        "/connect Alice steamid=STEAM_0:1:777\n/put 1\n"
        "/connect Bob\n/put 2\n"
        "/connect Carol steamid=STEAM_0:0:55\n/put 3\n"
        "/connect Adm2\n/put 4\n"
        "z_ban 1 5000 cheating\n"
        "/frames 1\n"
        "/cmd 4 z_kick 2x Behave\n"
        "/frames 1\n"
        "/cmd 4 say z_ban 3 0\n"
        "/frames 1\n"
        "/cmd 4 z_unban steam_0:1:777\n"
        "/frames 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // 5000 minutes are cut to 2880, two days of 48 × 60; "2x" is read as user id 2; each ban is
    // followed by writeid; the lower-case id goes out upper-cased and quoted.
    EXPECT_EQ(run.fvtxChannel("servercmd"),
              (tstLines{"banid 2880 #1 kick", "writeid", "kick #2", "banid 0 #3 kick", "writeid",
                        "removeid \"STEAM_0:1:777\"", "writeid"}))
        << run.ftxAll();

    // The server console gets the ban announcement, the banned id and the z_unban line to undo it.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"),
                                {"(zORv) Alice was banned for 2880 minutes by the Administrator.",
                                 "", "  Banned Steam Id: STEAM_0:1:777", "",
                                 "(zORv)   To unban, run command: z_unban "
                                 "STEAM_0:1:777"}))
        << run.ftxAll();
    // The banned player's own console gets the notice and then the reason as given.
    EXPECT_TRUE(fboHoldsInOrder(
        run.fvtxChannel("client 1 console"),
        {"(zORv) You have been banned for 2880 minutes from this server.", "cheating"}))
        << run.ftxAll();
    // The kick notice is framed by the handler and again by the kick.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("client 2 console"),
                                {"", "", "", "", "(zORv) The Admin Says: behave", "", "", ""}))
        << run.ftxAll();
    // The caller's console gets the kick, ban and unban lines in that order, ending with the note
    // that the id is not checked against the ban list.
    EXPECT_TRUE(fboHoldsInOrder(
        run.fvtxChannel("client 4 console"),
        {"(zORv) Bob was kicked by the Administrator",
         "(zORv) Carol was permanently banned by the Administrator.", "",
         "  Banned Steam Id: STEAM_0:0:55", "",
         "(zORv)   To unban, run command: z_unban STEAM_0:0:55",
         "(zORv) Steam Id STEAM_0:1:777 was removed from the ban list.",
         "NOTE: There is no check to ensure that the Steam Id was in the ban list!"}))
        << run.ftxAll();
    // Carol, banned with 0 minutes, is told the ban is permanent.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("client 3 console"),
                                {"(zORv) You have been permanently banned from this server.", ""}))
        << run.ftxAll();
    // Exactly one HUD line for the kick, in the channel 2 style with colour 0,255,0 that other
    // announcements use too.
    EXPECT_EQ(run.finCountLines("hud| x=0.0198975 y=0.839966 effect=0 colour1=0,255,0,0 "
                                "colour2=0,255,0,0 fadein=2 fadeout=2 hold=7 channel=2 "
                                "text=\"(zORv) Bob was kicked by the Administrator\""),
              1)
        << run.ftxAll();

    // Three log entries: the console ban with its reason, the chat ban by Adm2 with an empty
    // reason, and the unban by Adm2 with the id upper-cased.
    EXPECT_EQ(vclFolder.fvtxLogMessages(ctxBanLog),
              (tstLines{"Banned by (zORv) Server\", Ban Time (mins) = 2880, SteamId = "
                        "STEAM_0:1:777, UserId = 1, UserName = \"Alice\", Reason: \"cheating\"",
                        "Admin \"Adm2\", Ban Time (mins) = 0, SteamId = STEAM_0:0:55, UserId = 3, "
                        "UserName = \"Carol\", Reason: \"\"",
                        "Unbanned by Admin \"Adm2\", Steam Id = STEAM_0:1:777"}))
        << vclFolder.ftxReadFile(ctxBanLog);
}

// The engine carries the bans out: the banned players leave, listid shows their bans, a
// banned Steam id is turned away until z_unban lifts its ban, and writeid keeps the permanent
// ones in banned.cfg.
TEST_F(AdminCommands, BansRemoveThePlayerAndHoldUntilTheUnban) {
    // Adm2 is client 1 here, so Alice is client 2 and Carol client 3.
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    // After the two bans, /clients and listid show what is left; Alice tries to come back before
    // and after the unban.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n"
        "/connect Adm2\n/put 1\n"
        "/connect Alice steamid=STEAM_0:1:777\n/put 2\n"
        "/connect Carol steamid=STEAM_0:0:55\n/put 3\n"
        "/cmd 1 z_ban 2 5\n/cmd 1 say z_ban 3 0\n"
        "/frames 1\n"
        "/clients\nlistid\n"
        "/connect Alice steamid=STEAM_0:1:777\n"
        "/cmd 1 z_unban STEAM_0:1:777\n"
        "/frames 1\n"
        "listid\n"
        "/connect Alice steamid=STEAM_0:1:777\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // The ban commands, the disconnects, the refused return and, after removeid, Alice's accepted
    // connection must appear in this order among all lines.
    EXPECT_TRUE(fboHoldsInSequence(
        run.vtxLines,
        {"servercmd| banid 5 #2 kick", "game| ClientDisconnect 2",
         "devserver| client 2 kicked and banned", "servercmd| banid 0 #3 kick",
         "devserver| client 3 kicked and banned",
         "devserver| client 1 \"Adm2\" user id 1, STEAM_0:0:1, 127.0.0.1:27005, at (100 0 0), "
         "moves 0, maxspeed 0",
         "devserver| client 2 \"Alice\" refused: You have been banned from this server.",
         "servercmd| removeid \"STEAM_0:1:777\"",
         "console| UserID filter removed for STEAM_0:1:777",
         "game| ClientConnect 2 \"Alice\" 127.0.0.1:27005"}))
        << run.ftxAll();
    // No /clients entry ever lists Alice, so the listing after the bans holds Adm2 alone.
    EXPECT_EQ(run.finCountStartingWith("devserver| client 2 \"Alice\" user id"), 0) << run.ftxAll();
    // The first listid shows both bans, with Alice's at 5.000 minutes; the one after the unban
    // shows only Carol's permanent ban.
    EXPECT_TRUE(fboHoldsInSequence(
        run.fvtxChannel("console"),
        {"UserID filter list:", "1 STEAM_0:1:777 : 5.000 min", "2 STEAM_0:0:55 : permanent",
         "UserID filter list:", "1 STEAM_0:0:55 : permanent"}))
        << run.ftxAll();
    // Two connections of Alice reach the game: her first and the one after the unban; the refused
    // attempt reaches none.
    EXPECT_EQ(run.finCountLines("game| ClientConnect 2 \"Alice\" 127.0.0.1:27005"), 2)
        << run.ftxAll();
    // writeid keeps only the permanent ban in banned.cfg, written with 0.0 minutes.
    EXPECT_EQ(vclFolder.ftxReadFile("cstrike/banned.cfg"), "banid 0.0 STEAM_0:0:55\n");
}

// Locked with a password, the server's engine keeps out a client that does not give it; one
// that gives it, with the password as its zorv_pw too, is let in as a guest.
TEST_F(AdminCommands, TheServerLockKeepsOutClientsWithoutThePassword) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    // Walker tries without a password and with a wrong one but the right zorv_pw; Keyholder gives
    // both; after the unlock Walker comes again.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Adm2\n/put 1\n/cmd 1 z_serverlock on pw\n/frames 1\n"
        "/connect Walker\n/connect Walker password=wrong zorv_pw=pw\n"
        "/connect Keyholder password=pw zorv_pw=pw\n/put 2\n"
        "/cmd 1 z_serverlock off\n/frames 1\n/connect Walker\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // Both of Walker's tries are refused, so a matching zorv_pw alone does not get past the lock.
    EXPECT_EQ(run.finCountLines("devserver| client 2 \"Walker\" refused: Invalid password."), 2)
        << run.ftxAll();
    // Keyholder takes slot 2 as a guest, so Walker, admitted after the unlock, gets slot 3.
    EXPECT_TRUE(fboHoldsInSequence(
        run.vtxLines,
        {"client 2 console| You have been authenticated with Guest privileges.",
         "game| ClientConnect 2 \"Keyholder\" 127.0.0.1:27005", "game| ClientPutInServer 2",
         "game| ClientConnect 3 \"Walker\" 127.0.0.1:27005"}))
        << run.ftxAll();
    // Walker never holds slot 2, so neither locked attempt got in.
    EXPECT_EQ(run.finCountStartingWith("game| ClientConnect 2 \"Walker\""), 0) << run.ftxAll();
}

// A hostile name or Steam id runs no second command: one kick or ban each, by user id, and
// the unban's id is quoted without what would end it.
TEST_F(AdminCommands, HostileNamesAndIdsRunNoSecondCommand) {
    // The names hold quotes, semicolons and format signs; the ban reason and the unban id try to
    // end the quoted text and start another command.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n"
        "/connect Ev\"il;quit%s%n\n/put 1\n"
        "/connect Mal;echo\"ran\n/put 2\n"
        "z_kick 1\n/frames 1\n"
        "z_ban 2 10 x\";echo\n/frames 1\n"
        "z_unban \"a\\\";echo ran\"\n/frames 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const tstLines commands = run.fvtxChannel("servercmd");
    // Exactly five commands: one kick, one ban with its writeid, one removeid with its writeid.
    ASSERT_EQ(commands.size(), 5u) << run.ftxAll();
    EXPECT_EQ(commands[0], "kick #1");
    EXPECT_EQ(commands[1], "banid 10 #2 kick");
    EXPECT_EQ(commands[2], "writeid");
    // The removeid argument starts quoted and holds no ';' anywhere, so no second command can
    // follow it.
    EXPECT_EQ(commands[3].rfind("removeid \"", 0), 0u) << commands[3];
    EXPECT_EQ(commands[3].find_first_of(";", 1), std::string::npos) << commands[3];
    EXPECT_EQ(commands[4], "writeid");
    // The injected "echo ran" never runs.
    EXPECT_FALSE(run.fboHasLine("console| ran")) << run.ftxAll();
    // The announcement shows the hostile name as it stands, quotes and format signs included.
    EXPECT_TRUE(run.fboHasLine("console| (zORv) Ev\"il;quit%s%n was kicked by the Administrator"))
        << run.ftxAll();
}

// The group words kick their group half a second later; a kick queued for a slot that now
// holds someone else, or for a player who left, does nothing.
TEST_F(AdminCommands, GroupKicksFollowAndSkipSlotsThatChangedHands) {
    // The models put Tess and Tom on the terrorist team and Cole on the other; between the te kick
    // and its delayed run, Tina takes Tess's slot and Tom leaves.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n"
        "/connect Tess model=terror\n/put 1\n"
        "/connect Cole model=urban\n/put 2\n"
        "/connect Tom model=leet\n/put 3\n"
        "/bot Zed\n"
        "z_kick te\n"
        "/frames 1\n"
        "/disconnect 1\n/connect Tina model=terror\n/put 1\n"
        "/disconnect 3\n"
        "/advance 1\n"
        "echo all next\n"
        "z_kick all Bye\n"
        "/advance 1\n");
    // Kicks run by user id: Tina is 5, Cole 2 and the bot Zed 4, so "all" also kicks the bot.
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // Tina (user id 5) took Tess's slot and Tom left before their kicks came: only the kicks
    // of "all" run, in client order.
    EXPECT_EQ(run.fvtxChannel("servercmd"), (tstLines{"kick #5", "kick #2", "kick #4"}))
        << run.ftxAll();
    // The announcements come at once, unlike the kicks: the te one before the echo, the all one
    // after it.
    const int te = run.finFind(
        "console| (zORv) All players on terrorist team were kicked by the Administrator.");
    const int next = run.finFind("console| all next");
    const int all = run.finFind("console| (zORv) All players were kicked by the Administrator.");
    EXPECT_TRUE(te >= 0 && te < next && next < all) << run.ftxAll();
    // The reason "Bye" reaches the kicked player lower-cased, as the other reasons in these tests
    // do.
    EXPECT_TRUE(
        fboHoldsInOrder(run.fvtxChannel("client 2 console"), {"(zORv) The Admin Says: bye"}))
        << run.ftxAll();
}

// The say family from the server console, a client console and chat: each style on every
// screen, cut to 79 characters there only; the line with its sender to the log and the caller.
TEST_F(AdminCommands, TheSayFamilyShowsLogsAndEchoesTheText) {
    // Oppy is the server operator who sends the client-side say lines.
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    // 90 characters, 11 more than the 79 the screen keeps.
    const std::string longText(90, 'x');
    const std::string cut(79, 'x');
    // z_say comes three times from the server console, the last one with "-help" as its text; the
    // green, red and blue styles come from Oppy's console and chat; z_sayi comes from both sides.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Oppy\n/put 1\n"
        "z_say Hello World\n"
        "z_say\n"
        "z_say -help\n"
        "/cmd 1 z_saygreen " +
        longText +
        "\n"
        "/cmd 1 say z_sayred Mixed Case\n"
        "/cmd 1 say z_sayblue Blue\n"
        "/cmd 1 z_sayi Hi " +
        longText +
        "\n"
        "z_sayi Hello all\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // The z_say style, on channel 1; hud[0] and hud[1] must be exactly this prefix and the quoted
    // text.
    const std::string center =
        "x=0.0499268 y=0.699951 effect=2 colour1=255,250,0,0 colour2=255,255,250,0 "
        "fadein=0.0195312 fadeout=0 hold=7 fx=0.0664062 channel=1 text=";
    // The channel 2 style that z_saygreen shows on screen.
    const std::string status =
        "x=0.0198975 y=0.839966 effect=0 colour1=0,255,0,0 "
        "colour2=0,255,0,0 fadein=2 fadeout=2 hold=7 channel=2 text=";
    tstLines hud;
    // Drops the HUD lines holding "Fieldhand Mod" and those that are a single quote mark, leaving
    // only the say family's lines.
    for (const std::string& line : run.fvtxChannel("hud")) {
        if (line.find("Fieldhand Mod") == std::string::npos && line != "\"") hud.push_back(line);
    }
    // Nine: two z_say lines, one each for green, red and blue, and two lines, sender and text, for
    // each z_sayi.
    ASSERT_EQ(hud.size(), 9u) << run.ftxAll();
    EXPECT_EQ(hud[0], center + "\"Hello World\"");
    // "-help" is said as text rather than answered with a usage.
    EXPECT_EQ(hud[1], center + "\"-help\"");
    // The 90-character green text shows cut to its first 79 characters.
    EXPECT_EQ(hud[2], status + "\"" + cut + "\"");
    // The red style shows the text in capitals, while the blue one from chat keeps its case.
    EXPECT_EQ(hud[3].substr(hud[3].find("text=")), "text=\"MIXED CASE\"");
    // Red and blue differ from the z_say style in position as well as text.
    EXPECT_EQ(hud[3].substr(0, 39), "x=0.0499268 y=0.599976 effect=0 colour1");
    EXPECT_EQ(hud[4].substr(hud[4].find("text=")), "text=\"Blue\"");
    EXPECT_EQ(hud[4].substr(0, 22), "x=0.0999756 y=0.399902");
    // z_sayi from a player names him; from the server console it names "Server Operator".
    EXPECT_EQ(hud[5].substr(hud[5].find("text=")), "text=\"Oppy says:\"");
    EXPECT_EQ(hud[6].substr(hud[6].find("text=")),
              "text=\"" + ("Hi " + longText).substr(0, 79) + "\"");
    EXPECT_EQ(hud[7].substr(hud[7].find("text=")), "text=\"Server Operator says:\"");
    EXPECT_EQ(hud[8].substr(hud[8].find("text=")), "text=\"Hello all\"");

    // Console echoes name the sender, "Server Operator" for the server console.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"), {"z_say Server Operator: Hello World"}))
        << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("console| z_say Server Operator: -help")) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"), {"Server Operator says:", "Hello all"}))
        << run.ftxAll();
    // The caller's console gets the green text whole; only the screen cuts it.
    EXPECT_TRUE(
        fboHoldsInOrder(run.fvtxChannel("client 1 console"), {"z_saygreen Oppy: " + longText}))
        << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("client 1 console"), {"z_sayred Oppy: Mixed Case"}))
        << run.ftxAll();
    EXPECT_TRUE(
        fboHoldsInOrder(run.fvtxChannel("client 1 console"), {"Oppy says:", "Hi " + longText}))
        << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(vclFolder.fvtxLogMessages(ctxGeneralLog),
                                {"z_say Server Operator: Hello World",
                                 "z_say Server Operator: -help", "z_saygreen Oppy: " + longText}))
        << vclFolder.ftxReadFile(ctxGeneralLog);
    // In the log the z_sayi text appears cut to 79 characters, while the z_saygreen line above it
    // is whole.
    EXPECT_TRUE(fboHoldsInOrder(vclFolder.fvtxLogMessages(ctxGeneralLog),
                                {"Oppy says:", ("Hi " + longText).substr(0, 79)}))
        << vclFolder.ftxReadFile(ctxGeneralLog);
    // An empty z_say says nothing at all.
    EXPECT_EQ(run.finCountStartingWith("console| z_say "), 2) << run.ftxAll();
}

// z_adminspeak's usage and refusals, with the admin list switched off as it starts.
TEST_F(AdminCommands, AdminSpeakAnswersUsageAndRefusals) {
    // The usage ends with the note that sounds are disabled, since the admin list is off in this
    // run.
    const tstLines usage = {"(zORv) Usage: z_adminspeak < userid > < \"sound_command\" >", "",
                            "(zORv) The sounds are currently disabled."};
    tstLines notValid = usage;
    // A sound word that is no known command gets the refusal first, then the same usage.
    notValid.insert(notValid.begin(), "(zORv) The sound command specified is not valid.");
    const std::vector<tstReplyCase> cases = {
        {"z_adminspeak", usage},
        {"z_adminspeak 1", usage},
        {"z_adminspeak -help", usage},
        {"z_adminspeak 1 gong", notValid},
    };
    const tstTranscript run = vclFolder.fstRun("/frames 3\n/connect Alice\n/put 1\n" +
                                               ftxCaseScript(cases) + "/frames 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // No sound is played by any of the four calls.
    EXPECT_EQ(run.finCountStartingWith("sound|"), 0) << run.ftxAll();
}

// The lock: its usage and refusals, a password set in the case the caller's source gives and
// kept across a map start, cleared by an off word; the password shown to the caller only.
TEST_F(AdminCommands, TheServerLockSetsKeepsAndClearsThePassword) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    const tstLines usage = {"(zORv) Usage: z_serverlock < on \"password\" | off >"};
    // The password shows as "mixedpw" though typed "MixedPW", since this case comes from the
    // server console; "extra" is ignored.
    const tstLines locked = {"",
                             "(zORv) The server is locked and closed to the public.",
                             "",
                             "   The password for entry is: mixedpw",
                             "   NOTE: If are unable to regain entry, rcon into the server and "
                             "unlock it.",
                             ""};
    // A bare z_serverlock reports the current state; here the server starts open.
    const tstLines open = {"(zORv) The server is unlocked and open to the public"};
    const std::vector<tstReplyCase> cases = {
        {"z_serverlock -help", usage},
        {"z_serverlock", open},
        {"z_serverlock on", {"(zORv) You must specify a password!", "", usage[0]}},
        {"z_serverlock maybe x", {"(zORv) Invalid command line!", usage[0]}},
        {"z_serverlock off", open},
        {"z_serverlock on MixedPW extra", locked},
        // The engine takes the connected admin through ClientConnect again, past the lock.
        {"changelevel de_dust",
         {"", "(zORv) Client Connect: ", "  User Id : 1", "  Name    : Adm2",
          "  Steam Id: STEAM_0:0:1", "  IP:Port : 127.0.0.1:27005", ""}},
        {"sv_password", {"\"sv_password\" is \"mixedpw\""}},
        {"z_serverlock", locked},
    };
    // After the cases, the chat line sets "Secret9" keeping its capitals, and "0" from Adm2's
    // console unlocks.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Adm2\n/put 1\n" + ftxCaseScript(cases) +
        "/frames 3\nsv_password\n/cmd 1 say z_serverlock enabled Secret9\n/frames 1\nsv_password\n"
        "/cmd 1 z_serverlock 0\n/frames 1\nsv_password\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // sv_password follows the lock: lower-cased from the console, as typed from chat, then empty.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"),
                                {"\"sv_password\" is \"mixedpw\"", "\"sv_password\" is \"Secret9\"",
                                 "\"sv_password\" is \"\""}))
        << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("client 1 console"),
                                {"   The password for entry is: Secret9"}))
        << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("client 1 console"), open)) << run.ftxAll();
    const tstLines log = vclFolder.fvtxLogMessages(ctxGeneralLog);
    // The log masks the password with four stars.
    EXPECT_TRUE(fboHoldsInOrder(log, {"   The password for entry is: ****"}))
        << vclFolder.ftxReadFile(ctxGeneralLog);
    EXPECT_TRUE(fboHoldsInOrder(log, {"Adm2:  z_serverlock"}))
        << vclFolder.ftxReadFile(ctxGeneralLog);
    // Neither password appears anywhere in the general log.
    EXPECT_FALSE(fboMentions(log, "mixedpw")) << vclFolder.ftxReadFile(ctxGeneralLog);
    EXPECT_FALSE(fboMentions(log, "Secret9")) << vclFolder.ftxReadFile(ctxGeneralLog);
}

// z_exec runs the operator's line as typed, after the line it answers with; an empty line
// sends a bare line break.
TEST_F(AdminCommands, ExecRunsTheLineAsTyped) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    // The first z_exec holds two commands split by ';' and a quoted word; the second, from the
    // server console, is empty.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Oppy\n/put 1\n"
        "/cmd 1 z_exec echo Ran Here;echo \"Twice\"\n"
        "z_exec\n"
        "/frames 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // The caller gets the reply line and then the command line exactly as typed.
    EXPECT_TRUE(
        fboHoldsInOrder(run.fvtxChannel("client 1 console"),
                        {"(zORv) Executing server command: ", "echo Ran Here;echo \"Twice\""}))
        << run.ftxAll();
    // The commands run on the next frame, so their output follows both replies and the empty line
    // from the bare z_exec.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"),
                                {"(zORv) Executing server command: ", "", "Ran Here"}))
        << run.ftxAll();
    // The engine gets the two commands split at ';'; the empty z_exec adds no command line.
    EXPECT_EQ(run.fvtxChannel("servercmd"), (tstLines{"echo Ran Here", "echo \"Twice\""}))
        << run.ftxAll();
    // The quotes around Twice survive into echo's output.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"), {"Ran Here", "\"Twice\""}))
        << run.ftxAll();
}

// The refusals of the punishments, from the server console and, where a chat line keeps its
// case, from chat; nobody is punished and nothing is announced.
TEST_F(AdminCommands, PunishmentsRefuseWhatTheyCannotUse) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    // The full slap usage, which several refusals repeat after their own line.
    const std::string slapUsage =
        "(zORv) Usage: z_slap < userid | all | bots | humans > [ soft | hard | bitch ] "
        "[numslaps] [\"reason\"]";
    // z_timebomb 9 0 gets the same refusal as 9 20, so the missing player is reported whatever the
    // seconds; z_slap -help x still gives only the usage.
    const std::vector<tstReplyCase> cases = {
        {"z_silence -help", {"(zORv) Usage: z_silence < userid > < on | off > [ \"reason\" ]"}},
        {"z_silence", {"(zORv) Invalid user ID."}},
        {"z_silence abc on", {"(zORv) Invalid user ID."}},
        {"z_silence 9 on", {"(zORv) Player does not exist."}},
        {"z_silence 1 maybe", {"(zORv) Invalid switch - should be on|off."}},
        {"z_mute -help", {"(zORv) Usage: z_mute <userid> < on | off > [ \"reason\" ]"}},
        {"z_mute 1 yes", {"(zORv) Invalid switch - should be on|off."}},
        {"z_timebomb -help", {"(zORv) Usage: z_timebomb < userid > < seconds > [ \"reason\" ]"}},
        {"z_timebomb x 20", {"(zORv) Invalid user id."}},
        {"z_timebomb 9 20",
         {"(zORv) Cannot plant time bomb. Player is either dead or does not exist."}},
        {"z_timebomb 9 0",
         {"(zORv) Cannot plant time bomb. Player is either dead or does not exist."}},
        {"z_slap -help x", {slapUsage}},
        {"z_slap", {"(zORv) Invalid user id.", slapUsage}},
        {"z_slap 0", {"(zORv) Invalid user id.", slapUsage}},
        {"z_slap 1 because", {"(zORv) Invalid slap specifier.", slapUsage}},
        {"z_slap 1 hard 0", {"(zORv) Invalid number_of_times value.", slapUsage}},
        {"z_slap 1 soft many", {"(zORv) Invalid number_of_times value.", slapUsage}},
        {"z_slap 9", {"(zORv) Player is either dead or does not exist."}},
        {"z_kill -help", {"(zORv) Usage: z_kill < userid | all | ct | te > [ \"reason\" ]"}},
        {"z_kill", {"(zORv) Missing user id."}},
        {"z_kill abc", {"(zORv) Invalid user id."}},
        {"z_kill 9", {"(zORv) User not found or could not be killed."}},
        {"z_killbots -help", {"(zORv) Usage: z_killbots < all | ct | te >"}},
        {"z_killbots both", {"(zORv) Invalid team specifier. Use: ALL, TE or CT."}},
        {"z_killhumans -help", {"(zORv) Usage: z_killhumans < all | ct | te > [ \"reason\" ]"}},
        {"z_killhumans 1", {"(zORv) Invalid team specifier. Use: ALL, TE or CT."}},
    };
    // From chat, TE and ALL keep their capitals and are refused, while lower-case te and all are
    // words the commands take.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Alice\n/put 1\n/connect Adm2\n/put 2\n" + ftxCaseScript(cases) +
        "/cmd 2 say z_killbots TE\n/cmd 2 say z_slap ALL\n/advance 2\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // The chat refusals arrive in the caller's console: the team refusal, then the slap refusal
    // with its usage.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("client 2 console"),
                                {"(zORv) Invalid team specifier. Use: ALL, TE or CT.",
                                 "(zORv) Invalid user id.", slapUsage}))
        << run.ftxAll();
    // "dministrator" matches both "Administrator" and "administrator", so no announcement of
    // either kind reaches the screen.
    EXPECT_FALSE(run.fboChannelMentions("hud", "dministrator")) << run.ftxAll();
    // "will get" is the wording of the slap announcements.
    EXPECT_FALSE(run.fboChannelMentions("hud", "will get")) << run.ftxAll();
    EXPECT_EQ(run.finCountStartingWith("game| ClientKill"), 0) << run.ftxAll();
    // No talk-area line carries the (zORv) tag, so no reason was sent either.
    EXPECT_FALSE(run.fboChannelMentions("talk", "(zORv)")) << run.ftxAll();
}

// Silence and mute set, show and clear a player's flag, with the reason as a notice to him;
// a muted player's say lines never reach the game.
TEST_F(AdminCommands, SilenceAndMuteSwitchAPlayersFlags) {
    // ON, false, enabled and 0 are all taken as switch words; a bare z_silence or z_mute shows the
    // flag.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Alice\n/put 1\n/connect Bob\n/put 2\n"
        "z_silence 1 ON \"be quiet\"\nz_silence 1\n"
        "z_silence 1 false\nz_silence 1\n"
        "z_mute 2 enabled\nz_mute 2\n/cmd 2 say muted words\n"
        "z_mute 2 0 Ok\nz_mute 2\n/cmd 2 say free words\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(
        run.fvtxChannel("console"),
        {"(zORv) The administrator has silenced Alice.", "(zORv) Alice is silent.",
         "(zORv) The administrator has unsilenced Alice.", "(zORv) Alice is not silent.",
         "(zORv) The administrator has muted Bob.", "(zORv) Bob is mute."}))
        << run.ftxAll();
    EXPECT_TRUE(
        fboHoldsInOrder(run.fvtxChannel("console"),
                        {"(zORv) The administrator has unmuted Bob.", "(zORv) Bob is not mute."}))
        << run.ftxAll();
    // The reason reaches Alice's talk area lower-cased, and only the one with the switch to on.
    EXPECT_EQ(run.fvtxChannel("client 1 talk"), tstLines{"(zORv) The Admin Says: be quiet"})
        << run.ftxAll();
    EXPECT_EQ(run.fvtxChannel("client 2 talk"), tstLines{"(zORv) The Admin Says: ok"})
        << run.ftxAll();
    // Only one say reaches the game: the one sent after the unmute.
    EXPECT_EQ(run.finCountStartingWith("game| ClientCommand 2 \"say\""), 1) << run.ftxAll();
    // argc 3 counts "say" and the two words of "free words".
    EXPECT_TRUE(run.fboHasLine("game| ClientCommand 2 \"say\" argc 3 args \"free words\""))
        << run.ftxAll();
}

// The time bomb: seconds kept within 10 .. 180, removed by 0 or a word that is no number, its
// carrier silenced, and slain when the fuse runs out in virtual time.
TEST_F(AdminCommands, TheTimeBombIsPlantedMovedRemovedAndFires) {
    // Alice's 5 seconds are raised to 10 and 500 cut to 180, then "abc" removes the bomb; Bob's
    // 20-second bomb must fire between the two advances.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Alice\n/put 1\n/connect Bob\n/put 2\n"
        "z_timebomb 1 5 Boom\nz_silence 1\n"
        "z_timebomb 1 500\n"
        "z_timebomb 1 abc\nz_silence 1\n"
        "z_timebomb 2 20\n"
        "/advance 19\necho fuse almost out\n/advance 2\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // Planting silences the carrier and removing the bomb lifts the silence again.
    EXPECT_TRUE(fboHoldsInOrder(
        run.fvtxChannel("console"),
        {"(zORv) A 10 second time bomb has been planted on Alice", "(zORv) Alice is silent.",
         "(zORv) A 180 second time bomb has been planted on Alice",
         "(zORv) The time bomb has been removed from Alice.", "", "(zORv) Alice is not silent.",
         "(zORv) A 20 second time bomb has been planted on Bob"}))
        << run.ftxAll();
    // Only Alice's first bomb had a reason, lower-cased to "boom".
    EXPECT_EQ(run.fvtxChannel("client 1 talk"), tstLines{"(zORv) The Admin Says: boom"})
        << run.ftxAll();
    // The fuse fires after 19 seconds but within 21, after the echo.
    const int almost = run.finFind("console| fuse almost out");
    const int fired = run.finFind("client 2 talk| You were killed by the timebomb!");
    EXPECT_TRUE(almost >= 0 && fired > almost) << run.ftxAll();
    // Exactly one kill, and it is Bob's, because Alice's bomb was removed.
    EXPECT_EQ(run.finCountStartingWith("game| ClientKill"), 1) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("game| ClientKill 2")) << run.ftxAll();
}

// Slaps and kills: the announcements, the reason in the talk areas, the slaps of a series
// following later, and the game's kill for exactly the players of the group.
TEST_F(AdminCommands, SlapsAndKillsReachTheirGroup) {
    // Tess and Cole sit on opposite teams by their models, and the bot Zed, client 3, picks its
    // team through two menu selections.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n"
        "/connect Tess model=terror\n/put 1\n"
        "/connect Cole model=urban\n/put 2\n"
        "/bot Zed\n/cmd 3 menuselect 1\n/cmd 3 menuselect 1\n"
        "echo slaps\n"
        "z_slap 2\n"
        "z_slap all bitch 2x Ouch\n"
        "/advance 3\n"
        "echo kills\n"
        "z_kill 2 bye\n/game roundstart\n"
        "z_killhumans ct\n/game roundstart\n"
        "z_killbots\n/game roundstart\n"
        "z_killbots te\n/game roundstart\n"
        "z_kill te\n"
        "/frames 1\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // "2x" is read as two slaps, and a group slap is announced as the whole group.
    EXPECT_TRUE(fboHoldsInOrder(
        run.fvtxChannel("console"),
        {"(zORv) Cole will get 1 slap", "(zORv) All players will get 2 real hard bitch slaps"}))
        << run.ftxAll();
    // The first series of the group carries the reason to everybody, once a slap.
    EXPECT_EQ(run.fvtxChannel("talk"),
              (tstLines{"(zORv) The Admin Says: ouch", "(zORv) The Admin Says: ouch"}))
        << run.ftxAll();
    // The log holds Cole's announcement line twice.
    const tstLines log = vclFolder.fvtxLogMessages(ctxGeneralLog);
    EXPECT_TRUE(
        fboHoldsInOrder(log, {"(zORv) Cole will get 1 slap", "(zORv) Cole will get 1 slap"}))
        << vclFolder.ftxReadFile(ctxGeneralLog);

    tstLines kills;
    for (const std::string& line : run.fvtxChannel("game")) {
        if (line.rfind("ClientKill", 0) == 0) kills.push_back(line);
    }
    // z_kill 2 and z_killhumans ct hit Cole, z_killbots and z_killbots te hit the bot, and z_kill
    // te hits Tess and then the bot, so the bot stands on the terrorist team.
    EXPECT_EQ(kills, (tstLines{"ClientKill 2", "ClientKill 2", "ClientKill 3", "ClientKill 3",
                               "ClientKill 1", "ClientKill 3"}))
        << run.ftxAll();
    // Only z_kill 2 bye carries a reason, lower-cased, to Cole.
    EXPECT_EQ(run.fvtxChannel("client 2 talk"), (tstLines{"(zORv) The Admin Says: bye"}))
        << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(
        run.fvtxChannel("console"),
        {"(zORv) Cole was killed by the Administrator",
         "(zORv) All humans on counter-terrorist team were killed by the Administrator.",
         "(zORv) All bots were killed by the Administrator.",
         "(zORv) All bots on terrorist team were killed by the Administrator.",
         "(zORv) All players on terrorist team were killed by the Administrator."}))
        << run.ftxAll();
}

// The lock of the nine setting commands: refused switch words, the locked list (the same on
// a second lock), the table's refusal of a locked command, the unlock; a chat line's "ON".
TEST_F(AdminCommands, CmdLockLocksAndUnlocksTheSettingCommands) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    // The shared listing from the support header that every lock prints.
    const tstLines& locked = ctxLockedCommandsListing;
    const tstLines unlocked = {"(zORv) All commands are now unlocked"};
    // A bare z_cmdlock is refused; on and true both lock and print the same listing; z_ff is
    // refused while locked; 0 unlocks.
    const std::vector<tstReplyCase> cases = {
        {"z_cmdlock -help", {"(zORv) Usage: z_cmdlock < on | off >"}},
        {"z_cmdlock", {"(zORv) Invalid command specifier: use ON or OFF"}},
        {"z_cmdlock maybe", {"(zORv) Invalid command specifier: use ON or OFF"}},
        {"z_cmdlock off", unlocked},
        {"z_cmdlock on", locked},
        {"z_cmdlock true", locked},
        {"z_ff on", {"(zORv) The command has been marked as locked.  to unlock use: z_cmdlock"}},
        {"z_cmdlock 0", unlocked},
    };
    // After the cases, the chat line locks again with "ON" in capitals, and z_botmode from Adm2's
    // console meets the lock.
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/connect Adm2\n/put 1\n" + ftxCaseScript(cases) +
                         "/cmd 1 say z_cmdlock ON\n/cmd 1 z_botmode x\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // The listing reaches Adm2's console again from the chat lock.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("client 1 console"), locked)) << run.ftxAll();
    // The locked z_botmode is refused with the locked-command line.
    EXPECT_TRUE(
        run.fboHasLine("client 1 console| (zORv) The command has been marked as locked.  "
                       "to unlock use: z_cmdlock"))
        << run.ftxAll();
    // The log holds the listing's second and third lines in order.
    EXPECT_TRUE(fboHoldsInOrder(vclFolder.fvtxLogMessages(ctxGeneralLog), {locked[1], locked[2]}))
        << vclFolder.ftxReadFile(ctxGeneralLog);
}

// z_help: the index, the lists each level may see and the refusal of a list above the
// caller, the chat words; z_setcommand's refusals and changes, which the lists follow.
TEST_F(AdminCommands, HelpListsByLevelAndSetCommandChangesTheTable) {
    // Adm1 is an Admin1, Adm2 an Admin2 and Oppy the server operator.
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg",
                           "\"\" \"Adm1\" \"\" \"1\"\n\"\" \"Adm2\" \"\" \"2\"\n"
                           "\"\" \"Oppy\" \"\" \"o\"\n");
    // "serverop" is refused as an access code although the usage lists ServerOp; admin1 moves
    // z_kick, 0 disables z_ban, and a command with no second word shows its settings.
    const std::vector<tstReplyCase> cases = {
        {"z_setcommand", {"(zORv) The specified command does not exist."}},
        {"z_setcommand -help z_kick",
         {"(zORv) Usage: z_setcommand <command> [enabled|disabled|access_code]",
          "Access Codes are: ServerOp, Admin1, Admin2, Clan, Guest and Public"}},
        {"z_setcommand z_nothing on", {"(zORv) The specified command does not exist."}},
        {"z_setcommand z_kick serverop", {"(zORv) The specified access code is invalid."}},
        {"z_setcommand z_kick admin1",
         {"(zORv) The command settings for z_kick are:", "   Command is enabled",
          "   Access is Admin1"}},
        {"z_setcommand z_ban 0",
         {"(zORv) The command settings for z_ban are:", "   Command is disabled",
          "   Access is Admin2"}},
        {"z_setcommand z_gamemode enabled",
         {"(zORv) The command settings for z_gamemode are:", "   Command is enabled",
          "   Access is Admin2"}},
        {"z_setcommand nextmap",
         {"(zORv) The command settings for nextmap are:", "   Command is enabled",
          "   Access is Public"}},
    };
    // After the table changes, each level asks for lists, and Oppy disables z_setcommand and then
    // tries to enable it.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Adm1\n/put 1\n/connect Adm2\n/put 2\n/connect Oppy\n/put 3\n" +
        ftxCaseScript(cases) +
        "/cmd 2 z_help admin1\n"
        "/cmd 2 say z_help Admin1\n"
        "/cmd 1 z_help admin1\n"
        "/cmd 1 z_help admin2\n"
        "/cmd 1 z_help srvop\n"
        "/cmd 3 z_help say\n"
        "/cmd 3 z_help sounds\n"
        "/cmd 3 z_setcommand z_setcommand disabled\n"
        "/cmd 3 z_setcommand z_setcommand enabled\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);

    // Adm2, an Admin2, is refused the admin1 list and is shown the index instead.
    const tstLines adm2 = run.fvtxChannel("client 2 console");
    EXPECT_TRUE(fboHoldsInOrder(adm2, {"(zORv) You do not have access rights to this command "
                                       "list.",
                                       "", "(zORv) H E L P", "For public say commands,"}))
        << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(
        adm2, {"For Server Operator console commands,", "  z_help SrvOp", "For sound commands,",
               "  z_help sounds", "",
               "For help on a console command:", "  Enter the command with -help as the argument"}))
        << run.ftxAll();
    // z_kick moved to Admin1; the disabled z_ban is listed nowhere.
    const tstLines adm1 = run.fvtxChannel("client 1 console");
    // z_kick shows in the admin1 list after its move.
    EXPECT_TRUE(fboHoldsInOrder(adm1, {"", "(zORv) List of admin1 client commands...", "  z_kick",
                                       "(zORv) End of List. Press <pgup>/<pgdn> to view."}))
        << run.ftxAll();
    EXPECT_TRUE(
        fboHoldsInOrder(adm1, {"(zORv) List of admin2 client commands...", "  z_botsystem"}))
        << run.ftxAll();
    // The disabled z_ban appears in no list.
    EXPECT_FALSE(fboMentions(adm1, "  z_ban")) << run.ftxAll();
    // z_timebomb appears in exactly one of the lists Adm1 sees.
    EXPECT_EQ(finCount(adm1, "  z_timebomb"), 1) << run.ftxAll();
    // Adm1 is refused the server operator list.
    EXPECT_TRUE(fboHoldsInOrder(adm1, {"(zORv) You do not have access rights to this command "
                                       "list."}))
        << run.ftxAll();
    const tstLines oppy = run.fvtxChannel("client 3 console");
    // Oppy's public say list holds botteam but not botyell.
    EXPECT_TRUE(fboHoldsInOrder(oppy, {"(zORv) List of public say commands...", "  botteam"}))
        << run.ftxAll();
    EXPECT_FALSE(fboMentions(oppy, "  botyell")) << run.ftxAll();
    // The sounds list only says that sounds are disabled.
    EXPECT_TRUE(fboHoldsInOrder(oppy, {"", "(zORv) The sounds are currently disabled."}))
        << run.ftxAll();
    // Disabled, z_setcommand cannot enable itself again.
    EXPECT_TRUE(fboHoldsInOrder(
        oppy, {"(zORv) The command settings for z_setcommand are:", "   Command is disabled",
               "   Access is SrvOp", "(zORv) WARNING: The command has been marked as disabled.",
               "       Command Line is: z_setcommand z_setcommand "
               "enabled"}))
        << run.ftxAll();
}

// The information commands from the server console and their chat words: the map cycle, the
// engine's map and player limit, the time left, the address variables, the admins in game.
TEST_F(AdminCommands, InformationCommandsAnswerFromTheServersState) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg",
                           "\"\" \"Adm1\" \"\" \"1\"\n\"\" \"Adm2\" \"\" \"2\"\n"
                           "\"\" \"Oppy\" \"\" \"o\"\n");
    const std::string ip = "(zORv) The servers IP address is ";
    // Once ip is set, the address comes from ip and port instead of net_address, and an empty port
    // leaves the bare ip; z_nextmap -help gives the answer, not a usage.
    const std::vector<tstReplyCase> cases = {
        {"z_nextmap -help", {"(zORv) The next map will be de_dust"}},
        {"z_mapname", {"(zORv) The current map name is de_dust"}},
        {"z_maxplayers", {"(zORv) The maximum number of players is 12"}},
        {"z_timeleft", {"(zORv) Map has no time limit set"}},
        {"z_serverip", {ip + " not available"}},
        {"net_address 192.0.2.1:27016", {}},
        {"z_serverip", {ip + "192.0.2.1:27016"}},
        {"ip 10.0.0.1", {}},
        {"z_serverip", {ip + "10.0.0.1:27015"}},
        {"port \"\"", {}},
        {"z_serverip", {ip + "10.0.0.1"}},
        {"z_maplist",
         {"(zORv) Map Cycle:", "", "   1: de_dust <-( next map )", "   2: de_dust2",
          "   3: cs_office", "   4: de_aztec", "   5: cs_italy", "",
          "(zORv) End list. Press <pgup>/<pgdn> to view."}},
        {"z_whoisadmin",
         {"(zORv) List of available admins:", "", "  Name: Adm1", "  Name: Adm2", "",
          "(zORv) There are 2 admins in game."}},
    };
    // --maxclients 12 gives z_maxplayers its 12; the time limit is set only after the cases, so
    // z_timeleft first reports none.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Adm1\n/put 1\n/connect Bob\n/put 2\n/connect Adm2\n/put 3\n" +
            ftxCaseScript(cases) +
            "mp_timelimit 62\n/advance 20\nz_timeleft\n"
            "/cmd 2 say timeleft\n/cmd 2 say nextmap\n/cmd 2 say whoisadmin\n",
        {"--maxclients", "12"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // 62 minutes less the 20 seconds and the first frames.
    EXPECT_EQ(run.finCountStartingWith("console| (zORv) Map will change in 01:01:3"), 1)
        << run.ftxAll();
    // The z_serverip answer built from ip and port appears once in the talk area.
    EXPECT_EQ(run.finCountLines("talk| " + ip + "10.0.0.1:27015"), 1) << run.ftxAll();

    // A player's timeleft is answered by the game; his nextmap reaches everybody three ways.
    EXPECT_EQ(run.fvtxChannel("client 2 command"), tstLines{"timeleft"}) << run.ftxAll();
    // The player's timeleft goes to the game as a command, and the mod writes no map answer to his
    // console.
    EXPECT_FALSE(run.fboChannelMentions("client 2 console", "Map ")) << run.ftxAll();
    // The nextmap chat line still reaches the game as an ordinary say.
    const int said = run.finFind("game| ClientCommand 2 \"say\" argc 2 args \"nextmap\"");
    EXPECT_GE(said, 0) << run.ftxAll();
    EXPECT_EQ(run.finCountLines("talk| (zORv) The next map will be de_dust"), 2) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("client 2 console| (zORv) The next map will be de_dust"))
        << run.ftxAll();
    // whoisadmin: the list to the speaker, the count to everybody.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("client 2 console"),
                                {"(zORv) List of available admins:", "", "  Name: Adm1",
                                 "  Name: Adm2", "", "(zORv) There are 2 admins in game."}))
        << run.ftxAll();
    // The screen text of the count, with its double space, is exactly 79 characters, the length
    // the screen keeps.
    const std::string count =
        "(zORv) There are 2 admins  in game. For the list, type z_whoisadmin in console.";
    EXPECT_EQ(count.size(), 79u);
    EXPECT_EQ(run.finCountLines("hud| x=0.0198975 y=0.839966 effect=0 colour1=0,255,0,0 "
                                "colour2=0,255,0,0 fadein=2 fadeout=2 hold=7 channel=2 text=\"" +
                                count + "\""),
              1)
        << run.ftxAll();
    // The speaker's console gets the list but not the screen sentence.
    EXPECT_FALSE(run.fboChannelMentions("client 2 console", "For the list")) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(vclFolder.fvtxLogMessages(ctxGeneralLog), {count}))
        << vclFolder.ftxReadFile(ctxGeneralLog);
}

// A talk-area text that holds a "%" goes as the argument of a plain "%s", so the client shows
// it as it stands.
TEST_F(AdminCommands, TalkTextsWithAFormatSignGoAsTheArgumentOfAPlainFormat) {
    const std::string ip = "(zORv) The servers IP address is ";
    // The second net_address holds format signs, so z_serverip's talk text carries them.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Bob\n/put 1\nnet_address 192.0.2.1:27016\nz_serverip\n"
        "net_address %s%n%d:1\nz_serverip\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // The development server shows a talk text as the client formats it: a "%s" without an
    // argument shows nothing.
    EXPECT_EQ(run.finCountLines("talk| " + ip + "192.0.2.1:27016"), 1) << run.ftxAll();
    // The format signs come through as they stand, so the text was an argument and not the format.
    EXPECT_EQ(run.finCountLines("talk| " + ip + "%s%n%d:1"), 1) << run.ftxAll();
}

// The reloads print their reports to the caller and the log; the user reports show a password
// only to the player himself; the dump goes to the log.
TEST_F(AdminCommands, UserAdministrationReloadsAndReports) {
    // The third line of users.cfg is not a valid security line, so a reload warns about it.
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg",
                           "\"STEAM_0:0:7\" \"Adm2\" \"pw2\" \"2\"\n\"\" \"Oppy\" \"\" \"o\"\n"
                           "bad line\n");
    // z_loadipbanlist -help runs the load instead of printing a usage, and the warning on the bad
    // users line shows stars in place of its text.
    const std::vector<tstReplyCase> cases = {
        {"z_userinfo -help", {"(zORv) Usage: z_userinfo < userid >"}},
        {"z_userinfo", {"(zORv) Missing or invalid user id!"}},
        {"z_userinfo abc", {"(zORv) Missing or invalid user id!"}},
        {"z_userinfo 9", {"(zORv) No user found with the specified user id of 9"}},
        {"z_dumpuserinfo -help", {"(zORv) Usage: z_dumpuserinfo"}},
        {"z_dumpuserinfo",
         {"(zORv) Sending Access Info to cstrike\\zorv\\logs\\general.log ... ",
          "(zORv) Completed."}},
        {"z_loadipbanlist -help",
         {"(zORv) Loading ip ban list from file:", "cstrike\\zorv\\ipbanlist.cfg",
          "(zORv) IP ban load completed."}},
        {"z_loadusers",
         {"(zORv) Loading security information from file:", "  cstrike\\zorv\\users.cfg",
          "** WARNING: security line not valid! ", "  ****",
          "(zORv) Security file load completed."}},
        {"z_loadconnmsg",
         {"(zORv) Loading user connection message from file:", "  cstrike\\zorv\\connmsg.txt",
          "(zORv) User connection message load completed."}},
        {"z_loadpopupmsg",
         {"(zORv) Loading popup message list from file:", "  cstrike\\zorv\\popupmsg.txt",
          "(zORv) Popup message load completed."}},
    };
    // "2x" from the server console reads user id 2; Adm2 asks about Bob and then himself, and Bob
    // asks z_myuserinfo for help.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Adm2 steamid=STEAM_0:0:7 zorv_pw=pw2\n/put 1\n"
        "/connect Bob zorv_pw=bobs\n/put 2\n" +
        ftxCaseScript(cases) +
        "z_userinfo 2x\n/cmd 1 z_userinfo 2\n/cmd 1 z_myuserinfo\n/cmd 2 z_myuserinfo -help\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // A password is shown to its owner alone, not even to the server console.
    const tstLines bobReport = {"(zORv) User Information", "", "  User Name .. \"Bob\"",
                                "  Steam Id ... STEAM_0:0:2", "  User Id .... 2"};
    // The server console's report on Bob has no password line between the name and the Steam id.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"), bobReport)) << run.ftxAll();
    const tstLines adm2 = run.fvtxChannel("client 1 console");
    EXPECT_TRUE(fboHoldsInOrder(adm2, {"  User Name .. \"Bob\"", "  Steam Id ... STEAM_0:0:2"}))
        << run.ftxAll();
    // Adm2's own report shows his password and his access levels.
    EXPECT_TRUE(
        fboHoldsInOrder(adm2, {"  User Name .. \"Adm2\"", "  Password ... \"pw2\"",
                               "  Steam Id ... STEAM_0:0:7", "  User Id .... 1", "  ping ....... 0",
                               "  Is SrvOp ... no", "  Is Admin1 .. no", "  Is Admin2 .. yes"}))
        << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("console", "bobs")) << run.ftxAll();
    EXPECT_FALSE(run.fboChannelMentions("console", "bobs")) << run.ftxAll();
    // Bob's zorv_pw never reaches Adm2's console.
    EXPECT_FALSE(fboMentions(adm2, "bobs")) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("client 2 console| (zORv) Usage: z_myuserinfo")) << run.ftxAll();

    const tstLines log = vclFolder.fvtxLogMessages(ctxGeneralLog);
    // The dump in the log shows the password as four stars.
    EXPECT_TRUE(fboHoldsInOrder(log, {"BEGIN Access Info Dump", "", "  Steam Id  : STEAM_0:0:7",
                                      "  UserName  : Adm2", "  Password  : ****"}))
        << vclFolder.ftxReadFile(ctxGeneralLog);
    // Adm2's password does not appear anywhere in the general log.
    EXPECT_EQ(vclFolder.ftxReadFile(ctxGeneralLog).find("pw2"), std::string::npos)
        << vclFolder.ftxReadFile(ctxGeneralLog);
    EXPECT_TRUE(fboHoldsInOrder(
        log, {"(zORv) Loading ip ban list from file:", "cstrike\\zorv\\ipbanlist.cfg"}))
        << vclFolder.ftxReadFile(ctxGeneralLog);
    // Two completions of the security load are logged; z_loadusers gives one of them.
    EXPECT_EQ(finCount(log, "(zORv) Security file load completed."), 2)
        << vclFolder.ftxReadFile(ctxGeneralLog);
}

// With the system and admin sounds on: z_adminspeak plays a sound from a player, each slap
// plays its hand or bitch sound, and a planted bomb beeps faster as its fuse runs down, then
// slays its carrier.
TEST_F(AdminCommands, AdminSoundsSlapSoundsAndTheBombsBeeps) {
    // System and admin sounds are enabled and switched on before the map change; the three
    // z_adminspeak calls give a valid play, a bad user id and an unknown sound.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Alice\n/put 1\n/connect Bob\n/put 2\n"
        "z_sounds system enabled\nz_sounds system on\nz_sounds admin enabled\nz_sounds admin on\n"
        "changelevel de_dust\n/frames 3\n"
        "z_adminspeak 2 gong\nz_adminspeak abc gong\nz_adminspeak 2 siren2\n"
        "z_slap 2 bitch\nz_slap 1 hard 2\n/advance 3\n"
        "echo bomb\nz_timebomb 1 20\n/advance 21\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // With "abc" the emitting line is printed before the user id is refused; siren2 gets the
    // refusal, the usage and the list of sound commands.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("console"),
                                {"(zORv) Emitting sound zorv/gong.wav from user id 2.",
                                 "(zORv) Emitting sound zorv/gong.wav from user id abc.",
                                 "(zORv) Cannot emit sound. Invalid user id.",
                                 "(zORv) The sound command specified is not valid.",
                                 "(zORv) Usage: z_adminspeak < userid > < \"sound_command\" >", "",
                                 "(zORv) Sound Command List ...", "  gong", "  siren"}))
        << run.ftxAll();
    const std::string tail = "\" volume 1 attenuation 0.8 flags 0 pitch 100";
    // The gong plays once, on channel 5, from entity 2.
    EXPECT_EQ(run.finCountLines("sound| entity 2 channel 5 \"zorv/gong.wav" + tail), 1)
        << run.ftxAll();
    // The bitch slap on entity 2 plays slap3 on channel 2.
    EXPECT_EQ(run.finCountLines("sound| entity 2 channel 2 \"zorv/slap3.wav" + tail), 1)
        << run.ftxAll();
    // The two hard slaps on entity 1 each play a slap sound.
    EXPECT_EQ(run.finCountStartingWith("sound| entity 1 channel 2 \"zorv/slap"), 2) << run.ftxAll();

    // The beeps after the plant sound: never slower, from the third kind to the fifth.
    const int bomb = run.finFind("console| bomb");
    // Stops before the scan if the echo marking the bomb section is missing.
    ASSERT_GE(bomb, 0) << run.ftxAll();
    std::vector<int> beeps;
    bool planted = false;
    // Only lines after the echo are scanned, so slap sounds cannot count as beeps.
    for (std::size_t at = static_cast<std::size_t>(bomb); at < run.vtxLines.size(); ++at) {
        const std::string& line = run.vtxLines[at];
        if (line == "sound| entity 1 channel 5 \"zorv/c4_plant.wav" + tail) planted = true;
        const std::string beep = "sound| entity 1 channel 5 \"zorv/c4_beep";
        // The character after the prefix is the beep's kind: "c4_beep3.wav" gives 3.
        if (line.rfind(beep, 0) == 0) beeps.push_back(line[beep.size()] - '0');
    }
    EXPECT_TRUE(planted) << run.ftxAll();
    ASSERT_FALSE(beeps.empty()) << run.ftxAll();
    EXPECT_EQ(beeps.front(), 3);
    EXPECT_EQ(beeps.back(), 5);
    // Kinds sorted upwards means the beeps never step back to a slower kind.
    EXPECT_TRUE(std::is_sorted(beeps.begin(), beeps.end())) << run.ftxAll();
    // At least 15 beeps over the 20-second fuse.
    EXPECT_GE(beeps.size(), 15u) << run.ftxAll();
    EXPECT_TRUE(
        fboHoldsInOrder(run.fvtxChannel("client 1 talk"), {"You were killed by the timebomb!"}))
        << run.ftxAll();
    // The carrier is killed exactly once when the fuse runs out.
    EXPECT_EQ(run.finCountLines("game| ClientKill 1"), 1) << run.ftxAll();
}

}  // namespace
