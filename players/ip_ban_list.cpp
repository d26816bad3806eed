#include "players/ip_ban_list.h"

tclIPBanList vclIPBanList;
