#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// The part of a mask that stands for one value. Two of them compare as their values do.
class WSHARED_API TypeValue : public virtual Any {
    ZELK_HANDLE(TypeValue, .bit = CastBit::TypeValue, .shell_fields = 1)

    static inline constinit meta_field<Any> const $_value{"_value", 0};
    static inline constinit meta_property<Any> const $$value{"value"};

    explicit TypeValue(Any value);

    Any value() const;
};

} // namespace zelk
