// Bot control: the corrections of bot behaviour, the settings they read and what it keeps of
// each bot.
#pragma once

#include <string>

#include "base/clock.h"
#include "base/header_constants.h"
#include "platform/engine_abi.h"
#include "weapons/weapons.h"

class tclMessage;

// What bot control keeps of each player slot: record i belongs to entity index i + 1.
struct tstBotStatus {
    // Bone of the target to aim at; 0 after a reset, -1 when none was found.
    int vinAimBone = 0;
    // The bot's own maximum speed, as the game last set it.
    float vflMaxSpeed = 320.0f;
    int vinIndex = 0;
    // The client index that the target scan looked at last.
    int vinScanCursor = 0;
    int vinSkillPercent = 0;
    bool vboWalking = false;
    bool vboDuck = false;
    bool vboNoJump = false;
    bool vboHoldStill = false;
    bool vboBurstActive = false;
    bool vboBurstPause = false;
    // The weapon in hand is used at close range: no ducking or jumping in a fight.
    bool vboNoCombatMoves = false;
    float vflBurstFireMin = 0.0f, vflBurstFireMax = 0.0f;
    float vflBurstPauseMin = 0.0f, vflBurstPauseMax = 0.0f;
    bool vboKnifeAttack = false;
    bool vboNadeAttack = false;
    bool vboHoldsBomb = false;
    bool vboScopeIn = false;
    bool vboScopedFire = false;
    bool vboFarTarget = false;
    bool vboTargetThisFrame = false;
    // 0 none, 1 slash, 2 stab.
    int vinKnifeMode = 0;
    // 0 idle, 1 attack held, 2 released.
    int vinNadeStage = 0;
    std::string vtxWeaponModel;
    // Its base name, such as "p_awp".
    std::string vtxCompactName;
    // The engine's text of the model as last seen: within a map the same text stays there.
    const char* pst_ptrModelText = nullptr;
    // The engine's text of a class name last found to read "player".
    const char* pst_ptrPlayerClassText = nullptr;
    // The weapon in hand, as the weapon table knows it; none known: no kinds.
    bool vboWeaponKnown = false;
    tstHeldWeapon vstWeapon;
    // The last aim's direction, bit for bit, and the view angles made of it.
    bool vboAimKnown = false;
    float vflAimDirection[3] = {0.0f, 0.0f, 0.0f};
    float vflAimAngles[3] = {0.0f, 0.0f, 0.0f};
    float vflTargetHoldMin = 0.1f, vflTargetHoldMax = 5.0f;
    float vflTargetDistance = 0.0f;
    float vflLastHealth = 100.0f;
    tstTimer vclWalkTimer;
    tstTimer vclSkillTimer;
    tstTimer vclNadeTimer;
    tstTimer vclNoJumpTimer;
    tstTimer vclDuckTimer;
    tstTimer vclHoldStillTimer;
    tstTimer vclBurstTimer;
    tstTimer vclScopeTimer;
    tstTimer vclTargetTimer;
    tstTimer vclFireDelayTimer;
    tstTimer vclBlindTimer;
    tstTimer vclShieldTimer;
    bool vboShieldFire = false;
    // Entity index of the kept target; 0 when none.
    int vinTarget = 0;
    // The bot's money from the last Money message.
    int vinMoney = 0;

    // Drops a target whose hold time ran out; true while one is kept.
    bool fboHasTarget() {
        if (vinTarget > 0 && vclTargetTimer.fboExpired()) fvoClearTarget();
        return vinTarget > 0;
    }
    void fvoClearTarget();
    // Takes or refreshes a target; an entity that is no valid index clears it.
    void fvoSetTarget(edict_t* bot, edict_t* target);
    // The kept target while it exists and, for a player, lives; null otherwise. A living player
    // sets livingPlayer, when given.
    edict_t* fptGetTarget(bool* livingPlayer = nullptr);
    // Whether the engine's text of a class name reads "player"; one seen before is not read again.
    bool fboIsPlayerClassText(const char* className);
    // Notes the weapon in hand by its model path.
    void fvoSetWeaponModel(const char* modelPath);
    // The same for the engine's text of the model, compared only when it is another text.
    void fvoSetWeaponModelText(const char* modelText);
    // Whether the weapon in hand is of any of the kinds (tenWeaponKind bits).
    bool fboHolds(unsigned kinds) const { return (vstWeapon.vinKinds & kinds) != 0; }
    bool fboHoldsGrenade() const { return fboHolds(cinKindGrenade); }
    bool fboHoldsPistol() const { return fboHolds(cinKindPistol); }
    bool fboHoldsZoomable() const { return fboHolds(cinKindZoomable); }
    void fvoStartScopeTimers();
    void fvoStartFireDelay();
    bool fboNeedsFireDelay() const;
    void fvoStartBurst(float fireMin, float fireMax, float pauseMin, float pauseMax);
    void fvoUpdateBurst();
    void fvoClearBurst();
    bool fboTargetShieldRaised();
    bool fboTargetTurnedAway();
};

