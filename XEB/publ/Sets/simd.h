#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace xeb {
class BitSet;
}

/// The engine's inner loops over record numbers and bit maps, with vector instructions where the
/// processor has them. They check no bounds, allocate nothing and keep no state; a source and a
/// target must not overlap.
namespace xeb::simd {

/// Widens `n` record numbers to pairs of words: 0, then the number.
WSHARED_API void InterleaveRecIDs(uint32_t* dst, uint32_t const* src, uint32_t n);
/// Takes the second word of each of `n` pairs.
WSHARED_API void DeinterleaveRecIDs(uint32_t* dst, uint32_t const* src, uint32_t n);

/// The first element of [begin, end) that equals `value`, or null.
WSHARED_API uint32_t const* FindItem(uint32_t const* begin, uint32_t const* end, uint32_t value);

/// Copies `n` elements from `src` downward to `dst` upward. Both pointers move on by `n`
/// elements, and `n` ends as 0xFFFFFFFF.
WSHARED_API void ReverseCopy(uint32_t*& dst, uint32_t const*& src, uint32_t& n);

/// Writes start, start + 1, ... to `n` elements, wrapping around.
WSHARED_API void SeqFill(uint32_t* dst, uint32_t start, uint32_t n);

/// Combine `n` bytes of `src` into `dst`; both pointers move on by `n`.
WSHARED_API void BitAnd(uint8_t*& dst, uint8_t const*& src, uint32_t n);
WSHARED_API void BitOr(uint8_t*& dst, uint8_t const*& src, uint32_t n);
WSHARED_API void BitXor(uint8_t*& dst, uint8_t const*& src, uint32_t n);
WSHARED_API void BitAndNot(uint8_t*& dst, uint8_t const*& src, uint32_t n);

/// Adds the item `base + 32 * k + j` for every 1 bit j of `words[k]`, if the set has room for it.
WSHARED_API void AppendGroupMapPositions(uint32_t const* words, uint32_t wordCount, uint32_t base, BitSet* set);

} // namespace xeb::simd
