/*
 * Checks the JSON containers: writing them as text, reading, watching, cloning, converting other
 * values into them, and calling their members by name. Many tests read a text into a container and
 * compare what it writes with an exact text. The writer tests also run loaders, computed values or
 * other threads that change containers while these are written, and some store items in the list
 * or map beneath a container to get round its own methods. Where a test links containers into a
 * cycle, it breaks the cycle at its end so that they can be freed.
 */
#include "tests/support/Bytes.h"
#include "tests/support/ChildProcess.h"
#include "tests/zelk/support/testing.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/Field.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/I_KeyValue.h"
#include "zelk/collections/I_MutableMap.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/collections/elements.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/core/StopIteration.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/core/watching.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/display.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_walk.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/None.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/Type.h"
#include "zelk/types/WeakRef.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zelk {
namespace {

using test::error_message;
using test::same_object;

// Converts any value by way of a document. The first unwrap takes the outcome, which may be an
// Error, the second the option, which is empty for a value that makes no document. Sorted keys
// make the text independent of the order of a map.
std::string compact(Any const& value)
{
    return JsonDocument::tryFrom(value).unwrap().unwrap().toString(JsonFormat::COMPACT | JsonFormat::SORT_KEYS);
}

// The text has to hold an object at its root, since the result is unwrapped without a check.
JsonObject read_object(char const* text)
{
    return JsonObject::fromString(text).unwrap();
}

JsonArray read_array(char const* text)
{
    return JsonArray::fromString(text).unwrap();
}

/// The compact text that another thread writes of `value` while `locked` is held by this one for a moment at its start.
template <class Value>
std::string written_while_held(Any const& locked, Value const& value)
{
    internal::object_of(locked)->data_lock().lock();
    std::string written;
    // The lock is taken before the thread starts, so that a writer which needs it has to wait or
    // go another way. The sleep is no guarantee that the writer gets that far; should it start
    // late, it finds the lock free and writes the same text, so timing alone cannot fail a test.
    std::thread writer([&] { written = value.toString(JsonFormat::COMPACT); });
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Has to come before the join: a writer that waits for this lock would otherwise never end.
    internal::object_of(locked)->data_lock().unlock();
    writer.join();
    return written;
}

TEST(JsonWriter, LaysOutLinesWithTabsOrNothing)
{
    // The keys stand in the text as "b" then "a", so the sorted output differs from the order in
    // which they were read. Empty containers stay on one line even when the rest is laid out.
    JsonObject const object = read_object(R"({"b": [true, null, [], {}], "a": 1})");
    EXPECT_EQ(object.toString(JsonFormat::SORT_KEYS).toStdString(),
              "{\n\t\"a\": 1,\n\t\"b\": [\n\t\ttrue,\n\t\tnull,\n\t\t[],\n\t\t{}\n\t]\n}");
    EXPECT_EQ(object.toString(JsonFormat::COMPACT | JsonFormat::SORT_KEYS).toStdString(),
              R"({"a":1,"b":[true,null,[],{}]})");
    EXPECT_EQ(JsonArray({1., 2.}).toString().toStdString(), "[\n\t1,\n\t2\n]");
    EXPECT_EQ(JsonArray().toString().toStdString(), "[]");
    EXPECT_EQ(JsonObject().toString(JsonFormat::COMPACT).toStdString(), "{}");
    // Each level one tab deeper, past the indents that are written at once too.
    for (size_t const depth : {62, 63, 64, 70}) {
        // The innermost array counts as the first level, so wrapping starts at 1 and `depth`
        // arrays result.
        JsonArray innermost({7.});
        for (size_t level = 1; level != depth; ++level)
            innermost = JsonArray({innermost});
        // Built in three parts: an opening bracket and a deeper indent for each level, the 7, then
        // the closing brackets outwards. For a depth of 2 this is "[", "[" after one tab, 7 after
        // two tabs, "]" after one tab and "]" after none.
        std::string expected;
        for (size_t level = 0; level != depth; ++level)
            expected += "[\n" + std::string(level + 1, '\t');
        expected += "7";
        // The decrement sits in the condition, so the body sees depth - 1 down to 0, and the
        // unsigned counter is not used after it wraps.
        for (size_t level = depth; level-- != 0;)
            expected += "\n" + std::string(level, '\t') + "]";
        EXPECT_EQ(innermost.toString().toStdString(), expected) << depth;
    }
}

TEST(JsonWriter, WritesTheArraysOfAnObjectInItsPassOrAtTheirTurnAsTheyAllow)
{
    // Small arrays of plain values, whose locks are free, are written in their object's pass; an array that holds
    // another container, that holds itself or the object, or whose list another thread holds, has its turn after it.
    JsonObject const object = read_object(R"({"a": [1, "x"], "b": [], "c": [[2]], "d": [3, "\u00e9"], "e": 4})");
    EXPECT_EQ(object.toString().toStdString(),
              "{\n\t\"a\": [\n\t\t1,\n\t\t\"x\"\n\t],\n\t\"b\": [],\n\t\"c\": [\n\t\t[\n\t\t\t2\n"
              "\t\t]\n\t],\n\t\"d\": [\n\t\t3,\n\t\t\"\xC3\xA9\"\n\t],\n\t\"e\": 4\n}");

    // Holds the lock of the list beneath the array "a", not that of the array object. The text
    // must come out complete and in order although that array cannot be written at once.
    EXPECT_EQ(written_while_held(internal::raw_list_value(object["a"]), object),
              "{\"a\":[1,\"x\"],\"b\":[],\"c\":[[2]],\"d\":[3,\"\xC3\xA9\"],\"e\":4}");

    JsonArray const inner{1.};
    JsonObject const holder{{"a", inner}};
    // `inner` then holds itself and the object that holds it. Both are open while it is written,
    // so each of the two is written as null.
    inner.append(inner).unwrap();
    inner.append(holder).unwrap();
    EXPECT_EQ(holder.toString(JsonFormat::COMPACT).toStdString(), R"({"a":[1,null,null]})");
    inner.swap(JsonArray()).unwrap(); // breaks the cycles
}

TEST(JsonWriter, WritesTheSmallObjectsOfAnArrayInItsPassOrAtTheirTurnAsTheyAllow)
{
    // Small objects of plain values and small arrays, whose locks are free, are written in the pass of the array that
    // holds them; one that holds another object, a text to convert, itself or its array, whose lock another thread
    // holds or whose names are to be sorted, has its turn after it, as an object that is a value of an object has.
    JsonArray const array =
        read_array(R"([{"a": 1, "b": [2, "x"]}, {}, {"c": {"d": 3}}, {"e": "\u00e9"}, {"b": 4, "a": null}])");
    EXPECT_EQ(
        array.toString().toStdString(),
        "[\n\t{\n\t\t\"a\": 1,\n\t\t\"b\": [\n\t\t\t2,\n\t\t\t\"x\"\n\t\t]\n\t},\n\t{},\n\t{\n\t\t\"c\": "
        "{\n\t\t\t\"d\": 3\n\t\t}\n\t},\n\t{\n\t\t\"e\": \"\xC3\xA9\"\n\t},\n\t{\n\t\t\"b\": 4,\n\t\t\"a\": null\n\t}\n]");
    std::string const compact = R"([{"a":1,"b":[2,"x"]},{},{"c":{"d":3}},{"e":")"
                                "\xC3\xA9"
                                R"("},{"b":4,"a":null}])";
    EXPECT_EQ(array.toString(JsonFormat::COMPACT).toStdString(), compact);
    // Sorting reaches the nested objects too: the last one was read as "b", "a" and is written as
    // "a", "b".
    EXPECT_EQ(array.toString(JsonFormat::COMPACT | JsonFormat::SORT_KEYS).toStdString(),
              R"([{"a":1,"b":[2,"x"]},{},{"c":{"d":3}},{"e":")"
              "\xC3\xA9"
              R"("},{"a":null,"b":4}])");
    JsonObject const holder = read_object(R"({"o": {"p": 1, "q": [true]}, "r": 2})");
    EXPECT_EQ(holder.toString(JsonFormat::COMPACT).toStdString(), R"({"o":{"p":1,"q":[true]},"r":2})");

    // The first item is an object of plain values, which would be written in the array's pass if
    // its lock were free.
    EXPECT_EQ(written_while_held(array.at(0).unwrap(), array), compact);

    JsonArray const outer;
    JsonObject const item{{"a", 1.}};
    outer.append(item).unwrap();
    // The object refers to itself and to the array that holds it. Written from the array, or from
    // an object around that array, both references meet a container that is still open and become
    // null.
    item.set("self", item).unwrap();
    item.set("outer", outer).unwrap();
    EXPECT_EQ(outer.toString(JsonFormat::COMPACT).toStdString(), R"([{"a":1,"self":null,"outer":null}])");
    JsonObject const around{{"items", outer}};
    EXPECT_EQ(around.toString(JsonFormat::COMPACT).toStdString(), R"({"items":[{"a":1,"self":null,"outer":null}]})");
    item.set("self", 2.).unwrap(); // breaks the cycles
    item.set("outer", 3.).unwrap();
}

TEST(JsonWriter, WritesTheArraysOfANameThatHeldContainersAtTheirTurnUntilTheyArePlainAgain)
{
    // The arrays under "a" hold objects for a while, then numbers, then objects again: whichever way each goes, in the
    // pass of its object or at its turn, the text is the same; so it is for the values of an object written at its turn
    // ("s" holds such an object) and while another thread holds the lock of one of the arrays for a moment.
    std::string text = "[";
    // Records 0 to 19 and 70 to 89 hold an object under "a", those from 20 to 69 the number and 7,
    // so the name changes its kind twice within one text.
    for (int record = 0; record != 90; ++record) {
        std::string const number = std::to_string(record);
        std::string const array = record < 20 || record >= 70 ? "[{\"b\":" + number + "}]" : "[" + number + ",7]";
        // The same array stands under "a" of the record and of the object in "s". The empty object
        // "t" keeps that inner object from being one of plain values and small arrays.
        text += (record == 0 ? "" : ",") + std::string("{\"a\":") + array + ",\"c\":" + number +
                ",\"s\":{\"a\":" + array + ",\"t\":{}}}";
    }
    text += "]";
    JsonArray const records = read_array(text.c_str());
    EXPECT_EQ(records.toString(JsonFormat::COMPACT).toStdString(), text);
    // Written a second time to show that the first writing leaves nothing behind that changes the
    // result.
    EXPECT_EQ(records.toString(JsonFormat::COMPACT).toStdString(), text);
    // Record 40 lies in the plain stretch, so this array is [40,7], one that could be written in
    // its object's pass if its lock were free.
    Any const fortieth = unchecked_cast<JsonObject>(records.at(40).unwrap())["a"];
    EXPECT_EQ(written_while_held(fortieth, records), text);
}

