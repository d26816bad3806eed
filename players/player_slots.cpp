#include "players/player_slots.h"

tclPlayerSlot vclPlayerSlot;
