// The bot mode: how the periodic balance sets the bots against the humans.
#include <string>

#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "bots/bot_manager.h"
#include "commands/command_helpers.h"
#include "commands/handlers/setting_handlers.h"
#include "engine/engine_calls.h"

namespace {

struct tstBotModeWord {
    const char* vtxWord;
    int vinMode;
};

// Each mode word maps to a mode number from 0 to 4, and ftxBotModeText gives each number its
// display text.
constexpr tstBotModeWord cstBotModeWords[] = {
    {"botvshuman", 2},       {"botvsbot", 4},       {"humanvshuman", 0},
    {"botswhenxplayers", 1}, {"botsfillserver", 3},
};

// Only mode 1 adds a number: the human count set by z_botmode. Any number outside 0 to 4 shows
// "Unknown setting!".
std::string ftxBotModeText(int mode) {
    switch (mode) {
        case 0:
            return "Human vs Human Play";
        case 1:
            return "Bots present when up to " + ftxIntToText(vclBot.finGetBotsWhenHumans()) +
                   " human players are present";
        case 2:
            return "Bot vs Human Play";
        case 3:
            return "Bots fill server and drop as people join game";
        case 4:
            return "Bot vs Bot Play";
        default:
            return "Unknown setting!";
    }
}

}  // namespace

void fvoCmdBotMode(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    const std::string& word = argv[1];
    if (word == "-help") return fvoReplyUsage(caller, "z_botmode");
    // An empty word skips the change, so the command then only reports the current mode.
    if (!word.empty()) {
        const tstBotModeWord* found = nullptr;
        for (const tstBotModeWord& row : cstBotModeWords) {
            if (word == row.vtxWord) found = &row;
        }
        if (found == nullptr) {
            fvoReply(caller, tag + "Invalid option\n");
            return fvoReplyUsage(caller, "z_botmode");
        }
        // Only botswhenxplayers reads argv[2], set before the mode. "botswhenxplayers 4" stores 4
        // and then mode 1.
        if (found->vinMode == 1) vclBot.fvoSetBotsWhenHumans(finTextToInt(argv[2]));
        vclBot.fvoSetBotMode(found->vinMode);
    }
    fvoAnnounce(caller, tag + "Bot mode set to: " + ftxBotModeText(vclBot.finGetBotMode()) + "\n");
    // This reminder goes only to the caller, while the new mode is announced.
    fvoReply(caller, tag + "To keep this bot mode after a map change, use z_cmdlock on\n");
}
