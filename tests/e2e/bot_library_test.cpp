// The bot manager driving a bot library: the library linked in, the stand-in bot library
// loaded through zgamedll between it and the stand-in game, the simulated engine running
// the server command buffer. What the bot library receives is what the engine's tokeniser
// made of the manager's commands; its bots join their sides through the game's menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/bot_control.h"
#include "bots/bot_manager.h"
#include "program/program.h"
#include "tests/e2e/inprocess_server.h"
#include "tests/support/bot_manager_access.h"

namespace {

class BotLibrary : public tclInProcessTest {
protected:
    void TearDown() override { TearDownTestSuite(); }

    // A fresh library and server running the bot library configured for the kinds, with the
    // manager's kind from the keyword; a skill of 55 and the aiming system off.
    void fvoStart(const std::string& keyword, const std::string& settings) {
        TearDownTestSuite();
        fvoStartServer({.vtxFolderName = "zorv-botlib",
                        .vstFiles = {{"cstrike/botlib.cfg", settings}},
                        .vstStandIns = {{"botlib.dll", "cstrike/dlls/botlib.dll"}},
                        .vstLocalInfo = {{"zgamedll", "dlls/botlib.dll"}, {"zbotmod", keyword}}});
        vclSimEngine.vclConsole.fvoExecuteLine("z_botaimfix off");
        tstBotAccess::fvoStoreSkillPercent(vclBot, 55);
        vclBot.fvoSetAutoBalance(false);
        vtxCaptured.clear();
    }

