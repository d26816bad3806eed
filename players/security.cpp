#include "players/security.h"

tclSecurity vclSecurity;
