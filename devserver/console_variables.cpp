/*
 * Keeps console variables in a map keyed by lowercased name, each owning its value text. When the
 * game or library registers a cvar_t, the variable takes that record. Each later set copies the
 * value into the record: the string pointer is aimed at the owned text and the float is parsed
 * from it. Defining a name again replaces the whole variable.
 */
#include "devserver/console_variables.h"

#include <cstdlib>

std::string tclConsoleVariables::ftxKey(std::string_view name) {
    std::string key(name);
    // Only ASCII A to Z are lowered, so "Sv_Gravity" and "sv_gravity" share one key.
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

void tclConsoleVariables::fvoPublish(tstConsoleVariable& variable) {
    if (variable.pst_ptrRegistered == nullptr) return;
    // The record's string points into vtxValue itself, and fboSet publishes again after each
    // change.
    variable.pst_ptrRegistered->string = variable.vtxValue.c_str();
    // Text that is not a number gives 0.
    variable.pst_ptrRegistered->value = std::strtof(variable.vtxValue.c_str(), nullptr);
}

void tclConsoleVariables::fvoClear() {
    vstVariables.clear();
    vptRegistered.clear();
}

void tclConsoleVariables::fvoDefine(std::string_view name, std::string_view value) {
    auto variable = std::make_unique<tstConsoleVariable>();
    variable->vtxName.assign(name);
    variable->vtxValue.assign(value);
    vstVariables[ftxKey(name)] = std::move(variable);
}

bool tclConsoleVariables::fboRegister(cvar_t* variable) {
    if (variable == nullptr || variable->name == nullptr || variable->name[0] == '\0') {
        return false;
    }
    tstConsoleVariable* known = fptFind(variable->name);
    if (known == nullptr) {
        // Only an unknown name takes the record's string as its value (empty when that is null); a
        // known name keeps its value.
        fvoDefine(variable->name, variable->string != nullptr ? variable->string : "");
        known = fptFind(variable->name);
    }
    known->pst_ptrRegistered = variable;
    // Registering the same name twice lists both records, but only the last one stays linked to
    // the variable.
    vptRegistered.push_back(variable);
    fvoPublish(*known);
    return true;
}

tstConsoleVariable* tclConsoleVariables::fptFind(std::string_view name) {
    auto found = vstVariables.find(ftxKey(name));
    return found != vstVariables.end() ? found->second.get() : nullptr;
}

const char* tclConsoleVariables::ftxGetString(std::string_view name) {
    const tstConsoleVariable* variable = fptFind(name);
    return variable != nullptr ? variable->vtxValue.c_str() : "";
}

float tclConsoleVariables::fflGetFloat(std::string_view name) {
    const tstConsoleVariable* variable = fptFind(name);
    return variable != nullptr ? std::strtof(variable->vtxValue.c_str(), nullptr) : 0.0f;
}

bool tclConsoleVariables::fboSet(std::string_view name, std::string_view value) {
    tstConsoleVariable* variable = fptFind(name);
    if (variable == nullptr) return false;
    variable->vtxValue.assign(value);
    fvoPublish(*variable);
    return true;
}
