#pragma once

#include "zelk/core/Any.h"

namespace zelk {

/// The class of a value, through computed values, weak references and the property "__class__".
WSHARED_API Class_Generic class_of(Any const& value);

/// The class of the value itself.
WSHARED_API Class_Generic raw_class_of(Any const& value);

/// The intersection of the class of the value and those of its prototypes. A cycle of prototypes ends the chain.
WSHARED_API Type type_of(Any const& value);

/// Whether the value, or one that it stands for, is of `type` or of a class derived from it.
WSHARED_API bool kind_of(Any const& value, Class_Generic const& type);

namespace internal {

/// The class whose tables hold the members of `value`. For a built-in container or function it is the generic class:
/// nothing is instantiated. It lives at least as long as the value.
WSHARED_API object_value_class& member_class_of(Any const& value);

} // namespace internal
} // namespace zelk
