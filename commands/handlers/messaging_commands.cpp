// z_adminspeak and the say family: admin sounds played from a player, and typed text on every
// player's screen in one of the HUD styles.
#include <string>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "commands/command_helpers.h"
#include "commands/handlers/admin_handlers.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"
#include "services/hud_messenger.h"
#include "services/sound_lists.h"

namespace {

using tfnHudSend = void (tclHudMessenger::*)(const std::string&, bool) const;

// Prints the usage, then the sound names that the second argument may take.
void fvoAdminSpeakUsage(edict_t* caller) {
    fvoReplyUsage(caller, "z_adminspeak");
    vclAdminSounds.fvoShowList(caller);
}

// A null caller is the server console.
std::string ftxSender(edict_t* caller) {
    return caller != nullptr ? vclPlayerUtil.ftxGetPlayerName(caller) : "Server Operator";
}

// The text on every screen in the style, and the line with its sender to the log and the
// caller, both whole.
void fvoSayStyled(edict_t* caller, const std::string& word, tfnHudSend send,
                  const std::string& text) {
    // Empty text sends and logs nothing. Otherwise send, the tclHudMessenger member chosen by each
    // say command, puts the text on screen first.
    if (text.empty()) return;
    (vclHudMessenger.*send)(text, false);
    // Only the logged copy is made log-safe; the caller gets the raw line.
    const std::string line = word + " " + ftxSender(caller) + ": " + text;
    vclGeneralLog.fvoWrite(ftxLogSafe(line));
    fvoReplyLine(caller, line);
}

}  // namespace

// argv[1] is passed as the player word to fboEmitSoundFromUser and argv[2] names the sound; both
// must be present.
void fvoCmdAdminSpeak(edict_t* caller, const std::string* argv, std::string) {
    if (argv[1].empty() || argv[2].empty()) {
        fvoAdminSpeakUsage(caller);
        return;
    }
    // The sound name is mapped to a random file among its entries; an empty result means the name
    // is unknown.
    const std::string file = vclAdminSounds.ftxGetRandomFileByName(argv[2]);
    if (file.empty()) {
        fvoReply(caller, std::string(ctxChatTag) + "The sound command specified is not valid.\n");
        fvoAdminSpeakUsage(caller);
        return;
    }
    // The result of the emit is not checked.
    fboEmitSoundFromUser(caller, argv[1], file);
}

void fvoCmdSay(edict_t* caller, const std::string*, std::string args) {
    fvoSayStyled(caller, "z_say", &tclHudMessenger::fvoSendCenter, args);
}

void fvoCmdSayRed(edict_t* caller, const std::string*, std::string args) {
    fvoSayStyled(caller, "z_sayred", &tclHudMessenger::fvoSendRed, args);
}

void fvoCmdSayBlue(edict_t* caller, const std::string*, std::string args) {
    fvoSayStyled(caller, "z_sayblue", &tclHudMessenger::fvoSendBlue, args);
}

void fvoCmdSayGreen(edict_t* caller, const std::string*, std::string args) {
    fvoSayStyled(caller, "z_saygreen", &tclHudMessenger::fvoSendStatus, args);
}

// Unlike the styled say commands, this one hands the speaker to fvoSendSay as a C string, null
// from the console, and writes nothing to the log.
void fvoCmdSayI(edict_t* caller, const std::string*, std::string args) {
    if (args.empty()) return;
    // The speaker is kept in a named string so that its c_str stays valid through the call below.
    const std::string speaker = caller != nullptr ? vclPlayerUtil.ftxGetPlayerName(caller) : "";
    vclHudMessenger.fvoSendSay(caller != nullptr ? speaker.c_str() : nullptr, args);
    fvoReplyLine(caller, ftxSender(caller) + " says:");
    fvoReplyLine(caller, args);
}
