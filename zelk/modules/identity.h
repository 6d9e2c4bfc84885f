#pragma once

#include "zelk/core/Any.h"

// Hashing and sameness.

namespace zelk {

/// Values that are the same hash alike. A getter "__hash__" that fails gives 0.
WSHARED_API uint64_t hash_of(I_Immutable const& value);

/// Whether the two stand for one object, or for values that cannot be told apart.
WSHARED_API bool is_same(Any const& a, Any const& b);

namespace internal {

WSHARED_API uint64_t hash_of_value(Any const& value);

/// A cheap test that is true only when the two are certainly equal, for skipping a store that changes nothing.
WSHARED_API bool fast_equal(Any const& a, Any const& b);

/// `fast_equal` without asking an instance's "__isSame__", so that it may run under a lock.
WSHARED_API bool fast_equal_builtin(Any const& a, Any const& b);

} // namespace internal
} // namespace zelk
