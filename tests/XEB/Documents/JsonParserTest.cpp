/*
 * Runs json_parse over small texts and checks the value, the status and the offset at which
 * parsing stopped, then the bit layout of JsonValue, the lookup by name and the allocator. Parsed
 * keeps the buffer and the allocator next to the value, so whatever the value refers to lives as
 * long as it does. The function shown turns a value tree into compact text that can be compared
 * with a literal.
 */
#include "XEB/publ/Documents/JsonParser.h"

#include "XEB/publ/Core/String.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace xeb;
using enum JsonParseStatus;

namespace {

/// Parses a copy that has not a byte to spare, so that the sanitizer sees a read past its end.
struct Parsed {
    // The extra byte is the terminating zero, the only sign of the end that the parser gets, since
    // no length is passed.
    explicit Parsed(std::string const& text) : buffer(text.c_str(), text.c_str() + text.size() + 1)
    {
        char* stop = nullptr;
        status = json_parse(buffer.data(), &stop, &value, allocator);
        end = stop - buffer.data();
    }

    std::vector<char> buffer;
    JsonAllocator allocator;
    JsonValue value;
    JsonParseStatus status;
    ptrdiff_t end;
};

// Calls itself for nested values. Arrays and objects share the default case, since both are linked
// lists of nodes and differ only in the brackets and the keys.
std::string shown(JsonValue value)
{
    std::ostringstream text;
    switch (value.getTag()) {
    case JsonTag::Number: text << value.toNumber(); break;
    case JsonTag::String: text << '<' << value.toString() << '>'; break;
    case JsonTag::Boolean: text << std::boolalpha << value.toBool(); break;
    case JsonTag::Null: text << "null"; break;
    default:
        bool const isObject = value.getTag() == JsonTag::Object;
        text << (isObject ? '{' : '[');
        // An empty array or object has no first node, so the loop does not run.
        for (JsonNode const* node = value.toNode(); node; node = node->next)
            text << (isObject ? node->key + std::string("=") : "") << shown(node->value) << (node->next ? " " : "");
        text << (isObject ? '}' : ']');
    }
    return text.str();
}

TEST(JsonParser, ReadsValuesInOrderAndIsLaxAboutSeparators)
{
    // Commas and colons may be missing or left over, and a key without a value is dropped. The two
    // halves of a surrogate pair become one character, but a half without its partner is written
    // as three bytes of its own, such as ED A0 BD for D83D.
    std::pair<char const*, char const*> const cases[] = {
        {R"( {"a": [1, -2.5, true, false, null], "": {}, "c": [[], "x"]})",
         "{a=[1 -2.5 true false null] ={} c=[[] <x>]}"},
        {"[1,]", "[1]"},
        {"[1 2\t3]", "[1 2 3]"},
        {R"({"a" 1})", "{a=1}"},
        {R"({"a":1,"b":})", "{a=1}"},
        {R"("\"\/\\\b\f\n\r\t|é)"
         "\x01\"",
         "<\"/\\\b\f\n\r\t|é\x01>"},
        {R"("\u0041\u00e9\u20AC!")", "<Aé€!>"},
        {R"("\ud83d\uDE00!")", "<😀!>"},
        {R"("\ud83d\u0041\ude00")", "<\xED\xA0\xBD"
                                    "A\xED\xB8\x80>"},
    };
    for (auto const& [text, expected] : cases) {
        Parsed const parsed(text);
        ASSERT_EQ(parsed.status, Ok) << text;
        EXPECT_EQ(shown(parsed.value), expected);
    }
}

TEST(JsonParser, ReportsEveryStatusWithItsPlace)
{
    struct Case {
        std::string text;
        JsonParseStatus status;
        ptrdiff_t end;
    };
    // The offset depends on the fault. A bad word is reported at its start, so "[nulls]" gives 1,
    // while a bad number is reported where it goes wrong, so "1.5.2" gives 3. Parsing ends with
    // the root value: of "[1,2]] x" only five characters are read and the rest is not judged.
    // Brackets nest 32 deep at most, and the 33rd fails at offset 32.
    Case const cases[] = {
        {"[1,2]] x", Ok, 5},
        {" 12 ", Ok, 3},
        {std::string(32, '[') + std::string(32, ']'), Ok, 64},
        {"-x", BadNumber, 1},
        {"1.5.2", BadNumber, 3},
        {R"("a\q")", BadString, 3},
        {R"("\u12g4")", BadString, 5},
        {R"("\ud83d\u12)", BadString, 11},
        {R"("a\)", BadString, 3},
        {R"("a"b)", BadString, 3},
        {R"("abc)", BadString, 4},
        {" tru", BadIdentifier, 1},
        {"[nulls]", BadIdentifier, 1},
        {std::string(33, '['), StackOverflow, 32},
        {" ]", StackUnderflow, 1},
        {"[1}", MismatchBracket, 2},
        {"[,", UnexpectedCharacter, 1},
        {",", UnexpectedCharacter, 0},
        {"[1:", UnexpectedCharacter, 2},
        {R"({"a",)", UnexpectedCharacter, 4},
        {R"({"a"::)", UnexpectedCharacter, 5},
        {"+1", UnexpectedCharacter, 0},
        {"[é]", UnexpectedCharacter, 1},
        {"{12:3}", UnquotedKey, 1},
        {"{ [1]:3}", UnquotedKey, 2},
        {"", UnexpectedEnd, 0},
        {"  ", UnexpectedEnd, 2},
        {"[1,23", UnexpectedEnd, 3},
        {"[1,", UnexpectedEnd, 3},
        {R"(["abc)", UnexpectedEnd, 1},
    };
    for (auto const& [text, status, end] : cases) {
        Parsed const parsed(text);
        EXPECT_EQ(parsed.status, status) << text;
        EXPECT_EQ(parsed.end, end) << text;
    }
}

TEST(JsonParser, NumbersAreInexactButSaturate)
{
    // Results are compared exactly, rounding errors included: 2E-2 must give 0.020000000000000004,
    // not the double nearest to 0.02. The exponent 4294967296 is 2 to the power 32, which a 32-bit
    // counter would wrap to 0, giving 1 instead of infinity. Missing digits after the e count as
    // no exponent.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    std::pair<char const*, double> const cases[] = {
        {"-.5", -0.5},
        {"01", 1},
        {"1e", 1},
        {"3.", 3},
        {"2E-2", 0.020000000000000004},
        {"12e+3", 12000},
        {"1e4294967296", kInfinity},
        {"-1e999", -kInfinity},
        {"1e-4294967296", 0},
        {"0e999", 0},
    };
    for (auto const& [text, number] : cases) {
        Parsed const parsed(text);
        ASSERT_EQ(parsed.status, Ok) << text;
        // Whole numbers are stored as doubles as well; there is no integer kind.
        EXPECT_TRUE(parsed.value.isDouble());
        EXPECT_EQ(parsed.value.toNumber(), number) << text;
    }
}

