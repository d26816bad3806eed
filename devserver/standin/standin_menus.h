// The stand-in game's menus as they reach a player: every menu it opens goes to him alone as
// ShowMenu (valid keys, time, "more", text) or, when his "_vgui_menus" key reads as a number
// other than 0, as VGUIMenu (menu number, valid keys, time, "more", text). The radio menus have
// no VGUI form.
#pragma once

#include "platform/engine_abi.h"

enum tenStandInMenu {
    sm_Team,
    sm_Class,
    sm_Buy,
    sm_BuyPistol,
    sm_BuyShotgun,
    sm_BuySubMachineGun,
    sm_BuyRifle,
    sm_BuyMachineGun,
    sm_BuyItem,
    sm_Radio1,
    sm_Radio2,
    sm_Radio3,
    sm_Count
};

void fvoMenusAttach(enginefuncs_t* engine, int showMenuMessage, int vguiMenuMessage);
// Shows the menu to the player; a menu of either side in the form of his side (1 terrorist,
// 2 counter-terrorist).
void fvoShowMenu(edict_t* player, tenStandInMenu menu, int side);
// The buy page of a top-menu choice (1 to 5, 8).
tenStandInMenu fenBuyPage(int choice);
