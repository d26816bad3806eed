// The weapon-selection guard with the library linked in and driven by the simulated engine:
// what a human types to select or buy a weapon reaches the library's ClientCommand hook and,
// when it is no command, the guard, which refuses weapons banned for him and lets the game see
// everything else; the stand-in game sells and gives what reaches it, and shows its menus with
// the messages the game sends (text menus, or VGUI menus for a client who asks for them).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "build_config.h"
#include "tests/e2e/inprocess_server.h"
#include "weapons/weapon_table.h"

namespace {

class WeaponGuard : public tclInProcessTest {
protected:
    static void SetUpTestSuite() { fvoStartServer({.vtxFolderName = "zorv-weapon-guard"}); }

    void SetUp() override {
        tclInProcessTest::SetUp();
        vclWeapon = tclWeapon();
        vclSimEngine.vclConsole.fvoExecuteLine("z_weaponselectban off");
        vinHuman = finJoin("Human", "urban");
        ASSERT_EQ(vinHuman, 1) << ftxCaptured();
        vclServer.fvoGameAction("money 1 16000");
        vtxCaptured.clear();
    }
    void TearDown() override {
        fvoDisconnectAll();
        vclWeapon = tclWeapon();
    }

    // Types each line; the lines that reached the game's ClientCommand, in order. A line that
    // begins with "/" is no typing: "/dead" and "/alive" kill the player and bring him back as
    // the game would, "/rejoin" has him leave and another human join in his slot, "/connect" and
    // "/putin" have the engine connect him or put him in again, as at a map start, any other is
    // the game's action with "#" read as the client's index ("/buyzone # out"). One that begins
    // with "> " is a server console line.
    static tstLines fvtxTyped(int client, const std::vector<std::string>& lines) {
        vtxCaptured.clear();
        for (const std::string& line : lines) {
            edict_t* const entity = fptEdict(client);
            if (line == "/dead" || line == "/alive") {
                entity->v.health = line == "/dead" ? 0.0f : 100.0f;
                entity->v.deadflag = line == "/dead" ? 2 : 0;
            } else if (line == "/rejoin") {
                vclServer.fboDisconnect(client);
                EXPECT_EQ(finJoin("Newcomer", "urban"), client) << ftxCaptured();
            } else if (line == "/connect") {
                char reason[128] = {};
                vclSimEngine.vstGameTable.pfnClientConnect(entity, "Human", "127.0.0.1:27005",
                                                           reason);
            } else if (line == "/putin") {
                vclSimEngine.vstGameTable.pfnClientPutInServer(entity);
            } else if (line.rfind("> ", 0) == 0) {
                vclSimEngine.vclConsole.fvoExecuteLine(line.substr(2));
            } else if (line.rfind('/', 0) == 0) {
                std::string action = line.substr(1);
                const std::size_t at = action.find('#');
                if (at != std::string::npos) action.replace(at, 1, std::to_string(client));
                vclServer.fvoGameAction(action);
            } else {
                vclServer.fboClientCommand(client, line);
            }
        }
        tstLines reached;
        const std::string prefix = "ClientCommand " + std::to_string(client) + " \"";
        for (const std::string& line : fvtxChannel("game")) {
            if (line.rfind(prefix, 0) == 0) reached.push_back(line.substr(prefix.size()));
        }
        return reached;
    }

    // The client's name as his information change told the game; an empty one leaves a client
    // the dispatch finds invalid.
    static void fvoRename(int client, const std::string& name) {
        vclSimEngine.vclEdicts.fptClient(client)->vclInfo.fvoSet("name", name);
        edict_t* entity = fptEdict(client);
        vclSimEngine.vstGameTable.pfnClientUserInfoChanged(
            entity, vclSimEngine.vstEngineTable.pfnGetInfoKeyBuffer(entity));
    }

    // Whether the game shows the client its VGUI menus (by number) or its text menus.
    static void fvoUseVguiMenus(int client, bool vgui) {
        vclServer.fboSetClientInfo(client, "_vgui_menus", vgui ? "1" : "0");
    }
    // The menu form of each run, and the message that shows a menu in it.
    static constexpr struct {
        bool vboVgui;
        const char* vtxMessage;
    } cstMenuForms[] = {{false, "usermsg| ShowMenu"}, {true, "usermsg| VGUIMenu"}};

