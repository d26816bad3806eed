// The command table with the library linked in and driven by the simulated engine: the
// catalogue as the engine sees it after start-up, the table's own refusals, the listings, locks
// and per-command settings, the parse state a dispatch leaves, and the handlers' shared helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "commands/command_catalogue.h"
#include "commands/command_helpers.h"
#include "commands/command_table.h"
#include "commands/commands.h"
#include "hooks/library_entry.h"
#include "players/player_slots.h"
#include "players/security.h"
#include "program/program.h"
#include "services/sound_lists.h"
#include "tests/e2e/allocation_count.h"
#include "tests/e2e/hud_line.h"
#include "tests/e2e/inprocess_server.h"
#include "tests/support/locked_commands.h"
#include "weapons/weapon_table.h"

namespace {

// The general log's messages, stamps taken off; continuation lines stay as they are.
tstLines fvtxGeneralLog() {
    tstLines messages;
    std::ifstream file("cstrike/zorv/logs/general.log");
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t stamp = line.find(" :: ");
        messages.push_back(stamp == std::string::npos ? line : line.substr(stamp + 4));
    }
    return messages;
}

void fvoClearGeneralLog() {
    std::ofstream("cstrike/zorv/logs/general.log", std::ios::trunc);
}

void fvoNoop(edict_t*, const std::string*, std::string) {}

int finCatalogueRows() {
    return static_cast<int>(fspCatalogue().size());
}

const std::string ctxFooter = "(zORv) End of List. Press <pgup>/<pgdn> to view.";

class CommandTable : public tclInProcessTest {
protected:
    static void SetUpTestSuite() {
        fvoStartServer({.vtxFolderName = "zorv-commands"});
        if (HasFatalFailure()) return;
        vinAlice = finJoin("Alice");
        ASSERT_EQ(vinAlice, 1) << ftxCaptured();
    }

    void SetUp() override {
        tclInProcessTest::SetUp();
        fvoClearGeneralLog();
    }

    static edict_t* fptAlice() { return fptEdict(vinAlice); }

    static inline int vinAlice = 0;
};

// The table after start-up: the catalogue's commands in its order, of which the 120 for either
// console reach the engine in that order, and only z_gamemode disabled.
TEST_F(CommandTable, TheCatalogueStandsInTheTableAndItsConsoleWordsAreRegisteredInOrder) {
    ASSERT_EQ(vclCommand.vinNumCommands, finCatalogueRows());
    std::vector<std::string> console;
    int byWhere[4] = {};
    int byAccess[6] = {};
    for (int index = 0; index < vclCommand.vinNumCommands; ++index) {
        const tst_Cmd& entry = vclCommand.vstCmds[index];
        SCOPED_TRACE(entry.vtxName);
        ASSERT_TRUE(entry.vinWhere >= 0 && entry.vinWhere <= 3);
        ASSERT_TRUE(entry.vinAccess >= 0 && entry.vinAccess <= 5);
        ++byWhere[entry.vinWhere];
        ++byAccess[entry.vinAccess];
        if (entry.vinWhere == cinWhereEither) console.push_back(entry.vtxName);
        EXPECT_EQ(entry.vboEnabled, entry.vtxName != "z_gamemode");
        EXPECT_FALSE(entry.vboLocked);
        EXPECT_TRUE(std::all_of(entry.vtxName.begin(), entry.vtxName.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        }));
    }
    EXPECT_EQ(vclSimEngine.vclConsole.fvtxLibraryCommands(), console);
    EXPECT_EQ(std::vector<int>(byWhere, byWhere + 4), (std::vector<int>{120, 0, 1, 18}));
    EXPECT_EQ(std::vector<int>(byAccess, byAccess + 6), (std::vector<int>{18, 0, 30, 58, 0, 33}));
    const std::pair<int, const char*> rows[] = {
        {0, "botteam"},        {5, "botyell"},          {17, "headshot"}, {18, "z_enforceclanteam"},
        {38, "z_gamemode"},    {99, "z_famasgalilwar"}, {125, "z_help"},  {131, "z_myuserinfo"},
        {136, "z_setcommand"}, {138, "z_addzorv"},
    };
    for (const auto& [index, word] : rows) EXPECT_EQ(vclCommand.finFindCommand(word), index);
    EXPECT_EQ(vclCommand.vstCmds[5].vinAccess, cinLevelAdmin2);
}

