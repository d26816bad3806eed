// Handlers of the weapon-rule, team, bot-setting, sound, listing and match commands (the
// handler form of tfnCommandHandler).
#pragma once

#include <string>

#include "platform/engine_abi.h"
#include "weapons/weapon_table.h"

// War modes: one body, the preset chosen by the row.
void fvoRunWarMode(edict_t* caller, void (tclWeapon::*preset)());
// Each war-mode command is its own instantiation with one tclWeapon preset, so every preset has a
// distinct handler address while the body stays in fvoRunWarMode.
template <void (tclWeapon::*tfnPreset)()>
// NOLINTNEXTLINE(performance-unnecessary-value-param): the line as every handler takes it
void fvoCmdWarMode(edict_t* caller, const std::string*, std::string) {
    // The preset is passed on as a runtime member pointer; the argument words and the line are
    // ignored.
    fvoRunWarMode(caller, tfnPreset);
}

// Single weapon bans.
void fvoCmdBanAwp(edict_t* caller, const std::string* argv, std::string args);
// Each handler takes the caller, the argument words and the rest of the line by value.
void fvoCmdBanFlash(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdBanSmoke(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdBanHeNade(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdBanShield(edict_t* caller, const std::string* argv, std::string args);

// Weapon and damage rules.
void fvoCmdWarModeChat(edict_t* caller, const std::string* argv, std::string args);
// As with the z_whoisadmin pair, the Chat entry points are declared separately from their console
// counterparts.
void fvoCmdBotDamageChat(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdHeadShotChat(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdUseWeaponRank(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdWarModeTargets(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdBotDamage(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdHeadShot(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdBanPenalty(edict_t* caller, const std::string* argv, std::string args);
// The head-shot rule in force, tagged.
std::string ftxHeadShotStatus();

// Sounds.
class tclSoundCmdList;
// tclSoundCmdList is only declared ahead, since it is used solely by const reference below.
void fvoChatSounds(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdSounds(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdTurnSound(edict_t* caller, const std::string* argv, std::string args);
// One report line of a list ("   LABEL enabled, on, precached"), and one command's state.
void fvoAppendSoundListStatus(std::string& text, const std::string& label,
                              const tclSoundCmdList& list);
// Both append to text in place, so several lists or commands can be gathered into one report.
void fvoAppendSoundCmdStatus(std::string& text, const std::string& name,
                             const tclSoundCmdList& list);

// Player listings.
void fvoCmdListBots(edict_t* caller, const std::string* argv, std::string args);
// Defined in listing_commands.cpp, each as a thin call into the shared listing body with its own
// kind.
void fvoCmdListHumans(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdListUsers(edict_t* caller, const std::string* argv, std::string args);

// Game mode, idle kick and friendly fire.
void fvoCmdGameMode(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdAutoKickAfk(edict_t* caller, const std::string* argv, std::string args);
void fvoChatFriendlyFire(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdFriendlyFire(edict_t* caller, const std::string* argv, std::string args);

// Team rules and team permissions.
void fvoCmdEnforceClanTeam(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdEnforceHumanTeam(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdEnforceBotTeam(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdSwitchBotTeam(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdClanTeam(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdBotTeam(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdHumanTeam(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdAllowOnBotTeam(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdAllowOnClanTeam(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdAllowOffClanTeam(edict_t* caller, const std::string* argv, std::string args);

// Match and map control.
void fvoCmdLiveIn3(edict_t* caller, const std::string* argv, std::string args);
// Defined in match_commands.cpp.
void fvoCmdMapTimeout(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdEndMap(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdEndRound(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdVersion(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdPopupDelay(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdLoadMap(edict_t* caller, const std::string* argv, std::string args);

// Bot mode.
void fvoCmdBotMode(edict_t* caller, const std::string* argv, std::string args);

// Bot management.
void fvoCmdAutoBalanceBots(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdAddBot(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdAddBots(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdKickBot(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdKickBots(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdBotSkill(edict_t* caller, const std::string* argv, std::string args);
void fvoChatBotSkill(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdBotSystem(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdBotYell(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdAddZorv(edict_t* caller, const std::string* argv, std::string args);

// Bot and server behaviour switches.
void fvoCmdStatsProtect(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdPodFixProtect(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdKickDupBots(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdAutoKillBots(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdAutoSkillSwitch(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdAutoTeamSwitch(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdAutoBalanceTeams(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdMaxHumans(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdBotEnhance(edict_t* caller, const std::string* argv, std::string args);