    // Types the sequence, in which a line to be refused is marked "!", and checks that exactly
    // the unmarked lines reach the game, as the engine split them, and the weapon's refusal
    // comes once for each marked one.
    static void fvoExpectReached(int client, const std::vector<std::string>& sequence,
                                 const char* className) {
        std::vector<std::string> typed;
        tstLines reached;
        int refusals = 0;
        for (const std::string& line : sequence) {
            const bool refused = line.rfind('!', 0) == 0;
            typed.push_back(refused ? line.substr(1) : line);
            refusals += refused ? 1 : 0;
            if (refused || line.rfind('/', 0) == 0 || line.rfind("> ", 0) == 0) continue;
            tclCommandArgs words;
            words.fvoParse(line);
            reached.push_back(std::string(words.ftxArgv(0)) + "\" argc " +
                              std::to_string(words.finArgc()) + " args \"" + words.ftxArgs() +
                              "\"");
        }
        const std::string index = std::to_string(client);
        // Enough for anything the sequence buys.
        vclServer.fvoGameAction("money " + index + " 16000");
        EXPECT_EQ(fvtxTyped(client, typed), reached) << ftxCaptured();
        EXPECT_EQ(finCaptured("client " + index + " talk| " + ftxRefusal(className)), refusals);
    }
    // The same, and the weapon never reaches his hands.
    static void fvoExpectJudged(int client, const std::vector<std::string>& sequence,
                                const char* className) {
        fvoExpectReached(client, sequence, className);
        EXPECT_EQ(finCaptured("game| give " + std::to_string(client) + " " + className), 0);
    }

    static std::string ftxRefusal(const char* className) {
        return "(zORv) Weapon is restricted: " +
               vclWeapon.ftxGetWeaponName(vclWeapon.finFindWeaponByClassName(className));
    }

    int vinHuman = 0;
};

// A class word of a weapon banned for him is refused only while z_weaponselectban is on; his
// banned buy alias always, in any case; the refusal goes to him alone in the talk area.
TEST_F(WeaponGuard, AHumansBannedClassWordAndAliasAreRefused) {
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetHumans);
    vclWeapon.fvoBanWeapon("weapon_ak47");
    EXPECT_EQ(fvtxTyped(vinHuman, {"weapon_ak47"}), (tstLines{"weapon_ak47\" argc 1 args \"\""}));
    EXPECT_TRUE(fvtxChannel("client 1 talk").empty()) << ftxCaptured();

    vclSimEngine.vclConsole.fvoExecuteLine("z_weaponselectban on");
    EXPECT_TRUE(fvtxTyped(vinHuman, {"weapon_ak47", "ak47", "AK47"}).empty()) << ftxCaptured();
    EXPECT_EQ(ftxRefusal("weapon_ak47"), "(zORv) Weapon is restricted: Rifle - AK 47");
    EXPECT_EQ(fvtxChannel("client 1 talk"), (tstLines(3, ftxRefusal("weapon_ak47"))));
    EXPECT_EQ(fvtxChannel("talk").size(), 0u);
    EXPECT_EQ(finCaptured("game| give 1 weapon_ak47"), 0);
}