// Each usage text of the catalogue is what its handler replies: to "-help" where the row says
// the handler answers it, else to a call the handler refuses. A chat word's handler shows the
// usage of its console word.
TEST_F(CommandTable, EveryHandlerRepliesTheUsageOfItsRow) {
    // The calls that a handler without the "-help" test refuses with its usage.
    const std::pair<std::string, const char*> refusedCalls[] = {
        {"z_adminspeak", "z_adminspeak"},
        // Refused only with a bot system loaded: the end-to-end suite shows it.
        {"z_autobalancebots", nullptr},
    };
    // What follows the usage: the admin sounds, the range of humans.
    const std::string followedByMore[] = {"z_adminspeak", "z_maxhumans"};
    const int gameMode = vclCommand.finFindCommand("z_gamemode");
    ASSERT_TRUE(vclCommand.fboEnableCommand(gameMode));
    int checked = 0;
    for (const tstCatalogueRow& row : fspCatalogue()) {
        SCOPED_TRACE(row.vtxWord);
        std::string usage = row.vtxUsage;
        if (row.vinWhere == cinWhereChat) {
            for (const tstCatalogueRow& twin : fspCatalogue()) {
                if (twin.vfnHandler == row.vfnHandler && twin.vinWhere != cinWhereChat) {
                    usage = twin.vtxUsage;
                }
            }
        }
        std::string line = std::string(row.vtxWord) + " -help";
        if (!row.vboAnswersHelp) {
            if (usage.empty()) continue;
            const auto refused =
                std::find_if(std::begin(refusedCalls), std::end(refusedCalls),
                             [&](const auto& call) { return call.first == row.vtxWord; });
            ASSERT_NE(refused, std::end(refusedCalls)) << "a usage without a call that shows it";
            if (refused->second == nullptr) continue;
            line = refused->second;
        }
        ASSERT_FALSE(usage.empty()) << "a handler that answers -help without a usage text";
        tstLines expected;
        std::size_t start = 0;
        for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos;
             start = end + 1) {
            expected.push_back(usage.substr(start, end - start));
        }
        ASSERT_EQ(start, usage.size()) << "a usage text that does not end its last line";
        vtxCaptured.clear();
        std::string channel = "console";
        if (row.vinWhere == cinWhereServer || row.vinWhere == cinWhereEither) {
            vclSimEngine.vclConsole.fvoExecuteLine(line);
        } else {
            vclServer.fboClientCommand(vinAlice,
                                       row.vinWhere == cinWhereChat ? "say " + line : line);
            channel = "client 1 console";
        }
        tstLines replied = fvtxChannel(channel);
        if (std::find(std::begin(followedByMore), std::end(followedByMore), row.vtxWord) !=
                std::end(followedByMore) &&
            replied.size() > expected.size()) {
            replied.resize(expected.size());
        }
        EXPECT_EQ(replied, expected) << ftxCaptured();
        ++checked;
    }
    EXPECT_GT(checked, 0);
    ASSERT_TRUE(vclCommand.fboDisableCommand(gameMode));
}

// A second fill refuses every row as a duplicate, changes nothing but disabling z_gamemode
// again, and reports the failure.
TEST_F(CommandTable, ASecondFillRefusesEveryRowAndKeepsTheTable) {
    const int gameMode = vclCommand.finFindCommand("z_gamemode");
    ASSERT_TRUE(vclCommand.fboEnableCommand(gameMode));
    EXPECT_FALSE(vclCommand.fboAddAllCommands());
    EXPECT_EQ(vclCommand.vinNumCommands, finCatalogueRows());
    EXPECT_FALSE(vclCommand.fboIsEnabled(gameMode));
    const tstLines log = fvtxGeneralLog();
    EXPECT_EQ(
        std::count(log.begin(), log.end(),
                   "(zORv) WARNING: An attempt was made to add the same command more than once"),
        finCatalogueRows());
    EXPECT_EQ(std::count(log.begin(), log.end(), "       The duplicate command is: z_addzorv"), 1);
    EXPECT_EQ(vclSimEngine.vclConsole.fvtxLibraryCommands().size(), 120u);
}

