// The stand-in game's rounds: a new round respawns every player in his buy zone, tells the
// spectators (HLTV 0 0), looks the map's parameters up, tells each player his money and holds
// everybody still (maximum speed 1) for mp_freezetime seconds; then it logs the round's start
// and gives each player the speed of the weapon in his hands.
#pragma once

#include "platform/engine_abi.h"

void fvoRoundAttach(enginefuncs_t* engine, globalvars_t* globals, int hltvMessage);
// A new round; the freeze time ends in a later frame, or at once without one.
void fvoRoundStart();
// Every frame: the end of the freeze time when it is due.
void fvoRoundFrame();
// True during the freeze time.
bool fboRoundFrozen();
