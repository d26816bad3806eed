// The periodic balance of bots against humans, and the operations that set the bot team.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/header_constants.h"
#include "base/player_types.h"
#include "base/text_helpers.h"
#include "bots/bot_manager.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"
#include "services/cvar_registry.h"

namespace {

using tllCount = std::int64_t;

// Counts computed in 64 bits are handed on within the int range.
int finSaturate(tllCount value) {
    // Clamps instead of wrapping: a 64-bit change of 3000000000 is handed on as 2147483647.
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The whole part of a product of humans and a ratio; NaN counts as 0.
tllCount fllWholePart(int humans, float ratio) {
    // The product is formed in float and then truncated toward zero. For example, 5 humans at
    // ratio 1.5 give 7.5, which becomes 7.
    const float product = static_cast<float>(humans) * ratio;
    if (std::isnan(product)) return 0;
    // 4e18 lies below the int64 maximum of about 9.22e18, so the cast stays defined and later
    // additions such as vinMinBots cannot overflow. An infinite product is clamped to this limit.
    constexpr double cflLimit = 4.0e18;
    // In double: the float nearest the limit lies below it.
    if (static_cast<double>(product) >= cflLimit) return static_cast<tllCount>(cflLimit);
    if (static_cast<double>(product) <= -cflLimit) return -static_cast<tllCount>(cflLimit);
    return static_cast<tllCount>(product);
}

// Text for the balance report; an unknown mode reads "unknown".
std::string ftxModeText(int mode, int botsWhenHumans) {
    switch (mode) {
        case cinBotModeNoBots:
            return "no bots";
        case cinBotModeWhenFewHumans:
            return "bots when " + ftxIntToText(botsWhenHumans) + " human players or less";
        case cinBotModeBotsVsHumans:
            return "bots vs humans";
        case cinBotModeFillServer:
            return "bots fill server";
        case cinBotModeBotsVsBots:
            return "bots vs bots";
        default:
            return "unknown";
    }
}

// The split in 64 bits.
void fvoSplit(int botTeam, tllCount wanted, tllCount botsCounterTerrorist, tllCount botsTerrorist,
              tllCount humansTerrorist, tllCount humansCounterTerrorist,
              tllCount& changeCounterTerrorist, tllCount& changeTerrorist) {
    changeCounterTerrorist = 0;
    changeTerrorist = 0;
    // A wanted count of zero or less removes every bot on both sides.
    if (wanted <= 0) {
        changeCounterTerrorist = -botsCounterTerrorist;
        changeTerrorist = -botsTerrorist;
    } else if (botTeam == cinTeamCounterTerrorist) {
        changeCounterTerrorist = wanted - botsCounterTerrorist;
        changeTerrorist = -botsTerrorist;
    } else if (botTeam == cinTeamTerrorist) {
        changeCounterTerrorist = -botsCounterTerrorist;
        changeTerrorist = wanted - botsTerrorist;
    } else if (botTeam == cinTeamAny) {
        // Bots first even out the humans, then split the rest. For example, wanted 7 with 1
        // terrorist and 4 counter-terrorist humans gives difference 3 and half 2, so terrorists
        // want 5 bots and counter-terrorists want 2. That makes 6 players on each side. With an
        // odd remainder, the extra bot goes to the counter-terrorists.
        const tllCount difference = humansTerrorist > humansCounterTerrorist
                                        ? humansTerrorist - humansCounterTerrorist
                                        : humansCounterTerrorist - humansTerrorist;
        const tllCount half = (wanted - difference) / 2;
        // The side with fewer humans gets the bots that make up the difference.
        tllCount wantedTerrorist = half;
        tllCount wantedCounterTerrorist = half;
        if (humansTerrorist < humansCounterTerrorist) wantedTerrorist += difference;
        if (humansCounterTerrorist < humansTerrorist) wantedCounterTerrorist += difference;
        if ((wanted - difference) % 2 != 0) ++wantedCounterTerrorist;
        changeCounterTerrorist = wantedCounterTerrorist - botsCounterTerrorist;
        changeTerrorist = wantedTerrorist - botsTerrorist;
    }
}

}  // namespace

// Prints only while the display variable, lowercased, equals "on".
void tclBot::fvoShowBalanceReport(const std::string& line) const {
    if (ftxToLower(ftxGetCvarString(cinCvarAutoBalanceDisplay)) != "on") return;
    fvoServerPrintLine(line);
}

// An int front end for fvoSplit. The arithmetic runs in 64 bits, so wanted minus a bot count
// cannot overflow, and each result is clamped back into int.
void tclBot::fvoSplitBotChange(int botTeam, int wanted, int botsCounterTerrorist, int botsTerrorist,
                               int humansTerrorist, int humansCounterTerrorist,
                               int& changeCounterTerrorist, int& changeTerrorist) {
    tllCount counterTerrorist = 0, terrorist = 0;
    fvoSplit(botTeam, wanted, botsCounterTerrorist, botsTerrorist, humansTerrorist,
             humansCounterTerrorist, counterTerrorist, terrorist);
    changeCounterTerrorist = finSaturate(counterTerrorist);
    changeTerrorist = finSaturate(terrorist);
}

void tclBot::fvoBalanceBots() {
    // Does nothing unless auto-balance is on and a bot library is loaded.
    if (!vboAutoBalanceBots || vinBotSystem == cinBotSystemNone) return;
    // The bot team first, so that a team still to be detected is known to the humans' side.
    const int botTeam = finGetBotTeam();
    const int humanTeam = finGetTeamOppositeBots();
    // In order, these are the counts of human spectators, bot spectators, terrorist humans,
    // terrorist bots, counter-terrorist humans and counter-terrorist bots, as the report lines
    // below print them.
    int hs = 0, bs = 0, hT = 0, bT = 0, hC = 0, bC = 0;
    vclPlayerUtil.fvoCountPlayers(hs, bs, hT, bT, hC, bC);

    const tllCount humansOnTeams = static_cast<tllCount>(hT) + hC;
    const tllCount playersOnTeams = static_cast<tllCount>(bT) + bC + hT + hC;
    tllCount relevantHumans = 0, relevantBots = 0;
    // Relevant humans are those on the human team, and relevant bots are those on the opposite
    // team. With team any, all team players count. Any other team value leaves both at zero, which
    // leads to the minimum-bots case.
    if (humanTeam == cinTeamAny) {
        relevantHumans = humansOnTeams;
        relevantBots = static_cast<tllCount>(bT) + bC;
    } else if (humanTeam == cinTeamTerrorist) {
        relevantHumans = hT;
        relevantBots = bC;
    } else if (humanTeam == cinTeamCounterTerrorist) {
        relevantHumans = hC;
        relevantBots = bT;
    }

    const std::string tag = ctxChatTag;
    fvoShowBalanceReport(tag + "Bot mode: " + ftxModeText(vinBotMode, vinBotsWhenHumans));
    fvoShowBalanceReport(tag + "Balancing Bots ...");
    fvoShowBalanceReport("... Found: " + ftxIntToText(hs) + " human spectators.");
    fvoShowBalanceReport("... Found: " + ftxIntToText(hT) + " humans on TE team.");
    fvoShowBalanceReport("... Found: " + ftxIntToText(hC) + " humans on CT team.");
    fvoShowBalanceReport("... Found: " + ftxIntToText(bs) + " bot spectators.");
    fvoShowBalanceReport("... Found: " + ftxIntToText(bT) + " bots on TE team.");
    fvoShowBalanceReport("... Found: " + ftxIntToText(bC) + " bots on CT team.");
    if (bs > 0) fvoShowBalanceReport("... Found " + ftxIntToText(bs) + " spectator Bots.");

    tllCount wanted = 0;
    bool limited = false;
    // With no relevant humans, the minimum bot count applies in every mode.
    if (relevantHumans <= 0) {
        wanted = vinMinBots;
    } else {
        switch (vinBotMode) {
            case cinBotModeWhenFewHumans:
                // This compares all humans on teams, not only the relevant ones, against the
                // threshold, and asks for either no bots or the maximum.
                wanted = humansOnTeams > vinBotsWhenHumans ? 0 : vinMaxBots;
                break;
            case cinBotModeBotsVsHumans:
                wanted = fllWholePart(finSaturate(relevantHumans), vflBotsPerHuman);
                limited = true;
                break;
            case cinBotModeFillServer:
                // For example, with a maximum of 10, nine players on teams, 2 relevant bots and no
                // bot spectators, 3 bots are wanted.
                wanted = static_cast<tllCount>(vinMaxBots) - playersOnTeams + relevantBots + bs;
                break;
            case cinBotModeBotsVsBots:
                wanted = fllWholePart(finSaturate(humansOnTeams), vflBotsPerHuman) + vinMinBots;
                limited = true;
                break;
            default:
                wanted = 0;
                break;
        }
    }
    // Only the ratio modes are clamped, and the maximum is tested first: with limits 2 to 8, a
    // ratio result of 12 becomes 8 and a result of 1 becomes 2.
    if (limited) {
        if (wanted > vinMaxBots) {
            wanted = vinMaxBots;
        } else if (wanted < vinMinBots) {
            wanted = vinMinBots;
        }
    }

    tllCount changeCounterTerrorist = 0, changeTerrorist = 0;
    // Counter-terrorist figures go first in each pair, matching fvoSplit's order of parameters.
    fvoSplit(botTeam, wanted, bC, bT, hT, hC, changeCounterTerrorist, changeTerrorist);
    if (changeCounterTerrorist == 0 && changeTerrorist == 0) {
        fvoShowBalanceReport("... No adjustment needed. Bots are in a balanced state.");
    }
    const struct {
        tllCount vllChange;
        int vinTeam;
        const char* vtxName;
    } changes[] = {{changeCounterTerrorist, cinTeamCounterTerrorist, "CT"},
                   {changeTerrorist, cinTeamTerrorist, "TE"}};
    // The counter-terrorist side is handled before the terrorist side. Additions are queued by
    // finAddBots, while removals kick dead bots before living ones.
    for (const auto& change : changes) {
        if (change.vllChange > 0) {
            const int count = finSaturate(change.vllChange);
            fvoShowBalanceReport("... Adding to " + std::string(change.vtxName) + " Team " +
                                 ftxIntToText(count) + " bots.");
            finAddBots(change.vinTeam, count);
        } else if (change.vllChange < 0) {
            // The removal count is negated in 64 bits before clamping, so even the most negative
            // change yields a positive int.
            const int count = finSaturate(-change.vllChange);
            fvoShowBalanceReport("... Removing from " + std::string(change.vtxName) + " Team " +
                                 ftxIntToText(count) + " bots.");
            finRemoveBots(change.vinTeam, count);
        }
    }
    fvoShowBalanceReport(tag + "Bot team balance completed.");
}

// Setting a fixed side also turns the game's mp_autoteambalance off. Setting any leaves that
// variable as it is.
bool tclBot::fboSetBotTeam(int team) {
    if (vinBotSystem == cinBotSystemNone) return false;
    if (team != cinTeamTerrorist && team != cinTeamCounterTerrorist && team != cinTeamAny) {
        return false;
    }
    vinBotTeam = team;
    if (team != cinTeamAny) fvoSetCvarString("mp_autoteambalance", "0");
    return true;
}

// Swaps only a fixed side; with bot team any it returns false and changes nothing.
bool tclBot::fboSwitchBotTeam() {
    if (vinBotSystem == cinBotSystemNone) return false;
    switch (finGetBotTeam()) {
        case cinTeamTerrorist:
            return fboSetBotTeam(cinTeamCounterTerrorist);
        case cinTeamCounterTerrorist:
            return fboSetBotTeam(cinTeamTerrorist);
        default:
            return false;
    }
}
