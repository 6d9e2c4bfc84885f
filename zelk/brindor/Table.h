#pragma once

#include "XEB/publ/Interfaces/I_Table.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk::brindor {

/// A table of a database: its fields, links and key-values, and a current record to move through the records.
class WSHARED_API Table : public virtual I_HasName,
                          public virtual I_RuntimeOnly,
                          public KernelHandle<Table, xeb::I_Table> {
    ZELK_HANDLE(Table)

    static inline constinit meta_field<Box> const $_table{"_table", 0};
    static constexpr auto const& $_kernel = $_table;

    /// A new instance that holds `pointer`, a null one too; the members of an empty one fail with "Empty pointer.".
    explicit Table(xeb::smart_ptr<xeb::I_Table> pointer) : Any(boxing(std::move(pointer))) {}

    xeb::smart_ptr<xeb::I_Table> getTablePtr() const { return pointer(); }
};

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::I_Table> {
    using type = zelk::brindor::Table;
};
