// The time bomb. For now no bomb can be planted.
#pragma once

class tclTimeBomb {
public:
    void fvoUpdate() {}
    void fvoLookUpSounds() {}
};

extern tclTimeBomb vclTimeBomb;
