/*
 * Defines the door's open method, with an empty body, in the roof.
 */
#include "../engine/door.h"

void tclDoor::fvoOpen() {}
