// Bot control: the corrections of bot behaviour and the settings they read. For now it
// corrects nothing.
#pragma once

#include "engine/header_constants.h"
#include "platform/engine_abi.h"
#include "services/clock.h"

// What bot control keeps of each bot, by player index minus 1.
struct tstBotStatus {
    float vflMaxSpeed = 320.0f;
};

class tclBotControl {
public:
    tclBotControl();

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

    tstTimer vclFreezeTimer;
    tstBotStatus vstBotStatus[32];
    // The engine keeps these records and writes their texts and values, so they live as long
    // as the program; in the order of registration.
    cvar_t vstConsoleVariables[cinCvarNames];

    // The bomb is planted: the counter-terrorist bots run for the given seconds.
    void fvoBombPlanted(float seconds);

    // Round start, server start and spawn work of the frame loop.
    void fvoRoundStart();
    // Hands the console variables to the engine, in the order of registration.
    void fvoRegisterVariables();
    // Reads one group of the variables into the settings; answers the next group.
    short finRefreshSettings(short group);
    void fvoSetSkill(int minimum, int maximum, int index);
    void fvoHostageSpawnFix(edict_t* entity);

    // The skill percent of the bot at a client index; for now no bot has one (-1).
    int finGetSkill(int index) const;
    // The bot's status index, or -1 for an entity that is not a bot.
    int finGetBotIndex(const edict_t* entity) const;
    // Whether any correction of the bots' moves is switched on.
    bool fboCorrectsMoves() const;
    // May change a living bot's buttons and moves before the move reaches the engine.
    void fvoModifyButtons(edict_t* bot, unsigned short& buttons, float& forward, float& side);
    // The trace of the TraceLine hook: for now exactly the trace that was asked for, then the
    // head-shot rule.
    void fvoFilterTraceLine(const float* start, const float* end, int noMonsters, edict_t* skip,
                            TraceResult* result);
};

extern tclBotControl& vclBotControl;
