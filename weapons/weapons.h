// What the rest of the program tells the weapon rules and asks of them. The hooks reach the
// weapon table through these functions; the handlers of the weapon messages read it too.
#pragma once

#include <string_view>

#include "platform/engine_abi.h"

// The kinds of a weapon that bot control fires differently, as bits.
enum tenWeaponKind : unsigned {
    cinKindGrenade = 1,
    cinKindPistol = 2,
    // It has a zoom or a scope.
    cinKindZoomable = 4,
    cinKindKnife = 8,
    cinKindBomb = 16,
    // Never fired in bursts.
    cinKindBurstFree = 32,
    // Fully automatic: short bursts only close up.
    cinKindAutomatic = 64,
    // The heavy bolt-action sniper rifle, with its own scope-in delay and ranges.
    cinKindMagnumSniper = 128,
    // The self-loading sniper rifles.
    cinKindAutoSniper = 256,
};

// What bot control keeps of the weapon in a bot's hand.
struct tstHeldWeapon {
    unsigned vinKinds = 0;
    float vflHoldTimeMin = 0.0f;
    float vflHoldTimeMax = 0.0f;
    float vflZoomDelay = 0.0f;
    int vinZoomLevels = 0;
};

// An entity of the class is about to be created: true when the game must not create it (a
// weapon banned for bots whose buy window has run out).
bool fboRefuseWeaponEntity(const char* className);
// The world spawned: a new map lifts every weapon ban.
void fvoWeaponsWorldSpawned();
// A client connecting: the game keeps no buy lines of his yet.
void fvoWeaponsClientConnecting(edict_t* player);
// A player put in the server: the game opens him no menu yet and keeps no buy lines of his.
void fvoWeaponsPlayerPutIn(edict_t* player);
// The last filter of the TraceLine hook: the reduction of damage that bots deal to humans.
void fvoBotDamageTraceFilter(edict_t* shooter, TraceResult* result);
// Whether that filter can change a trace; while it cannot, the hook leaves it out.
bool fboBotDamageFilterOn();
// The weapon whose model has the base name ("p_awp"; a shield's, "p_shield_deagle", gives the
// weapon beside the shield); false when the table has none. Behind a shield the weapon keeps its
// category's and zoom's kinds, not those of its own model (the knife, burst-free, ...).
bool fboFindHeldWeapon(std::string_view modelBaseName, tstHeldWeapon& weapon);
