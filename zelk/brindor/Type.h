#pragma once

#include "XEB/publ/Interfaces/I_Type.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk::brindor {

/// A user-defined type of a database.
class WSHARED_API Type : public virtual I_HasName,
                         public virtual I_RuntimeOnly,
                         public KernelHandle<Type, xeb::I_Type> {
    ZELK_HANDLE(Type)

    static inline constinit meta_field<Box> const $_type{"_type", 0};
    static constexpr auto const& $_kernel = $_type;

    /// A new instance that holds `pointer`, a null one too; the members of an empty one fail with "Empty pointer.".
    explicit Type(xeb::smart_ptr<xeb::I_Type> pointer) : Any(boxing(std::move(pointer))) {}

    xeb::smart_ptr<xeb::I_Type> getTypePtr() const { return pointer(); }
};

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::I_Type> {
    using type = zelk::brindor::Type;
};
