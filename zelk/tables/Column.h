#pragma once

#include "zelk/classes/I_HasName.h"
#include "zelk/types/Type.h"
#include "zelk/values/String.h"

namespace zelk {

/// One column of a table: its name and the type of the values it holds. A name, a Type, or a sequence of a name and a
/// Type converts to a Column; a Column converts to its name or its type.
class WSHARED_API Column : public virtual I_HasName {
    ZELK_HANDLE(Column)

public:
    static inline constinit meta_field<String> const $_name{"_name", 0};
    static inline constinit meta_field<Type> const $_type{"_type", 1};
    static inline constinit meta_property<Type> const $$type{"type"};

    /// A column of values of any type.
    explicit Column(String const& name);
    Column(String const& name, Type const& type);

    /// Writes the property "type", so that a subclass's setter is used; a refused write goes unreported.
    void setType(Type const& type) const;
    /// The property "type"; the type `Any` when it reads no Type.
    Type type() const;
};

} // namespace zelk
