#include "commands/command_table.h"

tclCommand vclCommand;
