#pragma once

#include "zelk/collections/I_Iterable.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

/// The Type of the callables whose signature matches the result and parameter types, named as in
/// "CallableWith<Boolean(LogRecord)>".
WSHARED_API Type create_callable_with_type(Type const& result, I_Iterable<Type> const& parameters);

} // namespace zelk::internal
