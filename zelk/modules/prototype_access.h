#pragma once

#include "zelk/core/Any.h"

// Reading and replacing the prototype of an object. Only a prototype that is the object itself is refused: two objects
// may be each other's prototype, and every walk along prototypes ends on such a cycle.

namespace zelk {

/// What an instance's "__prototype__" answers, else the prototype of what a computed value or a weak reference stands
/// for, else the stored prototype.
WSHARED_API Any prototype_of(Any const& object);

/// The prototype stored in the object itself.
WSHARED_API Any raw_prototype_of(Any const& object);

/// Calls an instance's "__setPrototype__", else sets the prototype of what a computed value or a weak reference stands
/// for, else stores `prototype`.
WSHARED_API void set_prototype_of(Any const& object, Any prototype);

/// Stores `prototype` in the object itself.
WSHARED_API void raw_set_prototype_of(Any const& object, Any prototype);

} // namespace zelk