// The guard follows the buy page the game shows, for a counter-terrorist for whom the AWP (item 6
// of the rifle page in either game) is banned: while a page is open every exact "menuselect" is
// one of its items, and the page stays open after each; the top menu, a radio or team menu,
// "menuselect 10" and the equipment page take the choices away from the rifles. Words the game
// does not take (another spelling, "buy" outside the buy zone, a dead player's radio) change
// nothing. Numbers read as the game reads them. A client without a name is judged as any other,
// though he runs no command; the game's text menus and its VGUI menus alike.
TEST_F(WeaponGuard, EveryChoiceOnAnOpenPageIsJudgedAsItsItem) {
    vclSimEngine.vclConsole.fvoExecuteLine("z_warmode humans");
    vclSimEngine.vclConsole.fvoExecuteLine("z_banawp on");
    const struct {
        const char* vtxLabel;
        std::vector<std::string> vtxLines;
    } cases[] = {
        {"an allowed item first", {"buy", "menuselect 4", "menuselect 3", "!menuselect 6"}},
        {"a top choice that opens nothing",
         {"buy", "menuselect 0", "menuselect 4", "!menuselect 6"}},
        {"an empty choice", {"buy", "menuselect", "menuselect 4", "!menuselect 6"}},
        {"no number, a 9 and ammunition",
         {"buy", "menuselect x", "menuselect 9", "menuselect 6", "menuselect 4", "!menuselect 6"}},
        {"the item again, a word between",
         {"buy", "menuselect 4", "!menuselect 6", "lastinv", "!menuselect 06"}},
        {"a new round", {"buy", "menuselect 4", "menuselect 3", "/roundstart", "!menuselect +6"}},
        {"a number past 32 bits", {"buy", "menuselect 4", "menuselect 4294967302"}},
        {"a radio menu", {"buy", "menuselect 4", "radio1", "menuselect 6"}},
        {"the team menu", {"buy", "menuselect 4", "chooseteam", "menuselect 6"}},
        {"the menu closed", {"buy", "menuselect 4", "menuselect 10", "menuselect 6"}},
        {"the top menu again", {"buy", "menuselect 4", "buy", "menuselect 6"}},
        {"the equipment page", {"buy", "buyequip", "menuselect 4", "menuselect 6"}},
        {"no menu shown", {"menuselect 4", "menuselect 6"}},
        {"the radio in capitals", {"buy", "menuselect 4", "RADIO1", "!menuselect 6"}},
        {"buy in capitals", {"buy", "menuselect 4", "BUY", "!menuselect 6"}},
        {"the team menu in capitals", {"buy", "menuselect 4", "ChooseTeam", "!menuselect 6"}},
        {"choices in capitals",
         {"buy", "MENUSELECT 1", "menuselect 4", "MENUSELECT 10", "!menuselect 6"}},
        {"buy outside the buy zone",
         {"buy", "menuselect 4", "/buyzone # out", "buy", "/buyzone # in", "!menuselect 6"}},
        {"a dead player's radio",
         {"buy", "menuselect 4", "/dead", "radio1", "/alive", "!menuselect 6"}},
    };
    for (const auto& form : cstMenuForms) {
        fvoUseVguiMenus(vinHuman, form.vboVgui);
        for (const char* name : {"Human", ""}) {
            fvoRename(vinHuman, name);
            for (const auto& sequence : cases) {
                SCOPED_TRACE(std::string(sequence.vtxLabel) + " by \"" + name + "\", " +
                             form.vtxMessage);
                vclServer.fboClientCommand(vinHuman, "menuselect 10");
                fvoExpectJudged(vinHuman, sequence.vtxLines, "weapon_awp");
                if (sequence.vtxLines.front() == "buy") {
                    EXPECT_NE(ftxCaptured().find(form.vtxMessage), std::string::npos)
                        << ftxCaptured();
                }
            }
        }
    }
    fvoRename(vinHuman, "Human");
    fvoUseVguiMenus(vinHuman, false);
}

