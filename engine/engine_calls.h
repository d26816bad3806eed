// The engine-call layer: the program's own calls into the engine, always through the
// unhooked table, so its own output never passes its own hooks.
#pragma once

#include <string>

#include "platform/engine_abi.h"

// Output.
void fvoServerPrint(const std::string& text);
void fvoServerPrintLine(const std::string& text);

// Information keys.
char* fptGetInfoKeyBuffer(edict_t* entity);
std::string ftxInfoKeyValue(char* buffer, const std::string& key);
std::string ftxGetPlayerInfoKey(edict_t* entity, const std::string& key);
std::string ftxGetLocalInfoKey(const std::string& key);
