#include "tests/support/Bytes.h"
#include "tests/zelk/support/testing.h"

#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonObject.h"
#include "zelk/json/json_reader.h"
#include "zelk/json/json_writer.h"
#include "zelk/modules/compare.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/None.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/unicode.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zelk {
namespace {

using internal::parse_json_string;
using internal::parse_json_text;
using test::error_message;

/// The text of what the reader gives, written back compactly, or the message of its Error.
std::string written(Result<JsonValue> const& value)
{
    if (value.is_error())
        return error_message(value);
    return internal::write_json_text(value.unwrap(), JsonFormat::COMPACT | JsonFormat::SORT_KEYS).toStdString();
}

/// What the reader gives for `text`, written as `written` does, which it gives alike from a byte string, from a view
/// of the bytes that no zero follows and, for UTF-8 text, from a String that holds it as UTF-8 and as UTF-16; each
/// String is as it was.
std::string reread(std::string const& text)
{
    std::string const expected = written(parse_json_text(text));
    std::string const longer = text + "]";
    std::vector<String> strings = {String::fromRawDataUnsafe(longer.data(), std::ssize(text))};
    EXPECT_FALSE(internal::string_object_of(strings[0]).has_u8_implicit_null_terminator());
    if (internal::is_valid_utf8(text)) {
        strings.emplace_back(text);
        strings.emplace_back(strings.back().toStdU16String());
    }
    for (String const& each : strings) {
        EXPECT_EQ(written(parse_json_string(each)), expected) << text;
        EXPECT_EQ(each.toStdString(), text);
    }
    return expected;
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
                                  // The white space about a colon, a blank alone after it or more.
                                  {"{\"a\": 1, \"b\":  2, \"c\": \t3, \"d\":\n4, \"e\" : 5, \"f\": : 6, \"g\":\t 7}",
                                   R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7})"},
                                  {"{\"a\":1,\"a\":2}", "{\"a\":2}"},
                                  {"[{\"a\":1,\"\\u0061\":2},{\"a\":\"a\"}]", "[{\"a\":2},{\"a\":\"a\"}]"},
                                  {"007", "7"},
                                  {"0x10", "16"},
                                  {"true", "true"},
                                  {" \t\r\n[false, null, -0.5e1]", "[false,null,-5]"},
                                  {"{\"b\":[{}],\"a\":\"x\"}", "{\"a\":\"x\",\"b\":[{}]}"}})
        EXPECT_EQ(reread(text), expected) << text;

    // Runs of blanks of every length, and other white space among them, up to the end of the text.
    for (size_t blanks = 0; blanks != 40; ++blanks) {
        std::string const run(blanks, ' ');
        std::string const text = "{" + run + "\"a\"" + run + ":\n" + run + "[" + run + "1,\t" + run + "2" + run + "]" +
                                 run + "\r\n" + run + "}" + run;
        EXPECT_EQ(reread(text), R"({"a":[1,2]})") << blanks;
        EXPECT_EQ(reread(run), "Unexpected end of data.") << blanks;
        // Every kind of white space in one run, and the controls beside them, which are none.
        std::string mixed;
        for (size_t index = 0; index != blanks; ++index)
            mixed += " \t\n\v\f\r"[index % 6];
        EXPECT_EQ(reread(mixed + "[1]" + mixed), "[1]") << blanks;
        for (char const other : {'\b', '\x0e', '\x1f'})
            EXPECT_EQ(reread(mixed + other + "[1]"), "Expected property name or '}' at " + std::to_string(blanks + 1))
                << blanks;
    }

    // The text ends at its first zero byte.
    EXPECT_EQ(reread(std::string("[1,\0 2]", 7)), "Unexpected end of data.");
    EXPECT_EQ(reread(std::string("{\"a\":\"b\0c\"}", 11)), "Unexpected end of data.");
    EXPECT_EQ(reread(std::string("[\"a\"]\0\"\\x\"", 9)), "[\"a\"]");
    // A text with an escape, which is decoded in a copy, ends at its first zero all the same.
    EXPECT_EQ(reread(std::string("[\"\\n\"]\0\"x", 9)), "[\"\\n\"]");
    EXPECT_EQ(reread(std::string("[\"\\t\0\"]", 7)), "Unexpected end of data.");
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
                                  {"[1,x]", "Expected property name or '}' at 4"},
                                  {"-", "Expected number"},
                                  // A literal word cut by the end of the text.
                                  {"tru", "Expected property name or '}' at 1"},
                                  {"[fals", "Expected property name or '}' at 2"},
                                  {"{\"a\": nul", "Expected property name or '}' at 7"},
                                  // A colon, or a colon and its blank, that ends the text or that no value follows.
                                  {"{\"a\":", "Unexpected end of data."},
                                  {"{\"a\": ", "Unexpected end of data."},
                                  {"[{\"a\":1},{\"a\": ", "Unexpected end of data."},
                                  {"{\"a\": }", "Unexpected character at 7"},
                                  {"{\"a\": ,1}", "Expected property value at 7"},
                                  {"{\"a\":x}", "Expected property name or '}' at 6"},
                                  {"{\"a\": \x01}", "Expected property name or '}' at 7"},
                                  {"\"\\x\"", "Bad escaped character at 2"},
                                  {"\"\\u12G4\"", "Bad unicode escape at 5"},
                                  {"[\"a\t\"]", "Invalid string literal at 3"},
                                  {"{\"\xCE, 2\": 1}", "Invalid string literal at 2"},
                                  {"[\"\\n\xBA\"]", "Invalid string literal at 4"},
                                  {"\"\xED\xA0\x80\"", "Invalid string literal at 1"},
                                  {"{\"\xC3\xA9\":1]", "Unexpected character at 8"},
                                  // Bytes beyond ASCII that spell no character, at the start, in the middle and at the
                                  // end of a run of them: a byte that continues a character spelled in full faults at
                                  // that character's lead byte.
                                  {"\"\xFFxy\"", "Invalid string literal at 1"},
                                  {"\"\x80\xC3\xA9\"", "Invalid string literal at 1"},
                                  {"\"a\xC3\xA9\xFF\xC3\xA9\"", "Invalid string literal at 4"},
                                  {"\"\xE6\x9D\xB1\xE4\xBAx\"", "Invalid string literal at 4"},
                                  {"\"\xC3\xA9\xA9\"", "Invalid string literal at 1"},
                                  {"\"x\xC3\xA9\xE6\x9D\xB1\x80\x80\"", "Invalid string literal at 4"},
                                  {"\"\xF0\x9F\x98\x80\xBF\"", "Invalid string literal at 1"},
                                  // Overlong forms, surrogates and code points beyond Unicode's range.
                                  {"\"\xC0\xAF\"", "Invalid string literal at 1"},
                                  {"\"\xC1\xBF\"", "Invalid string literal at 1"},
                                  {"\"\xC3\xA9\xE0\x9F\xBF\"", "Invalid string literal at 3"},
                                  {"\"\xF0\x8F\xBF\xBF\"", "Invalid string literal at 1"},
                                  {"\"\xC3\xA9\xED\xBF\xBF\"", "Invalid string literal at 3"},
                                  {"\"\xF4\x90\x80\x80\"", "Invalid string literal at 1"},
                                  {"\"\xF5\x80\x80\x80\"", "Invalid string literal at 1"},
                                  // The least and the greatest of each length read.
                                  {"\"\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\"",
                                   "\"\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\""},
                                  // A run cut by the end of the text.
                                  {"\"\xC3", "Invalid string literal at 1"},
                                  {"\"\xC3\xA9\xE6\x9D", "Invalid string literal at 3"},
                                  {"\"\xC3\xA9", "Unexpected end of data."},
                                  {"[\"\xF0\x9F\x98", "Invalid string literal at 2"},
                                  // The same faults where the names before them were read already.
                                  {"[{\"a\":1},{\"a\":2,\"\":3}]", "Expected non-empty key at 18"},
                                  {"[{\"a\":1},{\"a\":2,3:4}]", "Expected key at 17"},
                                  {"[{\"a\":1},{\"a\"}]", "Unexpected character at 14"},
                                  // A name whose text holds a quotation mark is spelled only with its escape.
                                  {"[{\"a\\\"\":1},{\"a\\\"\":2},{\"a\"\":3}]", "Unexpected end of data."},
                                  // A name whose text holds a control character is spelled only with its escape.
                                  {"[{\"a\\tb\":1},{\"a\\tb\":2},{\"a\tb\":3}]", "Invalid string literal at 26"}})
        EXPECT_EQ(reread(text), expected) << text;
}

