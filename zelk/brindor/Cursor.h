#pragma once

#include "XEB/publ/Sql/I_Cursor.h"
#include "zelk/brindor/Table.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/I_Sequence.h"

namespace zelk::brindor {

/// A record of a cursor: each field's value under the field's index and, unless it is empty, its name.
using CursorRecord = I_Map<Union<Integer, zelk::String>, Any>;

/// The records that a query selected. The members of Table that read and move work on them; those that change the
/// schema or maintain the table are deleted. It is also the sequence of its records, and reading one moves the cursor
/// to it.
class WSHARED_API Cursor : public Table,
                           public virtual I_Sequence<CursorRecord>,
                           public KernelHandle<Cursor, xeb::wsql::I_Cursor, xeb::I_Table> {
    ZELK_HANDLE(Cursor)

    using Own = KernelHandle<Cursor, xeb::wsql::I_Cursor, xeb::I_Table>;
    using Own::Box;
    using Own::interface_type;
    using Own::pointer;
    using Own::pointer_or_null;

    /// The Table's field: the one box holds the kernel cursor for the members of both. A box there whose kernel
    /// object is a plain table makes the cursor's own members fail.
    static constexpr auto const& $_kernel = Table::$_table;

    /// A new instance that holds `cursor`, also as the Table that it is; a null one too.
    explicit Cursor(xeb::smart_ptr<xeb::wsql::I_Cursor> cursor) : Any(Own::boxing(std::move(cursor))) {}

    xeb::smart_ptr<xeb::wsql::I_Cursor> getCursorPtr() const { return pointer(); }

    /// Moves to record `index` (from 0; a negative one counts from the end) and reads it into a new map, which keeps
    /// its values when the cursor moves on. An index out of the records, or one that the kernel refuses, is an Error
    /// and leaves the cursor where it stands.
    static Result<CursorRecord> recordMap(Cursor const& self, int64_t index);

    // The sequence's members and the table's share a name; the sequence's read records.
    using I_Sequence<CursorRecord>::at;
    using I_Sequence<CursorRecord>::atOr;
    using I_Sequence<CursorRecord>::begin;
    using I_Sequence<CursorRecord>::end;
};

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::wsql::I_Cursor> {
    using type = zelk::brindor::Cursor;
};
