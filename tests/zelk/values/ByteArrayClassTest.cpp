/*
 * Checks the byte array class as scripts see it, through calls of the class and of members looked
 * up by name. Results pass through bytes_of, which writes bytes as hex, so the tables can hold
 * plain text even for lists and errors. The last test takes random data from a Python child
 * process and compares the hex and Base64 forms in both directions.
 */
#include "tests/support/ChildProcess.h"
#include "tests/zelk/support/testing.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Range.h"
#include "zelk/modules/display.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/call.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/values/Base64Options.h"

#include <sstream>

using namespace zelk;
using namespace zelk::literals;
using namespace zelk::test;

namespace {

/// A result as the hex text of its bytes, the texts of its items in brackets, or the message of an Error.
std::string bytes_of(Any const& value)
{
    // Comes before the test for iterables, so that an array is written as one hex text and not as
    // a bracketed list of its bytes.
    if (auto const bytes = ByteArray::cast(value))
        return bytes.unwrap().toHex().toStdString();
    // A String is left out here so that it reaches display as a whole, which puts it in quotes.
    if (auto const parts = I_Iterable<Any>::cast(value); parts && !String::cast(value)) {
        std::string text;
        // Each part goes through bytes_of again. An empty part adds nothing but its separator, so
        // splitting "a,b,,c" at commas reads "[61 62  63]", with two spaces where the empty part
        // lies.
        for (Any const& part : parts.unwrap())
            text += (text.empty() ? "" : " ") + bytes_of(part);
        return "[" + text + "]";
    }
    return Error::cast(value) ? error_message(value) : display(value).toStdString();
}

TEST(ByteArrayClass, CallingItConstructsFromBytesIntegersAndTexts)
{
    struct Case {
        Any source;
        char const* expected;
    };
    // An integer becomes a single byte, so 255 is the largest accepted and 256 and -1 are refused.
    // A text becomes its UTF-8 bytes, which is why one accented letter gives the two bytes C3 A9.
    for (auto const& [source, expected] : {
             Case{255, "FF"},
             {0, "00"},
             {256, "[ByteArray] Value is out of range for a byte: 256."},
             {-1, "[ByteArray] Value is out of range for a byte: -1."},
             {"\u00e9", "C3A9"},
             // A text without UTF-8 bytes, which no bytes would stand for.
             {String::fromUtf16(u"a\xD800"),
              "[ByteArray] The text holds a surrogate without its partner, which has no UTF-8 form."},
             {"ab"_bytea, "6162"},
             {List<Any>(), "Invalid argument: <List<Any> []>"},
         })
        EXPECT_EQ(bytes_of(ByteArray::getClass()(source)), expected);
    // A call without arguments gives the same object as a default ByteArray, not just an equal
    // one.
    EXPECT_TRUE(same_object(ByteArray::getClass()(), ByteArray()));
}

TEST(ByteArrayClass, ScriptMembersTakeAByteOrAnArrayAndPickTheForm)
{
    // Its hex is 61 2C 62 2C 2C 63, with commas at positions 1, 3 and 4. That is why indexOf from
    // 2 finds 3, lastIndexOf finds 4, and slicing from 1 to -1 leaves out the first and the last
    // byte.
    ByteArray const bytes = "a,b,,c"_bytea;
    struct Case {
        char const* member;
        std::vector<Any> arguments;
        char const* expected;
    };
    // A separator or needle may be a single byte, a byte array or a text. An empty separator
    // leaves the array in one piece. Reading at 100 gives 0, or the fallback with atOr. Range(65,
    // 67) supplies 65 and 66, hence 41 and 42 around the array. Repeating 2^62 times needs more
    // bytes than 64 bits can count, and the failed allocation arrives as an error message.
    for (auto const& [member, arguments, expected] : {
             Case{"contains", {"b,"_bytea}, "true"},
             {"contains", {'c'}, "true"},
             {"contains", {'z'}, "false"},
             {"count", {','}, "3"},
             {"count", {",,"_bytea}, "1"},
             {"indexOf", {","}, "1"},
             {"indexOf", {',', 2}, "3"},
             {"lastIndexOf", {','}, "4"},
             {"endsWith", {"1"}, "false"},
             {"endsWith", {'c'}, "true"},
             {"startsWith", {"a,"_bytea}, "true"},
             {"split", {}, "[61 62  63]"},
             {"split", {",,"}, "[612C62 63]"},
             {"split", {""_bytea}, "[612C622C2C63]"},
             {"splitSkipEmpty", {""_bytea}, "[612C622C2C63]"},
             {"splitSkipEmpty", {','}, "[61 62 63]"},
             {"replaced", {',', "--"}, "612D2D622D2D2D2D63"},
             {"replaced", {",,"_bytea, ';'}, "612C623B63"},
             {"sliced", {2}, "622C2C63"},
             {"sliced", {1, -1}, "2C622C2C"},
             {"at", {100}, "0"},
             {"atOr", {100, 7}, "7"},
             {"__add__", {'!'}, "612C622C2C6321"},
             {"__mul__", {2}, "612C622C2C63612C622C2C63"},
             {"__isSame__", {"a,b,,c"_bytea}, "true"},
             {"paddedRight", {8}, "612C622C2C632020"},
             {"paddedLeft", {7, '0'}, "30612C622C2C63"},
             {"join", {List<Any>{"x"_bytea, 'y'}}, "78612C622C2C6379"},
             // A text is taken as its UTF-8 bytes, and any iterable serves, not only a list.
             {"join", {List<Any>{"x", 'y'}}, "78612C622C2C6379"},
             {"join", {Range(65, 67)}, "41612C622C2C6342"},
             {"toHex", {}, "'612C622C2C63'"},
             {"__tryConvertTo__", {String::getClass()}, "'a,b,,c'"},
             {"repeated", {int64_t{1} << 62}, "std::bad_alloc"},
             {"contains", {List<Any>()}, "Unable to find matched overload for contains with 2 argument(s)."},
             {"count", {List<Any>()}, "BadArgument"},
         }) {
        SCOPED_TRACE(member);
        Any answer;
        // The number of arguments helps to pick the overload, so a row passes exactly those it
        // lists. The default branch reads two, the most that a row has.
        switch (arguments.size()) {
        case 0: answer = call_method(bytes, member); break;
        case 1: answer = call_method(bytes, member, arguments[0]); break;
        default: answer = call_method(bytes, member, arguments[0], arguments[1]);
        }
        // A BadArgument is reported by its class name; bytes_of would show its message instead.
        EXPECT_EQ(BadArgument::cast(answer) ? "BadArgument" : bytes_of(answer), expected);
    }
    EXPECT_EQ(error_message(call_method("\xFF"_bytea, "__tryConvertTo__", String::getClass())), "Invalid UTF-8 data.");
    // The parts are an iterable of bytes and byte arrays.
    EXPECT_THAT(error_message(call_method(bytes, "join", 5)),
                testing::HasSubstr("Expected argument of type 'I_Iterable<ByteArray | UInt8>'"));
    // Looks the function up on the class itself and calls it with the argument alone, because a
    // static function has no array to act on.
    auto const call_static = [](char const* name, Any const& argument) {
        auto const& type = internal::class_of_handle(ByteArray::descriptor);
        return internal::call_with(type.find_method(meta_method_untyped(name))->value, argument);
    };
    EXPECT_EQ(bytes_of(call_static("fromHex", "C0d7")), "C0D7");
    // Three symbols carry 18 bits, of which the first 16 give FB FF. The URL-safe alphabet and the
    // absent padding are both accepted, but padding that is present must be complete, so "QQ="
    // fails below.
    EXPECT_EQ(bytes_of(call_static("fromBase64", "-_8")), "FBFF");
    EXPECT_EQ(error_message(call_static("fromBase64", "QQ=")), "Invalid Base64 data.");
}

// The script's fixed seed makes it print the same arrays on each run with a given Python, 200 of
// them with 0 to 11 bytes. These lengths cover the three ways in which Base64 can end: no padding,
// one sign or two.
TEST(ByteArrayClass, Base64InAllFourOptionsAndHexAgreeWithPython)
{
    ::test::ChildProcess oracle({::test::python(), "-c", R"(
import base64, random
random.seed(5)
for _ in range(200):
    data = bytes(random.randrange(256) for _ in range(random.randrange(12)))
    standard, url = base64.b64encode(data).decode(), base64.urlsafe_b64encode(data).decode()
    print(data.hex() or '-', standard or '-', url or '-', standard.rstrip('=') or '-', url.rstrip('=') or '-')
)"});
    std::istringstream lines(oracle.finish());
    int count = 0;
    // Reads five fields a line and stops at the first line that is not complete.
    for (std::string hex, standard, url, unpadded, urlUnpadded;
         lines >> hex >> standard >> url >> unpadded >> urlUnpadded; ++count) {
        // The script prints "-" for an empty field, because reading with >> skips white space and
        // would take the next field in its place. No real field is a lone "-", as even one byte
        // gives two symbols.
        auto const text = [](std::string const& field) { return field == "-" ? std::string() : field; };
        ByteArray const data = ByteArray::fromHex(ByteArray(text(hex))).unwrap();
        using Options = ByteArray::Base64Options;
        // toHex writes capitals while Python writes small letters, so the case is levelled before
        // comparing.
        EXPECT_EQ(data.toHex().toLower().toStdString(), text(hex));
        EXPECT_EQ(data.toBase64(Options::STANDARD).toStdString(), text(standard));
        EXPECT_EQ(data.toBase64(Options::URL_SAFE).toStdString(), text(url));
        EXPECT_EQ(data.toBase64(Options::OMIT_PADDING).toStdString(), text(unpadded));
        EXPECT_EQ(data.toBase64(Options::URL_SAFE | Options::OMIT_PADDING).toStdString(), text(urlUnpadded));
        // A script can pass the options as a plain integer; 3 must give the same text as URL_SAFE
        // and OMIT_PADDING together.
        EXPECT_EQ(display(call_method(data, "toBase64", 3)), display(String(text(urlUnpadded))));
        // Decoding is not told which form it gets, so each of the four must lead back to the same
        // bytes.
        for (auto const& encoded : {standard, url, unpadded, urlUnpadded})
            EXPECT_EQ(ByteArray::fromBase64(ByteArray(text(encoded))).unwrap(), data) << encoded;
    }
    // Without this count, a child that printed nothing or stopped early would let the test pass
    // with few or no comparisons.
    EXPECT_EQ(count, 200);
    EXPECT_TRUE(same_object(ByteArray::getClass().propertyValue("Base64Options").unwrap(),
                            ByteArray::Base64Options::getClass()));
    // Passes the options as an object this time. Two bytes fill three symbols, and the padding
    // sign stays because only the alphabet was changed.
    EXPECT_EQ(display(call_method("\xFB\xFF"_bytea, "toBase64",
                                  ByteArray::Base64Options(ByteArray::Base64Options::URL_SAFE))),
              "'-_8='");
}

} // namespace
