#include "bots/bots.h"
#include "engine/engine_calls.h"
