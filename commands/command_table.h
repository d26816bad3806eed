// The command table. For now it holds no command: filling it adds nothing and succeeds.
#pragma once

class tclCommand {
public:
    bool fboAddAllCommands() { return true; }
};

extern tclCommand vclCommand;
