/*
 * Fills the engine's console-variable records from the row table and registers them, and wraps the
 * readers and writers that take a variable's name so the rest of the program can pass an index
 * instead. Each wrapper looks up the row's name, and where it clamps also the row's bounds, then
 * calls the overload that takes a name. fvoRegisterAll hands over records that the constructor has
 * already filled.
 */
#include "services/cvar_registry.h"

#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "engine/engine_tables.h"

// Each row goes to the record at its own venIndex, which the static_assert in the header ties to
// the row's position. The value starts at 0.0 and the link at null; the engine fills both in once
// the record is registered.
tclCvarRegistry::tclCvarRegistry() {
    for (const tstCvarRow& row : cstCvarRows) {
        vstConsoleVariables[row.venIndex] = {row.vtxName, row.vtxDefault, row.vinFlags, 0.0f,
                                             nullptr};
    }
}

void tclCvarRegistry::fvoRegisterAll() {
    // Every record is passed, in array order, which is the table's order. This must run after the
    // constructor, because the engine takes the name, text and flags from the records at that
    // point.
    for (cvar_t& variable : vstConsoleVariables) vstEngineFuncs.pfnCVarRegister(&variable);
}

std::string ftxGetCvarString(tenCvar variable) {
    return ftxGetCvarString(ftxCvarName(variable));
}

void fvoSetCvarString(tenCvar variable, const std::string& value) {
    fvoSetCvarString(ftxCvarName(variable), value);
}

bool fboGetCvarOn(tenCvar variable) {
    return fboGetCvarOn(ftxCvarName(variable));
}

float fflGetCvarFloat(tenCvar variable) {
    return fflGetCvarFloat(ftxCvarName(variable));
}

float fflGetCvarFloatClamped(tenCvar variable) {
    // Passes the row's float bounds unchanged, so a value outside them comes back at the nearer
    // bound.
    const tstCvarRow& row = cstCvarRows[variable];
    return fflGetCvarFloatClamped(row.vtxName, row.vflLow, row.vflHigh);
}

int finGetCvarInt(tenCvar variable) {
    return finGetCvarInt(ftxCvarName(variable));
}

int finGetCvarIntClamped(tenCvar variable) {
    const tstCvarRow& row = cstCvarRows[variable];
    // The float bounds are truncated toward zero: a row with 1.0 and 32.0 clamps to 1 and 32.
    return finGetCvarIntClamped(row.vtxName, static_cast<int>(row.vflLow),
                                static_cast<int>(row.vflHigh));
}

void fvoSetCvarInt(tenCvar variable, int value) {
    fvoSetCvarInt(ftxCvarName(variable), value);
}

int finGetCvarRecordIntClamped(tenCvar variable) {
    const tstCvarRow& row = cstCvarRows[variable];
    // Reads the record the engine keeps up to date instead of looking the variable up by name. For
    // example, 150.7 in z_tkbotsshootback truncates to 150 and is clamped to 100.
    return finClamp(finTruncateToInt(vclCvarRegistry.fflRecordValue(variable)),
                    static_cast<int>(row.vflLow), static_cast<int>(row.vflHigh));
}
