/*
 * Checks the index keys of text values, which are a length byte followed by the bytes of the text.
 * Values write such keys, read them back, and compare them with a stored value or with one
 * another. The tests for other storage encodings call `SetupConversionFlag` before they ask
 * `get_NeedsConversion` or compare keys.
 */
#include "XEB/publ/Values/Value_text_null.h"
#include "tests/XEB/Values/ValueTesting.h"

namespace xeb {
namespace {

using namespace std::string_view_literals;
using enum COMPARE_TYPE;

smart_ptr<I_Localizable> StoringIn(char const* encoding)
{
    smart_ptr<I_Localizable> localizable = GetLocalizableSys_Shared()->Clone();
    localizable->put_StorageEncoding(encoding);
    return localizable;
}

TEST(StringKey, CutsLongTexts)
{
    struct Case {
        int32_t chars;
        bool singleByte;
        size_t keySize;
        uint32_t charsReadBack;
    };
    // The length byte counts bytes, not characters, and ends at 255. So 127 UTF-16 characters give
    // 1 + 254 bytes, while 200 fill all 255 and read back as 127, the odd last byte yielding no
    // character. The size does not simply grow with the text: 300 single bytes keep 127, fewer
    // than 255 do.
    for (auto const [chars, singleByte, keySize, charsReadBack] :
         {Case{127, false, 255, 127}, {200, false, 256, 127}, {255, true, 256, 255}, {300, true, 128, 127}}) {
        Value_text_null text;
        text.put_IsRemote(singleByte);
        text.put_String(std::string(chars, 'x').c_str(), nullptr);
        // Text keys are the same in both byte orders, so this one is made swapped and read
        // unswapped below.
        std::string const key = test::key_of(text, true);
        EXPECT_EQ(key.size(), keySize);
        EXPECT_EQ(static_cast<uint8_t>(key[0]), keySize - 1);
        EXPECT_EQ(text.CompareToIndexValue(&text, key.data(), 0, false), 0);

        text.CopyFromIndex(key.data(), false);
        EXPECT_EQ(text.get_Length(), charsReadBack);
        EXPECT_EQ(*text.end(), '\0');
    }

    Value_string small(2);
    // The key holds three characters, the buffer 2 * (2 + 1) = 6 bytes, so the terminator takes
    // the place of `c`.
    small.CopyFromIndex("\6a\0b\0c\0", false);
    EXPECT_EQ(std::string_view(small.begin(), small.get_Allocated()), "a\0b\0\0\0"sv);
}

TEST(StringKey, ComparesWholeOrByAPrefixInEveryStorageForm)
{
    struct Case {
        COMPARE_TYPE type;
        char const* value;
        char const* key;
        uint32_t prefix;
        int order;
    };
    // Whole texts in binary compare by length first: "ab" is above "b". With a prefix of 1, `a`
    // meets `b` and the order turns to -1.
    Case const cases[] = {
        {BinaryCompare, "ab", "b", 0, 1},       {BinaryCompare, "ab", "b", 1, -1},
        {BinaryCompare, "abcd", "abce", 0, -1}, {BinaryCompare, "abc", "abde", 2, 0},
        {NatureCompare, "ab", "B", 0, -1},      {NatureCompare, "\u00E9t\u00E9", "ez", 0, -1},
        {NatureCompare, "abc", "abde", 2, 0},   {NatureCompare, "", "a", 0, -1},
    };
    for (char const* const encoding : {"UTF-16", "ISO-8859-1", "UTF-8"}) {
        auto const localizable = StoringIn(encoding);
        for (auto const [type, valueText, keyText, prefix, order] : cases) {
            SCOPED_TRACE(testing::Message() << encoding << ": " << valueText << " against " << keyText);
            auto const stored = [&](char const* text) {
                auto value = make_smart<Value_string>(10, localizable, type);
                value->put_String(text);
                value->SetupConversionFlag();
                // The value holds UTF-16 up to here and is re-encoded in place, from itself.
                if (value->get_NeedsConversion())
                    value->DoAssignFromUTF16(*value, localizable->get_StorageConverter());
                return value;
            };
            auto const value = stored(valueText);
            std::string const key = test::key_of(*stored(keyText));
            EXPECT_EQ(value->CompareToIndexValue(value.get(), key.data(), prefix, false), order);
            if (prefix == 0) {
                EXPECT_EQ(value->CompareIndexValues(test::key_of(*value).data(), key.data(), false), order);
            }
        }
    }
}

TEST(StringKey, ConvertedLengthsDoNotWrap)
{
    auto const localizable = StoringIn("ISO-8859-1");
    Value_string value(1, localizable, BinaryCompare);
    value.SetupConversionFlag();
    // These 130 characters take 260 bytes in UTF-16. Kept in one byte, that length would wrap to 4
    // and fall below the 6 bytes of "zzz".
    std::string const longer = "\x82" + std::string(0x82, 'a');
    EXPECT_GT(value.CompareIndexValues(longer.data(), "\3zzz", false), 0);
}

TEST(StringKey, SingleByteKeysCollate)
{
    Value_string value(1);
    value.put_IsSingleByte(true);
    // By byte value or by length "abc" would be the greater one; collation puts it first.
    EXPECT_LT(value.CompareIndexValues("\3abc", "\1B", false), 0);
}

TEST(StringKey, OnlyEncodingsOtherThanUTF16NeedConversion)
{
    for (auto const& [encoding, needed] : {std::pair{"utf-16", false}, {"UTF16", false}, {"ISO-8859-1", true}}) {
        auto const localizable = StoringIn(encoding);
        Value_string value(1, localizable);
        value.SetupConversionFlag();
        EXPECT_EQ(value.get_NeedsConversion(), needed) << encoding;
    }
}

} // namespace
} // namespace xeb
