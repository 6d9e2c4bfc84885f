#pragma once

#include "zelk/core/Any.h"

// The predicate of a mask, taken once for many questions.

namespace zelk::internal {

class object_value_type_test;

/// Whether the handle class holds `value` itself; false where its rule fails.
WSHARED_API bool holds_quietly(type_descriptor const& handle, Any const& value) noexcept;

/// A mask's predicate as it was when taken, for one who asks it often. The empty one stands for no test.
class WSHARED_API mask_predicate {
public:
    mask_predicate() noexcept = default;
    /// The predicate that the mask holds now.
    static mask_predicate of(Type const& type);

    bool accepts_all() const noexcept { return !_taken; }
    /// What `mask_accepts` would have said while the mask held this predicate.
    bool accepts(Any const& value) const noexcept
    {
        // The test of a handle class is asked here, about a value with nothing to look through.
        if (_handle && !is_kind(value, ObjectType::COMPUTED) && !is_kind(value, ObjectType::WEAK_REF)) [[likely]] {
            auto const* object = object_of(value);
            return (object && _kinds.contains(object->type())) || holds_quietly(*_handle, value);
        }
        return accepts_otherwise(value);
    }

private:
    bool accepts_otherwise(Any const& value) const noexcept;

    Any _predicate;
    /// The predicate, when native code made it.
    object_value_type_test const* _native = nullptr;
    /// The handle class whose test the native predicate is, and the kinds that pass it at once.
    type_descriptor const* _handle = nullptr;
    enum_set<ObjectType> _kinds{};
    bool _taken = false;
};

} // namespace zelk::internal
