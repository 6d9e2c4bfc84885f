#pragma once

#include "XEB/publ/Storage/I_Location.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk::brindor {

/// The place of a file or a folder, by its path.
class WSHARED_API Location : public virtual I_Cloneable,
                             public virtual I_RuntimeOnly,
                             public KernelHandle<Location, xeb::I_Location> {
    ZELK_HANDLE(Location)

    static inline constinit meta_field<Box> const $_location{"_location", 0};
    static constexpr auto const& $_kernel = $_location;

    /// A new instance that holds `pointer`, a null one too; the members of an empty one fail with "Empty pointer.".
    explicit Location(xeb::smart_ptr<xeb::I_Location> pointer) : Any(boxing(std::move(pointer))) {}

    /// A new Location for the path, read up to its first NUL.
    explicit Location(zelk::String const& path);

    /// A Location made from a String, else None.
    static Option<Location> tryFrom(Any const& value);

    xeb::smart_ptr<xeb::I_Location> getLocationPtr() const { return pointer(); }
};

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::I_Location> {
    using type = zelk::brindor::Location;
};
