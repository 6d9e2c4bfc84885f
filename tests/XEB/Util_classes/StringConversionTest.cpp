/*
 * Checks conversion between UTF-16 and byte encodings in both directions. Short results live in a
 * buffer inside the conversion object and longer ones elsewhere, so samples grow across that
 * boundary. Results are compared with fixed bytes, uconv and Python. A scripted converter drives
 * the retry and failure paths that real converters rarely take, and further cases fix what
 * lengths, null text and reversed ranges do.
 */
#include "XEB/publ/Util_classes/StringConversion.h"

#include "XEB/publ/Core/I_Localizable.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/Bytes.h"
#include "tests/support/Filter.h"

#include <gmock/gmock.h>

#include <sstream>

namespace xeb {
namespace {

template <class Conversion>
bool IsHeldInside(Conversion const& conversion)
{
    // The subtraction is unsigned, so a pointer below the object wraps to a huge offset and one
    // comparison covers both sides.
    auto const offset = reinterpret_cast<uintptr_t>(conversion.c_str()) - reinterpret_cast<uintptr_t>(&conversion);
    return offset < sizeof conversion;
}

/// Answers with a scripted status and length for each call, and notes the capacities that it is given.
class ScriptedConverter : public I_Converter {
public:
    struct Answer {
        int32_t status;
        int32_t length;
    };

    explicit ScriptedConverter(std::vector<Answer> answers) : m_answers(std::move(answers)) {}

    uint8_t get_MaxCharSize() const override { return 4; }
    int32_t FromUTF16(char*, int32_t capacity, char16_t const*, int32_t, int32_t& status) override
    {
        return Next(capacity, status);
    }
    int32_t ToUTF16(char16_t*, int32_t capacity, char const*, int32_t, int32_t& status) override
    {
        return Next(capacity, status);
    }

    std::vector<int32_t> capacities;

private:
    // Writes no characters, so tests with this converter can check lengths and capacities but not
    // text.
    int32_t Next(int32_t capacity, int32_t& status)
    {
        // The calls so far select the answer. One call more than scripted makes at() throw instead
        // of repeating an answer.
        Answer const answer = m_answers.at(capacities.size());
        capacities.push_back(capacity);
        status = answer.status;
        return answer.length;
    }

