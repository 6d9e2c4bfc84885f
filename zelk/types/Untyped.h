#pragma once

#include "zelk/core/Any.h"

namespace zelk {
namespace internal {

WSHARED_API Type make_untyped_type();

} // namespace internal

/// Any value, like `Any`, but of a type that conforms to every other: for values that come from untyped languages.
class WSHARED_API Untyped : public Any {
    static inline constinit internal::handle_state _handleState{};

public:
    static constexpr internal::type_descriptor descriptor{.form = internal::type_descriptor::Form::ANY,
                                                          .name = "Untyped",
                                                          .state = &_handleState,
                                                          .rule = {.make_type = internal::make_untyped_type}};

    static Type const& getType() { return internal::type_of_handle(descriptor); }

    using Any::Any;
    Untyped(Any value = {}) noexcept : Any(std::move(value)) {}

    // The member as it is read: a value, a computed value or an Error, neither converted nor waited for.

    Untyped fieldValue(meta_field_untyped const& key) const;
    Untyped propertyValue(meta_property_untyped const& key) const;

private:
    friend struct internal::handle_access;
    explicit Untyped(internal::instance_ptr owned) noexcept : Any(owned) {}
};

} // namespace zelk
