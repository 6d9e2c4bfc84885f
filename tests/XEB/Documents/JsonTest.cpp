/*
 * Tests the Json document class: parsing and its error text, building and printing, access and
 * edits by path, and conversion into values, arrays and matrices. Most tests start from a short
 * text and compare the printed result. Printing is also checked from outside, by handing the
 * output to Python's json module.
 */
#include "XEB/publ/Documents/Json.h"

#include "XEB/publ/Values/ArrayText.h"
#include "XEB/publ/Values/ValueText.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/Bytes.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <string>
#include <vector>

namespace xeb {
namespace {

using Elements = std::vector<char const*>;

constexpr char kDocument[] = R"({"a":[10,20],"s":"x"})";

// Each step of a path is a text, also where it is an index into an array, as in {"a", "1"}.
JsonPath PathOf(Elements const& elements)
{
    JsonPath path = make_smart<ArrayOfClasses<String>>();
    for (char const* const element : elements)
        path->AddItem(element);
    return path;
}

TEST(Json, RemembersWhereTheLatestParseFailed)
{
    // The parsed text is a temporary that is gone by the next line, and it is too long to be
    // stored inside the std::string object. The error text must therefore be a copy, not a pointer
    // into the input.
    EXPECT_FALSE(Json(std::string("[1, oops, and more than fits inside a string]").c_str()).isValid());
    EXPECT_EQ(Json::get_ErrorStr(), "oops, and more than fits inside a string]");
    // Text after the root value is accepted, and a parse that succeeds clears the earlier error.
    EXPECT_TRUE(Json("[1] and the rest").isValid());
    EXPECT_EQ(Json::get_ErrorStr(), "");
    EXPECT_FALSE(Json(nullptr).isValid());
}

TEST(Json, BuildsAndPrints)
{
    Json array;
    // The document is neither an array nor anything else yet, so the addition has no effect and
    // nothing is printed.
    array.AddNullItemToArray();
    EXPECT_EQ(array.Print(), "");

    array.CreateArray();
    array.AddNullItemToArray();
    // A null item is added as an empty string, unlike the line before, which adds a JSON null.
    array.AddItemToArray(nullptr);
    Json object;
    object.CreateObject();
    object.AddItemToObject("a", &array);
    // The second "a" is added beside the first and replaces nothing, so the size is 2.
    object.AddNullToObject("a");
    EXPECT_EQ(object.get_Type(), Json::Type::kObject);
    EXPECT_EQ(object.get_ArraySize(), 2);
    EXPECT_EQ(object.PrintUnformatted(1000), R"({"a":[null,""],"a":null})");
    // The limit counts characters and cuts anywhere: the brace, the line break, the tab, the quote
    // and the a make five.
    EXPECT_EQ(object.Print(5), "{\n\t\"a");
    // The lookup ignores case and takes the first of the two members, the array; the index -1 is
    // moved up to its first item, the null.
    EXPECT_EQ(object.get_ObjectItem("A")->get_ArrayItem(-1)->get_Type(), Json::Type::kNull);
}

TEST(Json, PrintsWhatAJsonParserReadsAsTheDocument)
{
    // Each document beside the JSON text that a parser must read from its printed forms.
    std::vector<std::pair<char const*, Json>> cases;
    for (char const* const text : {
             "[\"\\u0001\\u001f\\u007f\\b\\f\\n\\r\\t\\\"\\\\\\/\", \"\x7f\"]",
             "[\"\u00e9\u20ac\U00010400\u2028\", \"\\u00e9\\ud801\\udc00\"]",
             "[1e308, 1.7976931348623157e308, 5e-324, 2.2250738585072014e-308, -0.1, 1e-7, 123456789012]",
             "[3000000000, -2147483648, 2147483647, 0.30000000000000004, 12345678901234567890]",
             R"([[], {}, [[{}]], {"": {}}, "", [[], [[]]]])",
             R"({"a\"b\\c\n\u0001\u00e9": 1, "": [], " ": {}})",
             "[]",
             "{}",
         })
        cases.emplace_back(text, Json(text));

