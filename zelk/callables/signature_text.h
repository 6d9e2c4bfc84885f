#pragma once

#include "zelk/core/Any.h"

namespace zelk::internal {

class object_value_callable;

enum class SignatureText : uint8_t { PLAIN, WITH_DEFAULTS };

/// The signature of a callable as messages show it.
WSHARED_API String signature_text(object_value_callable const& callable, SignatureText form);

} // namespace zelk::internal
