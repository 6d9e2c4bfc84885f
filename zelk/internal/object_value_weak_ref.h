#pragma once

#include "zelk/core/Any.h"

namespace zelk::internal {

/// A reference that does not keep its target alive.
class WSHARED_API object_value_weak_ref final : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::WEAK_REF;

    /// `target` may be null.
    explicit object_value_weak_ref(object_value* target) noexcept;
    constexpr explicit object_value_weak_ref(immortal_t tag) noexcept : object_value(KIND, tag), _target(nullptr) {}

    ~object_value_weak_ref() override;

    /// The target, or an empty handle once it has died.
    Any target() const noexcept { return _target ? _target->resolve() : Any(); }

    /// The target's address, for comparing. The object there may be dead.
    object_value const* target_address() const noexcept { return _target; }

private:
    void release_contents() noexcept override;

    object_value* _target;
};

/// A weak reference to `target`, or to its target if it is one itself. Without a target it is a shared one.
WSHARED_API Any make_weak_ref(Any const& target);

using object_value_weak_ref_static = object_value_weak_ref;

} // namespace zelk::internal
