// The bot manager's recurring events, its switches at a map change, the bot-team enforcement
// and the sounds played at bots.
#include <string>

#include "base/event_scheduler.h"
#include "base/header_constants.h"
#include "base/player_types.h"
#include "base/text_helpers.h"
#include "bots/bot_manager.h"
#include "bots/bots.h"
#include "engine/engine_calls.h"
#include "engine/interface_l1.h"
#include "platform/random.h"
#include "players/player_util.h"
#include "services/cvar_registry.h"
#include "services/sound_lists.h"

namespace {

// The first delay of the bots-only round-end check, and the base of each later delay, to which
// each run adds finRandomRange(0, 3) seconds.
constexpr float cflRoundEndFirstDelay = 5.0f;

// A recurring event queues its next run with the interval it carries.
void fvoRearm(tfnEventHandler handler, short argument, float delay) {
    // Passes the interval back as the event's one short argument, so the next run reads the same
    // interval it was queued with. Whether the scheduling succeeded is not checked.
    vclEventSched.fboScheduleEvent(handler, delay, {fstArgShort(argument)});
}

// A null argument list reads as 0. The random-sound event turns 0 into a one-second delay; the
// other events rearm with 0.
short finShortArgument(tclArgList* arguments) {
    return arguments != nullptr ? arguments->finGetShort(0) : short{0};
}

// The skill codes that a map change picks from.
constexpr int cinMapChangeSkills[7] = {cinSkillRandom,  cinSkillInsane, cinSkillLowest,
                                       cinSkillHighest, cinSkillLow,    cinSkillMedium,
                                       cinSkillHigh};

// Rules out a draw when the switch is off, there is no bot system, the mode is no bots, or the
// probability lies outside (0, 1]; a NaN probability fails that test as well. Otherwise, with a
// probability of 0.25, a draw up to 0.25 out of 0..1 lets the change happen.
bool fboMapChangeDraw(const tclBot& bot, bool enabled, float probability) {
    if (!enabled || bot.finGetBotSystem() == cinBotSystemNone) return false;
    if (bot.finGetBotMode() == cinBotModeNoBots) return false;
    if (!(probability > 0.0f && probability <= 1.0f)) return false;
    return fflRandomFloat(0.0f, 1.0f) <= probability;
}

}  // namespace

// Only the first run is queued here; each run of the event queues the next.
bool fboScheduleBotsOnlyRoundEnd() {
    return vclEventSched.fboScheduleEvent(&fvoBotsOnlyRoundEndEvent, cflRoundEndFirstDelay);
}

void fvoRandomBotSoundEvent(tclArgList* arguments) {
    const short longest = finShortArgument(arguments);
    // With longest = 10 and a non-negative draw, finRandom() % 10 + 1 gives a delay of 1..10
    // seconds. With longest = 0 the delay is fixed at 1 second.
    const int delay = longest != 0 ? finRandom() % longest + 1 : 1;
    vclBot.fboRandomBotSound();
    fvoRearm(&fvoRandomBotSoundEvent, longest, static_cast<float>(delay));
}

// The bots kill themselves only when both teams have bots, at least one human is dead and no human
// is alive. Example: 3 terrorist bots against 2 counter-terrorist bots passes
// cinTeamCounterTerrorist; equal counts pass cinTeamAny.
void fvoBotsOnlyRoundEndEvent(tclArgList*) {
    tclBot& bot = vclBot;
    if (bot.fboIsSwitchOn(tclBot::cinSwitchAutoKillBots) && vclInterfaceL1.fboIsGameLoaded() &&
        bot.fboAreBotsInGame() && !bot.fboIsBombPlanted()) {
        int botsTerrorist = 0, botsCounterTerrorist = 0, deadHumans = 0, livingHumans = 0;
        vclPlayerUtil.fvoCountForRoundEnd(botsTerrorist, botsCounterTerrorist, deadHumans,
                                          livingHumans);
        if (botsTerrorist > 0 && botsCounterTerrorist > 0 && deadHumans > 0 && livingHumans == 0) {
            const int team = botsTerrorist > botsCounterTerrorist   ? cinTeamCounterTerrorist
                             : botsCounterTerrorist > botsTerrorist ? cinTeamTerrorist
                                                                    : cinTeamAny;
            bot.finKillBots(team, false);
        }
    }
    // The event is rearmed on every run, whether or not bots were killed.
    vclEventSched.fboScheduleEvent(
        &fvoBotsOnlyRoundEndEvent,
        cflRoundEndFirstDelay + static_cast<float>(finRandomRange(0, 3)));
}