TEST(JsonWriter, GivesBackTheLocksOfTheSmallObjectsOfAnArrayOnceItsPassHasWrittenThem)
{
    // More small objects than the pass holds ahead at once, one of them met again at the next places, one with more
    // pairs than the pass writes at once and one that holds an object: each is written where it stands, and each is
    // free again once the text is written.
    JsonObject const repeated{{"r", 0.}};
    // Twenty pairs, "k0" to "k19", each with its own number as the value, to exceed what the pass
    // writes at once.
    JsonObject const large;
    std::string largeText = "{";
    for (int index = 0; index != 20; ++index) {
        large.set(String("k" + std::to_string(index)), double(index)).unwrap();
        largeText += (index == 0 ? "\"k" : ",\"k") + std::to_string(index) + "\":" + std::to_string(index);
    }
    largeText += "}";
    JsonArray const array;
    std::vector<JsonObject> objects;
    std::string expected = "[";
    // Places 3 to 5 hold one and the same object, 9 the large one and 14 one with an object
    // inside. The others are small objects with their index in "i" and in "rows". Both the objects
    // and their texts are collected, for the locks and for the comparison below.
    for (int index = 0; index != 24; ++index) {
        JsonObject object{{"i", double(index)}, {"rows", JsonArray{double(index), true}}};
        std::string text = R"({"i":)" + std::to_string(index) + R"(,"rows":[)" + std::to_string(index) + ",true]}";
        if (index >= 3 && index <= 5) {
            object = repeated;
            text = R"({"r":0})";
        } else if (index == 9) {
            object = large;
            text = largeText;
        } else if (index == 14) {
            object = JsonObject{{"o", JsonObject{{"p", 1.}}}};
            text = R"({"o":{"p":1}})";
        }
        objects.push_back(object);
        array.append(object).unwrap();
        expected += (index == 0 ? "" : ",") + text;
    }
    expected += "]";
    for (int round = 0; round != 2; ++round)
        EXPECT_EQ(array.toString(JsonFormat::COMPACT).toStdString(), expected);
    for (JsonObject const& object : objects) {
        auto& lock = internal::object_of(object)->data_lock();
        // A lock that the writer had kept would make this fail. It is given back at once, because
        // the repeated object stands three times in the list and has to be free at each turn.
        ASSERT_TRUE(lock.try_lock());
        lock.unlock();
    }
    // A change takes the ordinary way to the object's lock, now that all are known to be free.
    for (JsonObject const& object : objects)
        object.set("after", true).unwrap();
}

TEST(JsonWriter, AsksAnArrayWhoseClassAnswersForItselfForItsLengthAndItsItems)
{
    // A class that answers a length of 2 and the items 100 and 101, whatever its instances store.
    // Filled with 1, 2 and 3, an array of it tells whether the writer asked the class or read the
    // storage.
    auto const shown =
        internal::class_builder("ShownArray")
            .extends(JsonArray::getClass())
            .override_properties(JsonArray::getClass(), property("__length__", [](Any const&) { return int64_t{2}; }))
            .override_methods(JsonArray::getClass(),
                              method("at", [](Any const&, int64_t index) { return 100.0 + double(index); }))
            .methods_delete<JsonArray>("swap")
            .define()
            .unwrap();
    // Derives from the array class too, but overrides neither the length nor the items, so its
    // stored items are what has to appear.
    auto const plain = internal::class_builder("PlainArray")
                           .extends(JsonArray::getClass())
                           .methods_delete<JsonArray>("swap")
                           .define()
                           .unwrap();
    auto const filled = [](Class_Generic const& type) {
        JsonArray const array = JsonArray::cast(type()).unwrap();
        for (double item : {1., 2., 3.})
            array.append(item).unwrap();
        return array;
    };
    JsonArray const own = filled(shown);
    // An ASSERT, since the texts below say nothing about the writer unless the override is in
    // force.
    ASSERT_EQ(List_Generic(own).length(), 2);
    EXPECT_EQ(own.toString(JsonFormat::COMPACT), "[100,101]");
    EXPECT_EQ(own.toString(), "[\n\t100,\n\t101\n]");
    // The same rule holds one level down, with both kinds next to each other in an ordinary array.
    JsonArray const both;
    both.append(own).unwrap();
    both.append(filled(plain)).unwrap();
    EXPECT_EQ(both.toString(JsonFormat::COMPACT), "[[100,101],[1,2,3]]");
    EXPECT_EQ(filled(plain).toString(JsonFormat::COMPACT), "[1,2,3]");
}

TEST(JsonWriter, SortsKeysByTextOrNaturally)
{
    // By text "item10" comes before "item2", since "1" is less than "2" at the first difference;
    // naturally the digits are compared as the numbers 10 and 2. The capital "A" comes before "b"
    // either way.
    JsonObject const object = read_object(R"({"item10": 1, "b": 2, "item2": 3, "A": 4})");
    EXPECT_EQ(object.toString(JsonFormat::COMPACT | JsonFormat::SORT_KEYS).toStdString(),
              R"({"A":4,"b":2,"item10":1,"item2":3})");
    EXPECT_EQ(
        object.toString(JsonFormat::COMPACT | JsonFormat::SORT_KEYS | JsonFormat::SORT_KEYS_NATURAL).toStdString(),
        R"({"A":4,"b":2,"item2":3,"item10":1})");
}

TEST(JsonWriter, WritesEachMemberNameWhereManyNamesComeOnceBeforeTheNamesThatRepeat)
{
    // The keys of a map of ids come once each, more of them than the names that the writer keeps; the names of the
    // records after them repeat, and some of those are texts beyond ASCII, with escapes or longer than a kept name.
    std::string text = R"({"ids":{)";
    // Keys of six digits from 100000 to 102093, in steps of 7, none of which repeats.
    for (int id = 0; id != 300; ++id)
        text += (id ? ",\"" : "\"") + std::to_string(100000 + 7 * id) + "\":" + std::to_string(id);
    text += R"(},"records":[)";
    // Each of the 200 records has the same names, among them one with an escaped quote, one beyond
    // ASCII and a very long one, so that mixing up two names would show in the text.
    for (int record = 0; record != 200; ++record)
        text += std::string(record ? "," : "") + R"({"id":)" + std::to_string(record) +
                R"(,"name":"n","caf\u00e9":true,"a\"b":null,"a_name_of_more_bytes_than_the_writer_keeps_of_one":1,)"
                R"("tags":[1,2]})";
    text += "]}";
    // The writer gives characters beyond ASCII as UTF-8 and not as an escape, so the expected text
    // is the input with each escape of six characters replaced by two bytes. The search ends
    // because the replacement holds no further escape.
    std::string const expected = [&] {
        std::string written = text;
        for (size_t at; (at = written.find("\\u00e9")) != std::string::npos;)
            written.replace(at, 6, "\xC3\xA9");
        return written;
    }();
    JsonObject const object = read_object(text.c_str());
    EXPECT_EQ(object.toString(JsonFormat::COMPACT).toStdString(), expected);
    EXPECT_EQ(object.toString(JsonFormat::COMPACT).toStdString(), expected);
    // Laid out, each name is followed by its own separator.
    std::string const laidOut = object.toString().toStdString();
    // Three tabs: one level each for the root object, the array of records and the record.
    EXPECT_NE(laidOut.find("\n\t\t\t\"name\": \"n\","), std::string::npos);
    // Reading the laid-out text and writing it compactly checks its names and values without
    // spelling out the whole layout.
    EXPECT_EQ(read_object(laidOut.c_str()).toString(JsonFormat::COMPACT).toStdString(), expected);
}

TEST(JsonWriter, EscapesTextsAndWritesNumbersWithSixDecimals)
{
    // `text` is the compact array that holds nothing but `value`.
    struct Case {
        JsonValue value;
        char const* text;
    };
    // Fractions are rounded to six decimals and lose their trailing zeros, so 0.1 + 0.2 becomes
    // 0.3 and 123.4567891 becomes 123.456789. A negative value that rounds to zero keeps its sign.
    // Whole numbers are written in full, beyond the range of 64 bits too, and what JSON has no
    // number for, such as NaN and infinity, becomes null.
    for (auto const& [value, text] : {Case{String("\"\\\n\x01/\xF0\x9F\x98\x80"), R"(["\"\\\n\u0001/😀"])"},
                                      {Float(0.1 + 0.2), "[0.3]"},
                                      {Float(0.5), "[0.5]"},
                                      {Float(-0.25), "[-0.25]"},
                                      {Float(123.4567891), "[123.456789]"},
                                      {Float(1e-7), "[0]"},
                                      {Float(-1e-7), "[-0]"},
                                      {Float(1e21), "[1000000000000000000000]"},
                                      {Float(0.0), "[0]"},
                                      {Float(-42.0), "[-42]"},
                                      {Float(7.0), "[7]"},
                                      {Float(10.0), "[10]"},
                                      {Float(99.0), "[99]"},
                                      {Float(100.0), "[100]"},
                                      {Float(-999.0), "[-999]"},
                                      {Float(10203040.0), "[10203040]"},
                                      {Float(99999999.0), "[99999999]"},
                                      {Float(-100000000.0), "[-100000000]"},
                                      {Float(100000009.0), "[100000009]"},
                                      {Float(999999999.0), "[999999999]"},
                                      {Float(1000000000.0), "[1000000000]"},
                                      {Float(1372701600000.0), "[1372701600000]"},
                                      {Float(-1099511627776.0), "[-1099511627776]"},
                                      {Float(1000000000000001.0), "[1000000000000001]"},
                                      {Float(2000000300000004.0), "[2000000300000004]"},
                                      {Float(9007199254740991.0), "[9007199254740991]"},
                                      {Float(-9007199254740992.0), "[-9007199254740992]"},
                                      {Float(-0x1p63), "[-9223372036854775808]"},
                                      {Float(0x1p64), "[18446744073709551616]"},
                                      {Float(NAN), "[null]"},
                                      {Float(-INFINITY), "[null]"},
                                      {Boolean(false), "[false]"},
                                      {JsonValue(), "[null]"}})
        EXPECT_EQ(JsonArray({value}).toString(JsonFormat::COMPACT).toStdString(), text);
}

TEST(JsonWriter, WritesEveryTextSoThatItsOwnReaderAndPythonsReadItBack)
{
    using namespace std::literals;
    // Python's reader gives back every unit, a lone surrogate as itself; ours reads a lone surrogate as U+FFFD.
    struct Case {
        // `units` is the text given, `written` the exact output for it and `ours` what the
        // project's own reader makes of that output. The views carry their length, so a NUL within
        // a text counts.
        std::u16string_view units;
        std::string_view written;
        std::u16string_view ours;
    };
    Case const cases[] = {
        {u"a\xD800z"sv, R"(["a\ud800z"])", u"a\xFFFDz"sv},
        {u"\xDC00"sv, R"(["\udc00"])", u"\xFFFD"sv},
        {u"\xD83D\xDE00"sv, "[\"\xF0\x9F\x98\x80\"]", u"\xD83D\xDE00"sv},
        {u"\xDE00\xD83D"sv, R"(["\ude00\ud83d"])", u"\xFFFD\xFFFD"sv},
        {u"x\xD83D"sv, R"(["x\ud83d"])", u"x\xFFFD"sv},
        {u"\xD800\xD83D\xDE00"sv, "[\"\\ud800\xF0\x9F\x98\x80\"]", u"\xFFFD\xD83D\xDE00"sv},
        {u"\x01\x1F\x7F\b\t\n\f\r"sv, "[\"\\u0001\\u001f\x7F\\b\\t\\n\\f\\r\"]", u"\x01\x1F\x7F\b\t\n\f\r"sv},
        {u"a\0b"sv, R"(["a\u0000b"])", u"a\0b"sv},
    };
    // The script decodes each argument from hex, parses it and prints the first item's UTF-16
    // units as hex, one line for each argument in the order given. "surrogatepass" lets a lone
    // surrogate through, which Python would refuse to encode otherwise. Text that is not UTF-8 or
    // not JSON prints "refused", which equals no expected line.
    std::vector<std::string> arguments{::test::python(), "-c", R"(
import json, sys
for text in sys.argv[1:]:
    try:
        print(json.loads(bytes.fromhex(text).decode('utf-8'))[0].encode('utf-16-le', 'surrogatepass').hex())
    except ValueError:
        print('refused')
)"};
    // Takes the units as they lie in memory. This equals the little-endian form that the script
    // prints only on a little-endian machine.
    auto const hex_of = [](std::u16string_view units) {
        return ::test::to_hex({reinterpret_cast<char const*>(units.data()), units.size() * sizeof(char16_t)});
    };
    std::vector<std::string> written;
    for (Case const& each : cases) {
        written.push_back(JsonArray{String::fromUtf16(std::u16string(each.units))}.toString(JsonFormat::COMPACT));
        // Passed as hex, so that the bytes reach the script whatever encoding Python assumes for
        // its arguments.
        arguments.push_back(::test::to_hex(written.back()));
    }
    // One process serves all cases; its output is read line by line in step with them.
    std::istringstream python(::test::ChildProcess(arguments).finish());
    for (size_t index = 0; index != std::size(cases); ++index) {
        Case const& each = cases[index];
        SCOPED_TRACE(hex_of(each.units));
        std::string fromPython;
        std::getline(python, fromPython);
        EXPECT_EQ(fromPython, hex_of(each.units));
        EXPECT_EQ(written[index], each.written);
        auto const read = JsonArray::fromString(String(written[index]));
        // An expectation with a condition after it rather than an assertion, so that a text which
        // cannot be read back is reported and the remaining cases still run.
        EXPECT_TRUE(read.has_value()) << error_message(read);
        if (read.has_value()) {
            EXPECT_EQ(String::cast(read.unwrap().at(0).unwrap()).unwrap().toStdU16String(), each.ours);
        }
    }
}