    std::vector<Answer> m_answers;
};

TEST(StringConversion, RoundTripsAcrossTheLocalBuffersBoundary)
{
    struct Case {
        char const* encoding;
        std::u16string_view character;
        std::string_view bytes;
    };
    for (auto const& [encoding, character, bytes] :
         {Case{"ISO-8859-1", u"é", "\xE9"}, {nullptr, u"€", "\xE2\x82\xAC"}, {"GB18030", u"😀", "\x94\x39\xFC\x36"}}) {
        std::u16string text;
        std::string expected;
        // The strings grow after the body runs, so the first pass converts empty text.
        for (int count = 0; count < 70; ++count, text += character, expected += bytes) {
            StFromUTF16 const narrow(text.c_str(), -1, encoding);
            EXPECT_EQ(narrow.c_str(), expected);
            // One of the 64 bytes is needed for the terminator, so 63 bytes still fit and 64 do
            // not.
            EXPECT_EQ(IsHeldInside(narrow), expected.size() < 64);

            StToUTF16 const wide(narrow.begin(), narrow.end(), encoding);
            EXPECT_EQ(wide.c_str(), text);
            EXPECT_EQ(wide.view(), text);
            // The number of source bytes decides, not the units produced: 22 euro signs are 66
            // bytes and leave the object, although they become only 22 units.
            EXPECT_EQ(IsHeldInside(wide), expected.size() < 64);
        }
    }
}

TEST(StringConversion, AgreesWithPythonsCodecsAndUconv)
{
    // ICU and Python name the same encoding differently, so each row carries both names.
    struct Case {
        char const* encoding;
        char const* codec;
        std::string_view characters;
    };
    for (auto const& [encoding, codec, characters] : {
             Case{"UTF-8", "utf-8", "a\u00E9\u20AC\U0001F600"},
             {"ISO-8859-1", "latin-1", "caf\u00E9"},
             {"windows-1251", "cp1251", "\u043C\u0438\u0440 "},
             {"Shift_JIS", "shift_jis", "\u65E5\u672Ca"},
             {"GB18030", "gb18030", "\u4E2D\U0001F600"},
             {"UTF-16LE", "utf-16-le", "a\U0001F600"},
         }) {
        // Lines of growing length, whose forms cross the local buffers' size in both directions.
        std::vector<std::string> samples;
        std::string lines;
        for (std::string line; line.size() < 200; line += characters) {
            // Samples omit the newline that separates them in the input shared by both tools.
            samples.push_back(line);
            lines += line + '\n';
        }
        EXPECT_EQ(String(lines).bytes(encoding), test::filtered(std::string("uconv -f UTF-8 -t ") + encoding, lines))
            << encoding;

        // Prints hex because encoded text may hold zero bytes or bytes that look like line ends.
        // That keeps one output line per sample, in the same order.
        std::string const program = std::string("import sys\nfor line in sys.stdin.read().splitlines():\n"
                                                "    print(line.encode('") +
                                    codec + "').hex())";
        std::istringstream python(test::filtered(test::python_command(program), lines));
        for (std::string const& sample : samples) {
            std::string digits;
            std::getline(python, digits);
            String const text(sample);
            StFromUTF16 const narrow(text, encoding);
            EXPECT_EQ(std::string(narrow.view()), test::from_hex(digits)) << encoding << " " << text.length();
            StToUTF16 const wide(narrow.begin(), narrow.end(), encoding);
            EXPECT_EQ(wide.view(), text.view()) << encoding << " " << text.length();
        }
    }
}

TEST(StringConversion, ConvertDropsThePreviousResult)
{
    StFromUTF16 narrow(GetConverter_UTF8());
    // A hundred bytes exceed the local buffer, so the next call must replace a long result with a
    // short one.
    narrow.Convert(String(0, 'x', 100));
    narrow.Convert(String("é"));
    EXPECT_EQ(narrow.view(), "é");
    // Null text gives an empty result even with a length of 5.
    narrow.Convert(nullptr, 5);
    EXPECT_STREQ(narrow.c_str(), "");

    // Without a named converter, the system's I/O converter is used.
    EXPECT_EQ(StToUTF16("a").get_Converter(), GetLocalizableSys_Exclusive()->get_IOConverter());
}

TEST(StringConversion, RetriesWithTheSizeThatTheConverterAsksFor)
{
    constexpr int32_t kTooSmall = ConversionStatus::kBufferTooSmall;

    // The first capacity is the three units plus a terminator. An answer of 2 is below what was
    // already tried, yet the next capacity still grows, to 17. The answer of 100 then leads to
    // 101.
    ScriptedConverter from({{kTooSmall, 2}, {kTooSmall, 100}, {0, 100}});
    EXPECT_EQ(StFromUTF16(u"abc", 3, &from).length(), 100);
    EXPECT_THAT(from.capacities, testing::ElementsAre(4, 17, 101));

    ScriptedConverter to({{kTooSmall, 100}, {0, 100}});
    EXPECT_EQ(StToUTF16("abc", 3, &to).length(), 100);
    EXPECT_THAT(to.capacities, testing::ElementsAre(4, 101));
}

TEST(StringConversion, AFailingConverterIsAnInternalError)
{
    constexpr int32_t kInvalidCharacter = 10;
    // The three answers are used up in order by the three conversions below. The last reports
    // success with a length that no buffer can hold, which leads to the allocation failure.
    ScriptedConverter converter({{kInvalidCharacter, 0}, {kInvalidCharacter, 0}, {0, INT32_MAX}});
    // Matches the end of the exception's parameter, where the failing place is named, so each
    // error is tied to its own step.
    auto const failsAt = [](char const* place) {
        return testing::Throws<xInternalError>(testing::ResultOf(
            [](xException const& error) { return error.get_Param(1).getBufferA(); }, testing::EndsWith(place)));
    };

    StFromUTF16 narrow(&converter);
    EXPECT_THAT([&] { narrow.Convert(u"abc"); }, failsAt("StFromUTF16::ConvertUsingInternalBuffer LINE: 261"));
    EXPECT_THAT([&] { StToUTF16("abc", 3, &converter); }, failsAt("StToUTF16::ConvertUsingInternalBuffer LINE: 463"));
    EXPECT_THAT([&] { narrow.Convert(u"abc"); }, failsAt("AllocateInternalBufferFor LINE: 282"));
    // A failed conversion leaves an empty result.
    EXPECT_EQ(narrow.length(), 0);
}

TEST(StringConversion, OnlyALengthOfMinusOneReadsUpToTheNul)
{
    StFromUTF16 narrow(GetConverter_UTF8());
    narrow.Convert(u"abc", -1);
    EXPECT_EQ(narrow.view(), "abc");

    char16_t const text[] = u"abc";
    for (int32_t const length : {-2, INT32_MIN}) {
        // A valid conversion comes first, so that a length of 0 afterwards proves the old result
        // was dropped.
        narrow.Convert(u"xyz");
        EXPECT_THROW(narrow.Convert(text, length), xInternalError) << length;
        EXPECT_EQ(narrow.length(), 0) << length;
    }
    narrow.Convert(u"xyz");
    // The end lies two units before the start, which makes a length of -2. Both pointers belong to
    // one array, so their difference is defined.
    EXPECT_THROW(narrow.Convert(text + 2, text), xInternalError);
    EXPECT_EQ(narrow.length(), 0);
    EXPECT_THROW(StFromUTF16(text, -5, GetConverter_UTF8()), xInternalError);

    // The same for bytes into UTF-16.
    StToUTF16 wide(0, GetConverter_UTF8());
    wide.Convert("abc", -1);
    EXPECT_EQ(wide.view(), u"abc");
    char const bytes[] = "abc";
    for (int32_t const length : {-2, INT32_MIN}) {
        wide.Convert("xyz");
        EXPECT_THROW(wide.Convert(bytes, length), xInternalError) << length;
        EXPECT_EQ(wide.length(), 0) << length;
    }
    EXPECT_THROW(StToUTF16(bytes + 2, bytes, GetConverter_UTF8()), xInternalError);
    EXPECT_THROW(StToUTF16(bytes, -5, GetConverter_UTF8()), xInternalError);
}

} // namespace
} // namespace xeb
