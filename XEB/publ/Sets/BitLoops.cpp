/*
 * Combines and counts packed bits in wide steps, then finishes the remaining bytes singly. The
 * operation is chosen once at run time and becomes a template argument, so the loops hold no
 * branch on it. Loads and stores wider than a byte go through `memcpy`, so the buffers need no
 * alignment.
 */
#include "XEB/publ/Sets/BitLoops.h"

#include "XEB/publ/Sets/Vectorized.h"

#include <bit>
#include <cstring>

namespace xeb::details {
namespace {

/// Thirty-two bytes that the compiler keeps in vector registers.
using Block [[gnu::vector_size(32)]] = uint64_t;

template <SetOperation Operation, class Unit>
void CombineUnit(uint8_t* target, uint8_t const* left, uint8_t const* right)
{
    Unit result;
    Unit operand;
    // Both operands are loaded before the store at the end, which is what lets the target be one
    // of them.
    std::memcpy(&result, left, sizeof(Unit));
    std::memcpy(&operand, right, sizeof(Unit));
    if constexpr (Operation == SetOperation::Intersection)
        result &= operand;
    else if constexpr (Operation == SetOperation::Union)
        result |= operand;
    else if constexpr (Operation == SetOperation::Difference)
        result &= static_cast<Unit>(~operand);
    else
        result ^= operand;
    std::memcpy(target, &result, sizeof(Unit));
}

template <SetOperation Operation>
void CombineAll(uint8_t* target, uint8_t const* left, uint8_t const* right, size_t size)
{
    Vectorized([=] {
        size_t i = 0;
        for (; i + sizeof(Block) <= size; i += sizeof(Block))
            CombineUnit<Operation, Block>(target + i, left + i, right + i);
        // For 70 bytes the block loop handles 0..63 and this one the last 6.
        for (; i < size; ++i)
            CombineUnit<Operation, uint8_t>(target + i, left + i, right + i);
    });
}

} // namespace

void CombineBits(SetOperation operation, uint8_t* target, uint8_t const* left, uint8_t const* right, size_t size)
{
    // A value outside the four cases matches nothing and leaves the target unwritten.
    switch (operation) {
    case SetOperation::Intersection: return CombineAll<SetOperation::Intersection>(target, left, right, size);
    case SetOperation::Union: return CombineAll<SetOperation::Union>(target, left, right, size);
    case SetOperation::Difference: return CombineAll<SetOperation::Difference>(target, left, right, size);
    case SetOperation::SymmetricDifference:
        return CombineAll<SetOperation::SymmetricDifference>(target, left, right, size);
    }
}

uint64_t CountOneBits(uint8_t const* bytes, size_t size)
{
    return Vectorized([=] {
        uint64_t count = 0;
        size_t i = 0;
#pragma GCC unroll 4
        // A size of 20 gives two words here and leaves four bytes to the loop below.
        for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
            uint64_t word;
            std::memcpy(&word, bytes + i, sizeof word);
            count += static_cast<uint64_t>(std::popcount(word));
        }
        for (; i < size; ++i)
            count += static_cast<uint64_t>(std::popcount(bytes[i]));
        return count;
    });
}

} // namespace xeb::details