TEST(JsonWriter, WritesTheValueThatAComputedValueOrAWeakReferenceStandsFor)
{
    JsonArray const inner{1.};
    JsonArray array;
    // `inner` is held by this test for as long as the array is in use, because the weak reference
    // among the items does not keep it alive.
    for (Any const& item : {test::lazy(String("x")), test::lazy(Float(1.5)), test::lazy(Boolean(true)),
                            test::lazy(inner), Any(weak_ref(inner))})
        ASSERT_TRUE(array.append(item).has_value()) << display(item).toStdString();
    EXPECT_EQ(array.toString(JsonFormat::COMPACT).toStdString(), R"(["x",1.5,true,[1],[1]])");
}

TEST(JsonWriter, WritesTheContainersAfterAComputedValueAsItsFunctionLeftThem)
{
    // The writer reads ahead into the containers that follow the one being written; a function that it calls on the
    // way may put a new list or map into one of them, which is written as it is then.
    JsonArray const array{1.};
    JsonObject const object{{"k", 1.}};
    int calls = 0;
    // Called when the writer reaches the computed item, by which time it may have looked ahead at
    // the array and the object after it.
    I_Callable_Generic const replace([&] {
        ++calls;
        // Writing the field puts another list in place of the old one instead of changing its
        // items. A writer that went on with the list it had picked up earlier would still write 1.
        array.setFieldValue(List_Generic::$_items, JsonArray{2., 3.}.fieldValue(List_Generic::$_items).unwrap())
            .unwrap();
        object.setFieldValue(JsonObject::$_pairs, JsonObject{{"m", 2.}}.fieldValue(JsonObject::$_pairs).unwrap())
            .unwrap();
        return Integer(0);
    });
    JsonArray const document{JsonArray{4.}, JsonObject{{"n", 5.}}, JsonArray{6.}};
    // The items go into the storage itself, past the array's own `append`, so that the computed
    // value is still to be evaluated when the writing starts.
    auto& items = internal::object_as<internal::object_value_list>(internal::raw_list_value(document));
    items.append(Computed_Generic::createInstance(Computed_Generic::Policy::LAZY, replace));
    items.append(array);
    items.append(object);
    // The computed item gives 0, and the two containers after it show what its function left:
    // [2,3] in place of [1], and "m" in place of "k".
    EXPECT_EQ(document.toString(JsonFormat::COMPACT).toStdString(), R"([[4],{"n":5},[6],0,[2,3],{"m":2}])");
    // A single call shows that reading ahead does not evaluate the computed value a second time.
    EXPECT_EQ(calls, 1);
}

TEST(JsonWriter, WritesNestedValuesAndTextsBeyondAsciiInTheirPlaces)
{
    // Unsorted, a text read is written back as it was read, since the pairs keep the order in which they came.
    for (char const* text :
         {R"({"a":1,"b":{"c":[1,{"d":"\u00e9"}],"e":"x"},"\u00fc":[[],{},"y",[2]],"f":null})",
          R"([{"a":[{"b":{}}]},"\u00df",3,[[[]]],{"k":"v"},"z"])", R"({"\u00e9":{"\u00e9":"\u00e9"}})"}) {
        // The output has no escapes where the input had some, so the two are not compared with
        // each other. Instead the output is read and written once more and has to come out the
        // same.
        String const read = JsonDocument::fromString(text).unwrap().toString(JsonFormat::COMPACT);
        EXPECT_EQ(read, JsonDocument::fromString(read).unwrap().toString(JsonFormat::COMPACT)) << text;
        EXPECT_EQ(JsonValue::fromString(read).has_value(), true) << text;
    }
    EXPECT_EQ(read_object(R"({"a":1,"b":{"c":[1,{"d":"x"}],"e":"\u00e9"},"f":[[],"y"]})")
                  .toString(JsonFormat::COMPACT)
                  .toStdString(),
              "{\"a\":1,\"b\":{\"c\":[1,{\"d\":\"x\"}],\"e\":\"\xC3\xA9\"},\"f\":[[],\"y\"]}");

    // Standing twice in one object is no cycle: the array is closed again when it is met under
    // "c", so it is written in full both times.
    JsonArray const shared{String::fromUtf16(u"\u00e9\"")};
    JsonObject const object{{String::fromUtf16(u"k\u00e9"), shared}, {"b", 2.}, {"c", shared}};
    EXPECT_EQ(object.toString().toStdString(),
              "{\n\t\"k\xC3\xA9\": [\n\t\t\"\xC3\xA9\\\"\"\n\t],\n\t\"b\": 2,\n\t\"c\": "
              "[\n\t\t\"\xC3\xA9\\\"\"\n\t]\n}");
}

TEST(JsonWriter, LoadsExternalValuesWithTheirContainerUnlocked)
{
    JsonObject const object;
    JsonArray const array;
    // The loader reads both containers, which waits forever if the writer holds either's lock.
    auto const loader = class_builder("JsonLoader")
                            .methods(method("loadObject",
                                            [&](Any const&, int64_t index) -> Any {
                                                // Both lengths are read for the locks that this
                                                // takes. The sum is not 0 here, as both containers
                                                // hold something, so the Error stays out of the
                                                // results.
                                                if (object.length() + static_cast<uint64_t>(array.length()) == 0)
                                                    return Error("emptied");
                                                // The index decides the outcome: 5 or 7 loads as
                                                // that number, while -1 fails to load.
                                                return index < 0 ? Any(Error("unloadable")) : Any(Integer(index));
                                            }))
                            .define()
                            .unwrap();
    Any const owner = I_Callable_Generic(loader)();
    auto const external = [&owner](int64_t index) {
        // The new object is handed over with the reference that it is created with, so the handle
        // returned is its owner.
        return Any(internal::adopt(new internal::object_value_external(owner, index, false)));
    };
    // The map beneath the object is filled directly, so that the values are still unloaded when
    // the writer meets them.
    auto const pairs = internal::unchecked_cast<I_Map_Generic>(internal::slot_value(object, JsonObject::$_pairs.index));
    pairs.setUnsafe(String("a"), external(5));
    pairs.setUnsafe(String("b"), external(-1));
    pairs.setUnsafe(String("c"), String("x"));
    auto& items = internal::object_as<internal::object_value_list>(internal::raw_list_value(array));
    items.append(external(7));
    items.append(String("y"));
    // A pair whose value fails to load is left out.
    EXPECT_EQ(object.toString(JsonFormat::COMPACT).toStdString(), R"({"a":5,"c":"x"})");
    // The array's loaded value takes its place among the items, here before a plain text.
    EXPECT_EQ(array.toString(JsonFormat::COMPACT).toStdString(), R"([7,"y"])");

    // One that comes after nested containers and texts is written in its place all the same.
    JsonArray const later;
    auto& laterItems = internal::object_as<internal::object_value_list>(internal::raw_list_value(later));
    for (Any const& item : {Any(JsonArray{1.}), Any(String("y")), external(7), Any(JsonObject{{"k", 2.}})})
        laterItems.append(item);
    EXPECT_EQ(later.toString(JsonFormat::COMPACT).toStdString(), R"([[1],"y",7,{"k":2}])");
    EXPECT_EQ(later.toString().toStdString(), "[\n\t[\n\t\t1\n\t],\n\t\"y\",\n\t7,\n\t{\n\t\t\"k\": 2\n\t}\n]");
    JsonObject const laterPairs;
    auto const laterMap =
        internal::unchecked_cast<I_Map_Generic>(internal::slot_value(laterPairs, JsonObject::$_pairs.index));
    // The external value comes last, after a nested array and a text, so the writer has already
    // written part of the object when it has to call the loader.
    laterMap.setUnsafe(String("n"), JsonArray{1.});
    laterMap.setUnsafe(String("t"), String("x"));
    laterMap.setUnsafe(String("a"), external(5));
    EXPECT_EQ(laterPairs.toString(JsonFormat::COMPACT).toStdString(), R"({"n":[1],"t":"x","a":5})");
}

TEST(JsonWriter, ReadsTheLaterItemsOfAnArrayAtTheirTurnOnceItHasCalledOtherCode)
{
    // An array's items are written in their order, each as the array holds it at its turn: what a loader or a computed
    // value's function does to those not written yet shows, and what it does to those written already does not. The
    // length is the one that the array had at the start.
    JsonArray const first{1.};
    JsonArray array;
    auto const loader = class_builder("JsonChangingLoader")
                            .methods(method("loadObject",
                                            [&](Any const&, int64_t index) -> Any {
                                                // Each load changes the document that is being
                                                // written: it adds 2 to the first item, replaces the
                                                // third and, for an index above 0, removes the last
                                                // one.
                                                first.append(2.).unwrap();
                                                array.set(2, String("replaced")).unwrap();
                                                if (index > 0)
                                                    array.removeAt(-1).unwrap();
                                                return Integer(5);
                                            }))
                            .define()
                            .unwrap();
    Any const owner = I_Callable_Generic(loader)();
    auto const external = [&owner](int64_t index) {
        return Any(internal::adopt(new internal::object_value_external(owner, index, false)));
    };
    // Each round needs a new array, because the loader has changed the items of the one before.
    // `first` is kept, so what was added to it carries over to the next round.
    auto const fill = [&](std::initializer_list<Any> values) {
        array = JsonArray();
        auto& items = internal::object_as<internal::object_value_list>(internal::raw_list_value(array));
        for (Any const& item : values)
            items.append(item);
    };
    // `first` is written as [1] before the loader adds 2 to it, and so that addition does not
    // show. The third item is read after the load and shows as replaced.
    fill({first, external(0), String("before")});
    EXPECT_EQ(array.toString(JsonFormat::COMPACT).toStdString(), R"([[1],5,"replaced"])");
    fill({first, external(0), String("before")});
    // The 2 shown here comes from the round before; the one added in this round comes too late
    // again.
    EXPECT_EQ(array.toString().toStdString(), "[\n\t[\n\t\t1,\n\t\t2\n\t],\n\t5,\n\t\"replaced\"\n]");
    // An item that is gone by its turn is written as null.
    fill({Any(String("x")), external(1), String("before"), JsonArray{3.}});
    // The array had four items at the start. The load at the second place removes the last of
    // them, so the fourth place is still written, but with nothing left for it.
    EXPECT_EQ(array.toString(JsonFormat::COMPACT).toStdString(), R"(["x",5,"replaced",null])");

    I_Callable_Generic const replace([&] {
        // Replaces the plain items on both sides of the nested [2], one directly after the
        // computed value and one after that container.
        array.set(1, String("replaced")).unwrap();
        array.set(3, String("replaced too")).unwrap();
        return Integer(1);
    });
    fill({Computed_Generic::createInstance(Computed_Generic::Policy::LAZY, replace), String("before"), JsonArray{2.},
          String("before")});
    EXPECT_EQ(array.toString(JsonFormat::COMPACT).toStdString(), R"([1,"replaced",[2],"replaced too"])");

    // An array whose class answers its items is asked for each once the items before it are written.
    bool called = false;
    // Its single item sets `called` when it is evaluated, which happens as this array is written,
    // not when it is handed out.
    JsonArray const calling;
    internal::object_as<internal::object_value_list>(internal::raw_list_value(calling))
        .append(Computed_Generic::createInstance(Computed_Generic::Policy::LAZY, I_Callable_Generic([&] {
                                                     called = true;
                                                     return Integer(1);
                                                 })));
    auto const asking =
        internal::class_builder("AskingArray")
            .extends(JsonArray::getClass())
            .override_properties(JsonArray::getClass(), property("__length__", [](Any const&) { return int64_t{2}; }))
            .override_methods(JsonArray::getClass(), method("at",
                                                            [&](Any const&, int64_t index) -> Any {
                                                                // The second item answers the flag as it stands when
                                                                // asked. Fetching both items before writing the
                                                                // first would give false instead of true.
                                                                return index == 0 ? Any(calling) : Any(Boolean(called));
                                                            }))
            .methods_delete<JsonArray>("swap")
            .define()
            .unwrap();
    EXPECT_EQ(JsonArray::cast(asking()).unwrap().toString(JsonFormat::COMPACT).toStdString(), "[[1],true]");
}

