#pragma once

#include "XEB/publ/Sql/I_Cursor.h"
#include "XEB/publ/Sql/I_DuckDBCursor.h"
#include "XEB/publ/Sql/I_SqliteCursor.h"

// A cursor as one text, with CR LF line ends and tab indents: its field names (structure), its records (data), or both.
//
// Exporting records moves the cursor through all of them; no other thread may move it meanwhile. A null cursor gives
// the document's empty frame. The cursor's exceptions pass.

namespace xeb::wsql {

// JSON: {"fields": [names], "records": [[cells], ...]}, without "records" when there are none. Numbers, booleans, JSON
// values and arrays keep their form; NaN and infinity are null, bytes are base64, and the rest are strings.

WSHARED_API String CursorToJSON(smart_ptr<I_Cursor> cursor);
WSHARED_API String CursorToJSON(smart_ptr<I_SqliteCursor> cursor);
WSHARED_API String CursorToJSON(smart_ptr<I_DuckDBCursor> cursor);

WSHARED_API String CursorDataToJSON(smart_ptr<I_SqliteCursor> cursor);
WSHARED_API String CursorDataToJSON(smart_ptr<I_DuckDBCursor> cursor);

WSHARED_API String CursorStructureToJSON(smart_ptr<I_DuckDBCursor> cursor);

// XML: a <field name="..."/> for each field, and for each record a <ROW> with an element for each field. Its tag is the
// field's name with "_" for what a tag cannot hold. It holds NULL, or between quotation marks the value's text (see
// `String::addXmlEncoding`) or a hexadecimal dump of its bytes.

WSHARED_API String CursorToXML(smart_ptr<I_SqliteCursor> cursor);
WSHARED_API String CursorToXML(smart_ptr<I_DuckDBCursor> cursor);

WSHARED_API String CursorDataToXML(smart_ptr<I_SqliteCursor> cursor);
WSHARED_API String CursorDataToXML(smart_ptr<I_DuckDBCursor> cursor);

WSHARED_API String CursorStructureToXML(smart_ptr<I_SqliteCursor> cursor);
WSHARED_API String CursorStructureToXML(smart_ptr<I_DuckDBCursor> cursor);

} // namespace xeb::wsql
