#include "commands/command_table.h"

#include "commands/commands.h"

bool tclCommand::fboAddAllCommands() {
    return true;
}

bool tclCommand::fboDispatch(edict_t*, tenCmdSource) {
    vboConsumed = false;
    return false;
}

bool fboAddAllCommands() {
    return vclCommand.fboAddAllCommands();
}

bool fboDispatchClientCommand(edict_t* entity) {
    vclCommand.fboDispatch(entity, cinSourceClientConsole);
    return vclCommand.vboConsumed;
}
