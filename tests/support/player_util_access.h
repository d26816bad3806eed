// The tests' way into the player utility object: the clan's side as stored, before
// finGetClanTeam would detect it. Test programs alone compile this; the library never links it.
#pragma once

#include "players/player_util.h"

struct tstPlayerUtilAccess {
    // The clan's side as set, or as last detected: none (-1) until then.
    static int finStoredClanTeam(const tclPlayerUtil& util) { return util.vinClanTeam; }
};
