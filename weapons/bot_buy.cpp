// The bots' buy sequence. For now it buys nothing.
#include "weapons/weapon_table.h"

void tclWeapon::fvoStartBotBuy(edict_t*, int) {}
