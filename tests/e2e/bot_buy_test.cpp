// The bots' buy action with the library linked in and driven by the simulated engine at 1000
// frames a second: the commands each build's game receives for a purchase (the newer game's
// direct buy command, the classic game's buy menus), when they arrive, and what the stand-in
// game charges and gives for them. The suite runs in each configuration.
#include "bots/bot_buy.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bots/bot_control.h"
#include "build_config.h"
#include "tests/e2e/inprocess_server.h"
#include "weapons/weapon_table.h"

namespace {

// One purchase: the newer game's command, the classic game's menu choices for each side, what
// the stand-in charges (0: the build's game does not sell it) and the weapon it gives.
struct tstPurchase {
    const char* vtxNewer;
    tstLines vtxClassicTe;
    tstLines vtxClassicCt;
    int vinPrice;
    const char* vtxGiven;
};

const std::map<std::string, tstPurchase>& fmpPurchases() {
    static const std::map<std::string, tstPurchase> purchases = {
        {"awp",
         {"awp",
          {"buy", "menuselect 4", "menuselect 6"},
          {"buy", "menuselect 4", "menuselect 6"},
          4750,
          "weapon_awp"}},
        {"glock",
         {"glock",
          {"buy", "menuselect 1", "menuselect 1"},
          {"buy", "menuselect 1", "menuselect 1"},
          400,
          "weapon_glock18"}},
        {"deagle",
         {"deagle",
          {"buy", "menuselect 1", "menuselect 3"},
          {"buy", "menuselect 1", "menuselect 3"},
          650,
          "weapon_deagle"}},
        {"galil", {"galil", {}, {}, 2250, "weapon_galil"}},
        {"famas", {"famas", {}, {}, 2000, "weapon_famas"}},
        {"primammo", {"primammo", {"buy", "menuselect 6"}, {"buy", "menuselect 6"}, 60, ""}},
        {"secammo", {"secammo", {"buy", "menuselect 7"}, {"buy", "menuselect 7"}, 50, ""}},
        {"vesthelm",
         {"vesthelm",
          {"buy", "menuselect 8", "menuselect 2"},
          {"buy", "menuselect 8", "menuselect 2"},
          1000,
          ""}},
        {"vest",
         {"vest",
          {"buy", "menuselect 8", "menuselect 1"},
          {"buy", "menuselect 8", "menuselect 1"},
          650,
          ""}},
        {"defuser",
         {"defuser",
          {"buy", "menuselect 8", "menuselect 7"},
          {"buy", "menuselect 8", "menuselect 7"},
          200,
          ""}},
        {"hegren",
         {"hegren",
          {"buy", "menuselect 8", "menuselect 4"},
          {"buy", "menuselect 8", "menuselect 4"},
          300,
          "weapon_hegrenade"}},
        {"flash",
         {"flash",
          {"buy", "menuselect 8", "menuselect 3"},
          {"buy", "menuselect 8", "menuselect 3"},
          200,
          "weapon_flashbang"}},
        {"Sgren",
         {"Sgren",
          {"buy", "menuselect 8", "menuselect 5"},
          {"buy", "menuselect 8", "menuselect 5"},
          300,
          "weapon_smokegrenade"}},
    };
    return purchases;
}

tstLines fvtxWords(const std::string& text) {
    std::istringstream in(text);
    tstLines words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

class BotBuying : public tclInProcessTest {
protected:
    static void SetUpTestSuite() {
        fvoStartServer({.vtxFolderName = "zorv-bot-buy", .vinFps = 1000});
        // The map's round start comes first, so no buy sequence starts for the bots.
        vclServer.fvoAdvance(1.0);
        vinTerrorist = finSpawnedBot("Terry", 1);
        vinCounter = finSpawnedBot("Connie", 2);
    }

    // The commands that reached the game for the player since the capture was cleared, as
    // typed ("menuselect 8"), with the milliseconds after the start at which each arrived.
    struct tstArrival {
        std::string vtxCommand;
        long long vinMs;
    };
    static std::vector<tstArrival> fvtxRunAndCollect(int index, long long start, int frames) {
        std::vector<tstArrival> arrivals;
        const std::string prefix = "game| ClientCommand " + std::to_string(index) + " \"";
        for (int frame = 0; frame < frames; ++frame) {
            const std::size_t before = vtxCaptured.size();
            vclServer.fvoRunFrames(1);
            const long long now = vclSimEngine.vclClock.finTick() - start;
            for (std::size_t i = before; i < vtxCaptured.size(); ++i) {
                const std::string& line = vtxCaptured[i];
                if (!line.starts_with(prefix)) continue;
                const std::size_t wordEnd = line.find('"', prefix.size());
                std::string command = line.substr(prefix.size(), wordEnd - prefix.size());
                const std::size_t argsAt = line.find("args \"", wordEnd);
                const std::string args = line.substr(argsAt + 6, line.size() - argsAt - 7);
                if (!args.empty()) command += " " + args;
                arrivals.push_back({command, now});
            }
        }
        return arrivals;
    }

    // What the stand-in recorded about its sales since the capture was cleared.
    static tstLines fvtxSales() {
        tstLines sales;
        for (const std::string& line : fvtxChannel("game")) {
            for (const char* kind : {"bought ", "give ", "not enough money ", "not for sale ",
                                     "nothing at ", "no weapon_"}) {
                if (line.starts_with(kind)) sales.push_back(line);
            }
        }
        return sales;
    }

    static inline int vinTerrorist = 0;
    static inline int vinCounter = 0;
};

// Each case: the side, the switches and war typed first, the kind, the team argument (-1: the
// bot's own), the weapon in hand (empty: the one the bot holds), the money, and what each
// build buys (the classic list null when it buys the same).
TEST_F(BotBuying, EachBuildSendsItsCommandsInTurnAndTheGameChargesAndGivesThem) {
    ASSERT_TRUE(vinTerrorist && vinCounter) << ftxCaptured();
    const char* allGrenades = "z_botsbuyhenade on; z_botsbuyflashnade on; z_botsbuysmokenade on";
    const struct {
        const char* vtxCase;
        int vinSide;
        std::string vtxLines;
        int vinKind, vinTeam;
        const char* vtxInHand;
        int vinMoney;
        const char* vtxNewer;
        const char* vtxClassic;
    } cases[] = {
        {"a primary that leaves less than 3000", 2, "z_awpwar", cinBuyPrimary, -1, "weapon_knife",
         7500, "", nullptr},
        {"a primary that leaves 3000", 2, "z_awpwar", cinBuyPrimary, -1, "weapon_knife", 7750,
         "awp primammo", nullptr},
        {"a better pistol", 1, "z_deaglewar", cinBuyPistol, -1, "weapon_glock18", 3650,
         "deagle secammo", nullptr},
        {"a best pistol in hand", 1, "", cinBuyPistol, -1, "weapon_deagle", 16000, "", nullptr},
        {"the Famas of the Famas and Galil war", 2, "z_famasgalilwar", cinBuyPrimary, -1,
         "weapon_knife", 16000, "famas primammo", ""},
        {"the Galil of the Famas and Galil war", 1, "z_famasgalilwar", cinBuyPrimary, -1,
         "weapon_knife", 16000, "galil primammo", ""},
        {"armour at 4000", 1, "", cinBuyEquipment, -1, "", 4000, "vest", nullptr},
        {"no armour at 3000", 1, "", cinBuyEquipment, -1, "", 3000, "", nullptr},
        {"armour and helmet at 4001", 1, "", cinBuyEquipment, -1, "", 4001, "vesthelm", nullptr},
        {"a defuse kit at 601", 2, "", cinBuyEquipment, -1, "", 601, "defuser", nullptr},
        {"no defuse kit when off", 2, "z_botsbuydefusekit off", cinBuyEquipment, -1, "", 601, "",
         nullptr},
        {"no defuse kit for a terrorist", 1, "", cinBuyEquipment, -1, "", 601, "", nullptr},
        {"the team argument decides", 1, "", cinBuyEquipment, 2, "", 601, "defuser", nullptr},
        {"every grenade at 10001", 2, allGrenades, cinBuyEquipment, -1, "", 10001,
         "vesthelm defuser hegren flash flash Sgren", nullptr},
        {"a terrorist's grenades at 10001", 1, allGrenades, cinBuyEquipment, -1, "", 10001,
         "vesthelm hegren flash flash Sgren", nullptr},
        {"one flashbang at 8000", 1, "z_botsbuyflashnade on", cinBuyEquipment, -1, "", 8000,
         "vesthelm flash", nullptr},
        {"two flashbangs at 8001", 1, "z_botsbuyflashnade on", cinBuyEquipment, -1, "", 8001,
         "vesthelm flash flash", nullptr},
        {"a grenade banned for bots", 2, std::string(allGrenades) + "; z_banhenade on",
         cinBuyEquipment, -1, "", 10001, "vesthelm defuser flash flash Sgren", nullptr},
        {"everything in one call", 2, std::string(allGrenades) + "; z_awpwar", cinBuyAll, -1,
         "weapon_usp", 16000,
         "awp primammo glock secammo vesthelm defuser hegren flash flash Sgren", nullptr},
        {"no such kind", 2, allGrenades, 5, -1, "", 16000, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxCase);
        const int bot = c.vinSide == 1 ? vinTerrorist : vinCounter;
        vclSimEngine.vclConsole.fvoExecuteLine(
            "z_regularwar; z_warmode bots; z_botsbuydefusekit on; z_botsbuyhenade off; "
            "z_botsbuyflashnade off; z_botsbuysmokenade off");
        if (!c.vtxLines.empty()) vclSimEngine.vclConsole.fvoExecuteLine(c.vtxLines);
        vclServer.fvoGameAction("money " + std::to_string(bot) + " " + std::to_string(c.vinMoney));
        ASSERT_EQ(vclBotControl.finMoney(bot), c.vinMoney);

        const tstLines bought =
            fvtxWords(cboNewerEngine || c.vtxClassic == nullptr ? c.vtxNewer : c.vtxClassic);
        tstLines commands;
        tstLines sales;
        int money = c.vinMoney;
        for (const std::string& key : bought) {
            const tstPurchase& purchase = fmpPurchases().at(key);
            if (cboNewerEngine) {
                commands.push_back(purchase.vtxNewer);
            } else {
                const tstLines& menus = (c.vinTeam == -1 ? c.vinSide : c.vinTeam) == 1
                                            ? purchase.vtxClassicTe
                                            : purchase.vtxClassicCt;
                commands.insert(commands.end(), menus.begin(), menus.end());
            }
            const bool weapon = purchase.vtxGiven[0] != '\0';
            sales.push_back("bought " + std::to_string(bot) + " " +
                            (weapon ? purchase.vtxGiven : key) + " for " +
                            std::to_string(purchase.vinPrice));
            if (weapon) sales.push_back("give " + std::to_string(bot) + " " + purchase.vtxGiven);
            money -= purchase.vinPrice;
        }

        const int inHand =
            c.vtxInHand[0] != '\0' ? vclWeapon.finFindWeaponByClassName(c.vtxInHand) : -1;
        vtxCaptured.clear();
        const long long start = vclSimEngine.vclClock.finTick();
        const float delay = fflBuyWeapons(fptEdict(bot), c.vinKind, c.vinTeam, inHand, c.vinMoney);
        EXPECT_NEAR(delay, 0.1f + 0.01f * static_cast<float>(commands.size()), 0.0005f);
        const std::vector<tstArrival> arrivals = fvtxRunAndCollect(bot, start, 400);

        tstLines received;
        for (const tstArrival& arrival : arrivals) received.push_back(arrival.vtxCommand);
        EXPECT_EQ(received, commands) << ftxCaptured();
        // The n-th command in the frame where its 0.1 + 0.01 (n - 1) s are up, or just after.
        for (std::size_t n = 0; n < arrivals.size(); ++n) {
            const long long due = 100 + 10 * static_cast<long long>(n);
            EXPECT_GE(arrivals[n].vinMs, due) << n;
            EXPECT_LE(arrivals[n].vinMs, due + 3) << n;
        }
        EXPECT_EQ(fvtxSales(), sales) << ftxCaptured();
        EXPECT_EQ(vclBotControl.finMoney(bot), money);
    }
    // Without a bot nothing is queued.
    vtxCaptured.clear();
    EXPECT_EQ(fflBuyWeapons(nullptr, cinBuyAll, -1, -1, 16000), 0.0f);
    vclServer.fvoAdvance(0.3);
    EXPECT_EQ(fvtxSales(), tstLines{});
}

// The stand-in sells its engine's weapons by their buy commands, in any case of letters, at the
// game's prices: the newer game also the Galil, the Famas and the shield, and the Dual Berettas
// for 800 instead of 1000.
TEST_F(BotBuying, TheStandInSellsItsEnginesWeaponsByTheirCommands) {
    const int terrorist = finJoin("Tess", "terror");
    const int counter = finJoin("Carl", "urban");
    ASSERT_TRUE(terrorist && counter) << ftxCaptured();
    vclSimEngine.vclConsole.fvoExecuteLine("z_regularwar");
    const struct {
        int vinPlayer;
        const char* vtxCommand;
        const char* vtxNewer;
        const char* vtxClassic;
    } cases[] = {
        {terrorist, "elites", "bought # weapon_elite for 800", "bought # weapon_elite for 1000"},
        {terrorist, "galil", "bought # weapon_galil for 2250", ""},
        {counter, "famas", "bought # weapon_famas for 2000", ""},
        {counter, "shield", "bought # weapon_shield for 2200", ""},
        {terrorist, "famas", "not for sale to #: weapon_famas", ""},
        {counter, "Sgren", "bought # weapon_smokegrenade for 300",
         "bought # weapon_smokegrenade for 300"},
        {counter, "VESTHELM", "bought # vesthelm for 1000", "bought # vesthelm for 1000"},
        {terrorist, "secammo", "bought # secammo for 50", "bought # secammo for 50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vtxCommand);
        vclServer.fvoGameAction("money " + std::to_string(c.vinPlayer) + " 16000");
        vtxCaptured.clear();
        vclServer.fboClientCommand(c.vinPlayer, c.vtxCommand);
        std::string expected = cboNewerEngine ? c.vtxNewer : c.vtxClassic;
        if (const std::size_t at = expected.find('#'); at != std::string::npos) {
            expected.replace(at, 1, std::to_string(c.vinPlayer));
        }
        const tstLines sales = fvtxSales();
        EXPECT_EQ(sales.empty() ? "" : sales.front(), expected) << ftxCaptured();
    }
    // The suite's bots stay for the other case.
    vclServer.fboDisconnect(terrorist);
    vclServer.fboDisconnect(counter);
    vclServer.fvoRunFrames(1);
}

}  // namespace