// Only the game's own menus count. A menu of another sender (a bot library's, say) leaves the page
// open, and so does a text part that continues one whose "more" byte was set; a menu of the
// game's is read in either form, also right after another sender's unfinished part: a top menu
// ends the page, a rifle page opens it.
TEST_F(WeaponGuard, OnlyTheGamesMenusChangeThePage) {
    vclSimEngine.vclConsole.fvoExecuteLine("z_warmode humans");
    vclSimEngine.vclConsole.fvoExecuteLine("z_banawp on");
    enginefuncs_t& engine = vclSimEngine.vstEngineTable;
    const int showMenu = vclSimEngine.vclMessages.finRegister("ShowMenu", -1);
    const int vguiMenu = vclSimEngine.vclMessages.finRegister("VGUIMenu", -1);
    edict_t* const human = fptEdict(vinHuman);
    // As the game writes them: ShowMenu keys, time, "more" and text; VGUIMenu the number first.
    const auto fvoShowMenu = [&](int more, const char* text) {
        engine.pfnMessageBegin(1, showMenu, nullptr, human);
        engine.pfnWriteShort(1023);
        engine.pfnWriteChar(-1);
        engine.pfnWriteByte(more);
        engine.pfnWriteString(text);
        engine.pfnMessageEnd();
    };
    const auto fvoVguiMenu = [&](int menu) {
        engine.pfnMessageBegin(1, vguiMenu, nullptr, human);
        engine.pfnWriteByte(menu);
        engine.pfnWriteShort(1023);
        engine.pfnWriteChar(-1);
        engine.pfnWriteByte(0);
        engine.pfnWriteString(" ");
        engine.pfnMessageEnd();
    };
    // Another sender's menu that says more is to come.
    const auto fvoUnfinished = [&] { fvoShowMenu(1, "1. Add a bot\n"); };
    const struct {
        const char* vtxLabel;
        // Whether the rifle page is open before the menus are shown, and after.
        bool vboRiflesBefore;
        std::function<void()> vfnShow;
        bool vboRiflesAfter;
    } cases[] = {
        {"another sender's text menu", true, [&] { fvoShowMenu(0, "1. Add a bot\n2. Kick a bot"); },
         true},
        {"another sender's VGUI menu", true, [&] { fvoVguiMenu(77); }, true},
        {"a continued part", true,
         [&] {
             fvoUnfinished();
             fvoShowMenu(0, "2. Kick a bot");
         },
         true},
        {"a continued part that names a page", false,
         [&] {
             fvoUnfinished();
             fvoShowMenu(0, "#CT_BuyRifle\n");
         },
         false},
        {"the top menu after a whole menu", true,
         [&] {
             fvoUnfinished();
             fvoShowMenu(0, "2. Kick a bot");
             fvoShowMenu(0, "#Buy");
         },
         false},
        {"the top menu after an unfinished one", true,
         [&] {
             fvoUnfinished();
             fvoShowMenu(0, "#Buy");
         },
         false},
        {"the rifle page after an unfinished menu", false,
         [&] {
             fvoUnfinished();
             fvoShowMenu(0, "#CT_BuyRifle");
         },
         true},
        {"the rifle page by number after an unfinished menu", false,
         [&] {
             fvoUnfinished();
             fvoVguiMenu(31);
         },
         true},
        {"the rifle page after an unfinished menu and a VGUI menu", false,
         [&] {
             fvoUnfinished();
             fvoVguiMenu(77);
             fvoShowMenu(0, "#AS_CT_BuyRifle");
         },
         true},
        {"the top menu by number", true, [&] { fvoVguiMenu(28); }, false},
        {"the classes by number", true, [&] { fvoVguiMenu(27); }, false},
        {"another page by text", true, [&] { fvoShowMenu(0, "#AS_CT_BuyPistol"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxLabel);
        vclServer.fboClientCommand(vinHuman, "menuselect 10");
        if (c.vboRiflesBefore) fvtxTyped(vinHuman, {"buy", "menuselect 4"});
        c.vfnShow();
        // The stand-in keeps its own menu: only the guard's verdict is looked at here.
        EXPECT_EQ(fvtxTyped(vinHuman, {"menuselect 6"}).size(), c.vboRiflesAfter ? 0u : 1u);
        EXPECT_EQ(fvtxChannel("client 1 talk").size(), c.vboRiflesAfter ? 1u : 0u);
    }
}

// The newer game buys inside itself on two words, which reach no other buy command: an autobuy
// line that names a weapon banned for him is refused, naming the first of the table; a rebuy
// line while any weapon of a slot it names is banned for him. A line names what stands anywhere
// in its words, in any letters, as the game reads them: in pieces of 31 characters, cut at 255,
// with a control character inside a word, and the rebuy reader's separators. Both words only as
// the game matches them.
TEST_F(WeaponGuard, AutobuyAndRebuyAreJudgedByWhatTheyMayBuy) {
    vclSimEngine.vclConsole.fvoExecuteLine("z_warmode humans");
    // 252 characters of item words, then "awpz": the game keeps 255 characters of the line.
    std::string cutToAwp = "cl_setautobuy ";
    for (int word = 0; word < 28; ++word) cutToAwp += "vesthelm ";
    cutToAwp += "awpz";
    const struct {
        const char* vtxRules;
        std::string vtxLine;
        const char* vtxRefused;
    } cases[] = {
        {"z_banawp on", "cl_setautobuy m4a1 awp", "weapon_awp"},
        {"z_banawp on", "cl_setautobuy \"vesthelm AWP\" m4a1", "weapon_awp"},
        {"z_banawp on", "cl_setautobuy m4a1 vesthelm defuser", nullptr},
        {"z_banawp on", "CL_SETAUTOBUY awp", nullptr},
        {"z_banawp on", "cl_setautobuy xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxawp", "weapon_awp"},
        {"z_banawp on", cutToAwp, "weapon_awp"},
        {"z_banawp on", "cl_setautobuy \"m4a1\tAwP\"", "weapon_awp"},
        {"z_pistolwar", "cl_setautobuy awp m4a1", "weapon_m4a1"},
        {"z_bansmoke on", "cl_setautobuy vesthelmsgrenflash", "weapon_smokegrenade"},
        {"z_knifewar", "cl_setautobuy vest vesthelm primammo secammo defuser nvgs", nullptr},
        {"z_banawp on", "cl_setrebuy \"PrimaryWeapon PrimaryAmmo Armor\"", "weapon_awp"},
        {"z_banawp on", "cl_setrebuy \"SecondaryWeapon SecondaryAmmo HEGrenade Armor\"", nullptr},
        {"z_banawp off", "cl_setrebuy \"PrimaryWeapon PrimaryAmmo Armor\"", nullptr},
        {"z_banawp on", "cl_setrebuy \"Armor,PrimaryWeapon\"", "weapon_awp"},
        {"z_banawp on", "cl_setrebuy \"(PrimaryWeapon)\"", "weapon_awp"},
        {"z_banawp on", "cl_setrebuy \"Armor\vPrimaryWeapon\"", "weapon_awp"},
        {"z_banawp on", "cl_setrebuy \"Armor,SecondaryWeapon,(HEGrenade)\"", nullptr},
        {"z_pistolwar", "cl_setrebuy \"Flashbang primaryweapon\"", "weapon_m3"},
        {"z_bansmoke on", "cl_setrebuy \"Defuser NightVision SmokeGrenade\"",
         "weapon_smokegrenade"},
        {"z_bansmoke on", "cl_setrebuy \"Defuser Flashbang\"", nullptr},
        {"z_knifewar", "cl_setrebuy \"PrimaryAmmo,SecondaryAmmo,Armor,Defuser,NightVision\"",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vtxRules) + ": " + c.vtxLine);
        vclSimEngine.vclConsole.fvoExecuteLine("z_regularwar");
        vclSimEngine.vclConsole.fvoExecuteLine(c.vtxRules);
        vclServer.fvoGameAction("money 1 16000");
        const tstLines reached = fvtxTyped(vinHuman, {c.vtxLine});
        EXPECT_EQ(reached.size(), c.vtxRefused != nullptr ? 0u : 1u) << ftxCaptured();
        const tstLines told = fvtxChannel("client 1 talk");
        if (c.vtxRefused != nullptr) {
            EXPECT_EQ(told, tstLines{ftxRefusal(c.vtxRefused)});
        } else {
            EXPECT_TRUE(told.empty()) << ftxCaptured();
        }
        EXPECT_EQ(finCaptured("game| give 1 weapon_awp"), 0);
    }
    // What passes is bought by the newer game alone.
    vclSimEngine.vclConsole.fvoExecuteLine("z_regularwar");
    fvtxTyped(vinHuman, {"cl_setautobuy m4a1"});
    EXPECT_EQ(finCaptured("game| give 1 weapon_m4a1"), cboNewerEngine ? 1 : 0) << ftxCaptured();
}

// The newer game keeps each player's last autobuy line and rebuy text, and buys from them again
// on "cl_autobuy" and "cl_rebuy": those are refused while what is kept may buy a weapon banned
// for him, and so is a rebuy text too long to keep. What is kept starts empty for a new player in
// the slot; a living player's line replaces it, a dead player's adds to it; a refused line, a
// rebuy line of other than one text and a text too long to keep leave it. The words count only
// as the game matches them.
TEST_F(WeaponGuard, WhatIsKeptIsJudgedWhenBoughtAgain) {
    vclSimEngine.vclConsole.fvoExecuteLine("z_warmode humans");
    // A text of 256 characters is kept; one longer is not.
    std::string longest;
    while (longest.size() < 256) longest += "Armor ";
    longest.resize(256);
    const std::string rebuyLongest = "cl_setrebuy \"" + longest + "\"";
    const std::string rebuyTooLong = "cl_setrebuy \"" + longest + "x\"";
    const struct {
        const char* vtxLabel;
        std::vector<std::string> vtxLines;
    } cases[] = {
        {"a kept autobuy line", {"cl_setautobuy vesthelm awp", "> z_banawp on", "!cl_autobuy"}},
        {"its arguments", {"cl_setautobuy awp", "> z_banawp on", "!cl_autobuy m4a1", "cl_rebuy"}},
        {"a kept line naming none", {"cl_setautobuy vesthelm m4a1", "> z_banawp on", "cl_autobuy"}},
        {"a new player in the slot",
         {"cl_setautobuy awp", "/rejoin", "> z_banawp on", "cl_autobuy"}},
        {"a map start's connect",
         {"cl_setautobuy awp", "cl_setrebuy PrimaryWeapon", "/connect", "> z_banawp on",
          "cl_autobuy", "cl_rebuy"}},
        {"a map start's put in",
         {"cl_setautobuy awp", "cl_setrebuy PrimaryWeapon", "/putin", "> z_banawp on", "cl_autobuy",
          "cl_rebuy"}},
        {"a living player's line replaces",
         {"cl_setautobuy awp", "cl_setautobuy m4a1", "> z_banawp on", "cl_autobuy"}},
        {"an empty line replaces",
         {"cl_setautobuy awp", "cl_setautobuy", "> z_banawp on", "cl_autobuy"}},
        {"a dead player's line adds",
         {"cl_setautobuy awp", "/dead", "cl_setautobuy m4a1", "/alive", "> z_banawp on",
          "!cl_autobuy"}},
        {"a refused line leaves it",
         {"cl_setautobuy m4a1", "> z_banawp on", "!cl_setautobuy awp", "cl_autobuy"}},
        {"other spellings change nothing",
         {"cl_setautobuy awp", "> z_banawp on", "CL_SETAUTOBUY m4a1", "CL_AUTOBUY", "Cl_Rebuy",
          "cl_setRebuy SecondaryWeapon", "!cl_autobuy"}},
        {"nor are kept", {"> z_banawp on", "CL_SETAUTOBUY awp", "cl_autobuy"}},
        {"a kept rebuy text",
         {"cl_setrebuy \"Armor,PrimaryWeapon\"", "> z_banawp on", "!cl_rebuy", "cl_autobuy"}},
        {"a kept text naming none",
         {"cl_setrebuy \"SecondaryWeapon Armor\"", "> z_banawp on", "cl_rebuy"}},
        {"a new player's rebuy",
         {"cl_setrebuy PrimaryWeapon", "/rejoin", "> z_banawp on", "cl_rebuy"}},
        {"a living player's text replaces",
         {"cl_setrebuy PrimaryWeapon", "cl_setrebuy Flashbang", "> z_banawp on", "cl_rebuy"}},
        {"a dead player's text adds",
         {"cl_setrebuy PrimaryWeapon", "/dead", "cl_setrebuy Flashbang", "/alive", "> z_banawp on",
          "!cl_rebuy"}},
        {"the longest text kept",
         {"cl_setrebuy PrimaryWeapon", rebuyLongest, "> z_banawp on", "cl_rebuy"}},
        {"a text too long judged by the kept one",
         {"cl_setrebuy PrimaryWeapon", "> z_banawp on", "!" + rebuyTooLong, "!cl_rebuy"}},
        {"a text too long with a kept one naming none",
         {"cl_setrebuy SecondaryWeapon", "> z_banawp on", rebuyTooLong, "cl_rebuy"}},
        {"a text too long leaves it",
         {"cl_setrebuy PrimaryWeapon", rebuyTooLong, "> z_banawp on", "!cl_rebuy"}},
        {"other than one text leaves it",
         {"cl_setrebuy PrimaryWeapon", "cl_setrebuy Armor Defuser", "cl_setrebuy", "> z_banawp on",
          "!cl_rebuy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxLabel);
        vclSimEngine.vclConsole.fvoExecuteLine("z_regularwar");
        fvtxTyped(vinHuman, {"/rejoin"});
        fvoExpectReached(vinHuman, c.vtxLines, "weapon_awp");
    }
}

// What the guard refuses is what the newer game would buy: each line, after what it needs (the
// kept line or text, an AWP bought for a rebuy of the last purchase), buys the AWP there while
// it is allowed, and is refused with nothing bought while it is banned.
TEST_F(WeaponGuard, TheLinesItRefusesAreThoseTheNewerGameBuysTheBannedWeaponFrom) {
    vclSimEngine.vclConsole.fvoExecuteLine("z_warmode humans");
    std::string filler;
    while (filler.size() < 251) filler += "vest ";
    filler.resize(251);
    std::string tooLong;
    while (tooLong.size() <= 256) tooLong += "Armor ";
    const struct {
        std::vector<std::string> vtxBefore;
        std::string vtxLine;
    } cases[] = {
        {{"cl_setautobuy vesthelm awp"}, "cl_autobuy"},
        {{"awp", "cl_setrebuy PrimaryWeapon"}, "cl_rebuy"},
        {{"awp", "cl_setrebuy PrimaryWeapon"}, "cl_setrebuy \"" + tooLong + "\""},
        {{}, "cl_setautobuy xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxawp"},
        {{}, "cl_setautobuy \"" + filler + "\" awpz"},
        {{"awp"}, "cl_setrebuy \"Armor,PrimaryWeapon\""},
        {{"awp"}, "cl_setrebuy \"(PrimaryWeapon)\""},
        {{"awp"}, "cl_setrebuy \"Armor\vPrimaryWeapon\""},
    };
    const std::string awpGiven = "game| give 1 weapon_awp";
    for (const bool banned : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.vtxLine + (banned ? ", banned" : ", allowed"));
            vclSimEngine.vclConsole.fvoExecuteLine("z_regularwar");
            fvtxTyped(vinHuman, {"/rejoin", "/money # 16000"});
            fvtxTyped(vinHuman, c.vtxBefore);
            if (banned) vclSimEngine.vclConsole.fvoExecuteLine("z_banawp on");
            const tstLines reached = fvtxTyped(vinHuman, {c.vtxLine});
            EXPECT_EQ(reached.size(), banned ? 0u : 1u) << ftxCaptured();
            EXPECT_EQ(finCaptured(awpGiven), !banned && cboNewerEngine ? 1 : 0) << ftxCaptured();
            EXPECT_EQ(finCaptured("client 1 talk| " + ftxRefusal("weapon_awp")), banned ? 1 : 0);
        }
    }
}

// The wars hold on an open page as the single bans do: the knife and pistol wars refuse the AWP
// after a top choice that opens nothing and in the next round, the AWP war the M4A1 after the
// AWP it allows; and a nameless client's banned buy alias is refused.
TEST_F(WeaponGuard, TheWarsHoldOnAnOpenPage) {
    const struct {
        const char* vtxRules;
        const char* vtxName;
        std::vector<std::string> vtxLines;
        const char* vtxBanned;
    } cases[] = {
        {"z_knifewar",
         "Human",
         {"buy", "menuselect 0", "menuselect 4", "!menuselect 6"},
         "weapon_awp"},
        {"z_knifewar", "", {"buy", "menuselect 4", "/roundstart", "!menuselect 6"}, "weapon_awp"},
        {"z_knifewar", "", {"!m4a1"}, "weapon_m4a1"},
        {"z_pistolwar",
         "Human",
         {"buy", "menuselect", "menuselect 4", "!menuselect 6"},
         "weapon_awp"},
        {"z_pistolwar", "", {"buy", "menuselect 0", "menuselect 4", "!menuselect 6"}, "weapon_awp"},
        {"z_awpwar",
         "Human",
         {"buy", "menuselect 4", "menuselect 6", "!menuselect 3"},
         "weapon_m4a1"},
        {"z_awpwar", "", {"buy", "menuselect 4", "menuselect 6", "!menuselect 3"}, "weapon_m4a1"},
    };
    vclSimEngine.vclConsole.fvoExecuteLine("z_warmode humans");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vtxRules) + " by \"" + c.vtxName + "\": " + c.vtxLines.back());
        vclSimEngine.vclConsole.fvoExecuteLine(c.vtxRules);
        fvoRename(vinHuman, c.vtxName);
        vclServer.fboClientCommand(vinHuman, "menuselect 10");
        fvoExpectJudged(vinHuman, c.vtxLines, c.vtxBanned);
    }
    fvoRename(vinHuman, "Human");
}

