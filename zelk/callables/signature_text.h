#pragma once

#include "zelk/core/Any.h"

namespace zelk::internal {

class object_value_callable;

enum class SignatureText : uint8_t { PLAIN, WITH_DEFAULTS };

/// The signature of a callable as messages show it.
WSHARED_API String signature_text(object_value_callable const& callable, SignatureText form);

/// The number of parameters between the first '(' and the last ')' of a signature text, found without reading the
/// text: a parenthesis in quotes counts as any other. -1 when either is missing or the ')' comes first.
WSHARED_API int32_t count_parameters(String const& signature);

} // namespace zelk::internal
