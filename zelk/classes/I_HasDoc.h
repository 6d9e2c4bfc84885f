#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// An object that carries its documentation.
class WSHARED_API I_HasDoc : public virtual Any {
    ZELK_HANDLE(I_HasDoc, .kinds = {ObjectType::CALLABLE, ObjectType::CLASS})

    static inline constinit meta_property<String> const $$doc{"doc"};
};

} // namespace zelk
