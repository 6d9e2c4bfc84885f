#pragma once

#include "zelk/core/Any.h"

namespace zelk::internal {

/// The one walk from a value to what it stands for, behind every cast and member lookup. It ends on a cycle.
///
///     object_walk walk(value);
///     do {
///         if (has_member(*walk))
///             return member_of(*walk);
///     } while (walk.advance());
class WSHARED_API object_walk {
public:
    /// `start` must outlive the walk.
    explicit object_walk(Any const& start) noexcept : _current(&start), _start(object_of(start)) {}
    explicit object_walk(Any&&) = delete;
    object_walk(object_walk const&) = delete;
    object_walk& operator=(object_walk const&) = delete;

    /// The value reached, which may be an empty handle. It stays when the walk ends.
    Any const& operator*() const noexcept { return *_current; }

    /// Goes to the result of a computed value or to the target of a weak reference. False for any other value.
    bool look_through();

    /// Goes to the prototype. False when there is none.
    bool to_prototype();

    /// Looks through the value if it can, and otherwise goes to its prototype.
    bool advance() { return is_indirect(**this) ? look_through() : to_prototype(); }

    /// Whether `value` is a computed value or a weak reference.
    static bool is_indirect(Any const& value) noexcept
    {
        return is_kind(value, ObjectType::COMPUTED) || is_kind(value, ObjectType::WEAK_REF);
    }

private:
    bool step_to(Any next);

    Any const* _current;
    object_value const* _start;
    Any _reached;
    /// The object passed at the latest step whose number is a power of two. A cycle comes back to it.
    Any _checkpoint;
    uint64_t _steps = 0;
};

/// `value` with computed values evaluated and weak references resolved. A cycle of them gives an empty handle.
WSHARED_API Any unwrap(Any value);

} // namespace zelk::internal
