// The sound lists against the tests' engine: the shared file list and its limits, commands
// and their limits, the three switches, precaching (the engine keeps the very pointer it is
// handed), random picks, the listing, and the map start and time-limit map change driven
// through the game's spawn hook and the engine's change-level hook.
#include "services/sound_lists.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/header_constants.h"
#include "engine/engine_tables.h"
#include "engine/interface_l1.h"
#include "hooks/engine_hooks.h"
#include "hooks/game_hooks.h"
#include "platform/random.h"
#include "sim_test_engine.h"
#include "test_folder.h"

namespace {

// Builds a distinct file name per number, for example 3 gives "test/file3.wav", so that loops can
// fill a list up to its limit with names that never repeat.
std::string ftxFile(int number) {
    return "test/file" + std::to_string(number) + ".wav";
}

// The tests expect the shared file list vclSndFileList to hold nothing when each test starts,
// because several of them expect the first name added to get index 0. The two lists vclList and
// vclOther have different headers but draw on that one file list.
class SoundListsTest : public testing::Test {
protected:
    // The folder is entered before the engine is installed, and TearDown undoes the two steps in
    // the reverse order. The general.log that later checks read is taken from this folder.
    void SetUp() override {
        vclFolder.fvoEnter("zorv_soundlists_");
        vclEngine.fvoInstall();
    }
    void TearDown() override {
        vclEngine.fvoRestore();
        vclFolder.fvoLeave();
    }

    // The names the engine was asked to precache, in order.
    std::vector<std::string> fstPrecachedNames() const {
        // Copies the recorded names into strings so that they are compared by text. The raw
        // entries are still compared as pointers where that matters.
        return {vclEngine.vstPrecachedSounds.begin(), vclEngine.vstPrecachedSounds.end()};
    }

