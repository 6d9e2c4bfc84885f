#pragma once

#include "XEB/publ/Sets/SetOperation.h"

#include <cstddef>
#include <cstdint>

namespace xeb::details {

/// Stores `left[i] operation right[i]` in `target[i]` for `size` bytes. The target may be either
/// operand, but must not overlap one in part.
void CombineBits(SetOperation operation, uint8_t* target, uint8_t const* left, uint8_t const* right, size_t size);

/// The number of 1 bits in `size` bytes.
uint64_t CountOneBits(uint8_t const* bytes, size_t size);

} // namespace xeb::details
