#include "zelk/brindor/Cursor.h"

#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_instance.h"

namespace zelk::brindor {
namespace {

using xeb::wsql::I_Cursor;

} // namespace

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
            .methods_delete<Table>("compact", "createKeyValue", "defragment", "diagnose", "dropField", "dropKeyValue",
                                   "keyValue", "keyValueByID", "link", "reindex", "repair")
            .methods(method("dropRecord", &I_Cursor::DropRecord).doc("Delete current record."),
                     method("firstRecordODBC", &I_Cursor::FirstRecordODBC),
                     method("lastRecordODBC", &I_Cursor::LastRecordODBC),
                     method("nextRecordODBC", &I_Cursor::NextRecordODBC),
                     method("prevRecordODBC", &I_Cursor::PrevRecordODBC),
                     method("originalTableName", &I_Cursor::get_OriginalTableName, "self, index")
                         .doc("Return table name used by this cursor."))
            .properties_delete<Table>("forceRead", "indexChanges", "isSystem", "isTemporary", "linkCount", "links",
                                      "keyValueCount", "maxRecordCount", "size")
            .properties(property<Boolean>("canDelete")
                            .getter(&I_Cursor::get_CanDelete)
                            .doc("TRUE if this cursor is able to perform delete."),
                        // The kernel has one answer for both: a cursor that can update its table can add to it.
                        property<Boolean>("canInsert")
                            .getter(&I_Cursor::get_CanUpdate)
                            .doc("TRUE if this cursor is able to perform insert."),
                        property<Boolean>("canUpdate")
                            .getter(&I_Cursor::get_CanUpdate)
                            .doc("TRUE if this cursor is able to perform update."),
                        property<Int32>("error").getter(&I_Cursor::get_ErrorNumber).doc("Error number."),
                        property<Boolean>("isReadOnly").getter(&I_Cursor::get_IsReadOnly).doc("Read only state."),
                        property<UInt32>("originalTablesCount")
                            .getter(&I_Cursor::get_OriginalTablesCount)
                            .doc("Count of tables used by this cursor."),
                        property<UInt32>("position").getter(&I_Cursor::get_Position).setter(&I_Cursor::put_Position),
                        property<zelk::String>("query")
                            .getter(&I_Cursor::get_Query)
                            .doc("Original query string that was used to build this cursor."),
                        property<Table>("table").getter(&I_Cursor::get_Table).doc("Table which cursor is built over."))
            .fields($_cursor);
    });
}

} // namespace zelk::brindor
