// Feeds arbitrary bytes to the users-file line parser and to the warning's masking, and holds
// both against a plain reading of the format: a user is accepted only from four closed fields
// with at least one of Steam id, name and password, gets exactly their texts and the flags of
// its letters, and the warning of a line shows nothing after its fourth quotation mark.
#include <cstddef>
#include <cstdint>
#include <string>

#include "players/security.h"
#include "tests/fuzz/security_fuzz_reference.h"

using zorv_fuzz::fvoFail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte says how many quotation marks earlier reads of the line held.
    const int quotesBefore = data[0] % 8;
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);

    tclUser user;
    const bool valid = vclSecurity.fboParseUserLine(line, &user);
    const zorv_fuzz::tstUserLine expected = zorv_fuzz::fstReadUserLine(line);
    if (valid != expected.vboValid) fvoFail("validity differs from the format");
    if (valid) {
        if (user.vtxSteamId != expected.vtxFields[0] || user.vtxName != expected.vtxFields[1] ||
            user.vtxPassword != expected.vtxFields[2]) {
            fvoFail("fields differ from the quoted texts");
        }
        if (!user.fboIsValidUser()) fvoFail("a user nobody can be recognised as");
        const std::string& letters = expected.vtxFields[3];
        auto has = [&letters](char letter) { return letters.find(letter) != std::string::npos; };
        if (user.vboSrvOp != has('o') || user.vboAdmin1 != has('1') || user.vboAdmin2 != has('2') ||
            user.vboClan != has('c') || user.vboGuest != has('g')) {
            fvoFail("flags differ from the letters");
        }
        if (!user.vboPublic) fvoFail("a user without the Public flag");
        const int level = user.finGetLevel();
        if (level < 0 || level > 5) fvoFail("level out of range");
        if (user.ftxGetLevelName() != tclSecurity::ftxAccessLevelName(level)) {
            fvoFail("level name differs from the level");
        }
    }

    if (ftxMaskUserLine(line, quotesBefore) != zorv_fuzz::ftxMaskedLine(line, quotesBefore)) {
        fvoFail("warning shows more than the line up to its fourth quotation mark");
    }
    return 0;
}
