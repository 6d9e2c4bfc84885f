#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// An object that carries named values about itself.
class WSHARED_API I_HasAnnotations : public virtual Any {
    ZELK_HANDLE(I_HasAnnotations, .kinds = {ObjectType::CALLABLE, ObjectType::CLASS})
};

} // namespace zelk