TEST(JsonValue, HasThePublishedBitPatterns)
{
    // These are bit patterns of NaNs. The upper bits tell the kind, and the lower ones hold the
    // content: 1 for true, and 0 for false and for an empty array or object.
    std::pair<char const*, uint64_t> const cases[] = {{"true", 0x7FF9000000000001},
                                                      {"false", 0x7FF9000000000000},
                                                      {"null", 0x7FFF800000000000},
                                                      {"[]", 0x7FF9800000000000},
                                                      {"{}", 0x7FFA000000000000}};
    for (auto const& [text, word] : cases)
        EXPECT_EQ(std::bit_cast<uint64_t>(Parsed(text).value), word) << text;
    // A NaN that is given as a double must remain a number, although its upper bits equal those of
    // an array.
    EXPECT_TRUE(JsonValue(std::bit_cast<double>(0x7FF9800000001000)).isDouble());
}

TEST(JsonValue, SimpleValuesOfOneNameAreAppended)
{
    Parsed const parsed(R"({"a": 1.5, "b": true, "A": "é", "c": [], "d": 1, "d": null})");
    struct Case {
        char const* key;
        bool found;
        char const* text;
    };
    // Names match without regard to case, so "a" collects 1.5 from the first member and é from
    // "A". Arrays are passed over. For "d" the 1 is appended, yet the null that follows makes the
    // result false.
    for (auto const& [key, found, text] :
         {Case{"a", true, ">1.5é"}, {"B", true, ">true"}, {"c", false, ">"}, {"d", false, ">1"}, {"e", false, ">"}}) {
        String out(">");
        EXPECT_EQ(GetSimpleValue(parsed.value, key, out), found) << key;
        EXPECT_EQ(out.bytes(), text);
    }
    String out;
    EXPECT_FALSE(GetSimpleValue(Parsed("[1]").value, "a", out));
}

TEST(JsonAllocator, ALargeBlockDoesNotEndTheCurrentZone)
{
    JsonAllocator allocator;
    // Filling each block to its last byte makes one that is smaller than requested show up under
    // the sanitizer.
    std::memset(allocator.allocate(6000), 1, 6000);
    auto* const first = static_cast<char*>(allocator.allocate(8));
    void* const large = allocator.allocate(5000, 64);
    std::memset(large, 1, 5000);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(large) % 64, 0u);
    // The small block directly follows the first one, so the large request in between got memory
    // of its own and left the zone open.
    EXPECT_EQ(allocator.allocate(8), first + 8);
    // Adding a header or padding to this size would wrap around to a tiny number; the request has
    // to fail instead.
    EXPECT_EQ(allocator.allocate(SIZE_MAX - 8), nullptr);
    for (int i = 0; i < 1000; ++i)
        std::memset(allocator.allocate(24), 1, 24);
}

} // namespace
