/*
 * Checks the XML class: looking up texts by XPath, reading what is left of malformed input, and
 * turning table-like elements into matrices of typed values. The tests parse literals and compare
 * texts, types and row widths.
 */
#include "XEB/publ/Documents/XML.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace xeb;

namespace {

TEST(XML, AValueIsTheTextThatTheFirstMatchStartsWith)
{
    std::optional<XML> original(
        R"(<r id="7"><a>é &amp; x</a><a>second</a><b><c/>late</b><d><![CDATA[<raw>]]></d></r>)");
    XML const xml = *original;
    // The copy must keep working after the document that it was made from is destroyed.
    original.reset();

    EXPECT_TRUE(xml.isValid());
    // Only text at the very start of the first match counts: in b an element comes first, so
    // "late" is not found. An attribute gives an empty text, just like no match.
    for (auto [xpath, text] :
         {std::pair{"//a", "é & x"}, {"//d", "<raw>"}, {"//b", ""}, {"//none", ""}, {"/r/@id", ""}})
        EXPECT_EQ(xml.get_Value(xpath).bytes(), text) << xpath;
    EXPECT_THROW(xml.get_Value("//["), std::exception);
    EXPECT_THROW(xml.get_Matrix("count(//a)"), std::exception);
}

TEST(XML, AMalformedTextIsDescribedAndPartlyReadable)
{
    XML const xml("<r><a>kept</a><b></r>");
    EXPECT_FALSE(xml.isValid());
    EXPECT_FALSE(xml.get_ErrorStr().isEmpty());
    EXPECT_EQ(xml.get_Value("//a").bytes(), "kept");
}

TEST(XML, CellsTakeTheirKindFromTheTypeAttribute)
{
    // Longer than 65535, the largest length that 16 bits can hold.
    std::string const longText(70'000, 'x');
    struct Case {
        std::string cell;
        uint32_t type;
        std::string text;
    };
    // The attribute's name is case-sensitive but its value is not: "FLOAT" works, while a
    // lowercase "type" is ignored and the cell stays a string.
    Case const cases[] = {
        {R"(<c Type="bool">true</c>)", TypeCode::kBoolean, "1"},
        {R"(<c Type="bool"/>)", TypeCode::kBoolean, "0"},
        {R"(<c Type="null">true</c>)", TypeCode::kBoolean, ""},
        {R"(<c Type="integer">-9000000000</c>)", TypeCode::kLLong, "-9000000000"},
        {R"(<c Type="FLOAT"> 2.5</c>)", TypeCode::kDouble, "       2.500000"},
        {R"(<c type="integer">12 😀</c>)", TypeCode::kString, "12 😀"},
        {"<c/>", TypeCode::kString, ""},
        {"<c>" + longText + "</c>", TypeCode::kString, longText},
    };
    for (auto const& [cell, type, text] : cases) {
        auto const matrix = XML(String("<t><r>" + cell + "</r></t>")).get_Matrix("/t");
        smart_ptr<I_Value> const value = (*(*matrix)[0])[0];
        EXPECT_EQ(value->get_Type(), type) << cell;
        EXPECT_EQ(value->get_IsNull(), cell.find("null") != cell.npos) << cell;
        EXPECT_EQ(value->get_String().bytes(), text);
    }
}

TEST(XML, AMatrixHasTheRowsOfEveryMatch)
{
    XML const xml(R"(<db><t n="1"><r><c/><c/></r><r/></t><t/><t><row><c/></row></t></db>)");
    auto const matrix = xml.get_Matrix("//t");
    std::vector<uint32_t> widths;
    for (auto const& row : *matrix)
        widths.push_back(row->get_Count());
    // The rows of all matches are joined in order: two from the first t, none from the second and
    // one from the third.
    EXPECT_EQ(widths, (std::vector<uint32_t>{2, 0, 1}));
    // An element without rows, an attribute and a missing match each give a null matrix, not an
    // empty one.
    for (char const* xpath : {"//t[2]", "//@n", "//none"})
        EXPECT_FALSE(xml.get_Matrix(xpath)) << xpath;
}

} // namespace
