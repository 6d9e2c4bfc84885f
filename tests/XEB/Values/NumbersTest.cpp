/*
 * Pins down how numeric values read text, convert between types, count, compare and print. Most
 * tests run a table of type codes through the common value interface, so one rule is checked for
 * many types and its exceptions stand out as rows. Narrow and UTF-16 text have separate entry
 * points and are tested side by side, because they do not agree everywhere. Money is stored as a
 * count of 0.0001, which explains its range and its odd results; a Python child process recomputes
 * its rounding with exact decimals.
 */
#include "XEB/publ/Values/I_ValueApproximate.h"
#include "XEB/publ/Values/ScalarText.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/Value_Numeric.h"
#include "XEB/publ/Values/Value_money.h"
#include "tests/XEB/Values/ValueTesting.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace xeb {
namespace {

using namespace TypeCode;
using test::make_value;
using test::Value;

TEST(Numbers, ReadTextLikeTheCLibraryWithARuleForTrue)
{
    struct Case {
        uint32_t code;
        char const* text;
        char const* expected;
    };
    // A text that begins with TRUE in any case counts as 1, whatever follows, but a byte does not
    // know this rule. For money that 1 is the smallest unit, 0.0001. Booleans accept other numbers
    // by their own rule: "10" is true and "2" is false.
    for (auto [code, text, expected] : {
             // Overflow differs by type. A long stops at its end, while a short keeps the low 16
             // bits: 70000 - 65536 = 4464. Money stops at both ends of its range and rounds halves
             // away from zero, so -.00005 becomes -0.0001 and 0.99995 carries into 1.0000. A
             // leading zero does not mean octal.
             Case{kLong, "tRuE", "1"},
             {kLong, "TRUEX", "1"},
             {kLong, "TRU", "0"},
             {kByte, "TRUE", "0"},
             {kLong, " -12abc", "-12"},
             {kLong, "1e3", "1"},
             {kLong, "99999999999", "2147483647"},
             {kShort, "70000", "4464"},
             {kULong, "-1", "4294967295"},
             {kLLong, "010", "10"},
             {kULLong, "99999999999999999999", "18446744073709551615"},
             {kBoolean, "TrUe", "1"},
             {kBoolean, "10", "1"},
             {kBoolean, "2", "0"},
             {kBoolean, "T", "0"},
             {kFloat, "True story", "1.00000"},
             {kFloat, "2.5e3", "2500.00000"},
             {kFloat, "abc", "0.00000"},
             {kMoney, "true", "0.0001"},
             {kMoney, "1e2", "100.0000"},
             {kMoney, "abc", "0.0000"},
             {kMoney, "12.345678", "12.3457"},
             {kMoney, " -.00005", "-0.0001"},
             {kMoney, "0.99995x", "1.0000"},
             {kMoney, "922337203685477.5807", "922337203685477.5807"},
             {kMoney, "922337203685477.5808", "922337203685477.5807"},
             {kMoney, "-99999999999999999999999", "-922337203685477.5808"},
         }) {
        Value const value = make_value(code);
        value->put_String(text, nullptr);
        EXPECT_EQ(value->get_String(), expected) << text;
        value->put_IsNull(true);
        // The same text as UTF-16 has to give the same result.
        value->put_String(String(text).c_str(), nullptr);
        EXPECT_EQ(value->get_String(), expected) << text;
    }
}

TEST(Numbers, ReadTheirTextToItsTerminatorWhateverEndIsGiven)
{
    struct Case {
        uint32_t code;
        char const* text;
        char const* expected;
    };
    for (auto [code, text, expected] : {
             Case{kBoolean, "TRUE", "1"},
             {kByte, "255", "255"},
             {kShort, "-3276", "-3276"},
             {kLong, "tRuE", "1"},
             {kLong, "1234", "1234"},
             {kULong, "4000000000", "4000000000"},
             {kLLong, "-9223372036854775808", "-9223372036854775808"},
             {kULLong, "18446744073709551615", "18446744073709551615"},
             {kFloat, "2.5e3", "2500.00000"},
             {kMoney, "12.3456", "12.3456"},
             {kMoney, "TRUE", "0.0001"},
         }) {
        // Holds the UTF-16 copy for as long as the pointers into it are used below.
        String const units(text);
        for (bool const nullable : {false, true}) {
            // Both ends lie before the end of the text, yet the whole text counts: "1234" with an
            // end of 2 reads as 1234, not 12. A caller must therefore pass terminated text and
            // cannot read part of a longer one.
            for (size_t const end : {size_t{0}, size_t{2}}) {
                Value const narrow = make_value(code, nullable);
                Value const wide = make_value(code, nullable);
                narrow->put_String(text, text + end);
                wide->put_String(units.begin(), units.begin() + end);
                EXPECT_EQ(narrow->get_String(), expected) << text << " to " << end;
                EXPECT_EQ(wide->get_String(), expected) << text << " to " << end;
            }
        }
    }
}

TEST(Numbers, KeepTheirValueForSomeTextsWithoutANumber)
{
    // The two entry points differ here: narrow text without a number keeps the 7, UTF-16 text sets
    // 0.
    Value const large = toValue_ullong(7);
    large->put_String("xyz", nullptr);
    EXPECT_EQ(large->get_ULLong(), 7u);
    large->put_String(u"xyz", nullptr);
    EXPECT_EQ(large->get_ULLong(), 0u);

    for (bool const nullable : {false, true}) {
        Value const value = make_value(kLong, nullable);
        value->put_Long(5);
        // The cast picks the narrow overload. A null pointer sets a plain value to 0 but leaves
        // the number in a nullable one.
        value->put_String(static_cast<char const*>(nullptr), nullptr);
        EXPECT_EQ(value->get_Long(), nullable ? 5 : 0);
    }
}

TEST(Numbers, WrapAndTruncateInTheirAccessors)
{
    Value const narrow = make_value(kUShort);
    // Only the low 16 bits are kept, so -1 becomes 65535, and it reads back as that positive
    // number.
    narrow->put_Long(-1);
    EXPECT_EQ(narrow->get_LLong(), 65535);
    narrow->put_Double(3.99);
    EXPECT_EQ(narrow->get_Long(), 3);

    EXPECT_EQ(Value(toValue_long(65537))->get_Short(), 1);
    // The sign is extended before the unsigned reading, so -1 gives 64 set bits and not 32.
    EXPECT_EQ(Value(toValue_long(-1))->get_ULLong(), UINT64_MAX);
    EXPECT_EQ(Value(toValue_double(-2.9))->get_Long(), -2);
    // The fraction is cut and then the low byte taken: 300 - 256 = 44.
    EXPECT_EQ(Value(toValue_double(300))->get_Byte(), 44);
    // This number and the next lie above the signed range of their width, so they must not pass
    // through a signed integer of the same size.
    EXPECT_EQ(Value(toValue_double(4294967295.0))->get_ULong(), UINT32_MAX);
    EXPECT_EQ(Value(toValue_double(1e19))->get_ULLong(), 10'000'000'000'000'000'000u);
    // A double far out of range gives the smallest long, not the largest.
    EXPECT_EQ(Value(toValue_double(1e300))->get_Long(), INT32_MIN);

    // 256 has an empty low byte, so the flag must be tested against zero before it is narrowed.
    Value const flag = toValue_bool(256);
    EXPECT_EQ(flag->get_Long(), 1);
    flag->put_Double(-0.0);
    EXPECT_FALSE(flag->get_Boolean());
    // 0.5 would be 0 if it were cut to an integer first.
    flag->put_Double(0.5);
    EXPECT_TRUE(flag->get_Boolean());
    // Any bit set in the stored byte has to count as true, and such a value must equal one that
    // was read from "1".
    flag->FromBinaryRepresentation("\x80");
    EXPECT_EQ(flag->Compare(*make_value(kBoolean, "1")), 0);
}

TEST(Numbers, CountFromOneAndWrap)
{
    struct Case {
        uint32_t code;
        char const* first;
        char const* before;
        char const* after;
    };
    // Integers wrap at their upper end, a boolean stays at 1, a float grows by 1, and money grows
    // by its smallest unit, so 1 becomes 1.0001.
    for (auto [code, first, before, after] : {Case{kBoolean, "1", "1", "1"},
                                              {kByte, "1", "255", "0"},
                                              {kShort, "1", "32767", "-32768"},
                                              {kUShort, "1", "65535", "0"},
                                              {kLong, "1", "2147483647", "-2147483648"},
                                              {kULong, "1", "4294967295", "0"},
                                              {kLLong, "1", "9223372036854775807", "-9223372036854775808"},
                                              {kULLong, "1", "18446744073709551615", "0"},
                                              {kFloat, "1.00000", "1.5", "2.50000"},
                                              {kMoney, "0.0001", "1", "1.0001"}}) {
        Value const value = make_value(code, true);
        // Counting does not bring a null value to life; Init has to set it first.
        value->Increment();
        EXPECT_TRUE(value->get_IsNull());
        value->Init();
        EXPECT_EQ(value->get_String(), first);
        value->put_String(before);
        value->Increment();
        EXPECT_EQ(value->get_String(), after);
    }
}

TEST(Numbers, AnswerANullValueOrMissingRoomEachInTheirOwnWay)
{
    for (uint32_t const code : {kLong, kBoolean, kDouble, kMoney, kDate}) {
        bool const isInteger = code == kLong || code == kBoolean;
        Value const value = make_value(code, true);
        char buffer[] = "#";
        // With no room the integer kinds still return the buffer, while the others return a null
        // pointer.
        EXPECT_EQ(value->get_String(buffer, 0), isInteger ? buffer : nullptr);
        EXPECT_EQ(value->get_String(buffer, 1), buffer);
        // Integers leave the buffer alone for a null value, so "#" is still there; the others
        // write a terminator at its start. Code that reads the buffer as a string cannot rely on
        // the integer kinds here.
        EXPECT_STREQ(buffer, isInteger ? "#" : "");
        EXPECT_EQ(value->get_Length(), 0u);
    }
}

TEST(Numbers, ReadAndWriteTextWithoutAllocating)
{
    for (uint32_t const code : {kBoolean, kLong, kULLong, kFloat, kDouble, kMoney, kDate, kTime, kDateTime}) {
        Value const value = make_value(code);
        value->Init();
        // Room for 40 characters and a terminator, which the readers need because they may run on
        // past the end they are given.
        char bytes[41];
        char16_t units[41];
        auto const roundTrip = [&] {
            value->put_String(bytes, value->get_String(bytes, 40));
            value->put_String(units, value->get_String(units, 40));
        };
        // The value is created and set outside the lambda, so only the conversions themselves are
        // counted.
        EXPECT_EQ(test::count_allocations(roundTrip), 0u) << code;
    }
}

TEST(Numbers, WriteTheTextsOfTheirEndsWholeWithinTheirRoomAndCutThemBelowIt)
{
    for (auto [code, text] : {std::pair{kByte, "255"},
                              {kShort, "-32768"},
                              {kUShort, "65535"},
                              {kLong, "-2147483648"},
                              {kULong, "4294967295"},
                              {kLLong, "-9223372036854775808"},
                              {kULLong, "18446744073709551615"}}) {
        Value const value = make_value(code, text);
        int const length = static_cast<int>(std::strlen(text));
        // The largest text must fit exactly; a smaller answer would make callers reserve too
        // little.
        EXPECT_EQ(value->get_MaxChars(), static_cast<uint32_t>(length)) << text;
        // A limit of -1 means no limit.
        EXPECT_EQ(value->get_String(-1), text);
        EXPECT_EQ(value->get_String(length), text);
        // A limit that is too small cuts digits without an error: "255" becomes "25" at 2.
        EXPECT_EQ(value->get_String(length - 1), String(std::string_view(text, length - 1)));

        char bytes[32] = {};
        // The returned pointer is the end of the text, and the limit does not count the
        // terminator.
        EXPECT_EQ(value->get_String(bytes, length), bytes + length) << text;
        EXPECT_STREQ(bytes, text);
        char16_t units[32] = {};
        EXPECT_EQ(value->get_String(units, length - 1), units + length - 1) << text;
        EXPECT_EQ(String(units), String(std::string_view(text, length - 1)));
    }
}

TEST(Numbers, AreWrittenIntoShortBuffers)
{
    // Left unset on purpose: three characters fill the first places, and the check below works
    // only if the terminator is written into the fourth.
    char16_t buffer[4];
    int16_t const number = -32768;
    EXPECT_EQ(u_stos(&number, buffer, 3), buffer + 3);
    EXPECT_EQ(String(buffer), "-32");
    // Without a precision or scale set, six significant digits are printed, and 1234567 needs an
    // exponent.
    EXPECT_EQ(Value_Numeric<kDouble>(1234567.0).get_String(), "1.23457E+06");
}

TEST(FloatingValues, PadAndCutTheirTextButNeverItsWholePart)
{
    struct Case {
        uint32_t code;
        uint16_t precision;
        uint16_t scale;
        double number;
        char const* text;
    };
    // Precision is the least width, padded on the left, and scale is the number of decimals. The
    // total length is limited, though, and decimals give way first: 1e35 has 35 whole digits and
    // keeps only 3 of its 6 decimals. If the whole part does not fit either, the text turns to an
    // exponent instead of losing digits.
    for (auto [code, precision, scale, number, text] : {
             Case{kDouble, 15, 6, 3.14, "       3.140000"},
             {kDouble, 0, 2, 2.5, "2.50"},
             {kDouble, 0, 0, -7.6, "-8"},
             {kDouble, 15, 6, 1e300, "1.0000000000000001E+300"},
             {kDouble, 15, 6, 1e35, "99999999999999996863366107917975552.000"},
             {kFloat, 6, 5, 1e30, "1.00000002E+30"},
             {kFloat, 6, 5, 0x1p57, "144115188075855872"},
             {kFloat, 0, 65535, 0.5, "0.50000000000000000"},
             {kFloat, 40, 5, 3.14, "            3.14000"},
         }) {
        Value const value = make_value(code);
        auto const shape = query_interface<I_ValueApproximate>(value);
        shape->put_Precision(precision);
        shape->put_Scale(scale);
        value->put_Double(number);
        // Printing a clone shows that precision and scale are copied along with the number.
        EXPECT_EQ(value->Clone()->get_String(), text);
    }
    // Integers do not offer this interface, and the query then gives an empty pointer instead of
    // throwing.
    EXPECT_FALSE(query_interface<I_ValueApproximate>(make_value(kLong)));
}

TEST(FloatingValues, CompareExactlyAndPutNaNAfterEverything)
{
    Value const nan = toValue_double(NAN);
    Value const tenth = toValue_double(0.1);
    // The two differ by only 1e-10, so any tolerance in the comparison would show.
    EXPECT_EQ(tenth->Compare(*Value(toValue_double(0.1000000001))), -1);
    EXPECT_EQ(Value(toValue_double(-0.0))->Compare(*Value(toValue_double(0))), 0);
    // Comparing with NaN gives 1 from either side, so the result does not tell which side holds
    // it.
    EXPECT_EQ(nan->Compare(*tenth), 1);
    EXPECT_EQ(tenth->Compare(*nan), 1);
}

TEST(Money, DealsInWholeAmountsExceptThroughLong)
{
    Value_money money;
    // put_Medium takes whole amounts, but put_Long takes a count of 0.0001, so the same 5 means
    // 5.0000 here and 0.0005 below.
    money.put_Medium(5);
    EXPECT_EQ(money.get_String(), "5.0000");
    EXPECT_FALSE(money.get_Boolean());
    money.put_Long(5);
    EXPECT_EQ(money.get_String(), "0.0005");

    struct Case {
        double amount;
        int32_t count;
        int64_t whole;
    };
    // get_Long returns the count of 0.0001 and get_LLong the amount rounded to a whole number,
    // with halves away from zero: -2.5 gives -25000 and -3.
    for (auto [amount, count, whole] :
         {Case{12.34, 123400, 12}, {0.00005, 1, 0}, {-0.00005, -1, 0}, {-2.5, -25000, -3}, {2.4999, 24999, 2}}) {
        money.put_Double(amount);
        EXPECT_EQ(money.get_Long(), count);
        EXPECT_EQ(money.get_LLong(), whole);
    }
    // Doubles of this size are 0.125 apart, so passing through one would turn .4999 into .5 and
    // round up to 922337203685477.
    money.put_String("922337203685476.4999");
    EXPECT_EQ(money.get_LLong(), 922337203685476);
    EXPECT_EQ(Value_money_null(money).get_String(), "922337203685476.4999");
}

TEST(Money, ReadsAndPrintsPlainDecimalsAsPythonsDecimalRoundsThem)
{
    // Whole parts of up to 16 digits reach past both ends of the range; up to 7 decimals need rounding.
    std::mt19937_64 random(37);
    std::string lines;
    for (int i = 0; i < 2000; ++i) {
        std::string text = i % 2 ? "-" : "";
        // Dividing by a random power of two spreads the sizes; without it nearly every number
        // would have 15 or 16 digits and small amounts would hardly occur.
        text += std::to_string(random() % 10'000'000'000'000'000ull / (1ull << random() % 54));
        if (uint64_t const decimals = random() % 8) {
            // Adding 10000000 and dropping the first digit keeps leading zeros: 42 becomes
            // "0000042".
            std::string const digits = std::to_string(random() % 10'000'000 + 10'000'000).substr(1);
            text += "." + digits.substr(0, decimals);
        }
        // After four decimals, "5" is an exact half and "49999" lies just below one, so the two
        // must round differently. Where there is no decimal point, the endings lengthen the whole
        // part and push more amounts out of range.
        for (char const* const ending : {"", "5", "49999"}) {
            std::string const amount = text + ending;
            Value_money narrow;
            Value_money wide;
            narrow.put_String(amount.c_str(), nullptr);
            wide.put_String(String(amount).c_str(), nullptr);
            // Python sees only the narrow result, so the UTF-16 one is compared with it here.
            EXPECT_EQ(wide.get_String(), narrow.get_String()) << amount;
            lines += amount + '\t' + std::string(narrow.get_String().bytes()) + '\n';
        }
    }

    // Prints each line whose text is not the amount that Python rounds halves away from zero, within the range.
    char const* const script = R"(import decimal, re, sys
decimal.getcontext().prec = 60
low, high = decimal.Decimal('-922337203685477.5808'), decimal.Decimal('922337203685477.5807')
for line in open(sys.argv[1]):
    text, printed = line.rstrip('\n').split('\t')
    amount = decimal.Decimal(text).quantize(decimal.Decimal('0.0001'), rounding=decimal.ROUND_HALF_UP)
    expected = min(max(amount, low), high)
    if not re.fullmatch(r'-?(0|[1-9][0-9]*)\.[0-9]{4}', printed) or decimal.Decimal(printed) != expected:
        print(line, end='')
)";
    test::TemporaryFolder const folder;
    // Python's ROUND_HALF_UP rounds halves away from zero for negative amounts too. The script
    // rounds before it limits the amount to the range, and it also rejects leading zeros,
    // exponents and any number of decimals other than four.
    EXPECT_EQ(test::ChildProcess({test::python(), "-c", script, folder.write("amounts.txt", lines)}).finish(), "");
}

} // namespace
} // namespace xeb
