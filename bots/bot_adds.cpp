// Adding bots through the loaded bot library's own console commands, and kicking and slaying
// them as players.
#include <string>
#include <utility>

#include "base/event_scheduler.h"
#include "base/player_types.h"
#include "base/text_helpers.h"
#include "bots/bot_control.h"
#include "bots/bot_manager.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"

namespace {

// Caps each call of finAddBots: a request for 50 bots queues 32 adds and returns 32.
constexpr int cinMostAddsPerCall = 32;
// Gap between queued adds: the first runs 1.25 s after the call, the second at 2.5 s, the third at
// 3.75 s.
constexpr float cflAddSpacingSeconds = 1.25f;

// The raccbot library adds on the side its variable names, and only while it does not fill
// the server itself.
void fvoPrepareRaccbot(const std::string& side) {
    // Each variable is read as text and set only when it differs from the wanted value, so
    // repeated adds on one side print no setting lines.
    const std::pair<const char*, std::string> settings[] = {
        {"racc_autofill", "0"}, {"racc_internetmode", "0"}, {"racc_botforceteam", side}};
    for (const auto& [name, wanted] : settings) {
        if (ftxGetCvarString(name) == wanted) continue;
        fvoSetCvarString(name, wanted);
        fvoServerPrintLine(std::string("Setting CVAR ") + name + " to " + wanted);
    }
}

// The add command of one library for one bot on the side.
std::string ftxSingleAddCommand(tclBot& bot, int kind, const std::string& side) {
    // The side arrives as the team number in text form, made by ftxIntToText in fboAddBot.
    // Libraries that take a skill get it from ftxGetActualBotSkill for this kind. An unknown kind
    // yields an empty string, which makes fboAddBot return false and send nothing.
    switch (kind) {
        case cinBotSystemPlbot:
            return "plb_add " + side + " " + bot.ftxGetActualBotSkill(kind) + "\n";
        case cinBotSystemJoebot:
            return "joebot addbot|" + side + "|default|default|" + bot.ftxGetActualBotSkill(kind) +
                   "\n";
        case cinBotSystemPodbot:
        case cinBotSystemPoxbot:
        case cinBotSystemEpodbot:
            // These three libraries take the whole addbot line in quotes after pb; the PodBot MM
            // case below sends the same words without quotes.
            return "pb \"addbot " + bot.ftxGetActualBotSkill(kind) + " " + side + "\"\n";
        case cinBotSystemPodbotMm:
            return "pb addbot " + bot.ftxGetActualBotSkill(kind) + " " + side + "\n";
        case cinBotSystemRealbotAi:
            return "rbds addbot_" + side + "_" + bot.ftxGetActualBotSkill(kind) + "\n";
        case cinBotSystemRealbotMm:
            return "realbot add " + side + " " + bot.ftxGetActualBotSkill(kind) + "\n";
        case cinBotSystemBocbot:
            return "boc addboc_" + side + "\n";
        case cinBotSystemCbbot:
            return "cb_addbot " + side + "\n";
        case cinBotSystemWbot:
            return "wb \"addbot " + bot.ftxGetActualBotSkill(kind) + " " + side + "\"\n";
        case cinBotSystemAkimbot:
            // The side text "1" picks addt, and every other side picks addct; this library gets no
            // skill.
            return side == "1" ? "akimbot \"addt\"\n" : "akimbot \"addct\"\n";
        case cinBotSystemOwnBots:
            return "z_addzorv " + side + "\n";
        case cinBotSystemRaccbot:
            // The variables are set before the command text is returned, so they are in place when
            // fboAddBot sends it. The side reaches this library only through racc_botforceteam,
            // because the add command carries none.
            fvoPrepareRaccbot(side);
            return "racc add\n";
        default:
            return "";
    }
}

// The two libraries of a mixture, the first and the second.
bool fboMixtureKinds(int mixture, int& first, int& second) {
    // For any value other than these four mixtures, the result is false and first and second are
    // left as they were, so fboAddBot uses vinBotSystem itself as the library.
    switch (mixture) {
        case cinBotSystemPlPodMix:
            first = cinBotSystemPlbot;
            second = cinBotSystemPodbot;
            return true;
        case cinBotSystemCbPodMix:
            first = cinBotSystemCbbot;
            second = cinBotSystemPodbot;
            return true;
        case cinBotSystemPlJoeMix:
            first = cinBotSystemPlbot;
            second = cinBotSystemJoebot;
            return true;
        case cinBotSystemPlCbMix:
            first = cinBotSystemPlbot;
            second = cinBotSystemCbbot;
            return true;
        default:
            return false;
    }
}

}  // namespace