// A shield in hand, raised.
bool fboIsShieldRaised(const edict_t* entity);

class tclBotControl {
public:
    tclBotControl();

private:
    // The refresh's table fills the settings; a record reads its scope delays; the tests have a
    // way in of their own, never part of the library.
    friend struct tstBotSettingRows;
    friend struct tstBotStatus;
    friend struct tstBotControlAccess;

    // The settings that the refresh reads from bot control's console variables; off, 0 or 1
    // until their group is first read.
    bool vboAimFix = false;  // "BotAim"
    bool vboScopeFix = false;
    bool vboCombatFix = false;
    bool vboShootThroughWalls = false;
    bool vboBurstFireFix = false;
    bool vboKnifeFix = false;
    bool vboNadeFix = false;
    bool vboSilentWalk = false;
    bool vboPodFixes = false;
    bool vboPodHostageFix = false;
    bool vboBombFix = false;
    // The game's authentication id of a bot reads "0" instead of "BOT" while on.
    bool vboLogFix = false;
    bool vboJumpFix = false;
    // On while the bots are in a walk phase, off while they run.
    bool vboWalkPhase = false;
    // End of the current walk or run phase; the rush time after a round start.
    tstTimer vclWalkRunTimer;
    tstTimer vclFreezeTimer;
    float vflRunSpeed = 0.0f;
    float vflWalkSpeed = 0.0f;
    int vinTargetFrameScanRate = 1;
    int vinTargetPlayerScanRate = 1;
    int vinRushTimeMin = 0, vinRushTimeMax = 0;
    int vinWalkTimeMin = 0, vinWalkTimeMax = 0;
    int vinRunTimeMin = 0, vinRunTimeMax = 0;
    int vinFightTimeMin = 0, vinFightTimeMax = 0;
    float vflBurstOnMin = 0.0f, vflBurstOnMax = 0.0f;
    float vflBurstOffMin = 0.0f, vflBurstOffMax = 0.0f;
    float vflZoomInDelay = 0.0f, vflScopeInDelay = 0.0f, vflScopeInDelayAwp = 0.0f;
    float vflNadeThrowDelay = 0.0f;
    float vflFieldOfView = 0.0f;

    tstBotStatus vstBotStatus[32];

public:
    // The settings that other parts of the bot manager ask for.
    bool fboAimFixOn() const { return vboAimFix; }
    bool fboLogFixOn() const { return vboLogFix; }
    // The bots walk silently at the moment: the bomb's plant makes the counter-terrorists run.
    bool fboSilentWalkPhase() const { return vboSilentWalk && vboWalkPhase; }
    // The game logged the round's start: the freeze time is over.
    void fvoEndFreezeTime() { vclFreezeTimer.fvoClear(); }
    // A new map: the engine's texts kept by the records may stand anywhere now.
    void fvoForgetEngineTexts() {
        for (tstBotStatus& status : vstBotStatus) {
            status.pst_ptrModelText = nullptr;
            status.pst_ptrPlayerClassText = nullptr;
        }
    }
    // The game set a player's maximum speed; only a bot's is kept.
    void fvoNoteMaxSpeed(const edict_t* entity, float speed) {
        const int botIndex = finGetBotIndex(entity);
        if (botIndex >= 0) vstBotStatus[botIndex].vflMaxSpeed = speed;
    }
    // The money of the player at a client index 1 .. 32, from his last Money message.
    int finMoney(int index) const { return vstBotStatus[index - 1].vinMoney; }

    // The round start asked for by the server's activation, the map-parameter search and the
    // spectators' new-round message; the frame loop runs it once its delay has run out.
    void fvoSetRoundStartPending(bool pending) { vboRoundStartPending = pending; }
    bool fboRoundStartPending() const { return vboRoundStartPending; }
    void fvoStartRoundStartDelay(double seconds) { vstRoundStartDelay.fvoStart(seconds); }
    void fvoEndRoundStartDelay() { vstRoundStartDelay.fvoClear(); }
    bool fboRoundStartDue() const {
        return vboRoundStartPending && vstRoundStartDelay.fboExpired();
    }

    // A human team mate hit the bot of the record index: whether the bot keeps a target, and
    // the attacker kept as its target for the given seconds.
    bool fboBotHasTarget(int index) { return vstBotStatus[index].fboHasTarget(); }
    void fvoTargetAttacker(int index, edict_t* bot, edict_t* attacker, float seconds) {
        vstBotStatus[index].fvoSetTarget(bot, attacker);
        vstBotStatus[index].vclTargetTimer.fvoStart(seconds);
    }

