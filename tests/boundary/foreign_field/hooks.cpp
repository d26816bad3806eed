/*
 * Clears the bot control's freeze timer through its field, from a hook.
 */
#include "engine/interface_l1.h"

void fvoHook() {
    vclBotControl.vclFreezeTimer.fvoClear();
}
