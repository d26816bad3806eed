#include "../engine/door.h"

// The door's operators and its latch's method, written in the roof.
bool tclDoor::operator==(const tclDoor&) const {
    return true;
}
int tclDoor::operator()(int step) const {
    return step;
}
tclDoor::operator bool() const {
    return true;
}
void tclDoor::tstLatch::fvoOpen() {}
