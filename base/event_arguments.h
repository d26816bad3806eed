// The typed, named arguments that an event carries to its handler. Getters never fail: a wrong
// index, a wrong type or an unknown name answers the neutral value (0, false, null, empty).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine_abi.h"

enum tenArgType : std::int16_t {
    cinArgFree = 0,
    cinArgChar = 2,
    cinArgBool = 3,
    cinArgShort = 4,
    cinArgUShort = 5,
    cinArgInt = 6,
    cinArgFloat = 10,
    cinArgEntity = 13,
    cinArgString = 25,
};

// One argument handed to the scheduler's one scheduling call: made by the fstArg... functions
// below and copied into the event, so the texts it views need only outlive the call.
struct tstEventArg {
    tenArgType venType = cinArgFree;
    union {
        char vinChar;
        bool vboBool;
        short vinShort;
        unsigned short vinUShort;
        int vinInt;
        float vflFloat;
        edict_t* pst_ptrEntity = nullptr;
    };
    std::string_view vtxText;
    std::string_view vtxName;
};

tstEventArg fstArgChar(char value, std::string_view name = {});
tstEventArg fstArgBool(bool value, std::string_view name = {});
tstEventArg fstArgShort(short value, std::string_view name = {});
tstEventArg fstArgUShort(unsigned short value, std::string_view name = {});
tstEventArg fstArgInt(int value, std::string_view name = {});
tstEventArg fstArgFloat(float value, std::string_view name = {});
tstEventArg fstArgEntity(edict_t* value, std::string_view name = {});
tstEventArg fstArgString(std::string_view value, std::string_view name = {});

// One argument slot. A new slot is free, with empty text and name.
class tclType {
public:
    std::int32_t vinType = cinArgFree;
    // Only the member that matches the type is ever read.
    union {
        signed char vinChar;
        unsigned char vinBool;
        short vinShort;
        unsigned short vinUShort;
        int vinInt;
        float vflFloat;
        edict_t* pst_ptrEntity = nullptr;
    };
    std::string vtxText;
    // May be empty; names need not be unique.
    std::string vtxName;

    // Frees the slot; the name stays.
    void fvoReset() {
        vinType = cinArgFree;
        vtxText.clear();
    }
    bool fboIsFree() const { return vinType == cinArgFree; }
    bool fboIsType(tenArgType code) const { return vinType == code; }
};

class tclArgList {
public:
    static constexpr int cinMaxArgs = 255;

    tclArgList() = default;
    ~tclArgList();
    tclArgList(const tclArgList&) = delete;
    tclArgList& operator=(const tclArgList&) = delete;

    // Replaces the list by count free slots: 0 or less leaves none, more than cinMaxArgs is cut
    // to cinMaxArgs. False when no memory is left; the list is then empty.
    bool fboResize(int count);
    void fvoClear();
    int finGetCount() const { return vinCount; }
    bool fboIsValidIndex(int index) const;
    bool fboHasType(int index, tenArgType code) const;
    // True for a free slot and for an index outside the list.
    bool fboIsFree(int index) const;
    // Lowest free index, or -1.
    int finFirstFree() const;
    // Lowest index of a slot in use whose name matches exactly (case included), or -1.
    int finFindByName(std::string_view name) const;

    // Setters overwrite the slot's type, value and name; an index outside the list does nothing.
    void fvoSetChar(int index, char value, std::string_view name);
    void fvoSetBool(int index, bool value, std::string_view name);
    void fvoSetShort(int index, short value, std::string_view name);
    void fvoSetUShort(int index, unsigned short value, std::string_view name);
    void fvoSetInt(int index, int value, std::string_view name);
    void fvoSetFloat(int index, float value, std::string_view name);
    void fvoSetEntity(int index, edict_t* value, std::string_view name);
    void fvoSetString(int index, std::string_view value, std::string_view name);
    // The setter of the argument's type; a free argument frees the slot.
    void fvoSet(int index, const tstEventArg& arg);
    // Put the argument into the first free slot; answer its index, or -1 when none is free.
    int finAddInt(int value, std::string_view name);
    int finAddString(std::string_view value, std::string_view name);

    char finGetChar(int index) const;
    bool fboGetBool(int index) const;
    short finGetShort(int index) const;
    unsigned short finGetUShort(int index) const;
    int finGetInt(int index) const;
    float fflGetFloat(int index) const;
    edict_t* fptGetEntity(int index) const;
    std::string ftxGetString(int index) const;
    // The first slot in use with that name decides, even when its type differs.
    int finGetIntByName(std::string_view name) const;
    std::string ftxGetStringByName(std::string_view name) const;

private:
    // The slot at index retyped and renamed, or null for an index outside the list.
    tclType* fptSetSlot(int index, tenArgType code, std::string_view name);
    const tclType* fptTypedSlot(int index, tenArgType code) const;

    tclType* vcl_ptrSlots = nullptr;
    int vinCount = 0;
};
