// The IP ban list. For now no ban file is read.
#pragma once

class tclIPBanList {
public:
    void fvoLoadAtStart() {}
};

extern tclIPBanList vclIPBanList;
