#include "services/command_files.h"

tclScenario vclScenario;
