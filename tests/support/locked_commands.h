// The listing of the nine setting commands that the command lock locks, as the console shows it
// after the lock, in-process and end to end.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string> ctxLockedCommandsListing = {
    "",
    "(zORv) The following commands are locked: ",
    "  z_enforceclanteam",
    "  z_enforcebotteam",
    "  z_enforcehumanteam",
    "  z_autobalancebots",
    "  z_switchbotteam",
    "  z_botmode",
    "  z_gamemode",
    "  z_autokickafk",
    "  z_ff",
    "(zORv) End of List. Press <pgup>/<pgdn> to view.",
};
