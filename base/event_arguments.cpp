/*
 * Builds the argument values that producers pass to the scheduler and stores them in a sized list
 * of typed, named slots. The fstArg... makers fill a tstEventArg whose union member matches its
 * type code; fvoSet dispatches on that code to the matching setter, which goes through fptSetSlot
 * to retype and rename the slot. Getters go through fptTypedSlot, so a slot is read only through
 * the member its type names. The list owns its slot array, and setters have no effect until
 * fboResize has sized it.
 */
#include "base/event_arguments.h"

#include <cstddef>
#include <new>

namespace {

// Shared first step of every maker: the type code and name are set before the caller writes the
// one union member the code names.
tstEventArg fstArg(tenArgType code, std::string_view name) {
    tstEventArg arg;
    arg.venType = code;
    arg.vtxName = name;
    return arg;
}

}  // namespace

tstEventArg fstArgChar(char value, std::string_view name) {
    tstEventArg arg = fstArg(cinArgChar, name);
    arg.vinChar = value;
    return arg;
}

tstEventArg fstArgBool(bool value, std::string_view name) {
    tstEventArg arg = fstArg(cinArgBool, name);
    arg.vboBool = value;
    return arg;
}

tstEventArg fstArgShort(short value, std::string_view name) {
    tstEventArg arg = fstArg(cinArgShort, name);
    arg.vinShort = value;
    return arg;
}

tstEventArg fstArgUShort(unsigned short value, std::string_view name) {
    tstEventArg arg = fstArg(cinArgUShort, name);
    arg.vinUShort = value;
    return arg;
}

tstEventArg fstArgInt(int value, std::string_view name) {
    tstEventArg arg = fstArg(cinArgInt, name);
    arg.vinInt = value;
    return arg;
}

tstEventArg fstArgFloat(float value, std::string_view name) {
    tstEventArg arg = fstArg(cinArgFloat, name);
    arg.vflFloat = value;
    return arg;
}

tstEventArg fstArgEntity(edict_t* value, std::string_view name) {
    tstEventArg arg = fstArg(cinArgEntity, name);
    arg.pst_ptrEntity = value;
    return arg;
}

tstEventArg fstArgString(std::string_view value, std::string_view name) {
    tstEventArg arg = fstArg(cinArgString, name);
    // Only a view is stored; the text must outlive the argument until fvoSet copies it into a
    // slot.
    arg.vtxText = value;
    return arg;
}

tclArgList::~tclArgList() {
    // Frees the slot array, and with it every text and name the slots hold.
    fvoClear();
}

bool tclArgList::fboResize(int count) {
    // Old slots go first, so resizing loses every argument and a failed allocation leaves an empty
    // list.
    fvoClear();
    if (count <= 0) return true;
    // Example: 300 requested gives 255 slots, as finGetCount then reports.
    if (count > cinMaxArgs) count = cinMaxArgs;
    // Each new slot is default-constructed: free, null value, empty strings; nothrow turns a
    // failed allocation into null instead of an exception.
    vcl_ptrSlots = new (std::nothrow) tclType[static_cast<std::size_t>(count)];
    if (vcl_ptrSlots == nullptr) return false;
    vinCount = count;
    return true;
}

void tclArgList::fvoClear() {
    delete[] vcl_ptrSlots;
    vcl_ptrSlots = nullptr;
    vinCount = 0;
}

bool tclArgList::fboIsValidIndex(int index) const {
    // The null check covers a list never sized or cleared, where vinCount is 0 as well.
    return vcl_ptrSlots != nullptr && index >= 0 && index < vinCount;
}

bool tclArgList::fboHasType(int index, tenArgType code) const {
    return fboIsValidIndex(index) && vcl_ptrSlots[index].fboIsType(code);
}

bool tclArgList::fboIsFree(int index) const {
    return !fboIsValidIndex(index) || vcl_ptrSlots[index].fboIsFree();
}

int tclArgList::finFirstFree() const {
    for (int index = 0; index < vinCount; ++index) {
        if (vcl_ptrSlots[index].fboIsFree()) return index;
    }
    return -1;
}

int tclArgList::finFindByName(std::string_view name) const {
    for (int index = 0; index < vinCount; ++index) {
        const tclType& slot = vcl_ptrSlots[index];
        // Free slots are skipped even though fvoReset left their old name, so a freed argument
        // cannot be found by name.
        if (!slot.fboIsFree() && slot.vtxName == name) return index;
    }
    return -1;
}

tclType* tclArgList::fptSetSlot(int index, tenArgType code, std::string_view name) {
    if (!fboIsValidIndex(index)) return nullptr;
    tclType& slot = vcl_ptrSlots[index];
    slot.vinType = code;
    slot.vtxName.assign(name);
    // A slot that held a text and now holds a number keeps no stale text.
    if (code != cinArgString) slot.vtxText.clear();
    return &slot;
}

const tclType* tclArgList::fptTypedSlot(int index, tenArgType code) const {
    return fboHasType(index, code) ? &vcl_ptrSlots[index] : nullptr;
}

void tclArgList::fvoSetChar(int index, char value, std::string_view name) {
    if (tclType* slot = fptSetSlot(index, cinArgChar, name)) {
        // Stored as signed char; finGetChar casts it back to char.
        slot->vinChar = static_cast<signed char>(value);
    }
}

