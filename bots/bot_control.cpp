/*
 * Corrects the buttons, move speeds and view angles of bots each move, and filters the engine's
 * trace lines for bot rules. A move runs fvoCorrectBotMove, then fvoModifyButtons, then
 * finControlBot (walk and run spells, bomb check), then fvoUpdateTargeting and fvoUpdateBotControl
 * (weapon, target and the knife, grenade, burst and scope states), and then the button handlers,
 * which read those states. Each bot's state lives in one of 32 tstBotStatus records, indexed by
 * client index minus one. fvoUpdateBotControl stores the move's living target in vinMoveTarget and
 * pst_ptrMoveTarget, and later steps of the same move reuse them. Message hooks record money and
 * flash blindness, and the round hooks reset the records and start buying.
 */
#include "bots/bot_control.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "base/debug_trace.h"
#include "base/text_helpers.h"
#include "bots/bot_buy.h"
#include "bots/bot_manager.h"
#include "bots/bots.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "engine/engine_tables.h"
#include "engine/interface_l1.h"
#include "engine/message_capture.h"
#include "platform/random.h"
#include "players/player_util.h"
#include "weapons/weapon_table.h"

namespace {
// The game's radio text when the bomb has been planted.
constexpr const char* ctxBombPlantedRadio = "%!MRAD_BOMBPL";
// Time the bots run after the plant, beyond the bomb's own timer.
constexpr float cflBombRunExtra = 5.0f;
// The aim bones, in the order they are tried: the head first.
constexpr int cinAimBones[] = {7, 1, 9, 23, 11, 25, 42, 48, 12, 26};
// Used when the head-shot mode lies from cinHeadshotHumans to cinHeadshotAll; it is also the first
// bone the visibility search tries.
constexpr int cinHeadBone = 7;
// A skill roll that keeps the bot from acting holds for this long before the next roll.
constexpr float cflSkillHoldSeconds = 0.25f;
// Given as both health and max health to hostages at spawn while both hostage switches are on.
constexpr float cflHostageHealth = 268435456.0f;
// Length of the straight view traces: the end point is the eye plus 9999 times the unit forward
// vector.
constexpr float cflInsaneAimReach = 9999.0f;
// Size of the status array; clients above it have no record and are refused by finGetBotIndex and
// finControlBot.
constexpr int cinMaxRecords = 32;
constexpr float cflDegreesToRadians = 3.14159265358979323846f / 180.0f;

// The players the records cover: 1 .. min(maxClients, 32).
int finRecordLimit() {
    // Example: 20 max clients gives 20; 64 gives 32.
    const int maxClients = vclEngineGlobals.finGetMaxClients();
    return maxClients < cinMaxRecords ? maxClients : cinMaxRecords;
}

// The forward vector of the view angles, as the engine's MakeVectors makes it, without
// touching the engine's globals.
void fvoForwardOf(const float* angles, float* forward) {
    // Example: pitch 0 and yaw 90 give (0, 1, 0). A positive pitch gives a negative z, so positive
    // pitch looks down.
    const float pitch = angles[0] * cflDegreesToRadians;
    const float yaw = angles[1] * cflDegreesToRadians;
    const float cp = std::cos(pitch);
    forward[0] = cp * std::cos(yaw);
    forward[1] = cp * std::sin(yaw);
    forward[2] = -std::sin(pitch);
}

// Eye point is the origin plus the view offset, both in world units.
void fvoEyeOf(const edict_t* entity, float* eye) {
    for (int i = 0; i < 3; ++i) eye[i] = entity->v.origin[i] + entity->v.view_ofs[i];
}

// Compares the entity's class name text with className.
bool fboIsClass(const edict_t* entity, const char* className) {
    // The first letters first: most traces hit players, and "player" is no hostage.
    const char* name = vclEngineGlobals.fptGetString(entity->v.classname);
    // The first-letter check lets most mismatches skip strcmp.
    return name[0] == className[0] && std::strcmp(name, className) == 0;
}

// True for either of the two weapon animation numbers the shield tests treat as raised.
bool fboRaisedAnimation(const edict_t* entity) {
    return entity->v.weaponanim == 5 || entity->v.weaponanim == 6;
}

// The engine's buttons.
constexpr unsigned short cinAttack = 1, cinJump = 2, cinDuck = 4, cinAttack2 = 2048;
// Everything that moves the bot: jump, duck, forward, back, left, right, move left, move
// right, run and the first alternative button.
constexpr unsigned short cinMoveButtons = 22430;

// The cast is needed because the | promotes to int.
void fvoPress(unsigned short& buttons, unsigned short bits) {
    buttons = static_cast<unsigned short>(buttons | bits);
}
// Clears the bits; the cast narrows the promoted int back to the button type.
void fvoRelease(unsigned short& buttons, unsigned short bits) {
    buttons = static_cast<unsigned short>(buttons & ~bits);
}

// finRandomRange gives whole numbers, so the result is always a whole count of seconds.
float fflRandomSeconds(int low, int high) {
    return static_cast<float>(finRandomRange(low, high));
}

// Straight-line distance between the two origins, used as the target distance of the burst, scope,
// knife and duck rules.
float fflDistance(const edict_t* a, const edict_t* b) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = a->v.origin[i] - b->v.origin[i];
        sum += d * d;
    }
    return std::sqrt(sum);
}

// Shootable means impulse 0, takes damage, health below 1000 and spawn flag bit 1 clear. Players
// are handled apart from this test.
bool fboIsShootableEntity(const edict_t* entity) {
    return entity->v.impulse == 0 && entity->v.takedamage > 0.0f && entity->v.health < 1000.0f &&
           (entity->v.spawnflags & 1) == 0;
}

// The engine's VecToAngles: yaw and pitch of a direction, in degrees.
void fvoVecToAngles(const float* direction, float* angles) {
    // Example: (1, 1, 0) gives yaw 45 and pitch 0, and (0, 0, -1) gives pitch 270. Pitch here
    // grows upward, the opposite sign to fvoForwardOf.
    float yaw = 0.0f, pitch = 0.0f;
    if (direction[1] == 0.0f && direction[0] == 0.0f) {
        pitch = direction[2] > 0.0f ? 90.0f : 270.0f;
    } else {
        yaw = std::atan2(direction[1], direction[0]) / cflDegreesToRadians;
        // atan2 answers in -180..180, so negative results are wrapped into 0..360.
        if (yaw < 0.0f) yaw += 360.0f;
        const float flat = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1]);
        pitch = std::atan2(direction[2], flat) / cflDegreesToRadians;
        if (pitch < 0.0f) pitch += 360.0f;
    }
    angles[0] = pitch;
    angles[1] = yaw;
    angles[2] = 0.0f;
}
}  // namespace

// Records ---------------------------------------------------------------------------------

void tstBotStatus::fvoClearTarget() {
    // Leaves no target and an aim bone of -1, so the next fvoSetTarget picks a bone afresh.
    vclTargetTimer.fvoClear();
    vclSkillTimer.fvoClear();
    vinTarget = 0;
    vinAimBone = -1;
    fvoClearBurst();
}

void tstBotStatus::fvoSetTarget(edict_t*, edict_t* target) {
    // A null target maps to index 0, and any index below 1 clears the target.
    const int index = target != nullptr ? vclPlayerUtil.finEntityIndex(target) : 0;
    if (index < 1) {
        fvoClearTarget();
        return;
    }
    // The bone is chosen only for a new target. A head-shot mode forces the head; otherwise a bone
    // of 1 or more is kept, and below 1 one of 5, 6 or 7 is drawn.
    if (index != vinTarget) {
        const int mode = vclPlayerUtil.finGetHeadshotMode();
        if (mode >= cinHeadshotHumans && mode <= cinHeadshotAll) {
            vinAimBone = cinHeadBone;
        } else if (vinAimBone < 1) {
            vinAimBone = finRandomRange(5, 7);
        }
        vinTarget = index;
        fvoClearBurst();
    }
    // Restarts the hold timer on every call, so setting the same target again extends how long it
    // is kept.
    vclTargetTimer.fvoStart(fflRandomFloat(vflTargetHoldMin, vflTargetHoldMax));
}