// The table's own refusals, on a table of its own: a missing handler before everything else,
// then a full table, then a duplicate; client and chat words never reach the engine.
TEST_F(CommandTable, AddingRefusesAMissingHandlerAFullTableAndADuplicate) {
    auto table = std::make_unique<tclCommand>();
    EXPECT_EQ(table->finAddCommand("x_one", &fvoNoop, cinWhereChat, cinLevelClan), 0);
    EXPECT_EQ(table->finAddCommand("x_one", &fvoNoop, cinWhereClient, cinLevelPublic), -1);
    EXPECT_EQ(table->vstCmds[0].vinWhere, cinWhereChat);
    EXPECT_EQ(table->vstCmds[0].vinAccess, cinLevelClan);
    for (int index = 1; index < cinMaxCommands; ++index) {
        ASSERT_EQ(table->finAddCommand("x_" + std::to_string(index), &fvoNoop, cinWhereClient,
                                       cinLevelSrvOp),
                  index);
    }
    EXPECT_TRUE(table->fboIndexValid(cinMaxCommands - 1));
    EXPECT_EQ(table->finAddCommand("x_full", &fvoNoop, cinWhereEither, cinLevelPublic), -1);
    EXPECT_EQ(table->finAddCommand("x_one", nullptr, cinWhereEither, cinLevelPublic), -1);
    EXPECT_EQ(table->vinNumCommands, 140);
    EXPECT_FALSE(vclSimEngine.vclConsole.fboHasCommand("x_full"));
    EXPECT_FALSE(vclSimEngine.vclConsole.fboHasCommand("x_one"));
    // A fresh entry is enabled and unlocked whatever its level.
    EXPECT_TRUE(table->vstCmds[1].vboEnabled);
    EXPECT_FALSE(table->vstCmds[1].vboLocked);
    EXPECT_EQ(fvtxGeneralLog(),
              (tstLines{
                  "(zORv) WARNING: An attempt was made to add the same command more than once",
                  "       The duplicate command is: x_one",
                  "(zORv) WARNING: The internal command count has reached its maximum",
                  "       The command is: x_full",
                  "(zORv) ERROR: The command function pointer is NULL",
                  "       The command is: x_one",
              }));
}

// Look-ups and tests at their bounds.
TEST_F(CommandTable, LookUpsAndSettersAnswerAtTheirBounds) {
    const int help = vclCommand.finFindCommand("z_help");
    EXPECT_EQ(vclCommand.finFindCommand(""), -1);
    EXPECT_EQ(vclCommand.finFindCommand("Z_HELP"), -1);
    EXPECT_FALSE(vclCommand.fboIndexValid(vclCommand.vinNumCommands));
    EXPECT_FALSE(vclCommand.fboIndexValid(-1));
    EXPECT_FALSE(vclCommand.fboIsChatCommand(finCatalogueRows()));
    EXPECT_TRUE(vclCommand.fboIsChatCommand(0));
    EXPECT_FALSE(vclCommand.fboSetEnabled(finCatalogueRows(), false));
    EXPECT_FALSE(vclCommand.fboSetLockedByName("Z_FF", true));
    EXPECT_FALSE(vclCommand.fboSetAccess(help, 6));
    EXPECT_FALSE(vclCommand.fboSetAccess(help, -1));
    EXPECT_EQ(vclCommand.ftxGetAccessName(help), "Public");
    EXPECT_EQ(vclCommand.ftxGetAccessName(-1), "Unkmown");
    const std::pair<int, const char*> names[] = {{0, "SrvOp"}, {1, "Admin1"}, {2, "Admin2"},
                                                 {3, "Clan"},  {4, "Guest"},  {5, "Public"}};
    for (const auto& [level, name] : names) {
        ASSERT_TRUE(vclCommand.fboSetAccess(help, level));
        EXPECT_EQ(vclCommand.ftxGetAccessName(help), name);
    }
}

