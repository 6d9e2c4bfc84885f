/*
 * Pins the exact text of the JSON and XML exports and then lets independent parsers read them. A
 * small in-memory cursor stands in for both embedded engines, so the tests choose names and values
 * freely. The layout tests compare whole texts, line ends included, for the full, data-only and
 * structure-only forms. The last two tests write an export to a file and have Python or xmllint
 * report what they find in it.
 */
#include "XEB/publ/Sql/CursorExport.h"

#include "XEB/publ/Values/ArrayText.h"
#include "XEB/publ/Values/I_ValueBinary.h"
#include "XEB/publ/Values/I_ValueVariant.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueFactory.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace xeb::wsql {
namespace {

using Row = std::vector<smart_ptr<I_Value>>;

/// The cursor of an embedded engine, which our kernel does not have.
template <class Family>
class ListCursor : public RefCounted<Family> {
public:
    ListCursor(std::vector<String> names, std::vector<Row> rows) : m_names(std::move(names)), m_rows(std::move(rows)) {}

    uint32_t get_FieldCount() const override { return static_cast<uint32_t>(m_names.size()); }
    String const& get_FieldName(uint32_t index) const override { return m_names.at(index); }
    // The position is 0 before the first step and the current row is one less, so get_Value needs
    // a successful Step before it. Without one, at() throws.
    bool Step() override { return ++m_position <= m_rows.size(); }
    smart_ptr<I_Value> get_Value(uint32_t index) const override { return m_rows.at(m_position - 1).at(index); }

private:
    std::vector<String> m_names;
    std::vector<Row> m_rows;
    size_t m_position = 0;
};

smart_ptr<I_SqliteCursor> sqlite(std::vector<String> names, std::vector<Row> rows = {})
{
    return make_smart<ListCursor<I_SqliteCursor>>(std::move(names), std::move(rows));
}

smart_ptr<I_DuckDBCursor> duckdb(std::vector<String> names, std::vector<Row> rows = {})
{
    return make_smart<ListCursor<I_DuckDBCursor>>(std::move(names), std::move(rows));
}

// Makes a value of the given type by reading it from text, for types such as money and JSON.
smart_ptr<I_Value> parsed(uint32_t type, String const& text)
{
    smart_ptr<I_Value> value = internal::CreateValue(type, kValueNullable);
    value->put_String(text);
    return value;
}

smart_ptr<I_Value> binary(std::vector<uint8_t> const& bytes)
{
    smart_ptr<I_Value> value = CreateValueVarBinary(true);
    query_interface<I_ValueBinary>(value)->put_Data(bytes.data(), bytes.size());
    return value;
}

smart_ptr<I_Value> variant(smart_ptr<I_Value> const& held)
{
    smart_ptr<I_Value> value = CreateValueVariant(true);
    query_interface<I_ValueVariant>(value)->put_VariantValue(held);
    return value;
}

/// The lines, with CR LF between them.
String lines(std::initializer_list<char const*> texts)
{
    String joined;
    char const* separator = "";
    // The exchange returns the empty text for the first line and CR LF from then on, so nothing is
    // added before the first line or after the last.
    for (char const* text : texts)
        joined << std::exchange(separator, "\r\n") << text;
    return joined;
}

TEST(CursorExport, LaysOutJsonExactly)
{
    std::vector<Row> const rows{{toValue_long(1), toValue_string("x")}, {toValue_long(2), CreateValueLong(true)}};
    char const* const fields = "\t\"fields\": [\"a\",\"b\"]";
    String const records = lines({"\t\"records\": [", "\t\t[1,\"x\"],", "\t\t[2,null]", "\t]", "}"});

    EXPECT_EQ(CursorToJSON(sqlite({"a", "b"}, rows)), lines({"{", fields}) + ",\r\n" + records);
    EXPECT_EQ(CursorToJSON(duckdb({"a", "b"}, rows)), CursorToJSON(sqlite({"a", "b"}, rows)));
    // The data-only form keeps a line with a single tab where the fields would be. It stays even
    // without rows, as the check two lines below shows.
    EXPECT_EQ(CursorDataToJSON(sqlite({"a", "b"}, rows)), lines({"{", "\t", ""}) + records);
    // Without rows the "records" part is missing altogether; it is not an empty list.
    EXPECT_EQ(CursorToJSON(duckdb({"a", "b"})), lines({"{", fields, "}"}));
    EXPECT_EQ(CursorDataToJSON(duckdb({"a", "b"})), lines({"{", "\t", "}"}));

    // Exporting the structure must not step the cursor. There is only one row, so the Step below
    // would fail if the export had used it up.
    auto const unmoved = duckdb({"a", "b"}, {rows[0]});
    EXPECT_EQ(CursorStructureToJSON(unmoved), lines({"{", fields, "}"}));
    EXPECT_TRUE(unmoved->Step());

    // A cursor without fields, even with a row, gives the same "{}" as a null cursor.
    for (auto const& empty : {duckdb({}, {{}}), smart_ptr<I_DuckDBCursor>()}) {
        EXPECT_EQ(CursorToJSON(empty), "{}");
        EXPECT_EQ(CursorDataToJSON(empty), "{}");
        EXPECT_EQ(CursorStructureToJSON(empty), "{}");
    }
    EXPECT_EQ(CursorToJSON(smart_ptr<I_Cursor>()), "{}");
}

TEST(CursorExport, LaysOutXmlExactly)
{
    // The three rows cover a plain number, a null, which is written as NULL without quotes, and
    // bytes, which become hex pairs with a line feed before the closing quote.
    std::vector<Row> const rows{{toValue_long(7)}, {CreateValueLong(true)}, {binary({0x0A, 0xFF})}};
    String const fields = lines({"\t\t<field name=\"id\"/>", "", ""});
    String const data =
        lines({"\t<data>", "\t\t<ROW>", "\t\t\t<id>\"7\"</id>", "\t\t</ROW>", "\t\t<ROW>", "\t\t\t<id>NULL</id>",
               "\t\t</ROW>", "\t\t<ROW>", "\t\t\t<id>\"0A FF\n\"</id>", "\t\t</ROW>", "", "\t</data>", ""});
    // The element is spelled "structure" in the full export but "Structure" when exported alone.
    // XML names are case-sensitive, so the two texts are kept apart.
    String const whole = "\t<structure>\r\n" + fields + "\t</structure>\r\n" + data;
    String const structure = "\t<Structure>\r\n" + fields + "\t</Structure>\r\n";
    auto const in = [](String const& root, String const& content) {
        return "<" + root + ">\r\n" + content + "</" + root + ">\r\n";
    };

    EXPECT_EQ(CursorToXML(duckdb({"id"}, rows)), in("DuckDBCursor", whole));
    EXPECT_EQ(CursorToXML(sqlite({"id"}, rows)), in("SqliteCursor", whole));
    EXPECT_EQ(CursorDataToXML(sqlite({"id"}, rows)), in("SqliteCursor", data));
    EXPECT_EQ(CursorStructureToXML(duckdb({"id"}, rows)), in("DuckDBCursor", structure));
    // The row without fields is not written as an empty ROW; only a blank line stands between the
    // data tags.
    EXPECT_EQ(CursorDataToXML(duckdb({}, {{}})), in("DuckDBCursor", "\t<data>\r\n\r\n\t</data>\r\n"));
    EXPECT_EQ(CursorStructureToXML(smart_ptr<I_SqliteCursor>()),
              in("SqliteCursor", "\t<Structure>\r\n\r\n\t</Structure>\r\n"));
}

TEST(CursorExport, EveryKindOfValueIsWhatAJsonParserExpects)
{
    std::pair<smart_ptr<I_Value>, char const*> const cases[] = {
        {toValue_bool(true), "true"},
        {toValue_llong(INT64_MIN), "-9223372036854775808"},
        {toValue_double(-1.5), "-1.5"},
        {toValue_double(NAN), "null"},
        {toValue_float(-INFINITY), "null"},
        {parsed(TypeCode::kMoney, "12.34"), "12.34"},
        {toValue_time(1, 2, 3, 4), R"("01:02:03:004")"},
        {toValue_string("12"), R"("12")"},
        {toValue_text("\"]}\\\r\n\x01é"), R"("\"]}\\\r\n\u0001\u00e9")"},
        {binary({0xFB, 0xFF}), R"("+/8=")"},
        {parsed(TypeCode::kJSON, R"({"k":[1,null]})"), R"({"k": [1, null]})"},
        {parsed(TypeCode::kJSON, "1],[2"), R"("1],[2")"},
        {JSON2Array(R"(["a\"",null])", false), R"(["a\"", null])"},
        {variant(toValue_string("it's")), R"("it's")"},
    };
    std::vector<Row> rows;
    // The single field name holds a quote, a backslash and a line feed, so names need the same
    // escaping as values.
    std::string expected = R"(["a\"\\\n"])";
    for (auto const& [value, json] : cases) {
        rows.push_back({value});
        expected += std::string("\n") + json;
    }

