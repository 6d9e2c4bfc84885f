#pragma once

#include "zelk/objects/object_value_callable.h"

namespace zelk::internal {

/// The signature of an overriding method that states none of its own: that of the method it overrides, read with the
/// overriding method's native types and bound to its class. It holds the overridden method only, so that a clone of
/// the overriding method, which copies it, answers for itself, and no cycle forms.
class WSHARED_API object_value_inherited_signature final : public object_value_callable {
public:
    explicit object_value_inherited_signature(Any parent) noexcept : _parent(std::move(parent)) {}

    /// The signature that `child` takes over; an empty handle while `child` has no class as its declaring context,
    /// or an Error when the overridden method's text does not read with `child`'s native types.
    Any signature_for(object_value_callable const& child) const;

    /// Called by itself it knows no overriding method, and answers the overridden method's signature.
    Any call(Arguments arguments) const override;
    int32_t parameter_count() const override { return 0; }
    Type result_type() const override;
    any_vector generate_signature(any_vector* names) const override;
    Any clone() const override;
    bool is_same(object_value_callable const& other) const override { return &other == this; }

private:
    void release_contents() noexcept override;

    Any _parent;
};

} // namespace zelk::internal
