#pragma once

#include "zelk/core/Any.h"

namespace zelk::internal {

/// The base of the objects that hold one target by a weak reference: weak references and external placeholders.
/// The target is fixed when the object is made; it may die at any time after, on any thread.
class WSHARED_API weak_ref_builtin : public object_value {
public:
    /// A new strong reference to the target, or an empty handle when there is none or it has died.
    Any resolve() const noexcept { return _target ? _target->resolve() : Any(); }

    /// The target's address, for comparing. The object there may be dead.
    object_value const* target_address() const noexcept { return _target; }

protected:
    /// No target.
    explicit weak_ref_builtin(ObjectType kind) noexcept : object_value(kind), _target(nullptr) {}
    /// The target of `target` when that is a weak reference itself, so that weak references never chain; else
    /// `target`; none for an empty handle.
    weak_ref_builtin(ObjectType kind, Any const& target) noexcept;
    constexpr weak_ref_builtin(ObjectType kind, immortal_t tag) noexcept : object_value(kind, tag), _target(nullptr) {}

    ~weak_ref_builtin() override;

    void release_contents() noexcept override;

private:
    /// What `target` stands for as a target, with one more weak reference on it, or null.
    static object_value* target_value(Any const& target) noexcept;

    object_value* _target;
};

} // namespace zelk::internal
