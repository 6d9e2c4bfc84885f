#pragma once

#include "XEB/publ/Sql/I_SqlDatabase.h"
#include "zelk/core/Union.h"

// The values that a query's parameters are bound to.

namespace zelk::brindor {

/// A new kernel value for a plain value (None, a Boolean, an Integer, a Float or a String), or null for any other.
WSHARED_API xeb::smart_ptr<xeb::I_Value> kernel_value(Any const& value);

/// The kernel's array of the items of `bindings`, in order; null for None. An item that is an Error, or an Error of the
/// walk, is thrown before the kernel is reached, and so is "Empty pointer." for an item that has no kernel value.
WSHARED_API xeb::wsql::I_SqlDatabase::Bindings kernel_bindings(Option<I_Iterable<Any>> const& bindings);

} // namespace zelk::brindor