// The help lists after start-up: enabled entries of exactly the level, of the kind's places.
TEST_F(CommandTable, EachListHoldsTheEnabledCommandsOfExactlyItsLevelAndKind) {
    struct tstList {
        int vinLevel;
        int vinKind;
        const char* vtxHeader;
        int vinCount;
    };
    const tstList lists[] = {
        {cinLevelPublic, cinListSay, "(zORv) List of public say commands...", 17},
        {cinLevelPublic, cinListClient, "(zORv) List of public client commands...", 16},
        {cinLevelGuest, cinListClient, "(zORv) List of guest client commands...", 0},
        {cinLevelClan, cinListClient, "(zORv) List of clan client commands...", 58},
        {cinLevelAdmin1, cinListClient, "(zORv) List of admin1 client commands...", 0},
        {cinLevelAdmin2, cinListClient, "(zORv) List of admin2 client commands...", 28},
        {cinLevelSrvOp, cinListAny, "(zORv) List of srvop server or client commands...", 18},
    };
    for (const tstList& list : lists) {
        SCOPED_TRACE(list.vtxHeader);
        vtxCaptured.clear();
        fvoClearGeneralLog();
        vclCommand.fvoListCommands(nullptr, list.vinLevel, list.vinKind);
        const tstLines console = fvtxChannel("console");
        ASSERT_EQ(console.size(), static_cast<std::size_t>(list.vinCount) + 3) << ftxCaptured();
        EXPECT_EQ(console[0], "");
        EXPECT_EQ(console[1], list.vtxHeader);
        EXPECT_EQ(console.back(), ctxFooter);
        for (std::size_t i = 2; i + 1 < console.size(); ++i) {
            EXPECT_EQ(console[i].substr(0, 2), "  ");
        }
        // The log holds each line as it was replied, the blank-led ones included.
        EXPECT_EQ(fvtxGeneralLog(), console);
    }
    // The chat lists show the chat words; botyell needs Admin2, so no list holds it.
    vtxCaptured.clear();
    vclCommand.fvoListCommands(fptAlice(), cinLevelPublic, cinListSay);
    const tstLines alice = fvtxChannel("client 1 console");
    EXPECT_EQ(std::count(alice.begin(), alice.end(), "  nextmap"), 1) << ftxCaptured();
    EXPECT_EQ(std::count(alice.begin(), alice.end(), "  botyell"), 0);
}

// Disabled entries leave every list, locked ones stay, and a new level moves an entry.
TEST_F(CommandTable, SettingsMoveEntriesBetweenLists) {
    const int say = vclCommand.finFindCommand("z_say");
    auto listed = [](int level, const std::string& word) {
        vtxCaptured.clear();
        vclCommand.fvoListCommands(nullptr, level, cinListClient);
        const tstLines console = fvtxChannel("console");
        return std::count(console.begin(), console.end(), "  " + word) == 1;
    };
    EXPECT_TRUE(listed(cinLevelClan, "z_say"));
    ASSERT_TRUE(vclCommand.fboSetLockedByName("z_say", true));
    EXPECT_TRUE(listed(cinLevelClan, "z_say"));
    ASSERT_TRUE(vclCommand.fboDisableCommand(say));
    EXPECT_FALSE(listed(cinLevelClan, "z_say"));
    ASSERT_TRUE(vclCommand.fboEnableCommand(say));
    ASSERT_TRUE(vclCommand.fboSetAccess(say, cinLevelPublic));
    EXPECT_FALSE(listed(cinLevelClan, "z_say"));
    EXPECT_TRUE(listed(cinLevelPublic, "z_say"));
    EXPECT_FALSE(listed(cinLevelAdmin2, "z_gamemode"));
    vclCommand.fboSetLockedByName("z_say", false);
    vclCommand.fboSetAccess(say, cinLevelClan);
}

// The lock of the nine setting commands: listed after locking (z_gamemode too, disabled as
// it is), refused at the server console with the lock text, and freed again.
TEST_F(CommandTable, TheSettingCommandsLockListAndUnlock) {
    const tstLines& locked = ctxLockedCommandsListing;
    for (int round = 0; round < 2; ++round) {
        vtxCaptured.clear();
        fvoLockSettingCommands(nullptr, true);
        EXPECT_EQ(fvtxChannel("console"), locked);
    }
    vtxCaptured.clear();
    vclSimEngine.vclConsole.fvoExecuteLine("z_ff 1");
    // The chat word that shows a locked setting is not locked itself.
    vclServer.fboClientCommand(vinAlice, "say botteam");
    EXPECT_EQ(
        fvtxChannel("console"),
        (tstLines{"(zORv) The command has been marked as locked.  to unlock use: z_cmdlock"}));
    // It runs, and reports the bot team to its speaker.
    const tstLines report = fvtxChannel("client 1 console");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].rfind("(zORv) Bots ", 0), 0u) << report[0];
    vtxCaptured.clear();
    fvoLockSettingCommands(fptAlice(), false);
    fvoLockSettingCommands(fptAlice(), false);
    EXPECT_EQ(fvtxChannel("client 1 console"), (tstLines{"(zORv) All commands are now unlocked",
                                                         "(zORv) All commands are now unlocked"}));
    vtxCaptured.clear();
    vclCommand.fvoListLockedCommands(nullptr);
    EXPECT_EQ(fvtxChannel("console"),
              (tstLines{"", "(zORv) The following commands are locked: ", ctxFooter}));
}

