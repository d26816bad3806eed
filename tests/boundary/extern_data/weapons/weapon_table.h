#pragma once

class tclWeapon {
public:
    int vinRounds = 0;
};

// Bound by the program.
extern tclWeapon& vclWeapon;
