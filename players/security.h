// Users and access levels: who a client is (a user of the users file, the built-in guest or
// the public user; the server console is the built-in server operator), what that user may
// do, the server lock with its entry password, and the clan membership.
#pragma once

#include <string>

#include "base/header_constants.h"
#include "platform/engine_abi.h"

// Access levels; a lower number has more rights.
enum tenAccessLevel : int {
    cinLevelSrvOp = 0,
    cinLevelAdmin1 = 1,
    cinLevelAdmin2 = 2,
    cinLevelClan = 3,
    cinLevelGuest = 4,
    cinLevelPublic = 5,
};

class tclUser {
public:
    std::string vtxName;
    std::string vtxPassword = ctxAccessWords.ctxGuestDefaultPassword;
    std::string vtxSteamId;
    bool vboSrvOp = false;
    bool vboAdmin1 = false;
    bool vboAdmin2 = false;
    bool vboClan = false;
    bool vboGuest = false;
    // Flags are only ever set, so every user keeps this one.
    bool vboPublic = true;
    tclUser* vcl_ptrNext = nullptr;

    bool fboSetSteamId(const std::string& text);
    bool fboSetUserName(const std::string& text);
    bool fboSetPassword(const std::string& text);
    // The access letters o, 1, 2, c and g; blanks and tabs are ignored, anything else (or an
    // empty field) is refused.
    bool fboSetAccessFlags(const std::string& letters);
    // A user must be recognisable by at least one of Steam id, name and password.
    bool fboIsValidUser() const;

    int finGetLevel() const;
    std::string ftxGetLevelName() const;
};

class tclSecurity {
    // The tests' way in; never part of the library.
    friend struct tstSecurityAccess;

    tclUser* vcl_ptrCursor = nullptr;
    tclUser* vcl_ptrFirstUser = nullptr;
    tclUser* vcl_ptrLastUser = nullptr;
    tclUser* vcl_ptrCurrentUser = nullptr;
    tclUser vclBuiltInSrvOp;
    tclUser vclBuiltInGuest;
    tclUser vclBuiltInPublic;
    // The lock state. While the lock has no password of its own the lock password is the
    // guest password, which decides who is a guest; ftxGetLockPassword reads it afresh.
    std::string vtxLockPassword = ctxAccessWords.ctxGuestDefaultPassword;
    int vinLockLevel = cinLevelPublic;
    int vinNumUsers = 0;
    bool vboLockPasswordGiven = false;

public:
    tclSecurity();
    ~tclSecurity();
    tclSecurity(const tclSecurity&) = delete;
    tclSecurity& operator=(const tclSecurity&) = delete;

    // The users file. A null requester stands for the server console.
    void fvoLoadAtStart();
    void fvoLoadUsers(edict_t* requester);
    bool fboParseUserLine(const std::string& line, tclUser* user);
    void fvoClearUsers();

    // Recognition, worked out afresh on every question. The entity none is the server console.
    std::string ftxGetClientPassword(edict_t* entity) const;
    tclUser* fptFindUser(const std::string& steamId, const std::string& name,
                         const std::string& password);
    tclUser* fptGetUser(edict_t* entity);

    // Levels and roles.
    int finGetAccessLevel(edict_t* entity);
    static int finAccessCodeToLevel(const std::string& word);
    static std::string ftxAccessLevelName(int level);
    bool fboIsServerOp(edict_t* entity);
    bool fboIsAdmin(edict_t* entity);
    bool fboIsClanMember(edict_t* entity);
    bool fboHasClanTag(edict_t* entity) const;

    // The server lock: the engine's "sv_password" plus the rule on who may join.
    void fvoLockServer(const std::string& password);
    void fvoUnlockServer();
    bool fboIsLocked() const;
    void fvoApplyLockPassword();
    std::string ftxGetLockPassword() const;
    bool fboMayJoin(const tclUser* user) const;
    // Finds the client's user; answers whether the user passes the server lock.
    bool fboCheckUser(edict_t* entity, tclUser*& user);

    int finListAdmins(edict_t* requester);
    void fvoDumpAccessInfo(edict_t* requester);

    // The built-in passwords, from their console variables; an empty or unregistered variable
    // reads as its default.
    std::string ftxSrvOpPassword() const;
    std::string ftxGuestPassword() const;

private:
    void fvoAppendUser(tclUser* user);
};

extern tclSecurity& vclSecurity;

// An invalid users-file line as its warning shows it: up to and including its fourth quotation
// mark, then "****"; a line with fewer than four is "****" alone. The quotation marks of the
// earlier reads of the same over-long line are counted in.
std::string ftxMaskUserLine(const std::string& line, int quotesBefore = 0);
