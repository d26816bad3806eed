// Every file load reports its steps the same way: each step to the requester (a player who
// asked for a reload) or, without one, to the server console, with a line break, and to the
// general log without it.
#pragma once

#include <string>

#include "platform/engine_abi.h"

void fvoLoadReport(edict_t* requester, const std::string& text);

// The text of an error that ends a load, followed by the line that says so.
std::string ftxLoadAborted(const std::string& error);