    tclTestFolder vclFolder;
    tclSimTestEngine vclEngine;
    tclSoundCmdList vclList{"[test]"};
    tclSoundCmdList vclOther{"[other]"};
};

// Names are compared exactly, so "misc/shared.wav" and "misc/SHARED.wav" take indexes 0 and 1. A
// second command, or another list, that adds "misc/shared.wav" reuses index 0, so the count stays
// 2.
TEST_F(SoundListsTest, SharedFileListHoldsEachDistinctNameOnceComparedExactly) {
    const int first = vclList.finAddCommand("one");
    EXPECT_TRUE(vclList.fboAddFile(first, "misc/shared.wav"));
    EXPECT_TRUE(vclList.fboAddFile(first, "misc/SHARED.wav"));
    const int second = vclList.finAddCommand("two");
    EXPECT_TRUE(vclList.fboAddFile(second, "misc/shared.wav"));
    vclOther.finAddCommand("three");
    EXPECT_TRUE(vclOther.fboAddFileToCurrent("misc/shared.wav"));

    EXPECT_EQ(vclSndFileList.vinNumFiles, 2);
    EXPECT_EQ(vclSndFileList.finFindFile("misc/shared.wav"), 0);
    EXPECT_EQ(vclSndFileList.finFindFile("misc/SHARED.wav"), 1);
    EXPECT_EQ(vclList.vclCommands[second].vinFileIndex[0], 0);
    EXPECT_EQ(vclOther.vclCommands[0].vinFileIndex[0], 0);
    EXPECT_EQ(vclSndFileList.ftxGetFile(1), "misc/SHARED.wav");
    // Any index outside 0 to count minus one reads as an empty name: here 2, which equals the
    // count, and -1.
    EXPECT_EQ(vclSndFileList.ftxGetFile(2), "");
    EXPECT_EQ(vclSndFileList.ftxGetFile(-1), "");
}

TEST_F(SoundListsTest, SharedFileListRefusesThe211thNameSilentlyAndStillFindsHeldNames) {
    // The pointer to slot 0 is taken before anything is stored. Comparing it after the list is
    // full shows that the names live in fixed storage, which the engine relies on because it keeps
    // the pointers it is handed.
    const char* firstName = vclSndFileList.vtxFiles[0];
    for (int number = 0; number < cinMaxSoundFiles; ++number) {
        // Each new name takes the next index, from 0 up to cinMaxSoundFiles minus one.
        ASSERT_EQ(vclSndFileList.finAddFile(ftxFile(number)), number);
    }
    EXPECT_EQ(vclSndFileList.finAddFile("test/onetoomany.wav"), -1);
    EXPECT_EQ(vclSndFileList.vinNumFiles, cinMaxSoundFiles);
    // Filling the list never moved a stored name.
    EXPECT_EQ(vclSndFileList.vtxFiles[0], firstName);
    EXPECT_STREQ(firstName, ftxFile(0).c_str());

    // A held name is still accepted by a command; a new one is refused, without a word.
    const int command = vclList.finAddCommand("full");
    // ftxFile(209) is one of the names the loop stored, so the full shared list still finds it and
    // hands its index to the command.
    EXPECT_TRUE(vclList.fboAddFile(command, ftxFile(209)));
    EXPECT_FALSE(vclList.fboAddFile(command, "test/onetoomany.wav"));
    EXPECT_EQ(vclList.vclCommands[command].vinNumFiles, 1);
    // Refusals at this level write nothing to the log. Compare this with the warnings written when
    // the command list is full.
    EXPECT_TRUE(vclFolder.fvtxLogMessages("general.log").empty());
}

// A name is refused with -1 if it is empty, if it is cinSoundNameSize characters long (which
// leaves no room for the terminator), or if it holds an embedded NUL. None of these takes a slot,
// so the longest name that fits, cinSoundNameSize minus one characters, still gets index 0.
TEST_F(SoundListsTest, SharedFileListRefusesNamesThatCannotBeStoredWhole) {
    EXPECT_EQ(vclSndFileList.finAddFile(""), -1);
    EXPECT_EQ(vclSndFileList.finAddFile(std::string(cinSoundNameSize, 'a')), -1);
    // These seven bytes hold a NUL, so stored as a C string the name would end after "a".
    EXPECT_EQ(vclSndFileList.finAddFile(std::string("a\0b.wav", 7)), -1);
    const std::string longest(cinSoundNameSize - 1, 'b');
    EXPECT_EQ(vclSndFileList.finAddFile(longest), 0);
    EXPECT_EQ(vclSndFileList.ftxGetFile(0), longest);
    EXPECT_EQ(vclSndFileList.vinNumFiles, 1);
}

// Works on a standalone command. An empty name is refused. Nineteen distinct files go in, then a
// file the command already holds is accepted without a second entry. The twentieth distinct file
// fills the command.
TEST_F(SoundListsTest, CommandTakesTwentyFilesAndTestsTheLimitBeforeTheDuplicate) {
    tclSoundCmd command;
    EXPECT_FALSE(command.fboAddFile(""));
    for (int number = 0; number < cinMaxCommandFiles - 1; ++number) {
        ASSERT_TRUE(command.fboAddFile(ftxFile(number)));
    }
    // A file it holds, while it holds fewer than 20: accepted, no second entry.
    EXPECT_TRUE(command.fboAddFile(ftxFile(3)));
    EXPECT_EQ(command.vinNumFiles, cinMaxCommandFiles - 1);
    EXPECT_TRUE(command.fboAddFile(ftxFile(19)));
    EXPECT_EQ(command.vinNumFiles, cinMaxCommandFiles);

    // Full: a new file is refused before it reaches the shared list, a held one is refused too.
    EXPECT_FALSE(command.fboAddFile(ftxFile(20)));
    EXPECT_EQ(vclSndFileList.vinNumFiles, cinMaxCommandFiles);
    EXPECT_FALSE(command.fboAddFile(ftxFile(3)));
    for (int held = 0; held < cinMaxCommandFiles; ++held) {
        // The shared list started empty and every name was new, so file k took shared index k at
        // position k.
        EXPECT_EQ(command.vinFileIndex[held], held);
    }
}

// Once the command list is full, one more command returns -1, logs a warning, and leaves no
// command current. The next file for "the current command" is then refused with its own warning
// and never reaches the shared list.
TEST_F(SoundListsTest, ListTakes110CommandsThenWarnsAndLeavesNoCommandCurrent) {
    for (int number = 0; number < cinMaxSoundCommands; ++number) {
        ASSERT_EQ(vclList.finAddCommand("cmd" + std::to_string(number)), number);
    }
    EXPECT_EQ(vclList.finAddCommand("cmd110"), -1);
    EXPECT_EQ(vclList.vinCurrentCommand, -1);
    EXPECT_EQ(vclList.vinNumCommands, cinMaxSoundCommands);
    EXPECT_FALSE(vclList.fboAddFileToCurrent("test/late.wav"));
    EXPECT_EQ(vclSndFileList.vinNumFiles, 0);
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"),
              (std::vector<std::string>{
                  "WARNING: Cannot add sound command \"cmd110\". The list is full.",
                  "WARNING: Cannot add sound file \"test/late.wav\". The list is full."}));

