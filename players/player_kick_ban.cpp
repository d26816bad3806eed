// Punishments and effects addressed by client index, by user id or to a group: kicks now or
// half a second later, slap series, slays, sounds, bans, and the pain sound of a hit bot;
// with the handlers of the delayed kicks and slaps that the scheduler runs.
// The single-entity actions underneath are the player actions.
#include <string>

#include "base/debug_trace.h"
#include "base/event_arguments.h"
#include "base/event_scheduler.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "platform/random.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "services/sound_lists.h"

namespace {

// Time a kick waits in the scheduler; fboKickPlayerLater, and through it fvoKickTeam, use it.
constexpr float cflKickDelaySeconds = 0.5f;
// Each further slap of a series waits a random time from this minimum up to one of the two maxima
// below.
constexpr float cflSlapDelayMin = 0.15f;
// Upper bound of that wait for styles 0 and 1.
constexpr float cflSlowSlapDelayMax = 2.0f;
// Upper bound of that wait for every other style.
constexpr float cflFastSlapDelayMax = 0.5f;
// fvoSlapAll starts each player's series after (finRandom() % 100 + 1) * 0.01 seconds, that is
// 0.01 to 1.00 seconds in steps of a hundredth.
constexpr int cinSlapAllDelaySteps = 100;
constexpr float cflSlapAllDelayStep = 0.01f;
// Seconds after a pain sound during which fboPlayPainSound refuses another one for the same slot.
constexpr float cflPainSoundCooldown = 1.25f;
// rand() % 100 at or below this takes the low-probability pain sounds.
constexpr int cinPainLowProbLimit = 30;
// Sound channel handed to fvoEmitSound for pain sounds.
constexpr int cinPainSoundChannel = 0;

// True for the terrorist and counter-terrorist teams only; no team and any team both answer false.
bool fboHasTeam(int team) {
    return team == cinTeamTerrorist || team == cinTeamCounterTerrorist;
}

// Queues the next slap of a series for the player now at the index.
bool fboScheduleSlap(int index, int userId, bool strongPush, int style, int slaps,
                     const std::string& message, float delay) {
    // fvoSlapEvent reads the user id from this position; the assert stops the build if the
    // constant and the argument order below (0 index, 1 push, 2 style, 3 slaps, 4 message, 5 user
    // id) drift apart.
    static_assert(tclPlayerUtil::cinSlapEventUserIdArgument == 5);
    // Answers what the scheduler answers; the callers in this file do not look at it.
    return vclEventSched.fboScheduleEvent(
        &fvoSlapEvent, delay,
        {fstArgInt(index), fstArgBool(strongPush), fstArgInt(style), fstArgInt(slaps),
         fstArgString(message), fstArgInt(userId)});
}

// Echoes the command to the server console, then runs it; both get the text with its trailing
// newline.
void fvoServerCommandShown(const std::string& command) {
    fvoServerPrint(command);
    fvoServerCommand(command);
}

}  // namespace

// Scheduler handler for fboKickPlayerLater: argument 0 is the user id, 1 the reason. A null list
// does nothing.
void fvoKickEvent(tclArgList* arguments) {
    if (arguments == nullptr) return;
    // The kick goes by user id, so a player who left in the meantime takes nobody with him.
    const int userId = arguments->finGetInt(0);
    if (userId < 1) return;
    // fboKickPlayer resolves the id again at run time and answers false, ignored here, when nobody
    // holds it.
    vclPlayerUtil.fboKickPlayer(userId, arguments->ftxGetString(1));
}

// Scheduler handler for one slap of a series, reading the arguments in the order fboScheduleSlap
// wrote them.
void fvoSlapEvent(tclArgList* arguments) {
    if (arguments == nullptr) return;
    const int index = arguments->finGetInt(0);
    const int userId = arguments->finGetInt(tclPlayerUtil::cinSlapEventUserIdArgument);
    // Whoever holds the client index now may be someone else.
    if (userId < 1 || vclPlayerUtil.finGetUserIdByIndex(index) != userId) return;
    // Slaps once and, through fboSlapPlayerByIndex, queues the rest of the series with one slap
    // fewer.
    vclPlayerUtil.fboSlapPlayerByIndex(index, arguments->fboGetBool(1), arguments->finGetInt(2),
                                       arguments->finGetInt(3), arguments->ftxGetString(4));
}

