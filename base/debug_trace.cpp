/*
 * Appends stamped lines to named log files, and replaces control bytes in player text before it
 * goes into a line. Each trace call reads the local time, formats it through fvoFormatLogStamp and
 * the bounded name lookup, then opens, writes and closes the file in one go.
 */
#include "base/debug_trace.h"

#include <cstdio>
#include <type_traits>

#include "platform/paths.h"

// Nothing to run at unload: a line written while the rest of the program is destroyed still
// finds its log intact.
static_assert(std::is_trivially_destructible_v<tclDebugTrace>);

namespace {

constexpr const char* ctxWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* ctxMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

template <std::size_t N>
const char* ftxNameAt(const char* const (&names)[N], int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return "???";
    return names[index];
}

}  // namespace

void fvoFormatLogStamp(const std::tm& time, char (&stamp)[cinLogStampSize]) {
    // snprintf cuts the stamp to fit cinLogStampSize, so even a very long year still ends in a
    // NUL.
    std::snprintf(stamp, cinLogStampSize, "%s %s %02d %02d:%02d:%02d %4d",
                  ftxNameAt(ctxWeekdays, time.tm_wday), ftxNameAt(ctxMonths, time.tm_mon),
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec, time.tm_year + 1900);
}

void tclDebugTrace::fvoTrace(bool enabled, const std::string& message) const {
    if (!enabled) return;

    const std::time_t vinNow = std::time(nullptr);
    std::tm vstLocal{};
    // When localtime fails the zeroed tm stands, giving "Sun Jan 00 00:00:00 1900".
    if (const std::tm* pst_ptrLocal = std::localtime(&vinNow)) vstLocal = *pst_ptrLocal;
    char vtxStamp[cinLogStampSize];
    fvoFormatLogStamp(vstLocal, vtxStamp);

    std::FILE* pst_ptrFile = fptOpenFile(vtxFileName, "a");
    if (pst_ptrFile == nullptr) return;
    // Pieces written as they are: nothing in the message is ever read as a format.
    std::fputs(vtxStamp, pst_ptrFile);
    std::fputs(" :: ", pst_ptrFile);
    std::fputs(message.c_str(), pst_ptrFile);
    std::fputs("\n", pst_ptrFile);
    std::fclose(pst_ptrFile);
}

void tclDebugTrace::fvoWrite(const std::string& message) const {
    fvoTrace(true, message);
}

std::string ftxLogSafe(const std::string& text) {
    std::string vtxSafe = text;
    for (char& c : vtxSafe) {
        const unsigned char vinByte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and up are kept, so multibyte UTF-8 text passes unchanged.
        if (vinByte < 0x20 && vinByte != '\t') c = ' ';
    }
    return vtxSafe;
}
