#include "bots/bots.h"
#include "weapons/weapon_table.h"