TEST(JsonWriter, ShowsOneStateOfAContainerThatAnotherThreadChanges)
{
    JsonObject const object = read_object(R"({"a":1,"b":[2],"c":"three"})");
    JsonObject const other = read_object(R"({"z":{"y":"x"}})");
    JsonArray const array{1., 2.};
    std::atomic<bool> done = false;
    std::thread changer([&] {
        while (!done.load()) {
            // Each swap exchanges all pairs of the two objects, so a writer that let go of the
            // lock halfway could mix "a" with "z".
            object.swap(other).unwrap();
            array.append(3.).unwrap();
            array.removeAt(-1).unwrap();
        }
    });
    for (int round = 0; round != 2'000; ++round) {
        std::string const written = object.toString(JsonFormat::COMPACT);
        // Either object's full set of pairs is right. Which one is seen depends on the timing, but
        // a mixture or a part of one is not allowed.
        EXPECT_TRUE(written == R"({"a":1,"b":[2],"c":"three"})" || written == R"({"z":{"y":"x"}})") << written;
        std::string const items = array.toString(JsonFormat::COMPACT);
        EXPECT_TRUE(items == "[1,2]" || items == "[1,2,3]") << items;
    }
    // Stops the other thread, which has to be joined before the containers that it uses go out of
    // scope.
    done = true;
    changer.join();
}

TEST(JsonWriter, ShowsOneStateOfEachOfSiblingContainersThatAnotherThreadChanges)
{
    // The writer reads ahead into the containers that follow the one being written; each still shows one state.
    auto const pairs = [] { return JsonObject{{"k", JsonArray{1.}}, {"m", 2.}}; };
    // The document holds handles to these containers, so the changes that the other thread makes
    // appear in it directly.
    JsonObject const swapped = pairs();
    JsonObject const other{{"z", JsonObject{{"y", JsonArray{3.}}}}};
    JsonArray const grown{1., JsonArray{2.}};
    JsonObject const replaced = pairs();
    JsonObject const document{{"list", JsonArray{pairs(), swapped, grown, replaced, JsonArray{1., JsonArray{2.}}}}};
    std::vector<std::string> expected;
    // Three of the five containers change independently, with two states each, which makes 2 * 2 *
    // 2 = 8 allowed texts. The first and the last container stay as they are.
    for (char const* second : {R"({"k":[1],"m":2})", R"({"z":{"y":[3]}})"}) {
        for (char const* third : {"[1,[2]]", "[1,[2],3]"}) {
            for (char const* fourth : {R"({"k":[1],"m":2})", R"({"k":[4],"m":2})"})
                expected.push_back(std::string(R"({"list":[{"k":[1],"m":2},)") + second + "," + third + "," + fourth +
                                   ",[1,[2]]]}");
        }
    }
    std::atomic<bool> done = false;
    std::thread changer([&] {
        while (!done.load()) {
            swapped.swap(other).unwrap();
            grown.append(3.).unwrap();
            grown.removeAt(-1).unwrap();
            replaced.set("k", JsonArray{4.}).unwrap();
            replaced.set("k", JsonArray{1.}).unwrap();
        }
    });
    for (int round = 0; round != 2'000; ++round) {
        std::string const written = document.toString(JsonFormat::COMPACT);
        // The document as a whole may combine states from different moments; it is each single
        // container that has to match one of its own two states.
        EXPECT_NE(std::ranges::find(expected, written), expected.end()) << written;
    }
    done = true;
    changer.join();
}

TEST(JsonObject, KeepsPairsAndRefusesEmptyKeys)
{
    // A key given twice keeps one pair with the later value, so the length is 1 and "a" holds 2.
    JsonObject const object{{"a", 1.}, {"a", 2.}};
    EXPECT_EQ(object.length(), 1u);
    EXPECT_EQ(Float::cast(object["a"]).unwrap().value(), 2.0);
    EXPECT_EQ(error_message(object.set("", true)), "Empty key.");
    EXPECT_TRUE(is_none(object.get("b")));
    // The second argument is the answer for a missing key; without it the answer is None, as one
    // line above.
    EXPECT_TRUE(object.get("b", true).unwrap());
    EXPECT_TRUE(is_none(object.remove("b")));
    // `remove` answers the value that it took out, and None where there was no such key.
    EXPECT_EQ(Float::cast(object.remove("a")).unwrap().value(), 2.0);
    EXPECT_FALSE(object.contains("a"));
    EXPECT_TRUE(object.empty());

    JsonObject const pair{{"k", true}};
    EXPECT_EQ(display(pair.keys()).toStdString(), "<List<String> ['k']>");
    EXPECT_EQ(pair.values().length(), 1);
    // The list of values is typed by what it may hold, not by the Boolean that happens to be in
    // it.
    EXPECT_EQ(pair.values().elementsType().name().toStdString(), "JsonValue");
}

TEST(JsonObject, IsATypedMapIteratedAsTheTuplesOfEachKeyAndValue)
{
    // The handles are views of the interfaces that their classes implement, and of no other.
    static_assert(std::is_base_of_v<I_MutableMap<String, JsonValue>, JsonObject> &&
                  std::is_base_of_v<I_Iterable<I_KeyValue<String, JsonValue>>, JsonObject> &&
                  !std::is_base_of_v<I_Cloneable, JsonObject> && !std::is_base_of_v<I_Cloneable, JsonDocument>);
    static_assert(std::is_base_of_v<List<JsonValue>, JsonArray> && std::is_base_of_v<I_Cloneable, JsonArray>);
    JsonObject const object{{"a", 1.}};
    // The typed interface is a view of the same object: what is set through it shows when the
    // object itself is iterated below.
    I_MutableMap<String, JsonValue> const& map = object;
    EXPECT_FALSE(map.set(String("b"), Boolean(true)).is_error());
    EXPECT_EQ(Float::cast(map[String("a")].unwrap()).unwrap().value(), 1.0);
    std::vector<std::string> shown;
    for (I_KeyValue<String, JsonValue> const& item : object)
        shown.push_back(display(item).toStdString());
    // Iteration gives each pair as a tuple, in the order in which the keys were set.
    EXPECT_EQ(shown, (std::vector<std::string>{"('a',1)", "('b',true)"}));

    // So it is at run time: its class derives from the typed map, and so from the iterable of those tuples.
    using Pairs = I_Iterable<I_KeyValue<String, JsonValue>>;
    EXPECT_EQ(object.elementsType(), (I_KeyValue<String, JsonValue>::getType()));
    EXPECT_TRUE(Pairs::cast(object));
    EXPECT_TRUE(Pairs::getType().matches(object));
    EXPECT_TRUE(JsonObject::getType().conformsTo(Pairs::getType()));
    EXPECT_TRUE(JsonObject::getClass().isAncestor(I_MutableMap<String, JsonValue>::getClass()));
    // The cast looks at the declared type of the values as well, so an iterable of pairs with
    // Integer values is refused even though the object is iterable.
    EXPECT_FALSE((I_Iterable<I_KeyValue<String, Integer>>::cast(object)));
}

TEST(JsonObject, TakesFromCallersByNameWhatTheJsonValueCastTakesAndRefusesTheRest)
{
    JsonObject const object;
    struct Case {
        Any value;
        char const* text; ///< the object after the call, or null for a refusal
    };
    // Values that have a JSON form are taken, a computed one as its result. The Integer 2^60 is
    // refused; it lies beyond 2^53, up to which a double represents each whole number exactly.
    for (auto const& [value, text] : {Case{Integer(3), R"({"k":3})"},
                                      {test::lazy(Integer(4)), R"({"k":4})"},
                                      {String("s"), R"({"k":"s"})"},
                                      {Integer(int64_t{1} << 60), nullptr},
                                      {List<Any>{Integer(1)}, nullptr},
                                      {Class_Generic(JsonArray::getClass()), nullptr}}) {
        // Kept for the refusals, which have to leave the object as it was, including the value
        // already stored under "k".
        std::string const before = object.toString(JsonFormat::COMPACT).toStdString();
        // A call by name passes the arguments through the conversion to the declared parameter
        // types, which a direct call in C++ would settle at compile time.
        Any const answer = call_method(object, I_MutableMap_Generic::$set, String("k"), value);
        if (!text) {
            EXPECT_EQ(error_message(answer).rfind("Expected argument of type 'JsonValue' but got ", 0), 0u)
                << error_message(answer);
            EXPECT_EQ(object.toString(JsonFormat::COMPACT).toStdString(), before);
            continue;
        }
        EXPECT_FALSE(internal::is_error_result(answer)) << error_message(answer);
        EXPECT_EQ(object.toString(JsonFormat::COMPACT).toStdString(), text);
    }
    // The default for a missing key is converted like a stored value, so the Integer 5 comes back
    // as a Float.
    Any const fallback = call_method(object, I_Map_Generic::$get, String("missing"), Integer(5));
    ASSERT_TRUE(Float::cast(fallback)) << display(fallback).toStdString();
    EXPECT_EQ(Float::cast(fallback).unwrap().value(), 5.0);
}

TEST(JsonObject, TakesANullBesideAKeyThatMustBeConvertedAndReportsABadKeyAsTheKeys)
{
    JsonObject const object = read_object(R"({"7": 1})");
    // The Integer key becomes the text "5" on the way in. The None beside it has to arrive as a
    // null and not count as a failed conversion.
    EXPECT_FALSE(internal::is_error_result(call_method(object, I_MutableMap_Generic::$set, Integer(5), None())));
    EXPECT_FALSE(internal::is_error_result(
        call_method(object, I_MutableMap_Generic::$set, Integer(6), internal::share(internal::g_value_none))));
    EXPECT_EQ(object.toString(JsonFormat::COMPACT).toStdString(), R"({"7":1,"5":null,"6":null})");

    for (Any const& answer : {call_method(object, I_Map_Generic::$get, Integer(8)),
                              call_method(object, I_Map_Generic::$get, Integer(8), None())})
        EXPECT_TRUE(is_none(answer)) << display(answer).toStdString();
    // The Integer 7 finds the pair read under the text "7", so a default of None does not hide a
    // value that exists.
    Any const found = call_method(object, I_Map_Generic::$get, Integer(7), None());
    EXPECT_TRUE(Float::cast(found) && Float::cast(found).unwrap().value() == 1.0) << display(found).toStdString();

    for (Any const& answer : {call_method(object, I_MutableMap_Generic::$set, List<Any>(), None()),
                              call_method(object, I_Map_Generic::$get, List<Any>(), None())}) {
        // The message names String, the type of the key. A null as the second argument must not
        // draw the blame to the value.
        EXPECT_EQ(error_message(answer).rfind("Expected argument of type 'String' but got ", 0), 0u)
            << error_message(answer);
    }
    EXPECT_EQ(object.toString(JsonFormat::COMPACT).toStdString(), R"({"7":1,"5":null,"6":null})");
}

