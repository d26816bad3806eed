#include "engine/engine_calls.h"

#include "engine/engine_tables.h"
#include "services/text_helpers.h"

void fvoServerPrint(const std::string& text) {
    if (text.empty()) return;
    vstEngineFuncs.pfnServerPrint(text.c_str());
}

void fvoServerPrintLine(const std::string& text) { vstEngineFuncs.pfnServerPrint((text + "\n").c_str()); }

char* fptGetInfoKeyBuffer(edict_t* entity) { return vstEngineFuncs.pfnGetInfoKeyBuffer(entity); }

std::string ftxInfoKeyValue(char* buffer, const std::string& key) {
    if (buffer == nullptr) return {};
    const char* value = vstEngineFuncs.pfnInfoKeyValue(buffer, const_cast<char*>(key.c_str()));
    // The engine's answer is trusted only when it ends within a sane length.
    if (!fboIsValidCStr(value, 1024)) return {};
    return std::string(value);
}

std::string ftxGetPlayerInfoKey(edict_t* entity, const std::string& key) {
    return ftxInfoKeyValue(fptGetInfoKeyBuffer(entity), key);
}

std::string ftxGetLocalInfoKey(const std::string& key) { return ftxGetPlayerInfoKey(nullptr, key); }
