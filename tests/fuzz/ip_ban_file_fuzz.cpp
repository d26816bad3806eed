// Feeds arbitrary bytes to the ban-file loader as the ban file (long lines, no final line
// break, CRLF, NUL bytes) and holds the list and the reports against a plain reading: one
// filter per valid read in file order, one warning per invalid read, nothing for comments and
// the rest of an over-long comment; and each filter's own text as an address is refused with
// the report of the first filter that matches it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_tables.h"
#include "players/ip_ban_list.h"
#include "tests/fuzz/security_fuzz_reference.h"

using zorv_fuzz::fvoFail;

namespace {

zorv_fuzz::tclWorkFolder vclFolder;
std::string vtxPrinted;

void fvoServerPrint(const char* text) {
    vtxPrinted += text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zorv_fuzz::fvoKeepArtifactsHere(argc, argv);
    vclFolder.fvoCreate("zorv_ip_ban_fuzz");
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    vstEngineFuncs.pfnServerPrint = &fvoServerPrint;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    vclFolder.fvoWrite("cstrike/zorv/ipbanlist.cfg", data, size);
    vtxPrinted.clear();
    vclIPBanList.fvoLoadBanList(nullptr);

    std::string expectedReports =
        "(zORv) Loading ip ban list from file:\ncstrike\\zorv\\ipbanlist.cfg\n";
    std::vector<zorv_fuzz::tstFilter> expected;
    for (const zorv_fuzz::tstRead& read : zorv_fuzz::fstReads(data, size)) {
        if (read.vtxText.empty() || read.vboComment) continue;
        const zorv_fuzz::tstFilter filter = zorv_fuzz::fstReadFilter(read.vtxText);
        if (filter.vboValid) {
            expected.push_back(filter);
        } else {
            expectedReports += "** WARNING: IP ban line not valid: " + read.vtxText + "\n";
        }
    }
    expectedReports += "(zORv) IP ban load completed.\n";
    if (vtxPrinted != expectedReports) fvoFail("reports differ from the file's lines");

    std::size_t count = 0;
    for (const tclIPBan* ban = vclIPBanList.vcl_ptrFirstBan; ban != nullptr;
         ban = ban->vcl_ptrNext, ++count) {
        if (count >= expected.size()) fvoFail("more filters than valid lines");
        if (ban->vtxFilter != expected[count].vtxText) fvoFail("filter differs from its line");
        for (int i = 0; i < 4; ++i) {
            if (ban->vstParts[i].vtxPart != expected[count].vtxParts[i]) fvoFail("parts differ");
        }
    }
    if (count != expected.size()) fvoFail("fewer filters than valid lines");
    if (vclIPBanList.vinNumBans != static_cast<int>(count)) fvoFail("count differs");

    for (const zorv_fuzz::tstFilter& filter : expected) {
        const std::string address = filter.vtxText + ":27005";
        vtxPrinted.clear();
        const bool refused = vclIPBanList.fboIsBannedAddress(address);
        const std::string report = zorv_fuzz::ftxBanReport(expected, address);
        if (vtxPrinted != report || refused != !report.empty()) fvoFail("refusal differs");
    }
    vclIPBanList.fvoClearBanList();
    if (vclIPBanList.vcl_ptrFirstBan != nullptr) fvoFail("filters left after the clear");
    return 0;
}
