// Users and access levels. For now no users file is read.
#pragma once

class tclSecurity {
public:
    void fvoLoadAtStart() {}
    void fvoClearUsers() {}
};

extern tclSecurity vclSecurity;
