/*
 * Compares the number reader with known results and with strtod from the C library. Each read
 * gives a value, the number of characters it took and whether the value was out of range. The
 * first test covers where reading stops, the second exact rounding, and the third the sign of
 * zero, which the other two cannot see.
 */
#include "platform/NumberReading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// One text and what reading it must give. The length counts leading spaces and the sign, so "
// +2.5" takes 6, and it is 0 where no number starts.
struct Case {
    char const* text;
    double value;
    size_t length;
    bool outOfRange = false;
};

constexpr double INF = std::numeric_limits<double>::infinity();

} // namespace

TEST(NumberReading, ReadsADoubleAsTheCLibraryDoesInTheCLocale)
{
    for (auto const& [text, value, length, outOfRange] : {
             // An incomplete tail is left unread: "1e" gives 1 from one character, and "0x" gives
             // the 0 alone. A hexadecimal exponent is a power of two, so "-0X10p1" is -16 times 2.
             Case{"12.25,", 12.25, 5},
             {"-0.5e-3]", -0.5e-3, 7},
             {"1E+2x", 100, 4},
             {"007", 7, 3},
             {"1.", 1, 2},
             {"1e", 1, 1},
             {"3-4", 3, 1},
             {"0.1000000000000000055511151231257827", 0.1, 36},
             {"9007199254740993", 9007199254740992.0, 16},
             {"-65.613616999999977.5,", -65.613616999999977, 19},
             {"43.420273000000009-1", 43.420273000000009, 18},
             {"-0", -0.0, 2},
             {"12345.6789}", 12345.6789, 10},
             {"0x1F", 31, 4},
             {"-0X10p1", -32, 7},
             {"0x", 0, 1},
             {"  +2.5", 2.5, 6},
             {"-inf", -INF, 4},
             {"1e400", INF, 5, true},
             {"-", 0, 0},
             {"x1", 0, 0},
         }) {
        auto const read = platform::readDouble(text);
        // This comparison holds -0.0 and 0.0 equal, so the sign of zero needs its own test.
        EXPECT_EQ(read.value, value) << text;
        EXPECT_EQ(read.length, length) << text;
        EXPECT_EQ(read.outOfRange, outOfRange) << text;
    }
}

TEST(NumberReading, AgreesWithTheCLibraryOnDecimalsOfEveryMagnitude)
{
    // Several of these lie on or near the middle between two doubles, where a careless rounding
    // goes wrong. 9007199254740993 is 2^53 + 1, exactly half-way, and rounds to the even neighbour
    // 9007199254740992.
    for (char const* text : {"4.9406564584124654e-324", "2.2250738585072014e-308", "1.7976931348623157e308",
                             "123456789012345678901234567890", "0.30000000000000004", "5e-324", "1e-400",
                             // Short decimals, and those just past what one division rounds correctly.
                             "0.1", "2.675", "9007199254740992.5", "9007199254740993", "1844674407370955161.7",
                             "18446744073709551617", "0.0000000000000000000000001", "1.0000000000000000000001",
                             "123456789.0123456789", "4503599627370497.5", "9007199254.740992", "0.9007199254740991",
                             // Whole numbers up to 2^53 and past it, and more digits than an integer of 64 bits holds.
                             "205705993", "-9007199254740992", "9007199254740994", "1234567890123456789",
                             "00000000000000000001", "-12345678901234567890",
                             // Doubles written in full, and a whole number beyond every double.
                             "-65.613616999999977", "43.420273000000009", "-0.00000000000000000000000012345",
                             "1797693134862315708145274237317043567981" // 1.8e308 ...
                             "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                             "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                             "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                             "000000000000000000000000000000"}) {
        auto const read = platform::readDouble(text);
        // The values must be identical, with no tolerance. Infinity equals itself, so the number
        // beyond every double is compared in the same way.
        EXPECT_EQ(read.value, std::strtod(text, nullptr)) << text;
        EXPECT_EQ(read.length, std::strlen(text)) << text;
    }
}

TEST(NumberReading, KeepsTheSignOfANegativeZero)
{
    for (auto const& [text, negative] :
         {std::pair{"-0", true}, {"-0.0", true}, {"-000", true}, {"-0e5", true}, {"0", false}, {"0.0", false}})
        EXPECT_EQ(std::signbit(platform::readDouble(text).value), negative) << text;
}