void tclArgList::fvoSetBool(int index, bool value, std::string_view name) {
    // Kept as 1 or 0 in an unsigned char; fboGetBool tests for nonzero.
    if (tclType* slot = fptSetSlot(index, cinArgBool, name)) slot->vinBool = value ? 1 : 0;
}

void tclArgList::fvoSetShort(int index, short value, std::string_view name) {
    if (tclType* slot = fptSetSlot(index, cinArgShort, name)) slot->vinShort = value;
}

void tclArgList::fvoSetUShort(int index, unsigned short value, std::string_view name) {
    if (tclType* slot = fptSetSlot(index, cinArgUShort, name)) slot->vinUShort = value;
}

void tclArgList::fvoSetInt(int index, int value, std::string_view name) {
    if (tclType* slot = fptSetSlot(index, cinArgInt, name)) slot->vinInt = value;
}

void tclArgList::fvoSetFloat(int index, float value, std::string_view name) {
    if (tclType* slot = fptSetSlot(index, cinArgFloat, name)) slot->vflFloat = value;
}

void tclArgList::fvoSetEntity(int index, edict_t* value, std::string_view name) {
    if (tclType* slot = fptSetSlot(index, cinArgEntity, name)) slot->pst_ptrEntity = value;
}

void tclArgList::fvoSetString(int index, std::string_view value, std::string_view name) {
    if (tclType* slot = fptSetSlot(index, cinArgString, name)) slot->vtxText.assign(value);
}

void tclArgList::fvoSet(int index, const tstEventArg& arg) {
    switch (arg.venType) {
        case cinArgChar:
            fvoSetChar(index, arg.vinChar, arg.vtxName);
            break;
        case cinArgBool:
            fvoSetBool(index, arg.vboBool, arg.vtxName);
            break;
        case cinArgShort:
            fvoSetShort(index, arg.vinShort, arg.vtxName);
            break;
        case cinArgUShort:
            fvoSetUShort(index, arg.vinUShort, arg.vtxName);
            break;
        case cinArgInt:
            fvoSetInt(index, arg.vinInt, arg.vtxName);
            break;
        case cinArgFloat:
            fvoSetFloat(index, arg.vflFloat, arg.vtxName);
            break;
        case cinArgEntity:
            fvoSetEntity(index, arg.pst_ptrEntity, arg.vtxName);
            break;
        case cinArgString:
            fvoSetString(index, arg.vtxText, arg.vtxName);
            break;
        // The slot becomes free and loses its text but keeps its old name; an index outside the
        // list is ignored.
        case cinArgFree:
            if (fboIsValidIndex(index)) vcl_ptrSlots[index].fvoReset();
            break;
    }
}

int tclArgList::finAddInt(int value, std::string_view name) {
    const int index = finFirstFree();
    // With no free slot, -1 is answered and nothing is written.
    if (index >= 0) fvoSetInt(index, value, name);
    return index;
}

int tclArgList::finAddString(std::string_view value, std::string_view name) {
    const int index = finFirstFree();
    if (index >= 0) fvoSetString(index, value, name);
    return index;
}

char tclArgList::finGetChar(int index) const {
    const tclType* slot = fptTypedSlot(index, cinArgChar);
    return slot != nullptr ? static_cast<char>(slot->vinChar) : '\0';
}

bool tclArgList::fboGetBool(int index) const {
    const tclType* slot = fptTypedSlot(index, cinArgBool);
    return slot != nullptr && slot->vinBool != 0;
}

short tclArgList::finGetShort(int index) const {
    const tclType* slot = fptTypedSlot(index, cinArgShort);
    // No conversion between types: an int slot read as short answers 0.
    return slot != nullptr ? slot->vinShort : short{0};
}

unsigned short tclArgList::finGetUShort(int index) const {
    const tclType* slot = fptTypedSlot(index, cinArgUShort);
    return slot != nullptr ? slot->vinUShort : 0;
}

int tclArgList::finGetInt(int index) const {
    const tclType* slot = fptTypedSlot(index, cinArgInt);
    return slot != nullptr ? slot->vinInt : 0;
}

float tclArgList::fflGetFloat(int index) const {
    const tclType* slot = fptTypedSlot(index, cinArgFloat);
    return slot != nullptr ? slot->vflFloat : 0.0f;
}

edict_t* tclArgList::fptGetEntity(int index) const {
    const tclType* slot = fptTypedSlot(index, cinArgEntity);
    return slot != nullptr ? slot->pst_ptrEntity : nullptr;
}

std::string tclArgList::ftxGetString(int index) const {
    const tclType* slot = fptTypedSlot(index, cinArgString);
    // The text is copied out, so the caller's string stays valid when the slot changes later.
    return slot != nullptr ? slot->vtxText : std::string();
}

int tclArgList::finGetIntByName(std::string_view name) const {
    // An unknown name gives -1, which fptTypedSlot rejects, so the answer is 0.
    return finGetInt(finFindByName(name));
}

std::string tclArgList::ftxGetStringByName(std::string_view name) const {
    return ftxGetString(finFindByName(name));
}
