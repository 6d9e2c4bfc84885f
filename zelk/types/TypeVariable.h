#pragma once

#include "zelk/classes/I_HasName.h"

namespace zelk {

/// The part of a mask that stands for a type that is given later. Two of them differ even when their names are alike.
class WSHARED_API TypeVariable : public virtual I_HasName {
    ZELK_HANDLE(TypeVariable, .bit = CastBit::TypeVariable, .shell_fields = 1, .shell_bits = {CastBit::I_HasName})

    static inline constinit meta_field<String> const $_name{"_name", 0};

    explicit TypeVariable(String const& name);

    String name() const;
};

} // namespace zelk
