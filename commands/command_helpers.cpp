/*
 * Shared helpers for the command handlers. Announcements go both to every player's HUD and to the
 * caller, and usage replies come from the catalogue row of a word. The weapon-restriction text is
 * assembled from ban-target bits, and a sound can be played at a player found by user id, with a
 * reply for each refusal. Names and typed text are cleaned before they reach a log line or a
 * server command, and the setting commands can be locked or unlocked as one group.
 */
#include "commands/command_helpers.h"

#include <cstdint>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/command_catalogue.h"
#include "commands/command_table.h"
#include "commands/commands.h"
#include "engine/engine_calls.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "services/hud_messenger.h"
#include "weapons/weapon_table.h"

namespace {

// The commands that z_cmdlock locks, in the order it locks them.
constexpr const char* ctxSettingCommands[] = {
    "z_enforcebotteam",  "z_enforceclanteam", "z_enforcehumanteam",
    "z_autobalancebots", "z_switchbotteam",   "z_botmode",
    "z_gamemode",        "z_autokickafk",     "z_ff",
};

// One ban-target bit and its word. The leading space lets the words join directly onto the prefix.
struct tstBanTargetWord {
    std::uint16_t vinBit;
    const char* vtxWord;
};

constexpr tstBanTargetWord cstBanTargetWords[] = {
    {1, " bots"},  {2, " humans"},    {4, " clan"},
    {8, " world"}, {16, " clanteam"}, {32, " worldteam"},
};

// The six bits together: 1+2+4+8+16+32.
constexpr std::uint16_t cinAllBanTargets = 63;

}  // namespace

void fvoAnnounce(edict_t* caller, const std::string& text) {
    vclHudMessenger.fvoSendStatus(text, true);
    fvoReplyLine(caller, text);
}

void fvoReplyUsage(edict_t* caller, const char* word) {
    fvoReply(caller, ftxUsage(word));
}

std::string ftxUsage(const char* word) {
    return std::string(ftxCatalogueUsage(word));
}

std::string ftxWeaponRestrictionText() {
    const std::string enforced = "Weapon restrictions enforced on:";
    // Asked before the single bits, so the full set yields one phrase instead of a list.
    if (vclWeapon.fboHasBanTarget(cinAllBanTargets))
        return enforced + " everyone including all bots";
    std::string text = enforced;
    bool any = false;
    // Bits 1 and 4 alone give "Weapon restrictions enforced on: bots clan".
    for (const tstBanTargetWord& target : cstBanTargetWords) {
        if (!vclWeapon.fboHasBanTarget(target.vinBit)) continue;
        text += target.vtxWord;
        any = true;
    }
    return any ? text : "Weapon restrictions are not enforced on anyone";
}

void fvoAnnounceWeaponRestrictions(edict_t* caller) {
    const std::string tag = ctxChatTag;
    fvoAnnounce(caller, tag + ftxWeaponRestrictionText());
    const std::string warMode = tag + vclWeapon.ftxGetWarModeText();
    vclHudMessenger.fvoSendCenter(warMode, true);
    fvoReplyLine(caller, warMode);
}

void fvoShowWeaponRestrictions(edict_t* player) {
    fvoReplyLine(player, std::string(ctxChatTag) + ftxWeaponRestrictionText());
    fvoReplyLine(player, vclWeapon.ftxGetWarModeText());
}

bool fboEmitSoundFromUser(edict_t* caller, const std::string& userId, const std::string& file) {
    const std::string tag = ctxChatTag;
    // The attempt is reported before any check, so the caller sees it even when it is refused.
    fvoReply(caller, tag + "Emitting sound " + file + " from user id " + userId + ".\n");
    if (file.empty()) {
        fvoReply(caller, tag + "Cannot emit sound. Missing sound file.\n");
        return false;
    }
    if (userId.empty()) {
        fvoReply(caller, tag + "Cannot emit sound. Missing user id.\n");
        return false;
    }
    // Zero or a negative result is refused as an invalid id.
    const int id = finTextToInt(userId);
    if (id <= 0) {
        fvoReply(caller, tag + "Cannot emit sound. Invalid user id.\n");
        return false;
    }
    if (!vclPlayerUtil.fboPlaySoundAtPlayerByUserId(id, file)) {
        fvoReply(caller, tag + "Cannot emit sound. Player does not exist or is dead.\n");
        return false;
    }
    return true;
}

bool fboPlayChatSound(edict_t* speaker, const std::string& file) {
    // A silenced speaker plays nothing and gets no reply.
    if (vclPlayerSlot.fboIsPlayerSilenced(speaker)) return false;
    return fboEmitSoundFromUser(speaker, ftxIntToText(finGetPlayerUserId(speaker)), file);
}

void fvoLockSettingCommands(edict_t* caller, bool lock) {
    for (const char* word : ctxSettingCommands) vclCommand.fboSetLockedByName(word, lock);
    // Locking lists the locked commands; unlocking sends a single line.
    if (lock) {
        vclCommand.fvoListLockedCommands(caller);
    } else {
        fvoReplyLine(caller, std::string(ctxChatTag) + "All commands are now unlocked");
    }
}

std::string ftxNameOfUserId(int userId) {
    edict_t* player = vclPlayerUtil.fptGetPlayerByUserId(userId);
    // Announcements are logged: a name's control characters must not start a log line.
    return player != nullptr ? ftxLogSafe(vclPlayerUtil.ftxGetPlayerName(player)) : std::string();
}

std::string ftxCommandSafe(const std::string& text) {
    std::string safe;
    safe.reserve(text.size());
    for (const char c : text) {
        // a"b;c gives abc.
        if (c == '"' || c == ';' || c == '\r' || c == '\n') continue;
        safe += c;
    }
    return safe;
}

std::string ftxAdminNotice(const std::string& reason) {
    // The empty text adds nothing when appended, so callers need no test of their own.
    if (reason.empty()) return "";
    return std::string(ctxChatTag) + "The Admin Says: " + reason + "\n";
}