    // A name the full list holds is still found and made current.
    EXPECT_EQ(vclList.finAddCommand("cmd7"), 7);
    EXPECT_TRUE(vclList.fboAddFileToCurrent("test/late.wav"));
}

// Command names are compared exactly, so "hello" and "Hello" are two commands at 0 and 1. Adding
// "hello" again returns 0 and makes it current, keeping its file and its disabled switch. "a.wav"
// is not entered twice, so the command ends with a.wav and b.wav.
TEST_F(SoundListsTest, AddingAHeldCommandMakesItCurrentAndKeepsItsFilesAndSwitch) {
    EXPECT_EQ(vclList.finAddCommand("hello"), 0);
    EXPECT_TRUE(vclList.fboAddFileToCurrent("a.wav"));
    EXPECT_EQ(vclList.finAddCommand("Hello"), 1);
    vclList.fvoSetCommandEnabled(false, "hello");
    EXPECT_FALSE(vclList.fboIsCommandEnabled("hello"));
    EXPECT_TRUE(vclList.fboIsCommandEnabled("Hello"));

    EXPECT_EQ(vclList.finAddCommand("hello"), 0);
    EXPECT_EQ(vclList.vinCurrentCommand, 0);
    EXPECT_TRUE(vclList.fboAddFileToCurrent("b.wav"));
    EXPECT_TRUE(vclList.fboAddFileToCurrent("a.wav"));
    EXPECT_EQ(vclList.vclCommands[0].vinNumFiles, 2);
    EXPECT_FALSE(vclList.fboIsCommandEnabled("hello"));
    EXPECT_EQ(vclList.vinNumCommands, 2);

    vclList.fvoSetCommandEnabledAt(true, 0);
    EXPECT_TRUE(vclList.fboIsCommandEnabled("hello"));
    // Index 2 equals the command count and the name "missing" matches no command. Neither call
    // changes any command, which the check on "Hello" shows.
    vclList.fvoSetCommandEnabledAt(false, 2);
    vclList.fvoSetCommandEnabled(false, "missing");
    // A name the list does not hold reads as not enabled.
    EXPECT_FALSE(vclList.fboIsCommandEnabled("missing"));
    EXPECT_TRUE(vclList.fboIsCommandEnabled("Hello"));

    // A copy holds the commands; changing it leaves the original alone.
    tclSoundCmdList copy = vclList;
    copy.fvoSetCommandEnabled(false, "Hello");
    EXPECT_EQ(copy.finFindCommand("hello"), 0);
    EXPECT_EQ(copy.vclCommands[0].vinNumFiles, 2);
    EXPECT_TRUE(vclList.fboIsCommandEnabled("Hello"));
}

// A new list is neither allowed nor on, and switching it on while it is not allowed has no effect.
// Allowing it does not switch it on. Disallowing a list that is on switches it off, and allowing
// it again does not restore that.
TEST_F(SoundListsTest, AListThatIsNotAllowedIsNeverOn) {
    EXPECT_FALSE(vclList.fboIsOn());
    EXPECT_TRUE(vclList.fboIsNotAllowed());
    vclList.fvoSetOn(true);
    EXPECT_FALSE(vclList.fboIsOn());

    EXPECT_FALSE(vclList.fboSetAllowed(true));
    EXPECT_FALSE(vclList.fboIsOn());
    vclList.fvoSetOn(true);
    EXPECT_TRUE(vclList.fboIsOn());
    vclList.fvoSetOn(false);
    EXPECT_FALSE(vclList.fboIsOn());
    vclList.fvoSetOn(true);

    EXPECT_TRUE(vclList.fboSetAllowed(false));
    EXPECT_FALSE(vclList.fboIsOn());
    EXPECT_FALSE(vclList.fboSetAllowed(true));
    EXPECT_FALSE(vclList.fboIsOn());
}

