// The program: every manager of the library in one object, built in the order of its members
// and destroyed in the reverse order. The names the rest of the code uses (vclSecurity,
// vclMap, ...) are references to its members, bound when the library is loaded and valid
// for as long as it stays loaded, across resets too.
#pragma once

#include "base/clock.h"
#include "base/debug_trace.h"
#include "base/event_scheduler.h"
#include "bots/bot_control.h"
#include "bots/bot_manager.h"
#include "commands/command_table.h"
#include "engine/engine_globals.h"
#include "engine/interface_l1.h"
#include "players/ip_ban_list.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "players/security.h"
#include "players/time_bomb.h"
#include "services/command_files.h"
#include "services/connection_messages.h"
#include "services/cvar_registry.h"
#include "services/hud_messenger.h"
#include "services/map_cycle.h"
#include "services/sound_lists.h"
#include "services/sound_manager.h"
#include "weapons/weapon_message_records.h"
#include "weapons/weapon_table.h"

class tclProgram {
public:
    // The logs and the clock first: every other part may write a line or read the time.
    tclDebugTrace vclGeneralLog{"cstrike\\zorv\\logs\\general.log"};
    tclDebugTrace vclMapLoadLog{"cstrike\\zorv\\logs\\mapload.log"};
    tclDebugTrace vclPlayerLog{"cstrike\\zorv\\logs\\player.log"};
    tclDebugTrace vclBanLog{"cstrike\\zorv\\logs\\ban.log"};
    tclClock vclClock;

    // The door to the engine.
    tclEngineGlobals vclEngineGlobals;
    tclInterfaceL1 vclInterfaceL1;
    tclDllStub vclDllStub;

    // The server services.
    tclCvarRegistry vclCvarRegistry;
    tstEventClock vstEventClock;
    int vinEventIdCounter = 0;
    tclEventSched vclEventSched;
    tclHudMessenger vclHudMessenger;
    tclZK_Text vclTextMessages;
    tclScenario vclScenario;
    tclMap vclMap;
    // The sound module: the shared file list, the five lists, then the manager, whose
    // constructor touches three of the lists.
    tclSndFileList vclSndFileList;
    tclSoundCmdList vclSystemSounds{ctxSoundListNames[cinSystemListName]};
    tclSoundCmdList vclAdminSounds{ctxSoundListNames[cinAdminListName]};
    tclSoundCmdList vclPublicSounds{ctxSoundListNames[cinPublicListName]};
    tclSoundCmdList vclBotSounds{ctxSoundListNames[cinBotListName]};
    tclSoundCmdList vclDamageSounds{ctxSoundListNames[cinDamageListName]};
    tclSoundManager vclSoundManager;

    // Players, users and security.
    tclSecurity vclSecurity;
    tclIPBanList vclIPBanList;
    tclTimeBomb vclTimeBomb;
    tclPlayerSlot vclPlayerSlot;
    tclPlayerUtil vclPlayerUtil;

    // Bots, weapons and commands.
    tclBot vclBot;
    tclBotControl vclBotControl;
    tclWeapon vclWeapon;
    tclWeaponListMsg vclWeaponListMsg;
    tclWeapPickupMsg vclWeapPickupMsg;
    tclDamageMsg vclDamageMsg;
    tclCommand vclCommand;
};

// The program, built the first time it is asked for. Code that runs while the library's
// static objects are built (the library entry) asks for it before it uses any manager.
tclProgram& fclProgram();

// Destroys the program, freeing whatever its managers hold, clears the engine tables and the
// other load-time state, and builds the program again in the same storage, so references to
// the managers stay valid.
void fvoRebuildProgram();