// Compares the flag before and after the refresh, so a message is printed only on a change.
void fvoBotsInGameEvent(tclArgList* arguments) {
    tclBot& bot = vclBot;
    const bool before = bot.fboAreBotsInGame();
    bot.fvoSetBotsInGame(vclPlayerUtil.fboAnyBotPresent());
    if (before && !bot.fboAreBotsInGame()) {
        fvoServerPrintLine(std::string(ctxChatTag) + "All bots have left the game.");
    } else if (!before && bot.fboAreBotsInGame()) {
        fvoServerPrintLine(std::string(ctxChatTag) + "Bots have joined the game.");
    }
    // The logging switch runs after the flag is refreshed, so it sees the current presence of
    // bots.
    bot.fvoFileLoggingSwitch();
    const short interval = finShortArgument(arguments);
    fvoRearm(&fvoBotsInGameEvent, interval, static_cast<float>(interval));
    const bool effects = fboGetCvarOn(cinCvarBotEffectsWhenHit);
    const bool sounds = fboGetCvarOn(cinCvarBotsMakeSoundsWhenHit);
    // The hit effects are read again from their console variables on every run, so a change takes
    // effect within one interval.
    bot.fvoSetHitEffects(effects, sounds, fboGetCvarOn(cinCvarBotsMakeSparksWhenHit));
}

bool fboScheduleHumanTeamCheck(float interval) {
    return vclPlayerUtil.fboScheduleTeamCheck(interval, &fvoHumanTeamEvent);
}

void fvoHumanTeamEvent(tclArgList* arguments) {
    // Without an argument list the check is not rearmed, which ends the recurring check.
    if (arguments == nullptr) return;
    const int interval = arguments->finGetInt(0);
    vclPlayerUtil.fvoEnforceHumanTeam(fboBotsInGame());
    fboScheduleHumanTeamCheck(static_cast<float>(interval));
}

void fvoPodFixesEvent(tclArgList* arguments) {
    vclBot.fvoPodFixesSwitch();
    const short interval = finShortArgument(arguments);
    fvoRearm(&fvoPodFixesEvent, interval, static_cast<float>(interval));
}

void fvoDuplicateBotsEvent(tclArgList* arguments) {
    const int kicks = vclBot.finKickDuplicateBots();
    if (kicks > 0) {
        fvoServerPrintLine(std::string(ctxChatTag) + "Kicked " + ftxIntToText(kicks) +
                           " bots with identical names.");
    }
    const short interval = finShortArgument(arguments);
    fvoRearm(&fvoDuplicateBotsEvent, interval, static_cast<float>(interval));
}

// Works only while stats protection is on. It sets mp_logfile to "0" while bots are in game and to
// "1" otherwise. Any other value, such as "2", is overwritten. It writes and prints only when the
// value differs.
void tclBot::fvoFileLoggingSwitch() {
    if (!vboStatsProtect) return;
    const std::string value = ftxGetCvarString("mp_logfile");
    if (vboBotsInGame && value != "0") {
        fvoSetCvarString("mp_logfile", "0");
        fvoServerPrintLine(std::string(ctxChatTag) + "Bots in Game: File logging turned off.");
    } else if (!vboBotsInGame && value != "1") {
        fvoSetCvarString("mp_logfile", "1");
        fvoServerPrintLine(std::string(ctxChatTag) +
                           "No Bots in Game: File logging turned back on.");
    }
}

void tclBot::fvoPodFixesSwitch() {
    if (!vboPodFixProtect) return;
    // The POD fixes are turned on only for the PODBot system with bots present. The variable is
    // written and the line printed only when its text differs from the wanted one.
    const bool on = fboIsPodbotSystem() && vboBotsInGame;
    const char* wanted = on ? "on" : "off";
    if (ftxGetCvarString(cinCvarPodFixes) == wanted) return;
    fvoSetCvarString(cinCvarPodFixes, wanted);
    fvoServerPrintLine(std::string(ctxChatTag) +
                       (on ? "PODBots in Game: POD fixes turned on."
                           : "No POD Bots in Game: POD fixes turned off."));
}

