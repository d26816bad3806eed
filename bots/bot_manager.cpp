#include "bots/bot_manager.h"

tclBot vclBot;

bool fboScheduleBotsOnlyRoundEnd() { return true; }
void fvoRandomBotSoundEvent(tclArgList*) {}
void fvoBotsInGameEvent(tclArgList*) {}
void fvoPodFixesEvent(tclArgList*) {}
void fvoDuplicateBotsEvent(tclArgList*) {}
