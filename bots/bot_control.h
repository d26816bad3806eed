// Bot control: the corrections of bot behaviour. For now it corrects nothing.
#pragma once

#include "platform/engine_abi.h"
#include "services/clock.h"

// What bot control keeps of each bot, by player index minus 1.
struct tstBotStatus {
    float vflMaxSpeed = 320.0f;
};

class tclBotControl {
public:
    // The BotAim switch of z_botaimfix; nothing sets it yet.
    bool vboBotAim = false;
    // On while the bots walk silently.
    bool vboSilentWalk = false;
    // On while the bots are in a walk phase, off while they run.
    bool vboWalkPhase = false;

    // The game's authentication id of a bot reads "0" instead of "BOT" while on.
    bool vboLogFix = false;
    tstTimer vclFreezeTimer;
    tstBotStatus vstBotStatus[32];

    // The bomb is planted: the counter-terrorist bots run for the given seconds.
    void fvoBombPlanted(float seconds);

    // Round start, server start and spawn work of the frame loop.
    void fvoRoundStart();
    void fvoRegisterVariables();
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
