// z_silence, z_mute and z_timebomb: a player's silenced and muted flags, and the one time bomb.
#include <string>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/command_helpers.h"
#include "commands/handlers/admin_handlers.h"
#include "engine/engine_calls.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "players/time_bomb.h"

namespace {

// What tells z_silence and z_mute apart.
struct tstFlagCommand {
    // The command word, used for its usage text.
    const char* vtxWord;
    // Reads the flag by slot index.
    bool (tclPlayerSlot::*vfnIsSet)(int) const;
    // Sets the flag by user id with the notice text; a false return is reported as a failed
    // change.
    bool (tclPlayerSlot::*vfnSet)(int, bool, const std::string&);
    // Suffixes after the player's name when only the state is queried.
    const char* vtxShownSet;
    const char* vtxShownClear;
    // Verbs used in the announcement after a change.
    const char* vtxVerbOn;
    const char* vtxVerbOff;
};

constexpr tstFlagCommand cstSilence = {
    "z_silence",     &tclPlayerSlot::fboIsSilenced, &tclPlayerSlot::fboSetSilenced,
    " is silent.\n", " is not silent.\n",           "silenced",
    "unsilenced"};

constexpr tstFlagCommand cstMute = {
    "z_mute",      &tclPlayerSlot::fboIsMuted, &tclPlayerSlot::fboSetMuted,
    " is mute.\n", " is not mute.\n",          "muted",
    "unmuted"};

// Shared body of z_silence and z_mute. argv[1] is the user id, argv[2] is on, off or empty for a
// query, and argv[3] is the notice. The slot only proves that the player exists and serves the
// query; the change itself goes by user id.
void fvoFlagCommand(const tstFlagCommand& command, edict_t* caller, const std::string* argv) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, command.vtxWord);
    const int userId = finTextToInt(argv[1]);
    if (userId < 1) {
        fvoReply(caller, tag + "Invalid user ID.\n");
        return;
    }
    const int slot = vclPlayerSlot.finFindSlotByUserId(userId);
    if (slot < 0) {
        fvoReply(caller, tag + "Player does not exist.\n");
        return;
    }
    // Announced and so logged: no control character of the name may start a log line.
    const std::string name = ftxLogSafe(vclPlayerUtil.ftxGetPlayerNameByUserId(userId));
    // With no switch word, the current flag is reported and nothing changes.
    if (argv[2].empty()) {
        const bool set = (vclPlayerSlot.*command.vfnIsSet)(slot);
        fvoReply(caller, tag + name + (set ? command.vtxShownSet : command.vtxShownClear));
        return;
    }
    bool value = false;
    const char* verb = nullptr;
    if (fboIsOnWord(argv[2])) {
        value = true;
        verb = command.vtxVerbOn;
    } else if (fboIsOffWord(argv[2])) {
        verb = command.vtxVerbOff;
    } else {
        fvoReply(caller, tag + "Invalid switch - should be on|off.\n");
        return;
    }
    // ftxAdminNotice builds the player's notice from argv[3].
    if (!(vclPlayerSlot.*command.vfnSet)(userId, value, ftxAdminNotice(argv[3]))) {
        fvoReply(caller, tag + "Unable to change status of player id " + argv[1] + ".\n");
        return;
    }
    fvoAnnounce(caller, tag + "The administrator has " + verb + " " + name + ".");
}

}  // namespace

void fvoCmdSilence(edict_t* caller, const std::string* argv, std::string) {
    fvoFlagCommand(cstSilence, caller, argv);
}

void fvoCmdMute(edict_t* caller, const std::string* argv, std::string) {
    fvoFlagCommand(cstMute, caller, argv);
}

// argv[1] is the user id, argv[2] the seconds and argv[3] the notice. The seconds go to fboPlant
// as parsed, and a value of 0 is announced as removing the bomb.
void fvoCmdTimeBomb(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_timebomb");
    const int userId = finTextToInt(argv[1]);
    if (userId < 1) {
        fvoReply(caller, tag + "Invalid user id.\n");
        return;
    }
    int seconds = finTextToInt(argv[2]);
    if (!vclTimeBomb.fboPlant(userId, seconds, ftxAdminNotice(argv[3]))) {
        fvoReply(caller,
                 tag + "Cannot plant time bomb. Player is either dead or does not exist.\n");
        return;
    }
    // The name is read after the plant; an empty lookup falls back to the typed id.
    std::string name = ftxNameOfUserId(userId);
    if (name.empty()) name = "user id " + argv[1];
    if (seconds == 0) {
        fvoAnnounce(caller, tag + "The time bomb has been removed from " + name + ".\n");
    } else {
        fvoAnnounce(caller, tag + "A " + ftxIntToText(seconds) +
                                " second time bomb has been planted on " + name);
    }
}