TEST(JsonReader, TakesInALiteralJustTheBytesBeyondAsciiThatSpellCharacters)
{
    // Each lead byte beyond ASCII, then every continuation byte or a letter, and, after those, a continuation byte at
    // either end of its range or a letter, up to the four bytes of the longest characters.
    std::string const ends = "\x80\xBF"
                             "a";
    std::string seconds = "a";
    for (int byte = 0x80; byte <= 0xBF; ++byte)
        seconds += static_cast<char>(byte);
    for (int lead = 0x80; lead <= 0xFF; ++lead)
        for (char const second : seconds)
            for (char const third : ends)
                for (char const fourth : lead >= 0xF0 ? ends : std::string(1, 'a')) {
                    std::string const bytes = {static_cast<char>(lead), second, third, fourth};
                    Result<JsonValue> const read = parse_json_text("\"" + bytes + "\"");
                    ASSERT_EQ(read.is_error(), !internal::is_valid_utf8(bytes)) << ::test::to_hex(bytes);
                    if (read.is_error())
                        ASSERT_TRUE(error_message(read).starts_with("Invalid string literal at "))
                            << ::test::to_hex(bytes);
                    else
                        ASSERT_EQ(String::cast(read.unwrap()).unwrap().toStdString(), bytes);
                }
}

