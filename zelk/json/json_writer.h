#pragma once

#include "zelk/core/Any.h"

namespace zelk {
class String;
}

namespace zelk::internal {

/// The JSON text of a value, laid out by the `JsonFormat` bits of `options`: one tab-indented line for each item and
/// member, or none at all with `COMPACT`. Numbers have at most six decimals, and NaN and the infinities are null. A
/// document is written as its root, an Integer as a number, anything else that is no JSON value as null, and so is a
/// container met again inside itself. Nesting is bounded only by memory.
WSHARED_API String write_json_text(Any const& value, unsigned int options);

} // namespace zelk::internal