bool tclBot::fboAddBot(int team) {
    // Returns false with no state changed when no bot library is loaded or the team is neither
    // side nor any.
    if (vinBotSystem == cinBotSystemNone) return false;
    if (team != cinTeamTerrorist && team != cinTeamCounterTerrorist && team != cinTeamAny) {
        return false;
    }
    int side = team;
    // With any team, the side alternates from the last add: after a terrorist add the next bot
    // goes counter-terrorist, and after anything else it goes terrorist.
    if (team == cinTeamAny) {
        side = vinLastBotTeam == cinTeamTerrorist ? cinTeamCounterTerrorist : cinTeamTerrorist;
    }
    vinLastBotTeam = side;
    // The toggle flips on every accepted add, so a mixture sends consecutive adds to its two
    // libraries in turn. The toggle and vinLastBotTeam are updated before the command is built, so
    // an add that returns false for an empty command still advances both.
    vinBotMixToggle = vinBotMixToggle == 0 ? 1 : 0;

    int kind = vinBotSystem;
    int first = 0, second = 0;
    if (fboMixtureKinds(vinBotSystem, first, second)) kind = vinBotMixToggle == 0 ? first : second;
    const std::string command = ftxSingleAddCommand(*this, kind, ftxIntToText(side));
    if (command.empty()) return false;

    fvoServerPrint(command);
    // The aim notice is printed for every library except the own bots while the aim fix is on.
    if (vclBotControl.fboAimFixOn() && vinBotSystem != cinBotSystemOwnBots) {
        fvoServerPrintLine("Actual skill will be overridden by internal BotAim System as " +
                           ftxGetSkillName());
    }
    fvoServerCommand(command);
    return true;
}

// Each add is an fvoAddBotEvent carrying team, count and spacing; that handler reads only the
// team. The return value is the clamped count, not the number actually queued.
int tclBot::finAddBots(int team, int count) {
    if (count < 1) return 0;
    if (count > cinMostAddsPerCall) count = cinMostAddsPerCall;
    float delay = cflAddSpacingSeconds;
    for (int i = 0; i < count; ++i) {
        // An add that cannot be queued is dropped; the next one keeps its place.
        if (vclEventSched.fboScheduleEvent(
                &fvoAddBotEvent, delay,
                {fstArgInt(team), fstArgInt(count), fstArgFloat(cflAddSpacingSeconds)})) {
            delay += cflAddSpacingSeconds;
        }
    }
    return count;
}

int tclBot::finAddBotsToBotTeam(int count) {
    return finAddBots(finGetBotTeam(), count);
}

// Walks player indices 1 to the client maximum and counts only the bots whose delayed kick
// fboKickPlayerLater accepts.
int tclBot::finKickAllBots() {
    int kicks = 0;
    const int maxClients = vclPlayerUtil.finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        if (vclPlayerUtil.fboIsBotByIndex(index) && vclPlayerUtil.fboKickPlayerLater(index, "")) {
            ++kicks;
        }
    }
    return kicks;
}

// The loop stops once count kicks are accepted. living selects alive or dead bots, and team any
// skips the team test.
int tclBot::finKickBots(int team, int count, bool living) {
    if (count < 1) return 0;
    int kicks = 0;
    const int maxClients = vclPlayerUtil.finGetMaxClients();
    for (int index = 1; index <= maxClients && kicks < count; ++index) {
        if (!vclPlayerUtil.fboIsBotByIndex(index)) continue;
        if (vclPlayerUtil.fboIsPlayerAliveByIndex(index) != living) continue;
        if (team != cinTeamAny && vclPlayerUtil.finGetPlayerTeamByIndex(index) != team) continue;
        if (vclPlayerUtil.fboKickPlayerLater(index, "")) ++kicks;
    }
    return kicks;
}

// Dead bots are kicked first and living ones only for the remainder. For example, asking for 5
// with 3 dead bots kicks those 3, then asks for 2 living ones.
int tclBot::finRemoveBots(int team, int count) {
    int kicks = finKickDeadBots(team, count);
    if (kicks < count) kicks += finKickLivingBots(team, count - kicks);
    return kicks;
}

// Team none returns 0 at once. keepScore is handed to fboSlayPlayer for each bot slain.
int tclBot::finKillBots(int team, bool keepScore) {
    if (team == cinTeamNone) return 0;
    int slain = 0;
    const int maxClients = vclPlayerUtil.finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t* player = vclPlayerUtil.fptGetPlayerByIndex(index);
        if (!vclPlayerUtil.fboIsBot(player)) continue;
        if (team != cinTeamAny && vclPlayerUtil.finGetPlayerTeam(player) != team) continue;
        if (vclPlayerUtil.fboSlayPlayer(player, "", keepScore)) ++slain;
    }
    return slain;
}

// Only the first integer, the team, is used; the count and spacing that finAddBots also queues are
// ignored.
void fvoAddBotEvent(tclArgList* arguments) {
    if (arguments == nullptr) return;
    vclBot.fboAddBot(arguments->finGetInt(0));
}

// The count is looked up by the argument name "numbots", and the team comes from finGetBotTeam.
void fvoReAddBotsEvent(tclArgList* arguments) {
    if (arguments == nullptr) return;
    vclBot.finAddBotsToBotTeam(arguments->finGetIntByName("numbots"));
}
