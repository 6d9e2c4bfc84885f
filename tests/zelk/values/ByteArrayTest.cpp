/*
 * Checks the byte array through tables of calls with their expected results, and checks searching,
 * splitting and replacing against a Python child process as well. The tables compare content, but
 * also whether a result views other storage, ends in a zero byte, or is the very object it was
 * made from, since callers can observe all three. Byte literals made with `_bytea` keep embedded
 * zeros, which plain C strings would cut off. Most index cases use negative, out-of-range or
 * extreme values, where clamping and overflow matter.
 */
#include "tests/support/ChildProcess.h"
#include "tests/zelk/values/text_forms.h"

#include <sstream>

using namespace zelk;
using namespace zelk::literals;
using namespace zelk::test;

TEST(ByteArray, KnowsWhetherItOwnsAndTerminatesItsBytes)
{
    // The zero at the end decides the terminated column: a copy of two bytes does not count as
    // terminated, while a copy of all three does, and its length still includes the zero.
    unsigned char const raw[] = {1, 2, 0};
    for (auto const& [array, length, view, terminated] : {std::tuple{ByteArray(), 0, true, false},
                                                          {""_bytea, 0, true, true},
                                                          {ByteArray("ab"), 2, false, true},
                                                          {ByteArray(raw, 2), 2, false, false},
                                                          {ByteArray(raw, 3), 3, false, true},
                                                          {ByteArray(raw, -1), 0, false, false},
                                                          {ByteArray(0, 65), 0, false, false},
                                                          {ByteArray(-3, 65), 0, false, false},
                                                          {ByteArray::fromRawDataUnsafe(raw, 2), 2, true, false},
                                                          {ByteArray("ab").sliced(0), 2, true, false}}) {
        EXPECT_EQ(std::tuple(array.length(), array.isView(), array.isNullTerminated()),
                  std::tuple(length, view, terminated));
        // A deep clone returns the same object when the array already owns its bytes, and a new
        // owning object when it is a view. Likewise, `asNullTerminated` copies only if the
        // terminator is absent.
        EXPECT_EQ(same_object(array.deepClone(), array), !view);
        EXPECT_EQ(same_object(array.asNullTerminated(), array), terminated);
        EXPECT_FALSE(array.deepClone().isView());
        EXPECT_TRUE(array.asNullTerminated().isNullTerminated());
    }
}

TEST(ByteArray, ComparesAndHashesByUnsignedContent)
{
    // The last comparison fails if bytes are compared as signed char, because 0xFF would then be
    // -1 and sort before 1.
    EXPECT_TRUE("ab"_bytea < "abc"_bytea && "abc"_bytea < "b"_bytea && "\x01"_bytea < "\xFF"_bytea);
    EXPECT_EQ("xab"_bytea.sliced(1), ByteArray("ab"));
    EXPECT_EQ(std::hash<ByteArray>()(ByteArray()), 14695981039346656037u);
    // The slice skips the leading 'x', so its hash must depend on the viewed byte alone and not on
    // the storage behind it.
    EXPECT_EQ(std::hash<ByteArray>()("xa"_bytea.sliced(1)), 0xAF63DC4C8601EC8Cu);
}

TEST(ByteArray, SearchesFromEitherEnd)
{
    // The literal is split in two because a hex escape takes every hex digit after it: written as
    // one, `\xFFa` would be a single oversized escape. The six bytes put 'a' at 0 and 3, zero at 1
    // and 4, and 0xFF at 2 and 5.
    ByteArray const bytes = "a\0\xFF"
                            "a\0\xFF"_bytea;
    ByteArray const needle = "\0\xFF"_bytea;
    // A negative start counts from the end and is then clamped: -3 becomes 3, so the needle is
    // found at 4, and -100 becomes 0, which finds 1. For `lastIndexOf` the position is the last
    // start allowed, so 3 rules out the match at 4 and gives 1. An empty needle makes `indexOf`
    // return the start unchanged, even 42 or -3, while `lastIndexOf` gives -1 and `count` gives 0.
    // Matches are counted without overlap.
    for (auto [found, expected] : {std::pair{bytes.indexOf(needle, -3), 4},
                                   {bytes.indexOf(needle, -100), 1},
                                   {bytes.indexOf(needle, 5), -1},
                                   {bytes.indexOf(0xFF, 3), 5},
                                   {bytes.indexOf("", 42), 42},
                                   {bytes.indexOf("", -3), -3},
                                   {bytes.lastIndexOf(needle, 3), 1},
                                   {bytes.lastIndexOf(needle, -100), -1},
                                   {bytes.lastIndexOf(0xFF, -2), 2},
                                   {bytes.lastIndexOf(""), -1},
                                   {bytes.count(0), 2},
                                   {bytes.count(""), 0},
                                   {"aaaa"_bytea.count("aa"), 2},
                                   {bytes.at(-1), 0xFF},
                                   {bytes.atOr(-7, 7), 7}})
        EXPECT_EQ(found, expected);
    EXPECT_EQ(bytes.find('x'), ByteArray::npos);
    EXPECT_EQ(bytes.rfind('a'), 3u);
    EXPECT_TRUE(bytes.contains("") && bytes.startsWith("") && bytes.endsWith(0xFF) && !ByteArray().startsWith(0));
}

