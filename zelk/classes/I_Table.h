#pragma once

#include "zelk/collections/I_Iterable.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/values/Integer.h"

namespace zelk {

template <class R>
class I_Callable;

/// Rows of values under named columns. A class that gives the column count, the rows and the column names (or the
/// name of each column by its index) has every other member from the interface.
class WSHARED_API I_Table : public virtual I_Iterable<I_Sequence_Generic> {
    ZELK_HANDLE(I_Table)

    static inline constinit meta_method<Option<Integer>> const $columnIndex{"columnIndex"};
    static inline constinit meta_method<String> const $columnName{"columnName"};
    static inline constinit meta_method<Type> const $columnType{"columnType"};
    static inline constinit meta_method<I_Iterable_Generic> const $columnValues{"columnValues"};
    static inline constinit meta_method<I_Table> const $filtered{"filtered"};
    static inline constinit meta_method<I_Table> const $selectColumns{"selectColumns"};
    /// A sequence of the columns.
    static inline constinit meta_property<I_Sequence_Generic> const $$columns{"columns"};
    static inline constinit meta_property<Integer> const $$columnCount{"columnCount"};
    static inline constinit meta_property<I_Sequence<String>> const $$columnNames{"columnNames"};

    /// The property "columnCount"; 0 when it reads no Integer.
    int64_t columnCount() const;
    /// The property "columnNames"; a new empty list of String when it reads no sequence of String.
    I_Sequence<String> columnNames() const;
    /// The property "columns"; a new empty list when it reads no sequence.
    I_Sequence_Generic columns() const;
    /// What the method "columnIndex" answers, when it declares an index or none; none for an Error or anything else.
    Option<Integer> columnIndex(String const& name) const;
    /// What the methods answer, an Error included.
    Result<String> columnName(int64_t index) const;
    Result<Type> columnType(int64_t index) const;
    Result<Type> columnType(String const& name) const;
    /// The values of one column, row by row. Each walk of the result walks the rows anew.
    Result<I_Iterable_Generic> columnValues(int64_t index) const;
    Result<I_Iterable_Generic> columnValues(String const& name) const;
    /// A new table of the rows that `filter` accepts.
    Result<I_Table> filtered(I_Callable<Boolean> const& filter) const;
    /// A new table of the columns named, or given by index, in `columns`.
    Result<I_Table> selectColumns(I_Iterable_Generic const& columns) const;
};

namespace internal {

/// How the defaults of the interface make the Column of a name, and which Type a column has. The tables, which define
/// Column, give them when they are registered.
struct table_columns {
    Any (*make)(String const& name) = nullptr;
    Type (*type)() = nullptr;
};
WSHARED_API void set_table_columns(table_columns columns) noexcept;

} // namespace internal
} // namespace zelk
