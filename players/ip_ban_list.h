// The IP ban list. For now no ban file is read and no address is banned.
#pragma once

#include <string>

class tclIPBanList {
public:
    void fvoLoadAtStart() {}
    bool fboIsBannedAddress(const std::string&) const { return false; }
};

extern tclIPBanList vclIPBanList;