/// The key of an object at `index` in the order of its pairs.
Any key_of(JsonValue const& object, int64_t index)
{
    return JsonObject::cast(object).unwrap().keys().at(index).unwrap();
}

TEST(JsonReader, GivesEqualMemberNamesOfOneReadOneStringAndEveryValueItsOwn)
{
    JsonArray const records =
        JsonArray::cast(
            parse_json_text(R"([{"id":1,"n\u00e9":"id"},{"id":2,"né":"id"},{"\u0069d":3},{"id":4,"né":5}])").unwrap())
            .unwrap();
    auto const record = [&](int64_t index) { return JsonValue::cast(records.at(index).unwrap()).unwrap(); };
    // Escaped or not, beyond ASCII or not, at its place in the object before or not: one text for one name.
    EXPECT_EQ(internal::object_of(key_of(record(0), 0)), internal::object_of(key_of(record(1), 0)));
    EXPECT_EQ(internal::object_of(key_of(record(0), 0)), internal::object_of(key_of(record(2), 0)));
    EXPECT_EQ(internal::object_of(key_of(record(0), 1)), internal::object_of(key_of(record(1), 1)));
    EXPECT_EQ(internal::object_of(key_of(record(0), 0)), internal::object_of(key_of(record(3), 0)));
    EXPECT_EQ(internal::object_of(key_of(record(0), 1)), internal::object_of(key_of(record(3), 1)));
    EXPECT_EQ(key_of(record(1), 1), String("né"));
    // A text that a value spells as a name is a text of its own, and so is each value.
    Any const value0 = JsonObject::cast(record(0)).unwrap().get(String("né"));
    Any const value1 = JsonObject::cast(record(1)).unwrap().get(String("né"));
    EXPECT_EQ(value0, String("id"));
    EXPECT_NE(internal::object_of(value0), internal::object_of(key_of(record(0), 0)));
    EXPECT_NE(internal::object_of(value0), internal::object_of(value1));

    // Another read makes its own names.
    JsonValue const again = parse_json_text(R"({"id":1})").unwrap();
    EXPECT_NE(internal::object_of(key_of(again, 0)), internal::object_of(key_of(record(0), 0)));
}

