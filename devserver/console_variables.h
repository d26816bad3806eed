// The engine's console variables: its own, defined with defaults, and those that the game
// or the library register with CVarRegister. Names are matched without regard to case, as
// the engine's console does.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine_abi.h"

struct tstConsoleVariable {
    std::string vtxName;
    std::string vtxValue;
    // The record of whoever registered it; the engine keeps its string and value current.
    cvar_t* pst_ptrRegistered = nullptr;
};

class tclConsoleVariables {
public:
    void fvoClear();
    // An engine variable with its default.
    void fvoDefine(std::string_view name, std::string_view value);
    // A variable registered by the game or the library. A name already known keeps its
    // value and takes the record over. False for a null record or name.
    bool fboRegister(cvar_t* variable);

    tstConsoleVariable* fptFind(std::string_view name);
    // The empty text and 0 for an unknown name.
    const char* ftxGetString(std::string_view name);
    float fflGetFloat(std::string_view name);
    // False for an unknown name.
    bool fboSet(std::string_view name, std::string_view value);

    // The records handed to CVarRegister, in the order they came.
    std::vector<const cvar_t*> vptRegistered;

private:
    static std::string ftxKey(std::string_view name);
    static void fvoPublish(tstConsoleVariable& variable);

    std::map<std::string, std::unique_ptr<tstConsoleVariable>, std::less<>> vstVariables;
};
