#pragma once

#include "XEB/publ/Sql/I_SqlDatabase.h"
#include "zelk/core/Union.h"

// The values that a query's parameters are bound to.

namespace zelk::brindor {

/// The kernel value of a Value, or a new one for a plain value (a Boolean, an Integer, a Float or a String); null for
/// None and for any other value.
WSHARED_API xeb::smart_ptr<xeb::I_Value> kernel_value(Any const& value);

/// The kernel's array of the items of `bindings`, in order; null for None. An item that is an Error, or an Error of the
/// walk, is thrown before the kernel is reached, and so is "Empty pointer." for an item that has no kernel value.
WSHARED_API xeb::wsql::I_SqlDatabase::Bindings kernel_bindings(Option<I_Iterable<Any>> const& bindings);

} // namespace zelk::brindor
