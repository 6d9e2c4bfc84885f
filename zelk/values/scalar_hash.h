#pragma once

#include "zelk/core/Any.h"

#include <optional>

namespace zelk::internal {

/// The hash under which tables keep a Date, a DateTime, a Time, a Duration or a Decimal, for which `hash_of` has one
/// constant. Values of one class that compare equal hash alike. Nothing for any other value.
WSHARED_API std::optional<uint64_t> scalar_table_hash(Any const& value);

} // namespace zelk::internal
