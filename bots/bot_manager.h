// The bot system manager: which bot library the server runs and how its bots are added,
// kicked, slain and balanced through that library's own console commands, the bots' skill,
// mode and team, and the manager's recurring duties.
#pragma once

#include <string>

#include "base/header_constants.h"

class tclArgList;

// The bot kinds: whose console commands add the bots.
enum tenBotSystem : int {
    cinBotSystemNone = 0,
    cinBotSystemPlbot = 2,
    cinBotSystemJoebot = 3,
    cinBotSystemPodbot = 4,
    cinBotSystemRealbotAi = 6,
    cinBotSystemBocbot = 7,
    cinBotSystemCbbot = 9,
    cinBotSystemRaccbot = 10,
    cinBotSystemWbot = 11,
    cinBotSystemAkimbot = 12,
    cinBotSystemPoxbot = 13,
    cinBotSystemEpodbot = 14,
    cinBotSystemOwnBots = 15,
    cinBotSystemRealbotMm = 16,
    cinBotSystemPodbotMm = 17,
    cinBotSystemPlPodMix = 100,
    cinBotSystemCbPodMix = 101,
    cinBotSystemPlJoeMix = 102,
    cinBotSystemPlCbMix = 104,
};

enum tenBotMode : int {
    cinBotModeNoBots = 0,
    cinBotModeWhenFewHumans = 1,
    cinBotModeBotsVsHumans = 2,
    cinBotModeFillServer = 3,
    cinBotModeBotsVsBots = 4,
};

// The named skill codes; a number 1..100 is kept as one of low, medium or high.
enum tenBotSkill : int {
    cinSkillLowest = 0,
    cinSkillHigh = -1,
    cinSkillMedium = -2,
    cinSkillLow = -3,
    cinSkillDefault = -4,
    cinSkillRandom = -5,
    cinSkillInsane = -6,
    cinSkillHighest = -7,
};

class tclBot {
public:
    tclBot();

    // ---- Settings of the commands ----
    // The switches set by their commands, each with its chance where it has one.
    enum tenSwitch : int {
        cinSwitchStatsProtect,
        cinSwitchPodFixProtect,
        cinSwitchKickDupBots,
        cinSwitchAutoKillBots,
        cinSwitchAutoSkill,
        cinSwitchAutoTeam,
    };
    bool fboIsSwitchOn(tenSwitch which) const;
    void fvoSetSwitch(tenSwitch which, bool on);
    // The chance of the automatic skill and team changes, 0 .. 1; 0 for a switch without one.
    float fflSwitchChance(tenSwitch which) const;
    void fvoSetSwitchChance(tenSwitch which, float chance);
    bool fboIsAutoBalanceOn() const { return vboAutoBalanceBots; }
    void fvoSetAutoBalance(bool on) { vboAutoBalanceBots = on; }
    int finGetMinBots() const { return vinMinBots; }
    void fvoSetMinBots(int count) { vinMinBots = count; }
    int finGetMaxBots() const { return vinMaxBots; }
    void fvoSetMaxBots(int count) { vinMaxBots = count; }
    float fflGetBotsPerHuman() const { return vflBotsPerHuman; }
    void fvoSetBotsPerHuman(float ratio) { vflBotsPerHuman = ratio; }
    int finGetBotsWhenHumans() const { return vinBotsWhenHumans; }
    void fvoSetBotsWhenHumans(int count) { vinBotsWhenHumans = count; }
    bool fboIsBotTeamEnforced() const { return vboEnforceBotTeam; }
    void fvoSetEnforceBotTeam(bool on) { vboEnforceBotTeam = on; }
    // What a hit bot shows while its effects are on: sparks, and a pain sound by chance.
    bool fboHitEffectsOn() const { return vboBotEffectsWhenHit; }
    bool fboSparksWhenHit() const { return vboBotsMakeSparksWhenHit; }
    bool fboSoundsWhenHit() const { return vboBotsMakeSoundsWhenHit; }
    // Duration in milliseconds of each move of the program's own bots; follows the frame rate.
    float fflOwnBotMsec() const { return vflOwnBotMsec; }
    void fvoSetOwnBotMsec(float msec) { vflOwnBotMsec = msec; }
    void fvoSetHitEffects(bool on, bool sounds, bool sparks) {
        vboBotEffectsWhenHit = on;
        vboBotsMakeSoundsWhenHit = sounds;
        vboBotsMakeSparksWhenHit = sparks;
    }

    // ---- State ----
    bool fboAreBotsInGame() const { return vboBotsInGame; }
    void fvoSetBotsInGame(bool inGame) { vboBotsInGame = inGame; }
    // The bomb was planted this round; cleared by bot control's round start.
    bool fboIsBombPlanted() const { return vboBombPlanted; }
    void fvoSetBombPlanted(bool planted) { vboBombPlanted = planted; }
    // The skill as stored: a fixed code, and the range of the variable skill.
    int finGetFixedSkill() const { return vinBotSkill_Fixed; }
    int finGetSkillMin() const { return vinBotSkill_Variable_Min; }
    int finGetSkillMax() const { return vinBotSkill_Variable_Max; }

