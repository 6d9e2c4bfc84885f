/*
 * Writes a root element named after the kind of cursor, with one child element for each `Section`
 * asked for. `Document` makes a single `ExportRows` and passes it to each section's function in
 * turn: the structure needs just the names, while the data walks the rows. As the rows can be
 * walked once, only one section of a document may do so.
 */
#include "XEB/publ/Sql/CursorExport.h"

#include "XEB/publ/Sql/ExportRows.h"
#include "XEB/publ/Util_classes/Ascii.h"
#include "XEB/publ/Util_classes/HexText.h"

namespace xeb::wsql {

namespace {

using internal::ExportRows;

constexpr char kSqliteRoot[] = "SqliteCursor";
constexpr char kDuckDBRoot[] = "DuckDBCursor";

// Both ends belong to the range.
struct UnitRange {
    char16_t first;
    char16_t last;
};

// The characters of an XML 1.0 name, without the colon, which would call for a namespace.
constexpr UnitRange kNameStart[] = {
    {u'A', u'Z'},     {u'_', u'_'},     {u'a', u'z'},     {0xC0, 0xD6},     {0xD8, 0xF6},
    {0xF8, 0x2FF},    {0x370, 0x37D},   {0x37F, 0x1FFF},  {0x200C, 0x200D}, {0x2070, 0x218F},
    {0x2C00, 0x2FEF}, {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD},
};
// These may stand in a name but not begin it, so `TagFor` accepts them only once the tag has a
// character.
constexpr UnitRange kNameRest[] = {{u'-', u'.'}, {u'0', u'9'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040}};
constexpr UnitRange kHighSurrogates[] = {{0xD800, 0xDBFF}};
constexpr UnitRange kLowSurrogates[] = {{0xDC00, 0xDFFF}};

/// The first units of the characters up to U+EFFFF.
constexpr UnitRange kNameSurrogates[] = {{0xD800, 0xDB7F}};

bool IsIn(std::span<UnitRange const> ranges, char16_t unit)
{
    return std::ranges::any_of(ranges, [&](UnitRange range) { return unit >= range.first && unit <= range.last; });
}

// Replaces what a tag cannot hold, one character at a time. An empty name gives "_", and a leading
// digit is kept behind an added "_": "1st col" becomes "_1st_col". A leading hyphen is itself
// replaced, so "-a" becomes "_a".
String TagFor(std::u16string_view name)
{
    std::u16string tag = name.empty() || ascii::IsDigit(name.front()) ? u"_" : u"";
    while (!name.empty()) {
        char16_t const unit = name.front();
        // A surrogate pair counts as one character and gives at most one "_". A surrogate without
        // its partner is in neither name table, so it is replaced too.
        bool const isPair = name.size() > 1 && IsIn(kHighSurrogates, unit) && IsIn(kLowSurrogates, name[1]);
        // The first unit is enough to judge a pair: U+EFFFF starts with 0xD800 + (0xDFFFF >> 10) =
        // 0xDB7F, the last one allowed.
        bool const isAllowed =
            isPair ? IsIn(kNameSurrogates, unit) : IsIn(kNameStart, unit) || (!tag.empty() && IsIn(kNameRest, unit));
        std::u16string_view const character = name.substr(0, isPair ? 2 : 1);
        tag += isAllowed ? character : u"_";
        name.remove_prefix(character.size());
    }
    return String(std::u16string_view(tag));
}

void AppendCell(String& out, ExportRows::Cell const& cell)
{
    // Bytes are tested first because a binary value comes with both its bytes and its value, and
    // would otherwise be written as text.
    if (cell.bytes) {
        auto const* const data = reinterpret_cast<uint8_t const*>(cell.bytes->data());
        out << '"' << DataToHexString(data, static_cast<uint32_t>(cell.bytes->size()), false, 0) << '"';
    } else if (cell.value) {
        out << '"' << cell.value->get_String().addXmlEncoding() << '"';
    } else {
        // The missing quotation marks tell a null from the text NULL, which is written as "NULL".
        out << "NULL";
    }
}

void AppendFields(String& out, ExportRows& rows)
{
    for (String name : rows.get_Names())
        out << "\t\t<field name=\"" << name.addXmlEncoding() << "\"/>\r\n";
}

void AppendRows(String& out, ExportRows& rows)
{
    // The tags are worked out once, before the walk, and stay in column order, so one index serves
    // both the tag and the cell.
    std::vector<String> tags;
    for (String const& name : rows.get_Names())
        tags.push_back(TagFor(name.view()));

    while (rows.Step()) {
        out << "\t\t<ROW>\r\n";
        for (size_t column = 0; column < tags.size(); ++column) {
            out << "\t\t\t<" << tags[column] << '>';
            AppendCell(out, rows.ReadCell(column));
            out << "</" << tags[column] << ">\r\n";
        }
        out << "\t\t</ROW>\r\n";
    }
}

/// A child of the root element.
struct Section {
    char const* tag;
    void (*appendContent)(String&, ExportRows&);
};

// XML names are case-sensitive, so "structure" beside the data and "Structure" alone are different
// elements to a reader.
constexpr Section kStructure{"structure", AppendFields};
constexpr Section kStructureAlone{"Structure", AppendFields};
constexpr Section kData{"data", AppendRows};

String Document(char const* root, I_SteppingCursor* cursor, std::initializer_list<Section> sections)
{
    ExportRows rows(cursor);
    String out;
    out << '<' << root << ">\r\n";
    for (auto const& [tag, appendContent] : sections) {
        out << "\t<" << tag << ">\r\n";
        appendContent(out, rows);
        // The content ends its own last line, so this leaves an empty line before the closing tag.
        // Without content, as for a null cursor, the empty line is all there is.
        out << "\r\n\t</" << tag << ">\r\n";
    }
    out << "</" << root << ">\r\n";
    return out;
}

} // namespace

String CursorToXML(smart_ptr<I_SqliteCursor> cursor)
{
    return Document(kSqliteRoot, cursor.get(), {kStructure, kData});
}

String CursorToXML(smart_ptr<I_DuckDBCursor> cursor)
{
    return Document(kDuckDBRoot, cursor.get(), {kStructure, kData});
}

String CursorDataToXML(smart_ptr<I_SqliteCursor> cursor)
{
    return Document(kSqliteRoot, cursor.get(), {kData});
}

String CursorDataToXML(smart_ptr<I_DuckDBCursor> cursor)
{
    return Document(kDuckDBRoot, cursor.get(), {kData});
}

String CursorStructureToXML(smart_ptr<I_SqliteCursor> cursor)
{
    return Document(kSqliteRoot, cursor.get(), {kStructureAlone});
}

String CursorStructureToXML(smart_ptr<I_DuckDBCursor> cursor)
{
    return Document(kDuckDBRoot, cursor.get(), {kStructureAlone});
}

} // namespace xeb::wsql
