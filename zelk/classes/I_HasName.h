#pragma once

#include "zelk/core/handle.h"

namespace zelk {
namespace internal {

WSHARED_API bool has_name(Any const& value);

} // namespace internal

/// An object that has a name: a callable, a class, or anything with a property "name".
class WSHARED_API I_HasName : public virtual Any {
    ZELK_HANDLE(I_HasName, .kinds = {ObjectType::CALLABLE, ObjectType::CLASS}, .bit = CastBit::I_HasName,
                .test = internal::has_name)

    static inline constinit meta_property<String> const $$name{"name"};

    /// Empty when the name cannot be read.
    String name() const;
};

} // namespace zelk
