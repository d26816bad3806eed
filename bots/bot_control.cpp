#include "bots/bot_control.h"

tclBotControl vclBotControl;

void tclBotControl::fvoMoneyHandler(const tclMessage&) {}

void tclBotControl::fvoScreenFadeHandler(const tclMessage&) {}
