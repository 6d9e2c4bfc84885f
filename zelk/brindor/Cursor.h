#pragma once

#include "XEB/publ/Sql/I_Cursor.h"
#include "zelk/brindor/Table.h"

namespace zelk::brindor {

/// The records that a query selected. The members of Table that read and move work on them; those that change the
/// schema or maintain the table are deleted.
class WSHARED_API Cursor : public Table, public KernelHandle<Cursor, xeb::wsql::I_Cursor> {
    ZELK_HANDLE(Cursor)

    using Own = KernelHandle<Cursor, xeb::wsql::I_Cursor>;
    using Own::Box;
    using Own::interface_type;
    using Own::pointer;
    using Own::pointer_or_null;

    static inline constinit meta_field<Box> const $_cursor{"_cursor", 1};
    static constexpr auto const& $_kernel = $_cursor;

    /// A new instance that holds `cursor`, also as the Table that it is; a null one too.
    explicit Cursor(xeb::smart_ptr<xeb::wsql::I_Cursor> cursor);

    xeb::smart_ptr<xeb::wsql::I_Cursor> getCursorPtr() const { return pointer(); }

private:
    static Any boxing(xeb::smart_ptr<xeb::wsql::I_Cursor> cursor);
};

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::wsql::I_Cursor> {
    using type = zelk::brindor::Cursor;
};
