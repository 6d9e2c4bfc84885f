#pragma once

#include "zelk/core/Any.h"
#include "zelk/objects/object_value.h"

#include <utility>

namespace zelk::internal {

/// A weak count on one object, for a holder that needs no weak reference object of its own. It keeps the object's
/// memory, not its contents: `resolve` gives a strong reference while the object lives.
class weak_object {
public:
    weak_object() noexcept = default;
    explicit weak_object(object_value* target) noexcept : _target(target)
    {
        if (_target)
            _target->retain_weak();
    }
    /// Selects the constructor for a target that nobody else reaches yet.
    struct unshared_t {};
    weak_object(unshared_t, object_value& target) noexcept : _target(&target) { _target->retain_weak_unshared(); }
    weak_object(weak_object const& other) noexcept : weak_object(other._target) {}
    weak_object(weak_object&& other) noexcept : _target(std::exchange(other._target, nullptr)) {}
    weak_object& operator=(weak_object other) noexcept
    {
        std::swap(_target, other._target);
        return *this;
    }
    ~weak_object()
    {
        if (_target)
            _target->release_weak();
    }

    /// A new strong reference, or an empty handle when there is no object or it has died.
    Any resolve() const noexcept { return _target ? _target->resolve() : Any(); }

    /// The object's address, for comparing. The object there may be dead.
    object_value const* address() const noexcept { return _target; }

private:
    object_value* _target = nullptr;
};

} // namespace zelk::internal