    // Walk phase off, both timers cleared, every record reset.
    void fvoResetAll();
    // One record back to its round-start state; an index outside 0..31 does nothing.
    void fvoResetBot(int index);
    // The counter-terrorist bots run for the given seconds.
    void fvoBombPlanted(float seconds);
    // Rush time, freeze time and every bot's buy sequence.
    void fvoRoundStart();
    // Reads one group of the variables into the settings; answers the next group.
    short finRefreshSettings(short group);
    // Index 0: a new skill percent for every record; 1..32: for that player's record.
    void fvoSetSkill(int minimum, int maximum, int index);
    // The skill percent of the player at a client index 1..32, or -1.
    int finGetSkill(int index) const;
    // The next enemy in view, or null; scans a few slots per call.
    edict_t* fptScanForTarget(tstBotStatus& status, edict_t* bot);
    // True while the bot must hold fire.
    bool fboSkillChance(tstBotStatus& status);

    // The record index of a bot, or -1 for any other entity.
    int finGetBotIndex(const edict_t* entity) const;
    // Whether a rule of the trace applies; without one the trace hook calls the engine alone.
    bool fboTraceRulesOn() const;
    // May change a living bot's buttons and moves before the move reaches the engine.
    void fvoModifyButtons(edict_t* bot, unsigned short& buttons, float& forward, float& side);
    // The record index of a player (entity index - 1), running its walk/run cycle and C4
    // test; -1 for anything else.
    int finControlBot(edict_t* entity);
    void fvoUpdateTargeting(edict_t* bot, int index);
    void fvoUpdateBotControl(edict_t* bot, int index);
    void fvoWalkRunCycle(edict_t* bot, int index);
    void fvoStartWalking(edict_t* bot, int index, float seconds);
    void fvoStartRunning(edict_t* bot, int index, float seconds);
    void fvoStartWalkingWhenDue(edict_t* bot, int index, float seconds);
    void fvoStartRunningWhenDue(edict_t* bot, int index, float seconds);
    void fvoCheckBombInHand(int index);
    void fvoUseNade(edict_t* bot, int index);
    void fvoUpdateBurstFire(edict_t* bot, int index);
    void fvoUpdateBotScopeFire(edict_t* bot, int index);
    void fvoKnifeFix(edict_t* bot, int index);
    // The trace of the TraceLine hook: the insane skill's aim and the hostage fix, then the
    // head-shot rule. Exactly one trace of the engine.
    void fvoFilterTraceLine(const float* start, const float* end, int noMonsters, edict_t* skip,
                            TraceResult* result);
    void fvoHostageTraceFix(TraceResult* result) const;
    void fvoHostageSpawnFix(edict_t* entity) const;
    void fvoMoneyHandler(const tclMessage& message);
    void fvoScreenFadeHandler(const tclMessage& message);
    bool fboInFieldOfView(int index, const float* point, edict_t* bot) const;
    // The first aim bone of the target that the bot sees, with its position; bone -1 when
    // none is seen.
    bool fboFindVisiblePoint(int index, edict_t* bot, edict_t* target, int& bone,
                             float* position) const;
    bool fboTargetVisible(int index, edict_t* bot, edict_t* target, int& bone) const;

private:
    bool vboRoundStartPending = false;
    tstTimer vstRoundStartDelay;
    // The kept target of the bot whose move is being corrected, as the control update found it
    // a living player: its entity index (0: none found) and entity. Within one move nothing the
    // engine knows of it changes, so the aim and the shield test take it without asking again.
    int vinMoveTarget = 0;
    edict_t* pst_ptrMoveTarget = nullptr;
    edict_t* fptMoveTarget(tstBotStatus& status);
    // The steps of a corrected move, in their order. The aim fix fires at a kept target and
    // holds fire without one; true when it fires.
    bool fboAimButtons(tstBotStatus& s, unsigned short& buttons);
    // The weapon's own fire: the knife, the grenade, the burst or the scope. True when the knife
    // or the grenade took the move; a burst at range or the scope's wish to shoot sets
    // attackWanted.
    bool fboWeaponButtons(const edict_t* bot, tstBotStatus& s, unsigned short& buttons, double now,
                          bool& attackWanted);
    // Against a raised shield: fire and hold fire by turns, at a leg.
    void fvoShieldButtons(tstBotStatus& s, unsigned short& buttons, double now);
    // The walk or run speed the phase asks for.
    void fvoApplySpeed(edict_t* bot, tstBotStatus& s) const;
    // No jumping or ducking, and standing still, during the freeze time.
    void fvoFreezeButtons(tstBotStatus& s, unsigned short& buttons, double now) const;
    // The bomb carrier fires, a blind bot backs off, a fighting one starts its duck, no-jump and
    // hold-still phases.
    void fvoCombatMoves(tstBotStatus& s, unsigned short& buttons, float& forward, float& side,
                        double now, bool blind, bool attackWanted);
    // The trace under the insane skill: along the shooter's view when he is a bot with a
    // target, else as asked. Kept apart, so that every other trace takes the filter's short way.
    [[gnu::noinline]] void fvoInsaneTrace(const float* start, const float* end, int noMonsters,
                                          edict_t* skip, TraceResult* result);
};

extern tclBotControl& vclBotControl;
