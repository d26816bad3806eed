// Handlers of the bot commands (the handler form of tfnCommandHandler).
#pragma once

#include <string>

#include "platform/engine_abi.h"

void fvoCmdAddZorv(edict_t* caller, const std::string* argv, std::string args);
