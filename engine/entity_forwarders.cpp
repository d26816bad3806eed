#include "engine/entity_forwarders.h"

#include <string_view>

#include "engine/interface_l1.h"
#include "platform/library_loader.h"

tstEntityForwarder vstEntityForwarders[cinEntityClasses];

namespace {

constexpr int finClassIndex(std::string_view name) {
    for (int index = 0; index < cinEntityClasses; ++index) {
        if (name == ctxEntityClassNames[index]) return index;
    }
    return -1;
}

// The game exports this name as data, not as a function: it is exported here too, for the
// engine's look-up, but never called through.
constexpr int cinDataExport = finClassIndex("g_flTimeLimit");
static_assert(cinDataExport >= 0);

}  // namespace

void fvoForwardEntityClass(int index, entvars_t* vars) {
    tstEntityForwarder& forwarder = vstEntityForwarders[index];
    if (forwarder.vinMissing != 0 || index == cinDataExport) return;
    const char* className = ctxEntityClassNames[index];
    if (forwarder.vfnTarget == nullptr) {
        const tptLibrary library = vclInterfaceL1.fptGameLibrary();
        // Without a loaded library there is nothing to look up, and nothing to remember.
        if (library == nullptr) return;
        forwarder.vfnTarget = reinterpret_cast<tfnEntityClass>(fptFindExport(library, className));
        if (forwarder.vfnTarget == nullptr) {
            forwarder.vinMissing = 1;
            return;
        }
    }
    vclInterfaceL1.fvoOnEntityCreate(className);
    if (vclInterfaceL1.fboTakeSuppress()) {
        // The game never sees the entity; the engine frees the bare edict instead of keeping it.
        if (vars != nullptr) vars->flags |= FL_KILLME;
        return;
    }
    forwarder.vfnTarget(vars);
}

void fvoResetEntityForwarders() {
    for (tstEntityForwarder& forwarder : vstEntityForwarders) forwarder = {};
}