// livingPlayer is only ever set to true, so callers must start it as false.
edict_t* tstBotStatus::fptGetTarget(bool* livingPlayer) {
    if (!fboHasTarget()) return nullptr;
    edict_t* target = vclPlayerUtil.fptClientEntity(vinTarget);
    // A free slot holds nobody, whatever its fields still say.
    if (target == nullptr || target->free != 0) {
        fvoClearTarget();
        return nullptr;
    }
    // A non-player entity is returned without an alive check.
    if (!fboIsPlayerClassText(vclEngineGlobals.fptGetString(target->v.classname))) return target;
    if (vclPlayerUtil.fboIsKnownAlive(target)) {
        if (livingPlayer != nullptr) *livingPlayer = true;
        return target;
    }
    fvoClearTarget();
    return nullptr;
}

void tstBotStatus::fvoSetWeaponModel(const char* modelPath) {
    // A null path counts as empty. An unchanged path returns early, so the lookup and the logging
    // run once per model change.
    const std::string_view path = modelPath != nullptr ? modelPath : "";
    if (path == vtxWeaponModel) return;
    vtxWeaponModel.assign(path);
    vtxCompactName.assign(ftxModelBaseName(path));
    // The weapon is looked up by the base name of the model path and written into vstWeapon.
    vboWeaponKnown = fboFindHeldWeapon(vtxCompactName, vstWeapon);
    // An unknown weapon leaves a zeroed vstWeapon. The error is logged only for a non-empty path,
    // since no model means nothing in hand.
    if (!vboWeaponKnown) {
        vstWeapon = {};
        if (!path.empty()) {
            vclGeneralLog.fvoWrite(
                "ERROR (tstBotStatus::fvoSetWeaponModel) Weapon not found. "
                "Details:");
            vclGeneralLog.fvoWrite("Full Model Name : " + vtxWeaponModel);
            vclGeneralLog.fvoWrite("   Compact Name : " + vtxCompactName);
        }
        return;
    }
    fvoClearBurst();
    vboNoCombatMoves = false;
    // A known weapon sets the target hold range that fvoSetTarget draws from.
    vflTargetHoldMin = vstWeapon.vflHoldTimeMin;
    vflTargetHoldMax = vstWeapon.vflHoldTimeMax;
}

// The first pointer that matched "player" is cached, and later calls passing that same engine
// string skip strcmp. fvoResetBot clears the cache.
bool tstBotStatus::fboIsPlayerClassText(const char* className) {
    if (className == pst_ptrPlayerClassText) return true;
    if (className[0] != 'p' || std::strcmp(className, "player") != 0) return false;
    pst_ptrPlayerClassText = className;
    return true;
}

void tstBotStatus::fvoSetWeaponModelText(const char* modelText) {
    // The same text pointer is taken as the same model, so the parse in fvoSetWeaponModel runs
    // only when the pointer changes.
    if (modelText == pst_ptrModelText) return;
    pst_ptrModelText = modelText;
    fvoSetWeaponModel(modelText);
}

void tstBotStatus::fvoStartScopeTimers() {
    if (!vboWeaponKnown) return;
    // Example: a two-level zoom weapon of the magnum sniper kind uses vflScopeInDelayAwp. Other
    // two-level weapons use vflScopeInDelay, and one-level weapons use vflZoomInDelay.
    float delay = vclBotControl.vflZoomInDelay;
    if (vstWeapon.vinZoomLevels == 2) {
        delay = fboHolds(cinKindMagnumSniper) ? vclBotControl.vflScopeInDelayAwp
                                              : vclBotControl.vflScopeInDelay;
    }
    vclFireDelayTimer.fvoStart(delay);
    // The scope timer runs 0.01 s past the fire delay, so the fire delay has run out first.
    vclScopeTimer.fvoStart(static_cast<double>(delay) + 0.01);
}

void tstBotStatus::fvoStartFireDelay() {
    // The weapon's zoom delay spaces shots when fboNeedsFireDelay holds.
    if (vboWeaponKnown) vclFireDelayTimer.fvoStart(vstWeapon.vflZoomDelay);
}

bool tstBotStatus::fboNeedsFireDelay() const {
    // vboFarTarget is set by fvoUpdateBotScopeFire.
    return vboWeaponKnown && vstWeapon.vflZoomDelay > 0.0f && vboFarTarget;
}

// Starts in the fire phase without restarting the burst timer. If that timer had already run out,
// the first fvoUpdateBurst switches to a pause right after the first firing move.
void tstBotStatus::fvoStartBurst(float fireMin, float fireMax, float pauseMin, float pauseMax) {
    vflBurstFireMin = fireMin;
    vflBurstFireMax = fireMax;
    vflBurstPauseMin = pauseMin;
    vflBurstPauseMax = pauseMax;
    vboBurstActive = true;
    vboBurstPause = false;
}

// Alternates phases. When a fire phase runs out, a pause is drawn from the pause range, and when a
// pause runs out, a fire phase is drawn from the fire range.
void tstBotStatus::fvoUpdateBurst() {
    if (!vclBurstTimer.fboExpired()) return;
    if (!vboBurstPause) {
        vboBurstPause = true;
        vclBurstTimer.fvoStart(fflRandomFloat(vflBurstPauseMin, vflBurstPauseMax));
    } else {
        vboBurstPause = false;
        vclBurstTimer.fvoStart(fflRandomFloat(vflBurstFireMin, vflBurstFireMax));
    }
}

void tstBotStatus::fvoClearBurst() {
    // Also lifts the ban on combat moves, which fvoUpdateBurstFire may set again.
    vboBurstActive = false;
    vboBurstPause = false;
    vboNoCombatMoves = false;
}

bool fboIsShieldRaised(const edict_t* entity) {
    // A null entity is never raised, so a missing move target skips the shield logic.
    if (entity == nullptr) return false;
    // The animation first: it costs no look at the model's name.
    if (!fboRaisedAnimation(entity)) return false;
    // The shield is also identified by the base name of the view model.
    return fboIsShieldModel(ftxModelBaseName(vclEngineGlobals.fptGetString(entity->v.weaponmodel)));
}

bool tstBotStatus::fboTargetShieldRaised() {
    return fboIsShieldRaised(fptGetTarget());
}

// Needs a target with the raised animation. True when its view yaw is within 120 degrees of the
// bot's own, e.g. yaws 100 and 10 differ by 90.
bool tstBotStatus::fboTargetTurnedAway() {
    const edict_t* target = fptGetTarget();
    if (target == nullptr || !fboRaisedAnimation(target)) return false;
    // vinIndex is the record index, so the client index is one more.
    const edict_t* bot = vclPlayerUtil.fptClientEntity(vinIndex + 1);
    if (bot == nullptr) return false;
    return std::fabs(fflNormalizeAngle(target->v.v_angle[1] - bot->v.v_angle[1])) < 120.0f;
}

// Bot control -----------------------------------------------------------------------------

edict_t* tclBotControl::fptMoveTarget(tstBotStatus& status) {
    // Reuses the pointer stored by fvoUpdateBotControl when the record's target is this move's
    // living target, and otherwise looks it up again.
    if (!status.fboHasTarget()) return nullptr;
    if (status.vinTarget == vinMoveTarget) return pst_ptrMoveTarget;
    return status.fptGetTarget();
}

tclBotControl::tclBotControl() {
    // vinIndex is set only here; fvoResetBot leaves it.
    for (int i = 0; i < cinMaxRecords; ++i) vstBotStatus[i].vinIndex = i;
    fvoResetAll();
}

void tclBotControl::fvoResetAll() {
    // The walk and run phase is shared by all bots and starts each reset in the run phase.
    vboWalkPhase = false;
    vclWalkRunTimer.fvoClear();
    vclFreezeTimer.fvoClear();
    for (int i = 0; i < cinMaxRecords; ++i) fvoResetBot(i);
}

