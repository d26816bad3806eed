// The game's own object behind an entity (the entity's private data), read as the game lays
// it out. The one place that knows that layout.
#pragma once

#include "platform/engine_abi.h"

// The entity variables that the game's object points back to: the word after the object's
// virtual-table pointer. Null for no object.
inline entvars_t* fptEntVarsOfPrivateData(void* privateData) {
    if (privateData == nullptr) return nullptr;
    return static_cast<entvars_t**>(privateData)[1];
}
