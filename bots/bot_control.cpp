#include "bots/bot_control.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "bots/bot_manager.h"
#include "bots/bot_variables.h"
#include "bots/bots.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "engine/engine_tables.h"
#include "engine/interface_l1.h"
#include "engine/message_capture.h"
#include "platform/random.h"
#include "players/player_util.h"
#include "services/debug_trace.h"
#include "services/text_helpers.h"
#include "weapons/weapon_table.h"

namespace {
// The game's radio text when the bomb has been planted.
constexpr const char* ctxBombPlantedRadio = "%!MRAD_BOMBPL";
// Time the bots run after the plant, beyond the bomb's own timer.
constexpr float cflBombRunExtra = 5.0f;
// The aim bones, in the order they are tried: the head first.
constexpr int cinAimBones[] = {7, 1, 9, 23, 11, 25, 42, 48, 12, 26};
constexpr int cinHeadBone = 7;
constexpr float cflSkillHoldSeconds = 0.25f;
constexpr float cflHostageHealth = 268435456.0f;
constexpr float cflInsaneAimReach = 9999.0f;
constexpr int cinMaxRecords = 32;
constexpr float cflDegreesToRadians = 3.14159265358979323846f / 180.0f;

// The players the records cover: 1 .. min(maxClients, 32).
int finRecordLimit() {
    const int maxClients = vclEngineGlobals.finGetMaxClients();
    return maxClients < cinMaxRecords ? maxClients : cinMaxRecords;
}

// The forward vector of the view angles, as the engine's MakeVectors makes it, without
// touching the engine's globals.
void fvoForwardOf(const float* angles, float* forward) {
    const float pitch = angles[0] * cflDegreesToRadians;
    const float yaw = angles[1] * cflDegreesToRadians;
    const float cp = std::cos(pitch);
    forward[0] = cp * std::cos(yaw);
    forward[1] = cp * std::sin(yaw);
    forward[2] = -std::sin(pitch);
}

void fvoEyeOf(const edict_t* entity, float* eye) {
    for (int i = 0; i < 3; ++i) eye[i] = entity->v.origin[i] + entity->v.view_ofs[i];
}

bool fboIsClass(const edict_t* entity, const char* className) {
    return std::strcmp(vclEngineGlobals.fptGetString(entity->v.classname), className) == 0;
}

bool fboRaisedAnimation(const edict_t* entity) {
    return entity->v.weaponanim == 5 || entity->v.weaponanim == 6;
}

float fflRandomBetween(float low, float high) {
    return fflRandomFloat(low, high);
}
}  // namespace

// Records ---------------------------------------------------------------------------------

bool tstBotStatus::fboHasTarget() {
    if (vinTarget > 0 && vclTargetTimer.fboExpired()) fvoClearTarget();
    return vinTarget > 0;
}

void tstBotStatus::fvoClearTarget() {
    vclTargetTimer.fvoClear();
    vclSkillTimer.fvoClear();
    vinTarget = 0;
    vinAimBone = -1;
    fvoClearBurst();
}

void tstBotStatus::fvoSetTarget(edict_t*, edict_t* target) {
    const int index = target != nullptr ? finIndexOfEdict(target) : 0;
    if (index < 1) {
        fvoClearTarget();
        return;
    }
    if (index != vinTarget) {
        const int mode = vclPlayerUtil.vinHeadshotMode;
        if (mode >= cinHeadshotHumans && mode <= cinHeadshotAll) {
            vinAimBone = cinHeadBone;
        } else if (vinAimBone < 1) {
            vinAimBone = finRandomRange(5, 7);
        }
        vinTarget = index;
        fvoClearBurst();
    }
    vclTargetTimer.fvoStart(fflRandomBetween(vflTargetHoldMin, vflTargetHoldMax));
}

edict_t* tstBotStatus::fptGetTarget() {
    if (!fboHasTarget()) return nullptr;
    edict_t* target = fptEntityOfIndex(vinTarget);
    // A free slot holds nobody, whatever its fields still say.
    if (target == nullptr || target->free != 0) {
        fvoClearTarget();
        return nullptr;
    }
    if (!fboIsClass(target, "player")) return target;
    if (vclPlayerUtil.fboIsPlayerAlive(target)) return target;
    fvoClearTarget();
    return nullptr;
}

