/*
 * Checks that a fake client command hands the game's ClientCommand its words through the hooked
 * argument functions, and that the hooks fall back to the engine's own functions outside such a
 * call. SetUp points the game's ClientCommand at a recorder and the engine's argument slots at
 * fixed answers. Each reading the game makes during the call therefore lands in vstSeen, where it
 * can be compared with the words given.
 */
#include "engine/fake_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_tables.h"
#include "engine/interface_l1.h"
#include "hooks/engine_hooks.h"
#include "hooks/library_entry.h"
#include "program/program.h"

namespace {

// What the game read through the engine's argument functions during its ClientCommand.
struct tstSeenCommand {
    int argc;
    std::vector<std::string> argv;
    std::string args;
};
std::vector<tstSeenCommand> vstSeen;

// A hook may hand back a null pointer; this turns it into visible text, so building a std::string
// never reads through null and a null stays distinct from an empty word.
const char* ftxOrNull(const char* text) {
    return text != nullptr ? text : "<null>";
}

void fvoGameClientCommand(edict_t*) {
    tstSeenCommand seen{finHookCmdArgc(), {}, ftxOrNull(ftxHookCmdArgs())};
    // Index 4 lies one past the four stored words, so it checks what the hooks answer beyond the
    // stored range.
    for (int index = 0; index <= 4; ++index) seen.argv.push_back(ftxOrNull(ftxHookCmdArgv(index)));
    vstSeen.push_back(seen);
}

// The engine's answers differ from every fake answer (7 rather than 4, "engine" rather than a test
// word), so each check shows which source the hooks used.
int finEngineArgc() {
    return 7;
}
const char* ftxEngineArgv(int) {
    return "engine";
}
const char* ftxEngineArgs() {
    return "engine line";
}

class FakeCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fvoResetProgram();
        vstGameFuncs.pfnClientCommand = &fvoGameClientCommand;
        vstEngineFuncs.pfnCmd_Argc = &finEngineArgc;
        vstEngineFuncs.pfnCmd_Argv = &ftxEngineArgv;
        vstEngineFuncs.pfnCmd_Args = &ftxEngineArgs;
        vstSeen.clear();
    }
    void TearDown() override { fvoResetProgram(); }
    edict_t player{};
};

TEST_F(FakeCommandsTest, TheGameReadsTheFourWordsFromTheStore) {
    // In these cases args joins words 1 to 3 with single spaces and leaves empty words out: "cmd",
    // "", "b" gives "b", not " b", while argc stays 4.
    const struct {
        const char* words[4];
        const char* args;
    } cases[] = {
        {{"menuselect", "2", "", ""}, "2"},
        {{"say", "hello", "there", ""}, "hello there"},
        {{"cmd", "", "b", ""}, "b"},
    };
    for (const auto& c : cases) {
        vstSeen.clear();
        fvoFakeClientCommand(&player, c.words[0], c.words[1], c.words[2], c.words[3]);
        ASSERT_EQ(vstSeen.size(), 1u);
        EXPECT_EQ(vstSeen[0].argc, 4);
        EXPECT_EQ(vstSeen[0].args, c.args);
        for (int index = 0; index < 4; ++index) EXPECT_EQ(vstSeen[0].argv[index], c.words[index]);
        // Outside 0 to 3 the game gets an empty text, never a null pointer.
        EXPECT_EQ(vstSeen[0].argv[4], "");
    }
    // Outside a fake command the hooks answer the engine's own arguments.
    EXPECT_EQ(finHookCmdArgc(), 7);
    EXPECT_STREQ(ftxHookCmdArgv(1), "engine");
    EXPECT_STREQ(ftxHookCmdArgs(), "engine line");
}

TEST_F(FakeCommandsTest, NoPlayerCallsNothing) {
    fvoFakeClientCommand(nullptr, "say", "x", "", "");
    EXPECT_TRUE(vstSeen.empty());
    // The call leaves no fake state behind: the count comes from the engine again.
    EXPECT_EQ(finHookCmdArgc(), 7);
}

TEST_F(FakeCommandsTest, StoreKeepsAtMostFourArguments) {
    vclInterfaceL1.fvoResetFakeArgs();
    // Five words go in. The store drops the fifth, and its args text starts at the second stored
    // word, so "a" and "e" are both missing from "b c d".
    for (const char* word : {"a", "b", "c", "d", "e"}) vclInterfaceL1.fvoAddFakeArg(word);
    EXPECT_EQ(vclInterfaceL1.finFakeArgc(), 4);
    EXPECT_EQ(std::string(vclInterfaceL1.ftxFakeArgs()), "b c d");
}

}  // namespace
