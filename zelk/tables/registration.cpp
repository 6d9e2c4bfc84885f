/*
 * Supplies the functions that make a Column from a name and give its type, then queues the three
 * table classes for registration.
 */
#include "zelk/modules/registration.h"

#include "zelk/classes/I_Table.h"
#include "zelk/tables/Column.h"
#include "zelk/tables/Table.h"
#include "zelk/tables/TableHeader.h"

namespace zelk::internal {

void register_tables()
{
    set_table_columns(
        {.make = [](String const& name) -> Any { return Column(name); }, .type = [] { return Column::getType(); }});
    queue_core_class<Column>();
    queue_core_class<Table>();
    queue_core_class<TableHeader>();
}

} // namespace zelk::internal
