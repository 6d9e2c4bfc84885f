/*
 * Two helpers carry most of these loops: Generate computes elements in blocks of eight and stores
 * them, and FindFirst tests 32 words at a time. They run inside Vectorized, which picks the AVX2
 * build of the loop when the processor has it. The byte operations go to CombineBits and then move
 * the caller's pointers, so that calls can be chained over a buffer. AppendGroupMapPositions turns
 * bit words into items of a BitSet, with FindFirst to skip empty words.
 */
#include "XEB/publ/Sets/simd.h"

#include "XEB/publ/Sets/BitLoops.h"
#include "XEB/publ/Sets/BitSet.h"
#include "XEB/publ/Sets/Vectorized.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace xeb::simd {
namespace {

/// The record numbers in one vector register.
constexpr size_t kLanes = 8;

/// Stores `element(i)` for every i below `n`. A block is computed before it is stored, so the
/// compiler can vectorize it without knowing that source and target lie apart.
template <class Element>
void Generate(uint32_t* target, size_t n, Element element)
{
    using Result = decltype(element(0));
    details::Vectorized([=] {
        auto* const bytes = reinterpret_cast<std::byte*>(target);
        size_t start = 0;
        for (; start + kLanes <= n; start += kLanes) {
            Result block[kLanes];
            for (size_t lane = 0; lane < kLanes; ++lane)
                block[lane] = element(start + lane);
            // Offsets count in Result, not in words of target: a 64-bit Result fills two words, so
            // element 3 lands at byte 24.
            std::memcpy(bytes + start * sizeof(Result), block, sizeof block);
        }
        for (; start < n; ++start) {
            Result const last = element(start);
            std::memcpy(bytes + start * sizeof(Result), &last, sizeof last);
        }
    });
}

/// The first element of [begin, end) that `matches`, or `end`. Blocks are tested as a whole.
template <class Predicate>
uint32_t const* FindFirst(uint32_t const* begin, uint32_t const* end, Predicate matches)
{
    constexpr ptrdiff_t kBlock = 4 * kLanes;
    for (; end - begin >= kBlock; begin += kBlock) {
        uint32_t hits = 0;
        // There is no early exit within the block, which keeps the loop vectorizable.
        for (ptrdiff_t lane = 0; lane < kBlock; ++lane)
            hits |= matches(begin[lane]) ? UINT32_MAX : 0;
        if (hits != 0)
            break;
    }
    // Finds the exact place within the block that hit, or scans the last items, fewer than 32.
    return std::find_if(begin, end, matches);
}

void CombineAndAdvance(SetOperation operation, uint8_t*& dst, uint8_t const*& src, uint32_t n)
{
    details::CombineBits(operation, dst, dst, src, n);
    dst += n;
    src += n;
}

} // namespace

void InterleaveRecIDs(uint32_t* dst, uint32_t const* src, uint32_t n)
{
    // On a little-endian processor the low half comes first, so 5 is stored as the words 0, 5.
    Generate(dst, n, [=](size_t i) { return uint64_t{src[i]} << 32; });
}

void DeinterleaveRecIDs(uint32_t* dst, uint32_t const* src, uint32_t n)
{
    Generate(dst, n, [=](size_t i) { return src[2 * i + 1]; });
}

uint32_t const* FindItem(uint32_t const* begin, uint32_t const* end, uint32_t value)
{
    uint32_t const* const found =
        details::Vectorized([=] { return FindFirst(begin, end, [value](uint32_t item) { return item == value; }); });
    return found == end ? nullptr : found;
}

void ReverseCopy(uint32_t*& dst, uint32_t const*& src, uint32_t& n)
{
    // src points at the first element to read, the highest: from &a[3] with n = 3 it reads a[3],
    // a[2], a[1] and ends at &a[0].
    Generate(dst, n, [src](size_t i) { return *(src - i); });
    dst += n;
    src -= n;
    n = UINT32_MAX;
}

void SeqFill(uint32_t* dst, uint32_t start, uint32_t n)
{
    Generate(dst, n, [=](size_t i) { return start + static_cast<uint32_t>(i); });
}

void BitAnd(uint8_t*& dst, uint8_t const*& src, uint32_t n)
{
    CombineAndAdvance(SetOperation::Intersection, dst, src, n);
}

void BitOr(uint8_t*& dst, uint8_t const*& src, uint32_t n)
{
    CombineAndAdvance(SetOperation::Union, dst, src, n);
}

void BitXor(uint8_t*& dst, uint8_t const*& src, uint32_t n)
{
    CombineAndAdvance(SetOperation::SymmetricDifference, dst, src, n);
}

void BitAndNot(uint8_t*& dst, uint8_t const*& src, uint32_t n)
{
    CombineAndAdvance(SetOperation::Difference, dst, src, n);
}

void AppendGroupMapPositions(uint32_t const* words, uint32_t wordCount, uint32_t base, BitSet* set)
{
    constexpr uint64_t kWordBits = 32;
    Bits& bits = set->get_Bits();
    details::Vectorized([=, &bits] {
        uint32_t const* const end = words + wordCount;
        auto const hasItems = [](uint32_t word) { return word != 0; };
        for (uint32_t const* at = words; at != end; ++at) {
            if (*at == 0 && (at = FindFirst(at, end, hasItems)) == end)
                return;
            // Computed in 64 bits so that it can't wrap before the check against the maximum. With
            // base 100, word 2 holding 0b101 gives 164 and 166.
            uint64_t const firstItem = base + kWordBits * static_cast<uint64_t>(at - words);
            for (uint32_t word = *at; word != 0; word &= word - 1) {
                uint64_t const item = firstItem + static_cast<uint64_t>(std::countr_zero(word));
                // Items come in ascending order, so the first one too large ends the whole run.
                if (item > bits.get_MaxValue())
                    return;
                bits.Append(static_cast<uint32_t>(item));
            }
        }
    });
}

} // namespace xeb::simd