void tstBotStatus::fvoSetWeaponModel(const char* modelPath) {
    const std::string_view path = modelPath != nullptr ? modelPath : "";
    if (path == vtxWeaponModel) return;
    vtxWeaponModel.assign(path);
    vtxCompactName.assign(ftxModelBaseName(path));
    const int index = vclWeapon.finFindWeaponByModel(vtxCompactName);
    pst_ptrWeapon = vclWeapon.fptGetWeapon(index);
    if (pst_ptrWeapon == nullptr) {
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
    vflTargetHoldMin = pst_ptrWeapon->vflHoldTimeMin;
    vflTargetHoldMax = pst_ptrWeapon->vflHoldTimeMax;
}

bool tstBotStatus::fboHoldsGrenade() const {
    return pst_ptrWeapon != nullptr && pst_ptrWeapon->vinCategory == cinCategoryGrenade;
}

bool tstBotStatus::fboHoldsPistol() const {
    return pst_ptrWeapon != nullptr && pst_ptrWeapon->vinCategory == cinCategoryPistol;
}

bool tstBotStatus::fboHoldsZoomable() const {
    return pst_ptrWeapon != nullptr && pst_ptrWeapon->vinZoomLevels > 0;
}

void tstBotStatus::fvoStartScopeTimers() {
    if (pst_ptrWeapon == nullptr) return;
    float delay = vclBotControl.vflZoomInDelay;
    if (pst_ptrWeapon->vinZoomLevels == 2) {
        delay = vtxCompactName == "p_awp" ? vclBotControl.vflScopeInDelayAwp
                                          : vclBotControl.vflScopeInDelay;
    }
    vclFireDelayTimer.fvoStart(delay);
    vclScopeTimer.fvoStart(static_cast<double>(delay) + 0.01);
}

void tstBotStatus::fvoStartFireDelay() {
    if (pst_ptrWeapon != nullptr) vclFireDelayTimer.fvoStart(pst_ptrWeapon->vflZoomDelay);
}

bool tstBotStatus::fboNeedsFireDelay() const {
    return pst_ptrWeapon != nullptr && pst_ptrWeapon->vflZoomDelay > 0.0f && vboFarTarget;
}

void tstBotStatus::fvoStartBurst(float fireMin, float fireMax, float pauseMin, float pauseMax) {
    vflBurstFireMin = fireMin;
    vflBurstFireMax = fireMax;
    vflBurstPauseMin = pauseMin;
    vflBurstPauseMax = pauseMax;
    vboBurstActive = true;
    vboBurstPause = false;
}

void tstBotStatus::fvoUpdateBurst() {
    if (!vclBurstTimer.fboExpired()) return;
    if (!vboBurstPause) {
        vboBurstPause = true;
        vclBurstTimer.fvoStart(fflRandomBetween(vflBurstPauseMin, vflBurstPauseMax));
    } else {
        vboBurstPause = false;
        vclBurstTimer.fvoStart(fflRandomBetween(vflBurstFireMin, vflBurstFireMax));
    }
}

void tstBotStatus::fvoClearBurst() {
    vboBurstActive = false;
    vboBurstPause = false;
    vboNoCombatMoves = false;
}

bool fboIsShieldRaised(const edict_t* entity) {
    if (entity == nullptr) return false;
    const char* model = vclEngineGlobals.fptGetString(entity->v.weaponmodel);
    return fboIsShieldModel(ftxModelBaseName(model)) && fboRaisedAnimation(entity);
}

bool tstBotStatus::fboTargetShieldRaised() {
    return fboIsShieldRaised(fptGetTarget());
}

bool tstBotStatus::fboTargetTurnedAway() {
    const edict_t* target = fptGetTarget();
    if (target == nullptr || !fboRaisedAnimation(target)) return false;
    const edict_t* bot = fptEntityOfIndex(vinIndex + 1);
    if (bot == nullptr) return false;
    return std::fabs(fflNormalizeAngle(target->v.v_angle[1] - bot->v.v_angle[1])) < 120.0f;
}

// Bot control -----------------------------------------------------------------------------

tclBotControl::tclBotControl() {
    for (int i = 0; i < cinCvarNames; ++i) {
        vstConsoleVariables[i] = {ctxCvarNames[i], cstBotVariables[i].vtxDefault,
                                  cinBotVariableFlags, 0.0f, nullptr};
    }
    for (int i = 0; i < cinMaxRecords; ++i) vstBotStatus[i].vinIndex = i;
    fvoResetAll();
}

void tclBotControl::fvoResetAll() {
    vboWalkPhase = false;
    vclWalkRunTimer.fvoClear();
    vclFreezeTimer.fvoClear();
    for (int i = 0; i < cinMaxRecords; ++i) fvoResetBot(i);
}

void tclBotControl::fvoResetBot(int index) {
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
    s.pst_ptrWeapon = nullptr;
    s.vflTargetHoldMin = 0.1f;
    s.vflTargetHoldMax = 5.0f;
    for (tstTimer* timer :
         {&s.vclWalkTimer, &s.vclSkillTimer, &s.vclNadeTimer, &s.vclNoJumpTimer, &s.vclDuckTimer,
          &s.vclHoldStillTimer, &s.vclBurstTimer, &s.vclScopeTimer, &s.vclTargetTimer,
          &s.vclFireDelayTimer, &s.vclBlindTimer}) {
        timer->fvoClear();
    }
    s.vinTarget = 0;
    s.vinAimBone = 0;
    s.vflMaxSpeed = 320.0f;
}

void tclBotControl::fvoRoundStart() {
    fvoResetAll();
    vclBot.vboBombPlanted = false;
    vclWalkRunTimer.fvoStart(finRandomRange(vinRushTimeMin, vinRushTimeMax));
    if (vboJumpFix) vclFreezeTimer.fvoStart(fflGetCvarFloat("mp_freezetime"));
    // The money the buy steps read is kept for the players 1 .. 32 only.
    const int limit = finRecordLimit();
    for (int index = 1; index <= limit; ++index) {
        edict_t* player = vclPlayerUtil.fptGetPlayerByIndex(index);
        if (player != nullptr && vclPlayerUtil.fboIsBot(player)) {
            vclWeapon.fvoStartBotBuy(player, index);
        }
    }
}

void tclBotControl::fvoSetSkill(int minimum, int maximum, int index) {
    if (index == 0) {
        for (tstBotStatus& status : vstBotStatus) {
            status.vinSkillPercent = finRandomRange(minimum, maximum);
        }
    } else if (index >= 1 && index <= cinMaxRecords) {
        vstBotStatus[index - 1].vinSkillPercent = finRandomRange(minimum, maximum);
    }
}

int tclBotControl::finGetSkill(int index) const {
    if (index < 1 || index > cinMaxRecords) return -1;
    return vstBotStatus[index - 1].vinSkillPercent;
}

bool tclBotControl::fboSkillChance(tstBotStatus& status) {
    if (!status.vclSkillTimer.fboExpired()) return true;
    if (finRandom() % 100 < status.vinSkillPercent) return false;
    status.vclSkillTimer.fvoStart(cflSkillHoldSeconds);
    return true;
}

edict_t* tclBotControl::fptScanForTarget(tstBotStatus& status, edict_t* bot) {
    if (bot == nullptr) return nullptr;
    const int rate = vinTargetFrameScanRate > 0 ? vinTargetFrameScanRate : 1;
    if (vclInterfaceL1.vinFrameCounter % rate != 0) return nullptr;
    const int team = vclPlayerUtil.finGetPlayerTeam(bot);
    // A bot without a side has no enemy.
    if (team != cinTeamTerrorist && team != cinTeamCounterTerrorist) return nullptr;
    const int limit = finRecordLimit();
    int steps = vinTargetPlayerScanRate < limit ? vinTargetPlayerScanRate : limit;
    for (; steps > 0; --steps) {
        ++status.vinScanCursor;
        if (status.vinScanCursor > limit || status.vinScanCursor < 1) status.vinScanCursor = 1;
        edict_t* candidate = fptEntityOfIndex(status.vinScanCursor);
        if (candidate == nullptr || candidate->free != 0 || candidate == bot) continue;
        if (!vclPlayerUtil.fboIsPlayerAlive(candidate)) continue;
        const int other = vclPlayerUtil.finGetPlayerTeam(candidate);
        if ((other != cinTeamTerrorist && other != cinTeamCounterTerrorist) || other == team) {
            continue;
        }
        int bone = -1;
        if (fboTargetVisible(status.vinIndex, bot, candidate, bone)) {
            status.vinAimBone = bone;
            return candidate;
        }
    }
    return nullptr;
}

int tclBotControl::finGetBotIndex(const edict_t* entity) const {
    if (entity == nullptr || !vclPlayerUtil.fboIsBot(const_cast<edict_t*>(entity))) return -1;
    const int index = finIndexOfEdict(entity);
    if (index >= 1 && index <= finRecordLimit()) return index - 1;
    vclGeneralLog.fvoWrite("ERROR (tclBotControl::finControlBot): Invalid Edict Index (" +
                           ftxIntToText(index) + ")");
    return -1;
}

bool tclBotControl::fboCorrectsMoves() const {
    return false;
}

bool tclBotControl::fboTraceRulesOn() const {
    return vclPlayerUtil.vinHeadshotMode != cinHeadshotOff || (vboPodFixes && vboPodHostageFix) ||
           vclBot.vinBotSkill_Fixed == cinSkillInsane;
}

void tclBotControl::fvoModifyButtons(edict_t*, unsigned short&, float&, float&) {}

void tclBotControl::fvoFilterTraceLine(const float* start, const float* end, int noMonsters,
                                       edict_t* skip, TraceResult* result) {
    const int index = vclBot.vinBotSkill_Fixed == cinSkillInsane ? finGetBotIndex(skip) : -1;
    if (index >= 0 && vstBotStatus[index].fboHasTarget()) {
        // Perfect aim: straight along the bot's own view, whatever spread the game added.
        float eye[3], forward[3], reach[3];
        fvoEyeOf(skip, eye);
        fvoForwardOf(skip->v.v_angle, forward);
        for (int i = 0; i < 3; ++i) reach[i] = eye[i] + cflInsaneAimReach * forward[i];
        vstEngineFuncs.pfnTraceLine(eye, reach, noMonsters, skip, result);
    } else {
        vstEngineFuncs.pfnTraceLine(start, end, noMonsters, skip, result);
    }
    fvoHostageTraceFix(result);
    if (vclPlayerUtil.vinHeadshotMode != cinHeadshotOff) vclPlayerUtil.fvoApplyHeadshotMode(result);
}

void tclBotControl::fvoHostageTraceFix(TraceResult* result) const {
    if (!vboPodFixes || !vboPodHostageFix || result == nullptr || result->pHit == nullptr) return;
    if (fboIsClass(result->pHit, "hostage_entity")) result->flFraction = 1.0f;
}

void tclBotControl::fvoHostageSpawnFix(edict_t* entity) const {
    if (!vboPodFixes || !vboPodHostageFix || entity == nullptr) return;
    if (!fboIsClass(entity, "hostage_entity")) return;
    entity->v.health = cflHostageHealth;
    entity->v.max_health = cflHostageHealth;
}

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
    if (red != 255 || green != 255 || blue != 255 || alpha <= 150) return;
    tstTimer& blind = vstBotStatus[index].vclBlindTimer;
    blind.fvoStart(blind.fflRemaining() + (alpha - 150) * 0.05);
}

