/*
 * Checks conversions between kinds of values at three levels: the cell that get_Convertor finds
 * for a pair of type codes, ConvertValue into an existing or a new value, and Assign on the
 * target. HasCell states by group which pairs have a cell, and MakeSource and MakeStoredAs supply
 * values to run them. Much of the rest is about room: apart from decoded bytes, a cell stays
 * within an existing text, while Assign on a TEXT value and the making of a new value provide for
 * the whole. SmartCompare is tested last, on pairs of different kinds.
 */
#include "XEB/publ/Values/I_ValueApproximate.h"
#include "XEB/publ/Values/I_ValueArray.h"
#include "XEB/publ/Values/I_ValueVariant.h"
#include "XEB/publ/Values/SmartCompare.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueConversion.h"
#include "XEB/publ/Values/Value_Numeric.h"
#include "XEB/publ/Values/Value_text_null.h"
#include "tests/XEB/Values/TestEnumType.h"
#include "tests/XEB/Values/ValueTesting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

namespace xeb {
namespace {

using namespace TypeCode;
using test::make_value;
using test::Value;

bool IsAmong(uint32_t code, std::initializer_list<uint32_t> codes)
{
    return std::ranges::find(codes, code) != codes.end();
}

bool IsTemporal(uint32_t code)
{
    return IsAmong(code, {16, 17, 18});
}

bool IsNumber(uint32_t code)
{
    return (code >= 1 && code <= 13) || code == 15 || (code >= 28 && code <= 34);
}

bool HasCell(uint32_t source, uint32_t target)
{
    bool const isText = IsAmong(target, {19, 20, 24});
    // These targets are open to each source group except 37 and 39, which have rules of their own
    // below. A source in no group has no cell at all.
    bool const isCommon = IsNumber(target) || IsTemporal(target) || isText;
    if (IsNumber(source))
        return isCommon || target == 37;
    if (IsTemporal(source) || source == 38)
        return isCommon;
    if (IsAmong(source, {19, 20, 24, 40}))
        return isCommon || IsAmong(target, {37, 40});
    if (IsAmong(source, {21, 22}))
        return isCommon || IsAmong(target, {21, 22});
    if (source == 37)
        return IsNumber(target) || isText || IsAmong(target, {14, 37});
    return source == 39 && target == 39;
}

/// An empty value that is stored as the converters expect of `code`.
Value MakeStoredAs(uint32_t code)
{
    if (Value const value = make_value(code))
        return value;
    // Codes for which make_value gives nothing are represented by a value of matching storage: an
    // enum by a ULong, LDouble and Decimal by a Double, the others by a ULLong.
    return make_value(code == kEnum ? kULong : IsAmong(code, {kLDouble, kDecimal}) ? kDouble : kULLong);
}

/// A value for `code` that stands for 2, or for 1 where that is all it can hold.
Value MakeSource(uint32_t code)
{
    Value const value = MakeStoredAs(code);
    if (auto const array = query_interface<I_ValueArray>(value)) {
        array->put_ItemsType(kLong);
        array->put_DimSize(1);
        array->put_ValueAt(1, toValue_long(2));
    } else if (IsTemporal(code) || IsAmong(code, {kBoolean, kVariant})) {
        // Text would not do here: the pair test below expects "2" to be refused as a date and to
        // read as a false Boolean. Assigning the number 2 gives each of these kinds a usable
        // value.
        value->Assign(*Value(toValue_long(2)));
    } else {
        value->put_String("2");
    }
    return value;
}

/// The number that a converted value stands for.
double NumberIn(I_Value const& value)
{
    // Temporals yield their number through get_LLong, and binary values hold digits that have to
    // be parsed.
    if (IsTemporal(value.get_Type()))
        return static_cast<double>(value.get_LLong());
    return value.get_Category() == VALUE_CATEGORY::Binary ? value.get_String().parseDouble() : value.get_Double();
}

TEST(Conversion, ConvertsOrRefusesEveryPairOfCodes)
{
    for (uint32_t sourceCode = 0; sourceCode < kStandardCount; ++sourceCode) {
        for (uint32_t targetCode = 0; targetCode < kStandardCount; ++targetCode) {
            SCOPED_TRACE(testing::Message() << sourceCode << " to " << targetCode);
            // The cells have to match HasCell in both directions, so one added or removed without
            // a change there fails.
            ASSERT_EQ(TypeConverter(sourceCode, targetCode).IsGood(), HasCell(sourceCode, targetCode));
            if (targetCode == kVariant)
                continue;

            Value const source = MakeSource(sourceCode);
            Value const target = MakeStoredAs(targetCode);
            // Kept to show that a refused pair leaves the target's bytes alone.
            std::string const before(target->begin(), target->end());
            bool converted = false;
            auto const error = test::thrown_code(
                [&] { converted = ConvertValue(sourceCode, targetCode, source.get(), target.get()); });

            // The text "2" is no date, so these sources raise a format error for the two targets
            // with a date; for a Time it passes.
            bool const readsText = IsAmong(sourceCode, {19, 20, 21, 22, 24, 40});
            if (readsText && IsAmong(targetCode, {kDate, kDateTime})) {
                EXPECT_EQ(error, targetCode == kDate ? ErrorCode::kDateFormat : ErrorCode::kDateTimeFormat);
                continue;
            }
            EXPECT_EQ(error, std::nullopt);
            // ConvertValue unwraps a variant, so the result follows the row of the Long that
            // MakeSource put in it and not the variant's own row.
            ASSERT_EQ(converted, HasCell(sourceCode == kVariant ? kLong : sourceCode, targetCode));

            // Left out are pairs whose result is no plain 2: the content of a date or time, an
            // array, and a time read from text.
            bool const isPlainNumber =
                !IsTemporal(sourceCode) && targetCode != kArray && !(readsText && targetCode == kTime);
            if (!converted) {
                EXPECT_EQ(std::string(target->begin(), target->end()), before);
            } else if (targetCode == kBoolean) {
                EXPECT_EQ(target->get_Boolean(), !readsText);
            } else if (isPlainNumber) {
                EXPECT_EQ(NumberIn(*target), sourceCode == kBoolean ? 1 : 2);
            }
        }
    }
    // Codes without a row or column give a null convertor.
    EXPECT_FALSE(get_Convertor(kLong, kCompound));
    EXPECT_FALSE(get_Convertor(kInvalid, kLong));
}

TEST(Conversion, MakesOrComparesWithAValueOfEveryCode)
{
    for (uint32_t sourceCode = 0; sourceCode < kStandardCount; ++sourceCode) {
        for (uint32_t targetCode = 0; targetCode < kStandardCount; ++targetCode) {
            SCOPED_TRACE(testing::Message() << sourceCode << " to " << targetCode);
            Value const source = MakeSource(sourceCode);
            Value const other = MakeSource(targetCode);
            auto const error = test::thrown_code<xValueError>([&] {
                // A new value is made for each code that CreateValue knows, even if the pair has
                // no cell, as from an array to a Long.
                EXPECT_EQ(!ConvertValue(*source, targetCode), !Value(internal::CreateValue(targetCode)));
                EXPECT_EQ(SmartCompare(source, other) == 0, SmartCompare(other, source) == 0);
            });
            // Just pairs with a date or time may raise, since "2" does not parse as a date; the
            // rest must get through both checks.
            EXPECT_TRUE(!error || IsTemporal(sourceCode) || IsTemporal(targetCode)) << *error;
        }
    }
}

TEST(Conversion, FollowsTheRulesOfEachGroup)
{
    struct Case {
        uint32_t sourceCode;
        char const* source;
        uint32_t targetCode;
        char const* expected;
    };
    // Integers keep their low bits: 65537 is 0x10001 and gives 1 as a Short, and -1 fills all 64
    // bits. A Boolean instead asks whether the number is zero, so 256 is true though its low byte
    // is 0. Floating numbers are cut towards zero, -2.9 to -2, while Money is rounded, -2.5 to -3.
    for (auto [sourceCode, source, targetCode, expected] : {
             Case{kLong, "-1", kULLong, "18446744073709551615"},
             {kULong, "4294967295", kLLong, "4294967295"},
             {kLong, "65537", kShort, "1"},
             {kLong, "256", kBoolean, "1"},
             {kShort, "-2", kString, "-2"},
             {kLong, "5", kMoney, "5.0000"},
             {kDouble, "-2.9", kLong, "-2"},
             {kDouble, "3e9", kULong, "3000000000"},
             {kDouble, "1234567", kString, "1.23457E+06"},
             {kDouble, "0.12345", kMoney, "0.1235"},
             {kMoney, "-2.5", kLong, "-3"},
             {kMoney, "922337203685477.5807", kText, "922337203685477.5807"},
             {kString, "TRUE5", kLong, "1"},
             {kString, "true", kByte, "0"},
             {kString, "yes", kBoolean, "0"},
             {kString, "blue", kEnum8, "blue"},
             {kEnum16, "blue", kString, "3"},
             {kVarBinary, "12345678901234567890", kULLong, "12345678901234567890"},
             {kVarBinary, "10:15:20:250 and on", kTime, "10:15:20:250"},
             {kText, "2024-03-05 10:15", kDateTime, "2024-03-05 10:15:00:000"},
             {kDate, "2024-03-05", kLong, "1036389"},
             {kDate, "2024-03-05", kTime, "00:00:00:000"},
             {kDate, "0024-03-05", kDateTime, "0024-03-05 00:00:00:000"},
             {kTime, "23:15", kDateTime, "0000-00-00 23:15:00:000"},
             {kDateTime, "2024-03-05 23:15", kDate, "2024-03-05"},
             {kDateTime, "2024-03-05 23:15", kTime, "23:15:00:000"},
             {kDateTime, "2024-03-05 23:15", kString, "2024-03-05 23:15:00:"},
         }) {
        // The target has its default size, so the 23 characters of a date with time are cut to 20
        // in a String. The date as a Long is 2024 * 512 + 3 * 32 + 5 = 1036389. An enum gives a
        // text its number, 3 for "blue", but takes a name from a text.
        Value const target = make_value(targetCode, true);
        target->Assign(*make_value(sourceCode, source));
        EXPECT_EQ(target->get_String(), expected) << source;
    }
}

TEST(Conversion, TruncatesAFloatingNumberBeyondItsTargetAsTheProcessorDoes)
{
    // Targets in order: BOOLEAN, BYTE, SHORT, USHORT, LONG, ULONG, LLONG, ULLONG. The narrow and signed 32-bit
    // targets go through a 32-bit integer, ULONG through a 64-bit one, and ULLONG takes 2^63 up whole; what lies beyond
    // the conversion gives its lowest number.
    constexpr std::array<uint32_t, 8> kTargets = {kBoolean, kByte, kShort, kUShort, kLong, kULong, kLLong, kULLong};
    // The lowest 32-bit number, 0x80000000, has zeros in its low 8 and 16 bits, and the lowest
    // 64-bit one has zeros in its low 32 bits, hence the 0 for BYTE, SHORT, USHORT and ULONG.
    // BOOLEAN is 1 because the number is not zero, which holds for a NaN too.
    constexpr char const* kLowest = "1 0 0 0 -2147483648 0 -9223372036854775808 9223372036854775808";
    struct Case {
        double number;
        char const* expected;
    };
    // 70000.5 shows the narrowing: 70000 is 0x11170, so BYTE gets 0x70 = 112 and SHORT 0x1170 =
    // 4464. At 2^31 the 32-bit path gives its lowest number while ULONG, going through 64 bits,
    // still gets 2147483648; at 2^32 its low 32 bits are 0.
    for (auto const [number, expected] : {
             Case{std::nan(""), kLowest},
             {HUGE_VAL, kLowest},
             {-HUGE_VAL, kLowest},
             {-0x1p63 - 0x1p11, kLowest},
             {0x1p64, kLowest},
             {0x1p63, "1 0 0 0 -2147483648 0 -9223372036854775808 9223372036854775808"},
             {0x1p63 + 0x1p40, "1 0 0 0 -2147483648 0 -9223372036854775808 9223373136366403584"},
             {-0x1p63, "1 0 0 0 -2147483648 0 -9223372036854775808 9223372036854775808"},
             {0x1p32, "1 0 0 0 -2147483648 0 4294967296 4294967296"},
             {0x1p31, "1 0 0 0 -2147483648 2147483648 2147483648 2147483648"},
             {-0x1p31, "1 0 0 0 -2147483648 2147483648 -2147483648 18446744071562067968"},
             {70000.5, "1 112 4464 4464 70000 70000 70000 70000"},
             {-1.0, "1 255 -1 65535 -1 4294967295 -1 18446744073709551615"},
             {-2.9, "1 254 -2 65534 -2 4294967294 -2 18446744073709551614"},
             {-0.0, "0 0 0 0 0 0 0 0"},
         }) {
        // A float gives the same results: 2^63 + 2^40 just fits its 24-bit mantissa, and -2^63 -
        // 2^11 is rounded to -2^63, whose numbers are those of kLowest.
        for (uint32_t const sourceCode : {kDouble, kFloat}) {
            Value const source = make_value(sourceCode);
            source->put_Double(number);
            std::string converted;
            for (uint32_t const targetCode : kTargets) {
                Value const target = make_value(targetCode);
                target->Assign(*source);
                converted += (converted.empty() ? "" : " ") + std::string(target->get_String().getBufferUtf8());
            }
            EXPECT_EQ(converted, expected) << number << " from " << sourceCode;
            // The value's own accessors give the same numbers.
            std::string const accessors =
                std::to_string(source->get_LLong()) + " " + std::to_string(source->get_ULLong());
            // This holds because kTargets ends with LLONG and ULLONG, in the order of the two
            // accessors.
            EXPECT_TRUE(converted.ends_with(" " + accessors)) << accessors;
        }
    }
}

TEST(Conversion, KeepsTheOtherHalfOfADateTime)
{
    Value const moment = make_value(kDateTime, "2024-03-05 10:15");
    // A date carries no time, so the 10:15 survives; a date assigned to a null DateTime gets 00:00
    // instead.
    moment->Assign(*make_value(kDate, "1999-12-31"));
    EXPECT_EQ(moment->get_String(), "1999-12-31 10:15:00:000");
    moment->Assign(*make_value(kTime, "23:59"));
    EXPECT_EQ(moment->get_String(), "1999-12-31 23:59:00:000");
}

TEST(Conversion, SizesANewValueForItsSource)
{
    Value const moment = make_value(kDateTime, "2024-03-05 10:15");
    // The new String has room for all 23 characters, where one of default size would cut the text
    // at 20.
    EXPECT_EQ(ConvertValue(*moment, kString)->get_String(), "2024-03-05 10:15:00:000");
    // 11 is the length of -2147483648, the longest Long, and not of the "5" at hand. An array has
    // no cell to a text and so falls to the default of 20.
    EXPECT_EQ(ConvertValue(*make_value(kLong, "5"), kString)->get_MaxChars(), 11u);
    EXPECT_EQ(ConvertValue(*MakeSource(kArray), kString)->get_MaxChars(), 20u);

    char const longText[] = "a text of more than twenty characters";
    Value const variant = ConvertValue(*make_value(kText, longText), kVariant);
    EXPECT_EQ(ConvertValue(*variant, kString)->get_String(), longText);

    // An existing String of one character keeps its size, so the 6 is lost.
    Value const narrow = internal::CreateValue_String(0, 1, nullptr);
    narrow->Assign(*make_value(kLong, "56"));
    EXPECT_EQ(narrow->get_String(), "5");
}

TEST(Conversion, GivesANewValueTheDefaultsOfItsKindForADateTimeOrVariantThatItDoesNotShow)
{
    char const bytes[] = "thirty bytes of a binary value";
    // Leaves out the terminator, which gives 30.
    uint32_t capacity = sizeof bytes - 1;
    Value const binary = internal::CreateValue(kVarBinary, 0, &capacity);
    binary->put_String(bytes);
    Value const variantOfBytes = ConvertValue(*binary, kVariant);
    struct Case {
        Value source;
        uint32_t targetCode;
        uint32_t size; ///< The precision of a floating value, the capacity of a binary one.
    };
    // A source that does not tell its size leaves the new value its default: a precision of 15 for
    // a Double and 6 for a Float, 20 bytes for a binary. The variant with a Long falls in this
    // group; the one with bytes gives its 30 to a binary target.
    for (auto const& [source, targetCode, size] : {
             Case{make_value(kDate, "2024-03-05"), kDouble, 15},
             {make_value(kTime, "10:15"), kFloat, 6},
             {make_value(kDateTime, "2024-03-05 10:15"), kDouble, 15},
             {ConvertValue(*make_value(kLong, "5"), kVariant), kFloat, 6},
             {make_value(kDate, "2024-03-05"), kVarBinary, 20},
             {make_value(kDateTime, "2024-03-05 10:15"), kFixedBinary, 20},
             // Numbers give their most characters, texts and bytes their length, and a variant the bytes it holds.
             {make_value(kLong, "5"), kDouble, 11},
             {make_value(kString, "abc"), kFloat, 3},
             {variantOfBytes, kVarBinary, capacity},
         }) {
        SCOPED_TRACE(testing::Message() << source->get_Type() << " to " << targetCode);
        Value const made = ConvertValue(*source, targetCode);
        // Floating values answer to I_ValueApproximate; binary ones do not and are measured by
        // their capacity.
        if (auto const shape = query_interface<I_ValueApproximate>(made))
            EXPECT_EQ(shape->get_Precision(), size);
        else
            EXPECT_EQ(made->get_Allocated(), size);
    }
    EXPECT_EQ(ConvertValue(*variantOfBytes, kVarBinary)->get_String(), bytes);

    // A text takes the whole text of a date or time all the same.
    for (uint32_t const targetCode : {kString, kVarChar, kText})
        EXPECT_EQ(ConvertValue(*make_value(kDateTime, "2024-03-05 10:15"), targetCode)->get_String(),
                  "2024-03-05 10:15:00:000")
            << targetCode;
}

TEST(Conversion, GivesABooleanToATextWithinItsRoomWhereTheTextsOwnSettersGrowIt)
{
    auto const sized = [](uint32_t code, uint32_t chars) {
        if (code != kText)
            return Value(internal::CreateValue_String(0, static_cast<int32_t>(chars), nullptr));
        Value const text = make_value(kText);
        dynamic_cast<Value_text_null&>(*text).ResizeChars(chars);
        return text;
    };
    struct Case {
        uint32_t code;
        uint32_t chars;
        bool fits;
    };
    using Road = void (*)(I_Value const*, I_Value*);
    // ConvertValue and the bare cell have to agree on what fits.
    Road const roads[] = {
        [](I_Value const* source, I_Value* target) { EXPECT_TRUE(ConvertValue(source, target)); },
        [](I_Value const* source, I_Value* target) { get_Convertor(kBoolean, target->get_Type())(source, target); }};
    for (bool const flag : {true, false}) {
        Value const boolean = toValue_bool(flag);
        char const* const digit = flag ? "1" : "0";
        for (Road const road : roads) {
            // The digit is stored when there is room for two characters and left out at one, which
            // leaves an empty text. It is not cut to fit as longer texts are, and the room stays
            // as it was either way.
            for (auto const [code, chars, fits] : {Case{kText, 0, false},
                                                   {kText, 1, false},
                                                   {kText, 2, true},
                                                   {kText, 128, true},
                                                   {kString, 1, false},
                                                   {kString, 2, true}}) {
                SCOPED_TRACE(testing::Message() << flag << " into " << code << " of " << chars << " characters");
                Value const target = sized(code, chars);
                uint32_t const allocated = target->get_Allocated();
                road(boolean.get(), target.get());
                EXPECT_EQ(target->get_String(), fits ? digit : "");
                EXPECT_EQ(target->get_ByteLength(), fits ? 2u : 0u);
                EXPECT_EQ(target->get_Allocated(), allocated);
            }
        }

        // A TEXT value's own setters make room for a Boolean first.
        for (bool const assigned : {false, true}) {
            // Starting without any room, both ways grow the text to 16 bytes.
            Value const text = sized(kText, 0);
            if (assigned)
                text->Assign(*boolean);
            else
                text->put_Boolean(flag);
            EXPECT_EQ(text->get_String(), digit) << assigned;
            EXPECT_EQ(text->get_Allocated(), 16u) << assigned;
        }
    }
}

TEST(Conversion, CutsTheTextOfANumberOrDateAtTheRoomOfATextTargetWhereATextValueMakesRoomForIt)
{
    struct Case {
        uint32_t code;
        char const* text;
        uint32_t textBytes; ///< What a TEXT value assigned the value makes room for.
    };
    // The room for a number depends on its kind and not on the text at hand: a Long gets 24 bytes,
    // that is 11 characters and a terminator at 2 bytes each, although "-12345" would need 14.
    for (auto const [code, text, textBytes] : {Case{kLong, "-12345", 24},
                                               {kDouble, "1234567", 82},
                                               {kEnum8, "blue", 12},
                                               {kDate, "2024-03-05", 24},
                                               {kDateTime, "2024-03-05 10:15", 50}}) {
        Value const source = make_value(code, text);
        // A new String is sized for its source, so this is the uncut text to measure against.
        String const whole = Value(ConvertValue(*source, kString))->get_String();
        for (uint32_t const targetCode : {kString, kText}) {
            for (bool const throughTheCell : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << code << " into " << targetCode << (throughTheCell ? " by its cell" : ""));
                Value const target =
                    targetCode == kText ? make_value(kText) : Value(internal::CreateValue_String(0, 3, nullptr));
                if (targetCode == kText)
                    dynamic_cast<Value_text_null&>(*target).ResizeChars(3);
                if (throughTheCell)
                    get_Convertor(code, targetCode)(source.get(), target.get());
                else
                    EXPECT_TRUE(ConvertValue(source.get(), target.get()));
                // 3 characters and a terminator make 8 bytes, which neither way enlarges: "-12345"
                // ends up as "-12".
                EXPECT_EQ(target->get_String(), whole.left(3));
                EXPECT_EQ(target->get_Allocated(), 8u);
            }
        }

        Value const assigned = make_value(kText);
        dynamic_cast<Value_text_null&>(*assigned).ResizeChars(0);
        assigned->Assign(*source);
        EXPECT_EQ(assigned->get_String(), whole) << code;
        EXPECT_EQ(assigned->get_Allocated(), textBytes) << code;
    }
}

TEST(Conversion, CutsATextSourceAtTheRoomOfATextTargetWhereATextValueMakesRoomForIt)
{
    struct Case {
        uint32_t code;
        char const* text;
        bool isDecoded; ///< Bytes decoded in the target's I/O encoding go through its own 8-bit setter.
    };
    for (auto const [code, text, isDecoded] : {Case{kString, "abcdef", false},
                                               {kText, "abcdef", false},
                                               {kJSON, "[1,2]", false},
                                               {kVariant, "abcdef", false},
                                               {kFixedBinary, "abcdef", true},
                                               {kVarBinary, "abcdef", true}}) {
        Value const source =
            code == kVariant ? ConvertValue(*make_value(kText, text), kVariant) : make_value(code, text);
        String const whole = text;
        for (bool const throughTheCell : {false, true}) {
            if (throughTheCell && code == kVariant)
                continue; // Only the bare conversion unwraps a variant.
            SCOPED_TRACE(testing::Message() << code << (throughTheCell ? " by its cell" : ""));
            Value const target = make_value(kText);
            dynamic_cast<Value_text_null&>(*target).ResizeChars(3);
            if (throughTheCell)
                get_Convertor(code, kText)(source.get(), target.get());
            else
                EXPECT_TRUE(ConvertValue(source.get(), target.get()));
            // Of "abcdef" a text source leaves "abc", 6 bytes in the 8 allocated. Bytes being
            // decoded enlarge the target to all six characters, 12 bytes, or 14 with the
            // terminator.
            EXPECT_EQ(target->get_String(), isDecoded ? whole : whole.left(3));
            EXPECT_EQ(target->get_ByteLength(), isDecoded ? 2 * whole.length() : 6u);
            EXPECT_EQ(target->get_Allocated(), isDecoded ? 2 * whole.length() + 2 : 8u);
        }

        // A new value of the kind, a TEXT value's `Assign` and its own setter make room for the whole text.
        EXPECT_EQ(ConvertValue(*source, kText)->get_String(), whole) << code;
        Value const assigned = make_value(kText);
        dynamic_cast<Value_text_null&>(*assigned).ResizeChars(3);
        assigned->Assign(*source);
        EXPECT_EQ(assigned->get_String(), whole) << code;
        EXPECT_EQ(assigned->get_Allocated(), 2 * whole.length() + 2) << code;
        assigned->put_String(String(u"a longer text than before"));
        EXPECT_EQ(assigned->get_String(), "a longer text than before") << code;
    }

    // Without an I/O encoding the bytes are taken as UTF-16 units, and cut as a text is.
    auto const localizable = GetLocalizableSys_Shared()->Clone();
    // Set on a clone, so the shared object keeps its encoding.
    localizable->put_IOEncoding("");
    Value const bytes = make_value(kVarBinary, "abcd");
    for (bool const assigned : {false, true}) {
        Value_text_null target(localizable);
        target.ResizeChars(1);
        if (assigned)
            target.Assign(*bytes);
        else
            get_Convertor(kVarBinary, kText)(bytes.get(), &target);
        // Each pair of bytes is one little-endian unit: 0x61 and 0x62 become 0x6261. Room for one
        // character holds just that, whereas Assign first makes room for both units.
        EXPECT_EQ(target.get_String(), String(assigned ? u"\u6261\u6463" : u"\u6261")) << assigned;
    }
}

TEST(Conversion, CarriesTheNullStateAndRemoteFlagToANewValue)
{
    Value const null = make_value(kLong, true);
    null->put_IsRemote(true);
    Value const text = ConvertValue(*null, kString);
    EXPECT_TRUE(text->get_IsNull());
    EXPECT_TRUE(text->get_IsRemote());
    Value const item = ConvertValue(*null, new test::TestEnumType(UINT8_MAX, "green"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->get_IsNull());
    EXPECT_EQ(ConvertValue(*make_value(kLong, "5"), kBLOB)->get_String(), "5");
    // An array gives no enum value at all, whereas ConvertValue with a type code still makes a
    // value for a pair without a cell.
    EXPECT_FALSE(ConvertValue(*MakeSource(kArray), new test::TestEnumType));
}

TEST(Conversion, IntoAnExistingValueLeavesItsNullStateToTheCaller)
{
    for (uint32_t const targetCode : {kString, kText, kLLong}) {
        for (auto const& [sourceCode, text] : {std::pair{kLong, "5"}, {kDate, "2024-03-05"}, {kString, "7"}}) {
            SCOPED_TRACE(testing::Message() << sourceCode << " into " << targetCode);
            Value const source = make_value(sourceCode, text);
            Value const target = make_value(targetCode, true);
            ASSERT_TRUE(target->get_IsNull());
            ASSERT_TRUE(ConvertValue(source.get(), target.get()));
            // The conversion succeeds and yet the target stays null, so a caller has to clear the
            // flag before the result shows.
            EXPECT_TRUE(target->get_IsNull());
            Value const cell = make_value(targetCode, true);
            get_Convertor(sourceCode, targetCode)(source.get(), cell.get());
            EXPECT_TRUE(cell->get_IsNull());

            // The callers that show the value clear it: a new value, and an assignment.
            EXPECT_FALSE(ConvertValue(*source, targetCode)->get_IsNull());
            Value const assigned = make_value(targetCode, true);
            assigned->Assign(*source);
            EXPECT_FALSE(assigned->get_IsNull());
            // Both texts are the same since none of these exceeds the default size of a String.
            EXPECT_EQ(assigned->get_String(), ConvertValue(*source, targetCode)->get_String());
        }
    }
}

TEST(Conversion, WrapsIntoAVariantWhatItAccepts)
{
    Value const variant = make_value(kVariant);
    Value const number = make_value(kLong, "1");
    // The new variant holds nothing to unwrap yet.
    EXPECT_FALSE(ConvertValue(variant.get(), number.get()));

    // Lives on the stack with no smart pointer to it, so a variant that took it over would end up
    // deleting an object that was never allocated.
    Value_Numeric<kShort> const heldByNobody(7);
    EXPECT_TRUE(ConvertValue(&heldByNobody, variant.get()));
    EXPECT_FALSE(ConvertValue(make_value(kEnum8, "red").get(), variant.get()));
    EXPECT_TRUE(ConvertValue(variant.get(), number.get()));
    // Still 7: the refused enum did not replace what the variant held.
    EXPECT_EQ(number->get_Long(), 7);
}

TEST(SmartCompare, OrdersValuesOfDifferentKinds)
{
    struct Case {
        uint32_t leftCode;
        char const* left;
        int32_t order;
        uint32_t rightCode;
        char const* right;
    };
    // Numbers are not forced into one of the two kinds: 9007199254740993 is 2^53 + 1, which a
    // double would round to the 2^53 beside it, and 4294967295 must not meet -1 as the same 32
    // bits. Against a String a number is compared as text, so "10" comes before "9", and "red"
    // before "blue" as an enum gives its number.
    for (auto [leftCode, leftText, order, rightCode, rightText] : {
             Case{kLong, "5", 0, kDouble, "5"},
             {kULong, "4294967295", 1, kLong, "-1"},
             {kFloat, "1.5", 1, kLLong, "1"},
             {kLLong, "9007199254740993", 1, kDouble, "9007199254740992"},
             {kULLong, "18446744073709551615", 1, kLLong, "-1"},
             {kBoolean, "1", -1, kByte, "2"},
             {kMoney, "0.1", 0, kDouble, "0.1"},
             {kMoney, "922337203685477.0001", 1, kLLong, "922337203685477"},
             {kEnum8, "red", -1, kString, "blue"},
             {kEnum8, "green", 0, kEnum16, "green"},
             {kLong, "10", -1, kString, "9"},
             {kDate, "2024-03-05", -1, kDateTime, "2024-03-05 00:00:01"},
             {kDate, "", -1, kMoney, "0"},
             {kLong, "5", -1, kVarBinary, ""},
         }) {
        Value const left = make_value(leftCode, leftText);
        Value const right = make_value(rightCode, rightText);
        // Just the sign matters, and swapping the sides has to turn it around. The value's own
        // Compare gives the same order.
        EXPECT_EQ(std::clamp(SmartCompare(left, right), -1, 1), order) << leftText << " and " << rightText;
        EXPECT_EQ(std::clamp(SmartCompare(right, left), -1, 1), -order) << leftText << " and " << rightText;
        EXPECT_EQ(std::clamp(left->Compare(*right), -1, 1), order) << leftText << " and " << rightText;
    }
    // A null comes before a number, even -1, and two nulls of different kinds are equal.
    EXPECT_EQ(SmartCompare(make_value(kLong, true), make_value(kDouble, "-1")), -1);
    EXPECT_EQ(SmartCompare(make_value(kLong, true), make_value(kString, true)), 0);
}

} // namespace
} // namespace xeb