// The game opens its buy menu only for a living player on a side, and a player put in the
// server has no menu open: their choices are no rifles, whatever the guard saw before.
TEST_F(WeaponGuard, OnlyALivingPlayerOnASideOpensTheBuyMenu) {
    vclSimEngine.vclConsole.fvoExecuteLine("z_warmode humans");
    vclSimEngine.vclConsole.fvoExecuteLine("z_banawp on");
    // Without a side his choices answer the team and class menus.
    const int newcomer = finJoin("Newcomer");
    ASSERT_EQ(newcomer, 2) << ftxCaptured();
    fvoExpectJudged(newcomer,
                    {"buy", "menuselect 2", "menuselect 1", "menuselect 4", "menuselect 6"},
                    "weapon_awp");
    EXPECT_EQ(finCaptured("game| class menu 2: model urban"), 1) << ftxCaptured();

    edict_t* human = fptEdict(vinHuman);
    human->v.health = 0.0f;
    human->v.deadflag = 2;
    fvoExpectJudged(vinHuman, {"buy", "menuselect 4", "menuselect 6"}, "weapon_awp");
    human->v.health = 100.0f;
    human->v.deadflag = 0;

    // One leaves his rifle page open; the next in his slot starts without a menu.
    fvtxTyped(vinHuman, {"buy", "menuselect 4"});
    vclServer.fboDisconnect(vinHuman);
    ASSERT_EQ(finJoin("Second", "urban"), vinHuman) << ftxCaptured();
    fvoExpectJudged(vinHuman, {"menuselect 6"}, "weapon_awp");
}

