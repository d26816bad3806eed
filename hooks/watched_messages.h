// The game messages the program watches, each with the handlers that run at its end.
#pragma once

class tclMessage;

// Hands the capture the name and handlers of every watched message.
void fvoInstallWatchedMessages();

// End handler of HLTV: a message of two zero bytes asks for a bot-control round start.
void fvoHltvMsg_End(const tclMessage& message);
