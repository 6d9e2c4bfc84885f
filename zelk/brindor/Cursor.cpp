#include "zelk/brindor/Cursor.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_instance.h"

namespace zelk::brindor {

Cursor::Cursor(xeb::smart_ptr<xeb::wsql::I_Cursor> cursor) : Any(boxing(std::move(cursor))) {}

Any Cursor::boxing(xeb::smart_ptr<xeb::wsql::I_Cursor> cursor)
{
    xeb::smart_ptr<xeb::I_Table> table(cursor.get());
    Any made = Own::boxing(std::move(cursor));
    zelk::internal::set_slot_value(made, Table::$_table.index, Table::Box(std::move(table)));
    return made;
}

Class<Cursor> const& Cursor::getClass()
{
    return describe_once<Cursor>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<Table>()
            .doc("The records that a query selected, read and moved through as a table.")
            .methods_delete<Table>("repair", "reindex", "link", "keyValueByID", "keyValue", "dropKeyValue", "dropField",
                                   "diagnose", "defragment", "createKeyValue", "compact")
            .fields($_cursor);
    });
}

} // namespace zelk::brindor