// Example: "(1)Bot" gives number "1", so the name is a duplicate. "(0)Bot" gives 0, so it is not.
// In "(1234)Bot" the fourth character is reached before ')', so it is not a duplicate.
bool tclBot::fboIsDuplicateName(const std::string& name) {
    if (name.empty() || name[0] != '(') return false;
    std::string number;
    for (std::size_t at = 1; at < name.size(); ++at) {
        // A bracket holds at most three characters.
        if (at == 4) return false;
        if (name[at] == ')') break;
        number.push_back(name[at]);
    }
    return finTextToInt(number) > 0;
}

// Counts only the kicks that fboKickPlayerLater accepted, over client indices 1 .. max clients. It
// returns 0 while the switch is off.
int tclBot::finKickDuplicateBots() {
    if (!vboKickDupBots) return 0;
    int kicks = 0;
    const int maxClients = vclPlayerUtil.finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        if (!vclPlayerUtil.fboIsBotByIndex(index)) continue;
        if (!fboIsDuplicateName(vclPlayerUtil.ftxGetPlayerNameByIndex(index))) continue;
        if (vclPlayerUtil.fboKickPlayerLater(index, "")) ++kicks;
    }
    return kicks;
}

bool tclBot::fboMapChangeTeamSwitch() {
    if (!fboMapChangeDraw(*this, vboAutoTeamSwitch, vflTeamSwitchProb)) return false;
    return fboSwitchBotTeam();
}

bool tclBot::fboMapChangeSkillChange() {
    if (!fboMapChangeDraw(*this, vboAutoSkillSwitch, vflSkillSwitchProb)) return false;
    // finRandom() % 7 indexes the seven skill codes above.
    return fboSetBotSkill(cinMapChangeSkills[finRandom() % 7]);
}

void tclBot::fvoEnforceBotTeam() {
    // Humans on the bot team are slain only while the switch is on and bots are in game.
    if (!vboEnforceBotTeam || !vboBotsInGame) return;
    fvoSlayHumansOnBotTeam("You are on the BOT team - press 'M' to switch teams.\n");
}

void tclBot::fvoSlayHumansOnBotTeam(const std::string& message) {
    const int team = finGetBotTeam();
    // Without a single bot team there is no team to clear of humans.
    if (team == cinTeamNone || team == cinTeamAny) return;
    vclPlayerUtil.fvoSlayHumansOnBotTeam(team, message);
}

bool tclBot::fboPlaySoundAtBot(int index, const std::string& file) {
    // An empty file name or an index that holds no bot plays nothing.
    if (file.empty() || !vclPlayerUtil.fboIsBotByIndex(index)) return false;
    return vclPlayerUtil.fboPlaySoundAtPlayerByIndex(index, file);
}

bool tclBot::fboPlaySoundAtRandomBot(const std::string& file) {
    if (file.empty()) return false;
    int living[64];
    int count = 0;
    const int maxClients = vclPlayerUtil.finGetMaxClients();
    // The count is capped at 64 so that the array of living bots cannot overflow.
    for (int index = 1; index <= maxClients && count < 64; ++index) {
        if (vclPlayerUtil.fboIsBotByIndex(index) && vclPlayerUtil.fboIsPlayerAliveByIndex(index)) {
            living[count++] = index;
        }
    }
    if (count == 0) return false;
    // One of the living bots is picked by finRandom() % count; zero living bots returns false
    // before this.
    return fboPlaySoundAtBot(living[finRandom() % count], file);
}

bool tclBot::fboBotYell() {
    // An empty name from the sound list returns false without playing.
    return fboPlaySoundAtRandomBot(vclSystemSounds.ftxGetRandomFileByName("botyell"));
}

bool tclBot::fboRandomBotSound() {
    return fboPlaySoundAtRandomBot(vclBotSounds.ftxGetRandomFileByName("randombotsound"));
}
