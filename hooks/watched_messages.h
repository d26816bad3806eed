// The game messages the program watches, each with the handlers that run at its end.
#pragma once

#include "engine/message_capture.h"

// The watched messages, in the order a begin is matched against them.
enum tenWatchedMessage : int {
    cinWatchDamage = 0,
    cinWatchWeaponList,
    cinWatchWeapPickup,
    cinWatchMoney,
    cinWatchScreenFade,
    cinWatchDeathMsg,
    cinWatchHltv,
    cinWatchShowMenu,
    cinWatchVguiMenu,
    cinWatchedMessages
};

// The table the capture reads: the name, handlers and id of each watched message, empty until
// the library's start-up installs them. Not const so that a test can put handlers of its own in
// place.
extern tstWatchedMessage vstWatchedMessages[cinWatchedMessages];

// Fills the table with every watched message, their ids not yet known, and registers it with the
// capture.
void fvoInstallWatchedMessages();

// End handler of HLTV: a message of two zero bytes asks for a bot-control round start.
void fvoHltvMsg_End(const tclMessage& message);
