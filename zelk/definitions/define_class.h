#pragma once

#include "zelk/core/Union.h"

// Turns a definition into a class. Nothing here throws: every failure is the Error in the result.
// The unchecked forms pass over conflicts between parents and run no validator.

namespace zelk::internal {

struct class_info;

WSHARED_API Result<Class_Generic> defclass_impl(List<Any> const& definition);
WSHARED_API Result<Class_Generic> defclass_unchecked_impl(List<Any> const& definition);
WSHARED_API Result<Generic_Generic> defgeneric_impl(List<Any> const& definition);
WSHARED_API Result<Generic_Generic> defgeneric_unchecked_impl(List<Any> const& definition);

/// Changes the class that the definition begins with, in place, and hands the change on to its descendants.
WSHARED_API Result<Class_Generic> extension_impl(List<Any> const& definition);
WSHARED_API Result<Class_Generic> extension_unchecked_impl(List<Any> const& definition);

/// Makes the class `type` the declaring context of the property and of its accessors, unless they have one.
void declare_property_in(Property const& property, Any const& type);

/// The one procedure behind them all. With `shell`, it fills that class in place of making one.
WSHARED_API Result<Class_Generic> define_class(class_info& info, Any const& definition,
                                               object_value_class* shell = nullptr);

} // namespace zelk::internal
