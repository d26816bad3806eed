// The game rules carried out on the players: the clan's team and the pass that keeps others
// off it, the humans' team and the pass that keeps them there while bots play, the two
// game-mode presets, the head-shot mode and the human-player limit.
#include <cstring>
#include <string>

#include "base/event_arguments.h"
#include "base/event_scheduler.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "players/security.h"
#include "services/hud_messenger.h"

namespace {

// Only this hit group keeps its damage while the head-shot mode covers the player who was hit.
constexpr int cinHeadHitGroup = 1;
// A trace fraction of 1 means the trace went its whole length. It serves both to spot a miss and
// to turn a hit into one.
constexpr float cflMissFraction = 1.0f;
constexpr char ctxPlayerClass[] = "player";
// Up to this many random seconds are added to each team-check interval, so checks do not fall on
// exact interval boundaries.
constexpr float cflTeamCheckJitterSeconds = 2.0f;
constexpr char ctxWrongTeamText[] = "You are on the wrong team - press 'M' to switch teams.\n";
constexpr char ctxNoClanMembersText[] =
    "There are no clan members. Clan team enforcement will be turned off.";

// The two presets of the game's console variables, set in this order.
struct tstGameModeSetting {
    const char* ctxVariable;
    const char* ctxValues[2];  // by tenGameMode
};
constexpr tstGameModeSetting cstGameModeSettings[] = {
    {"mp_startmoney", {"16000", "800"}}, {"mp_friendlyfire", {"0", "1"}},
    {"mp_freezetime", {"10", "6"}},      {"mp_buytime", {"4", "0.5"}},
    {"mp_roundtime", {"5", "5"}},
};

// Only the two playing teams count. cinTeamAny, cinTeamNone and any other value give false.
bool fboHasTeam(int team) {
    return team == cinTeamTerrorist || team == cinTeamCounterTerrorist;
}

// The entity's class name read in place: this runs inside every trace line.
bool fboIsPlayerClass(const edict_t* entity) {
    return std::strcmp(vclEngineGlobals.fptGetString(entity->v.classname), ctxPlayerClass) == 0;
}

}  // namespace

// Out-of-range modes are clamped to the nearest end: a value above cinHeadshotAll becomes
// cinHeadshotAll.
void tclPlayerUtil::fvoSetHeadshotMode(int mode) {
    vinHeadshotMode = finClamp(mode, cinHeadshotOff, cinHeadshotAll);
}

// When the trace hit a live player in the group the mode selects, a body hit is turned into a
// miss, so only head hits do damage. Players outside the group take every hit as before.
void tclPlayerUtil::fvoApplyHeadshotMode(TraceResult* result) {
    if (vinHeadshotMode == cinHeadshotOff || result == nullptr) return;
    edict_t* hit = result->pHit;
    if (hit == nullptr || result->flFraction == cflMissFraction) return;
    // A nonzero free marks an entity slot that holds no live entity.
    if (hit->free != 0 || !fboIsPlayerClass(hit)) return;
    bool inGroup = false;
    switch (vinHeadshotMode) {
        case cinHeadshotBots:
            inGroup = fboIsBot(hit);
            break;
        case cinHeadshotHumans:
            inGroup = fboIsHuman(hit);
            break;
        case cinHeadshotClan:
            // The clan and world groups compare with the cached clan team, which finGetClanTeam
            // may work out here for the first time.
            inGroup = finGetPlayerTeam(hit) == finGetClanTeam();
            break;
        case cinHeadshotWorld:
            inGroup = finGetPlayerTeam(hit) != finGetClanTeam();
            break;
        case cinHeadshotAll:
            inGroup = true;
            break;
        default:
            break;
    }
    // A trace that went the whole way hit nothing, so the shot does no damage.
    if (inGroup && result->iHitgroup != cinHeadHitGroup) result->flFraction = cflMissFraction;
}

// Any other mode changes nothing. The mode is recorded only after every preset variable has been
// set.
void tclPlayerUtil::fvoSetGameMode(int mode) {
    if (mode != cinGameModeFun && mode != cinGameModeSerious) return;
    for (const tstGameModeSetting& setting : cstGameModeSettings) {
        fvoSetCvarString(setting.ctxVariable, setting.ctxValues[mode]);
    }
    vinGameMode = mode;
}