void tclBotControl::fvoResetBot(int index) {
    // Indexes outside the records are ignored. This reset leaves skill, money, the shield state
    // and the cached aim direction as they were.
    if (index < 0 || index >= cinMaxRecords) return;
    tstBotStatus& s = vstBotStatus[index];
    s.vinScanCursor = 0;
    s.vflLastHealth = 100.0f;
    s.vflTargetDistance = 0.0f;
    s.vboWalking = s.vboDuck = s.vboNoJump = s.vboHoldStill = false;
    s.vboBurstActive = s.vboNoCombatMoves = false;
    s.vboKnifeAttack = s.vboNadeAttack = s.vboHoldsBomb = s.vboScopeIn = false;
    s.vboScopedFire = s.vboFarTarget = s.vboTargetThisFrame = false;
    s.vinKnifeMode = 0;
    s.vinNadeStage = 0;
    s.vtxWeaponModel.clear();
    s.vtxCompactName.clear();
    s.pst_ptrModelText = nullptr;
    s.pst_ptrPlayerClassText = nullptr;
    s.vboWeaponKnown = false;
    s.vstWeapon = {};
    s.vflTargetHoldMin = 0.1f;
    s.vflTargetHoldMax = 5.0f;
    for (tstTimer* timer :
         {&s.vclWalkTimer, &s.vclSkillTimer, &s.vclNadeTimer, &s.vclNoJumpTimer, &s.vclDuckTimer,
          &s.vclHoldStillTimer, &s.vclBurstTimer, &s.vclScopeTimer, &s.vclTargetTimer,
          &s.vclFireDelayTimer, &s.vclBlindTimer}) {
        timer->fvoClear();
    }
    s.vinTarget = 0;
    // Set to 0 here but to -1 by fvoClearTarget. Both are below 1, so either way fvoSetTarget
    // draws a new bone.
    s.vinAimBone = 0;
    // A stand-by maximum speed that fvoApplySpeed restores until it records the real one.
    s.vflMaxSpeed = 320.0f;
}

void tclBotControl::fvoRoundStart() {
    // The records are reset before the timers start, so each round begins with every bot running
    // and holding no target.
    fvoResetAll();
    vclBot.fvoSetBombPlanted(false);
    // The phase is run after the reset, so when this rush timer expires the first switch is to
    // walking.
    vclWalkRunTimer.fvoStart(finRandomRange(vinRushTimeMin, vinRushTimeMax));
    // The freeze timer lasts mp_freezetime seconds. fvoFreezeButtons keeps bots from jumping,
    // ducking or moving while it runs.
    if (vboJumpFix) vclFreezeTimer.fvoStart(fflGetCvarFloat("mp_freezetime"));
    // The money the buy steps read is kept for the players 1 .. 32 only.
    const int limit = finRecordLimit();
    for (int index = 1; index <= limit; ++index) {
        // Only bots in slots 1 up to the record limit start the buy steps.
        edict_t* player = vclPlayerUtil.fptGetPlayerByIndex(index);
        if (player != nullptr && vclPlayerUtil.fboIsBot(player)) {
            fvoStartBotBuy(player, index);
        }
    }
}

void tclBotControl::fvoSetSkill(int minimum, int maximum, int index) {
    // Index 0 draws a separate skill for each of the 32 records; 1..32 sets one client's record;
    // other values do nothing.
    if (index == 0) {
        for (tstBotStatus& status : vstBotStatus) {
            status.vinSkillPercent = finRandomRange(minimum, maximum);
        }
    } else if (index >= 1 && index <= cinMaxRecords) {
        vstBotStatus[index - 1].vinSkillPercent = finRandomRange(minimum, maximum);
    }
}

int tclBotControl::finGetSkill(int index) const {
    // Answers -1 for a client outside the records.
    if (index < 1 || index > cinMaxRecords) return -1;
    return vstBotStatus[index - 1].vinSkillPercent;
}

bool tclBotControl::fboSkillChance(tstBotStatus& status) {
    // Answers true for holding fire. While the skill timer runs the bot holds with no new roll.
    if (!status.vclSkillTimer.fboExpired()) return true;
    // Example: skill 70 acts when finRandom() % 100 is below 70. Otherwise it holds fire for
    // cflSkillHoldSeconds.
    if (finRandom() % 100 < status.vinSkillPercent) return false;
    status.vclSkillTimer.fvoStart(cflSkillHoldSeconds);
    return true;
}

edict_t* tclBotControl::fptScanForTarget(tstBotStatus& status, edict_t* bot) {
    if (bot == nullptr) return nullptr;
    // A rate of zero or less scans every frame. Example: rate 3 scans only on frames divisible by
    // 3.
    const int rate = vinTargetFrameScanRate > 0 ? vinTargetFrameScanRate : 1;
    if (vclInterfaceL1.finFrameCounter() % rate != 0) return nullptr;
    // Teams come from the known-team record, not the entity.
    const int team = vclPlayerUtil.finGetKnownTeam(bot);
    // A bot without a side has no enemy.
    if (team != cinTeamTerrorist && team != cinTeamCounterTerrorist) return nullptr;
    const int limit = finRecordLimit();
    // Looks at most at vinTargetPlayerScanRate players per scan, capped at the limit. The cursor
    // persists between scans, so successive scans go round all slots.
    int steps = vinTargetPlayerScanRate < limit ? vinTargetPlayerScanRate : limit;
    for (; steps > 0; --steps) {
        ++status.vinScanCursor;
        // Example: limit 10, cursor 10 and two steps check slot 1 and then slot 2.
        if (status.vinScanCursor > limit || status.vinScanCursor < 1) status.vinScanCursor = 1;
        edict_t* candidate = vclPlayerUtil.fptClientEntity(status.vinScanCursor);
        if (candidate == nullptr || candidate->free != 0 || candidate == bot) continue;
        if (!vclPlayerUtil.fboIsKnownAlive(candidate)) continue;
        const int other = vclPlayerUtil.finGetKnownTeam(candidate);
        if ((other != cinTeamTerrorist && other != cinTeamCounterTerrorist) || other == team) {
            continue;
        }
        int bone = -1;
        if (fboTargetVisible(status.vinIndex, bot, candidate, bone)) {
            // The bone that proved visible becomes the aim bone. fvoSetTarget keeps it if it is 1
            // or more and no head-shot mode overrides it.
            status.vinAimBone = bone;
            return candidate;
        }
    }
    return nullptr;
}

int tclBotControl::finGetBotIndex(const edict_t* entity) const {
    // Non-bots get -1 silently; a bot outside 1..limit is logged.
    if (entity == nullptr || !vclPlayerUtil.fboIsBot(const_cast<edict_t*>(entity))) return -1;
    const int index = finIndexOfEdict(entity);
    if (index >= 1 && index <= finRecordLimit()) return index - 1;
    vclGeneralLog.fvoWrite("ERROR (tclBotControl::finControlBot): Invalid Edict Index (" +
                           ftxIntToText(index) + ")");
    return -1;
}

bool tclBotControl::fboTraceRulesOn() const {
    // Tells whether the trace filter has any rule to apply: head-shot mode, the hostage fix, or
    // insane skill.
    return vclPlayerUtil.finGetHeadshotMode() != cinHeadshotOff ||
           (vboPodFixes && vboPodHostageFix) || vclBot.finGetFixedSkill() == cinSkillInsane;
}

namespace {
// Kept out of the trace filter, as the head-shot rule is: the filter then needs few registers,
// and a trace that no rule changes passes it in a few instructions.
[[gnu::noinline]] bool fboIsHostageHit(const edict_t* hit) {
    // A result that names a free edict says nothing of what it holds.
    return hit->free == 0 && fboIsClass(hit, "hostage_entity");
}

// Kept out of line, like the hostage test.
[[gnu::noinline]] void fvoApplyHeadshotRule(TraceResult* result) {
    vclPlayerUtil.fvoApplyHeadshotMode(result);
}
}  // namespace

