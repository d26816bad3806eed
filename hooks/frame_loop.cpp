// The frame loop: everything periodic in the program runs from the game's StartFrame, by
// frame counts and countdown timers. Also the map stages that the spawn of the world and
// the first frames mark.
#include "hooks/frame_loop.h"

#include <cstring>
#include <string>

#include "base/clock.h"
#include "base/debug_trace.h"
#include "base/event_scheduler.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "bots/bot_control.h"
#include "bots/bot_manager.h"
#include "bots/bots.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "engine/engine_tables.h"
#include "engine/interface_l1.h"
#include "hooks/game_hooks.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "players/security.h"
#include "players/time_bomb.h"
#include "services/command_files.h"
#include "services/connection_messages.h"
#include "services/hud_messenger.h"
#include "services/map_cycle.h"
#include "services/sound_lists.h"
#include "weapons/weapons.h"

namespace {

constexpr double cflFrameRateWindowSeconds = 0.25;
constexpr double cflRoundStartDelaySeconds = 0.12;
constexpr float cflFirstTeamCheckSeconds = 3.0f;
constexpr float cflMapGreetingSeconds = 60.0f;

// Read at each test: a map change on the way sets the counter back.
bool fboIsFrameMultipleOf(int step) {
    return vclInterfaceL1.finFrameCounter() % step == 0;
}

// Both sides are detected on first use and kept: the scenario asks for them only when a line of
// a team section needs them, so a map start does not fix them while the server is still empty.
tstSides fstAskSides() {
    return {finGetBotTeam(), vclPlayerUtil.finGetClanTeam()};
}

// The server start, on the first frame after the library is loaded.
void fvoOnServerStart() {
    vclMapLoadLog.fvoWrite(std::string("** SERVER START - ") + ctxVersion + " **");
    vclInterfaceL1.fvoSetSuppress(false);
    vclInterfaceL1.fvoServerStarted();
    vclInterfaceL1.fvoOpenFrameRateWindow(cflFrameRateWindowSeconds);
    fvoBotsServerStart();
    vclPlayerUtil.fboScheduleClanTeamCheck(cflFirstTeamCheckSeconds);
    fboScheduleHumanTeamCheck(cflFirstTeamCheckSeconds);
}

// A map's start, on the first frame after the world's spawn.
void fvoOnMapLoaded() {
    vclInterfaceL1.fvoSetSuppress(false);
    vclInterfaceL1.fvoMapStarted();
    vclSecurity.fvoApplyLockPassword();
    const std::string map = vclMap.ftxGetCurrentMap();
    vclMapLoadLog.fvoWrite(map + " (loaded - first frame check)");
    vclScenario.fvoLoadScenario(&fstAskSides);
    vclHudMessenger.fvoScheduleMessage(
        "status", std::string(ctxChatTag) + "You are playing on map " + map, cflMapGreetingSeconds);
}

void fvoOnFrame() {
    vclInterfaceL1.fvoSetSuppress(false);
    vclEventSched.fvoTick();
    vclInterfaceL1.fvoCountFrame();
    vclTimeBomb.fvoUpdate();
    vclPopupMsg.fvoTick();
    if (fboIsFrameMultipleOf(100)) vclMap.fvoCheckMapEndWarnings();
    if (fboIsFrameMultipleOf(2000)) fvoEnforceBotTeam();
    if (fboIsFrameMultipleOf(3000)) fvoBalanceBots();
    if (fboIsFrameMultipleOf(100)) vclPlayerSlot.fvoCheckAfk();
    vclInterfaceL1.fvoSetSuppress(false);
}

// The own bots' move time follows the frame rate: 200 ms spread over the frames of the last
// 0.25 s window.
void fvoFrameRateStep() {
    const int frames = vclInterfaceL1.finCloseFrameRateWindow(cflFrameRateWindowSeconds);
    if (frames > 0) vclBot.fvoSetOwnBotMsec(static_cast<float>(finClamp(200 / frames, 1, 100)));
}

// The stage of the server, then the frame's own work.
void fvoOnStartFrame() {
    if (vclInterfaceL1.fboIsServerStartPending()) {
        fvoOnServerStart();
    } else if (vclInterfaceL1.fboIsMapStartPending()) {
        fvoOnMapLoaded();
    } else {
        fvoOnFrame();
        fvoFrameRateStep();
    }
}

void fvoMoveOwnBots() {
    if (!fboOwnBotsInGame()) return;
    const int maxClients = vclPlayerUtil.finGetMaxClients();
    const byte msec = static_cast<byte>(vclBot.fflOwnBotMsec());
    for (int index = 1; index <= maxClients; ++index) {
        // What the slot's events left: no question to the engine for a slot it already told of.
        edict_t* player = vclPlayerUtil.fptKnownBotAt(index);
        if (player == nullptr) continue;
        player->v.flags |= FL_MONSTER;
        // Through the hooked table, so that bot control corrects these moves too.
        vstHookedEngineFuncs.pfnRunPlayerMove(player, player->v.v_angle, 0.0f, 0.0f, 0.0f,
                                              static_cast<unsigned short>(player->v.button), 0,
                                              msec);
        player->v.flags |= FL_MONSTER;
    }
}

}  // namespace

void fvoHookStartFrame() {
    // The timers of one frame share one reading of the clock.
    fvoHoldTime();
    if (vclBotControl.fboRoundStartDue()) {
        fvoBotsRoundStart();
        vclBotControl.fvoSetRoundStartPending(false);
    }
    tclInterfaceL1& boundary = vclInterfaceL1;
    fvoOnStartFrame();
    boundary.fboTakeSuppress();
    fvoMoveOwnBots();
    vstGameFuncs.pfnStartFrame();
    boundary.fvoAfterFrame();
    fvoReleaseTime();
}

// The game's tables settle before a round can start.
void fvoOnServerActivate() {
    vclInterfaceL1.fvoSetSuppress(false);
    vclBotControl.fvoSetRoundStartPending(true);
    vclBotControl.fvoStartRoundStartDelay(cflRoundStartDelaySeconds);
}

void fvoOnSpawn(edict_t* entity) {
    vclInterfaceL1.fvoSetSuppress(false);
    if (entity == nullptr) return;
    if (std::strcmp(vclEngineGlobals.fptGetString(entity->v.classname), "worldspawn") != 0) return;
    vclInterfaceL1.fvoMarkMapStart();
    // A new map: the engine may keep its entities elsewhere, and clients connect again.
    vclPlayerUtil.fvoForgetClients();
    fvoWeaponsWorldSpawned();
    fvoBotsWorldSpawned();
    vstEngineFuncs.pfnPrecacheModel(const_cast<char*>("sprites/lgtning.spr"));
    fvoPrecacheSoundLists();
    vclTimeBomb.fvoLookUpSounds();
    vclPlayerUtil.fvoLookUpSounds();
    vclPlayerSlot.fvoStartAfkTimer();
}

void fvoOnSpawnDone(edict_t* entity, int result) {
    if (result != 0) {
        vclGeneralLog.fvoWrite(
            std::string(ctxChatTag) +
            "Warning - spawn was unsuccessfull! Result code: " + ftxIntToText(result));
    } else if (entity == nullptr) {
        vclGeneralLog.fvoWrite(
            std::string(ctxChatTag) +
            "Warning - spawn entity is NULL! Result code: " + ftxIntToText(result));
    } else {
        fvoBotsEntitySpawned(entity);
    }
}
