/*
 * Adds columns and rows to a table and answers questions about its columns. A row given as a map
 * is turned into a list of cells: names without a column first go through the method "addColumn",
 * then the finished list is appended to the table itself, which is a list of rows. Inside, a
 * refused step is thrown as an Error; the handle's addColumn and addRow drop it.
 */
#include "zelk/tables/Table.h"

#include "zelk/classes/describe.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value.h"

namespace zelk {

using namespace internal;

namespace {

/// A column field of the table as the list it must be; the Error of the read is thrown.
template <class T>
List<T> column_list(Table const& table, meta_field<List<T>> const& key)
{
    Any read = table.fieldValue(key);
    return result_value_or_throw<List<T>>(read);
}

// Expects a handle that holds an object, since the result of object_of is used without a null
// test.
void refuse_if_frozen(Any const& value)
{
    if (object_of(value)->is_frozen())
        throw Error::frozen();
}

/// The row of `row`'s values, one cell for each column, adding the columns that the row names first.
void add_row(Table const& self, I_Map<String, Any> const& row)
{
    // Tested before the loop below, so that a frozen table is refused before any column is added
    // for the row.
    refuse_if_frozen(self);
    int64_t const count = self.columnCount();
    List<Any> const cells;
    cells.reserve(count);
    for (int64_t index = 0; index < count; ++index)
        cells.append(Any()).unwrap();
    for (Any const& pair : row) {
        auto const entry = I_Sequence_Generic::cast(pair).unwrap();
        String const key = String::cast(entry.at(0).unwrap()).unwrap();
        Any const value = entry.at(1).unwrap();
        auto const index = self.columnIndex(key);
        // No index and a negative index both mean that no column has this name. With columns a and
        // b, the row {b: 1, c: 2} starts as two empty cells; b sets cell 1, c adds a column and
        // appends cell 2, and a's cell stays empty.
        if (index && index.unwrap().value() >= 0) {
            cells.set(index.unwrap().value(), value).unwrap();
            continue;
        }
        // The new column's index is the next cell's.
        call_method(self, Table::$addColumn, Column(key, Any::getType())).unwrap();
        cells.append(value).unwrap();
    }
    self.append(cells).unwrap();
}

Option<Integer> index_of_column(Table const& self, String const& name)
{
    int64_t const index = column_list(self, Table::$_column_names).indexOf(name);
    if (index < 0)
        return {};
    return Integer(index);
}

Result<String> name_of_column(Table const& self, int64_t index)
{
    // The index is passed on without a range test; the list's own Result is the answer.
    return column_list(self, Table::$_column_names).at(index);
}

Result<Type> type_of_column(Table const& self, int64_t index)
{
    return column_list(self, Table::$_column_types).at(index);
}

/// Copies: changing them leaves the table as it is, while the Columns are the table's own.
Result<List<Column>> columns_of(Table const& self)
{
    return column_list(self, Table::$_columns).clone();
}

Result<List<String>> names_of(Table const& self)
{
    // A clone, so that a caller who changes it cannot shift the names against the other two lists.
    return column_list(self, Table::$_column_names).clone();
}

} // namespace

void internal::table_add_column(Table table, Column column)
{
    auto const names = column_list(table, Table::$_column_names);
    auto const columns = column_list(table, Table::$_columns);
    auto const types = column_list(table, Table::$_column_types);
    // All four are tested before the first append, because a refusal halfway would leave the lists
    // with different lengths.
    for (Any const& changed : {Any(table), Any(names), Any(columns), Any(types)})
        refuse_if_frozen(changed);
    names.append(column.name()).unwrap();
    columns.append(column).unwrap();
    types.append(column.type()).unwrap();
    // Taken from the list's new length, not from the old count plus one, so the count follows the
    // lists.
    table.setFieldValue(Table::$_column_count, Integer(names.length())).unwrap();
}

// The property "columnCount" reads its field directly, so code that changes the column lists must
// store the count too.
Class<Table> const& Table::getClass()
{
    return describe_once<Table>([](class_builder& type) {
        type.extends<I_Table, List<I_Sequence_Generic>>()
            .module("zelk")
            .doc("Default implementation of table.")
            .methods_delete<List<I_Sequence_Generic>>("clone", "deepClone", "swap")
            .methods(method($addColumn, table_add_column, "self, column").defaults(Any::getType()),
                     method($addRow, add_row, "self, row"))
            .override_methods<I_Table>(method(I_Table::$columnIndex, index_of_column, "self, name"),
                                       method(I_Table::$columnName, name_of_column, "self, index"),
                                       method(I_Table::$columnType, type_of_column, "self, index"))
            .override_properties<I_Table>(property(I_Table::$$columns, columns_of),
                                          property(I_Table::$$columnCount).reads($_column_count),
                                          property(I_Table::$$columnNames, names_of))
            .fields($_columns, $_column_count, $_column_names, $_column_types);
    });
}

Table::Table() : Any(result_cast<Table>(getClass()()).unwrap()) {}

void Table::addColumn(Column const& column) const
{
    (void)call_method(*this, $addColumn, column);
}

// Runs add_row directly, not through the method "addRow"; new columns still go through the method
// "addColumn".
void Table::addRow(I_Map<String, Any> const& row) const
{
    try {
        add_row(*this, row);
    } catch (Error const&) {
        // A refusal goes unreported here; the script method answers it.
    }
}

} // namespace zelk
