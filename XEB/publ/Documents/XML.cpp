/*
 * Parses an XML text with pugixml and turns the nodes that an XPath query selects into a string or
 * typed values. The constructor fills the document, which both queries then only read. For a
 * matrix, control descends from selected node to row to cell, where an attribute decides which
 * kind of value is created.
 */
#include "XEB/publ/Documents/XML.h"

#include "XEB/publ/Util_classes/NumberText.h"
#include "XEB/publ/Values/ValueCreators.h"

#include <pugixml.hpp>

namespace xeb {
namespace {

smart_ptr<I_Value> ReadCell(pugi::xml_node cell)
{
    String const type(cell.attribute("Type").value());
    pugi::xml_text const content = cell.text();
    smart_ptr<I_Value> value;

    if (type.caseCompare("bool") == 0) {
        value = CreateValueBoolean(false);
        // pugixml judges by the first character alone: `yes` and `1` give true, `on` gives false.
        value->put_Boolean(content.as_bool());
    } else if (type.caseCompare("null") == 0) {
        value = CreateValueBoolean(true);
        value->put_IsNull(true);
    } else if (type.caseCompare("integer") == 0) {
        value = CreateValueLLong(false);
        value->put_LLong(content.as_llong());
    } else if (type.caseCompare("float") == 0) {
        uint16_t precision = 15;
        uint16_t scale = 6;
        value = CreateValueDouble(false, &precision, &scale);
        // The XML library's own reader follows the process locale.
        value->put_Double(ParseDouble(content.get()));
    } else {
        String const text(content.get());
        auto maxChars = static_cast<uint32_t>(text.length());
        value = CreateValueString(false, &maxChars);
        value->put_String(text);
    }
    return value;
}

smart_ptr<ArrayOfValues> ReadRow(pugi::xml_node row)
{
    auto values = make_smart<ArrayOfValues>();
    // The default parse options drop whitespace between tags, so indentation adds no cells.
    for (pugi::xml_node const cell : row)
        values->AddItem(ReadCell(cell));
    return values;
}

} // namespace

XML::XML(String const& text)
{
    auto document = std::make_shared<pugi::xml_document>();
    if (pugi::xml_parse_result const result = document->load_string(text.getBufferA()); !result)
        m_error = result.description();
    m_document = std::move(document);
}

String XML::get_Value(char const* xpath) const
{
    if (!m_document)
        return {};
    // Null handles pass through the chain, so no match gives an empty text. An element that opens
    // with a child element does too, even when text follows that child.
    return m_document->select_node(xpath).node().first_child().value();
}

smart_ptr<XML::Matrix> XML::get_Matrix(char const* xpath) const
{
    if (!m_document)
        return nullptr;
    auto const rows = make_smart<Matrix>();
    for (pugi::xpath_node const& match : m_document->select_nodes(xpath)) {
        for (pugi::xml_node const row : match.node())
            rows->AddItem(ReadRow(row));
    }
    return rows->get_IsEmpty() ? nullptr : rows;
}

} // namespace xeb
