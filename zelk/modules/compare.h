#pragma once

#include "zelk/core/Any.h"

namespace zelk {

class Ordering;

/// `internal::compare_objects_value` as an `Ordering`.
WSHARED_API Ordering compare_objects(Any const& a, Any const& b);

/// Orders two instances of one class by their stored fields, in order, read past any hook of the class; any other two
/// values by their `object_id`.
WSHARED_API int64_t compare_fields(Any const& a, Any const& b);

} // namespace zelk

namespace zelk::internal {

// The values of `Ordering`, as plain numbers.
inline constexpr int32_t ORDER_LESS = -1;
inline constexpr int32_t ORDER_EQUAL = 0;
inline constexpr int32_t ORDER_GREATER = 1;
inline constexpr int32_t ORDER_UNORDERED = 2;

/// Orders any two values: by value where their kinds allow it, else by kind, else by address.
WSHARED_API int32_t compare_objects_value(Any const& a, Any const& b);

/// An order that means nothing, but is stable while both objects live.
WSHARED_API int32_t address_order(Any const& a, Any const& b) noexcept;

} // namespace zelk::internal