// Captures the user id of the player at the index now, so the kick cannot reach whoever takes the
// index later; false for an empty index or when the scheduler refuses.
bool tclPlayerUtil::fboKickPlayerLater(int index, const std::string& reason) {
    const int userId = finGetUserIdByIndex(index);
    if (userId < 1) return false;
    return vclEventSched.fboScheduleEvent(&fvoKickEvent, cflKickDelaySeconds,
                                          {fstArgInt(userId), fstArgString(reason)});
}

// The count includes this slap. With 3: slap now and queue 2; that event slaps and queues 1; that
// one slaps and stops. A count of 0 or less still gives one slap. Nothing is queued when the first
// slap fails.
bool tclPlayerUtil::fboSlapPlayerByIndex(int index, bool strongPush, int style, int slaps,
                                         const std::string& message) {
    edict_t* player = fptGetPlayerByIndex(index);
    if (!fboSlapPlayer(player, strongPush, style, message)) return false;
    --slaps;
    if (slaps <= 0) return true;
    // Styles 0 and 1 space their slaps up to 2 seconds apart, every other style up to half a
    // second.
    const float delayMax = (style == 0 || style == 1) ? cflSlowSlapDelayMax : cflFastSlapDelayMax;
    // The method answers true even when the next slap could not be queued.
    fboScheduleSlap(index, finGetUserId(player), strongPush, style, slaps, message,
                    fflRandomFloat(cflSlapDelayMin, delayMax));
    return true;
}

// An unknown user id gives index 0, for which fptGetPlayerByIndex answers null, and fboSlapPlayer
// gets a null player.
bool tclPlayerUtil::fboSlapPlayerByUserId(int userId, bool strongPush, int style, int slaps,
                                          const std::string& message) {
    return fboSlapPlayerByIndex(finGetIndexByUserId(userId), strongPush, style, slaps, message);
}

// Nobody is slapped at once: every living player of the kind gets a whole series queued with its
// own start delay, so the group is not hit in the same frame.
void tclPlayerUtil::fvoSlapAll(int kind, bool strongPush, int style, int slaps,
                               std::string message) {
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t* player = fptGetPlayerByIndex(index);
        if (!fboIsPlayerAlive(player)) continue;
        // cinKindAll lets every kind through; otherwise finGetPlayerKind must match.
        if (kind != cinKindAll && finGetPlayerKind(player) != kind) continue;
        // Example: finRandom() % 100 = 42 gives (42 + 1) * 0.01 = 0.43 seconds.
        const float delay =
            static_cast<float>(finRandom() % cinSlapAllDelaySteps + 1) * cflSlapAllDelayStep;
        fboScheduleSlap(index, finGetUserId(player), strongPush, style, slaps, message, delay);
        // The first player's slaps broadcast the message; everyone else is slapped silently.
        message.clear();
    }
}

// An invalid index reaches fboSlayPlayer as a null player; the user-id variant below gets there
// through index 0.
bool tclPlayerUtil::fboSlayPlayerByIndex(int index, const std::string& message) {
    return fboSlayPlayer(fptGetPlayerByIndex(index), message, true);
}

bool tclPlayerUtil::fboSlayPlayerByUserId(int userId, const std::string& message) {
    return fboSlayPlayerByIndex(finGetIndexByUserId(userId), message);
}

// Always passes true as the third argument; fboPlaySoundAtIndex leaves that choice to the caller.
bool tclPlayerUtil::fboPlaySoundAtPlayerByIndex(int index, const std::string& file) {
    return fboPlaySoundAtPlayer(fptGetPlayerByIndex(index), file, true);
}

