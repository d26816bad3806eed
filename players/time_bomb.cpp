#include "players/time_bomb.h"

tclTimeBomb vclTimeBomb;