void tclBotControl::fvoInsaneTrace(const float* start, const float* end, int noMonsters,
                                   edict_t* skip, TraceResult* result) {
    // The trace's skip entity is taken as the shooter; only a bot that holds a target gets the
    // redirected trace.
    const int index = finGetBotIndex(skip);
    if (index < 0 || !vstBotStatus[index].fboHasTarget()) {
        vstEngineFuncs.pfnTraceLine(start, end, noMonsters, skip, result);
        return;
    }
    // Perfect aim: straight along the bot's own view, whatever spread the game added.
    float eye[3], forward[3], reach[3];
    fvoEyeOf(skip, eye);
    fvoForwardOf(skip->v.v_angle, forward);
    for (int i = 0; i < 3; ++i) reach[i] = eye[i] + cflInsaneAimReach * forward[i];
    vstEngineFuncs.pfnTraceLine(eye, reach, noMonsters, skip, result);
}

void tclBotControl::fvoFilterTraceLine(const float* start, const float* end, int noMonsters,
                                       edict_t* skip, TraceResult* result) {
    // The hostage fix runs after the trace and before the head-shot rule, so that rule sees the
    // adjusted fraction.
    if (vclBot.finGetFixedSkill() == cinSkillInsane) {
        fvoInsaneTrace(start, end, noMonsters, skip, result);
    } else {
        vstEngineFuncs.pfnTraceLine(start, end, noMonsters, skip, result);
    }
    fvoHostageTraceFix(result);
    if (vclPlayerUtil.finGetHeadshotMode() != cinHeadshotOff) fvoApplyHeadshotRule(result);
}

void tclBotControl::fvoHostageTraceFix(TraceResult* result) const {
    // Both switches must be on. Setting the fraction to 1 reports the line as unblocked while pHit
    // still names the hostage.
    if (!vboPodFixes || !vboPodHostageFix || result == nullptr || result->pHit == nullptr) return;
    if (fboIsHostageHit(result->pHit)) result->flFraction = 1.0f;
}

void tclBotControl::fvoHostageSpawnFix(edict_t* entity) const {
    // Raises a hostage's health and max health to cflHostageHealth at spawn, under the same two
    // switches.
    if (!vboPodFixes || !vboPodHostageFix || entity == nullptr) return;
    if (!fboIsClass(entity, "hostage_entity")) return;
    entity->v.health = cflHostageHealth;
    entity->v.max_health = cflHostageHealth;
}

// Applies to every counter-terrorist slot, bot or not. It stops walking and sets the walk timer
// for the given time, so no walk spell starts before the timer runs out.
void tclBotControl::fvoBombPlanted(float seconds) {
    const int limit = finRecordLimit();
    for (int index = 1; index <= limit; ++index) {
        if (vclPlayerUtil.finGetPlayerTeamByIndex(index) != cinTeamCounterTerrorist) continue;
        tstBotStatus& status = vstBotStatus[index - 1];
        status.vboWalking = false;
        status.vclWalkTimer.fvoStart(seconds);
    }
}

void tclBotControl::fvoMoneyHandler(const tclMessage& message) {
    // Only bots' money is kept; the long at argument 1 becomes vinMoney, which the buy steps read.
    const int index = finGetBotIndex(message.pst_ptrEntity);
    if (index < 0) return;
    int amount = 0;
    if (message.fboReadLong(1, amount)) vstBotStatus[index].vinMoney = amount;
}

void tclBotControl::fvoScreenFadeHandler(const tclMessage& message) {
    const int index = finGetBotIndex(message.pst_ptrEntity);
    if (index < 0) return;
    int red = 0, green = 0, blue = 0, alpha = 0;
    if (!message.fboReadByte(4, red) || !message.fboReadByte(5, green) ||
        !message.fboReadByte(6, blue) || !message.fboReadByte(7, alpha)) {
        return;
    }
    // Only a pure white fade with alpha above 150 blinds.
    if (red != 255 || green != 255 || blue != 255 || alpha <= 150) return;
    tstTimer& blind = vstBotStatus[index].vclBlindTimer;
    // Adds to the time left, so repeated flashes stack. Example: alpha 250 adds (250 - 150) * 0.05
    // = 5 s.
    blind.fvoStart(blind.fflRemaining() + (alpha - 150) * 0.05);
}

bool tclBotControl::fboInFieldOfView(int index, const float* point, edict_t* bot) const {
    // Insane skill, or a record skill of 90 or more, sees all round.
    if (vclBot.finGetFixedSkill() == cinSkillInsane) return true;
    if (index >= 0 && index < cinMaxRecords && vstBotStatus[index].vinSkillPercent >= 90) {
        return true;
    }
    float forward[3];
    // Uses the body angles, not the view angles.
    fvoForwardOf(bot->v.angles, forward);
    float dx = point[0] - bot->v.origin[0];
    float dy = point[1] - bot->v.origin[1];
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f) {
        dx /= length;
        dy /= length;
    }
    // Compares the horizontal unit direction with the forward vector, whose x and y shrink with
    // pitch. Example: looking level, a point straight ahead scores 1 and one at 90 degrees scores
    // 0. A point on the bot's own x and y scores 0.
    return dx * forward[0] + dy * forward[1] >= vflFieldOfView;
}

bool tclBotControl::fboFindVisiblePoint(int index, edict_t* bot, edict_t* target, int& bone,
                                        float* position) const {
    // Tries bones in cinAimBones order. The first bone in view with an unblocked trace from the
    // eye wins, and its world position is copied out.
    bone = -1;
    if (bot == nullptr || target == nullptr) return false;
    float eye[3];
    fvoEyeOf(bot, eye);
    for (const int candidate : cinAimBones) {
        float point[3] = {0.0f, 0.0f, 0.0f};
        float angles[3];
        fvoGetBonePosition(target, candidate, point, angles);
        if (!fboInFieldOfView(index, point, bot)) continue;
        TraceResult result{};
        fvoTraceLine(eye, point, 1, 1, nullptr, &result);
        // A fraction of 1 means nothing lay between the eye and the bone.
        if (result.flFraction >= 1.0f) {
            bone = candidate;
            for (int i = 0; i < 3; ++i) position[i] = point[i];
            return true;
        }
    }
    return false;
}

bool tclBotControl::fboTargetVisible(int index, edict_t* bot, edict_t* target, int& bone) const {
    float position[3];
    // Keeps only the bone; the position is thrown away.
    return fboFindVisiblePoint(index, bot, target, bone, position);
}

// Move corrections ------------------------------------------------------------------------

int tclBotControl::finControlBot(edict_t* entity) {
    if (entity == nullptr) return -1;
    // Answers the record index, client index minus one, after the walk cycle and bomb check; -1
    // when out of range.
    const int number = vclPlayerUtil.finEntityIndex(entity);
    if (number < 1 || number > finRecordLimit()) {
        vclGeneralLog.fvoWrite("ERROR (tclBotControl::finControlBot): Invalid Edict Index (" +
                               ftxIntToText(number) + ")");
        return -1;
    }
    if (vboSilentWalk) fvoWalkRunCycle(entity, number - 1);
    if (vboBombFix || vboAimFix) fvoCheckBombInHand(number - 1);
    return number - 1;
}

