// Text on every player's screen: HUD text messages in four fixed styles, the two-line message
// of a speaker, centre-printed text, and HUD messages scheduled for later. Everything goes to
// all players at once and through the engine's unhooked table, so the program's own message
// capture never sees it.
#pragma once

#include <string>

#include "base/header_constants.h"
#include "platform/engine_abi.h"

class tclArgList;

// The parameters of one HUD text message, in the engine's order.
struct tstHudTextParms {
    float vflX;
    float vflY;
    // 0 or 2; with 2 the effect time is sent as well.
    int vinEffect;
    byte vinRed1, vinGreen1, vinBlue1, vinAlpha1;
    byte vinRed2, vinGreen2, vinBlue2, vinAlpha2;
    float vflFadeInTime;
    float vflFadeOutTime;
    float vflHoldTime;
    float vflEffectTime;
    int vinChannel;
};

// The style keywords of scheduled messages, compared exactly.

class tclHudMessenger {
public:
    // One message in that style; an empty text sends and logs nothing. With log the text goes
    // to the general log as sent: cut to 79 characters, and upper-cased for red.
    void fvoSendStatus(const std::string& text, bool log) const;
    void fvoSendCenter(const std::string& text, bool log) const;
    void fvoSendRed(const std::string& text, bool log) const;
    void fvoSendBlue(const std::string& text, bool log) const;
    // "<name> says:" over the text; a null name is the server console, which speaks as "Server
    // Operator". Both lines are always logged.
    void fvoSendSay(const char* speakerName, const std::string& text) const;
    void fvoCenterPrintAll(const std::string& text) const;
    // Sends nothing now: the message goes out through the event scheduler after the delay.
    void fvoScheduleMessage(const std::string& style, const std::string& message,
                            float delay) const;
};

extern tclHudMessenger& vclHudMessenger;

// Builds and sends one HUD text message to all players.
void fvoHudTextToAll(const tstHudTextParms& parms, const char* text);
void fvoSendHudText(const tstHudTextParms& parms, const std::string& text);

// The game's entity object of the player at a client index, or null when the index holds no
// named player.
void* fptPlayerByIndex(int index);
// The engine's print to one named player's console, centre or chat; anyone else is skipped.
void fvoClientPrintNamed(void* player, int printType, const char* text);
void fvoClientPrintAll(int printType, const char* text);
void fvoCenterPrintAllNamed(const char* text);

// Handler of scheduled HUD messages: argument 0 the style keyword, argument 1 the message.
void fvoHudMessageEvent(tclArgList* args);