// What a console line leaves for the handler: the words lower-cased, the 80 that the engine passes
// of a longer line, the argument line as typed, the dropped words too.
TEST_F(CommandTable, AConsoleLineReachesTheHandlerLowerCasedWithItsArgumentLineAsTyped) {
    vclSimEngine.vclConsole.fvoExecuteLine("Z_Version Some \"Quoted Words\" \"\" TAIL");
    EXPECT_EQ(vclCommand.vinArgc, 5);
    EXPECT_EQ(vclCommand.vtxArgv[0], "z_version");
    EXPECT_EQ(vclCommand.vtxArgv[2], "quoted words");
    EXPECT_EQ(vclCommand.vtxArgv[3], "");
    EXPECT_EQ(vclCommand.vtxArgv[4], "tail");
    EXPECT_EQ(vclCommand.vtxArgs, "Some \"Quoted Words\" \"\" TAIL");
    std::string line = "z_version";
    for (int word = 1; word < 100; ++word) line += " w" + std::to_string(word);
    vclSimEngine.vclConsole.fvoExecuteLine(line);
    EXPECT_EQ(vclCommand.vinArgc, 80);
    EXPECT_EQ(vclCommand.vtxArgv[79], "w79");
    EXPECT_EQ(vclCommand.vtxArgv[80], "");
    EXPECT_EQ(vclCommand.vtxArgs, line.substr(std::string("z_version ").size()));
    vclSimEngine.vclConsole.fvoExecuteLine("z_version");
    EXPECT_EQ(vclCommand.vinArgc, 1);
    EXPECT_EQ(vclCommand.vtxArgs, "");
    EXPECT_EQ(vclCommand.vtxArgv[1], "");
}

// The chat re-split: blanks and quotation marks separate, runs of them once, tabs do not;
// the typed case stays; at most 255 words, the rest of the line dropped.
TEST_F(CommandTable, ASaidLineIsSplitAgainAtBlanksAndQuotationMarks) {
    struct tstSplit {
        const char* vtxLine;
        std::vector<std::string> vtxWords;
        const char* vtxArgs;
    };
    const tstSplit splits[] = {
        {"say z_slap     7", {"z_slap", "7"}, "7"},
        {"say \"  z_Slap \"\"Two\tWords\"  x ", {"z_Slap", "Two\tWords", "x"}, "Two\tWords x"},
        {"say_team \" \" \"", {}, ""},
    };
    for (const tstSplit& split : splits) {
        SCOPED_TRACE(split.vtxLine);
        vclServer.fboClientCommand(vinAlice, split.vtxLine);
        ASSERT_EQ(vclCommand.vinArgc, static_cast<int>(split.vtxWords.size()));
        for (std::size_t i = 0; i < split.vtxWords.size(); ++i) {
            EXPECT_EQ(vclCommand.vtxArgv[i], split.vtxWords[i]);
        }
        EXPECT_EQ(vclCommand.vtxArgv[split.vtxWords.size()], "");
        EXPECT_EQ(vclCommand.vtxArgs, split.vtxArgs);
    }
    std::string line = "say \"";
    for (int word = 0; word < 300; ++word) line += " \"w" + std::to_string(word);
    vclServer.fboClientCommand(vinAlice, line);
    EXPECT_EQ(vclCommand.vinArgc, 255);
    EXPECT_EQ(vclCommand.vtxArgv[254], "w254");
    EXPECT_EQ(vclCommand.vtxArgs.substr(vclCommand.vtxArgs.size() - 9), "w253 w254");
}

