/*
 * Loads the ban file into a singly linked chain of filters and checks connecting addresses against
 * it. The loader adds parsed filters at the tail, so the chain keeps file order and the first
 * matching filter decides. Each filter holds its whole text plus four part texts that start as
 * "*". The check strips the port, splits the address into four parts, and accepts either an exact
 * whole-text match or every part agreeing. Lines that fail to parse are reported to the requester
 * and skipped; the rest of the file still loads.
 */
#include "players/ip_ban_list.h"

#include <new>
#include <string_view>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/line_reader.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "services/file_loader.h"
#include "services/linked_chain.h"
#include "services/load_report.h"

namespace {

constexpr char ctxBanFile[] = "ipbanlist.cfg";
// Counts the C text's terminating zero: at most 254 characters a read.
constexpr std::size_t cinLineBuffer = 255;
constexpr char ctxCommentStart[] = ";";
constexpr char ctxAnyPart[] = "*";
constexpr int cinMaxPartValue = 255;

// A part is "*" or digits of a number from 0 to 255; 0 only when written "0". Parts are
// compared as text, so a part with anything else in it could never match an address.
bool fboIsValidPart(const std::string& part) {
    if (part == ctxAnyPart) return true;
    if (part.find_first_not_of("0123456789") != std::string::npos) return false;
    const int value = finTextToInt(part);
    // Leading zeros are refused for zero, so "00" is invalid while "0" is valid; "256" is over the
    // limit and also invalid.
    if (value == 0) return part == "0";
    return value <= cinMaxPartValue;
}

}  // namespace

tclIPBan::tclIPBan() {
    for (tstIP_Sub& part : vstParts) part.vtxPart = ctxAnyPart;
}

tclIPBanList::~tclIPBanList() {
    fvoClearBanList();
}

void tclIPBanList::fvoClearBanList() {
    fvoFreeChain(vcl_ptrFirstBan, &tclIPBan::vcl_ptrNext);
}

void tclIPBanList::fvoLoadAtStart() {
    fvoLoadBanList(nullptr);
}

void tclIPBanList::fvoLoadBanList(edict_t* requester) {
    tstFileLoad load;
    load.pst_ptrRequester = requester;
    // The folder names are joined with backslashes; the file layer maps them per platform.
    load.vtxPath = std::string(ctxGameDir) + "\\" + ctxHomeFolder + "\\" + ctxBanFile;
    load.vinLineBuffer = cinLineBuffer;
    load.ctxCommentMarker = ctxCommentStart;
    // Unlike the other files, the path stands on its second line without indentation.
    load.vstTexts = {std::string(ctxChatTag) + "Loading ip ban list from file:\n" + load.vtxPath,
                     ftxLoadAborted("** WARNING: cannot read from ip ban list file"),
                     ftxLoadAborted("** ERROR: cannot open ip ban list file"),
                     std::string(ctxChatTag) + "IP ban load completed."};
    // Frees any previous chain before a reload, so old filters never mix with new ones.
    load.fvoStartList = [this] {
        if (vcl_ptrFirstBan != nullptr) fvoClearBanList();
    };
    tclIPBan* last = nullptr;
    // Captures the local tail by reference, so these callbacks are only usable while this call is
    // running.
    load.fvoFileOpened = [this, &last] {
        vcl_ptrFirstBan = nullptr;
        last = nullptr;
        vinNumBans = 0;
    };
    load.fboTakeChunk = [this, requester, &last](const tclLineReader& reader,
                                                 const std::string& chunk) {
        const std::string line = ftxTrim(chunk);
        // The rest of an over-long comment is comment too.
        if (line.empty() || line[0] == ';' || reader.fboInComment()) return true;
        // A failed allocation loses only this line; loading goes on with the next.
        tclIPBan* filter = new (std::nothrow) tclIPBan;
        if (filter == nullptr) {
            vclGeneralLog.fvoWrite("ERROR (tclIPBanList::fvoLoadBanList) cannot store a filter.");
            return true;
        }
        if (!fboParseBanFilter(line, filter)) {
            delete filter;
            fvoLoadReport(requester, "** WARNING: IP ban line not valid: " + line);
            return true;
        }
        // Appending at the tail keeps file order, which is the order the check walks.
        if (last == nullptr) {
            vcl_ptrFirstBan = filter;
        } else {
            last->vcl_ptrNext = filter;
        }
        last = filter;
        ++vinNumBans;
        return true;
    };
    fenLoadFile(load);
}

bool tclIPBanList::fboParseBanFilter(const std::string& line, tclIPBan* filter) const {
    if (filter == nullptr || line.empty()) return false;
    filter->vtxFilter = line;
    // A part left empty, as in "1..3", keeps its "*", so "1..3" becomes 1, *, 3, *.
    int index = 0;
    std::string part;
    for (char c : line) {
        if (c != '.') {
            part.push_back(c);
            continue;
        }
        if (index < tclIPBan::cinParts && !part.empty()) {
            if (!fboIsValidPart(part)) return false;
            filter->vstParts[index].vtxPart = part;
        }
        part.clear();
        // A fourth dot moves past the last part, so "1.2.3.4.5" is refused rather than cut short.
        if (++index >= tclIPBan::cinParts) return false;
    }
    if (!part.empty()) {
        if (!fboIsValidPart(part)) return false;
        filter->vstParts[index].vtxPart = part;
    }
    return true;
}

bool tclIPBanList::fboIsBannedAddress(const std::string& address) const {
    // Views into the caller's text: one walk over the filters, nothing copied.
    const std::string_view text = std::string_view(address).substr(0, address.find(':'));
    std::string_view parts[tclIPBan::cinParts];
    std::size_t start = 0;
    for (int index = 0; index < tclIPBan::cinParts && start <= text.size(); ++index) {
        const std::size_t dot = text.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
        parts[index] = text.substr(start, end - start);
        start = end + 1;
    }

    for (const tclIPBan* filter = vcl_ptrFirstBan; filter != nullptr;
         filter = filter->vcl_ptrNext) {
        // An exact match of the whole filter text, port removed, is checked before the parts.
        if (filter->vtxFilter == text) {
            const std::string report = "Match Found: " + std::string(text);
            fvoServerPrint(report + "\n");
            vclGeneralLog.fvoWrite(ftxLogSafe(report));
            return true;
        }
        bool agrees = true;
        for (int index = 0; index < tclIPBan::cinParts && agrees; ++index) {
            const std::string& part = filter->vstParts[index].vtxPart;
            // Parts compare as text, which is why the parser refuses forms such as "01" that could
            // never be equal.
            agrees = part == ctxAnyPart || part == parts[index];
        }
        if (agrees) {
            const std::string report = "Banned IP filer " + filter->vtxFilter +
                                       " matches with connecting IP " + std::string(text);
            fvoServerPrint(report + "\n");
            vclGeneralLog.fvoWrite(ftxLogSafe(report));
            return true;
        }
    }
    return false;
}
