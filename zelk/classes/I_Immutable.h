#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// A value that never changes, and so can be the key of a map.
class WSHARED_API I_Immutable : public virtual Any {
    ZELK_HANDLE(I_Immutable,
                .kinds = {ObjectType::BOOLEAN, ObjectType::BYTE_ARRAY, ObjectType::CLASS, ObjectType::FLOAT,
                          ObjectType::INTEGER, ObjectType::STRING},
                .bit = CastBit::I_Immutable)

    template <internal::native_value T>
    I_Immutable(T const& value) : Any(value)
    {}
};

} // namespace zelk
