// The one place where the rest of the program asks about players: by entity, by client index
// (1 .. maxClients) or by engine user id. Nothing is cached; every answer is asked of the
// engine at the moment of the question. The entity none stands for the server console.
#pragma once

#include <string>

#include "platform/engine_abi.h"
#include "players/player_types.h"

class tclPlayerUtil {
public:
    // Settings of the rules on teams, the human limit, the game mode, the head-shot mode and
    // the sound indexes of the player actions; they live from load to unload.
    int vinClanTeam = cinTeamNone;
    bool vboEnforceClanTeam = false;
    int vinHumanTeam = cinTeamAny;
    bool vboEnforceHumanTeam = false;
    bool vboHumanTeamFixed = false;
    int vinMaxHumans = 32;
    int vinDamageEqualProbSound = -1;
    int vinDamageHighProbSound = -1;
    int vinDamageLowProbSound = -1;
    int vinSlapHandSound = -1;
    int vinSlapBitchSound = -1;
    int vinGameMode = cinGameModeSerious;
    int vinHeadshotMode = 0;

    // By entity.
    bool fboIsPlayerValid(edict_t* entity) const;
    bool fboIsPlayerAlive(edict_t* entity) const;
    bool fboIsSpectator(edict_t* entity) const;
    std::string ftxGetPlayerName(edict_t* entity) const;
    int finGetUserId(edict_t* entity) const;
    int finGetPlayerIndex(edict_t* entity) const;
    std::string ftxGetPlayerModel(edict_t* entity) const;
    int finGetPlayerTeam(edict_t* entity) const;
    int finGetPlayerKind(edict_t* entity) const;
    int finGetPlayerHealth(edict_t* entity) const;
    bool fboIsHuman(edict_t* entity) const;
    bool fboIsBot(edict_t* entity) const;

    // By client index; an index without a valid player answers as the entity none would,
    // except that its name is "SrvOp" too.
    edict_t* fptGetPlayerByIndex(int index) const;
    bool fboIsPlayerValidByIndex(int index) const;
    int finGetUserIdByIndex(int index) const;
    bool fboIsPlayerAliveByIndex(int index) const;
    bool fboIsSpectatorByIndex(int index) const;
    std::string ftxGetPlayerNameByIndex(int index) const;
    int finGetPlayerTeamByIndex(int index) const;
    int finGetPlayerKindByIndex(int index) const;
    bool fboIsHumanByIndex(int index) const;
    bool fboIsBotByIndex(int index) const;

    // By engine user id.
    int finGetIndexByUserId(int userId) const;
    edict_t* fptGetPlayerByUserId(int userId) const;
    bool fboIsPlayerAliveByUserId(int userId) const;
    std::string ftxGetPlayerNameByUserId(int userId) const;
    bool fboIsBotByUserId(int userId) const;

    // Counts over the valid players; a player has a team only on 1 or 2, so a spectator has
    // none.
    void fvoCountPlayers(int& humansNoTeam, int& botsNoTeam, int& humansTerrorist,
                         int& botsTerrorist, int& humansCounterTerrorist,
                         int& botsCounterTerrorist) const;
    void fvoCountForRoundEnd(int& livingBotsTerrorist, int& livingBotsCounterTerrorist,
                             int& deadHumansWithTeam, int& livingHumansWithTeam) const;
    void fvoCountHumansByTeam(int& humansTerrorist, int& humansCounterTerrorist) const;
    // Humans on each team whose user is a clan member.
    void fvoCountClanMembers(int& membersTerrorist, int& membersCounterTerrorist) const;
    // With 5 every human or bot counts, with a team or without.
    int finCountHumansOnTeam(int team) const;
    int finCountBots(int team) const;
    int finCountHumans() const;
    bool fboAnyBotPresent() const;

    // Words and small operations.
    std::string ftxGetTeamShortName(int team) const;
    std::string ftxGetTeamName(int team) const;
    std::string ftxGetKindName(int kind) const;
    int finParseTeam(std::string word) const;
    int finGetMaxClients() const;
    int finGetRandomTeam() const;

    // ---- Player actions ----
    // What punishments and effects do to one player's entity. Each answers false and does
    // nothing unless the entity is a living player; the sound asks only for a valid player
    // unless aliveOnly is set.
    // Health + change, kept within 0 .. 100 and not below the floor; a player at or below
    // the floor keeps its health.
    bool fboChangeHealth(edict_t* player, int change, int floor);
    // A random shove sideways and up; strong throws higher.
    bool fboPushPlayer(edict_t* player, bool strong);
    // 5 health off (never below 15), the slap sound, the message to everyone, the push.
    bool fboSlapPlayer(edict_t* player, bool strongPush, int style, const std::string& message);
    // A strong push, an explosion and a splash at the player, then the game's own kill. With
    // keepFrags false the frag that the kill costs is given back first.
    bool fboSlayPlayer(edict_t* player, const std::string& message, bool keepFrags);
    bool fboMakeSparks(edict_t* player);
    // An empty file plays nothing but still answers true.
    bool fboPlaySoundAtPlayer(edict_t* player, const std::string& file, bool aliveOnly);

    // Team rules and player sounds. For now there are none: no team check is scheduled, no
    // human is ever one too many, and there are no sounds to look up.
    bool fboScheduleClanTeamCheck(float) { return false; }
    bool fboScheduleHumanTeamCheck(float) { return false; }
    bool fboTooManyHumans() const { return false; }
    void fvoLookUpSounds() {}
};

// ---- Player events ----
// Handlers of the event scheduler for delayed player work; arguments are read by position,
// as the producers above lay them out. A slap whose client index no longer holds the user id
// it was scheduled for is dropped.
class tclArgList;
void fvoHumanTeamEvent(tclArgList* arguments);
void fvoClanTeamEvent(tclArgList* arguments);
void fvoKickEvent(tclArgList* arguments);
void fvoSlapEvent(tclArgList* arguments);

extern tclPlayerUtil vclPlayerUtil;