// The script prints one case per line from a fixed seed, so a failure can be repeated. Needles
// have at least one byte because Python's split raises an error on an empty separator. A start may
// lie past the end of the data, and negative starts become 0 on both sides.
TEST(ByteArray, SearchSplitAndReplaceAgreeWithPython)
{
    ::test::ChildProcess oracle({::test::python(), "-c", R"(
import random
random.seed(9)
for _ in range(300):
    data = bytes(random.choice(b'\0ab') for _ in range(random.randrange(12)))
    needle = bytes(random.choice(b'\0ab') for _ in range(random.randrange(1, 4)))
    to = bytes(random.choice(b'\0xy') for _ in range(random.randrange(3)))
    start = random.randrange(-3, 14)
    parts = b'|'.join(p.hex().encode() for p in data.split(needle))
    print(data.hex() or '-', needle.hex(), to.hex() or '-', start, data.find(needle, max(start, 0)), data.rfind(needle),
          data.count(needle), 'p' + parts.decode(), data.replace(needle, to).hex() or '-')
)"});
    std::istringstream lines(oracle.finish());
    // An empty value travels as "-", because reading with `>>` skips blanks and an empty field
    // would shift all the later ones.
    auto const bytes = [](std::string const& hex) {
        return hex == "-" ? ByteArray() : ByteArray::fromHex(ByteArray(hex)).unwrap();
    };
    auto const hex = [](ByteArray const& data) {
        std::string const text = data.toHex().toLower().toStdString();
        return text.empty() ? std::string("-") : text;
    };
    int count = 0;
    std::string data, needle, to, parts, replaced;
    int64_t start, found, foundLast, occurrences;
    while (lines >> data >> needle >> to >> start >> found >> foundLast >> occurrences >> parts >> replaced) {
        SCOPED_TRACE(data + " " + needle);
        ByteArray const source = bytes(data);
        ByteArray const sought = bytes(needle);
        EXPECT_EQ(source.indexOf(sought, std::max<int64_t>(start, 0)), found);
        EXPECT_EQ(source.lastIndexOf(sought), foundLast);
        EXPECT_EQ(source.count(sought), occurrences);
        // The leading "p" keeps the field non-empty when the only part is empty. Data equal to the
        // needle gives two empty parts, written "p|".
        std::string split = "p";
        bool first = true;
        for (ByteArray const& part : source.split(sought)) {
            split += (first ? "" : "|") + part.toHex().toLower().toStdString();
            first = false;
        }
        EXPECT_EQ(split, parts);
        EXPECT_EQ(hex(source.replaced(sought, bytes(to))), replaced);
        ++count;
    }
    // The loop simply stops when reading fails, so without this count a script that died early
    // would pass unnoticed.
    EXPECT_EQ(count, 300);
}

TEST(ByteArray, SlicesShareTheStorageAndFormNoChain)
{
    ByteArray rest(10'000, 'x');
    ByteArray const whole = rest;
    // Each pass slices the previous slice, 9,999 times in all, until only the last byte is left.
    while (rest.length() > 1)
        rest = rest.sliced(1);
    EXPECT_EQ(rest.data(), whole.end() - 1);
    // The two owners are `whole` and the last `rest`; the slices in between must have released
    // their references.
    EXPECT_EQ(internal::object_of(whole)->strong_count(), 2u);
    // Adding the start to this length would overflow, so the length has to be limited to the bytes
    // left. The two lines below do the same for INT64_MIN, which cannot be negated.
    EXPECT_EQ(ByteArray("abc").mid(1, INT64_MAX), "bc"_bytea);
    EXPECT_TRUE(ByteArray("abc").last(INT64_MIN).isEmpty());
    EXPECT_EQ(ByteArray("abc").chopped(INT64_MIN), "abc"_bytea);
    // Index -10,000 would be the first byte, so -10,001 lies before the array and gives the shared
    // empty object rather than an empty view that keeps the storage alive.
    EXPECT_TRUE(same_object(whole.sliced(-10'001), ByteArray()));
}

TEST(ByteArray, MakesNewArraysOnlyWhenSomethingChanges)
{
    ByteArray const bytes = "test";
    // The padding width is the total length wanted, so 6 adds two characters to "test".
    // Replacement runs from left to right without overlap: "aaaaa" holds two pairs and a spare
    // 'a', hence "bba". In a join, the number 68 stands for the single byte 'D', and empty items
    // still get their separators.
    for (auto const& [result, expected] : {std::pair{bytes.paddedLeft(6, '_'), "__test"},
                                           {bytes.paddedRight(5), "test "},
                                           {bytes.rightJustified(1, '_', true), "t"},
                                           {bytes.repeated(2), "testtest"},
                                           {bytes.repeated(0), ""},
                                           {bytes.reversed(), "tset"},
                                           {bytes.replaced('e', "_E_"), "t_E_st"},
                                           {bytes.replaced('t', ""), "es"},
                                           {bytes.replaced('t', 'x'), "xesx"},
                                           {bytes.replaced("st", 'S'), "teS"},
                                           {"aaaaa"_bytea.replaced("aa", "b"), "bba"},
                                           {"\0\1\2\0\1"_bytea.replaced("\0\1"_bytea, "z"), "z\2z"},
                                           {"-"_bytea.join({"AB"_bytea, lazy("C"_bytea), 68}), "AB-C-D"},
                                           {"-"_bytea.join({"A"_bytea, ""_bytea, "BC"_bytea}), "A--BC"},
                                           {"-"_bytea.join({}), ""}})
        EXPECT_EQ(result.view(), expected);
    // An empty needle leaves the array as it is, unlike in Python, where it would match between
    // all the bytes.
    for (ByteArray const& result : {bytes.paddedLeft(-1), bytes.replaced("", "x"), bytes.replaced('x', 'y')})
        EXPECT_TRUE(same_object(result, bytes));
    // Four bytes times 2^62 is 2^64, which wraps to 0 in 64 bits, so the size must be checked
    // before it is used to allocate.
    EXPECT_THROW(bytes.repeated(1LL << 62), std::bad_alloc);
    EXPECT_THROW(bytes.paddedRight(INT64_MAX), std::bad_alloc);
}

TEST(ByteArray, SplitKeepsOrSkipsEmptyParts)
{
    // The expected texts put a bar after each part, so "|" means one empty part and "" means none.
    // Empty input gives one empty part, or none when empty parts are skipped. An empty separator,
    // or one longer than the input, gives the whole input as one part.
    for (auto [given, separator, all, filled] : {std::tuple{",a,,b,", ",", "|a||b||", "a|b|"},
                                                 {"a--b----c", "--", "a|b||c|", "a|b|c|"},
                                                 {"", "xy", "|", ""},
                                                 {"abc", "xyzw", "abc|", "abc|"},
                                                 {"abc", "", "abc|", "abc|"}}) {
        EXPECT_EQ(parts_of_split(ByteArray(given).split(separator)), all);
        EXPECT_EQ(parts_of_split(ByteArray(given).splitSkipEmpty(separator)), filled);
    }
    EXPECT_TRUE(NonEmpty<ByteArray>::cast(lazy("a"_bytea)));
    // Both are refused for different reasons: the first is empty, and the second is text and not a
    // byte array.
    EXPECT_FALSE(NonEmpty<ByteArray>::cast(ByteArray()) || NonEmpty<ByteArray>::cast("a"));
}

TEST(ByteArray, TestsItsEncoding)
{
    // UTF-16 is read as little-endian: 00 D8 is the unit 0xD800, a surrogate without its partner,
    // though in the other byte order it would be valid. That slice starts at an odd offset, so the
    // units cannot be assumed to be aligned. A single byte fails because a unit needs two.
    for (auto const& [bytes, printable, utf8, utf16] : {std::tuple{""_bytea, true, true, true},
                                                        {" ~"_bytea, true, true, true},
                                                        {"\x7F"_bytea, false, true, false},
                                                        {"\xC3\x28"_bytea, false, false, true},
                                                        {"x\0\xD8"_bytea.sliced(1), false, false, false}})
        EXPECT_EQ(std::tuple(bytes.isPrintableAscii(), bytes.isValidUtf8(), bytes.isValidUtf16()),
                  std::tuple(printable, utf8, utf16));
}

TEST(ByteArray, ReadsAndWritesHexadecimalText)
{
    EXPECT_EQ("\0\xAB\xFF"_bytea.toHex(), "00ABFF");
    // Blanks are skipped even between the two digits of one byte.
    for (char const* text : {"C0d7", "c 0\nd\v7"})
        EXPECT_EQ(ByteArray::fromHex(text).unwrap(), "\xC0\xD7"_bytea);
    // The character is reported as a signed char, so 0xC3 appears as 195 - 256 = -61.
    for (auto [text, message] : {std::pair{"C0D", "Unterminated string."},
                                 {"C0 x", "Invalid character: 120."},
                                 {"\xC3", "Invalid character: -61."}})
        EXPECT_EQ(error_message(ByteArray::fromHex(text)), message);
    // The result is empty yet terminated, which a default array is not.
    EXPECT_TRUE(ByteArray::fromHex(" ").unwrap().isNullTerminated());
}

TEST(ByteArray, ReadsBase64InBothAlphabets)
{
    // The two alphabets may be mixed in one text, and padding may be left out. The digits 62, 63
    // and 60 give 18 bits, of which the first 16 are FB FF.
    for (char const* text : {"+/8=", "-_8", "+_ 8=\n"})
        EXPECT_EQ(ByteArray::fromBase64(text).unwrap(), "\xFB\xFF"_bytea);
    // One digit carries only six bits, too few for a byte. The next two have the wrong amount of
    // padding, and a vertical tab is refused here although the hexadecimal reader skips it.
    for (char const* text : {"Q", "QQ=", "QUJD===", "QQ\v"})
        EXPECT_EQ(error_message(ByteArray::fromBase64(text)), "Invalid Base64 data.") << text;
    EXPECT_TRUE(same_object(ByteArray::fromBase64(""), ByteArray()));
}
