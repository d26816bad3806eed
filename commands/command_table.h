// The command table. For now it holds no command: filling it adds nothing and succeeds, and
// no client line is consumed.
#pragma once

#include "platform/engine_abi.h"

enum tenCmdSource { cinSourceServerConsole = 1, cinSourceClientConsole = 2, cinSourceChatLine = 3 };

class tclCommand {
public:
    // Set after a dispatch when the client's line must not reach the game.
    bool vboConsumed = false;

    bool fboAddAllCommands();
    bool fboDispatch(edict_t* entity, tenCmdSource source);
};

extern tclCommand& vclCommand;
