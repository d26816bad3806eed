// Users and access levels. For now no users file is read and every client is the built-in
// public user.
#pragma once

#include <string>

#include "platform/engine_abi.h"

class tclUser {
public:
    std::string ftxGetLevelName() const { return "Public"; }
};

class tclSecurity {
public:
    void fvoLoadAtStart() {}
    void fvoClearUsers() {}
    void fvoRegisterVariables() {}
    void fvoApplyLockPassword() {}
    // Finds the client's user; answers whether the user passes the server lock.
    bool fboCheckUser(edict_t*, tclUser*& user) {
        user = &vclBuiltInPublic;
        return true;
    }

private:
    tclUser vclBuiltInPublic;
};

extern tclSecurity vclSecurity;