    // ---- Kind, mode and team ----
    // The keyword must match exactly; anything else is no bot system, named "unknown".
    bool fboSetBotSystem(const std::string& keyword);
    std::string ftxGetBotSystemName() const { return vtxBotSystem; }
    int finGetBotSystem() const { return vinBotSystem; }
    bool fboIsPodbotSystem() const;
    int finGetBotMode() const { return vinBotMode; }
    // A mode outside 0..4 changes nothing; any other kicks every bot first.
    void fvoSetBotMode(int mode);
    // 1, 2 or 5: without a bot system, or while it is -1, detected from where the players
    // stand and stored.
    int finGetBotTeam();
    // The humans' side: 2 for 1, 1 for 2, 5 for 5, -1 otherwise.
    int finGetTeamOppositeBots();

    // ---- Adding, kicking and slaying ----
    // Sends the loaded kind's add command for one bot; team 5 alternates the sides.
    bool fboAddBot(int team);
    // Queues count adds (at most 32) 1.25 s apart; answers the count queued.
    int finAddBots(int team, int count);
    int finAddBotsToBotTeam(int count);
    // Kicks, carried out 0.5 s later; each answers the kicks scheduled.
    int finKickAllBots();
    int finKickBots(int team, int count, bool living);
    int finKickDeadBots(int team, int count) { return finKickBots(team, count, false); }
    int finKickLivingBots(int team, int count) { return finKickBots(team, count, true); }
    // Dead bots first.
    int finRemoveBots(int team, int count);
    // With keepScore false each slain bot first gets back the frag that the kill costs.
    int finKillBots(int team, bool keepScore);

    // ---- Skill ----
    static bool fboIsSkillInRange(int value);
    static bool fboIsFixedSkillValid(int code);
    static bool fboIsSkillRangeValid(int code, int minimum, int maximum);
    std::string ftxGetSkillName() const;
    // The skill argument of the kind's add command for the next bot; settings that do not
    // agree are logged and become "random" 1..100 first.
    std::string ftxGetActualBotSkill(int kind);
    bool fboSkillSettable() const;
    // A named code, or a number 0..100.
    bool fboSetBotSkill(int value);

    // ---- Balance ----
    void fvoBalanceBots();
    void fvoShowBalanceReport(const std::string& line) const;
    static void fvoSplitBotChange(int botTeam, int wanted, int botsCounterTerrorist,
                                  int botsTerrorist, int humansTerrorist,
                                  int humansCounterTerrorist, int& changeCounterTerrorist,
                                  int& changeTerrorist);
    bool fboSetBotTeam(int team);
    bool fboSwitchBotTeam();

    // ---- Events and switches ----
    bool fboMapChangeTeamSwitch();
    bool fboMapChangeSkillChange();
    void fvoSlayHumansOnBotTeam(const std::string& message);
    void fvoEnforceBotTeam();
    bool fboPlaySoundAtBot(int index, const std::string& file);
    bool fboPlaySoundAtRandomBot(const std::string& file);
    bool fboBotYell();
    bool fboRandomBotSound();
    void fvoFileLoggingSwitch();
    void fvoPodFixesSwitch();
    static bool fboIsDuplicateName(const std::string& name);
    int finKickDuplicateBots();

private:
    // The tests' way in; never part of the library.
    friend struct tstBotAccess;

    bool vboAutoKillBots = false;
    bool vboBotsInGame = false;
    bool vboBombPlanted = false;
    int vinBotSkill_Variable_Min = 100;
    int vinBotSkill_Variable_Max = 100;
    int vinBotSkill_Fixed = cinSkillHighest;
    // Set by fvoSetBotMode, with the mode's kicks and settings.
    int vinBotMode = cinBotModeBotsVsHumans;
    bool vboAutoBalanceBots = true;
    bool vboEnforceBotTeam = false;
    // 1, 2 or 5, or -1 while it is still to be detected.
    int vinBotTeam = -1;
    bool vboAutoTeamSwitch = true;
    bool vboAutoSkillSwitch = true;
    float vflSkillSwitchProb = cflDefaultSwitchProbability;
    float vflTeamSwitchProb = cflDefaultSwitchProbability;
    int vinMinBots = 4;
    int vinMaxBots = 10;
    int vinBotsWhenHumans = 0;
    float vflBotsPerHuman = cflDefaultBotsPerHuman;
    // Set by fboSetBotSystem, with its name.
    int vinBotSystem = cinBotSystemNone;
    std::string vtxBotSystem = "unknown";
    bool vboStatsProtect = false;
    bool vboPodFixProtect = true;
    bool vboBotEffectsWhenHit = false;
    bool vboBotsMakeSoundsWhenHit = false;
    bool vboBotsMakeSparksWhenHit = false;
    bool vboKickDupBots = false;

    // Changed only by fboAddBot: the side of the last bot added (1 or 2) and which library of
    // a mixture adds the next one (0 the first, 1 the second).
    int vinLastBotTeam = 0;
    int vinBotMixToggle = 0;
    float vflOwnBotMsec = 10.0f;

    // The field of a switch, and of its chance (null for a switch without one).
    bool* fpbSwitchFlag(tenSwitch which);
    float* fpfSwitchChance(tenSwitch which);
};

extern tclBot& vclBot;

// The one-off add events.
void fvoAddBotEvent(tclArgList* arguments);
void fvoReAddBotsEvent(tclArgList* arguments);

// The recurring bot events, started by the server start; each re-arms itself.
bool fboScheduleBotsOnlyRoundEnd();
void fvoRandomBotSoundEvent(tclArgList* arguments);
void fvoBotsOnlyRoundEndEvent(tclArgList* arguments);
void fvoBotsInGameEvent(tclArgList* arguments);
void fvoPodFixesEvent(tclArgList* arguments);
void fvoDuplicateBotsEvent(tclArgList* arguments);
