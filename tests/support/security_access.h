// The tests' way into users and access: the loaded users in file order, the built-in users and
// the lock as stored. It only reads; tests set the state through the users file and the lock's
// own functions. Test programs alone compile this; the library never links it.
#pragma once

#include <string>

#include "players/security.h"

struct tstSecurityAccess {
    // The users of the last load, first to last; each links to the next.
    static const tclUser* fptFirstUser(const tclSecurity& security) {
        return security.vcl_ptrFirstUser;
    }
    static const tclUser* fptLastUser(const tclSecurity& security) {
        return security.vcl_ptrLastUser;
    }
    static int finNumUsers(const tclSecurity& security) { return security.vinNumUsers; }

    // The server console's user, and the guest and public users of a client the file lacks.
    static const tclUser* fptBuiltInSrvOp(const tclSecurity& security) {
        return &security.vclBuiltInSrvOp;
    }
    static const tclUser* fptBuiltInGuest(const tclSecurity& security) {
        return &security.vclBuiltInGuest;
    }
    static const tclUser* fptBuiltInPublic(const tclSecurity& security) {
        return &security.vclBuiltInPublic;
    }

    // The lock: the level who may join, whether it has a password of its own, and that password.
    static int finLockLevel(const tclSecurity& security) { return security.vinLockLevel; }
    static bool fboLockPasswordGiven(const tclSecurity& security) {
        return security.vboLockPasswordGiven;
    }
    static const std::string& ftxLockPassword(const tclSecurity& security) {
        return security.vtxLockPassword;
    }
};
