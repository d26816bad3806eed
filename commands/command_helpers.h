// What the command handlers share: the announce-and-reply, the weapon-restriction texts,
// sounds played at a player and the lock of the setting commands.
#pragma once

#include <string>

#include "platform/engine_abi.h"

// The text as status HUD text to all players, cut to 79 characters and logged so cut; the
// whole text and a line break to the caller.
void fvoAnnounce(edict_t* caller, const std::string& text);
// The usage text of the command's catalogue row, as it stands, to the caller.
void fvoReplyUsage(edict_t* caller, const char* word);
// The usage text of the command's catalogue row.
std::string ftxUsage(const char* word);
// On whom the weapon restrictions are enforced.
std::string ftxWeaponRestrictionText();
// The restriction text and the war mode to all players, the log and the caller.
void fvoAnnounceWeaponRestrictions(edict_t* caller);
// A sound file played from the living player of the user id; every reply goes to the caller.
bool fboEmitSoundFromUser(edict_t* caller, const std::string& userId, const std::string& file);
// A chat word's public sound played from its speaker, unless he is silenced.
bool fboPlayChatSound(edict_t* speaker, const std::string& file);
// Locks or unlocks the setting commands of z_cmdlock.
void fvoLockSettingCommands(edict_t* caller, bool lock);
// The name of the valid player with the user id, its control characters blanks as in a log
// line; the empty text when there is none.
std::string ftxNameOfUserId(int userId);
// Typed text made fit to stand between quotation marks in a server command: without the
// quotation marks, ";" and line breaks that would end it or start another command.
std::string ftxCommandSafe(const std::string& text);
// The admin notice of a punishment's reason; the empty text for no reason.
std::string ftxAdminNotice(const std::string& reason);
