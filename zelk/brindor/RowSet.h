#pragma once

#include "XEB/publ/Sets/I_RowSet.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/collections/I_MutableSet.h"

namespace zelk::brindor {

/// A set of the RecIDs of a table's records, with the set algebra of the kernel. A set that the kernel holds as an
/// array is also a sequence, in the order of its items.
class WSHARED_API RowSet : public virtual I_RuntimeOnly,
                           public virtual I_MutableSet<Integer>,
                           public KernelHandle<RowSet, xeb::I_RowSet> {
    ZELK_HANDLE(RowSet)

    static inline constinit meta_field<Box> const $_set{"_set", 0};
    static constexpr auto const& $_kernel = $_set;

    /// A new instance that holds `set`; an array set makes it a sequence as well. The kernel gives an empty set as
    /// null: that becomes an empty array set.
    explicit RowSet(xeb::smart_ptr<xeb::I_RowSet> set);

    xeb::smart_ptr<xeb::I_RowSet> getRowSetPtr() const { return pointer(); }

    /// A new instance over a copy of the kernel set, of the same kind.
    RowSet clone() const;
    RowSet deepClone() const { return clone(); }

private:
    static Any boxing(xeb::smart_ptr<xeb::I_RowSet> set);
};

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::I_RowSet> {
    using type = zelk::brindor::RowSet;
};
