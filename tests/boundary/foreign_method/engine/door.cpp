/*
 * Defines the door's close method; the roof defines its open method.
 */
#include "door.h"

void tclDoor::fvoClose() {}