bool tclPlayerUtil::fboPlaySoundAtPlayerByUserId(int userId, const std::string& file) {
    return fboPlaySoundAtPlayerByIndex(finGetIndexByUserId(userId), file);
}

bool tclPlayerUtil::fboPlaySoundAtIndex(int index, const std::string& file, bool aliveOnly) {
    return fboPlaySoundAtPlayer(fptGetPlayerByIndex(index), file, aliveOnly);
}

bool tclPlayerUtil::fboPlaySoundAtUserId(int userId, const std::string& file, bool aliveOnly) {
    return fboPlaySoundAtIndex(finGetIndexByUserId(userId), file, aliveOnly);
}

// The command uses the user id read back from the entity. Answers true once the command is issued;
// bots get no console text.
bool tclPlayerUtil::fboKickPlayer(int userId, const std::string& reason) {
    edict_t* player = fptGetPlayerByUserId(userId);
    if (player == nullptr) return false;
    // By user id: a name may hold quotation marks, ";" or line breaks that would end the
    // command early or start another one.
    const std::string command = "kick #" + ftxIntToText(finGetUserId(player)) + "\n";
    // Blank lines set the reason apart in the player's console before the kick.
    if (!fboIsBot(player)) fvoClientPrint(player, "\n\n" + reason + "\n\n");
    fvoServerCommandShown(command);
    return true;
}

// Refuses null, invalid and bot players. The player is told first, then the ban and kick run, then
// the ban list is written, then the ban log gets one line. Minutes 0 reads as permanent.
bool tclPlayerUtil::fboBanPlayer(edict_t* player, int minutes, const std::string& reason,
                                 edict_t* caller) {
    if (!fboIsPlayerValid(player) || fboIsBot(player)) return false;
    const std::string userIdText = ftxIntToText(finGetUserId(player));
    const std::string minutesText = ftxIntToText(minutes);

    const std::string banned = minutes == 0
                                   ? std::string("permanently banned from this server.")
                                   : "banned for " + minutesText + " minutes from this server.";
    fvoClientPrint(player, "\n" + std::string(ctxChatTag) + "You have been " + banned + "\n");
    fvoClientPrint(player, reason + "\n");

    // Bans and kicks in one command, addressed by user id for the same reason as in fboKickPlayer.
    fvoServerCommandShown("banid " + minutesText + " #" + userIdText + " kick\n");
    // writeid saves the engine's list of banned ids, so the ban outlasts a server restart.
    fvoServerCommandShown("writeid\n");

    // A null caller means the server banned; names and the reason pass through ftxLogSafe before
    // they enter the log line.
    const std::string bannedBy = caller != nullptr
                                     ? "Admin \"" + ftxLogSafe(ftxGetPlayerName(caller))
                                     : "Banned by " + std::string(ctxChatTag) + "Server";
    vclBanLog.fvoWrite(bannedBy + "\", Ban Time (mins) = " + minutesText + ", SteamId = " +
                       ftxLogSafe(ftxGetPlayerAuthId(player)) + ", UserId = " + userIdText +
                       ", UserName = \"" + ftxLogSafe(ftxGetPlayerName(player)) + "\"" +
                       ", Reason: \"" + ftxLogSafe(reason) + "\"");
    return true;
}

bool tclPlayerUtil::fboBanPlayerByIndex(int index, int minutes, const std::string& reason,
                                        edict_t* caller) {
    // Index 0, which an unknown user id turns into, stops here.
    if (index < 1) return false;
    return fboBanPlayer(fptGetPlayerByIndex(index), minutes, reason, caller);
}

bool tclPlayerUtil::fboBanPlayerByUserId(int userId, int minutes, const std::string& reason,
                                         edict_t* caller) {
    return fboBanPlayerByIndex(finGetIndexByUserId(userId), minutes, reason, caller);
}

