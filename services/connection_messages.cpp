#include "services/connection_messages.h"

tclConnMsg vclConnMsg;
tclPopupMsg vclPopupMsg;