// Counts humans on each playing team whom the users file makes clan members. Bots, players without
// a team and name tags are not counted.
void tclPlayerUtil::fvoCountClanMembers(int& membersTerrorist, int& membersCounterTerrorist) const {
    membersTerrorist = 0;
    membersCounterTerrorist = 0;
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t* entity = fptGetPlayerByIndex(index);
        if (entity == nullptr || !fboIsHuman(entity)) continue;
        const int team = finGetPlayerTeam(entity);
        if (!fboHasTeam(team) || !vclSecurity.fboIsClanMember(entity)) continue;
        ++(team == cinTeamTerrorist ? membersTerrorist : membersCounterTerrorist);
    }
}

// The result is cached in vinClanTeam and detected again only after it is reset to cinTeamNone.
// For example, 3 Terrorist members and 0 Counter-Terrorist members give cinTeamTerrorist, while 2
// and 1, or 0 and 0, give cinTeamAny, which also stays cached.
int tclPlayerUtil::finGetClanTeam() {
    if (vinClanTeam == cinTeamNone) {
        int membersTerrorist = 0;
        int membersCounterTerrorist = 0;
        fvoCountClanMembers(membersTerrorist, membersCounterTerrorist);
        if (membersTerrorist > 0 && membersCounterTerrorist == 0) {
            vinClanTeam = cinTeamTerrorist;
        } else if (membersCounterTerrorist > 0 && membersTerrorist == 0) {
            vinClanTeam = cinTeamCounterTerrorist;
        } else {
            vinClanTeam = cinTeamAny;
        }
    }
    if (fboHasTeam(vinClanTeam) || vinClanTeam == cinTeamAny) return vinClanTeam;
    return cinTeamNone;
}

// Unknown user ids and bots are never held back. A non-member may join the clan team only when the
// player's slot allows it with the value 1.
bool tclPlayerUtil::fboMayBeOnClanTeam(int userId) {
    edict_t* player = fptGetPlayerByUserId(userId);
    if (player == nullptr || fboIsBot(player)) return true;
    if (vclSecurity.fboIsClanMember(player)) return true;
    return vclPlayerSlot.finGetAllowedOnClanTeam(vclPlayerSlot.finFindSlotByUserId(userId)) == 1;
}

// This is the mirror case: a clan member may leave the clan team only when the slot allows it.
bool tclPlayerUtil::fboMayBeOffClanTeam(int userId) {
    edict_t* player = fptGetPlayerByUserId(userId);
    if (player == nullptr || fboIsBot(player)) return true;
    if (!vclSecurity.fboIsClanMember(player)) return true;
    return vclPlayerSlot.finGetAllowedOffClanTeam(vclPlayerSlot.finFindSlotByUserId(userId)) == 1;
}

// Enforcement switches itself off when no single clan team exists. Living non-members on the clan
// team without the slot permission are slain. If no human counts as a member, enforcement ends and
// the clan team is reset, so the next detection starts afresh.
void tclPlayerUtil::fvoEnforceClanTeam() {
    if (!vboEnforceClanTeam) return;
    const int clanTeam = finGetClanTeam();
    if (!fboHasTeam(clanTeam)) {
        vboEnforceClanTeam = false;
        return;
    }
    int members = 0;
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t* player = fptGetPlayerByIndex(index);
        if (!fboIsHuman(player)) continue;
        // The tag in the name makes a member here, though not for the team's detection.
        if (vclSecurity.fboIsClanMember(player) || vclSecurity.fboHasClanTag(player)) {
            ++members;
            continue;
        }
        if (!fboIsPlayerAlive(player) || finGetPlayerTeam(player) != clanTeam) continue;
        if (vclPlayerSlot.finGetAllowedOnClanTeam(vclPlayerSlot.finFindSlotByEdict(player)) == 1) {
            continue;
        }
        fboSlayPlayer(player, ctxWrongTeamText, true);
    }
    if (members == 0) {
        vboEnforceClanTeam = false;
        vinClanTeam = cinTeamNone;
        vclHudMessenger.fvoSendStatus(std::string(ctxChatTag) + ctxNoClanMembersText, true);
    }
}

