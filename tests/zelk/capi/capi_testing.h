#pragma once

#include "zelk/capi/zelk_c.h"
#include "zelk/core/Any.h"

#include <string>

// What the tests of the C interface share.

namespace zelk::test {

/// The handle of a value, borrowed.
_zelk_object* handle_of(Any const& value);
/// A value that takes over the handle's reference.
Any adopted(_zelk_object* h);
/// The message of the Error in the slot, which is emptied; "" when it is empty.
std::string taken_error();

} // namespace zelk::test
