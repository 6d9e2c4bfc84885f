#pragma once

#include "XEB/publ/Core/Enums.h"
#include "XEB/publ/Sql/I_Cursor.h"
#include "XEB/publ/Sql/I_SqlDatabase.h"

namespace xeb::wsql {

/// Makes a permanent table with the cursor's fields (see `CopyFieldStructure`) and, with `copyRecords`, its records
/// (see `CopyCurrentRecord`), through all of which the cursor then has moved. Null for a null cursor or database.
///
/// When a field cannot be made, the table is dropped again. When a record cannot be copied, the table stays with the
/// records before it. Either exception passes.
WSHARED_API smart_ptr<I_Table> CopyCursorToNewTable(smart_ptr<I_Cursor> cursor, smart_ptr<I_SqlDatabase> database,
                                                    String const& name, EStorageType storage, bool copyRecords);

} // namespace xeb::wsql