namespace {
void fvoFire(unsigned short& buttons) {
    // Presses primary attack and drops secondary attack.
    fvoPress(buttons, cinAttack);
    fvoRelease(buttons, cinAttack2);
}

void fvoHoldFire(unsigned short& buttons) {
    fvoRelease(buttons, cinAttack | cinAttack2);
}

// The knife's slash or stab, once.
void fvoKnifeButtons(tstBotStatus& s, unsigned short& buttons) {
    // Mode 1 slashes with primary attack, mode 2 uses secondary attack, and any other mode holds
    // fire. Both flags are cleared after one move, so fvoKnifeFix must set them again.
    if (s.vinKnifeMode == 1) {
        fvoFire(buttons);
    } else if (s.vinKnifeMode == 2) {
        fvoPress(buttons, cinAttack2);
        fvoRelease(buttons, cinAttack);
    } else {
        fvoHoldFire(buttons);
    }
    s.vboKnifeAttack = false;
    s.vinKnifeMode = 0;
}

// The grenade held in its first stage, let go in its second.
void fvoNadeButtons(tstBotStatus& s, unsigned short& buttons) {
    // Stage 1 presses attack to hold the grenade and stage 2 releases it. Stage 0 leaves the
    // buttons alone.
    if (s.vinNadeStage == 1) {
        fvoFire(buttons);
    } else if (s.vinNadeStage == 2) {
        fvoHoldFire(buttons);
    }
    s.vboNadeAttack = false;
}

// Fire or pause as the burst's phase says, without jumping.
void fvoBurstButtons(tstBotStatus& s, unsigned short& buttons) {
    // Jump is always released during a burst. The phase is advanced after the buttons, so a timer
    // that runs out takes effect next move.
    if (!s.vboBurstPause) {
        fvoFire(buttons);
    } else {
        fvoHoldFire(buttons);
    }
    fvoRelease(buttons, cinJump);
    s.fvoUpdateBurst();
}

// Scope in, fire once the delay ran out, wait while scoped, or scope out. True while the bot
// wants to shoot.
bool fboScopeButtons(const edict_t* bot, tstBotStatus& s, unsigned short& buttons, double now) {
    // A scope-in request goes first, then a pending scoped shot, then waiting for the scope timer;
    // after that the bot zooms out.
    if (s.vboScopeIn) {
        fvoRelease(buttons, cinAttack);
        fvoPress(buttons, cinAttack2);
        s.fvoStartScopeTimers();
        s.vboScopeIn = false;
        s.vboScopedFire = false;
        return true;
    }
    if (s.vboScopedFire) {
        // When the fire delay runs out the bot fires once; a far target then starts the weapon's
        // zoom delay before the next shot.
        if (s.vclFireDelayTimer.fboExpiredAt(now)) {
            fvoFire(buttons);
            s.vboScopedFire = false;
            if (s.fboNeedsFireDelay()) s.fvoStartFireDelay();
        } else {
            fvoHoldFire(buttons);
        }
        return true;
    }
    if (!s.vclScopeTimer.fboExpiredAt(now)) {
        fvoHoldFire(buttons);
        return true;
    }
    // Answers false, so no attack is wanted. A field of view of 90 or more counts as unzoomed and
    // releases secondary attack. Otherwise secondary attack is pressed again and the bot waits 0.1
    // s.
    fvoRelease(buttons, cinAttack);
    if (bot->v.fov >= 90.0f) {
        fvoRelease(buttons, cinAttack2);
    } else {
        fvoPress(buttons, cinAttack2);
        s.vclScopeTimer.fvoStartAt(now, 0.1);
    }
    return false;
}

// The duck, no-jump and hold-still phases that are running.
void fvoApplyMoveHolds(tstBotStatus& s, unsigned short& buttons, float& forward, float& side,
                       double now) {
    // Each hold acts only while its timer runs; after that the buttons stay as earlier steps left
    // them.
    if (!s.vclDuckTimer.fboExpiredAt(now)) {
        if (s.vboDuck) {
            fvoPress(buttons, cinDuck);
        } else {
            fvoRelease(buttons, cinDuck);
        }
    }
    if (!s.vclNoJumpTimer.fboExpiredAt(now) && s.vboNoJump) fvoRelease(buttons, cinJump);
    // Holding still also zeroes both move speeds and clears every move button.
    if (!s.vclHoldStillTimer.fboExpiredAt(now) && s.vboHoldStill) {
        forward = 0.0f;
        side = 0.0f;
        fvoRelease(buttons, cinMoveButtons);
    }
}
}  // namespace

void tclBotControl::fvoModifyButtons(edict_t* bot, unsigned short& buttons, float& forward,
                                     float& side) {
    if (bot == nullptr) return;
    // The timers of one move share one reading of the clock, as those of a frame do.
    const bool held = fboTimeHeld();
    if (!held) fvoHoldTime();
    const int index = finControlBot(bot);
    if (index < 0 || index >= cinMaxRecords) {
        vclGeneralLog.fvoWrite("ERROR (tclBotControl::fvoModifyButtons): Invalid Edict Index (" +
                               ftxIntToText(index) + ")");
        if (!held) fvoReleaseTime();
        return;
    }
    tstBotStatus& s = vstBotStatus[index];
    // Cleared so a move target stored during another bot's move can never match before this bot's
    // own update.
    vinMoveTarget = 0;
    // Targeting runs first because it sets the flags that the button handlers read.
    fvoUpdateTargeting(bot, index);
    const double now = fflNowSeconds();
    // With the aim fix, a target fires here, but a blind bot or a failed skill roll overrides it
    // below.
    bool attackWanted = vboAimFix && fboAimButtons(s, buttons);
    // Nothing in the move restarts the blind timer.
    const bool blind = !s.vclBlindTimer.fboExpiredAt(now);
    bool actionTaken = false;
    // Blindness wins over the skill roll, and either holds fire.
    if (blind || fboSkillChance(s)) {
        fvoHoldFire(buttons);
    } else {
        actionTaken = fboWeaponButtons(bot, s, buttons, now, attackWanted);
    }
    // Shield handling is skipped only after a knife or grenade action.
    if (!actionTaken) fvoShieldButtons(s, buttons, now);
    fvoApplySpeed(bot, s);
    fvoFreezeButtons(s, buttons, now);
    fvoCombatMoves(s, buttons, forward, side, now, blind, attackWanted);
    fvoApplyMoveHolds(s, buttons, forward, side, now);
    // Ducking while walking silently forces a run spell for a fight time.
    if (vboSilentWalk && (buttons & cinDuck) != 0) {
        fvoStartRunning(bot, index, fflRandomSeconds(vinFightTimeMin, vinFightTimeMax));
    }
    // The ban on combat moves lasts only while a burst is active; the target-this-frame flag lasts
    // one move.
    if (!s.vboBurstActive) s.vboNoCombatMoves = false;
    s.vboTargetThisFrame = false;
    if (!held) fvoReleaseTime();
}

bool tclBotControl::fboAimButtons(tstBotStatus& s, unsigned short& buttons) {
    // A target found by this move's own view trace also counts.
    if (s.fboHasTarget() || s.vboTargetThisFrame) {
        fvoFire(buttons);
        return true;
    }
    fvoHoldFire(buttons);
    return false;
}

bool tclBotControl::fboWeaponButtons(const edict_t* bot, tstBotStatus& s, unsigned short& buttons,
                                     double now, bool& attackWanted) {
    // Knife and grenade answer true, so shield logic is skipped. Burst and scope answer false.
    if (s.vboKnifeAttack) {
        fvoKnifeButtons(s, buttons);
        return true;
    }
    if (s.vboNadeAttack) {
        fvoNadeButtons(s, buttons);
        return true;
    }
    if (s.vboBurstActive) {
        // A burst beyond 300 units counts as wanting an attack, which starts the combat holds.
        if (s.vflTargetDistance > 300.0f) attackWanted = true;
        fvoBurstButtons(s, buttons);
    } else if (vboScopeFix && s.fboHoldsZoomable()) {
        if (fboScopeButtons(bot, s, buttons, now)) attackWanted = true;
    }
    return false;
}

void tclBotControl::fvoShieldButtons(tstBotStatus& s, unsigned short& buttons, double now) {
    // Acts only on a raised shield that is not turned away.
    if (!fboIsShieldRaised(fptMoveTarget(s)) || s.fboTargetTurnedAway()) return;
    // When a phase runs out the bot switches between firing and holding. It fires for 0.125 to 0.5
    // s, holds for 0.125 to 10 s, and draws a new aim bone from the two shown.
    if (s.vclShieldTimer.fboExpiredAt(now)) {
        s.vboShieldFire = !s.vboShieldFire;
        s.vinAimBone = finRandom() % 2 == 0 ? 42 : 48;
        s.vclShieldTimer.fvoStartAt(now, fflRandomFloat(0.125f, s.vboShieldFire ? 0.5f : 10.0f));
    }
    // Only primary attack is released in the hold phase.
    if (!s.vboShieldFire) fvoRelease(buttons, cinAttack);
}

