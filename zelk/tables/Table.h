#pragma once

#include "zelk/classes/I_Table.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/List.h"
#include "zelk/tables/Column.h"

namespace zelk {

/// A list of rows under described columns. Each row is a sequence of cells in column order; the table keeps its
/// columns, their names and their types in three parallel lists and their number in a count. Tables are neither
/// cloned nor swapped.
class WSHARED_API Table : public virtual I_Table, public List<I_Sequence_Generic> {
    ZELK_HANDLE(Table)

public:
    static inline constinit meta_method<None> const $addColumn{"addColumn"};
    static inline constinit meta_method<None> const $addRow{"addRow"};
    static inline constinit meta_field<List<Column>> const $_columns{"_columns"};
    static inline constinit meta_field<Integer> const $_column_count{"_column_count"};
    static inline constinit meta_field<List<String>> const $_column_names{"_column_names"};
    static inline constinit meta_field<List<Type>> const $_column_types{"_column_types"};

    /// A new table without columns or rows, made by calling the class.
    Table();

    /// Calls the method "addColumn", so that a subclass's own is used; a refusal goes unreported.
    void addColumn(Column const& column) const;
    /// Appends a row with a cell for each column, holding the value of the entry of that column's name, or nothing;
    /// an entry whose name no column has adds a column of type `Any` first. Rows added earlier stay as long as they
    /// were. Throws `bad_option_access` for a key that is no String, and the Error of a refusal.
    void addRow(I_Map<String, Any> const& row) const;
};

namespace internal {

/// Appends the column, its name and its type to the three column lists of `table` and stores their new length as the
/// count. The lists are read and the table and lists tested for being frozen first: a failure changes nothing and
/// is thrown as its Error.
WSHARED_API void table_add_column(Table table, Column column);

} // namespace internal
} // namespace zelk
