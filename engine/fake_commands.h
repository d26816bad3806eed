// Fake client commands: a command of up to four words run for a player inside the game
// library, which reads its words through the engine's argument functions while the program
// answers them from its own store.
#pragma once

#include <string>

#include "platform/engine_abi.h"

class tclArgList;

void fvoFakeClientCommand(edict_t* player, const std::string& word0, const std::string& word1,
                          const std::string& word2, const std::string& word3);
void fvoScheduleFakeClientCommand(float delay, edict_t* player, const std::string& word0,
                                  const std::string& word1, const std::string& word2,
                                  const std::string& word3);
void fvoEventFakeClientCommand(tclArgList* arguments);
