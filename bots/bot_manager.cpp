#include "bots/bot_manager.h"

tclBot vclBot;