// Precaching sets vboReady only while the list is allowed. A later precache while it is not
// allowed clears vboReady and asks the engine for nothing. Allowed but off still precaches,
// walking the commands in order and each command's files in order. So "b.wav", held by both "one"
// and "two", is asked for twice, and "none" adds nothing.
TEST_F(SoundListsTest, PrecacheHandsTheEngineTheStoredNamesOfAnAllowedListOnlyOncePerUse) {
    vclList.finAddCommand("one");
    vclList.fboAddFileToCurrent("a.wav");
    vclList.fboAddFileToCurrent("b.wav");
    vclList.finAddCommand("two");
    vclList.fboAddFileToCurrent("b.wav");
    vclList.finAddCommand("none");

    // Not allowed: nothing asked, and not ready even when it was at the last map.
    vclList.fboSetAllowed(true);
    vclList.fvoPrecache();
    vclList.fboSetAllowed(false);
    // Disallowing the list does not by itself clear the readiness left by the earlier precache.
    ASSERT_TRUE(vclList.vboReady);
    vclEngine.vstPrecachedSounds.clear();
    vclList.fvoPrecache();
    EXPECT_FALSE(vclList.vboReady);
    EXPECT_TRUE(vclEngine.vstPrecachedSounds.empty());

    // Allowed but off: precached in command order and ready.
    vclList.fboSetAllowed(true);
    vclList.fvoPrecache();
    EXPECT_TRUE(vclList.vboReady);
    EXPECT_FALSE(vclList.fboIsOn());
    EXPECT_EQ(fstPrecachedNames(), (std::vector<std::string>{"a.wav", "b.wav", "b.wav"}));
    // The engine keeps these pointers: they are the stored names themselves.
    EXPECT_EQ(vclEngine.vstPrecachedSounds[0], vclSndFileList.vtxFiles[0]);
    EXPECT_EQ(vclEngine.vstPrecachedSounds[1], vclSndFileList.vtxFiles[1]);
    EXPECT_EQ(vclEngine.vstPrecachedSounds[2], vclSndFileList.vtxFiles[1]);

    // Shared indexes -1 and 2 (2 equals the count) are outside the list, so no request reaches the
    // engine and the record keeps its three entries.
    vclSndFileList.fvoPrecacheFile(-1);
    vclSndFileList.fvoPrecacheFile(2);
    EXPECT_EQ(vclEngine.vstPrecachedSounds.size(), 3u);
}

// One row of the pick table: the list's allowed, on and ready state, the command's switch, and
// whether a pick hands out the file.
struct tstPickCase {
    bool vboAllowed;
    bool vboOn;
    bool vboReady;
    bool vboEnabled;
    bool vboPlays;
};

// Only the first row, where every condition holds, hands out "only.wav". Each other row breaks one
// or more conditions. In the fifth row the list is still ready from its precache but is no longer
// allowed, so switching it on is ignored.
TEST_F(SoundListsTest, ASoundIsHandedOutOnlyByAListThatIsOnAndReadyForAnEnabledCommand) {
    const tstPickCase cases[] = {
        {true, true, true, true, true},   {true, true, false, true, false},
        {true, false, true, true, false}, {true, true, true, false, false},
        {false, true, true, true, false}, {false, false, false, true, false},
    };
    for (const tstPickCase& c : cases) {
        // Each row uses a new list so that no state carries over. The name "only.wav" is stored
        // once in the shared list and reused by the later rows.
        tclSoundCmdList list("[case]");
        const int command = list.finAddCommand("only");
        list.fboAddFileToCurrent("only.wav");
        // Ready from the last map start, while it was allowed.
        if (c.vboReady) {
            // Readiness can only come from a precache done while the list is allowed, so the
            // allowance is set first and then replaced by the row's value.
            list.fboSetAllowed(true);
            list.fvoPrecache();
        }
        list.fboSetAllowed(c.vboAllowed);
        // fvoSetOn comes after the allowance because switching on is ignored while the list is not
        // allowed.
        list.fvoSetOn(c.vboOn);
        list.fvoSetCommandEnabledAt(c.vboEnabled, command);
        const std::string expected = c.vboPlays ? "only.wav" : "";
        SCOPED_TRACE(testing::Message() << "allowed " << c.vboAllowed << " on " << c.vboOn
                                        << " ready " << c.vboReady << " enabled " << c.vboEnabled);
        EXPECT_EQ(list.ftxGetRandomFile(command), expected);
        EXPECT_EQ(list.ftxGetRandomFileByName("only"), expected);
    }
}

