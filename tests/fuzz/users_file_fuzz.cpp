// Feeds arbitrary bytes to the users-file loader as the users file (long lines, no final line
// break, CRLF, NUL bytes) and holds the list and the reports against a plain reading: one user
// per valid read in file order, one warning per invalid read with its password field hidden,
// nothing for comments and the rest of an over-long comment; and recognition finds the first
// listed user whose given fields all match.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_tables.h"
#include "players/security.h"
#include "tests/fuzz/security_fuzz_reference.h"
#include "tests/support/security_access.h"

using zorv_fuzz::fvoFail;

namespace {

zorv_fuzz::tclWorkFolder vclFolder;
std::string vtxPrinted;

void fvoServerPrint(const char* text) {
    vtxPrinted += text;
}

bool fboMatches(const tclUser& user, const tclUser& client) {
    return (user.vtxSteamId.empty() || user.vtxSteamId == client.vtxSteamId) &&
           (user.vtxName.empty() || user.vtxName == client.vtxName) &&
           (user.vtxPassword.empty() || user.vtxPassword == client.vtxPassword);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zorv_fuzz::fvoKeepArtifactsHere(argc, argv);
    vclFolder.fvoCreate("zorv_users_fuzz");
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    vstEngineFuncs.pfnServerPrint = &fvoServerPrint;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    vclFolder.fvoWrite("cstrike/zorv/users.cfg", data, size);
    vtxPrinted.clear();
    vclSecurity.fvoLoadUsers(nullptr);

    std::string expectedReports =
        "(zORv) Loading security information from file:\n  cstrike\\zorv\\users.cfg\n";
    std::vector<zorv_fuzz::tstUserLine> expectedUsers;
    for (const zorv_fuzz::tstRead& read : zorv_fuzz::fstReads(data, size)) {
        if (read.vtxText.empty() || read.vboComment) continue;
        const zorv_fuzz::tstUserLine line = zorv_fuzz::fstReadUserLine(read.vtxText);
        if (line.vboValid) {
            expectedUsers.push_back(line);
        } else {
            expectedReports += "** WARNING: security line not valid! \n  " +
                               zorv_fuzz::ftxMaskedLine(read.vtxText, read.vinQuotesBefore) + "\n";
        }
    }
    expectedReports += "(zORv) Security file load completed.\n";
    if (vtxPrinted != expectedReports) fvoFail("reports differ from the file's lines");

    std::vector<const tclUser*> users;
    for (const tclUser* user = tstSecurityAccess::fptFirstUser(vclSecurity); user != nullptr;
         user = user->vcl_ptrNext) {
        users.push_back(user);
        if (users.size() > expectedUsers.size()) fvoFail("more users than valid lines");
    }
    if (users.size() != expectedUsers.size()) fvoFail("fewer users than valid lines");
    if (tstSecurityAccess::finNumUsers(vclSecurity) != static_cast<int>(users.size()))
        fvoFail("count differs");
    if (!users.empty() && tstSecurityAccess::fptLastUser(vclSecurity) != users.back())
        fvoFail("tail misplaced");
    for (std::size_t i = 0; i < users.size(); ++i) {
        const tclUser& user = *users[i];
        const zorv_fuzz::tstUserLine& line = expectedUsers[i];
        if (user.vtxSteamId != line.vtxFields[0] || user.vtxName != line.vtxFields[1] ||
            user.vtxPassword != line.vtxFields[2]) {
            fvoFail("user differs from its line");
        }
        if (!user.fboIsValidUser()) fvoFail("a user nobody can be recognised as");
        // A client with this user's own values is the first user that matches them.
        std::size_t first = 0;
        while (!fboMatches(*users[first], user)) ++first;
        if (vclSecurity.fptFindUser(user.vtxSteamId, user.vtxName, user.vtxPassword) !=
            users[first]) {
            fvoFail("recognition skips the first matching line");
        }
    }

    vclSecurity.fvoClearUsers();
    if (tstSecurityAccess::fptFirstUser(vclSecurity) != nullptr ||
        tstSecurityAccess::fptLastUser(vclSecurity) != nullptr) {
        fvoFail("users left after the clear");
    }
    return 0;
}