void tclBotControl::fvoApplySpeed(edict_t* bot, tstBotStatus& s) const {
    const float speed = bot->v.maxspeed;
    // Example: walk speed 130 and run speed 0. A walking bot at 250 stores 250 and is set to 130.
    // Once it runs again, 130 is no more than 130, so it gets 250 back.
    if (s.vboWalking && speed != vflWalkSpeed) {
        s.vflMaxSpeed = speed;
        bot->v.maxspeed = vflWalkSpeed;
    } else if (!s.vboWalking &&
               (speed <= vflWalkSpeed || (vflRunSpeed != 0.0f && speed != vflRunSpeed))) {
        if (vflRunSpeed == 0.0f) {
            bot->v.maxspeed = s.vflMaxSpeed;
        } else {
            s.vflMaxSpeed = speed;
            bot->v.maxspeed = vflRunSpeed;
        }
    }
}

void tclBotControl::fvoFreezeButtons(tstBotStatus& s, unsigned short& buttons, double now) const {
    // Acts only while the round's freeze timer runs.
    if (vclFreezeTimer.fboExpiredAt(now)) return;
    fvoRelease(buttons, cinJump | cinDuck);
    // Holding still lasts for what remains of the freeze.
    if (s.vclHoldStillTimer.fboExpiredAt(now)) {
        s.vboHoldStill = true;
        s.vclHoldStillTimer.fvoStartAt(now, vclFreezeTimer.fflRemainingAt(now));
    }
}

void tclBotControl::fvoCombatMoves(tstBotStatus& s, unsigned short& buttons, float& forward,
                                   float& side, double now, bool blind, bool attackWanted) {
    // A bot holding the bomb keeps attack pressed and returns before the blind and combat rules.
    if (s.vboHoldsBomb) {
        fvoPress(buttons, cinAttack);
        fvoRelease(buttons, cinAttack2 | cinJump);
        return;
    }
    if (blind) {
        // A blind bot backs away at its stored maximum speed.
        forward = -s.vflMaxSpeed;
        side = 0.0f;
        return;
    }
    if (!vboCombatFix || !s.fboHasTarget() || s.vboNoCombatMoves) return;
    // A new duck choice is made only when the duck timer has run out and no attack is wanted.
    // Beyond 800 units the bot always ducks, and nearer it ducks 3 times in 4. The choice lasts
    // the target's remaining hold time plus 0.5 s.
    if (s.vclDuckTimer.fboExpiredAt(now) && !attackWanted && (buttons & cinAttack) == 0) {
        s.vboDuck = s.vflTargetDistance > 800.0f ? true : finRandom() % 4 != 0;
        s.vclDuckTimer.fvoStartAt(now, s.vclTargetTimer.fflRemainingAt(now) + 0.5);
    }
    if (s.vclNoJumpTimer.fboExpiredAt(now)) {
        s.vboNoJump = true;
        s.vclNoJumpTimer.fvoStartAt(now, s.vclTargetTimer.fflRemainingAt(now) + 0.5);
    }
    // When attacking, the bot keeps its current duck for 0.25 s, cannot jump for 1.25 s and holds
    // still for 0.25 s.
    if (attackWanted) {
        s.vboDuck = (buttons & cinDuck) != 0;
        s.vclDuckTimer.fvoStartAt(now, 0.25);
        s.vboNoJump = true;
        s.vclNoJumpTimer.fvoStartAt(now, 1.25);
        s.vboHoldStill = true;
        s.vclHoldStillTimer.fvoStartAt(now, 0.25);
    }
}

void tclBotControl::fvoUpdateTargeting(edict_t* bot, int index) {
    if (bot == nullptr) {
        vclGeneralLog.fvoWrite("ERROR (tclBotControl::fvoUpdateTargeting): Invalid Edict Index (" +
                               ftxIntToText(index) + ")");
        return;
    }
    // The control update runs even when the index is bad; it logs that case itself.
    fvoUpdateBotControl(bot, index);
    if (index < 0 || index >= cinMaxRecords) return;
    tstBotStatus& s = vstBotStatus[index];
    if (!vboAimFix || !s.fboHasTarget()) return;
    // The player at the target's client index, alive; the control update may have found it so.
    edict_t* target = nullptr;
    // The stored pointer is reused only when it is this move's living target and within max
    // clients; otherwise the target is looked up again and dropped if dead.
    if (s.vinTarget == vinMoveTarget && vinMoveTarget <= vclEngineGlobals.finGetMaxClients()) {
        target = pst_ptrMoveTarget;
    } else {
        target = vclPlayerUtil.fptGetKnownPlayerByIndex(s.vinTarget);
        if (target == nullptr || !vclPlayerUtil.fboIsKnownAlive(target)) {
            s.fvoClearTarget();
            return;
        }
    }
    float aim[3];
    int bone = -1;
    // NOLINTNEXTLINE(bugprone-branch-clone): the eye twice, on either side of the search for a part
    if (s.vboTargetThisFrame) {
        fvoEyeOf(target, aim);
    } else if (fboFindVisiblePoint(index, bot, target, bone, aim)) {
        s.vinAimBone = bone;
    } else if (vboShootThroughWalls) {
        fvoEyeOf(target, aim);
    } else {
        s.fvoClearTarget();
        return;
    }
    // The target is still kept: nothing since the test above restarted its timer, and the
    // move's moment is held.
    float eye[3], direction[3];
    fvoEyeOf(bot, eye);
    for (int i = 0; i < 3; ++i) direction[i] = aim[i] - eye[i];
    // The angles of the direction aimed at the move before are known: a bot that holds still
    // for its shot aims at a target that often does too.
    float* angles = s.vflAimAngles;
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): equal bits give equal angles
    if (!s.vboAimKnown || std::memcmp(direction, s.vflAimDirection, sizeof direction) != 0) {
        fvoVecToAngles(direction, angles);
        const tstAngles normal = fstNormalizeAngles(angles);
        std::memcpy(angles, normal.vflAngles, sizeof normal.vflAngles);
        std::memcpy(s.vflAimDirection, direction, sizeof direction);
        s.vboAimKnown = true;
    }
    // Writes the view, the ideal angles and turn speeds of 20, and the body with a third of the
    // pitch.
    for (int i = 0; i < 3; ++i) bot->v.v_angle[i] = angles[i];
    bot->v.ideal_yaw = angles[1];
    bot->v.idealpitch = angles[0];
    bot->v.yaw_speed = 20.0f;
    bot->v.pitch_speed = 20.0f;
    bot->v.angles[0] = fflNormalizeAngle(angles[0] / 3.0f);
    bot->v.angles[1] = fflNormalizeAngle(angles[1]);
    bot->v.angles[2] = 0.0f;
    // The view pitch is negated last, overwriting the value set just above, because fvoVecToAngles
    // counts pitch upward.
    bot->v.v_angle[0] = fflNormalizeAngle(-angles[0]);
}

