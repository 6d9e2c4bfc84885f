#pragma once

#include "tests/fuzz/support/Fuzz.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/String.h"

#include <string_view>

// The object system is started before the first input. Its readers answer bad input with an Error, so an exception
// that leaves one is a finding.

namespace fuzz {

/// The bytes of `input`, copied.
zelk::ByteArray bytes_of(std::string_view input);

/// The text that `input` spells in UTF-8, with a replacement for each byte that spells nothing.
zelk::String text_of(std::string_view input);

} // namespace fuzz