TEST(JsonReader, GivesTheNamesOfAlikeRecordsOneStringWhereOtherRecordsLieBetweenThem)
{
    // Records of two kinds, each holding a list of records of the other, nested twelve deep, of many members and a
    // name of its own in the first of each pair.
    constexpr int NAMES = 66;
    std::string text = "[]";
    for (int depth = 0; depth < 12; ++depth) {
        std::string const kind = depth % 2 == 0 ? "a" : "b";
        std::string record = "{\"" + kind + "0\":" + std::to_string(depth);
        for (int position = 1; position < NAMES; ++position)
            record += ",\"" + kind + std::to_string(position) + "\":" + std::to_string(position);
        text = "[" + record + ",\"inner\":" + text + "}," + record + "}]";
    }
    JsonValue document = parse_json_text(String(text)).unwrap();
    Any seen[2][NAMES + 1];
    for (int depth = 11; depth >= 0; --depth) {
        JsonArray const records = JsonArray::cast(document).unwrap();
        ASSERT_EQ(records.length(), 2) << depth;
        std::string const kind = depth % 2 == 0 ? "a" : "b";
        for (int64_t index : {0, 1}) {
            JsonValue const record = JsonValue::cast(records.at(index).unwrap()).unwrap();
            int64_t const count = index == 0 ? NAMES + 1 : NAMES;
            ASSERT_EQ(JsonObject::cast(record).unwrap().keys().length(), count) << depth;
            for (int64_t position = 0; position < count; ++position) {
                Any const key = key_of(record, position);
                EXPECT_EQ(key, String(position == NAMES ? "inner" : kind + std::to_string(position)))
                    << depth << " " << position;
                Any& first = seen[position == NAMES ? 0 : depth % 2][position];
                if (internal::object_of(first))
                    EXPECT_EQ(internal::object_of(key), internal::object_of(first)) << depth << " " << position;
                else
                    first = key;
            }
        }
        document = JsonValue::cast(
                       JsonObject::cast(JsonValue::cast(records.at(0).unwrap()).unwrap()).unwrap().get(String("inner")))
                       .unwrap();
    }
}

TEST(JsonReader, KnowsANameByTheOneBeforeItOnlyWhereEachOfItsBytesIsTheSame)
{
    // Alike records whose second name, of each length, differs from the one before it at each of its bytes.
    for (size_t length = 1; length <= 20; ++length) {
        std::string const name(length, 'n');
        for (size_t at = 0; at < length; ++at) {
            std::string other = name;
            other[at] = 'o';
            std::string const text =
                R"([{"a":1,")" + name + R"(":2},{"a":3,")" + other + R"(":4},{"a":5,")" + name + R"(":6}])";
            EXPECT_EQ(written(parse_json_text(text)), text) << length << " " << at;
        }
    }
}

TEST(JsonReader, GivesTheNamesOfRecordsThatLeaveMembersOutOneStringEach)
{
    JsonArray const records =
        JsonArray::cast(parse_json_text(R"([{"a":1,"b":2,"c":3},{"a":4,"c":5},{"b":6,"c":7},)"
                                        R"({"a":8,"b":9,"c":10,"d":11},{"a":12,"b":13},{"d":14}])")
                            .unwrap())
            .unwrap();
    std::map<std::string, Any> seen;
    for (auto const& [index, names] : {std::pair<int64_t, std::vector<std::string>>{0, {"a", "b", "c"}},
                                       {1, {"a", "c"}},
                                       {2, {"b", "c"}},
                                       {3, {"a", "b", "c", "d"}},
                                       {4, {"a", "b"}},
                                       {5, {"d"}}}) {
        JsonValue const record = JsonValue::cast(records.at(index).unwrap()).unwrap();
        ASSERT_EQ(JsonObject::cast(record).unwrap().keys().length(), static_cast<int64_t>(names.size())) << index;
        for (size_t position = 0; position < names.size(); ++position) {
            Any const key = key_of(record, static_cast<int64_t>(position));
            EXPECT_EQ(key, String(names[position])) << index << " " << position;
            auto const [first, added] = seen.emplace(names[position], key);
            EXPECT_EQ(internal::object_of(key), internal::object_of(first->second)) << index << " " << position;
        }
    }
}

