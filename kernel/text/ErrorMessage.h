#pragma once

#include "XEB/publ/Core/String.h"

namespace kernel {

/// The text of an exception: its code and the parameters that are present, as in "Error 0x62501: 13/13/13; 4".
xeb::String FormatErrorMessage(uint32_t code, char16_t const* const* params);

} // namespace kernel
