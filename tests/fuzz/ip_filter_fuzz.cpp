// Feeds arbitrary filter lines and one address to the ban filter parser and the address
// matcher. Each line is parsed as the format says; the list refuses the address exactly when
// one of its filters alone would, naming the first such filter in its report; and taking any
// filter out never makes the list refuse more.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_tables.h"
#include "players/ip_ban_list.h"
#include "tests/fuzz/security_fuzz_reference.h"

using zorv_fuzz::fvoFail;

namespace {

std::string vtxPrinted;

void fvoServerPrint(const char* text) {
    vtxPrinted += text;
}

// Links the filters into a list of the caller's; the list is unlinked before it goes.
bool fboRefuses(std::vector<tclIPBan>& filters, const std::vector<bool>& use,
                const std::string& address, std::string& report) {
    tclIPBanList list;
    tclIPBan** tail = &list.vcl_ptrFirstBan;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        filters[i].vcl_ptrNext = nullptr;
        if (!use[i]) continue;
        *tail = &filters[i];
        tail = &filters[i].vcl_ptrNext;
    }
    vtxPrinted.clear();
    const bool refused = list.fboIsBannedAddress(address);
    report = vtxPrinted;
    list.vcl_ptrFirstBan = nullptr;
    return refused;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vstEngineFuncs.pfnServerPrint = &fvoServerPrint;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Lines of filters, the last line the connecting address.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    // The engine hands the address over as a C text, and the reader cuts a line at a NUL.
    for (std::string& line : lines) line = line.substr(0, line.find('\0'));
    const std::string address = lines.back();
    lines.pop_back();
    if (lines.size() > 16) lines.resize(16);

    std::vector<tclIPBan> filters;
    std::vector<zorv_fuzz::tstFilter> expected;
    for (const std::string& line : lines) {
        tclIPBan filter;
        const bool valid = vclIPBanList.fboParseBanFilter(line, &filter);
        const zorv_fuzz::tstFilter reference = zorv_fuzz::fstReadFilter(line);
        if (valid != reference.vboValid) fvoFail("validity differs from the format");
        if (!valid) continue;
        if (filter.vtxFilter != line) fvoFail("filter text not the line");
        for (int i = 0; i < 4; ++i) {
            if (filter.vstParts[i].vtxPart != reference.vtxParts[i]) fvoFail("parts differ");
            if (filter.vstParts[i].vtxPart.empty()) fvoFail("an empty part");
        }
        filters.push_back(filter);
        expected.push_back(reference);
    }

    std::vector<bool> all(filters.size(), true);
    std::string report;
    const bool refused = fboRefuses(filters, all, address, report);
    if (report != zorv_fuzz::ftxBanReport(expected, address)) fvoFail("report differs");
    if (refused != !report.empty()) fvoFail("a refusal without its report, or the reverse");

    bool anyAlone = false;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        std::vector<bool> one(filters.size(), false);
        one[i] = true;
        std::string ignored;
        anyAlone = fboRefuses(filters, one, address, ignored) || anyAlone;
        std::vector<bool> without = all;
        without[i] = false;
        if (fboRefuses(filters, without, address, ignored) && !refused) {
            fvoFail("a filter taken out refuses more");
        }
    }
    if (anyAlone != refused) fvoFail("the list differs from its filters taken one by one");
    return 0;
}