// The precache runs before any command exists, yet picks for the commands added afterwards still
// work, because the list as a whole is ready. An empty command, indexes -1 and 2 (2 equals the
// count), an unknown name, and "THREE" (names are compared exactly) all give an empty name.
TEST_F(SoundListsTest, RandomPicksComeFromTheCommandsOwnFiles) {
    vclList.fboSetAllowed(true);
    vclList.fvoSetOn(true);
    vclList.fvoPrecache();
    const int empty = vclList.finAddCommand("empty");
    const int three = vclList.finAddCommand("three");
    for (const char* file : {"x.wav", "y.wav", "z.wav"}) vclList.fboAddFileToCurrent(file);

    EXPECT_EQ(vclList.ftxGetRandomFile(empty), "");
    EXPECT_EQ(vclList.ftxGetRandomFile(-1), "");
    EXPECT_EQ(vclList.ftxGetRandomFile(2), "");
    EXPECT_EQ(vclList.ftxGetRandomFileByName("missing"), "");
    EXPECT_EQ(vclList.ftxGetRandomFileByName("THREE"), "");

    // A fixed seed makes the 300 draws the same on every run. With three files, all three are
    // expected to turn up.
    fvoSeedRandom(12345);
    std::set<std::string> seen;
    for (int draw = 0; draw < 300; ++draw) seen.insert(vclList.ftxGetRandomFile(three));
    EXPECT_EQ(seen, (std::set<std::string>{"x.wav", "y.wav", "z.wav"}));
}

// A list that is off prints a single line to the server console, since the caller is null,
// whatever it holds. A list that is on sends a header, each enabled command indented ("hidden" is
// left out), and a footer to the caller's client. Every print is also written to general.log,
// split at its newlines, so a leading newline gives an empty entry.
TEST_F(SoundListsTest, ListingShowsTheEnabledCommandsToTheCallerAndTheGeneralLog) {
    vclList.finAddCommand("hello");
    vclList.finAddCommand("hidden");
    vclList.finAddCommand("bye");
    vclList.fvoSetCommandEnabled(false, "hidden");

    // Off: one line, whatever the list holds.
    vclList.fvoShowList(nullptr);
    EXPECT_EQ(vclEngine.vstServerPrints,
              (std::vector<std::string>{"\n(zORv) The sounds are currently disabled.\n"}));

    vclList.fboSetAllowed(true);
    vclList.fvoSetOn(true);
    // The arguments are client index 3 and user id 40, so every client print is expected at index
    // 3.
    edict_t* player = vclEngine.fptAddPlayer(3, 40, "Listener", "gign", "STEAM_0:1:2");
    vclList.fvoShowList(player);
    std::vector<std::string> shown;
    for (const auto& print : vclEngine.vstClientPrints) {
        EXPECT_EQ(print.vinIndex, 3);
        shown.push_back(print.vtxText);
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"\n(zORv) Sound Command List ...\n", "  hello\n", "  bye\n",
                                        "(zORv) End of List. Press <pgup>/<pgdn> to view.\n"}));
    EXPECT_EQ(vclFolder.fvtxLogMessages("general.log"),
              (std::vector<std::string>{"", "(zORv) The sounds are currently disabled.", "",
                                        "(zORv) Sound Command List ...", "  hello", "  bye",
                                        "(zORv) End of List. Press <pgup>/<pgdn> to view."}));

    // On but nothing enabled: the first and the last line.
    tclSoundCmdList quiet("[quiet]");
    quiet.finAddCommand("muted");
    quiet.fvoSetCommandEnabled(false, "muted");
    quiet.fboSetAllowed(true);
    quiet.fvoSetOn(true);
    vclEngine.vstServerPrints.clear();
    quiet.fvoShowList(nullptr);
    EXPECT_EQ(vclEngine.vstServerPrints,
              (std::vector<std::string>{"\n(zORv) Sound Command List ...\n",
                                        "(zORv) End of List. Press <pgup>/<pgdn> to view.\n"}));
}

