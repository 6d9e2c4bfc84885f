#pragma once

#include "zelk/objects/weak_ref_builtin.h"

namespace zelk::internal {

/// A reference that does not keep its target alive. It dies at once with its last strong reference, and tells nobody:
/// nothing can hold a weak reference to it, since one made from it refers to its target.
class WSHARED_API object_value_weak_ref final : public weak_ref_builtin {
public:
    static constexpr ObjectType KIND = ObjectType::WEAK_REF;

    /// A reference with no target, which resolves to an empty handle.
    object_value_weak_ref() noexcept : weak_ref_builtin(KIND) {}
    /// A reference to `target`, or to its target if it is a weak reference itself.
    explicit object_value_weak_ref(Any const& target) noexcept : weak_ref_builtin(KIND, target) {}
    constexpr explicit object_value_weak_ref(immortal_t tag) noexcept : weak_ref_builtin(KIND, tag) {}
};

/// A weak reference to `target`, or to its target if it is one itself. Without a target it is the shared one.
WSHARED_API Any make_weak_ref(Any const& target);

/// The shared reference with no target is an ordinary weak reference that is immortal.
using object_value_weak_ref_static = object_value_weak_ref;

} // namespace zelk::internal
