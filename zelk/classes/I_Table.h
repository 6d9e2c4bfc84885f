#pragma once

#include "zelk/collections/I_Iterable.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/values/Integer.h"

namespace zelk {

/// Rows of values under named columns.
class WSHARED_API I_Table : public virtual I_Iterable<I_Sequence_Generic> {
    ZELK_HANDLE(I_Table)

    static inline constinit meta_method<Integer> const $columnIndex{"columnIndex"};
    static inline constinit meta_method<String> const $columnName{"columnName"};
    static inline constinit meta_method<Type> const $columnType{"columnType"};
    /// A sequence of the columns.
    static inline constinit meta_property<I_Sequence_Generic> const $$columns{"columns"};
    static inline constinit meta_property<Integer> const $$columnCount{"columnCount"};
    static inline constinit meta_property<I_Sequence<String>> const $$columnNames{"columnNames"};

    /// The property "columnCount"; 0 when it reads no Integer.
    int64_t columnCount() const;
    /// What the method "columnIndex" answers; none for an Error or anything but an Integer.
    Option<Integer> columnIndex(String const& name) const;
    /// What the methods "columnName" and "columnType" answer, an Error included.
    Result<String> columnName(int64_t index) const;
    Result<Type> columnType(int64_t index) const;
    Result<Type> columnType(String const& name) const;
};

} // namespace zelk