// The five global lists at the map start and the time-limit map change, driven through the
// hooks as the engine and the game drive them.
class SoundListsMapTest : public SoundListsTest {
protected:
    // The spawn stub returns 0 so that finHookSpawn can pass the call on and return that value.
    void SetUp() override {
        SoundListsTest::SetUp();
        // The game's Spawn: no game library is loaded.
        vstGameFuncs.pfnSpawn = [](edict_t*) { return 0; };
    }

    // The five global lists in a fixed order, used where every list gets the same treatment. This
    // is not the order in which they are precached.
    static std::vector<tclSoundCmdList*> fstLists() {
        return {&vclSystemSounds, &vclAdminSounds, &vclPublicSounds, &vclBotSounds,
                &vclDamageSounds};
    }
};

TEST_F(SoundListsMapTest, MapStartPrecachesTheAllowedListsSystemDamageAdminBotPublic) {
    EXPECT_EQ(vclSystemSounds.vtxHeader, "[system]");
    EXPECT_EQ(vclAdminSounds.vtxHeader, "[admin]");
    EXPECT_EQ(vclPublicSounds.vtxHeader, "[public]");
    EXPECT_EQ(vclBotSounds.vtxHeader, "[bot]");
    EXPECT_EQ(vclDamageSounds.vtxHeader, "[damage]");
    for (tclSoundCmdList* list : fstLists()) {
        *list = tclSoundCmdList(list->vtxHeader);
        list->finAddCommand("cmd");
        // Dropping the first and last characters strips the brackets: "[admin]" has 7 characters,
        // and substr(1, 5) gives "admin", so the file is "admin.wav".
        list->fboAddFileToCurrent(list->vtxHeader.substr(1, list->vtxHeader.size() - 2) + ".wav");
        list->fboSetAllowed(true);
    }
    // Precached at the last map start, then disallowed.
    vclPublicSounds.fvoPrecache();
    vclPublicSounds.fboSetAllowed(false);
    vclEngine.vstPrecachedSounds.clear();
    vclAdminSounds.fvoSetOn(true);

    // Edict 0 with the class "worldspawn" is the spawn that makes the lists precache, in the order
    // system, damage, admin, bot.
    edict_t* world = &vclEngine.vstEdicts[0];
    world->v.classname = vclEngine.finAddString("worldspawn");
    EXPECT_EQ(finHookSpawn(world), 0);

    EXPECT_EQ(fstPrecachedNames(),
              (std::vector<std::string>{"system.wav", "damage.wav", "admin.wav", "bot.wav"}));
    EXPECT_TRUE(vclSystemSounds.vboReady);
    EXPECT_TRUE(vclDamageSounds.vboReady);
    EXPECT_TRUE(vclAdminSounds.vboReady);
    EXPECT_TRUE(vclBotSounds.vboReady);
    EXPECT_FALSE(vclPublicSounds.vboReady);
    // Only the admin list is switched on, so only it hands out a file. The system list is ready
    // but off and gives an empty name.
    EXPECT_EQ(vclAdminSounds.ftxGetRandomFileByName("cmd"), "admin.wav");
    EXPECT_EQ(vclSystemSounds.ftxGetRandomFileByName("cmd"), "");

    // Another entity's spawn precaches nothing.
    vclEngine.vstPrecachedSounds.clear();
    // A spawn of any other class, here "player", precaches nothing.
    edict_t* other = vclEngine.fptAddPlayer(1, 5, "Spawner", "gign", "STEAM_0:0:5");
    other->v.classname = vclEngine.finAddString("player");
    finHookSpawn(other);
    EXPECT_TRUE(vclEngine.vstPrecachedSounds.empty());

    // The map's time ran out: no list plays until the next map start.
    char map[] = "de_aztec";
    fvoHookChangeLevel(map, nullptr);
    for (tclSoundCmdList* list : fstLists()) EXPECT_FALSE(list->vboReady) << list->vtxHeader;
    EXPECT_EQ(vclAdminSounds.ftxGetRandomFileByName("cmd"), "");
    EXPECT_TRUE(vclAdminSounds.fboIsOn());
    finHookSpawn(world);
    EXPECT_EQ(vclAdminSounds.ftxGetRandomFileByName("cmd"), "admin.wav");
}

}  // namespace