void tclBotControl::fvoUpdateBotControl(edict_t* bot, int index) {
    if (index < 0 || index >= cinMaxRecords) {
        vclGeneralLog.fvoWrite(
            "ERROR (tclBotControl::fvoUpdateBotControl) Unavailable Entity "
            "Index!");
        return;
    }
    tstBotStatus& s = vstBotStatus[index];
    // The weapon model is refreshed first, so every weapon-kind test below sees what is in hand.
    s.fvoSetWeaponModelText(vclEngineGlobals.fptGetString(bot->v.weaponmodel));
    bool playerTarget = true;
    bool living = false;
    edict_t* target = s.fptGetTarget(&living);
    // Only a living player target is stored as the move target; other entities leave it 0.
    vinMoveTarget = living ? s.vinTarget : 0;
    pst_ptrMoveTarget = target;
    if (target == nullptr) {
        s.vboTargetThisFrame = false;
        // With the aim fix the player scan runs first, and then a straight trace along the view.
        if (vboAimFix) target = fptScanForTarget(s, bot);
        if (target == nullptr) {
            // Straight along the bot's own view.
            float eye[3], forward[3], reach[3];
            fvoEyeOf(bot, eye);
            fvoForwardOf(bot->v.v_angle, forward);
            for (int i = 0; i < 3; ++i) reach[i] = eye[i] + cflInsaneAimReach * forward[i];
            TraceResult result{};
            vstEngineFuncs.pfnTraceLine(eye, reach, 0, bot, &result);
            edict_t* hit = result.pHit;
            // Hitting nothing or a freed edict returns before the distance and weapon updates.
            if (result.flFraction >= 1.0f || hit == nullptr || hit->free != 0) return;
            if (fboIsClass(hit, "player")) {
                const int own = vclPlayerUtil.finGetPlayerTeam(bot);
                const int other = vclPlayerUtil.finGetPlayerTeam(hit);
                // Only a player of the other side is an enemy.
                const bool sides = (own == cinTeamTerrorist || own == cinTeamCounterTerrorist) &&
                                   (other == cinTeamTerrorist || other == cinTeamCounterTerrorist);
                // A player is accepted only when both sides are T or CT and they differ.
                if (!sides || own == other) return;
            } else if (fboIsShootableEntity(hit) && !fboIsClass(hit, "hostage_entity")) {
                playerTarget = false;
            } else {
                return;
            }
            target = hit;
        }
        s.vboTargetThisFrame = true;
        s.fvoSetTarget(bot, target);
    }
    // Having a target ends a walk spell with a run for a fight time.
    if (s.vboWalking) {
        fvoStartRunning(bot, index, fflRandomSeconds(vinFightTimeMin, vinFightTimeMax));
    }
    // The distance feeds the burst, scope, knife and duck rules.
    s.vflTargetDistance = fflDistance(target, bot);
    if (vboNadeFix && playerTarget) fvoUseNade(bot, index);
    if (vboBurstFireFix) fvoUpdateBurstFire(bot, index);
    if (vboScopeFix) fvoUpdateBotScopeFire(bot, index);
    if (vboKnifeFix) fvoKnifeFix(bot, index);
}

void tclBotControl::fvoWalkRunCycle(edict_t* bot, int index) {
    const double now = fflNowSeconds();
    // The phase timer is shared, so the first bot's call after it runs out switches the phase for
    // all bots.
    if (vclWalkRunTimer.fboExpiredAt(now)) {
        vboWalkPhase = !vboWalkPhase;
        vclWalkRunTimer.fvoStartAt(now, vboWalkPhase
                                            ? fflRandomSeconds(vinWalkTimeMin, vinWalkTimeMax)
                                            : fflRandomSeconds(vinRunTimeMin, vinRunTimeMax));
    }
    tstBotStatus& s = vstBotStatus[index];
    if (s.vboWalking) {
        // Example: health falling from 100 to 80 while walking starts a run spell at once.
        if (s.vflLastHealth > bot->v.health) {
            fvoStartRunning(bot, index, fflRandomSeconds(vinFightTimeMin, vinFightTimeMax));
        } else if (s.vclWalkTimer.fboExpiredAt(now)) {
            s.vboWalking = false;
        }
    }
    s.vflLastHealth = bot->v.health;
    // New spells last what remains of the shared phase and start only when the bot's own walk
    // timer has run out.
    const float remaining = static_cast<float>(vclWalkRunTimer.fflRemainingAt(now));
    if (vboWalkPhase) {
        fvoStartWalkingWhenDue(bot, index, remaining);
    } else {
        fvoStartRunningWhenDue(bot, index, remaining);
    }
}

void tclBotControl::fvoStartWalking(edict_t*, int index, float seconds) {
    // The one walk timer times both walk and run spells.
    vstBotStatus[index].vboWalking = true;
    vstBotStatus[index].vclWalkTimer.fvoStart(seconds);
}

void tclBotControl::fvoStartRunning(edict_t*, int index, float seconds) {
    vstBotStatus[index].vboWalking = false;
    vstBotStatus[index].vclWalkTimer.fvoStart(seconds);
}

void tclBotControl::fvoStartWalkingWhenDue(edict_t* bot, int index, float seconds) {
    if (vstBotStatus[index].vclWalkTimer.fboExpired()) fvoStartWalking(bot, index, seconds);
}

void tclBotControl::fvoStartRunningWhenDue(edict_t* bot, int index, float seconds) {
    if (vstBotStatus[index].vclWalkTimer.fboExpired()) fvoStartRunning(bot, index, seconds);
}

void tclBotControl::fvoCheckBombInHand(int index) {
    // Kept up to date each move for the bomb rule in fvoCombatMoves.
    vstBotStatus[index].vboHoldsBomb = vstBotStatus[index].fboHolds(cinKindBomb);
}

void tclBotControl::fvoUseNade(edict_t* bot, int index) {
    if (!vboNadeFix || bot == nullptr) return;
    tstBotStatus& s = vstBotStatus[index];
    // Stage 0 becomes stage 1 and holds for the throw delay. Stage 1 becomes stage 2 and lets go
    // after 0.1 s. Stage 2 resets. Each step waits for the grenade timer.
    if (s.fboHoldsGrenade()) {
        s.vboNadeAttack = true;
        s.vboNoCombatMoves = true;
        if (s.vclNadeTimer.fboExpired()) {
            switch (s.vinNadeStage) {
                case 0:
                    s.vinNadeStage = 1;
                    s.vclNadeTimer.fvoStart(vflNadeThrowDelay);
                    return;
                case 1:
                    s.vinNadeStage = 2;
                    s.vclNadeTimer.fvoStart(0.1);
                    return;
                case 2:
                    s.vboNadeAttack = false;
                    s.vinNadeStage = 0;
                    return;
                default:
                    vclGeneralLog.fvoWrite(
                        "ERROR (tclBotControl::fvoUseNade) Invalid NadeAttack "
                        "setting while the attack has timed out = " +
                        ftxIntToText(s.vinNadeStage));
                    break;
            }
        } else {
            // A running timer is normal in stages 1 and 2. Stage 0 with a running timer is logged
            // and reset.
            if (s.vinNadeStage == 1 || s.vinNadeStage == 2) return;
            vclGeneralLog.fvoWrite(
                "ERROR (tclBotControl::fvoUseNade) Invalid NadeAttack setting "
                "while the attack has not yet timed out = " +
                ftxIntToText(s.vinNadeStage));
        }
    }
    // Reached when no grenade is in hand or the stage is invalid; clears the whole grenade state.
    s.vboNadeAttack = false;
    s.vinNadeStage = 0;
    s.vclNadeTimer.fvoClear();
}

void tclBotControl::fvoUpdateBurstFire(edict_t* bot, int index) {
    if (!vboBurstFireFix || bot == nullptr) return;
    tstBotStatus& s = vstBotStatus[index];
    // Weapons of these kinds get no burst, and any running burst stops.
    if (s.fboHolds(cinKindBurstFree | cinKindGrenade | cinKindZoomable)) {
        s.fvoClearBurst();
        return;
    }
    // A running burst keeps its bounds until it is cleared.
    if (s.vboBurstActive) return;
    const float d = s.vflTargetDistance;
    const float on[2] = {vflBurstOnMin, vflBurstOnMax};
    const float off[2] = {vflBurstOffMin, vflBurstOffMax};
    // Starts from the configured fire and pause ranges. Example: an automatic at 1000 units is
    // widened, firing half as long and pausing twice as long.
    float bounds[4] = {on[0], on[1], off[0], off[1]};
    const auto fixed = [&bounds](float a, float b, float c, float e) {
        bounds[0] = a;
        bounds[1] = b;
        bounds[2] = c;
        bounds[3] = e;
    };
    const auto widened = [&] { fixed(on[0] / 2, on[1] / 2, off[0] * 2, off[1] * 2); };
    bool noCombatMoves = false;
    if (s.fboHoldsPistol()) {
        if (d < 1000.0f) {
            fixed(0.005f, 0.01f, 0.005f, 0.01f);
            noCombatMoves = true;
        } else if (d < 2000.0f) {
            // Pistol bands by distance: below 1000, below 2000, below 4000, and beyond.
            fixed(0.05f, 0.01f, 0.05f, 0.15f);
        } else if (d < 4000.0f) {
            fixed(0.15f, 0.25f, 0.15f, 0.25f);
        } else {
            fixed(0.25f, 0.5f, 0.25f, 0.5f);
        }
    } else if (d < 200.0f) {
        fixed(0.005f, 0.01f, 0.005f, 0.01f);
        noCombatMoves = true;
    } else if (s.fboHolds(cinKindAutomatic)) {
        if (d < 300.0f) {
            noCombatMoves = true;
        } else if (d >= 800.0f) {
            widened();
        }
    } else if (d < 800.0f) {
        noCombatMoves = true;
    } else if (d >= 1000.0f) {
        widened();
    }
    // This only ever sets the ban; clearing is left to fvoClearBurst and the end of the move.
    if (noCombatMoves) s.vboNoCombatMoves = true;
    s.fvoStartBurst(bounds[0], bounds[1], bounds[2], bounds[3]);
}

