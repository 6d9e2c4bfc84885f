#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// A value that can be copied.
class WSHARED_API I_Cloneable : public virtual Any {
    ZELK_HANDLE(I_Cloneable,
                .kinds = {ObjectType::BYTE_ARRAY, ObjectType::CALLABLE, ObjectType::FLOAT, ObjectType::HASH_MAP,
                          ObjectType::HASH_SET, ObjectType::INTEGER, ObjectType::LIST, ObjectType::STRING,
                          ObjectType::TUPLE},
                .bit = CastBit::I_Cloneable)
};

} // namespace zelk