TEST(JsonObject, TellsItsWatchersOfEachChangeAndIsStillFreed)
{
    WeakRef_Generic gone = weak_ref(Any());
    Any pairs;
    {
        JsonObject const object;
        gone = weak_ref(object);
        // Keeps the map beneath the object alive past the object's end, so that the state it is
        // left in can be examined.
        pairs = internal::slot_value(object, JsonObject::$_pairs.index);
        test::Recorder recorder(object);
        object.set("a", 1.).unwrap();
        // Setting an equal value again is not reported: the two calls for "a" give one message.
        object.set("a", 1.).unwrap();
        object.remove("a");
        object.set("b", 2.).unwrap();
        JsonObject const other{{"c", true}};
        object.swap(other).unwrap();
        object.clear().unwrap();
        std::vector<std::string> const messages = recorder.take();
        // The count is asserted because fixed places are read below. The fourth message, that of
        // the swap, is counted while its text is left open.
        ASSERT_EQ(messages.size(), 5u) << testing::PrintToString(messages);
        EXPECT_EQ(messages[0], "9 a");
        EXPECT_EQ(messages[1], "10 a");
        EXPECT_EQ(messages[2], "9 b");
        EXPECT_EQ(messages[4], "8 none");
        // The swap moved "b" to the other object; the "c" that came in return was then cleared.
        EXPECT_TRUE(other.contains("b"));
        EXPECT_FALSE(object.contains("c"));
    }
    // The object can only be gone if nothing in the map, which still exists here, holds a strong
    // reference to it.
    EXPECT_FALSE(internal::object_of(internal::unwrap(gone)));
    // The map that outlives its object is left at once, and changes without it.
    EXPECT_FALSE(internal::object_of(pairs)->has_watchers());
    internal::unchecked_cast<HashMap<String, Any>>(pairs).set(String("z"), 1.).unwrap();
    EXPECT_EQ(internal::unchecked_cast<I_Map_Generic>(pairs).size(), 1u);
}

TEST(JsonObject, ItsSubscriptionForwardsOnceForEachLiveCopyAndDetachesWhenReleased)
{
    JsonObject const object;
    Any const pairs = internal::slot_value(object, JsonObject::$_pairs.index);
    test::Recorder recorder(object);
    {
        Any const subscription = object.fieldValue(JsonObject::$_watcher).unwrap();
        {
            // A copy registers once more, and takes its registration away when it goes.
            Any const copy = call_method(subscription, I_Cloneable::$clone).unwrap();
            // The copy has to be an object of its own, with a registration that can end on its
            // own.
            EXPECT_FALSE(internal::object_of(copy) == internal::object_of(subscription));
            object.set("a", 1.).unwrap();
            // Two registrations on the map forward the one change twice; once the copy is gone,
            // the next change arrives once.
            EXPECT_THAT(recorder.take(), testing::ElementsAre("9 a", "9 a"));
        }
        object.set("b", 2.).unwrap();
        EXPECT_THAT(recorder.take(), testing::ElementsAre("9 b"));
    }
    // The field held the last reference: its release ends the forwarding.
    object.setFieldValue(JsonObject::$_watcher, None()).unwrap();
    // Drops whatever the write of the field itself reported, so that the last check sees later
    // changes only.
    recorder.take();
    EXPECT_EQ(internal::object_of(pairs)->watchers().size(), 0u);
    object.set("c", 3.).unwrap();
    object.remove("a");
    EXPECT_TRUE(recorder.take().empty());
}

TEST(JsonObject, AWatcherOfThePairsOfOneReadFromTextHearsOfTheirEndBesideItsSubscription)
{
    std::vector<int64_t> heard;
    I_Callable<None> const watcher([&heard](int64_t message) { heard.push_back(message); });
    {
        JsonObject const object = JsonObject::fromString(String(R"({"a": {"b": 1}})")).unwrap();
        JsonObject const inner = JsonObject::cast(object.get(String("a"))).unwrap();
        // Watches the map directly, next to the subscription through which the object listens to
        // the same map.
        EXPECT_FALSE(watch(internal::slot_value(inner, JsonObject::$_pairs.index), watcher).is_error());
    }
    // Once the document and both handles are gone the map ends, and its watcher hears exactly that
    // one message.
    EXPECT_THAT(heard, testing::ElementsAre(static_cast<int64_t>(MessageId::DESTROYING)));
}

TEST(JsonObject, AWatcherOfThePairsMayKeepThemAliveThroughTheirWeakReferenceWhileToldOfTheirEnd)
{
    Any kept;
    int told = 0;
    Any reference;
    {
        JsonObject const object = JsonObject::fromString(String(R"({"a": {"b": 1}})")).unwrap();
        JsonObject const inner = JsonObject::cast(object.get(String("a"))).unwrap();
        Any const pairs = internal::slot_value(inner, JsonObject::$_pairs.index);
        reference = weak_ref(pairs);
        I_Callable<None> const watcher([&](int64_t) {
            // The first message comes while the map is about to end. Resolving the weak reference
            // at that moment gives a strong one, which keeps the map in existence; the second time
            // nothing is taken, so the map does end.
            if (++told == 1)
                kept = WeakRef_Generic::cast(reference).unwrap().resolve();
        });
        EXPECT_FALSE(watch(pairs, watcher).is_error());
    }
    // The object is gone, yet the map was told once and then kept, with its pair still in it.
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(internal::object_of(kept));
    EXPECT_EQ(display(kept).toStdString(), "<HashMap<String, Any> {'b':1}>");
    kept = {};
    // Dropping the kept reference starts the end anew: the watcher hears a second time, and the
    // weak reference then resolves to None.
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(is_none(WeakRef_Generic::cast(reference).unwrap().resolve()));
}