TEST(JsonReader, CountsEachObjectThatHoldsASharedMemberName)
{
    // The read counts its names without atomic writes; once it has returned, each table that holds a name counts.
    JsonObject first;
    JsonObject second;
    {
        JsonArray const records = JsonArray::cast(parse_json_text(R"([{"a":1},{"a":2},{"a":3}])").unwrap()).unwrap();
        first = JsonObject::cast(records.at(0).unwrap()).unwrap();
        second = JsonObject::cast(records.at(1).unwrap()).unwrap();
    }
    Any const name = key_of(first, 0);
    ASSERT_EQ(internal::object_of(name), internal::object_of(key_of(second, 0)));
    EXPECT_EQ(internal::object_of(name)->strong_count(), 3U);
    second = JsonObject();
    EXPECT_EQ(internal::object_of(name)->strong_count(), 2U);
    first = JsonObject();
    EXPECT_EQ(internal::object_of(name)->strong_count(), 1U);
    EXPECT_EQ(name, String("a"));
}

TEST(JsonReader, SharesTheFirstThousandAndTwentyFourMemberNamesOfARead)
{
    // Two records with the same 1,100 names: those read first are made once and shared, those past the bound made
    // for each object, so that a text of ever new names keeps no table of them all; every name reads back alike.
    constexpr int64_t NAMES = 1'100;
    constexpr int64_t SHARED = 1'024;
    std::string record = "{";
    for (int64_t index = 0; index < NAMES; ++index)
        record += (index != 0 ? ",\"k" : "\"k") + std::to_string(index) + "\":" + std::to_string(index);
    record += "}";
    JsonArray const records =
        JsonArray::cast(parse_json_text(String("[" + record + "," + record + "]")).unwrap()).unwrap();
    JsonValue const first = JsonValue::cast(records.at(0).unwrap()).unwrap();
    JsonValue const second = JsonValue::cast(records.at(1).unwrap()).unwrap();
    for (int64_t const index : {int64_t{0}, SHARED - 1, SHARED, NAMES - 1}) {
        EXPECT_EQ(key_of(second, index), String("k" + std::to_string(index)));
        EXPECT_EQ(internal::object_of(key_of(first, index)) == internal::object_of(key_of(second, index)),
                  index < SHARED)
            << index;
    }
    EXPECT_EQ(JsonObject::cast(first).unwrap().toString(JsonFormat::COMPACT).toStdString(), record);
}

TEST(JsonReader, LeavesEachObjectItsKeysAndItsOwnChangesOnceTheReadIsOver)
{
    JsonObject first;
    JsonObject second;
    {
        JsonArray const records =
            JsonArray::cast(parse_json_text(R"([{"a":1,"b":[true]},{"b":2,"a":3}])").unwrap()).unwrap();
        first = JsonObject::cast(records.at(0).unwrap()).unwrap();
        second = JsonObject::cast(records.at(1).unwrap()).unwrap();
    }
    // The document and the read are gone; the objects still hold their names.
    EXPECT_EQ(first.toString(JsonFormat::COMPACT).toStdString(), R"({"a":1,"b":[true]})");
    EXPECT_EQ(second.toString(JsonFormat::COMPACT).toStdString(), R"({"b":2,"a":3})");

    // A change through a shared name is one object's own.
    EXPECT_FALSE(first.set(String("a"), Float(5.0)).is_error());
    EXPECT_TRUE(JsonArray::cast(first.remove(String("b"))).has_value());
    EXPECT_EQ(first.toString(JsonFormat::COMPACT).toStdString(), R"({"a":5})");
    EXPECT_EQ(second.toString(JsonFormat::COMPACT).toStdString(), R"({"b":2,"a":3})");
    first = JsonObject();
    EXPECT_EQ(key_of(second, 1), String("a"));
    EXPECT_EQ(Float::cast(second.get(String("a"))).unwrap().value(), 3.0);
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
    std::string const plain = "abcdefghijklmnopqrstuvwxyz 0123456789~\x7F!";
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
        EXPECT_EQ(error_message(parse_json_text(literal("\xFF"))),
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
