// The sound command file. For now it is not read.
#pragma once

class tclSoundManager {
public:
    void fvoLoad() {}
};

extern tclSoundManager vclSoundManager;
