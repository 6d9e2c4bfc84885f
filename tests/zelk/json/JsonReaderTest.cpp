#include "tests/zelk/support/testing.h"

#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonObject.h"
#include "zelk/json/json_reader.h"
#include "zelk/json/json_writer.h"
#include "zelk/modules/compare.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/None.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"

#include <cmath>
#include <string>

namespace zelk {
namespace {

using internal::parse_json_text;
using test::error_message;

/// The text of what the reader gives, written back compactly, or the message of its Error.
std::string reread(std::string const& text)
{
    Result<JsonValue> const value = parse_json_text(text);
    if (value.is_error())
        return error_message(value);
    return internal::write_json_text(value.unwrap(), JsonFormat::COMPACT | JsonFormat::SORT_KEYS).toStdString();
}

struct Case {
    char const* text;
    char const* expected;
};

TEST(JsonReader, AcceptsLenientSeparatorsAndIgnoresWhatFollowsTheFirstValue)
{
    for (auto [text, expected] : {Case{"[1] x", "[1]"},
                                  {"1 2", "1"},
                                  {"nullx", "null"},
                                  {"[1 2]", "[1,2]"},
                                  {"[1,,2,]", "[1,2]"},
                                  {"[,]", "[]"},
                                  {"{,}", "{}"},
                                  {"{\"a\" 1}", "{\"a\":1}"},
                                  {"{\"a\"::1}", "{\"a\":1}"},
                                  {"{\"a\":1,\"a\":2}", "{\"a\":2}"},
                                  {"[{\"a\":1,\"\\u0061\":2},{\"a\":\"a\"}]", "[{\"a\":2},{\"a\":\"a\"}]"},
                                  {"007", "7"},
                                  {"0x10", "16"},
                                  {"true", "true"},
                                  {" \t\r\n[false, null, -0.5e1]", "[false,null,-5]"},
                                  {"{\"b\":[{}],\"a\":\"x\"}", "{\"a\":\"x\",\"b\":[{}]}"}})
        EXPECT_EQ(reread(text), expected) << text;

    // Runs of blanks of every length, and other white space among them, up to the end of the text.
    for (size_t blanks = 0; blanks != 20; ++blanks) {
        std::string const run(blanks, ' ');
        std::string const text = "{" + run + "\"a\"" + run + ":\n" + run + "[" + run + "1,\t" + run + "2" + run + "]" +
                                 run + "\r\n" + run + "}" + run;
        EXPECT_EQ(reread(text), R"({"a":[1,2]})") << blanks;
        EXPECT_EQ(reread(run), "Unexpected end of data.") << blanks;
    }
}

TEST(JsonReader, NamesEachFaultWithItsByteOffset)
{
    for (auto [text, expected] : {Case{"", "Unexpected end of data."},
                                  {"  ", "Unexpected end of data."},
                                  {",", "Unexpected end of data."},
                                  {"[1", "Unexpected end of data."},
                                  {"\"abc", "Unexpected end of data."},
                                  {"[\"abc", "Unexpected end of data."},
                                  {"[1,2}", "Unexpected character at 5"},
                                  {"{\"a\"}", "Unexpected character at 5"},
                                  {"{\"a\",1}", "Expected property value at 5"},
                                  {"{1:2}", "Expected key at 2"},
                                  {"{\"\":1}", "Expected non-empty key at 3"},
                                  {"]", "Unexpected character at 1"},
                                  {":", "Expected property name or '}' at 1"},
                                  {"+1", "Expected property name or '}' at 1"},
                                  {".5", "Expected property name or '}' at 1"},
                                  {"[1:2]", "Expected property name or '}' at 3"},
                                  {"-", "Expected number"},
                                  {"\"\\x\"", "Bad escaped character at 2"},
                                  {"\"\\u12G4\"", "Bad unicode escape at 5"},
                                  {"[\"a\t\"]", "Invalid string literal at 3"},
                                  {"{\"\xCE, 2\": 1}", "Invalid string literal at 2"},
                                  {"[\"\\n\xBA\"]", "Invalid string literal at 4"},
                                  {"\"\xED\xA0\x80\"", "Invalid string literal at 1"},
                                  {"{\"\xC3\xA9\":1]", "Unexpected character at 8"}})
        EXPECT_EQ(reread(text), expected) << text;
}

TEST(JsonReader, DecodesEscapesIntoUtf8)
{
    EXPECT_EQ(String::cast(parse_json_text("\"\\u00e9\"").unwrap()).unwrap().toStdString(), "\xC3\xA9");
    String const emoji = String::cast(parse_json_text("\"\\uD83D\\uDE00\"").unwrap()).unwrap();
    EXPECT_EQ(emoji.toStdString(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(emoji.length(), 2);
    EXPECT_EQ(String::cast(parse_json_text("\"\\ud83d!\"").unwrap()).unwrap().toStdString(), "\xEF\xBF\xBD!");
    EXPECT_EQ(String::cast(parse_json_text("\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"").unwrap()).unwrap().toStdString(),
              "\"\\/\b\f\n\r\t");
}

TEST(JsonReader, FindsTheFirstByteToDecodeWhereverItStandsInALongLiteral)
{
    // Plain bytes are passed over several at a time; a byte that needs a look may stand at any place among them.
    std::string const plain = "abcdefghijklmnopqrs";
    for (size_t at = 0; at <= plain.size(); ++at) {
        std::string const before = plain.substr(0, at);
        std::string const after = plain.substr(at);
        auto const literal = [&](std::string const& middle) { return "\"" + before + middle + after + "\""; };
        EXPECT_EQ(String::cast(parse_json_text(literal("\\\"")).unwrap()).unwrap().toStdString(),
                  before + "\"" + after);
        EXPECT_EQ(String::cast(parse_json_text(literal("\xC3\xA9~")).unwrap()).unwrap().toStdString(),
                  before + "\xC3\xA9~" + after);
        EXPECT_EQ(error_message(parse_json_text(literal("\x1F"))),
                  "Invalid string literal at " + std::to_string(at + 1));
        EXPECT_EQ(String::cast(parse_json_text("\"" + before + "\"" + after).unwrap()).unwrap().toStdString(), before);
    }
}

TEST(JsonReader, ReadsNumbersAsFloatsWhateverTheirForm)
{
    EXPECT_EQ(Float::cast(parse_json_text("42").unwrap()).unwrap().value(), 42.0);
    EXPECT_EQ(Float::cast(parse_json_text("-inf").unwrap()).unwrap().value(), -INFINITY);
    EXPECT_EQ(Float::cast(parse_json_text("1e999").unwrap()).unwrap().value(), INFINITY);
    EXPECT_TRUE(is_none(parse_json_text("null").unwrap()));
}

TEST(JsonReader, ReadsAndReleasesDeepNesting)
{
    std::string const depth(100'000, '[');
    EXPECT_EQ(reread(depth), "Unexpected end of data.");
    std::string const closed = depth + std::string(100'000, ']');
    Result<JsonValue> const nested = parse_json_text(closed);
    ASSERT_FALSE(nested.is_error());
    EXPECT_EQ(internal::write_json_text(nested.unwrap(), JsonFormat::COMPACT).toStdString(), closed);
    JsonArray const copy = JsonArray::cast(nested.unwrap()).unwrap().clone();
    EXPECT_EQ(copy.toString(JsonFormat::COMPACT).toStdString(), closed);
    // Too deep to be compared, which says so rather than overflowing the stack.
    EXPECT_NE(internal::compare_objects_value(copy, nested.unwrap()), 0);
    std::string const shallower = std::string(500, '[') + std::string(500, ']');
    EXPECT_EQ(internal::compare_objects_value(parse_json_text(shallower).unwrap(), parse_json_text(shallower).unwrap()),
              0);
}

} // namespace
} // namespace zelk