bool tclBotControl::fboInFieldOfView(int index, const float* point, edict_t* bot) const {
    if (vclBot.vinBotSkill_Fixed == cinSkillInsane) return true;
    if (index >= 0 && index < cinMaxRecords && vstBotStatus[index].vinSkillPercent >= 90) {
        return true;
    }
    float forward[3];
    fvoForwardOf(bot->v.angles, forward);
    float dx = point[0] - bot->v.origin[0];
    float dy = point[1] - bot->v.origin[1];
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f) {
        dx /= length;
        dy /= length;
    }
    return dx * forward[0] + dy * forward[1] >= vflFieldOfView;
}

bool tclBotControl::fboFindVisiblePoint(int index, edict_t* bot, edict_t* target, int& bone,
                                        float* position) const {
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
    return fboFindVisiblePoint(index, bot, target, bone, position);
}

// The game traces many times a frame: with link-time optimisation the hook inlines this test.
bool fboBotTraceRulesOn() {
    return vclBotControl.fboTraceRulesOn();
}

void fvoBotTraceLine(const float* start, const float* end, int noMonsters, edict_t* skip,
                     TraceResult* result) {
    vclBotControl.fvoFilterTraceLine(start, end, noMonsters, skip, result);
}

void fvoBotsRegisterVariables() {
    vclBotControl.fvoRegisterVariables();
}