    static tstLines fvtxStartingWith(const std::string& channel, const std::string& prefix) {
        tstLines lines;
        for (const std::string& line : fvtxChannel(channel)) {
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        }
        return lines;
    }
};

// Four bots for both teams: each kind's command on the console and in the command buffer,
// received as the engine tokenised it, 1.25 s apart, on sides 1, 2, 1, 2; a mixture starts
// with its second library.
TEST_F(BotLibrary, EachKindAndMixtureAddsThroughItsLibrarysOwnWords) {
    const struct {
        const char* vtxKeyword;
        const char* vtxKinds;
        std::vector<const char*> vtxCommands;
        const char* vtxFirstReceived;
    } cases[] = {
        {"plbot", "plbot", {"plb_add 1 2", "plb_add 2 2"}, "argc 3: [plb_add] [1] [2] args [1 2]"},
        {"joebot",
         "joebot",
         {"joebot addbot|1|default|default|55", "joebot addbot|2|default|default|55"},
         "argc 2: [joebot] [addbot|1|default|default|55] args [addbot|1|default|default|55]"},
        {"podbot",
         "podbot",
         {"pb \"addbot 55 1\"", "pb \"addbot 55 2\""},
         "argc 2: [pb] [addbot 55 1] args [\"addbot 55 1\"]"},
        {"poxbot",
         "podbot",
         {"pb \"addbot 55 1\"", "pb \"addbot 55 2\""},
         "argc 2: [pb] [addbot 55 1] args [\"addbot 55 1\"]"},
        {"epodbot",
         "podbot",
         {"pb \"addbot 55 1\"", "pb \"addbot 55 2\""},
         "argc 2: [pb] [addbot 55 1] args [\"addbot 55 1\"]"},
        {"podbot_mm",
         "podbot",
         {"pb addbot 55 1", "pb addbot 55 2"},
         "argc 4: [pb] [addbot] [55] [1] args [addbot 55 1]"},
        {"realbot_ai",
         "realbot_ai",
         {"rbds addbot_1_4", "rbds addbot_2_4"},
         "argc 2: [rbds] [addbot_1_4] args [addbot_1_4]"},
        {"realbot_mm",
         "realbot_mm",
         {"realbot add 1 4", "realbot add 2 4"},
         "argc 4: [realbot] [add] [1] [4] args [add 1 4]"},
        {"bocbot",
         "bocbot",
         {"boc addboc_1", "boc addboc_2"},
         "argc 2: [boc] [addboc_1] args [addboc_1]"},
        {"cbbot", "cbbot", {"cb_addbot 1", "cb_addbot 2"}, "argc 2: [cb_addbot] [1] args [1]"},
        {"raccbot", "raccbot", {"racc add", "racc add"}, "argc 2: [racc] [add] args [add]"},
        {"wbot",
         "wbot",
         {"wb \"addbot 55 1\"", "wb \"addbot 55 2\""},
         "argc 2: [wb] [addbot 55 1] args [\"addbot 55 1\"]"},
        {"akimbot",
         "akimbot",
         {"akimbot \"addt\"", "akimbot \"addct\""},
         "argc 2: [akimbot] [addt] args [\"addt\"]"},
        {"plpodmix",
         "plbot podbot",
         {"pb \"addbot 55 1\"", "plb_add 2 2"},
         "argc 2: [pb] [addbot 55 1] args [\"addbot 55 1\"]"},
        {"cbpodmix",
         "cbbot podbot",
         {"pb \"addbot 55 1\"", "cb_addbot 2"},
         "argc 2: [pb] [addbot 55 1] args [\"addbot 55 1\"]"},
        {"pljoemix",
         "plbot joebot",
         {"joebot addbot|1|default|default|55", "plb_add 2 2"},
         "argc 2: [joebot] [addbot|1|default|default|55] args [addbot|1|default|default|55]"},
        {"plcbmix",
         "plbot cbbot",
         {"cb_addbot 1", "plb_add 2 2"},
         "argc 2: [cb_addbot] [1] args [1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxKeyword);
        std::string settings = std::string("kinds ") + c.vtxKinds + "\n";
        if (std::string(c.vtxKinds) == "raccbot") {
            settings +=
                "cvar racc_autofill 1\ncvar racc_internetmode 0\ncvar racc_botforceteam 1\n";
        }
        fvoStart(c.vtxKeyword, settings);
        if (HasFatalFailure()) return;
        ASSERT_EQ(vclBot.finAddBots(cinTeamAny, 4), 4);
        vclServer.fvoAdvance(1.2);
        EXPECT_TRUE(fvtxChannel("servercmd").empty()) << ftxCaptured();
        vclServer.fvoAdvance(4.0);

        const tstLines expected = {c.vtxCommands[0], c.vtxCommands[1], c.vtxCommands[0],
                                   c.vtxCommands[1]};
        EXPECT_EQ(fvtxChannel("servercmd"), expected) << ftxCaptured();
        const tstLines received = fvtxStartingWith("botlib", "command ");
        ASSERT_EQ(received.size(), 4u) << ftxCaptured();
        EXPECT_EQ(received[0], std::string("command ") + c.vtxFirstReceived);
        EXPECT_EQ(fvtxStartingWith("console", "Unknown command"), tstLines{});
        const tstLines sides = fvtxStartingWith("game", "team menu");
        ASSERT_EQ(sides.size(), 4u) << ftxCaptured();
        for (std::size_t i = 0; i < sides.size(); ++i) {
            EXPECT_NE(sides[i].find(i % 2 == 0 ? ": side 1" : ": side 2"), std::string::npos)
                << sides[i];
        }
        if (std::string(c.vtxKinds) == "raccbot") {
            EXPECT_EQ(
                fvtxStartingWith("console", "Setting CVAR"),
                (tstLines{"Setting CVAR racc_autofill to 0", "Setting CVAR racc_botforceteam to 2",
                          "Setting CVAR racc_botforceteam to 1",
                          "Setting CVAR racc_botforceteam to 2"}));
        }
    }
}

// Without a kind of its own the manager sends nothing; the library's words that nobody
// configured stay unknown to the engine.
TEST_F(BotLibrary, AnUnknownKeywordManagesNothing) {
    fvoStart("nnbot", "kinds plbot\n");
    vclBot.finAddBots(cinTeamAny, 2);
    vclBot.fvoSetBotMode(cinBotModeBotsVsHumans);
    vclServer.fvoAdvance(4.0);
    EXPECT_TRUE(fvtxStartingWith("botlib", "command").empty()) << ftxCaptured();
    vclSimEngine.vclConsole.fvoExecuteLine("pb add");
    EXPECT_EQ(finCaptured("console| Unknown command: pb"), 1) << ftxCaptured();
}

// The bots are the engine's clients: counted on their sides and moved every frame, with the
// view angles of their entities.
TEST_F(BotLibrary, TheLibrarysBotsArePlayersOnTheirSidesAndMoveEveryFrame) {
    fvoStart("cbbot", "kinds cbbot\nnames (1)Robo#\nmove 250 0 0 1\n");
    vclBot.finAddBots(cinTeamCounterTerrorist, 2);
    vclServer.fvoAdvance(3.0);
    int humansNoTeam = 0, botsNoTeam = 0, humansT = 0, botsT = 0, humansCT = 0, botsCT = 0;
    vclPlayerUtil.fvoCountPlayers(humansNoTeam, botsNoTeam, humansT, botsT, humansCT, botsCT);
    EXPECT_EQ(botsCT, 2) << ftxCaptured();
    EXPECT_EQ(botsT + botsNoTeam, 0);
    const tstClient* first = vclSimEngine.vclEdicts.fptClient(1);
    EXPECT_EQ(first->vtxName, "(1)Robo1");
    const long moves = first->vinMoves;
    vclServer.fvoRunFrames(10);
    EXPECT_EQ(vclSimEngine.vclEdicts.fptClient(1)->vinMoves, moves + 10);
    EXPECT_EQ(first->vstLastMove.vflForward, 250.0f);
    EXPECT_EQ(first->vstLastMove.vinButtons, 1);
    EXPECT_EQ(fptEdict(1)->v.button, 1);
    EXPECT_EQ(fvtxStartingWith("botlib", "intent of bot 1"),
              tstLines{"intent of bot 1: forward 250 side 0 buttons 1"});

    // The skill change reaches the cbbot library as its own command.
    vclBot.fboSetBotSkill(40);
    vclServer.fvoRunFrames(2);
    EXPECT_EQ(fvtxStartingWith("botlib", "skill"), tstLines{"skill 60"}) << ftxCaptured();
}

}  // namespace
