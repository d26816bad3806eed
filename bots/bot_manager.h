// The bot system manager. For now it recognises no bot system, sees no bots and does nothing
// at a map change or in the frame loop.
#pragma once

#include <string>

class tclArgList;

// The bot kind of the program's own bots, which the frame loop moves itself.
constexpr int cinBotSystemOwnBots = 15;

class tclBot {
public:
    bool vboBotsInGame = false;
    // The bomb was planted this round; cleared by bot control's round start.
    bool vboBombPlanted = false;
    int vinBotSkill_Variable_Min = 100;
    int vinBotSkill_Variable_Max = 100;

    bool fboSetBotSystem(const std::string&) { return false; }
    int finGetBotSystem() const { return 0; }
    bool fboMapChangeTeamSwitch() { return false; }
    bool fboMapChangeSkillChange() { return false; }
    void fvoEnforceBotTeam() {}
    void fvoBalanceBots() {}
};

extern tclBot vclBot;

// The recurring bot events, started by the server start; each re-arms itself.
bool fboScheduleBotsOnlyRoundEnd();
void fvoRandomBotSoundEvent(tclArgList* arguments);
void fvoBotsInGameEvent(tclArgList* arguments);
void fvoPodFixesEvent(tclArgList* arguments);
void fvoDuplicateBotsEvent(tclArgList* arguments);
