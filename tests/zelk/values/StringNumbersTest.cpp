/*
 * Checks both directions between texts and numbers: reading an integer or a float from the start
 * of a text, with or without what follows it, and writing numbers in full. Reading is tested with
 * tables of values and exact error messages. Writing floats is also compared with the platform's
 * `snprintf`, over hand-picked edge values and a large set of generated ones.
 */
#include "tests/zelk/values/text_forms.h"
#include "zelk/collections/Tuple.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace zelk;
using namespace zelk::test;

namespace {

/// The number and the tail, as "12|px".
std::string shown(Any const& pair)
{
    // An Error has no items, so an empty result means that reading failed and the message is shown
    // instead of a pair.
    auto const items = internal::items_of(pair);
    return items.empty() ? error_message(pair) : String("{}|{}").arg(items[0], items[1]).toStdString();
}

} // namespace

TEST(StringNumbers, ReadsAnIntegerFromTheStart)
{
    // Leading spaces and a sign are accepted, and reading stops at the first character that does
    // not fit. Only a 0x prefix changes the base: "010" is ten, and "0b101" ends after its zero.
    // The largest unsigned value is taken too and comes out as -1, the signed reading of its bits.
    for (auto [text, number] : {std::pair<char const*, int64_t>{"   42abc", 42},
                                {"-42", -42},
                                {"+7", 7},
                                {"0X1f", 31},
                                {"-0x1F", -31},
                                {"0x", 0},
                                {"010", 10},
                                {"0b101", 0},
                                {"-9223372036854775808", INT64_MIN},
                                {"18446744073709551615", -1}})
        for_each_form(text, [&](String const& form) { EXPECT_EQ(form.toInteger().unwrap().value(), number); });

    // The messages show two routes: a text with a minus is read as signed, others as unsigned. The
    // limits differ accordingly, -2^63 on one side and 2^64 - 1 on the other. A bare "0x" above is
    // 0, while "0xg" is refused.
    for (auto [text, message] : {std::pair{"", "invalid stoull argument"},
                                 {"0xg", "invalid stoull argument"},
                                 {"-", "invalid stoll argument"},
                                 {"18446744073709551616", "stoull argument out of range"},
                                 {"-9223372036854775809", "stoll argument out of range"}})
        EXPECT_EQ(error_message(String(text).toInteger()), message) << text;
    // Reading must stop at the end of the shortened text, although more digits follow in the
    // original.
    EXPECT_EQ(String("12345").left(2).toInteger().unwrap(), 12);
}

TEST(StringNumbers, AnswersWhatFollowsTheNumber)
{
    // The prefix and the sign belong to the number: "-0x10g" is -16 with the tail "g". A number
    // too large for 64 bits gives the same message as no number at all.
    for (auto [text, expected] : {std::pair{"12px", "12|px"},
                                  {"12", "12|"},
                                  {"-0x10g", "-16|g"},
                                  {"px", "Unable to convert: 'px'."},
                                  {"99999999999999999999", "Unable to convert: '99999999999999999999'."}})
        EXPECT_EQ(shown(String(text).toIntegerAndTail()), expected);
    EXPECT_EQ(shown(String("1.5,5").toFloatAndTail()), "1.5|,5");
    // A zero character ends the number, not the tail.
    using namespace std::string_view_literals;
    // The view literal carries its length, so both zero characters are part of the text. The
    // integer stops before the point and the float takes "1." whole, which is why the tails differ
    // by that point.
    String const zeros("1.!e\0\0"sv);
    EXPECT_EQ(zeros.toIntegerAndTail().unwrap().at<1>(), String(".!e\0\0"sv));
    EXPECT_EQ(zeros.toFloatAndTail().unwrap().at<1>(), String("!e\0\0"sv));
    EXPECT_EQ(shown(String().toFloatAndTail()), "Unable to convert: ''.");
}

TEST(StringNumbers, ReadsEveryFormOfFloat)
{
    // The comma is no decimal separator, so "1,5" is 1. The hexadecimal form means 1 * 2^4. A
    // value too large becomes an infinity here, where an integer gives an Error.
    for (auto [text, number] :
         {std::pair{" +1.5", 1.5}, {"1,5", 1.0}, {".5", 0.5}, {"0x1p4", 16.0}, {"-1e400", -HUGE_VAL}})
        EXPECT_EQ(String(text).toFloat().unwrap().value(), number) << text;
    EXPECT_EQ(error_message(String("e5").toFloat()), "Unable to convert: 'e5'.");
}

