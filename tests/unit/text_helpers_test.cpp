/*
 * Unit tests for the text, number, file, random and flag helpers. Most tests feed a table of cases
 * through one helper, and a SCOPED_TRACE names the failing case. Strings built with the s suffix
 * keep their embedded NUL bytes, so length-keeping and exact-match rules can be checked. The file
 * test works inside a tclTestFolder, which becomes the current directory for the test's span. The
 * random test seeds the generator first so its draws repeat from run to run.
 */
#include "base/text_helpers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/random.h"
#include "test_folder.h"

namespace {

using namespace std::string_literals;

// A pointer is valid only if it is non-null and a NUL falls inside the first n bytes, so a zero
// count is always rejected.
TEST(TextHelpers, ValidCStrNeedsANulWithinTheCount) {
    const char vtxAbc[] = {'a', 'b', 'c', '\0'};
    EXPECT_FALSE(fboIsValidCStr(nullptr, 10));
    EXPECT_FALSE(fboIsValidCStr(vtxAbc, 0));
    EXPECT_FALSE(fboIsValidCStr(vtxAbc, 3));  // the NUL sits at index n
    EXPECT_TRUE(fboIsValidCStr(vtxAbc, 4));   // the NUL sits at index n - 1
    EXPECT_TRUE(fboIsValidCStr("", 1));
}

TEST(TextHelpers, CaseConversionIsAsciiOnlyAndKeepsTheWholeLength) {
    // The literal is eight bytes long, counting the \0 and the two high bytes. The expected
    // strings show these bytes pass through both conversions unchanged.
    const std::string vtxMixed = "aZ\0q\xE4\xC4~1"s;
    EXPECT_EQ(ftxToUpper(vtxMixed), "AZ\0Q\xE4\xC4~1"s);
    EXPECT_EQ(ftxToLower(vtxMixed), "az\0q\xE4\xC4~1"s);
    EXPECT_EQ(vtxMixed, "aZ\0q\xE4\xC4~1"s);  // by value: the caller's text is untouched

    // The in-place forms change the string itself. Digits, the blank and '_' stay as they are.
    std::string vtxInPlace = "Map de_DUST2"s;
    fvoToUpper(vtxInPlace);
    EXPECT_EQ(vtxInPlace, "MAP DE_DUST2");
    fvoToLower(vtxInPlace);
    EXPECT_EQ(vtxInPlace, "map de_dust2");
}

// This is a plain substring search after ASCII case folding, so separators such as ',' or '\v'
// neither help nor hinder a match. An empty text or an empty word is never held.
TEST(TextHelpers, HoldsAnyCaseFindsTheWordAnywhereInAnyLetters) {
    const struct {
        const char* vtxText;
        const char* vtxWord;
        bool vboHeld;
    } cases[] = {
        {"awp", "awp", true},
        {"xxxxAWPz", "awp", true},
        {"vesthelm Sgren", "sgren", true},
        {"armor,primaryweapon", "PrimaryWeapon", true},
        {"armor\vprimaryweapon)", "primaryweapon", true},
        {"aw p", "awp", false},
        {"aw", "awp", false},
        {"", "awp", false},
        {"awp", "", false},
        // Only ASCII letters fold.
        {"\xc1WP", "\xe1wp", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fboHoldsAnyCase(c.vtxText, c.vtxWord), c.vboHeld)
            << '"' << c.vtxText << "\" holds \"" << c.vtxWord << '"';
    }
}

// Reading skips all six C whitespace characters, takes at most one sign, then takes decimal digits
// until the first non-digit. That is why "0x10" stops at the x and gives 0. Results past the int
// range clamp to INT_MAX or INT_MIN instead of wrapping.
TEST(TextHelpers, TextToIntReadsLikeAtolAndSaturates) {
    struct tstCase {
        std::string vtxText;
        int vinExpected;
    };
    const tstCase vstCases[] = {
        {"", 0},
        {"12abc", 12},
        {"  -7", -7},
        {"\t\r\n\v\f+15", 15},
        {"abc", 0},
        {"- 5", 0},
        {"--5", 0},
        {"0x10", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
        {"4294967297", INT_MAX},  // would wrap to 1 in 32-bit arithmetic
    };
    for (const tstCase& vstCase : vstCases) {
        SCOPED_TRACE(vstCase.vtxText);
        EXPECT_EQ(finTextToInt(vstCase.vtxText), vstCase.vinExpected);
    }
}

// Finite values past the float range clamp to plus or minus FLT_MAX. Words for NaN and infinity
// read as 0.
TEST(TextHelpers, TextToFloatClampsToTheFloatRangeAndRejectsNanAndInf) {
    struct tstCase {
        std::string vtxText;
        float vflExpected;
    };
    // 1e400 is out of the double range as well as the float range.
    const tstCase vstCases[] = {
        {"2.5x", 2.5f},    {"", 0.0f},          {"abc", 0.0f},      {"  -3.25", -3.25f},
        {"1e39", FLT_MAX}, {"-1e39", -FLT_MAX}, {"1e400", FLT_MAX}, {"-1e400", -FLT_MAX},
        {"nan", 0.0f},     {"-NAN", 0.0f},      {"inf", 0.0f},      {"-Infinity", 0.0f},
    };
    for (const tstCase& vstCase : vstCases) {
        SCOPED_TRACE(vstCase.vtxText);
        const float vflResult = fflTextToFloat(vstCase.vtxText);
        // This is checked apart from the equality so that a NaN or infinite result is reported as
        // such, since NaN equals nothing.
        EXPECT_TRUE(std::isfinite(vflResult));
        EXPECT_EQ(vflResult, vstCase.vflExpected);
    }
}

TEST(TextHelpers, NumbersToText) {
    // INT_MIN must print in full, even though its magnitude does not fit in an int.
    EXPECT_EQ(ftxIntToText(INT_MIN), "-2147483648");
    EXPECT_EQ(ftxIntToText(0), "0");
    EXPECT_EQ(ftxIntToText(42), "42");
    EXPECT_EQ(ftxLongToText(INT32_MIN), "-2147483648");
    EXPECT_EQ(ftxLongToText(-15), "-15");

    struct tstCase {
        float vflValue;
        int vinDecimals;
        const char* vtxExpected;
    };
    // The decimal count is held to 0..6: -3 acts as 0, giving "-3", and 9 acts as 6, giving
    // "1.000000". The value -0.25 is exact in binary, and to one place it gives "-0.2", not
    // "-0.3".
    const tstCase vstCases[] = {
        {3.14159f, 2, "3.14"}, {2.0f, 0, "2"},         {-3.0f, -3, "-3"},
        {1.0f, 9, "1.000000"}, {0.75f, 6, "0.750000"}, {-0.25f, 1, "-0.2"},
    };
    for (const tstCase& vstCase : vstCases) {
        SCOPED_TRACE(vstCase.vtxExpected);
        EXPECT_EQ(ftxFloatToText(vstCase.vflValue, vstCase.vinDecimals), vstCase.vtxExpected);
    }
    EXPECT_EQ(ftxFloatToText2(7.0f), "7.00");
    // FLT_MAX has 39 integer digits, so 39 + 1 for the point + 6 decimals = 46 characters.
    EXPECT_EQ(ftxFloatToText(FLT_MAX, 6).size(), 46u);
}

// Only 1 and 0 choose a text. Every other value gives the empty string.
TEST(TextHelpers, PickTextOnlyKnowsOneAndZero) {
    EXPECT_EQ(ftxPickText(1, "a", "b"), "a");
    EXPECT_EQ(ftxPickText(0, "a", "b"), "b");
    EXPECT_EQ(ftxPickText(2, "a", "b"), "");
    EXPECT_EQ(ftxPickText(-1, "a", "b"), "");
}

TEST(TextHelpers, Padding) {
    // A text longer than the width becomes width asterisks, whatever the pad character. A text
    // exactly as long as the width comes back unchanged.
    EXPECT_EQ(ftxPadLeft("abcde", 4, 'x'), "****");
    EXPECT_EQ(ftxPadRight("abcde", 4, 'x'), "****");
    EXPECT_EQ(ftxPadLeft("7", 4, '0'), "0007");
    EXPECT_EQ(ftxPadRight("7", 4, ' '), "7   ");
    EXPECT_EQ(ftxPadLeft("", 0, ' '), "");
    EXPECT_EQ(ftxPadLeft("abcd", 4, '-'), "abcd");
    EXPECT_EQ(ftxPadRight("abcd", 4, '-'), "abcd");

    // '<' pads on the left, '>' pads on the right, and '=' adds no padding. "-123" is four
    // characters, more than the width of 3, so it becomes "***". A negative width leaves the
    // number unpadded.
    EXPECT_EQ(ftxIntToPaddedText(42, 5, '<', ' '), "   42");
    EXPECT_EQ(ftxIntToPaddedText(42, 5, '>', ' '), "42   ");
    EXPECT_EQ(ftxIntToPaddedText(42, 5, '=', ' '), "42");
    EXPECT_EQ(ftxIntToPaddedText(-123, 3, '<', ' '), "***");
    EXPECT_EQ(ftxIntToPaddedText(42, -1, '<', ' '), "42");
}

// Only the blank, tab and line feed are trimmed. A '\r' stops the trim, so "\r\n" loses only its
// '\n' on the right.
TEST(TextHelpers, TrimTakesBlanksTabsAndLineFeedsOnly) {
    struct tstCase {
        std::string vtxText;
        std::string vtxLeft;
        std::string vtxRight;
        std::string vtxBoth;
    };
    const tstCase vstCases[] = {
        {" \t a b \n", "a b \n", " \t a b", "a b"},
        {"line\r", "line\r", "line\r", "line\r"},
        {"\r\n", "\r\n", "\r", "\r"},
        {" \t\n \n", "", "", ""},
        {"", "", "", ""},
        {"\va\f", "\va\f", "\va\f", "\va\f"},
    };
    for (const tstCase& vstCase : vstCases) {
        // PrintToString escapes the control characters so the trace stays readable.
        SCOPED_TRACE(testing::PrintToString(vstCase.vtxText));
        EXPECT_EQ(ftxTrimLeft(vstCase.vtxText), vstCase.vtxLeft);
        EXPECT_EQ(ftxTrimRight(vstCase.vtxText), vstCase.vtxRight);
        EXPECT_EQ(ftxTrim(vstCase.vtxText), vstCase.vtxBoth);
    }
}

// The file is made with a forward slash but looked up with backslashes, relative to the current
// directory. Both helpers must therefore take '\\' as a separator. A directory counts as neither
// existing nor readable.
TEST(TextHelpers, FileTestsAcceptOnlyRegularFilesByProgramPath) {
    tclTestFolder vclFolder;
    vclFolder.fvoEnter("zorv_text_helpers_");
    std::filesystem::create_directories(vclFolder.fpaPath() / "sub" / "folder");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // checks run.
    std::ofstream("sub/file.txt") << "x\n";

    EXPECT_TRUE(fboFileExists("sub\\file.txt"));
    EXPECT_TRUE(fboFileReadable("sub\\file.txt"));
    EXPECT_FALSE(fboFileExists("sub\\missing.txt"));
    EXPECT_FALSE(fboFileReadable("sub\\missing.txt"));
    EXPECT_FALSE(fboFileExists("sub\\folder"));
    EXPECT_FALSE(fboFileReadable("sub\\folder"));

    // The test uses only EXPECT macros, so this line is reached even when a check fails. The
    // previous directory is restored and the folder removed.
    vclFolder.fvoLeave();
}

// The bounds come in reversed order, and both ends must still be drawn. With this fixed seed, 2000
// draws reach all five values.
TEST(TextHelpers, RandomRangeCoversBothBoundsInEitherOrder) {
    fvoSeedRandom(12345);
    std::set<int> vstSeen;
    for (int i = 0; i < 2000; ++i) {
        const int vinValue = finRandomRange(5, 1);
        ASSERT_GE(vinValue, 1);
        ASSERT_LE(vinValue, 5);
        vstSeen.insert(vinValue);
    }
    EXPECT_EQ(vstSeen.size(), 5u);

    for (int i = 0; i < 50; ++i) EXPECT_EQ(finRandomRange(3, 3), 3);

    // Bounds at the ends of the int range: the span is computed without overflow.
    std::set<int> vstTop;
    // INT_MIN to INT_MAX holds 2^32 values. That span does not fit in 32 bits.
    std::set<int> vstWhole;
    for (int i = 0; i < 200; ++i) {
        vstTop.insert(finRandomRange(INT_MAX, INT_MAX - 1));
        vstWhole.insert(finRandomRange(INT_MAX, INT_MIN));
    }
    EXPECT_EQ(vstTop, (std::set<int>{INT_MAX - 1, INT_MAX}));
    EXPECT_GT(vstWhole.size(), 1u);  // a 32-bit span of 0 would pin it to the lower bound
}

// Each order helper swaps its two arguments so the first ends up no larger than the second.
TEST(TextHelpers, OrderingAndClamping) {
    float vflA = 3.0f, vflB = -1.0f;
    fvoOrderFloats(vflA, vflB);
    EXPECT_EQ(vflA, -1.0f);
    EXPECT_EQ(vflB, 3.0f);
    int vinA = 9, vinB = 2;
    fvoOrderInts(vinA, vinB);
    EXPECT_EQ(vinA, 2);
    EXPECT_EQ(vinB, 9);
    vinA = 9, vinB = 2;
    fvoOrderIntBounds(vinA, vinB);
    EXPECT_EQ(vinA, 2);
    EXPECT_EQ(vinB, 9);

    // The clamps take their bounds in either order. A NaN or -INFINITY goes to the lower bound,
    // which is 1 here in both bound orders.
    EXPECT_EQ(finClamp(10, 5, 1), 5);
    EXPECT_EQ(finClamp(-3, 5, 1), 1);
    EXPECT_EQ(finClamp(3, 1, 5), 3);
    EXPECT_EQ(fflClamp(NAN, 1.0f, 5.0f), 1.0f);
    EXPECT_EQ(fflClamp(NAN, 5.0f, 1.0f), 1.0f);
    EXPECT_EQ(fflClamp(7.5f, 5.0f, 1.0f), 5.0f);
    EXPECT_EQ(fflClamp(-INFINITY, 1.0f, 5.0f), 1.0f);
    EXPECT_EQ(fflClamp(2.5f, 1.0f, 5.0f), 2.5f);
}

// Words match the whole string without regard to case. Surrounding blanks, a trailing NUL, or any
// other word give neither on nor off.
TEST(TextHelpers, SwitchWords) {
    struct tstCase {
        std::string vtxText;
        bool vboOn;
        bool vboOff;
    };
    const tstCase vstCases[] = {
        {"on", true, false},   {"ENABLED", true, false}, {"1", true, false},
        {"True", true, false}, {"off", false, true},     {"Disabled", false, true},
        {"0", false, true},    {"FALSE", false, true},   {"", false, false},
        {" on", false, false}, {"off ", false, false},   {"2", false, false},
        {"yes", false, false}, {"on\0"s, false, false},  {"o", false, false},
    };
    for (const tstCase& vstCase : vstCases) {
        SCOPED_TRACE(testing::PrintToString(vstCase.vtxText));
        EXPECT_EQ(fboIsOnWord(vstCase.vtxText), vstCase.vboOn);
        EXPECT_EQ(fboIsOffWord(vstCase.vtxText), vstCase.vboOff);
    }
}

TEST(TextHelpers, FlagWords) {
    std::uint16_t vinWord = 0x0005;
    // An empty mask is always fully set. fboNotAllFlagsSet gives the opposite of fboAllFlagsSet.
    EXPECT_TRUE(fboAllFlagsSet(vinWord, 0));
    EXPECT_TRUE(fboAllFlagsSet(vinWord, 0x0005));
    EXPECT_FALSE(fboAllFlagsSet(vinWord, 0x0007));
    EXPECT_TRUE(fboNotAllFlagsSet(vinWord, 0x0007));
    EXPECT_FALSE(fboNotAllFlagsSet(vinWord, 0x0004));

    // 0x0005 | 0x8002 = 0x8007, then clearing 0x0003 leaves 0x8004.
    fvoSetFlags(vinWord, 0x8002);
    EXPECT_EQ(vinWord, 0x8007);
    fvoClearFlags(vinWord, 0x0003);
    EXPECT_EQ(vinWord, 0x8004);
    fvoClearFlags(vinWord, 0xFFFF);
    EXPECT_EQ(vinWord, 0);
}

}  // namespace