TEST(JsonObject, CopiesOfItsSubscriptionComeAndGoWhileItChangesOnAnotherThread)
{
    JsonObject const object;
    std::atomic<int> inserted = 0;
    I_Callable<None> const counter([&inserted](int64_t message) {
        // Counts insertions only, so that messages of other kinds do not change the number checked
        // at the end.
        if (message == static_cast<int64_t>(MessageId::MAP_INSERTED))
            ++inserted;
    });
    EXPECT_FALSE(watch(object, counter).is_error());
    Any const subscription = object.fieldValue(JsonObject::$_watcher).unwrap();
    std::atomic<bool> done = false;
    std::thread changer([&] {
        // The value grows with each turn, because setting an equal value again would send no
        // message.
        for (double value = 0; !done.load(); ++value)
            object.set("k", value).unwrap();
    });
    // Each copy registers with the map and leaves it at once, while the other thread has the same
    // list of watchers told of its changes.
    for (int round = 0; round != 2'000; ++round)
        EXPECT_TRUE(call_method(subscription, I_Cloneable::$clone).has_value());
    done = true;
    // The counter is set back only after the join, when no further insertion can raise it.
    changer.join();
    // Each copy has taken its registration away with it.
    inserted = 0;
    object.set("last", 1.).unwrap();
    EXPECT_EQ(inserted.load(), 1);
    // The object's own subscription is the one that remains. A copy that had not left the map
    // would show here and as a second count above.
    EXPECT_EQ(internal::object_of(internal::slot_value(object, JsonObject::$_pairs.index))->watchers().size(), 1u);
}

TEST(JsonObject, ReadFromTextTellsItsWatchersThroughItsSubscriptionWhileThatIsHeld)
{
    WeakRef_Generic gone = weak_ref(Any());
    Any pairs;
    {
        JsonObject const outer = JsonObject::fromString(String(R"({"inner": {"a": 1}, "b": [2]})")).unwrap();
        JsonObject const inner = JsonObject::cast(outer.get(String("inner"))).unwrap();
        gone = weak_ref(inner);
        pairs = internal::slot_value(inner, JsonObject::$_pairs.index);
        // One watcher although nobody has asked for messages yet: an object read from text comes
        // with its own subscription to its pairs.
        EXPECT_EQ(internal::object_of(pairs)->watchers().size(), 1u);
        test::Recorder recorder(inner);
        inner.set("b", 2.).unwrap();
        inner.remove("a");
        EXPECT_THAT(recorder.take(), testing::ElementsAre("9 b", "10 a"));
        // A copy of the subscription forwards as well, until it goes.
        {
            Any const copy =
                call_method(inner.fieldValue(JsonObject::$_watcher).unwrap(), I_Cloneable::$clone).unwrap();
            inner.set("c", 3.).unwrap();
            EXPECT_THAT(recorder.take(), testing::ElementsAre("9 c", "9 c"));
        }
        // Releases the subscription, after which nothing is left on the map, and the change that
        // follows is not reported.
        inner.setFieldValue(JsonObject::$_watcher, None()).unwrap();
        recorder.take();
        EXPECT_FALSE(internal::object_of(pairs)->has_watchers());
        inner.set("d", 4.).unwrap();
        EXPECT_TRUE(recorder.take().empty());
    }
    EXPECT_FALSE(internal::object_of(internal::unwrap(gone)));
    // The map outlives its object with "b", "c" and "d"; "a" was removed above.
    EXPECT_EQ(internal::unchecked_cast<I_Map_Generic>(pairs).size(), 3u);
}

TEST(JsonObject, RefusesChangesOnceFrozen)
{
    JsonObject const object{{"a", 1.}};
    internal::object_of(object)->freeze();
    EXPECT_EQ(error_message(object.set("b", 1.)), error_message(Error::frozen()));
    EXPECT_EQ(error_message(object.clear()), error_message(Error::frozen()));
    EXPECT_EQ(error_message(object.swap(JsonObject())), error_message(Error::frozen()));
    // `remove` reports a frozen object differently from the other changes: it answers None, as for
    // a missing key, and the length shows that the pair is still there.
    EXPECT_TRUE(is_none(object.remove("a")));
    EXPECT_EQ(object.length(), 1u);
}

TEST(JsonArray, TellsItsWatchersOfItsItemsAndIsStillFreed)
{
    WeakRef_Generic gone = weak_ref(Any());
    Any items;
    {
        JsonArray const array;
        gone = weak_ref(array);
        // Holds the list beneath the array past the array's end.
        items = internal::raw_list_value(array);
        test::Recorder recorder(array);
        array.append(1.).unwrap();
        // One append is one message, even though the list and the array both take part in it.
        EXPECT_EQ(recorder.take().size(), 1u);
    }
    EXPECT_FALSE(internal::object_of(internal::unwrap(gone)));
    // The storage that outlives its array changes without it.
    internal::unchecked_cast<List<Any>>(items).append(2.).unwrap();
    EXPECT_EQ(internal::unchecked_cast<List<Any>>(items).length(), 2);
}

TEST(JsonArray, ReadFromTextTellsItsWatchersOfItsItemsAndIsFreedWithItsDocument)
{
    WeakRef_Generic gone = weak_ref(Any());
    Any items;
    {
        JsonArray const outer = JsonArray::fromString(String("[[1, 2], [3]]")).unwrap();
        JsonArray const inner = JsonArray::cast(outer.at(1).unwrap()).unwrap();
        gone = weak_ref(inner);
        items = internal::raw_list_value(inner);
        test::Recorder heard(inner);
        // Records what the list itself sends, to be compared with what arrives at the watchers of
        // the array.
        test::Recorder sent(items);
        inner.append(4.).unwrap();
        // A change made to the list directly has to reach the array's watchers as well, not just
        // one made through the array.
        internal::unchecked_cast<List<Any>>(items).removeAt(0).unwrap();
        EXPECT_EQ(heard.take(), sent.take());
        // The two are the array's own registration and the recorder `sent`.
        EXPECT_EQ(internal::object_of(items)->watchers().size(), 2u);
    }
    EXPECT_FALSE(internal::object_of(internal::unwrap(gone)));
    internal::unchecked_cast<List<Any>>(items).append(5.).unwrap();
    // The inner array was [3]; 4 was appended, the 3 removed and 5 appended after the array's end,
    // which leaves 4 and 5.
    EXPECT_EQ(internal::unchecked_cast<List<Any>>(items).length(), 2);
}

TEST(JsonArray, SwapsItemsWithAnotherArrayOnly)
{
    JsonArray const a{1.};
    JsonArray const b{2., 3.};
    EXPECT_FALSE(a.swap(b).is_error());
    EXPECT_EQ(a.length(), 2);
    // Swapping an array with itself is allowed and is no Error.
    EXPECT_FALSE(a.swap(a).is_error());
    // An empty handle cast without a check reaches `swap`, which answers an Error for it.
    EXPECT_EQ(error_message(a.swap(internal::unchecked_cast<JsonArray>(Any()))), "An invalid object.");
}

TEST(JsonContainers, HoldTheirMapOrListWhileAnotherThreadReplacesIt)
{
    // Each member keeps the map or list that it found in use, though a write of the field drops the last other
    // reference to it.
    JsonObject const object{{"k", 1.}, {"m", 2.}};
    JsonObject const partner{{"k", 3.}, {"m", 4.}};
    JsonArray const array{1., 2.};
    JsonArray const other{3., 4.};
    std::atomic<bool> done = false;
    std::thread replacer([&] {
        while (!done.load()) {
            // The temporary object ends with this statement, and its map lives on through the
            // handle that is about to be moved into the field.
            Any pairs = JsonObject{{"k", 1.}, {"m", 2.}}.fieldValue(JsonObject::$_pairs).unwrap();
            // Moved, so that the field holds the only reference to the new map and the next
            // round's write drops the last one that is not in use by a member.
            object.setFieldValue(JsonObject::$_pairs, std::move(pairs)).unwrap();
            Any items = JsonArray{1., 2.}.fieldValue(List_Generic::$_items).unwrap();
            array.setFieldValue(List_Generic::$_items, std::move(items)).unwrap();
        }
    });
    // Every map that takes part holds "k" and "m", and every list two items, so the lengths are 2
    // whichever of them a member finds.
    for (int round = 0; round != 3'000; ++round) {
        EXPECT_TRUE(object.contains("k"));
        EXPECT_EQ(object.length(), 2u);
        EXPECT_FALSE(is_none(object.get("m")));
        EXPECT_EQ(object.keys().length(), 2);
        EXPECT_EQ(object.values().length(), 2);
        EXPECT_FALSE(object.set("k", 1.).is_error());
        // The partner holds the same keys, so the swap changes which map is used but none of the
        // expected lengths.
        EXPECT_FALSE(object.swap(partner).is_error());
        EXPECT_EQ(object.clone().length(), 2u);
        EXPECT_EQ(JsonObject::tryFrom(object).unwrap().unwrap().length(), 2u);
        EXPECT_FALSE(array.swap(other).is_error());
        EXPECT_EQ(array.clone().length(), 2);
        EXPECT_EQ(JsonArray::tryFrom(array).unwrap().unwrap().length(), 2);
    }
    done = true;
    replacer.join();
}

TEST(JsonClone, SharesNoContainerAtAnyDepth)
{
    JsonArray const source = JsonArray::fromString(R"([1, [2], {"k": [3]}])").unwrap();
    JsonArray const copy = JsonDocument(source).clone().array().unwrap();
    EXPECT_EQ(copy.toString(), source.toString());
    EXPECT_FALSE(same_object(copy, source));
    // The nested containers of the source are changed, not its outermost one: a copy that shared
    // them would show the 4 or the true.
    JsonArray::cast(source.at(1).unwrap()).unwrap().append(4.).unwrap();
    JsonObject::cast(source.at(2).unwrap()).unwrap().set("k", true).unwrap();
    EXPECT_EQ(copy.toString(JsonFormat::COMPACT).toStdString(), R"([1,[2],{"k":[3]}])");
}

TEST(JsonClone, CopiesTheContainerThatAComputedValueOrAWeakReferenceStandsFor)
{
    JsonArray const inner{1.};
    JsonObject const members{{"k", 1.}};
    JsonArray array;
    JsonObject object;
    for (Any const& item : {test::lazy(inner), Any(weak_ref(inner)), test::lazy(members), Any(weak_ref(members))})
        ASSERT_TRUE(array.append(item).has_value()) << display(item).toStdString();
    ASSERT_TRUE(call_method(object, I_MutableMap_Generic::$set, String("a"), test::lazy(inner)).has_value());
    ASSERT_TRUE(call_method(object, I_MutableMap_Generic::$set, String("b"), weak_ref(members)).has_value());
    // Both copies are taken before the originals change, so they must go on showing 1.
    JsonArray const arrayCopy = array.clone();
    JsonObject const objectCopy = object.clone();
    inner.append(2.).unwrap();
    members.set("k", 2.).unwrap();
    // The computed values and the weak references have become containers of the copy's own. A copy
    // that kept them as they were would follow the changes to `inner` and `members`.
    EXPECT_EQ(arrayCopy.toString(JsonFormat::COMPACT).toStdString(), R"([[1],[1],{"k":1},{"k":1}])");
    EXPECT_EQ(objectCopy.toString(JsonFormat::COMPACT | JsonFormat::SORT_KEYS).toStdString(),
              R"({"a":[1],"b":{"k":1}})");
}

TEST(JsonClone, CopiesBothContainersOfADocumentThatHoldsTwo)
{
    JsonDocument const document(JsonArray{1.});
    // The constructor fills one of the two fields, so the other is written directly to get a
    // document with both an array and an object.
    ASSERT_FALSE(document.setFieldValue(JsonDocument::$_object, JsonObject{{"k", 2.}}).is_error());
    JsonDocument const copy = document.deepClone();
    ASSERT_TRUE(copy.array().has_value() && copy.object().has_value());
    EXPECT_EQ(copy.array().unwrap().toString(), document.array().unwrap().toString());
    EXPECT_EQ(copy.object().unwrap().toString(), document.object().unwrap().toString());
    EXPECT_FALSE(same_object(copy.array().unwrap(), document.array().unwrap()));
    EXPECT_FALSE(same_object(copy.object().unwrap(), document.object().unwrap()));
}

TEST(JsonClone, WritesAndCopiesAContainerWithinItselfAsNull)
{
    JsonArray const array{1.};
    // The array becomes its own second item, which writing and cloning have to recognize instead
    // of descending without end.
    array.append(array).unwrap();
    EXPECT_EQ(array.toString(JsonFormat::COMPACT).toStdString(), "[1,null]");
    EXPECT_EQ(array.clone().toString(JsonFormat::COMPACT).toStdString(), "[1,null]");
    JsonArray::cast(array.at(1).unwrap()).unwrap().swap(JsonArray()).unwrap(); // breaks the cycle

    // Deeper than the writer looks through its open containers one by one: the innermost holds one of them, and twice
    // a container that is open only while it is written.
    std::vector<JsonArray> chain(40);
    // Links 40 arrays, each holding the next, so all those outside the innermost one are still
    // open when it is written.
    for (size_t depth = 0; depth + 1 != chain.size(); ++depth)
        chain[depth].append(chain[depth + 1]).unwrap();
    JsonArray const shared{JsonArray{1.}};
    // The shared array stands twice and is closed between the two, so it is written in full each
    // time. The array at place 20 is still open and becomes null.
    for (Any const& item : {Any(shared), Any(shared), Any(chain[20])})
        chain.back().append(item).unwrap();
    // The 39 outer arrays give the brackets at both ends; the innermost, the fortieth, gives the
    // part in the middle.
    EXPECT_EQ(chain.front().toString(JsonFormat::COMPACT).toStdString(),
              std::string(39, '[') + "[[[1]],[[1]],null]" + std::string(39, ']'));
    // Emptying the innermost array takes away the reference back to the array at place 20, which
    // closed the cycle.
    chain.back().swap(JsonArray()).unwrap();
}

TEST(JsonConversions, TakeMapsSequencesAndTextOrAnswerNone)
{
    HashMap<String, Any> const map;
    map.set(String("a"), Boolean(false)).unwrap();
    map.set(String("b"), List<Any>{Integer(1), String("x")}).unwrap();
    EXPECT_EQ(compact(map), R"({"a":false,"b":[1,"x"]})");
    // The null stands for the whole nested list: an empty handle has no JSON value, so the list
    // that holds it converts to none and is written as null in its place, not as [null].
    EXPECT_EQ(compact(List<Any>{Integer(1), Boolean(true), List<Any>{Any()}}), "[1,true,null]");

    HashMap<Any, Any> const numbered;
    numbered.set(Integer(1), Float(1.)).unwrap();
    // An Integer as the key keeps the map from becoming an object, and the answer is None rather
    // than an Error.
    EXPECT_FALSE(JsonObject::tryFrom(numbered).unwrap().has_value());
    Any const unconvertible = Class_Generic(JsonArray::getClass());
    EXPECT_FALSE(JsonArray::tryFrom(List<Any>{Integer(1), unconvertible}).unwrap().has_value());
    EXPECT_FALSE(JsonDocument::tryFrom(Integer(5)).unwrap().has_value());
    // A text is read as JSON. One that holds the other kind of container gives None, while a bare
    // number or a text that breaks off gives an Error.
    EXPECT_FALSE(JsonArray::tryFrom(String("{}")).unwrap().has_value());
    EXPECT_EQ(error_message(JsonArray::tryFrom(String("42"))), error_message(Error::internal()));
    EXPECT_EQ(error_message(JsonArray::tryFrom(String("[1"))), "Unexpected end of data.");
    EXPECT_EQ(error_message(JsonArray::fromString("{}")), "The document doesn't contain an array.");
    EXPECT_EQ(error_message(JsonObject::fromString("[]")), "The document doesn't contain an object.");

    // A computed value or a weak reference converts as the value it stands for: a text stays a text, and a computed
    // text is read as JSON text.
    JsonArray const inner{1.};
    // As an item the text "ab" stays a text, although on its own it would be read as JSON, as the
    // last lines of this test show.
    EXPECT_EQ(compact(List<Any>{test::lazy(String("ab")), test::lazy(Integer(2)), test::lazy(Boolean(false)),
                                Any(weak_ref(inner))}),
              R"(["ab",2,false,[1]])");
    // The weak reference is replaced by the very array that it refers to, not by a copy.
    EXPECT_TRUE(same_object(JsonArray::tryFrom(List<Any>{weak_ref(inner)}).unwrap().unwrap().at(0).unwrap(), inner));
    EXPECT_EQ(
        JsonArray::tryFrom(test::lazy(String("[3]"))).unwrap().unwrap().toString(JsonFormat::COMPACT).toStdString(),
        "[3]");
    EXPECT_EQ(compact(test::lazy(String(R"({"k":1})"))), R"({"k":1})");
}

/// An iterable whose iterator answers `steps` and then `StopIteration`; one whose "iter" fails where `steps` is an
/// Error.
Any scripted_iterable(std::vector<Any> steps)
{
    auto const iter = [steps](Any const&) {
        // A single Error makes "iter" itself fail. Among other steps, or as one of several, an
        // Error is answered by the iterator instead.
        if (steps.size() == 1 && Error::cast(steps[0]))
            throw Error::cast(steps[0]).unwrap();
        // The position is shared by the copies of this function, so that they go on from the same
        // step, while each call of "iter" starts at 0 again. Past the last step the answer stays
        // StopIteration.
        auto const next = [steps, position = std::make_shared<size_t>()](Any const&) -> Any {
            return *position < steps.size() ? steps[(*position)++] : StopIteration();
        };
        return internal::result_cast<I_Iterator_Generic>(class_builder("JsonSteps")
                                                             .extends<I_Iterator<Any>>()
                                                             .override_methods<I_Iterator_Generic>(method("next", next))
                                                             .define()
                                                             .unwrap()())
            .unwrap();
    };
    return class_builder("JsonIterable")
        .extends<I_Iterable<Any>>()
        .override_methods<I_Iterable_Generic>(method("iter", iter))
        .define()
        .unwrap()();
}

/// A map of the keys "a" and "b" that answers `answer` for "b" and 1 for any other key; one whose keys fail where
/// `keysFail`.
Any scripted_map(Any const& answer, bool keysFail = false)
{
    auto const keys = [keysFail](Any const&) -> Any {
        if (keysFail)
            return Error("no keys");
        return List<String>{String("a"), String("b")};
    };
    // Ignores the default that it is passed, since this map claims to contain each key it is asked
    // for.
    auto const get = [answer](Any const&, Any const& key, Any const&) -> Any {
        return key == Any(String("b")) ? answer : Any(Integer(1));
    };
    return class_builder("JsonScriptedMap")
        .extends<I_Map<String, Any>>()
        .override_properties<I_Map_Generic>(property("keys", keys),
                                            property("keysType", [](Any const&) { return String::getType(); }),
                                            property("valuesType", [](Any const&) { return Any::getType(); }))
        .override_methods<I_Map_Generic>(method("contains", [](Any const&, Any const&) { return true; }),
                                         method("get", get).defaults(Any()))
        .define()
        .unwrap()();
}

/// What a conversion answered: "None", "Error: " and its message, or the compact text of the value that it made.
std::string outcome(Any const& converted)
{
    // Looked at first, because the last line unwraps and is meant for values that have converted.
    if (internal::is_error_result(converted))
        return "Error: " + error_message(converted);
    if (is_none(converted))
        return "None";
    return JsonDocument::tryFrom(converted).unwrap().unwrap().toString(JsonFormat::COMPACT).toStdString();
}

TEST(JsonConversions, AnswerNoneForAnErrorAmongTheValuesOrAWalkThatFails)
{
    Error const broken("broken");
    struct Case {
        char const* what;
        Any value;
    };
    // The Error stands first, in the middle or at the end, and in a list, a tuple, an iterator or
    // a map, since each is walked in its own way.
    for (auto const& [what, value] : {
             Case{"a list whose last item is an Error", List<Any>{Integer(1), broken}},
             {"a list of an Error only", List<Any>{broken}},
             {"a list of an Error before a text", List<Any>{broken, String("x")}},
             {"a list holding StopIteration", List<Any>{Integer(1), StopIteration(), Integer(2)}},
             {"a tuple holding an Error", Tuple<Integer, Error>(1, broken)},
             {"an iterator that answers an Error", scripted_iterable({Integer(1), broken, Integer(2)})},
             {"an iterable whose \"iter\" fails", scripted_iterable({broken})},
             {"a map whose value is an Error", scripted_map(broken)},
             {"a map whose keys fail", scripted_map(Integer(2), true)},
         }) {
        SCOPED_TRACE(what);
        // All three conversions are tried on the same value, so none of them may pass on the Error
        // or a container cut off before it.
        for (auto const& converted :
             {Any(JsonArray::tryFrom(value)), Any(JsonObject::tryFrom(value)), Any(JsonDocument::tryFrom(value))})
            EXPECT_TRUE(is_none(converted)) << converted;
        // As an item or a member, a sequence or an iterable that converts to no array is null.
        HashMap<String, Any> const holder;
        holder.set(String("k"), value).unwrap();
        // One level down the failure is confined to its place: the outer container is made, with a
        // null for the part that cannot be.
        EXPECT_EQ(outcome(JsonArray::tryFrom(List<Any>{value})), "[null]");
        EXPECT_EQ(outcome(JsonObject::tryFrom(holder)), R"({"k":null})");
    }

    // Deeper, the same holds; a map that makes no object is taken as the sequence of its pairs.
    HashMap<String, Any> const withError;
    withError.set(String("a"), Integer(1)).unwrap();
    withError.set(String("b"), broken).unwrap();
    HashMap<String, Any> const withNested;
    withNested.set(String("a"), List<Any>{Integer(1), broken}).unwrap();
    List<Any> const nested{List<Any>{Integer(1), broken}};
    struct Deeper {
        char const* what;
        Any converted;
        char const* answer;
    };
    // The map with the Error makes no object, but as a sequence of pairs it makes an array: the
    // pair of "a" becomes ["a",1], and the pair that holds the Error converts to none and so
    // becomes null.
    for (auto const& [what, converted, answer] : {
             Deeper{"an array of a list within a list holding an Error", JsonArray::tryFrom(nested), "[null]"},
             {"a document of that list", JsonDocument::tryFrom(nested), "[null]"},
             {"an object of a map with a list holding an Error", JsonObject::tryFrom(withNested), R"({"a":null})"},
             {"a document of that map", JsonDocument::tryFrom(withNested), R"({"a":null})"},
             {"an object of a map with an Error as a value", JsonObject::tryFrom(withError), "None"},
             {"an array of that map", JsonArray::tryFrom(withError), R"([["a",1],null])"},
             {"a document of that map", JsonDocument::tryFrom(withError), R"([["a",1],null])"},
         })
        EXPECT_EQ(outcome(converted), answer) << what;

    // The same walks without the Error convert.
    EXPECT_EQ(compact(scripted_iterable({Integer(1), String("x")})), R"([1,"x"])");
    // The counterparts without an Error show that the refusals above come from the Error and not
    // from these scripted classes or the lists.
    EXPECT_EQ(compact(List<Any>{Integer(1), String("x")}), R"([1,"x"])");
    EXPECT_EQ(compact(scripted_map(Integer(2))), R"({"a":1,"b":2})");
}

TEST(JsonConversions, GiveNoneNoJsonValueWhileANestedListThatCannotConvertIsNull)
{
    Any const unconvertible = Class_Generic(JsonArray::getClass());
    HashMap<String, Any> const noneValue;
    noneValue.set(String("a"), None()).unwrap();
    HashMap<String, Any> const nestedNone;
    nestedNone.set(String("a"), List<Any>{None()}).unwrap();
    // The list is its own second item, which the conversion has to notice and answer with null for
    // that place.
    List<Any> const holdsItself{Integer(1)};
    holdsItself.append(holdsItself).unwrap();
    struct Case {
        char const* what;
        Any converted;
        char const* answer;
    };
    // The depth decides: None directly in the converted value makes the whole answer None, while a
    // nested list that fails for the same reason is null in a result that is made. Nulls that are
    // already in a JSON container are kept at either depth.
    for (auto const& [what, converted, answer] : {
             Case{"a list holding None", JsonArray::tryFrom(List<Any>{Integer(1), None()}), "None"},
             {"a list holding an empty handle", JsonArray::tryFrom(List<Any>{Any()}), "None"},
             {"a list holding a computed None", JsonArray::tryFrom(List<Any>{test::lazy(None())}), "None"},
             {"a tuple holding None", JsonArray::tryFrom(Tuple<Integer, None>(1, None())), "None"},
             {"an iterator that answers None", JsonArray::tryFrom(scripted_iterable({Integer(1), None()})), "None"},
             {"a document of a list holding None", JsonDocument::tryFrom(List<Any>{None()}), "None"},
             {"a map with a None value", JsonObject::tryFrom(noneValue), "None"},
             {"a list holding a list that holds None", JsonArray::tryFrom(List<Any>{List<Any>{None()}}), "[null]"},
             {"a list holding a list that cannot convert",
              JsonArray::tryFrom(List<Any>{Integer(1), List<Any>{unconvertible}}), "[1,null]"},
             {"a list holding an iterable that cannot convert",
              JsonArray::tryFrom(List<Any>{scripted_iterable({None()}), Boolean(true)}), "[null,true]"},
             {"a document of a list holding a list that holds None",
              JsonDocument::tryFrom(List<Any>{List<Any>{None()}}), "[null]"},
             {"a map with a list holding None", JsonObject::tryFrom(nestedNone), R"({"a":null})"},
             {"a list that holds itself", JsonArray::tryFrom(holdsItself), "[1,null]"},
             // A JSON container's own nulls are JSON values already.
             {"an array holding null", JsonArray::tryFrom(JsonArray::fromString("[1,null]").unwrap()), "[1,null]"},
             {"an object holding null", JsonObject::tryFrom(JsonObject::fromString(R"({"a":null})").unwrap()),
              R"({"a":null})"},
             {"a list holding an array that holds null",
              JsonArray::tryFrom(List<Any>{JsonArray::fromString("[null]").unwrap()}), "[[null]]"},
         })
        EXPECT_EQ(outcome(converted), answer) << what;
    // Breaks the cycle of the list that holds itself, so that it can be freed.
    holdsItself.clear().unwrap();

    // An item appended or a member set takes None as the JSON null that it is; the container converts with it.
    JsonArray const array{1.};
    JsonObject const object;
    // Called by name, so that None passes through the conversion of arguments, which makes a JSON
    // null of it.
    EXPECT_FALSE(internal::is_error_result(call_method(array, I_MutableSequence_Generic::$append, None())));
    EXPECT_FALSE(internal::is_error_result(call_method(object, I_MutableMap_Generic::$set, String("a"), None())));
    EXPECT_EQ(outcome(JsonArray::tryFrom(array)), "[1,null]");
    EXPECT_EQ(outcome(JsonObject::tryFrom(object)), R"({"a":null})");
}

TEST(JsonConversions, CopyTheContainersOfADocumentButNotNestedOnes)
{
    JsonArray const inner{1.};
    JsonArray const outer{inner};
    JsonDocument const document(outer);
    // The conversion gives a new outer array even though the document already holds one.
    JsonArray const fromDocument = JsonArray::tryFrom(document).unwrap().unwrap();
    EXPECT_FALSE(same_object(fromDocument, outer));
    JsonArray const fromArray = JsonArray::tryFrom(outer).unwrap().unwrap();
    EXPECT_FALSE(same_object(fromArray, outer));
    // The copy goes one level deep: the nested array is shared, unlike with `JsonDocument::clone`,
    // which copies nested containers too.
    EXPECT_TRUE(same_object(fromArray.at(0).unwrap(), inner));
    EXPECT_FALSE(JsonObject::tryFrom(document).unwrap().has_value());
}

TEST(JsonConversions, TakeWhatIsAlreadyAJsonValueAsThatVeryObject)
{
    struct Case {
        // `answer` is what the conversion made, and it has to be the same object as `given`, not
        // just an equal one.
        char const* what;
        Any answer;
        Any given;
    };
    JsonArray const array{1.};
    JsonObject const object{{"a", 1.}};
    JsonDocument const document(array);
    String const text = String::fromUtf16(u"kept");
    Float const real(1.5);
    HashMap<String, Any> const members;
    members.set(String("k"), object).unwrap();
    // Converts a list to an array and answers the first item, which shows what became of the
    // object that was put in.
    auto const first = [](Any const& items) { return JsonArray::tryFrom(items).unwrap().unwrap().at(0).unwrap(); };
    // A document put into a list stands for its root, so what comes back is the array inside it
    // and not the document.
    for (auto const& [what, answer, given] : {
             Case{"a text", first(List<Any>{text}), text},
             {"a Float", first(List<Any>{real}), real},
             {"an array", first(List<Any>{array}), array},
             {"an object", first(List<Any>{object}), object},
             {"a document", first(List<Any>{document}), array},
             {"a member", JsonObject::tryFrom(members).unwrap().unwrap().get("k"), object},
             {"a document's array", document.array().unwrap(), array},
         })
        EXPECT_TRUE(same_object(answer, given)) << what << ": " << answer;
}

TEST(JsonDocument, HoldsItsRootAndConvertsIt)
{
    JsonObject const object{{"a", 1.}};
    JsonDocument const document(object);
    EXPECT_TRUE(same_object(document.object().unwrap(), object));
    EXPECT_FALSE(document.array().has_value());
    // A bare number is no document, which has an array or an object at its root.
    EXPECT_EQ(error_message(JsonDocument::fromString("42")), error_message(Error::internal()));
    EXPECT_EQ(document.toString().toStdString(), "{\n\t\"a\": 1\n}");
    JsonArray const root{1.};
    // Compared by their content, a document equals a bare array with the same items; 0 stands for
    // equal.
    EXPECT_EQ(internal::compare_objects_value(JsonDocument(root), JsonArray{1.}), 0);

    // The root is held as an array or an object, or None, and read as such.
    for (auto const& [name, type] : {std::pair{"array", "JsonArray | None"}, {"object", "JsonObject | None"}}) {
        auto const property = JsonDocument::getClass().definedProperty(meta_property_untyped(name)).unwrap();
        EXPECT_EQ(property.getter().resultType().name(), String(type)) << name;
    }
    // The field checks its type when it is written. The refused Integer leaves the document as it
    // was, with its object still in place.
    EXPECT_EQ(error_message(document.setFieldValue(JsonDocument::$_array, Integer(1))),
              "A value doesn't match to a field's type: JsonDocument:_array=JsonArray | None.");
    EXPECT_TRUE(same_object(document.object().unwrap(), object));
}

TEST(JsonClasses, DeclareTheTypesOfTheirFields)
{
    struct Case {
        Class_Generic type;
        char const* field;
        char const* declared;
    };
    // The types are compared by name, so each field has to declare the union with None or the type
    // arguments exactly as written here.
    for (auto const& [type, field, declared] : {Case{JsonDocument::getClass(), "_array", "JsonArray | None"},
                                                {JsonDocument::getClass(), "_object", "JsonObject | None"},
                                                {JsonObject::getClass(), "_pairs", "HashMap<String, Any>"},
                                                {JsonObject::getClass(), "_watcher", "I_Callable<None> | None"}}) {
        auto const declaredType = type.definedField(meta_field_untyped(field)).unwrap().type();
        // Asserted before the unwrap, so that a field without a declared type fails with its name.
        ASSERT_TRUE(declaredType.has_value()) << field;
        EXPECT_EQ(declaredType.unwrap().name(), String(declared)) << field;
    }
}

TEST(JsonClasses, DeclareWhatTheirMembersAnswer)
{
    // The type that C++ sees is fixed at compile time; the table below asks the run-time
    // description for the same answer.
    static_assert(std::is_same_v<decltype(JsonObject().values()), List<JsonValue>>);
    struct Case {
        Any member;
        std::string type;
    };
    // Answers the getter of the property, whose result type is the property's type, so that
    // properties and methods can be checked in one table.
    auto const property = [](char const* name) {
        return JsonObject::getClass().definedProperty(meta_property_untyped(name)).unwrap().getter();
    };
    for (auto const& [member, type] :
         {Case{property("values"), "List<JsonValue>"},
          {property("keys"), "List<String>"},
          {property("__length__"), "UInt64"},
          {property("__isEmpty__"), "Boolean"},
          {JsonArray::getClass().definedMethod(meta_method_untyped("__init__")).unwrap(), "JsonArray"}})
        EXPECT_EQ(internal::unchecked_cast<I_Callable_Generic>(member).resultType().name().toStdString(), type);
}

TEST(JsonClasses, NameTheParametersThatTheyDeclareWithoutNamesAfterTheirTypes)
{
    struct Case {
        Class_Generic type;
        char const* member;
        char const* signature;
    };
    // A parameter declared without a name is named after its type with a number behind it: the
    // UInt32 of "__display__" becomes "uint321", which is "uint32" and 1. Parameters that were
    // given a name, such as "options", keep it.
    for (auto const& [type, member, signature] : {
             Case{JsonArray::getClass(), "fromString", "( s: String ) -> JsonArray"},
             {JsonArray::getClass(), "__tryFrom__", "( arg1: Any, c1: Class | None ) -> JsonArray | None"},
             {JsonObject::getClass(), "__tryConvertTo__", "( self: JsonObject, c1: Class ) -> Any"},
             {JsonDocument::getClass(), "__tryFrom__", "( arg1: Any, c1: Class | None ) -> JsonDocument | None"},
             {JsonDocument::getClass(), "toString", "( self: Self, options: UInt32 ) -> String"},
             {JsonArray::getClass(), "__display__", "( self: JsonArray, uint321: UInt32 ) -> String"},
         }) {
        auto const method = type.definedMethod(meta_method_untyped(member)).unwrap();
        EXPECT_EQ(method.signature().toString().toStdString(), signature) << member;
    }
}

TEST(JsonClasses, ServeScriptsThroughTheirMembers)
{
    Any const array = Class_Generic(JsonArray::getClass())(String("[1, 2]"));
    ASSERT_TRUE(JsonArray::cast(array)) << error_message(array);
    EXPECT_EQ(JsonArray::cast(array).unwrap().length(), 2);
    // Called as a constructor, the class has to make an instance, so a text with the wrong kind of
    // root is an Error here, where `tryFrom` answers None.
    EXPECT_EQ(error_message(Class_Generic(JsonArray::getClass())(String("{}"))),
              "[Option<JsonArray>] Bad option access.");
    Any const empty = Class_Generic(JsonArray::getClass())();
    ASSERT_TRUE(JsonArray::cast(empty)) << error_message(empty);
    EXPECT_FALSE(JsonArray::cast(empty).unwrap().append(true).is_error());
    EXPECT_EQ(JsonArray::cast(empty).unwrap().toString(JsonFormat::COMPACT).toStdString(), "[true]");

    // The object class refuses the text of an array in the same way, with its own name in the
    // message.
    EXPECT_EQ(error_message(Class_Generic(JsonObject::getClass())(String("[]"))),
              "[Option<JsonObject>] Bad option access.");
    Any const object = Class_Generic(JsonObject::getClass())(String(R"({"a": true})"));
    ASSERT_TRUE(JsonObject::cast(object)) << error_message(object);
    EXPECT_FALSE(call_method(object, I_MutableMap_Generic::$set, String("b"), Float(2.)).is_error());
    EXPECT_TRUE(Boolean::cast(call_method(object, I_Map_Generic::$contains, String("b")).unwrap()).unwrap().value());
    // The display text wraps the laid-out JSON text in the name of the class.
    EXPECT_EQ(display(object).toStdString(),
              "<JsonObject " + JsonObject::cast(object).unwrap().toString().toStdString() + ">");

    Any const document = Class_Generic(JsonDocument::getClass())(String("[]"));
    ASSERT_TRUE(JsonDocument::cast(document)) << error_message(document);
    EXPECT_TRUE(String::cast(call_method(document, JsonDocument::$toString, 1).unwrap()));
}

TEST(JsonClasses, AnswerEachMemberCalledByName)
{
    auto const call = [](Any const& self, char const* name, std::vector<Any> arguments = {}) {
        // The call takes pointers to its arguments. They point into `arguments`, which this
        // function owns, so they stay valid until the call has returned.
        std::vector<Any const*> pointers;
        for (Any const& argument : arguments)
            pointers.push_back(&argument);
        return internal::call_method_impl(self, meta_method_untyped(name), {pointers.data(), pointers.size()});
    };
    auto const read = [](Any const& self, char const* name) {
        return internal::property_value_of_impl(self, meta_property_untyped(name));
    };
    JsonArray const array = JsonArray::fromString("[1, \"a\"]").unwrap();
    JsonObject const object = read_object(R"({"A": true, "B": 2})");
    // Taken with no options set, which is the form that the members have to answer when they are
    // called without arguments.
    std::string const arrayText = array.toString(0).toStdString();
    std::string const objectText = object.toString(0).toStdString();

    struct Case {
        Any answer;
        std::string shown;
    };
    // A text is shown as it is, without quotes, and a JSON container compactly; everything else
    // goes through its display text.
    auto const shown = [](Any const& value) {
        if (auto const text = String::cast(value))
            return text.unwrap().toStdString();
        if (JsonArray::cast(value) || JsonObject::cast(value))
            return compact(value);
        return display(value).toStdString();
    };
    // The calls all run while the table is built, before the first comparison, so the members
    // listed here must leave the array and the object unchanged. Those that change them follow
    // after the loop.
    for (auto const& [answer, expected] : {
             Case{call(array, "toString"), arrayText},
             {call(array, "__display__"), arrayText},
             {call(array, "__display__", {Any(int64_t{JsonFormat::COMPACT})}), R"([1,"a"])"},
             {call(array, "__tryConvertTo__", {String::getClass()}), arrayText},
             {call(array, "fromString", {String("[3]")}), "[3]"},
             {call(array, "__tryFrom__", {List<Any>{1, "b"}}), R"([1,"b"])"},
             {call(array, "deepClone"), R"([1,"a"])"},
             {call(object, "toString"), objectText},
             {call(object, "__tryConvertTo__", {String::getClass()}), objectText},
             {call(object, "fromString", {String("{}")}), "{}"},
             {call(object, "clone"), R"({"A":true,"B":2})"},
             {call(object, "get", {String("B")}), "2"},
             {call(object, "get", {String("C"), String("none")}), "none"},
             {read(object, "keys"), "<List<String> ['A','B']>"},
             {read(object, "values"), "<List<JsonValue> [true,2]>"},
         })
        EXPECT_EQ(shown(answer), expected);

    // Compared by identity: the array has no conversion to Integer, and the answer to that is one
    // shared object.
    EXPECT_TRUE(same_object(call(array, "__tryConvertTo__", {Integer::getClass()}), UnsupportedConversion()));
    EXPECT_EQ(read(object, "__length__"), 2);
    EXPECT_EQ(read(object, "__isEmpty__"), false);
    EXPECT_EQ(read(object, "keysType"), String::getType());
    EXPECT_EQ(call(object, "contains", {String("A")}), true);
    EXPECT_EQ(shown(call(object, "remove", {String("A")})), "true");
    // The refusal comes back as the answer of the call, with the same message as from a direct
    // call of `set`.
    EXPECT_EQ(error_message(call(object, "set", {String(""), 1})), "Empty key.");
    EXPECT_FALSE(internal::is_error_result(call(object, "clear")));
    EXPECT_EQ(read(object, "__isEmpty__"), true);

    // Through the interface, as generic code sees it.
    I_MutableMap_Generic const map = I_MutableMap_Generic::cast(object).unwrap();
    EXPECT_FALSE(map.set(String("k"), String("v")).is_error());
    EXPECT_EQ(map.get(String("k")).unwrap(), String("v"));
    // The object was cleared above, so this one pair is all it holds. It was set through the
    // interface and shows in the object's own text below.
    EXPECT_EQ(map.length(), 1);
    EXPECT_EQ(object.toString(JsonFormat::COMPACT).toStdString(), R"({"k":"v"})");

    JsonArray const other = JsonArray::fromString("[7]").unwrap();
    EXPECT_FALSE(internal::is_error_result(call(array, "swap", {other})));
    EXPECT_EQ(compact(array), "[7]");
}

} // namespace
} // namespace zelk
