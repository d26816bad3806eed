/*
 * Runs a client command of up to four words for a player. The words go into tclInterfaceL1's fake
 * argument store, and then the game's client command is called directly while vboFakeCommand is
 * set. The scheduled form passes the entity, the words and the player's user id as event
 * arguments. When the event fires, it runs the command only if the same player still holds the
 * entity.
 */
#include "engine/fake_commands.h"

#include "base/event_scheduler.h"
#include "engine/engine_calls.h"
#include "engine/engine_tables.h"
#include "engine/interface_l1.h"

namespace {
// Where the user id of the scheduled player travels in the event's arguments.
constexpr int cinUserIdArgument = 5;
}  // namespace

void tclInterfaceL1::fvoResetFakeArgs() {
    for (std::string& argument : vtxFakeArgv) argument.clear();
    vtxFakeArgs.clear();
    vinFakeArgc = 0;
}

void tclInterfaceL1::fvoAddFakeArg(const std::string& text) {
    // A count outside 0..4 means the store's state is unknown, so it starts again empty.
    if (vinFakeArgc < 0 || vinFakeArgc > 4) fvoResetFakeArgs();
    // Words beyond the fourth are dropped.
    if (vinFakeArgc == 4) return;
    vtxFakeArgv[vinFakeArgc] = text;
    // Every word, empty ones too, takes an argv slot. Args joins only the non-empty words after
    // the first, with single spaces. For example, "say", "hello", "", "x" gives a count of 4 and
    // args "hello x".
    if (vinFakeArgc > 0 && !text.empty()) {
        if (!vtxFakeArgs.empty()) vtxFakeArgs += ' ';
        vtxFakeArgs += text;
    }
    ++vinFakeArgc;
}

void tclInterfaceL1::fvoRunFakeCommand(edict_t* player, const std::string& word0,
                                       const std::string& word1, const std::string& word2,
                                       const std::string& word3) {
    vboFakeCommand = false;
    // The store is reset even when the player is null.
    fvoResetFakeArgs();
    if (player == nullptr) return;
    fvoAddFakeArg(word0);
    fvoAddFakeArg(word1);
    fvoAddFakeArg(word2);
    fvoAddFakeArg(word3);
    if (vinFakeArgc > 0) {
        // Straight to the game: the command table and the suppress flag play no part.
        vboFakeCommand = true;
        vstGameFuncs.pfnClientCommand(player);
        // Cleared at once, so later argument reads no longer come from the store.
        vboFakeCommand = false;
    }
}

void fvoFakeClientCommand(edict_t* player, const std::string& word0, const std::string& word1,
                          const std::string& word2, const std::string& word3) {
    vclInterfaceL1.fvoRunFakeCommand(player, word0, word1, word2, word3);
}

void fvoScheduleFakeClientCommand(float delay, edict_t* player, const std::string& word0,
                                  const std::string& word1, const std::string& word2,
                                  const std::string& word3) {
    static_assert(cinUserIdArgument == 5);
    // The argument order is entity 0, words 1 to 4, and user id 5, which matches what the event
    // handler reads. The scheduler's result is not checked.
    vclEventSched.fboScheduleEvent(
        &fvoEventFakeClientCommand, delay,
        {fstArgEntity(player), fstArgString(word0), fstArgString(word1), fstArgString(word2),
         fstArgString(word3), fstArgInt(finGetPlayerUserId(player))});
}

void fvoEventFakeClientCommand(tclArgList* arguments) {
    if (arguments == nullptr) return;
    edict_t* player = arguments->fptGetEntity(0);
    // The player may have left, and the entity been given to someone else, in the meantime.
    if (!fboIsSamePlayer(player, arguments->finGetInt(cinUserIdArgument))) return;
    fvoFakeClientCommand(player, arguments->ftxGetString(1), arguments->ftxGetString(2),
                         arguments->ftxGetString(3), arguments->ftxGetString(4));
}
