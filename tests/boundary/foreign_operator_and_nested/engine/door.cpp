#include "door.h"

// Written in the door's own folder: not a fault.
bool tclDoor::operator!=(const tclDoor& other) const {
    return !(*this == other);
}
void tclDoor::tstLatch::fvoClose() {}