// Dead players and empty indices are not filtered here: an empty index has no team, so it passes
// only when team is cinTeamAny, and then goes on to fboSlayPlayerByIndex.
void tclPlayerUtil::fvoSlayTeam(int team, bool humansOnly, const std::string& message) {
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        if (humansOnly && fboIsBotByIndex(index)) continue;
        if (team != cinTeamAny && finGetPlayerTeamByIndex(index) != team) continue;
        fboSlayPlayerByIndex(index, message);
    }
}

void tclPlayerUtil::fvoSlayHumansOfTeam(int team, const std::string& message) {
    fvoSlayTeam(team, true, message);
}

// Each matching player is kicked half a second later through the scheduler; empty indices fail in
// fboKickPlayerLater because their user id is 0.
void tclPlayerUtil::fvoKickTeam(int team, bool humansOnly, const std::string& reason) {
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        if (humansOnly && fboIsBotByIndex(index)) continue;
        if (team != cinTeamAny && finGetPlayerTeamByIndex(index) != team) continue;
        fboKickPlayerLater(index, reason);
    }
}

// A living human on botTeam is slain when he has no slot or his slot lacks the bot-team allowance:
// finFindSlotByUserId then answers -2, and fboIsAllowedOnBotTeam(-2) is false.
void tclPlayerUtil::fvoSlayHumansOnBotTeam(int botTeam, const std::string& message) {
    // Bots on both teams, or no bot team: nobody sits on the bots' side.
    if (!fboHasTeam(botTeam)) return;
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t* player = fptGetPlayerByIndex(index);
        if (!fboIsPlayerAlive(player) || fboIsBot(player)) continue;
        const int slot = vclPlayerSlot.finFindSlotByUserId(finGetUserId(player));
        if (vclPlayerSlot.fboIsAllowedOnBotTeam(slot)) continue;
        if (finGetPlayerTeam(player) != botTeam) continue;
        fboSlayPlayerByIndex(index, message);
    }
}

// Caches the positions of the named sounds in the two lists, so later plays need no search by
// name; the equal-probability and slap entries are not used in this file.
void tclPlayerUtil::fvoLookUpSounds() {
    vinDamageEqualProbSound = vclDamageSounds.finFindCommand(ctxEventSoundNames.ctxDamageEqualProb);
    vinDamageHighProbSound = vclDamageSounds.finFindCommand(ctxEventSoundNames.ctxDamageHighProb);
    vinDamageLowProbSound = vclDamageSounds.finFindCommand(ctxEventSoundNames.ctxDamageLowProb);
    vinSlapHandSound = vclSystemSounds.finFindCommand(ctxEventSoundNames.ctxSlapHand);
    vinSlapBitchSound = vclSystemSounds.finFindCommand(ctxEventSoundNames.ctxSlapBitch);
}

// Needs a living player with a slot whose cooldown is over. Only bots get a file; a human ends
// with an empty file and false, and his cooldown is not started.
bool tclPlayerUtil::fboPlayPainSound(edict_t* player) {
    if (!fboIsPlayerAlive(player)) return false;
    const int slot = vclPlayerSlot.finFindSlotByEdict(player);
    if (!vclPlayerSlot.fboIsSlotIndexValid(slot)) return false;
    if (!vclPlayerSlot.fboPainPauseOver(slot)) return false;
    std::string file;
    if (fboIsBot(player)) {
        // finRandom() % 100 runs from 0 to 99, so 0 through 30, which is 31 values of 100, pick
        // the low-probability list: about 31 percent.
        const bool lowProb = finRandom() % 100 <= cinPainLowProbLimit;
        file = vclDamageSounds.ftxGetRandomFile(lowProb ? vinDamageLowProbSound
                                                        : vinDamageHighProbSound);
    }
    if (file.empty()) return false;
    // The cooldown starts only when a sound actually goes out.
    vclPlayerSlot.fvoStartPainPause(slot, cflPainSoundCooldown);
    fvoEmitSound(player, cinPainSoundChannel, file);
    return true;
}
