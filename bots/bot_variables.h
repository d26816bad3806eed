// The registry of bot control's console variables: one row per variable, in the order of
// registration, with its default text, how its text becomes a value, its bounds, and for the
// refreshed ones the field of bot control it fills and the refresh group that reads it.
#pragma once

#include <string_view>

#include "base/header_constants.h"
#include "bots/bot_control.h"

class tclArgList;

enum class tenCvarConversion {
    // Read by its own user, each time it needs it.
    cinText,
    // On for "on", "enabled", "1" or "true" in any case.
    cinSwitch,
    // The engine's float value, clamped to the bounds.
    cinFloat,
    // The float value truncated toward zero, clamped to the bounds.
    cinInteger,
    // The float value as it is.
    cinPlainFloat,
};

struct tstBotVariable {
    const char* vtxName;
    const char* vtxDefault;
    tenCvarConversion venConversion;
    float vflLow;
    float vflHigh;
    // One of the three, for a refreshed variable; none for the others.
    bool tclBotControl::*vboField;
    float tclBotControl::*vflField;
    int tclBotControl::*vinField;
    // 1 to 4 for a refreshed variable, 0 for the others.
    short vinGroup;
    // What it does, in one line for the operator.
    const char* vtxDescription;
    // For a variable whose user reads the text by rules of its own: how it reads it and the
    // bounds it holds it to, as the operator's reference shows them.
    const char* vtxReadAs = "";
    const char* vtxBoundsText = "";
};

extern const tstBotVariable cstBotVariables[cinCvarNames];

// The engine's flag for a variable defined by an extension library.
constexpr int cinBotVariableFlags = 8;
constexpr short cinLastSettingsGroup = 4;

// The place of a variable in the order of registration; cinCvarNames for a name it lacks.
constexpr int finBotVariableIndex(std::string_view name) {
    for (int index = 0; index < cinCvarNames; ++index) {
        if (name == ctxCvarNames[index]) return index;
    }
    return cinCvarNames;
}

// A variable's value truncated toward zero and clamped, as finGetCvarIntClamped reads it by
// name, from the record that the engine keeps current: no look-up by name.
int finGetBotVariableInt(int index, int low, int high);

// The refresh chain: each run reads one group and queues the next 7 s later.
void fvoBotSettingsEvent(tclArgList* arguments);
// Queues the first refresh, of group 1, 7 s from now.
void fvoStartSettingsRefresh();
