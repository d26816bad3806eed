// Handlers of the administration commands (the handler form of tfnCommandHandler).
#pragma once

#include <string>

#include "platform/engine_abi.h"

// Kick, ban and unban.
void fvoCmdKick(edict_t* caller, const std::string* argv, std::string args);
// Each handler here has the tfnCommandHandler form, so its address can be stored in a command row
// by finAddCommand.
void fvoCmdBan(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdUnban(edict_t* caller, const std::string* argv, std::string args);

// Messaging.
void fvoCmdAdminSpeak(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdSay(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdSayRed(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdSayBlue(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdSayGreen(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdSayI(edict_t* caller, const std::string* argv, std::string args);

// Server control.
void fvoCmdExec(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdServerLock(edict_t* caller, const std::string* argv, std::string args);

// Silence, mute and the time bomb.
void fvoCmdSilence(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdMute(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdTimeBomb(edict_t* caller, const std::string* argv, std::string args);

// Slap and kill.
void fvoCmdSlap(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdKill(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdKillBots(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdKillHumans(edict_t* caller, const std::string* argv, std::string args);

// Command administration.
void fvoCmdCmdLock(edict_t* caller, const std::string* argv, std::string args);
// Reads only argv[1]. "say" lists the public chat words, and a lower-cased level name lists that
// level's commands. That list is refused when the caller's level number is higher than the list's.
// "sounds" shows the public sound list, and any other word, empty included, gets the help index.
void fvoCmdHelp(edict_t* caller, const std::string* argv, std::string args);
// argv[1] names the command and argv[2] is on, off or an access code. An empty argv[2] changes
// nothing, and an unknown command or access code stops with an error line. Otherwise it ends by
// reporting the row's enabled state and access name.
void fvoCmdSetCommand(edict_t* caller, const std::string* argv, std::string args);

// Information commands and chat words.
void fvoCmdNextMap(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdMapName(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdMapList(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdMaxPlayers(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdTimeLeft(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdServerIP(edict_t* caller, const std::string* argv, std::string args);
void fvoChatWhoIsAdmin(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdWhoIsAdmin(edict_t* caller, const std::string* argv, std::string args);

// User administration.
void fvoCmdLoadUsers(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdLoadConnMsg(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdLoadPopupMsg(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdLoadIPBanList(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdUserInfo(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdMyUserInfo(edict_t* caller, const std::string* argv, std::string args);
void fvoCmdDumpUserInfo(edict_t* caller, const std::string* argv, std::string args);
