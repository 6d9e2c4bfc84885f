#pragma once

#include "zelk/core/Any.h"

namespace zelk::internal {

class object_value_callable;

enum class SignatureText : uint8_t { PLAIN, WITH_DEFAULTS };

/// The signature of a callable as messages show it.
WSHARED_API String signature_text(object_value_callable const& callable, SignatureText form);

/// The number of parameters between the outer parentheses of a signature text; -1 if it has none.
WSHARED_API int32_t count_parameters(std::string_view signature) noexcept;

} // namespace zelk::internal