    Json member("[{}]");
    Json named;
    named.CreateObject();
    // The name holds raw control characters, a quote and a backslash, which the printer has to
    // escape in names as it does in values.
    named.AddItemToObject("\"\\\n\x01\x1f\u00e9\U00010400", &member);
    named.AddNullToObject("</script>");
    cases.emplace_back(R"({"\"\\\n\u0001\u001f\u00e9\ud801\udc00": [{}], "</script>": null})", std::move(named));

    std::string lines;
    for (auto const& [expected, document] : cases) {
        ASSERT_TRUE(document.isValid()) << expected;
        // Hex keeps line breaks and spaces of the printed text out of the file, where a space
        // separates the two fields and a line break ends the pair.
        for (String const& printed : {document.Print(), document.PrintUnformatted()})
            lines += test::to_hex(expected) + " " + test::to_hex(printed.bytes()) + "\n";
    }
    // Prints each printed form that is no JSON, or not the document that it stands for.
    char const* const script = "import json, sys\n"
                               "def refuse(name): raise ValueError(name)\n"
                               "for line in open(sys.argv[1]):\n"
                               "    expected, printed = (bytes.fromhex(part).decode() for part in line.split())\n"
                               "    try: read = json.loads(printed, parse_constant=refuse)\n"
                               "    except ValueError as error: print(error, repr(printed)); continue\n"
                               "    if read != json.loads(expected, parse_int=float): print(repr(printed))";
    // Python would accept NaN and Infinity, so parse_constant refuses them. Whole numbers of the
    // expected text are read as floats, because 12345678901234567890 went through a double and
    // cannot come back exactly.
    test::TemporaryFolder const folder;
    // The script is silent about forms that match, so an empty output means success.
    EXPECT_EQ(test::ChildProcess({test::python(), "-c", script, folder.write("printed.txt", lines)}).finish(), "");
}

TEST(Json, FindsTheItemAtAPath)
{
    // An empty path gives the whole document. An index below zero means the first item, one past
    // the end finds nothing, and a string has no items to step into.
    std::pair<Elements, char const*> const cases[] = {
        {{}, kDocument},  {{"A", "1"}, "20"},    {{"a", "-1"}, "10"},        {{"a", "2"}, nullptr},
        {{"b"}, nullptr}, {{"s", "0"}, nullptr}, {{"s", "0", "0"}, nullptr},
    };
    for (auto const& [elements, text] : cases) {
        // The item is used after the temporary document is gone, so it must not depend on it.
        auto const item = Json(kDocument).get_Object(PathOf(elements));
        // A null on both sides counts as equal here, which lets the table mark a missing item with
        // nullptr.
        EXPECT_STREQ(item ? item->PrintUnformatted().getBufferA() : nullptr, text);
    }
}

TEST(Json, EditsOnlyWhatThePathAddresses)
{
    struct Case {
        Elements path;
        char const* inserted;
        char const* set;
        char const* removed;
    };
    // Inserting into an array moves the later items back, and an index past the end appends, while
    // setting or removing there does nothing. Inserting leaves an existing member alone, whereas
    // setting replaces it and takes over the spelling of the path, "S" for "s". Missing parents
    // are not created. With an empty path, setting replaces the whole document and removing leaves
    // it empty.
    Case const cases[] = {
        {{}, kDocument, "7", ""},
        {{"a", "-1"}, R"({"a":[7,10,20],"s":"x"})", R"({"a":[7,20],"s":"x"})", R"({"a":[20],"s":"x"})"},
        {{"a", "1"}, R"({"a":[10,7,20],"s":"x"})", R"({"a":[10,7],"s":"x"})", R"({"a":[10],"s":"x"})"},
        {{"a", "99"}, R"({"a":[10,20,7],"s":"x"})", kDocument, kDocument},
        {{"S"}, kDocument, R"({"a":[10,20],"S":7})", R"({"a":[10,20]})"},
        {{"n"}, R"({"a":[10,20],"s":"x","n":7})", R"({"a":[10,20],"s":"x","n":7})", kDocument},
        {{"missing", "n"}, kDocument, kDocument, kDocument},
        {{"s", "n"}, kDocument, kDocument, kDocument},
    };
    Json const seven("7");
    for (auto const& [elements, inserted, set, removed] : cases) {
        JsonPath const path = PathOf(elements);
        auto const after = [](auto edit) {
            // Each edit gets a fresh document, so the three results of a row do not build on one
            // another.
            Json document(kDocument);
            edit(document);
            return document.PrintUnformatted();
        };
        EXPECT_EQ(after([&](Json& document) { document.InsertValue(&seven, path); }), inserted);
        EXPECT_EQ(after([&](Json& document) { document.SetValue(&seven, path, true); }), set);
        EXPECT_EQ(after([&](Json& document) { document.RemoveValue(path); }), removed);
    }

    Json empty;
    // A document without any value takes the inserted one as its root, whatever the path says.
    empty.InsertValue(&seven, PathOf({"a"}));
    EXPECT_EQ(empty.PrintUnformatted(), "7");
}

