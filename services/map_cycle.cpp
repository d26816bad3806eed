#include "services/map_cycle.h"

tclMap vclMap;