// A human's line that buys again from what the game kept opens the buy windows of the kept
// weapons banned only for bots, as his own line did, so the game creates what he buys; a text too
// long to keep opens those of the kept text alone.
TEST_F(WeaponGuard, BuyingAgainOpensTheBotsBuyWindowsOfWhatIsKept) {
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    vclWeapon.fvoBanWeapon("weapon_awp");
    const int awp = vclWeapon.finFindWeaponByClassName("weapon_awp");
    std::string tooLong = "cl_setrebuy \"";
    while (tooLong.size() < 300) tooLong += "PrimaryWeapon ";
    tooLong += "\"";
    const struct {
        const char* vtxKept;
        std::string vtxAgain;
        bool vboOpens;
    } cases[] = {
        {"cl_setautobuy vesthelm awp", "cl_autobuy", true},
        {"cl_setautobuy vesthelm m4a1", "cl_autobuy", false},
        {"cl_setrebuy \"Armor,PrimaryWeapon\"", "cl_rebuy", true},
        {"cl_setrebuy \"Armor,PrimaryWeapon\"", tooLong, true},
        {"cl_setrebuy SecondaryWeapon", "cl_rebuy", false},
        {"cl_setrebuy SecondaryWeapon", tooLong, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vtxKept) + ", then " + c.vtxAgain.substr(0, 20));
        fvtxTyped(vinHuman, {c.vtxKept});
        vclServer.fvoAdvance(1.0);
        ASSERT_TRUE(vclWeapon.fboIsBuyWindowExpired(awp));
        EXPECT_EQ(fvtxTyped(vinHuman, {c.vtxAgain}).size(), 1u) << ftxCaptured();
        EXPECT_EQ(vclWeapon.fboIsBuyWindowExpired(awp), !c.vboOpens);
    }
}

