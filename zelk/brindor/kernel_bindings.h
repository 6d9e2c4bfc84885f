#pragma once

#include "XEB/publ/Sql/I_SqlDatabase.h"
#include "zelk/core/Union.h"

#include <optional>
#include <vector>

// The kernel values of script values: those that a query's parameters are bound to, and the items of arrays and
// compounds.

namespace zelk::brindor {

/// The kernel value of a script value, as `Value::tryFrom` makes it, without a Value around it: a Value's own, a new
/// one for any other value that has a kernel form (None a null Boolean), and null where there is none.
WSHARED_API xeb::smart_ptr<xeb::I_Value> kernel_value(Any const& value);

/// A new array value of Variant items with the kernel values of an iterable's items, less those without one; null when
/// the items cannot be walked or the iterable holds itself.
WSHARED_API xeb::smart_ptr<xeb::I_Value> kernel_array(Any const& items);

/// The kernel values of an iterable's items, in order, null for an item without one. Throws the Error of walking the
/// items, or "Invalid argument: {}." for an iterable that holds itself.
WSHARED_API std::vector<xeb::smart_ptr<xeb::I_Value>> kernel_items(I_Iterable<Any> const& items);

/// The kernel value held by the box of a kernel value, a counted or a raw pointer, that `value` is or has along its
/// prototypes; the box's pointer is copied under its lock. Nothing where there is no such box.
WSHARED_API std::optional<xeb::smart_ptr<xeb::I_Value>> boxed_kernel_value(Any const& value);

/// The kernel's array of the items of `bindings`, in order; null for None. An item that is an Error, or an Error of the
/// walk, is thrown before the kernel is reached, and so is "Empty pointer." for an item that has no kernel value.
WSHARED_API xeb::wsql::I_SqlDatabase::Bindings kernel_bindings(Option<I_Iterable<Any>> const& bindings);

} // namespace zelk::brindor
