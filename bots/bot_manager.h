// The bot system manager. For now it recognises no bot system, sees no bots and does nothing
// at a map change or in the frame loop; it does tell the bots' side from where players stand.
#pragma once

#include <string>

class tclArgList;

// The bot kind of the program's own bots, which the frame loop moves itself.
constexpr int cinBotSystemOwnBots = 15;

class tclBot {
public:
    // The bot kind; 0 is none. Only the bot system setting writes it.
    int vinBotSystem = 0;
    // The side the bots play on: 1, 2 or 5, or -1 while it is still to be detected.
    int vinBotTeam = -1;
    bool vboBotsInGame = false;
    // The bomb was planted this round; cleared by bot control's round start.
    bool vboBombPlanted = false;
    int vinBotSkill_Variable_Min = 100;
    int vinBotSkill_Variable_Max = 100;

    bool fboSetBotSystem(const std::string& botMod);
    int finGetBotSystem() const;
    // The bots' side, always 1, 2 or 5: without a bot system, or while it is unknown, it is
    // detected from where the players stand and stored.
    int finGetBotTeam();
    bool fboMapChangeTeamSwitch();
    bool fboMapChangeSkillChange();
    void fvoEnforceBotTeam();
    void fvoBalanceBots();
};

extern tclBot& vclBot;

// The recurring bot events, started by the server start; each re-arms itself.
bool fboScheduleBotsOnlyRoundEnd();
void fvoRandomBotSoundEvent(tclArgList* arguments);
void fvoBotsInGameEvent(tclArgList* arguments);
void fvoPodFixesEvent(tclArgList* arguments);
void fvoDuplicateBotsEvent(tclArgList* arguments);
