// The forwarders of the entity classes: the engine creates map entities through exports
// named after their classes, and each forwarder passes the call to the loaded library's
// export of the same name.
#pragma once

#include "entity_class_names.inc"
#include "platform/engine_abi.h"

struct tstEntityForwarder {
    // The loaded library's function; looked up on the first call.
    tfnEntityClass vfnTarget = nullptr;
    // Set when the loaded library has no such export; never cleared.
    int vinMissing = 0;
};

extern tstEntityForwarder vstEntityForwarders[cinEntityClasses];
// Every forwarder back to unresolved, as at load.
void fvoResetEntityForwarders();

// The work of the forwarder of class number `index` in the list of entity classes.
void fvoForwardEntityClass(int index, entvars_t* vars);