// A muted speaker's say lines are swallowed unlogged, his empty say passes; an invalid client
// is answered on the server console and reaches the game.
TEST_F(CommandTable, AMutedSpeakerAndAnInvalidClient) {
    ASSERT_TRUE(vclPlayerSlot.fboSetMuted(finUserId(vinAlice), true, ""));
    vclServer.fboClientCommand(vinAlice, "say z_help");
    vclServer.fboClientCommand(vinAlice, "say_team hello");
    vclServer.fboClientCommand(vinAlice, "say");
    ASSERT_TRUE(vclPlayerSlot.fboSetMuted(finUserId(vinAlice), false, ""));
    EXPECT_EQ(fvtxChannel("game"), (tstLines{"ClientCommand 1 \"say\" argc 1 args \"\""}));
    EXPECT_TRUE(fvtxGeneralLog().empty());

    // A client whose name went empty, as its information change told the game.
    vtxCaptured.clear();
    const auto rename = [](int index, const std::string& name) {
        vclSimEngine.vclEdicts.fptClient(index)->vclInfo.fvoSet("name", name);
        edict_t* entity = fptEdict(index);
        vclSimEngine.vstGameTable.pfnClientUserInfoChanged(
            entity, vclSimEngine.vstEngineTable.pfnGetInfoKeyBuffer(entity));
    };
    rename(vinAlice, "");
    vclServer.fboClientCommand(vinAlice, "z_help me");
    rename(vinAlice, "Alice");
    EXPECT_EQ(fvtxChannel("console"), (tstLines{"(zORv) ERROR: The client is invalid.",
                                                "       Command Line is: z_help me"}));
    EXPECT_TRUE(fvtxChannel("client 1 console").empty());
    EXPECT_EQ(fvtxChannel("game"),
              (tstLines{"ClientUserInfoChanged 1 with its own information, name \"\"",
                        "ClientCommand 1 \"z_help\" argc 2 args \"me\"",
                        "ClientUserInfoChanged 1 with its own information, name \"Alice\""}));
}

// A one-word chat line that names a public sound plays it from the speaker, who is told so;
// a silenced speaker gets nothing played and nothing said; the line reaches the game either way.
TEST_F(CommandTable, AOneWordChatLinePlaysItsPublicSoundUnlessTheSpeakerIsSilenced) {
    // The list is switched on, and precached at the next map start.
    vclSimEngine.vclConsole.fvoExecuteLine("z_sounds public enabled; z_sounds public on");
    vclSimEngine.vclConsole.fvoExecuteLine("changelevel de_dust");
    vclServer.fvoChangeLevelIfPending();
    vtxCaptured.clear();
    vclServer.fboClientCommand(vinAlice, "say hello");
    vclServer.fboClientCommand(vinAlice, "say Hello");
    vclServer.fboClientCommand(vinAlice, "say hello there");
    EXPECT_EQ(fvtxChannel("client 1 console"),
              (tstLines{"(zORv) Emitting sound zorv/hello.wav from user id " +
                        std::to_string(finUserId(vinAlice)) + "."}));
    EXPECT_EQ(fvtxChannel("sound").size(), 1u) << ftxCaptured();
    EXPECT_EQ(fvtxChannel("game").size(), 3u);

    vtxCaptured.clear();
    ASSERT_TRUE(vclPlayerSlot.fboSetSilenced(finUserId(vinAlice), true, ""));
    vclServer.fboClientCommand(vinAlice, "say hello");
    ASSERT_TRUE(vclPlayerSlot.fboSetSilenced(finUserId(vinAlice), false, ""));
    vclPublicSounds.fvoSetOn(false);
    EXPECT_TRUE(fvtxChannel("client 1 console").empty()) << ftxCaptured();
    EXPECT_TRUE(fvtxChannel("sound").empty());
    EXPECT_EQ(fvtxChannel("game").size(), 1u);
}

// The user-id checks of a played sound, each after the line that names sound and id.
TEST_F(CommandTable, ASoundFromAUserIdIsRefusedWithItsReason) {
    struct tstEmit {
        const char* vtxUserId;
        const char* vtxFile;
        const char* vtxRefusal;
    };
    const tstEmit emits[] = {
        {"2", "", "(zORv) Cannot emit sound. Missing sound file."},
        {"", "zorv/gg.wav", "(zORv) Cannot emit sound. Missing user id."},
        {"0", "zorv/gg.wav", "(zORv) Cannot emit sound. Invalid user id."},
        {"x7", "zorv/gg.wav", "(zORv) Cannot emit sound. Invalid user id."},
        {"99", "zorv/gg.wav", "(zORv) Cannot emit sound. Player does not exist or is dead."},
    };
    for (const tstEmit& emit : emits) {
        vtxCaptured.clear();
        EXPECT_FALSE(fboEmitSoundFromUser(nullptr, emit.vtxUserId, emit.vtxFile));
        EXPECT_EQ(fvtxChannel("console"),
                  (tstLines{std::string("(zORv) Emitting sound ") + emit.vtxFile +
                                " from user id " + emit.vtxUserId + ".",
                            emit.vtxRefusal}));
    }
}

