// The bot system manager. For now it recognises no bot system.
#pragma once

#include <string>

class tclBot {
public:
    bool fboSetBotSystem(const std::string&) { return false; }
};

extern tclBot vclBot;