// Argument 0 is the interval in whole seconds. The next check is scheduled whether or not
// enforcement is still on, so the event repeats for as long as arguments arrive.
void fvoClanTeamEvent(tclArgList* arguments) {
    if (arguments == nullptr) return;
    const int interval = arguments->finGetInt(0);
    vclPlayerUtil.fvoEnforceClanTeam();
    vclPlayerUtil.fboScheduleClanTeamCheck(static_cast<float>(interval));
}

// For an interval of 30.7, the delay falls between 30.7 and 32.7 seconds, and the event receives
// 30. Later rounds therefore use 30.
bool tclPlayerUtil::fboScheduleTeamCheck(float interval, tfnEventHandler check) {
    const float delay = fflRandomFloat(0.0f, cflTeamCheckJitterSeconds) + interval;
    return vclEventSched.fboScheduleEvent(check, delay, {fstArgInt(finTruncateToInt(interval))});
}

bool tclPlayerUtil::fboScheduleClanTeamCheck(float interval) {
    return fboScheduleTeamCheck(interval, &fvoClanTeamEvent);
}

// When only one side holds humans, that side is returned but not stored. With humans on both
// sides, a stored playing team is kept. Otherwise the majority wins, for example 3 against 5
// stores Counter-Terrorist, and a tie picks a random team.
int tclPlayerUtil::finGetHumanTeam() {
    if (!vboEnforceHumanTeam) return cinTeamAny;
    if (vboHumanTeamFixed) return vinHumanTeam;
    int humansTerrorist = 0;
    int humansCounterTerrorist = 0;
    fvoCountHumansByTeam(humansTerrorist, humansCounterTerrorist);
    if (humansTerrorist == 0 && humansCounterTerrorist == 0) {
        vinHumanTeam = cinTeamAny;
        return vinHumanTeam;
    }
    if (humansTerrorist == 0) return cinTeamCounterTerrorist;
    if (humansCounterTerrorist == 0) return cinTeamTerrorist;
    // Both teams hold humans: the side chosen before stays, so nobody is slain back and forth.
    if (fboHasTeam(vinHumanTeam)) return vinHumanTeam;
    if (humansCounterTerrorist > humansTerrorist) {
        vinHumanTeam = cinTeamCounterTerrorist;
    } else if (humansTerrorist > humansCounterTerrorist) {
        vinHumanTeam = cinTeamTerrorist;
    } else {
        vinHumanTeam = finGetRandomTeam();
    }
    return vinHumanTeam;
}

// Humans are kept on one team only while bots play. Living humans on the other side are slain.
void tclPlayerUtil::fvoEnforceHumanTeam(bool botsInGame) {
    if (!vboEnforceHumanTeam || !botsInGame) return;
    const int humanTeam = finGetHumanTeam();
    if (!fboHasTeam(humanTeam)) return;
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t* player = fptGetPlayerByIndex(index);
        if (!fboIsPlayerAlive(player) || !fboIsHuman(player)) continue;
        if (finGetPlayerTeam(player) == humanTeam) continue;
        fboSlayPlayer(player, ctxWrongTeamText, true);
    }
}

// The cap lowers the stored limit itself. A limit of 32 with 16 client slots stays 16 even if the
// slot count later rises.
int tclPlayerUtil::finGetMaxHumans() {
    const int maxClients = finGetMaxClients();
    // Without the engine's globals there are no client slots yet: keep the limit as it is.
    if (maxClients >= 1 && maxClients < vinMaxHumans) vinMaxHumans = maxClients;
    return vinMaxHumans;
}

// The limit must lie between 1 and the client slot count. With no slots known, every count is
// refused.
bool tclPlayerUtil::fboSetMaxHumans(int count) {
    if (count < 1 || count > finGetMaxClients()) return false;
    vinMaxHumans = count;
    return true;
}

// Reaching the limit exactly is still allowed; only going past it counts as too many.
bool tclPlayerUtil::fboTooManyHumans() {
    return finCountHumans() > finGetMaxHumans();
}