// Bots are never refused; a weapon banned only for bots stays buyable for humans, whose alias
// or menu choice opens its buy window, so the game creates it.
TEST_F(WeaponGuard, BotsAreNeverRefusedAndHumansMayBuyWhatIsBannedForBots) {
    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots | cinBanTargetHumans);
    vclWeapon.fvoBanWeapon("weapon_awp");
    const int bot = vclServer.finAddBot("Bot");
    ASSERT_NE(bot, 0) << ftxCaptured();
    const std::string botIndex = std::to_string(bot);
    EXPECT_EQ(fvtxTyped(bot, {"awp"}), (tstLines{"awp\" argc 1 args \"\""}));
    EXPECT_TRUE(fvtxChannel("client " + botIndex + " talk").empty());

    vclWeapon.fvoSetGlobalWeaponBanFlag(cinBanTargetBots);
    EXPECT_EQ(fvtxTyped(vinHuman, {"awp"}), (tstLines{"awp\" argc 1 args \"\""}));
    EXPECT_EQ(finCaptured("game| give 1 weapon_awp"), 1) << ftxCaptured();
    vclWeapon.fvoBanWeapon("weapon_m4a1");
    fvtxTyped(vinHuman, {"buy", "menuselect 4", "menuselect 3"});
    EXPECT_EQ(finCaptured("game| give 1 weapon_m4a1"), 1) << ftxCaptured();
    EXPECT_TRUE(fvtxChannel("client 1 talk").empty());
}

