#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// An object that has a name.
class WSHARED_API I_HasName : public virtual Any {
    ZELK_HANDLE(I_HasName, .kinds = {ObjectType::CALLABLE, ObjectType::CLASS}, .bit = CastBit::I_HasName)

    static inline constinit meta_property<String> const $$name{"name"};

    /// Empty when the name cannot be read.
    String name() const;
};

} // namespace zelk
