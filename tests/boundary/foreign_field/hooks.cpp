#include "bots/bots.h"

void fvoHook() {
    vclBotControl.vclFreezeTimer.fvoClear();
}
