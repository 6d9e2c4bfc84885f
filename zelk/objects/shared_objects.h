#pragma once

#include "zelk/core/Any.h"

// The objects that carry nothing but their identity.

namespace zelk::internal {

/// The class of the objects that are nothing but themselves: there are two booleans, one none and one undefined, and
/// no other object of these kinds. A boolean is true when it is `g_value_boolean_true`.
template <ObjectType Kind>
class object_value_constant final : public object_value {
public:
    static constexpr ObjectType KIND = Kind;

    constexpr explicit object_value_constant(immortal_t tag) noexcept : object_value(KIND, tag) {}
};

using object_value_boolean = object_value_constant<ObjectType::BOOLEAN>;
using object_value_none = object_value_constant<ObjectType::NONE>;
using object_value_undefined = object_value_constant<ObjectType::UNDEFINED>;

WSHARED_API extern object_value* const g_value_boolean_false;
WSHARED_API extern object_value* const g_value_boolean_true;
WSHARED_API extern object_value* const g_value_none;
WSHARED_API extern object_value* const g_value_undefined;

// The shared values that a kind also makes for its common case. Each is one object of its kind's class.
WSHARED_API extern object_value* const g_value_byte_array_empty;
WSHARED_API extern object_value* const g_value_float_zero;
WSHARED_API extern object_value* const g_value_integer_zero;
WSHARED_API extern object_value* const g_value_string_empty;
/// Made with no items. It can be swapped only with another empty tuple, which exchanges nothing.
WSHARED_API extern object_value* const g_value_tuple_empty;
WSHARED_API extern object_value* const g_value_weak_ref_empty;

/// Whether `value` is the object true itself, which is how a predicate says yes.
inline bool is_true(Any const& value) noexcept
{
    return object_of(value) == g_value_boolean_true;
}

} // namespace zelk::internal
