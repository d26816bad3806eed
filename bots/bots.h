// What the rest of the program tells the bot subsystem and asks of it. The hooks reach bot
// management and bot control through these functions.
#pragma once

#include <string>

#include "platform/engine_abi.h"

class tclArgList;
class tclMessage;

// Start-up and the stages of a map.

// The word of the localinfo key zbotmod names the bot system.
void fvoChooseBotSystem(const std::string& botMod);
// The server started: the recurring bot events, the bots' skill range, the settings refresh.
void fvoBotsServerStart();
// A round starts: bot control starts it at the frame after its delay (if one runs) is over.
void fvoBotsRequestRoundStart();
// A round started and its delay ran out: bot control starts the round.
void fvoBotsRoundStart();
// The game logged the start of a round: the freeze time, and any round-start delay, are over.
void fvoBotsRoundStartLogged();
// The map's time ran out: whether the bots' team, and their skill, change with the map.
bool fboBotTeamSwitchesAtMapChange();
bool fboBotSkillChangesAtMapChange();
// The frame loop's periodic work.
void fvoEnforceBotTeam();
void fvoBalanceBots();
// Whether the program's own bots are in the game; the frame loop moves them itself.
bool fboOwnBotsInGame();
// The game spawned an entity successfully.
void fvoBotsEntitySpawned(edict_t* entity);
// The world spawned: the engine's texts of the map before are gone.
void fvoBotsWorldSpawned();

// The engine hooks.

// Whether a rule of bot control's trace is on; while none is, the TraceLine hook hands the
// trace straight to the engine.
bool fboBotTraceRulesOn();
// Bot control's trace: the engine's trace as the rules make it, then the head-shot rule.
void fvoBotTraceLine(const float* start, const float* end, int noMonsters, edict_t* skip,
                     TraceResult* result);
// The game set a client's maximum speed.
void fvoBotMaxSpeedChanged(const edict_t* entity, float speed);
// Whether the player's move may need a correction: false for a player whose slot is known to
// hold a human.
bool fboBotsCorrectMove(const edict_t* entity);
// A player's move, before it reaches the engine: a living bot's buttons and moves may change.
void fvoCorrectBotMove(edict_t* bot, unsigned short& buttons, float& forward, float& side);
// While on, the authentication id of a bot reads "0" instead of "BOT".
bool fboBotAuthIdFixed();
// The game wrote a text into a message: the bomb-planted radio text makes walking bots run.
void fvoCheckBombPlanted(const char* text);

// End handlers of the captured Money and ScreenFade messages.
void fvoBotMoneyMsg_End(const tclMessage& message);
void fvoBotScreenFadeMsg_End(const tclMessage& message);

// Questions of the other subsystems.

bool fboBotsInGame();
// Schedules the check that keeps the humans on one side while bots are in the game; each
// check schedules the next after the same interval.
bool fboScheduleHumanTeamCheck(float interval);
void fvoHumanTeamEvent(tclArgList* arguments);
// The bots' side, always 1, 2 or 5 (see tclBot::finGetBotTeam).
int finGetBotTeam();
// Whether the bots' aim is corrected (the BotAim switch of z_botaimfix).
bool fboBotAimOn();
// The skill percent of the bot at a client index, or -1 when it has none.
int finGetBotSkill(int index);