// The announcement: the status HUD text and the log cut to 79 characters, the caller gets the
// whole text.
TEST_F(CommandTable, AnAnnouncementIsCutForTheHudAndTheLogButNotForTheCaller) {
    const std::string text(100, 'a');
    fvoAnnounce(fptAlice(), text);
    const tstLines hud = fvtxChannel("hud");
    ASSERT_EQ(hud.size(), 1u) << ftxCaptured();
    tstHudFields fields;
    ASSERT_TRUE(fboReadHudLine(hud[0], fields));
    EXPECT_EQ(fields.vtxText, text.substr(0, 79));
    EXPECT_EQ(fields.vinChannel, 2);
    EXPECT_EQ(fvtxGeneralLog(), (tstLines{text.substr(0, 79)}));
    EXPECT_EQ(fvtxChannel("client 1 console"), (tstLines{text}));
}

// Whom the restrictions concern, by the ban-target mask; the announcement after a weapon-rule
// command reaches the HUD, the log and the caller; a connecting human reads both lines, the
// war mode without the tag.
TEST_F(CommandTable, TheWeaponRestrictionsAreToldByTheirTargets) {
    const std::pair<std::uint16_t, const char*> texts[] = {
        {63, "Weapon restrictions enforced on: everyone including all bots"},
        {3, "Weapon restrictions enforced on: bots humans"},
        {36, "Weapon restrictions enforced on: clan worldteam"},
        {0, "Weapon restrictions are not enforced on anyone"},
    };
    for (const auto& [mask, text] : texts) {
        vclWeapon.fvoSetGlobalWeaponBanFlag(mask);
        EXPECT_EQ(ftxWeaponRestrictionText(), text);
    }
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    vclWeapon.fvoSetKnifeWar();
    const std::string warMode = vclWeapon.ftxGetWarModeText();
    ASSERT_FALSE(warMode.empty());
    const std::string restricted = "(zORv) Weapon restrictions enforced on: bots";
    fvoAnnounceWeaponRestrictions(nullptr);
    EXPECT_EQ(fvtxChannel("console"), (tstLines{restricted, "(zORv) " + warMode}));
    EXPECT_EQ(fvtxGeneralLog(), (tstLines{restricted, ("(zORv) " + warMode).substr(0, 79)}));
    const tstLines hud = fvtxChannel("hud");
    ASSERT_EQ(hud.size(), 2u) << ftxCaptured();
    tstHudFields status;
    tstHudFields center;
    ASSERT_TRUE(fboReadHudLine(hud[0], status) && fboReadHudLine(hud[1], center));
    EXPECT_EQ(status.vinChannel, 2);
    EXPECT_EQ(status.vtxText, restricted);
    EXPECT_EQ(center.vinChannel, 1);
    EXPECT_EQ(center.vtxText, ("(zORv) " + warMode).substr(0, 79));

    vtxCaptured.clear();
    const int joined = finJoin("Carol");
    ASSERT_NE(joined, 0) << ftxCaptured();
    const tstLines console = fvtxChannel("client " + std::to_string(joined) + " console");
    const auto at = std::find(console.begin(), console.end(), restricted);
    ASSERT_NE(at, console.end()) << ftxCaptured();
    ASSERT_NE(at + 1, console.end());
    EXPECT_EQ(*(at + 1), warMode);
    vclServer.fboDisconnect(joined);
    vclWeapon.fvoSetRegularWar();
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetNone);
}

// A console line is read into the table's own words: beyond the copy of the argument line
// that the handler gets, a dispatch allocates nothing per word, found or not, even for words
// too long to fit inside a text of their own. The handler's own answer costs the same with and
// without the words.
TEST_F(CommandTable, ADispatchAllocatesNothingPerWord) {
    std::string words;
    for (int word = 0; word < 10; ++word)
        words += " a_word_longer_than_sixteen_" + std::to_string(word);
    auto allocations = [](const std::string& line) {
        vclSimEngine.vclConsole.fvoSetArgs(line);
        fboDispatchClientCommand(fptAlice());
        const long before = finAllocations();
        fboDispatchClientCommand(fptAlice());
        return finAllocations() - before;
    };
    for (const std::string command : {"z_version", "cl_probe"}) {
        SCOPED_TRACE(command);
        const long bare = allocations(command);
        EXPECT_LE(allocations(command + words) - bare, 1);
        EXPECT_EQ(vclCommand.vinArgc, 11);
    }
}

// A table of the test's own whose server word reaches the engine, which keeps the word once
// registered: the case has a server of its own, so no other case meets the word.
class OwnCommandTable : public tclInProcessTest {
protected:
    void SetUp() override {
        tclInProcessTest::SetUp();
        fvoStartServer({.vtxFolderName = "zorv-own-table"});
        if (HasFatalFailure()) return;
        vinAlice = finJoin("Alice");
        ASSERT_EQ(vinAlice, 1) << ftxCaptured();
    }

