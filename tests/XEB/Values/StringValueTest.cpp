/*
 * Checks the text values: `Value_string`, which has a fixed capacity, and the text kind, which
 * sizes its buffer to the text. Both hold UTF-16 with a terminator, and capacities in characters
 * turn into bytes as 2 * (characters + 1). A remote value instead keeps 8-bit text as the bytes it
 * was given until something stores UTF-16 in it. The tests cover cutting, numbers, booleans,
 * converters, comparison and counting, and then the way text buffers grow and shrink.
 */
#include "XEB/publ/Core/I_Converter.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueConversion.h"
#include "XEB/publ/Values/Value_text_null.h"
#include "tests/XEB/Values/ValueTesting.h"

#include <cstring>
#include <memory>

namespace xeb {
namespace {

using namespace std::string_view_literals;
using test::Value;

String Letters(int32_t count)
{
    return String(count, u'x', count);
}

TEST(StringValue, CutsTextAtItsCapacity)
{
    // This string has room for 20 characters: 40 bytes of storage, and 42 allocated with the
    // terminator.
    Value const value = test::make_value(TypeCode::kString);
    value->put_String(Letters(25));
    EXPECT_EQ(value->get_String(), Letters(20));
    EXPECT_EQ(value->get_Allocated(), 42u);
    EXPECT_EQ(value->get_StorageSize(), 40u);
    EXPECT_EQ(std::string_view(value->end(), 2), "\0\0"sv);

    Value const varChar = test::make_value(TypeCode::kVarChar);
    EXPECT_EQ(varChar->get_Type(), TypeCode::kString);
    EXPECT_EQ(varChar->get_MaxChars(), 2044u);

    Value_string two(2);
    // The second character needs two UTF-16 units and there is room for one more, so it is dropped
    // whole and no half of a surrogate pair remains.
    two.put_String("a\U0001F600", nullptr);
    EXPECT_EQ(two.get_String(), "a") << "8-bit text is cut between characters";
}

TEST(StringValue, WithoutRoomStaysEmpty)
{
    // Two bytes hold just the terminator, and 0 or 1 not even that. Each call below has to cope
    // with such a buffer, including those that look for the end or change letters in place.
    for (uint32_t const allocation : {0, 1, 2}) {
        Value_string value;
        value.put_Allocated(allocation);
        EXPECT_EQ(value.get_MaxChars(), 0u);
        EXPECT_EQ(value.get_StorageSize(), 0u);
        value.put_String(u"wide", nullptr);
        value.put_String("narrow", nullptr);
        value.put_Long(12);
        value.CopyFromIndex("\2a", false);
        value.Init();
        value.Increment();
        value.LocateEnd();
        EXPECT_EQ(value.get_String(), "");
        EXPECT_EQ(value.get_Long(), 0);
        EXPECT_EQ(value.Compare(value), 0);
    }
}

TEST(StringValue, PrintsAndParsesNumbers)
{
    Value_string value(20);
    value.put_Double(1e20);
    EXPECT_EQ(value.get_String(), "1E+20");
    // The largest value has 20 digits and so exactly fills the capacity.
    value.put_ULLong(UINT64_MAX);
    EXPECT_EQ(value.get_ULLong(), UINT64_MAX);

    Value_string one(1);
    one.put_Short(987);
    // A number that does not fit is cut like any other text, so the value then reads as 9.
    EXPECT_EQ(one.get_String(), "9");

    struct Case {
        char const* text;
        int32_t number;
        uint8_t byte;
        bool flag;
    };
    for (bool const remote : {false, true}) {
        value.put_IsRemote(remote);
        // Parsing stops at the first character that does not belong to the number, so "12abc"
        // gives 12. A byte keeps the low eight bits: -300 + 512 = 212. The flag is not a test for
        // nonzero, since -300 gives false, and "True!" counts as 1 for a long but as 0 for a byte.
        // A remote value must parse its bytes to the same results.
        for (auto const [text, number, byte, flag] :
             {Case{"True!", 1, 0, true}, {"12abc", 12, 12, true}, {"-300", -300, 212, false}, {"yes", 0, 0, false}}) {
            value.put_String(text, nullptr);
            EXPECT_EQ(value.get_Long(), number) << text;
            EXPECT_EQ(value.get_Double(), number) << text;
            EXPECT_EQ(value.get_Byte(), byte) << text;
            EXPECT_EQ(value.get_Boolean(), flag) << text;
        }
    }
}

TEST(StringValue, TakesABooleanOnlyWithRoomForTwoCharacters)
{
    struct Case {
        Value target;
        char const* text;
    };
    Value const nullable = internal::CreateValue_String(kValueNullable, 1, nullptr);
    for (bool const flag : {true, false}) {
        Value const boolean = toValue_bool(flag);
        char const* const digit = flag ? "1" : "0";
        for (bool const converted : {false, true}) {
            // One digit is stored, yet a capacity of 1 is not enough and leaves the text empty.
            // Empty is not null, even for the nullable target.
            for (auto const& [target, text] : {Case{new Value_string(0), ""},
                                               {new Value_string(1), ""},
                                               {nullable, ""},
                                               {new Value_string(2), digit},
                                               {new Value_string(20), digit},
                                               {test::make_value(TypeCode::kText), digit}}) {
                SCOPED_TRACE(testing::Message() << flag << (converted ? " converted into " : " put into ")
                                                << target->get_MaxChars() << " characters");
                // The old text must be gone afterwards, also where the boolean does not fit.
                target->put_String("before", nullptr);
                if (converted)
                    target->Assign(*boolean);
                else
                    target->put_Boolean(flag);
                EXPECT_EQ(target->get_String(), text);
                EXPECT_EQ(target->get_ByteLength(), 2 * std::strlen(text));
                EXPECT_FALSE(target->get_IsNull());
            }
        }
    }
}

TEST(StringValue, RemoteValueKeepsBytesUntilItIsGivenUTF16)
{
    Value_string value(4);
    value.put_IsRemote(true);
    char bytes[10];
    // The second pass also shows that a value which has held UTF-16 goes back to keeping bytes.
    for (bool const asNumber : {false, true}) {
        value.put_String("caf\xE9", nullptr);
        EXPECT_TRUE(value.get_IsSingleByte());
        EXPECT_EQ(std::string_view(bytes, value.get_String(bytes, 9)), "caf\xE9");

        asNumber ? value.put_Long(12) : value.put_String(u"12", nullptr);
        EXPECT_FALSE(value.get_IsSingleByte());
        EXPECT_EQ(value.get_String(), "12");
        // A remote value does not convert its UTF-16 to bytes; the null result tells the caller
        // so.
        EXPECT_EQ(value.get_String(bytes, 9), nullptr);
    }

    value.put_String("abc", nullptr);
    for (Value const& local : {test::make_value(TypeCode::kString), test::make_value(TypeCode::kText)}) {
        local->Assign(value);
        // A local target widens the bytes while it is assigned, so its buffer holds UTF-16 units.
        EXPECT_EQ(AsUnits(BytesOf(*local)), u"abc");
    }
}

TEST(StringValue, ConvertsThroughAGivenConverter)
{
    std::unique_ptr<I_Converter> const latin1(CreateConverter("ISO-8859-1"));
    Value_string value(8);
    value.put_String("caf\xE9", nullptr, latin1.get());
    EXPECT_EQ(value.get_String(), u"caf\u00E9");

    char bytes[8];
    EXPECT_EQ(std::string_view(bytes, value.get_String(bytes, 5, latin1.get())), "caf\xE9");
    // Without a converter the bytes are UTF-8, where the last letter takes two. With "caf" that
    // makes 5, over the limit of 4, so the letter is left out whole.
    EXPECT_EQ(std::string_view(bytes, value.get_String(bytes, 4)), "caf");

    Value_string_null encoded(8);
    // The target now stores encoded bytes, four of them here, in place of UTF-16.
    encoded.DoAssignFromUTF16(value, latin1.get());
    EXPECT_EQ(BytesOf(encoded), "caf\xE9");

    Value_text_null text;
    value.put_String(u"\u65E5\u672C", nullptr);
    // Two characters grow from 4 bytes in UTF-16 to 6 in UTF-8, so the source's size is no measure
    // for the buffer.
    text.DoAssignFromUTF16(value, GetConverter_UTF8());
    EXPECT_EQ(BytesOf(text), "\u65E5\u672C");
}

TEST(StringValue, CollatesUnlessItComparesInBinary)
{
    // Compares with the type that the value was made with (`own`) and the one passed to the call
    // (`asked`). Collation needs both to be `NatureCompare`; if either is binary, the shorter text
    // comes first, and texts of equal length go by code unit.
    auto const order = [](char const* left, char const* right, COMPARE_TYPE own, COMPARE_TYPE asked) {
        Value_string value(8, nullptr, own);
        value.put_String(left);
        return value.Compare(*test::make_value(TypeCode::kString, right), asked);
    };
    using enum COMPARE_TYPE;
    EXPECT_GT(order("b", "aa", NatureCompare, NatureCompare), 0);
    EXPECT_LT(order("\u00E9", "Z", NatureCompare, NatureCompare), 0);
    EXPECT_LT(order("b", "aa", NatureCompare, BinaryCompare), 0);
    EXPECT_GT(order("\u00E9", "Z", BinaryCompare, NatureCompare), 0);
}

TEST(StringValue, ImageEnlargesTheBufferAndIsNeverNull)
{
    Value_string_null value(1);
    // An image starts with its length in four bytes. A length of zero means an empty text, not
    // null.
    value.FromBinaryRepresentation("\0\0\0\0");
    EXPECT_FALSE(value.get_IsNull());
    // The length is octal 12, that is 10 bytes or five characters. The buffer grows from one
    // character to 10 + 2 bytes.
    value.FromBinaryRepresentation("\12\0\0\0a\0b\0c\0d\0e\0");
    EXPECT_EQ(value.get_String(), "abcde");
    EXPECT_EQ(value.get_Allocated(), 12u);
}

TEST(StringValue, CountsInLetters)
{
    Value_string value(4);
    value.Init();
    EXPECT_EQ(value.get_String(), "aa");
    // The first letter is the one that counts fastest, so "ab" is followed by "bb". After "zz" the
    // count starts again.
    for (auto const& [before, after] : {std::pair{"ab", "bb"}, {"zz", "aa"}}) {
        value.put_String(before);
        value.Increment();
        EXPECT_EQ(value.get_String(), after);
    }
}

TEST(TextValue, ReallocatesOnlyOutsideItsWindow)
{
    Value const text = test::make_value(TypeCode::kText);
    EXPECT_EQ(text->get_MaxChars(), 128u);
    // The order of the rows matters, as each starts from the buffer that the one before left. Of
    // the 602 bytes for 300 characters, 150 characters need 302, just over half, and the buffer
    // stays; 149 need 300, and a new one of exactly that size replaces it.
    for (auto const& [chars, allocated] :
         {std::pair{300, 602u}, {200, 602u}, {150, 602u}, {149, 300u}, {10, 22u}, {0, 2u}}) {
        String const letters = Letters(chars);
        bool const stays = text->get_Allocated() == allocated;
        char const* const before = text->begin();
        text->put_String(letters);
        EXPECT_EQ(text->get_Allocated(), allocated) << chars;
        EXPECT_EQ(text->begin() == before, stays) << chars;
        EXPECT_EQ(text->get_String(), letters);
    }
    text->put_Long(5);
    // A number gets room for 11 characters and the terminator, enough for "-2147483648", not just
    // for the one digit.
    EXPECT_EQ(text->get_Allocated(), 24u);
    text->put_Boolean(true);
    EXPECT_EQ(text->get_String(), "1");
}

TEST(TextValue, TakesItsSizeFromTheConvertedText)
{
    Value const variant = test::make_value(TypeCode::kVariant);
    variant->Assign(*Value(toValue_text(Letters(500))));
    Value const binary = test::make_value(TypeCode::kVarBinary);
    binary->put_String("\u00E9t\u00E9", nullptr);
    Value const number = toValue_llong(INT64_MIN);

    for (auto const& [source, expected] :
         {std::pair{variant, Letters(500)}, {binary, u"\u00E9t\u00E9"}, {number, "-9223372036854775808"}}) {
        Value const text = test::make_value(TypeCode::kText);
        text->Assign(*source);
        EXPECT_EQ(text->get_String(), expected);
        // The buffer fits the converted text exactly. The binary source shows why its own size
        // will not do: 5 bytes of UTF-8 become three characters.
        EXPECT_EQ(text->get_MaxChars(), text->get_Length());
    }
}

TEST(TextValue, CanBeGivenItsOwnText)
{
    Value_text_null text;
    text.put_String(Letters(100) + "end");
    text.Assign(text);
    // The source lies inside the buffer that is being replaced. Going from 103 characters to 3
    // calls for a smaller buffer, so the old one must last until the text is copied.
    text.put_String(reinterpret_cast<char16_t const*>(text.begin()) + 100, nullptr);
    EXPECT_EQ(text.get_String(), "end");

    text.Assign(*test::make_value(TypeCode::kArray));
    EXPECT_EQ(text.get_String(), "end") << "an array does not convert";
}

} // namespace
} // namespace xeb
