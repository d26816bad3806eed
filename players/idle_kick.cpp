// The idle-player kick: every interval, each living human who has not moved since the
// previous check is kicked and the kick announced. The slot table keeps the positions.
#include <string>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "services/hud_messenger.h"
#include "services/map_cycle.h"

namespace {
constexpr char ctxAfkKickText[] = " was auto kicked for not moving.";
}  // namespace

void tclPlayerSlot::fvoCheckAfk() {
    if (!vboAutoKickAfk || !vclAfkTimer.fboExpired()) return;
    fvoStartAfkTimer();
    // A map without a time limit answers -1: nobody is judged there.
    if (!(vclMap.fflGetTimeLeft() > 0.0f)) return;
    for (int index = 0; index < cinSlots; ++index) {
        bool valid = false;
        bool alive = false;
        const bool moved = fboSampleSlotOrigin(index, valid, alive);
        if (!valid || !alive || moved) continue;
        const int userId = vclSlots[index].vinUserId;
        if (vclPlayerUtil.fboIsBotByUserId(userId)) continue;
        const std::string name = vclPlayerUtil.ftxGetPlayerNameByUserId(userId);
        const std::string text = std::string(ctxChatTag) + name + ctxAfkKickText;
        vclPlayerUtil.fboKickPlayer(userId, "\n\n" + text + "\n\n");
        // The HUD line is also the log line, so the name goes in without its control bytes.
        vclHudMessenger.fvoSendStatus(std::string(ctxChatTag) + ftxLogSafe(name) + ctxAfkKickText,
                                      true);
        fvoServerPrint(text + "\n");
    }
}

void tclPlayerSlot::fvoStartAfkTimer() {
    vclAfkTimer.fvoStart(vinAfkSeconds);
}
