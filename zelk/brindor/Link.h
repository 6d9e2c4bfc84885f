#pragma once

#include "XEB/publ/Interfaces/I_Link.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk::brindor {

/// A relation between the records of two tables.
class WSHARED_API Link : public virtual I_HasName,
                         public virtual I_RuntimeOnly,
                         public KernelHandle<Link, xeb::I_Link> {
    ZELK_HANDLE(Link)

    static inline constinit meta_field<Box> const $_link{"_link", 0};
    static constexpr auto const& $_kernel = $_link;

    /// A new instance that holds `pointer`, a null one too; the members of an empty one fail with "Empty pointer.".
    explicit Link(xeb::smart_ptr<xeb::I_Link> pointer) : Any(boxing(std::move(pointer))) {}

    xeb::smart_ptr<xeb::I_Link> getLinkPtr() const { return pointer(); }
};

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::I_Link> {
    using type = zelk::brindor::Link;
};