void fvoBotsRoundStart() {
    // A new round has no bomb planted, whatever else bot control's round start does.
    vclBot.vboBombPlanted = false;
    vclBotControl.fvoRoundStart();
}

void fvoBotsRoundStartLogged() {
    vclBotControl.vclFreezeTimer.fvoClear();
}

void fvoBotsEntitySpawned(edict_t* entity) {
    vclBotControl.fvoHostageSpawnFix(entity);
}

void fvoBotMaxSpeedChanged(const edict_t* entity, float speed) {
    const int botIndex = vclBotControl.finGetBotIndex(entity);
    if (botIndex >= 0) vclBotControl.vstBotStatus[botIndex].vflMaxSpeed = speed;
}

bool fboBotsCorrectMoves() {
    return vclBotControl.fboCorrectsMoves();
}

void fvoCorrectBotMove(edict_t* bot, unsigned short& buttons, float& forward, float& side) {
    vclBotControl.fvoModifyButtons(bot, buttons, forward, side);
}

bool fboBotAuthIdFixed() {
    return vclBotControl.vboLogFix;
}

// The bomb is planted whoever walks; bots that walk silently must then run to it.
void fvoCheckBombPlanted(const char* text) {
    if (text == nullptr || std::strcmp(text, ctxBombPlantedRadio) != 0) return;
    vclBot.vboBombPlanted = true;
    if (!vclBotControl.vboSilentWalk || !vclBotControl.vboWalkPhase) return;
    vclBotControl.fvoBombPlanted(fflGetCvarFloat("mp_c4timer") + cflBombRunExtra);
}

bool fboBotAimOn() {
    return vclBotControl.vboAimFix;
}

int finGetBotSkill(int index) {
    return vclBotControl.finGetSkill(index);
}

void fvoBotMoneyMsg_End(const tclMessage& message) {
    vclBotControl.fvoMoneyHandler(message);
}

void fvoBotScreenFadeMsg_End(const tclMessage& message) {
    vclBotControl.fvoScreenFadeHandler(message);
}
