#include "base/text_helpers.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "platform/paths.h"
#include "platform/random.h"

namespace {

constexpr char ctxTrimSet[] = " \t\n";

// Plain ASCII mapping: the C locale's toupper/tolower, without depending on the locale the
// host process may have set.
char finUpperByte(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char finLowerByte(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The white space that atol skips in the C locale.
bool fboIsSpaceByte(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string ftxFill(std::string::size_type count, char fill) {
    return std::string(count, fill);
}

}  // namespace

bool fboIsValidCStr(const char* p, unsigned int n) {
    if (p == nullptr) return false;
    // memchr stops at the first NUL, so a short, terminated buffer is never read past its end.
    return std::memchr(p, '\0', n) != nullptr;
}

std::string ftxToUpper(std::string text) {
    fvoToUpper(text);
    return text;
}

void fvoToUpper(std::string& text) {
    for (char& c : text) c = finUpperByte(c);
}

std::string ftxToLower(std::string text) {
    fvoToLower(text);
    return text;
}

void fvoToLower(std::string& text) {
    for (char& c : text) c = finLowerByte(c);
}

bool fboHoldsAnyCase(std::string_view text, std::string_view word) {
    if (word.empty()) return false;
    const auto same = [](char a, char b) { return finLowerByte(a) == finLowerByte(b); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

int finTextToInt(std::string_view text) {
    constexpr std::int64_t cinMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t cinMin = std::numeric_limits<std::int32_t>::min();
    std::string_view::size_type i = 0;
    while (i < text.size() && fboIsSpaceByte(text[i])) ++i;
    bool vboNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        vboNegative = text[i] == '-';
        ++i;
    }
    // Accumulate the magnitude in 64 bits and stop growing once it is past the 32-bit range,
    // so any number of digits saturates instead of overflowing.
    std::int64_t vinMagnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (vinMagnitude <= cinMax + 1) vinMagnitude = vinMagnitude * 10 + (text[i] - '0');
    }
    const std::int64_t vinValue = vboNegative ? -vinMagnitude : vinMagnitude;
    if (vinValue > cinMax) return static_cast<int>(cinMax);
    if (vinValue < cinMin) return static_cast<int>(cinMin);
    return static_cast<int>(vinValue);
}

float fflTextToFloat(const std::string& text) {
    errno = 0;
    const double vflValue = std::strtod(text.c_str(), nullptr);
    const bool vboOverflow = errno == ERANGE && std::isinf(vflValue);
    if (std::isnan(vflValue)) return 0.0f;
    // An infinity without a range error was spelled out ("inf", "infinity"): not a number here.
    if (std::isinf(vflValue) && !vboOverflow) return 0.0f;
    // Compared as read, in double: the float range is what it is held to.
    if (vflValue > static_cast<double>(FLT_MAX)) return FLT_MAX;
    if (vflValue < -static_cast<double>(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(vflValue);
}

std::string ftxIntToText(int value) {
    return std::to_string(value);
}

std::string ftxLongToText(std::int32_t value) {
    return std::to_string(value);
}

std::string ftxFloatToText(float value, int decimals) {
    const int vinDecimals = finClamp(decimals, 0, 6);
    // The largest float in fixed notation with six decimals needs 47 characters.
    char vtxBuffer[64];
    const int vinLength = std::snprintf(vtxBuffer, sizeof(vtxBuffer), "%.*f", vinDecimals,
                                        static_cast<double>(value));
    if (vinLength < 0) return std::string();
    return std::string(vtxBuffer);
}

std::string ftxFloatToText2(float value) {
    return ftxFloatToText(value, 2);
}

std::string ftxPickText(signed char flag, std::string a, std::string b) {
    if (flag == 1) return a;
    if (flag == 0) return b;
    return std::string();
}

std::string ftxPadLeft(const std::string& text, unsigned int width, char fill) {
    if (text.size() > width) return ftxFill(width, '*');
    return ftxFill(width - text.size(), fill) + text;
}

std::string ftxPadRight(const std::string& text, unsigned int width, char fill) {
    if (text.size() > width) return ftxFill(width, '*');
    return text + ftxFill(width - text.size(), fill);
}

std::string ftxIntToPaddedText(std::int32_t value, int width, char align, char fill) {
    std::string vtxDigits = ftxLongToText(value);
    // A negative width would wrap to a huge unsigned one; such a width pads nothing.
    if (width < 0) return vtxDigits;
    const unsigned int vinWidth = static_cast<unsigned int>(width);
    if (align == '<') return ftxPadLeft(vtxDigits, vinWidth, fill);
    if (align == '>') return ftxPadRight(vtxDigits, vinWidth, fill);
    return vtxDigits;
}

std::string ftxTrimLeft(const std::string& text) {
    const std::string::size_type vinFirst = text.find_first_not_of(ctxTrimSet);
    if (vinFirst == std::string::npos) return std::string();
    return text.substr(vinFirst);
}

std::string ftxTrimRight(const std::string& text) {
    const std::string::size_type vinLast = text.find_last_not_of(ctxTrimSet);
    if (vinLast == std::string::npos) return std::string();
    return text.substr(0, vinLast + 1);
}

std::string ftxTrim(const std::string& text) {
    return ftxTrimLeft(ftxTrimRight(text));
}

bool fboFileExists(const std::string& path) {
    return fboRegularFileExists(path);
}

bool fboFileReadable(const std::string& path) {
    return fboRegularFileReadable(path);
}

int finRandomRange(int a, int b) {
    fvoOrderInts(a, b);
    // In 64 bits the span of the whole int range is 2^32, never 0 and never overflowing.
    const std::int64_t vinSpan = static_cast<std::int64_t>(b) - a + 1;
    const std::int64_t vinDraw = finRandom();
    return static_cast<int>(a + vinDraw % vinSpan);
}

void fvoOrderFloats(float& a, float& b) {
    if (a > b) {
        const float vflSwap = a;
        a = b;
        b = vflSwap;
    }
}

void fvoOrderInts(int& a, int& b) {
    if (b < a) {
        const int vinSwap = a;
        a = b;
        b = vinSwap;
    }
}

void fvoOrderIntBounds(int& a, int& b) {
    fvoOrderInts(a, b);
}

float fflClamp(float value, float lo, float hi) {
    fvoOrderFloats(lo, hi);
    // Written as "not at least lo" so that a NaN value lands on the lower bound.
    if (!(value >= lo)) return lo;
    if (value > hi) return hi;
    return value;
}

int finClamp(int value, int lo, int hi) {
    fvoOrderIntBounds(lo, hi);
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

bool fboIsOnWord(std::string text) {
    static constexpr const char* ctxOnWords[] = {"on", "enabled", "1", "true"};
    if (text.empty()) return false;
    fvoToLower(text);
    for (const char* vtxWord : ctxOnWords) {
        if (text == vtxWord) return true;
    }
    return false;
}

bool fboIsOffWord(std::string text) {
    static constexpr const char* ctxOffWords[] = {"off", "disabled", "0", "false"};
    if (text.empty()) return false;
    fvoToLower(text);
    for (const char* vtxWord : ctxOffWords) {
        if (text == vtxWord) return true;
    }
    return false;
}

bool fboAllFlagsSet(const std::uint16_t& word, std::uint16_t mask) {
    return (word & mask) == mask;
}

bool fboNotAllFlagsSet(const std::uint16_t& word, std::uint16_t mask) {
    return !fboAllFlagsSet(word, mask);
}

void fvoSetFlags(std::uint16_t& word, std::uint16_t mask) {
    word = static_cast<std::uint16_t>(word | mask);
}

void fvoClearFlags(std::uint16_t& word, std::uint16_t mask) {
    word = static_cast<std::uint16_t>(word & ~mask);
}
