// The bots' buy sequence, which the bots run through the weapon table's public functions.
#pragma once

#include "platform/engine_abi.h"

// Starts the steps of the bot at the client index.
void fvoStartBotBuy(edict_t* bot, int index);
// Queues the bot's purchases of the kind (tenBuyKind); the team or -1 for its own, the weapon
// in hand or -1 for the one its model shows. Answers the delay after which the last queued
// command has run.
float fflBuyWeapons(edict_t* bot, int kind, int team, int inHand, int money);
