#pragma once

#include "zelk/callables/closure.h"
#include "zelk/definitions/member_builder.h"
#include "zelk/objects/member_accessors.h"

namespace zelk::internal {

/// Gathers a property. `property` makes one. Without a getter it is abstract, and without a setter read-only.
class WSHARED_API property_builder : public member_builder<property_builder> {
public:
    property_builder(meta_property_untyped name, type_descriptor const& valueType) noexcept;
    property_builder(property_builder const&);
    property_builder(property_builder&& other) noexcept;
    property_builder& operator=(property_builder const& other);
    /// Exchanges the accessors and what the base exchanges.
    property_builder& operator=(property_builder&& other);
    ~property_builder();

    /// A function of the object; one without parameters is independent.
    property_builder& getter(function_argument const& function);
    /// A function of the object and the value; one with a single parameter is independent.
    property_builder& setter(function_argument const& function);

    // Accessors that need no native code. With a `transaction`, watchers get its name before and after each write.
    property_builder& reads(field_reference field);
    property_builder& writes(field_reference field, char const* transaction = nullptr);
    property_builder& field(field_reference field, char const* transaction = nullptr);
    property_builder& value(Any const& constant);
    /// The value is what the object's method gives.
    property_builder& calls(meta_method_untyped method);

    /// Accessors without a name are given one, in place.
    Property build() const;
    /// The tuple of the name and the property, as an item of an entry.
    Any entry_item() const;

    String name() const;

private:
    type_descriptor const* _valueType;
    Any _getter;
    Any _setter;
};

/// Adds the property to the module at `path` under its own name.
WSHARED_API void register_property(char const* path, property_builder const& property);

} // namespace zelk::internal