    test::TemporaryFolder const folder;
    std::string const file = folder.write("export.json", CursorToJSON(sqlite({"a\"\\\n"}, rows)).bytes());
    // The pattern [cell] accepts only records with exactly one cell, so a value that broke out of
    // its place would stop the script.
    char const* const script = "import json, sys\n"
                               "export = json.load(open(sys.argv[1], 'rb'))\n"
                               "print(json.dumps(export['fields']))\n"
                               "for [cell] in export['records']: print(json.dumps(cell))";
    EXPECT_EQ(test::ChildProcess({test::python(), "-c", script, file}).finish(), expected + '\n');
}

TEST(CursorExport, HostileNamesAndValuesStayWellFormedXml)
{
    // The second text is the element name made from the first. A character not allowed in a name
    // becomes one underscore, even when it takes several bytes, as × does. The colon is replaced
    // too, since it would mark a namespace. A leading digit is kept behind an added underscore,
    // while a leading hyphen is replaced. An empty name becomes "_".
    std::pair<char const*, char const*> const cases[] = {
        {"count(*)", "count___"}, {"2nd", "_2nd"}, {"-a.b-c", "_a.b-c"}, {"x:y z", "x_y_z"}, {"\"/><b&", "____b_"},
        {"größe×𐐀", "größe_𐐀"},   {"", "_"},
    };
    // The value holds a closing tag, an ampersand and "]]>", each of which would damage the
    // document if written unescaped.
    std::string const value = "</ROW> & \"]]>\n";
    test::TemporaryFolder const folder;
    for (auto const& [name, tag] : cases) {
        String const xml = CursorToXML(duckdb({name}, {{toValue_string(value.c_str())}}));
        // The query joins the field's name attribute, the tag of the cell and its text. The
        // attribute must give the name back unchanged, while the tag is the adapted form.
        std::string const query = "concat(//field/@name, '|', name(//ROW/*), '|', //ROW/*)";
        EXPECT_EQ(test::ChildProcess({"xmllint", "--xpath", query, folder.write("export.xml", xml.bytes())}).finish(),
                  std::string(name) + '|' + tag + "|\"" + value + "\"\n");
    }
}

} // namespace
} // namespace xeb::wsql