TEST(Json, TurnsItemsIntoValues)
{
    using namespace TypeCode;
    struct Case {
        char const* document;
        uint32_t type;
        char const* typedText;
    };
    // A whole number becomes an LLONG if it fits 32 signed bits, even when written as 5.0;
    // 3000000000 does not and stays a DOUBLE. The items of an array are brought to one type: true
    // beside 2 becomes 1.0, and a text among them turns all of them into texts. Beside a boolean,
    // a null or an inner array becomes NULL.
    Case const cases[] = {
        {"true", kBoolean, "BOOLEAN'true'"},
        {"null", kBoolean, "NULL"},
        {"5.0", kLLong, "LLONG'5'"},
        {"-2147483648", kLLong, "LLONG'-2147483648'"},
        {"3000000000", kDouble, "DOUBLE'3000000000.000000'"},
        {R"("\ud83d\ude00")", kString, "'\U0001F600'"},
        {"[true, 2]", kArray, "[DOUBLE'1.000000',DOUBLE'2.000000']"},
        {R"([12345, "x", true, {"a": 1}])", kArray, R"(['12345','x','1','{"a":1}'])"},
        {"[true, null, [1]]", kArray, "[BOOLEAN'true',NULL,NULL]"},
    };
    for (auto const [document, type, typedText] : cases) {
        smart_ptr<I_Value> const value = Json(document).get_Value(false);
        String text;
        Value2StringAlg(type, value.get(), TextForm::kTyped, text);
        EXPECT_EQ(value->get_Type(), type) << document;
        EXPECT_EQ(text, typedText);
    }

    EXPECT_EQ(Json("{ \"\u00E9\": 1 }").get_Value(false)->get_String(), "{\"\u00E9\":1}");
    // Here the items keep their own types, so a number stands beside a text.
    EXPECT_EQ(Array2String(JSON2Array(R"([1, "x"])", true).get()), "[LLONG'1','x']");
    // A text that cannot be parsed gives a null value, which is still an object that can be asked;
    // an empty document gives a null pointer.
    EXPECT_TRUE(JSON2Array("[1", true)->get_IsNull());
    EXPECT_EQ(Json().get_Value(true), nullptr);
}

TEST(Json, ReadsMembersAsTextsAndMatrices)
{
    Json const document(R"({"s": "\u00e9", "n": 1, "flat": [1, "x"], "rows": [[1], 5, [], [2, [3]]], "none": []})");
    EXPECT_EQ(document.get_JsonValue("s"), u"\u00E9");
    EXPECT_EQ(document.get_JsonValue("n"), "");
    // A member that is no array has no matrix at all, while an empty array gives one with no rows.
    EXPECT_EQ(document.get_Matrix("n"), nullptr);
    EXPECT_EQ(document.get_Matrix("none")->get_Count(), 0u);

    // An array without inner arrays is taken as a single row.
    auto const flat = document.get_Strings_Matrix("flat");
    ASSERT_EQ(flat->get_Count(), 1u);
    EXPECT_EQ(std::vector((*flat)[0]->begin(), (*flat)[0]->end()), (std::vector<String>{"1", "x"}));

    auto const rows = document.get_Matrix("rows");
    ASSERT_EQ(rows->get_Count(), 4u);
    // The 5 and the empty array give null rows instead of being left out, so the row numbers still
    // match the positions in the document. Callers have to check a row before using it.
    EXPECT_EQ((*rows)[1], nullptr);
    EXPECT_EQ((*rows)[2], nullptr);
    EXPECT_EQ(Array2String((*(*rows)[3])[1].get()), "[LLONG'3']");
}

} // namespace
} // namespace xeb
