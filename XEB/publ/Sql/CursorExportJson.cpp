/*
 * Builds the JSON text by hand from the names and cells that `ExportRows` hands out, so each kind
 * of cursor goes through the same code. The public functions only choose a `Layout`; `Document`
 * then writes the names and walks the rows, in that order. The walk uses the rows up, so each call
 * needs a cursor that can still move through its records.
 */
#include "XEB/publ/Sql/CursorExport.h"

#include "XEB/publ/Sql/ExportRows.h"
#include "XEB/publ/Util_classes/Base64.h"
#include "XEB/publ/Values/ValueText.h"

#include <cmath>

#include <cJSON.h>

namespace xeb::wsql {

namespace {

using internal::ExportRows;

// Takes its own copy of the text, so the encoding cannot touch the caller's name.
void AppendQuoted(String& out, String text)
{
    out << '"' << text.addJsonEncoding() << '"';
}

/// A JSON value may hold anything after its first item, or nothing at all.
bool IsOneJsonItem(String const& text)
{
    // cJSON stops at the first NUL, so a good parse alone proves little: "1", a NUL and more bytes
    // would parse as 1. Only an end pointer at the full length shows that the whole text is one
    // item.
    std::string_view const bytes = text.bytes();
    char const* end = nullptr;
    cJSON* const item = cJSON_ParseWithOpts(bytes.data(), &end, true);
    bool const isWhole = item && end == bytes.data() + bytes.size();
    cJSON_Delete(item);
    return isWhole;
}

bool IsNumber(I_Value const& value)
{
    using enum VALUE_CATEGORY;
    VALUE_CATEGORY const category = value.get_Category();
    return category == Integer || category == UInteger || category == Real || category == Money;
}

// The order of the tests matters. Bytes come before the null test, because a BLOB cell has bytes
// but no value. An enum is kept out of the number branch, so that its text is quoted.
void AppendCell(String& out, ExportRows::Cell const& cell)
{
    auto const& [type, value, bytes] = cell;
    if (bytes) {
        out << '"' << DataToBase64(bytes->data(), static_cast<uint32_t>(bytes->size()), false) << '"';
    } else if (!value) {
        out << "null";
    } else if (type == TypeCode::kBoolean || type == TypeCode::kArray || type == TypeCode::kVariant) {
        Value2StringAlg(type, value.get(), TextForm::kJSON, out);
    } else if (type != TypeCode::kEnum && IsNumber(*value)) {
        out << (std::isfinite(value->get_Double()) ? value->get_String() : "null");
    } else if (String text = value->get_String(); type == TypeCode::kJSON && IsOneJsonItem(text)) {
        // The text goes in unquoted only because it parsed as one whole item; anything else would
        // break the document around it and is quoted instead.
        out << text;
    } else {
        AppendQuoted(out, std::move(text));
    }
}

void AppendFields(String& out, ExportRows const& rows)
{
    out << "\r\n\t\"fields\": [";
    // The first exchange yields the empty text and later ones a comma, so the names a and b become
    // "a","b" with no comma at either end.
    char const* separator = "";
    for (String const& name : rows.get_Names())
        AppendQuoted(out << std::exchange(separator, ","), name);
    out << ']';
}

/// Appends nothing, not even `separator`, without rows.
void AppendRecords(String& out, ExportRows& rows, char const* separator)
{
    // The first step comes before any output, since only it shows whether there are rows. The loop
    // therefore tests at its end: the row it starts with has already been reached.
    if (!rows.Step())
        return;

    out << separator << "\r\n\t\"records\": [";
    char const* lineStart = "\r\n\t\t[";
    do {
        out << std::exchange(lineStart, ",\r\n\t\t[");
        for (size_t column = 0; column < rows.get_Names().size(); ++column) {
            if (column > 0)
                out << ',';
            AppendCell(out, rows.ReadCell(column));
        }
        out << ']';
    } while (rows.Step());
    out << "\r\n\t]";
}

/// What a document holds between its braces.
struct Layout {
    // Adds a line with a single tab after the opening brace; the sections begin with a line break
    // of their own.
    bool blankLine = false;
    bool fields = false;
    bool records = false;
};

String Document(ExportRows rows, Layout layout)
{
    String out = layout.blankLine ? "{\r\n\t" : "{";
    // Without names no "fields" key is written, and the records then must not start with a comma.
    bool const hasFields = layout.fields && !rows.get_Names().empty();
    if (hasFields)
        AppendFields(out, rows);
    if (layout.records)
        AppendRecords(out, rows, hasFields ? "," : "");
    out << "\r\n}";
    return out;
}

// Without a cursor or columns the result is "{}" on one line, where `Document` would put a line
// break between the braces.
String SteppingDocument(I_SteppingCursor* cursor, Layout layout)
{
    return cursor && cursor->get_FieldCount() > 0 ? Document(ExportRows(cursor), layout) : "{}";
}

} // namespace

String CursorToJSON(smart_ptr<I_Cursor> cursor)
{
    return cursor ? Document(ExportRows(cursor.get()), {.blankLine = true, .fields = true, .records = true}) : "{}";
}

String CursorToJSON(smart_ptr<I_SqliteCursor> cursor)
{
    return SteppingDocument(cursor.get(), {.fields = true, .records = true});
}

String CursorToJSON(smart_ptr<I_DuckDBCursor> cursor)
{
    return SteppingDocument(cursor.get(), {.fields = true, .records = true});
}

String CursorDataToJSON(smart_ptr<I_SqliteCursor> cursor)
{
    return SteppingDocument(cursor.get(), {.blankLine = true, .records = true});
}

String CursorDataToJSON(smart_ptr<I_DuckDBCursor> cursor)
{
    return SteppingDocument(cursor.get(), {.blankLine = true, .records = true});
}

String CursorStructureToJSON(smart_ptr<I_DuckDBCursor> cursor)
{
    return SteppingDocument(cursor.get(), {.fields = true});
}

} // namespace xeb::wsql
