/*
 * Holds a fixed table of 900 edicts and one client record per slot from 1 to maxClients; record 0
 * is allocated but never handed out. It hands out and frees entity edicts and keeps the high-water
 * mark up to date. fvoReset must run before anything else, since every lookup indexes the vectors
 * it fills. Each edict owns its pvPrivateData, which is released with std::free whenever the edict
 * is cleared, freed or reset.
 */
#include "devserver/edict_table.h"

#include <cstdlib>
#include <cstring>

void tclEdictTable::fvoReleasePrivateData() {
    for (edict_t& edict : vstEdicts) {
        std::free(edict.pvPrivateData);
        edict.pvPrivateData = nullptr;
    }
}

void tclEdictTable::fvoReset(int maxClients) {
    // Private data is freed before assign, which would otherwise drop the pointers without
    // releasing them.
    fvoReleasePrivateData();
    vinMaxClients = maxClients;
    vstEdicts.assign(cinMaxEntities, edict_t{});
    vstClients.assign(static_cast<std::size_t>(maxClients) + 1, tstClient{});
    for (edict_t& edict : vstEdicts) {
        edict.free = 1;
        // Every edict's entity variables point back at that edict; fvoClearEdict restores the link
        // after each clear.
        edict.v.pContainingEntity = &edict;
    }
    vstEdicts[0].free = 0;
    // The world and the client slots always count toward the mark, so 32 clients give 33.
    vinHighWater = maxClients + 1;
}

edict_t* tclEdictTable::fptEdict(int index) {
    if (index < 0 || index >= cinMaxEntities) return nullptr;
    return &vstEdicts[static_cast<std::size_t>(index)];
}

int tclEdictTable::finIndexOf(const edict_t* edict) const {
    if (edict == nullptr || vstEdicts.empty()) return -1;
    const edict_t* base = vstEdicts.data();
    if (edict < base || edict >= base + cinMaxEntities) return -1;
    return static_cast<int>(edict - base);
}

void tclEdictTable::fvoClearEdict(edict_t& edict) {
    std::free(edict.pvPrivateData);
    const int serial = edict.serialnumber;
    // The serial number survives the clear; fvoFree raises it on every free.
    edict = edict_t{};
    edict.serialnumber = serial;
    edict.v.pContainingEntity = &edict;
}

edict_t* tclEdictTable::fptAllocEntity() {
    // Client edicts are never handed out here, only through fvoUseClientEdict.
    for (int index = vinMaxClients + 1; index < cinMaxEntities; ++index) {
        edict_t& edict = vstEdicts[static_cast<std::size_t>(index)];
        if (edict.free == 0) continue;
        fvoClearEdict(edict);
        edict.free = 0;
        if (index + 1 > vinHighWater) vinHighWater = index + 1;
        return &edict;
    }
    return nullptr;
}

void tclEdictTable::fvoUseClientEdict(int index) {
    edict_t* edict = fboIsClientIndex(index) ? fptEdict(index) : nullptr;
    if (edict == nullptr) return;
    fvoClearEdict(*edict);
    edict->free = 0;
}

void tclEdictTable::fvoFree(edict_t* edict) {
    const int index = finIndexOf(edict);
    if (index < 0) return;
    fvoClearEdict(*edict);
    // Freeing the world clears it but keeps it in use.
    edict->free = index == 0 ? 0 : 1;
    edict->serialnumber++;
}

void tclEdictTable::fvoRecountHighWater() {
    vinHighWater = vinMaxClients + 1;
    // Scans down to the highest entity still in use. With none in use, the mark falls back to
    // maxClients + 1.
    for (int index = cinMaxEntities - 1; index > vinMaxClients; --index) {
        if (vstEdicts[static_cast<std::size_t>(index)].free == 0) {
            vinHighWater = index + 1;
            break;
        }
    }
}

tstClient* tclEdictTable::fptClient(int index) {
    if (!fboIsClientIndex(index)) return nullptr;
    return &vstClients[static_cast<std::size_t>(index)];
}

tstClient* tclEdictTable::fptClientOf(const edict_t* edict) {
    return fptClient(finIndexOf(edict));
}

int tclEdictTable::finFreeClientIndex() const {
    for (int index = 1; index <= vinMaxClients; ++index) {
        if (!vstClients[static_cast<std::size_t>(index)].vboInUse) return index;
    }
    return 0;
}