    void TearDown() override { TearDownTestSuite(); }

    int vinAlice = 0;
};

// The refusals that no catalogue row can meet (none is for the server console only, and the
// engine hands the server console only registered words).
TEST_F(OwnCommandTable, EachPathRefusesAWordOfTheWrongPlaceWithItsOwnText) {
    edict_t* const alice = fptEdict(vinAlice);
    auto table = std::make_unique<tclCommand>();
    const std::pair<const char*, int> entries[] = {
        {"x_srv", cinWhereServer}, {"x_cli", cinWhereClient}, {"x_chat", cinWhereChat}};
    for (const auto& [word, where] : entries) {
        ASSERT_GE(table->finAddCommand(word, &fvoNoop, where, cinLevelPublic), 0);
    }
    struct tstRefusal {
        const char* vtxLine;
        int vinSource;
        const char* vtxChannel;
        tstLines vtxReplies;
        bool vboConsumed;
    };
    const tstRefusal refusals[] = {
        {"x_cli a",
         cinSourceServerConsole,
         "console",
         {"(zORv) This command can only be executed from the client console.",
          "       Command Line: x_cli a"},
         false},
        {"x_none a",
         cinSourceServerConsole,
         "console",
         {"(zORv) ERROR: The command function was not found.", "       Command Line: x_none a"},
         false},
        {"X_SRV A",
         cinSourceClientConsole,
         "client 1 console",
         {"(zORv) This command can only be executed from the server console.",
          "       Command Line is : x_srv A"},
         true},
        {"say x_srv  a",
         cinSourceClientConsole,
         "client 1 console",
         {"(zORv) WARNING: This command cannot be executed from the client console.",
          "       Command Line is: x_srv a"},
         true},
        {"say x_chat", cinSourceClientConsole, "client 1 console", {}, false},
    };
    for (const tstRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.vtxLine);
        vtxCaptured.clear();
        vclSimEngine.vclConsole.fvoSetArgs(refusal.vtxLine);
        const bool consumed = table->fboDispatch(
            refusal.vinSource == cinSourceServerConsole ? nullptr : alice, refusal.vinSource);
        EXPECT_EQ(fvtxChannel(refusal.vtxChannel), refusal.vtxReplies);
        EXPECT_EQ(consumed, refusal.vboConsumed);
    }
    vtxCaptured.clear();
    vclSimEngine.vclConsole.fvoSetArgs("x_cli b");
    table->fvoParseArguments();
    EXPECT_FALSE(table->fboExecuteCommand(nullptr, 1));
    EXPECT_FALSE(table->fboExecuteCommand(nullptr, 3));
    EXPECT_EQ(
        fvtxChannel("console"),
        (tstLines{"(zORv) WARNING: This command cannot be executed from the server console.",
                  "       Command Line is: x_cli b", "(zORv) ERROR: The command index is invalid.",
                  "       Command Line  is: x_cli b", "       Command index is: 3"}));
}

// A row that the table refuses at start-up: the fill goes on with every later row, one index
// lower, and the start-up warns on the server console.
class CommandFill : public tclInProcessTest {
protected:
    void TearDown() override { TearDownTestSuite(); }
};

TEST_F(CommandFill, ARefusedRowLeavesTheOthersAndWarnsAtStartUp) {
    fvoResetProgram();
    // Client-console only, so the engine has not heard of it when the fill comes.
    ASSERT_EQ(vclCommand.finAddCommand("z_help", &fvoNoop, cinWhereClient, cinLevelPublic), 0);
    fvoStartServer({.vtxFolderName = "zorv-command-fill"});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(finCaptured("console| (zORv) WARNING: One or more server commands where not added."),
              1)
        << ftxCaptured();
    EXPECT_EQ(vclCommand.vinNumCommands, finCatalogueRows());
    EXPECT_EQ(vclCommand.finFindCommand("botteam"), 1);
    EXPECT_EQ(vclCommand.finFindCommand("z_loadusers"), 126);
    EXPECT_EQ(vclCommand.finFindCommand("z_addzorv"), 138);
    EXPECT_EQ(vclSimEngine.vclConsole.fvtxLibraryCommands().size(), 119u);
    EXPECT_FALSE(vclSimEngine.vclConsole.fboHasCommand("z_help"));
}

}  // namespace
