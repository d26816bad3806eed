// Small conversions on text and numbers shared by every module. None of them fails loudly or
// logs: bad input gives a neutral result (0, false, an empty text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// True when p is not null and a NUL byte occurs among p[0] .. p[n-1].
bool fboIsValidCStr(const char* p, unsigned int n);

// Case conversion of the C locale, byte by byte over the whole stored length: only a-z / A-Z
// change, whatever locale the host process has set.
std::string ftxToUpper(std::string text);
void fvoToUpper(std::string& text);
std::string ftxToLower(std::string text);
void fvoToLower(std::string& text);
// Whether the word stands anywhere in the text, in any letters (ASCII); an empty word does not.
bool fboHoldsAnyCase(std::string_view text, std::string_view word);

// atol's reading (leading white space, optional sign, digits), saturated to the 32-bit range.
int finTextToInt(std::string_view text);
// strtod's reading narrowed to float; out of the float range clamps to the largest float with
// its sign, "nan" and "inf" read as 0.
float fflTextToFloat(const std::string& text);

std::string ftxIntToText(int value);
std::string ftxLongToText(std::int32_t value);
// Fixed notation with the decimal count clamped to 0 .. 6.
std::string ftxFloatToText(float value, int decimals);
std::string ftxFloatToText2(float value);

// Flag 1 gives a, flag 0 gives b, anything else an empty text.
std::string ftxPickText(signed char flag, std::string a, std::string b);

// Fill characters before (left) or after (right) the text up to the width; a text longer than
// the width turns into width stars.
std::string ftxPadLeft(const std::string& text, unsigned int width, char fill);
std::string ftxPadRight(const std::string& text, unsigned int width, char fill);
// Align '<' right-aligns the digits (fill before), '>' left-aligns them (fill after), any other
// align character leaves them unpadded.
std::string ftxIntToPaddedText(std::int32_t value, int width, char align, char fill);

// Trim set: blank, tab and line feed. A carriage return stays.
std::string ftxTrimLeft(const std::string& text);
std::string ftxTrimRight(const std::string& text);
std::string ftxTrim(const std::string& text);

// Program paths (backslashes); only a regular file exists or is readable.
bool fboFileExists(const std::string& path);
bool fboFileReadable(const std::string& path);

// A whole number from a to b, both included, in either order.
int finRandomRange(int a, int b);

void fvoOrderFloats(float& a, float& b);
void fvoOrderInts(int& a, int& b);
void fvoOrderIntBounds(int& a, int& b);
// The bounds are ordered first; a NaN value answers the lower bound.
float fflClamp(float value, float lo, float hi);
int finClamp(int value, int lo, int hi);

// The switch words that commands accept, compared exactly after lower-casing.
bool fboIsOnWord(std::string text);
bool fboIsOffWord(std::string text);

bool fboAllFlagsSet(const std::uint16_t& word, std::uint16_t mask);
bool fboNotAllFlagsSet(const std::uint16_t& word, std::uint16_t mask);
void fvoSetFlags(std::uint16_t& word, std::uint16_t mask);
void fvoClearFlags(std::uint16_t& word, std::uint16_t mask);