// The war modes and the shield's ban that name the Galil, the Famas or the shield act on them in
// the newer build, by alias in any case and by buy menu. The classic table has none of them: its
// guard lets their words through, and its game sells none of them.
TEST_F(WeaponGuard, TheWarModesAndTheShieldBanActOnTheNewerEnginesWeapons) {
    const int terrorist = finJoin("Tess", "terror");
    ASSERT_NE(terrorist, 0) << ftxCaptured();
    vclServer.fvoGameAction("money " + std::to_string(terrorist) + " 16000");
    const struct {
        const char* vtxRules;
        int vinPlayer;
        std::vector<std::string> vtxTyped;
        bool vboRefusedInNewer, vboRefusedInClassic;
        // What the newer game gives; the classic game gives none of these.
        const char* vtxGivenInNewer;
    } cases[] = {
        {"z_famasgalilwar", terrorist, {"galil"}, false, false, "weapon_galil"},
        {"z_famasgalilwar", vinHuman, {"famas"}, false, false, "weapon_famas"},
        {"z_famasgalilwar", terrorist, {"ak47"}, true, true, ""},
        {"z_ak47coltwar", terrorist, {"Galil"}, true, false, ""},
        {"z_ak47coltwar", vinHuman, {"buy", "menuselect 4", "menuselect 1"}, true, false, ""},
        {"z_banshield on", vinHuman, {"SHIELD"}, true, false, ""},
        {"z_banshield on", vinHuman, {"buy", "menuselect 8", "menuselect 8"}, true, false, ""},
        {"z_banshield off", vinHuman, {"shield"}, false, false, "weapon_shield"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vtxRules) + ": " + c.vtxTyped.back());
        vclSimEngine.vclConsole.fvoExecuteLine("z_regularwar; z_warmode humans; z_banshield off");
        vclSimEngine.vclConsole.fvoExecuteLine(c.vtxRules);
        const std::string index = std::to_string(c.vinPlayer);
        const tstLines reached = fvtxTyped(c.vinPlayer, c.vtxTyped);
        const bool refused = cboNewerEngine ? c.vboRefusedInNewer : c.vboRefusedInClassic;
        EXPECT_EQ(reached.size(), c.vtxTyped.size() - (refused ? 1 : 0)) << ftxCaptured();
        EXPECT_EQ(fvtxChannel("client " + index + " talk").size(), refused ? 1u : 0u);
        const std::string given = cboNewerEngine ? c.vtxGivenInNewer : "";
        for (const char* weapon :
             {"weapon_galil", "weapon_famas", "weapon_shield", "weapon_ak47"}) {
            EXPECT_EQ(finCaptured("game| give " + index + " " + weapon), given == weapon ? 1 : 0)
                << weapon;
        }
    }
}

}  // namespace
