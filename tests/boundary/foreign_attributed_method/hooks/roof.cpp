#include "../engine/door.h"

// The door's method, with an attribute before it, written in the roof.
[[nodiscard]] bool tclDoor::fboIsOpen() const {
    return true;
}
