/*
 * Keeps the table of watched game messages and fills it at start-up from a constant list, whose
 * order must follow tenWatchedMessage. The filled table is then handed to the capture. Also holds
 * HLTV's end handler, which asks for a round start when the bytes at positions 1 and 2 are both
 * zero. A message where either read fails does nothing.
 */
#include "hooks/watched_messages.h"

#include <algorithm>
#include <iterator>

#include "bots/bots.h"
#include "hooks/weapon_messages.h"

namespace {
// In the order of tenWatchedMessage.
constexpr tstWatchedMessage cstWatchedMessages[cinWatchedMessages] = {
    {"Damage", ZK_Weapon::fvoDamageMsg_End, ZK_Weapon::fvoDamageMsg_AfterEnd,
     tstDamageValues::fvoRunEnded},
    {"WeaponList", ZK_Weapon::fvoWeaponListMsg_End, nullptr},
    {"WeapPickup", ZK_Weapon::fvoWeapPickupMsg_End, nullptr},
    {"Money", fvoBotMoneyMsg_End, nullptr},
    {"ScreenFade", fvoBotScreenFadeMsg_End, nullptr},
    {"DeathMsg", ZK_Weapon::fvoDeathMsg_End, nullptr},
    {"HLTV", fvoHltvMsg_End, nullptr},
    {"ShowMenu", ZK_Weapon::fvoShowMenuMsg_End, nullptr},
    {"VGUIMenu", ZK_Weapon::fvoVguiMenuMsg_End, nullptr},
};
}  // namespace

tstWatchedMessage vstWatchedMessages[cinWatchedMessages] = {};

void fvoInstallWatchedMessages() {
    // The constant list stays intact, so installing again puts back the original handlers after a
    // test replaced some.
    std::copy(std::begin(cstWatchedMessages), std::end(cstWatchedMessages), vstWatchedMessages);
    fvoSetWatchedMessages(vstWatchedMessages, cinWatchedMessages);
}

void fvoHltvMsg_End(const tclMessage& message) {
    int first = 0;
    int second = 0;
    if (!message.fboReadByte(1, first) || !message.fboReadByte(2, second)) return;
    // The delay timer is left as it is; the frame loop waits for it.
    if (first == 0 && second == 0) fvoBotsRequestRoundStart();
}