void tclBotControl::fvoUpdateBotScopeFire(edict_t* bot, int index) {
    if (!vboScopeFix) return;
    if (bot == nullptr) {
        vclGeneralLog.fvoWrite("ERROR (tclBotControl::fvoUpdateBotScopeFire) Entity is NULL!");
        return;
    }
    tstBotStatus& s = vstBotStatus[index];
    if (!s.fboHoldsZoomable()) return;
    s.vboNoCombatMoves = false;
    const bool twoLevels = s.vstWeapon.vinZoomLevels == 2;
    // Example: a magnum sniper at 2000 units has limits 100, 3000 and 100. It is a far target,
    // wants a field of view of 40 or less, and fires scoped once the fire delay has run out.
    float nearLimit = 400.0f, farLimit = 400.0f, refireLimit = 600.0f;
    if (twoLevels) {
        if (s.fboHolds(cinKindMagnumSniper)) {
            nearLimit = 100.0f, farLimit = 3000.0f, refireLimit = 100.0f;
        } else if (s.fboHolds(cinKindAutoSniper)) {
            nearLimit = 400.0f, farLimit = 3000.0f, refireLimit = 800.0f;
        } else {
            nearLimit = 300.0f, farLimit = 2500.0f, refireLimit = 1000.0f;
        }
    }
    const float d = s.vflTargetDistance;
    s.vboFarTarget = d > refireLimit;
    if (d > nearLimit) {
        // One-level weapons want 55; two-level ones want 15 at or beyond the far limit and 40
        // otherwise.
        const float wanted = !twoLevels ? 55.0f : d >= farLimit ? 15.0f : 40.0f;
        if (bot->v.fov <= wanted) {
            if (s.vclFireDelayTimer.fboExpired()) {
                s.vclScopeTimer.fvoStart(7.0);
                s.vboScopedFire = true;
            } else {
                s.vboScopedFire = false;
            }
        } else {
            // Too wide a view asks to scope in, but only once the scope timer has run out.
            if (s.vclScopeTimer.fboExpired()) s.vboScopeIn = true;
            s.vboScopedFire = false;
        }
    } else {
        // Within the near limit the bot fires without zooming and restarts the 7 s scope timer.
        s.vclScopeTimer.fvoStart(7.0);
        s.vboScopedFire = true;
    }
}

void tclBotControl::fvoKnifeFix(edict_t* bot, int index) {
    if (!vboKnifeFix || bot == nullptr) return;
    tstBotStatus& s = vstBotStatus[index];
    if (!s.fboHolds(cinKindKnife)) {
        s.vboKnifeAttack = false;
        return;
    }
    s.vboKnifeAttack = true;
    s.vboNoCombatMoves = true;
    const float d = s.vflTargetDistance;
    // Beyond 100 units the mode is left as it is.
    if (d > 100.0f) return;
    // 50 or less stabs with mode 2, above 75 slashes with mode 1, and in between either is drawn.
    if (d <= 50.0f) {
        s.vinKnifeMode = 2;
    } else if (d > 75.0f) {
        s.vinKnifeMode = 1;
    } else {
        s.vinKnifeMode = finRandom() % 2 + 1;
    }
}

// The game traces many times a frame: with link-time optimisation the hook inlines this test.
bool fboBotTraceRulesOn() {
    // Tells the trace hook whether bot control must filter traces at all.
    return vclBotControl.fboTraceRulesOn();
}

void fvoBotTraceLine(const float* start, const float* end, int noMonsters, edict_t* skip,
                     TraceResult* result) {
    // Engine trace calls go through bot control's filter.
    vclBotControl.fvoFilterTraceLine(start, end, noMonsters, skip, result);
}

void fvoBotsRoundStart() {
    // A new round has no bomb planted, whatever else bot control's round start does.
    vclBot.fvoSetBombPlanted(false);
    // Resets the records, starts the round timers and starts bots buying.
    vclBotControl.fvoRoundStart();
}

void fvoBotsRoundStartLogged() {
    // Ends both the round-start delay and the freeze time in bot control.
    vclBotControl.fvoEndRoundStartDelay();
    vclBotControl.fvoEndFreezeTime();
}

void fvoBotsEntitySpawned(edict_t* entity) {
    // Raises a hostage's health when the hostage fix is on.
    vclBotControl.fvoHostageSpawnFix(entity);
}

void fvoBotsWorldSpawned() {
    // Bot control forgets the engine texts it has stored.
    vclBotControl.fvoForgetEngineTexts();
}

void fvoBotMaxSpeedChanged(const edict_t* entity, float speed) {
    // A new maximum speed for the entity is passed to bot control.
    vclBotControl.fvoNoteMaxSpeed(entity, speed);
}

bool fboBotsCorrectMove(const edict_t* entity) {
    // Blinding, the C4 and the speeds apply whatever the switches say. An entity outside the
    // known slots, none included, takes the long way.
    return vclPlayerUtil.fboMayBeBot(entity);
}

void fvoCorrectBotMove(edict_t* bot, unsigned short& buttons, float& forward, float& side) {
    // Only a living bot's move is corrected; a human's is his own.
    if (bot == nullptr || bot->free != 0 || bot->v.deadflag != 0 || !(bot->v.health > 0.0f)) {
        return;
    }
    // Only entities known as bots reach the button changes.
    if (vclPlayerUtil.fboIsKnownBot(bot))
        vclBotControl.fvoModifyButtons(bot, buttons, forward, side);
}

bool fboBotAuthIdFixed() {
    // Reports whether bot control's log fix is on.
    return vclBotControl.fboLogFixOn();
}

// The bomb is planted whoever walks; bots that walk silently must then run to it.
void fvoCheckBombPlanted(const char* text) {
    // Any other radio text is ignored.
    if (text == nullptr || std::strcmp(text, ctxBombPlantedRadio) != 0) return;
    vclBot.fvoSetBombPlanted(true);
    if (!vclBotControl.fboSilentWalkPhase()) return;
    // Example: mp_c4timer 35 holds counter-terrorists off walking for 40 s.
    vclBotControl.fvoBombPlanted(fflGetCvarFloat("mp_c4timer") + cflBombRunExtra);
}

bool fboBotAimOn() {
    // Reports whether bot control's aim fix is on.
    return vclBotControl.fboAimFixOn();
}

int finGetBotSkill(int index) {
    // Takes a client index 1..32 and answers -1 outside it.
    return vclBotControl.finGetSkill(index);
}

void fvoBotMoneyMsg_End(const tclMessage& message) {
    // Runs when a money message ends and stores the bot's money.
    vclBotControl.fvoMoneyHandler(message);
}

void fvoBotScreenFadeMsg_End(const tclMessage& message) {
    // Runs when a screen fade message ends and may blind the bot.
    vclBotControl.fvoScreenFadeHandler(message);
}