TEST(StringNumbers, WritesIntegersInFull)
{
    // The text of a small number is one shared object.
    EXPECT_TRUE(same_object(String::fromInteger(5), String::fromInteger(5)));
    EXPECT_EQ(String::fromInteger(128), "128");
    EXPECT_EQ(String::fromInteger(-255, 16), "-ff");
    EXPECT_EQ(String::fromInteger(35, 36), "z");
    // A text longer than 24 characters is written whole, as an empty text would stand for no number.
    EXPECT_EQ(String::fromInteger(16777216, 2), "1" + std::string(24, '0'));
    // 8388608 is 2^23 and has 24 binary digits, so the sign makes this 25 characters, just past
    // the length named above.
    EXPECT_EQ(String::fromInteger(-8388608, 2), "-1" + std::string(23, '0'));
    // The longest result: a sign and 64 digits. The magnitude 2^63 does not fit an int64_t, so the
    // number cannot simply be negated first.
    EXPECT_EQ(String::fromInteger(INT64_MIN, 2), "-1" + std::string(63, '0'));
    // An unusable base gives an empty text here, whereas calling the String class with such a base
    // gives an Error.
    EXPECT_EQ(String::fromInteger(5, 1), "");
    EXPECT_EQ(String::fromInteger(5, 37), "");
}

TEST(StringNumbers, WritesFloatsWithSixDecimalsAtMost)
{
    // A negative number that rounds to zero keeps its sign, so -4e-7 is "-0", while the sign of a
    // NaN is dropped.
    for (auto [number, text] : {std::pair{0.5, ".5"},
                                {-0.5, "-0.5"},
                                {100.0, "100"},
                                {0.0, "0"},
                                {1.0 / 3, ".333333"},
                                {4e-7, "0"},
                                {-4e-7, "-0"},
                                {10.25, "10.25"},
                                {-HUGE_VAL, "-inf"},
                                {-std::nan(""), "nan"}})
        EXPECT_EQ(String::fromFloat(number), text);
    // The largest double has 309 digits before the point, and the sign makes 310.
    EXPECT_EQ(String::fromFloat(-std::numeric_limits<double>::max()).length(), 310);
}

TEST(StringNumbers, WritesFloatsWithTheDigitsAndRoundingOfPrintf)
{
    // "%f" rounds the exact binary value half to even: 0.0078125 is a tie, 0.0000005 lies just below one.
    auto const printed = [](double number) {
        // Large enough for the longest finite double: a sign, 309 digits, the point, six decimals
        // and the terminator are 318 characters.
        std::array<char, 400> buffer{};
        std::snprintf(buffer.data(), buffer.size(), "%f", number);
        std::string text = buffer.data();
        // "%f" writes a point and six decimals for a finite number, so this cannot eat zeros of
        // the whole part: "100.000000" becomes "100." and then "100".
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
        // Must come after the trimming. Zero is "0" by now and stays; taken earlier, "0.000000"
        // would lose its leading zero and end up empty. "-0.5" does not start with "0." and keeps
        // its zero.
        if (text.starts_with("0."))
            text.erase(0, 1);
        return text;
    };
    // Ties have to go to the even digit: 0.0078125 becomes .007812 and 0.0234375 becomes .023438.
    // The values around 2^52 and 2^53 mark where doubles stop having a fraction and then stop
    // holding every whole number.
    std::vector<double> numbers{0.0078125,
                                -0.0078125,
                                0.0234375,
                                5e-7,
                                5.000001e-7,
                                std::ldexp(1, -21),
                                std::ldexp(1, -20),
                                0.9999995,
                                0.99999949,
                                999999.9999995,
                                1234.25,
                                std::ldexp(1, 53) - 1,
                                std::ldexp(1, 53),
                                std::ldexp(1, 52) + 0.5,
                                4503599627370495.5,
                                std::ldexp(1, 63),
                                1e21,
                                std::numeric_limits<double>::denorm_min(),
                                -0.0,
                                0.0,
                                1,
                                -7,
                                std::ldexp(1, 52),
                                -(std::ldexp(1, 53) - 1),
                                1372701600000,
                                -1e15};
    // A fixed seed repeats the same sequence of random bits in each run, so a failure can be
    // reproduced.
    std::mt19937_64 random(36);
    // Whole numbers of every length.
    for (int bits = 1; bits != 64; ++bits) {
        // The shift gives the largest number with that many bits, for 3 bits 8 - 1 = 7. The loop
        // ends at 63, because shifting a 64-bit value by 64 is undefined.
        double const whole = double(std::uniform_int_distribution<uint64_t>(0, (uint64_t(1) << bits) - 1)(random));
        numbers.insert(numbers.end(), {whole, -whole});
    }
    for (int index = 0; index != 100'000; ++index) {
        // The exponents from -24 to 70 reach from numbers that round to zero at six decimals to
        // whole numbers beyond 64 bits.
        double const fraction = std::uniform_real_distribution<double>(-1, 1)(random);
        numbers.push_back(std::ldexp(fraction, std::uniform_int_distribution(-24, 70)(random)));
    }
    // Stops at the first mismatch, and hexfloat prints the exact number, which six decimals could
    // not identify.
    for (double const number : numbers)
        ASSERT_EQ(String::fromFloat(number).toStdString(), printed(number)) << std::hexfloat << number;
}
