// Game settings: the money-and-time presets, the idle-player kick and friendly fire.
#include <string>

#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/command_helpers.h"
#include "commands/handlers/setting_handlers.h"
#include "engine/engine_calls.h"
#include "players/player_slots.h"
#include "players/player_util.h"

namespace {

// Bounds of the AFK timeout, in seconds. "on 30" stores 60 and "on 600" stores 300.
constexpr int cinAfkSecondsLow = 60;
constexpr int cinAfkSecondsHigh = 300;

}  // namespace

void fvoCmdGameMode(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    const std::string usage = ftxUsage("z_gamemode");
    const std::string& word = argv[1];
    if (word == "-help") return fvoReply(caller, usage);
    // Anything but fun or serious, including an empty word, gets the usage and changes nothing.
    if (word != "fun" && word != "serious") {
        fvoReply(caller, tag + "Invalid option\n");
        return fvoReply(caller, usage);
    }
    vclPlayerUtil.fvoSetGameMode(word == "fun" ? cinGameModeFun : cinGameModeSerious);
    fvoAnnounce(caller, tag + "Game mode set to:  " + word + "\n");
    fvoReply(caller, tag + "To keep this game mode after a map change, use z_cmdlock on\n");
}

void fvoCmdAutoKickAfk(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    // Read before any change, so the report shows the stored timeout unless a new one is given.
    int seconds = vclPlayerSlot.finGetAfkSeconds();
    const std::string& word = argv[1];
    if (word == "-help") return fvoReplyUsage(caller, "z_autokickafk");
    if (!word.empty()) {
        if (fboIsOnWord(word)) {
            vclPlayerSlot.fvoSetAutoKickAfk(true);
            // Only the on form reads a timeout; on alone keeps the stored one.
            if (!argv[2].empty()) {
                seconds = finClamp(finTextToInt(argv[2]), cinAfkSecondsLow, cinAfkSecondsHigh);
                vclPlayerSlot.fvoSetAfkSeconds(seconds);
            }
        } else if (fboIsOffWord(word)) {
            vclPlayerSlot.fvoSetAutoKickAfk(false);
        } else {
            return fvoReplyUsage(caller, "z_autokickafk");
        }
    }
    if (!vclPlayerSlot.fboIsAutoKickAfkOn())
        return fvoAnnounce(caller, tag + "Auto kick AFK players is off.");
    fvoAnnounce(caller, tag + "Auto kick AFK players is on. Timeout is set to " +
                            ftxIntToText(seconds) + " seconds.");
}

void fvoChatFriendlyFire(edict_t* caller, const std::string*, std::string) {
    const std::string tag = ctxChatTag;
    // Exact comparison with 1.0, so any other value, such as 2.0, is reported as off.
    if (fflGetCvarFloat("mp_friendlyfire") == 1.0f) {
        fvoAnnounce(caller, tag + "Be carefull! Friendly Fire is ON");
    } else {
        fvoAnnounce(caller, tag + "Friendly Fire is OFF");
    }
}

void fvoCmdFriendlyFire(edict_t* caller, const std::string* argv, std::string args) {
    // An empty or unknown word leaves the cvar unchanged; the call then only reports, using the
    // chat handler with the same arguments.
    if (fboIsOnWord(argv[1])) {
        fvoSetCvarFloat("mp_friendlyfire", 1.0f);
    } else if (fboIsOffWord(argv[1])) {
        fvoSetCvarFloat("mp_friendlyfire", 0.0f);
    }
    fvoChatFriendlyFire(caller, argv, args);
}
