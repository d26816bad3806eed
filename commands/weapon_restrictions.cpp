/*
 * Defines the weapon-restrictions report as a function that sends its caller nothing.
 */
#include "commands/commands.h"

void fvoShowWeaponRestrictions(edict_t*) {}
