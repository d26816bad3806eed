// What the rest of the program tells the weapon rules and asks of them. The hooks reach the
// weapon table through these functions; the handlers of the weapon messages read it too.
#pragma once

#include "platform/engine_abi.h"

// An entity of the class is about to be created: true when the game must not create it (a
// weapon banned for bots whose buy window has run out).
bool fboRefuseWeaponEntity(const char* className);
// The world spawned: a new map lifts every weapon ban.
void fvoWeaponsWorldSpawned();
// The last filter of the TraceLine hook: the reduction of damage that bots deal to humans.
void fvoBotDamageTraceFilter(edict_t* shooter, TraceResult* result);
// Whether that filter can change a trace; while it cannot, the hook leaves it out.
bool fboBotDamageFilterOn();
