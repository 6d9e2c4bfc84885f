/*
 * Folds a column batch into one maximum, minimum or sum. The macros at the end define the exported
 * functions, each an instance of RunBatch with an operation, a value type, an accumulator type and
 * a group size. RunBatch widens four values at a time, puts the identity in place of null ones and
 * folds them into the accumulators of the group; FoldAccumulators then joins these into one value.
 * Maximum, Minimum and Sum supply the identity and the fold, which serves vectors and scalars
 * alike.
 */
#include "XEB/publ/Sets/simd_batch.h"

#include "XEB/publ/Sets/Vectorized.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

namespace xeb::simd {
namespace {

/// Four accumulators in one vector register. Vectors are passed by reference only: by value, their
/// calling convention would depend on the instruction set.
constexpr uint32_t kLanes = 4;

template <class T>
struct LanesOf {
    using type [[gnu::vector_size(kLanes * sizeof(T))]] = T;
};

template <class T>
using Lanes = typename LanesOf<T>::type;

// Infinity rather than the largest finite number, so that a batch holding only infinities still
// gets the right minimum.
template <class T>
constexpr T kHighest = std::is_floating_point_v<T> ? std::numeric_limits<T>::infinity() : std::numeric_limits<T>::max();

template <class T>
constexpr T kLowest = std::is_floating_point_v<T> ? -kHighest<T> : std::numeric_limits<T>::min();

// An operation folds `value` into `total`; both are scalars or both are lanes.

template <class T>
struct Maximum {
    using Work = T;
    static constexpr Work kIdentity = kLowest<T>;
    // A comparison with NaN is false, so value is taken: a NaN enters the total and the next value
    // displaces it.
    static void Fold(auto& total, auto const& value) { total = total > value ? total : value; }
};

template <class T>
struct Minimum {
    using Work = T;
    static constexpr Work kIdentity = kHighest<T>;
    static void Fold(auto& total, auto const& value) { total = total < value ? total : value; }
};

template <class T>
struct Sum {
    /// Integers are added without a sign, so that they wrap around.
    using Work = std::conditional_t<std::is_integral_v<T>, uint64_t, T>;
    static constexpr Work kIdentity = 0;
    static void Fold(auto& total, auto const& value) { total = total + value; }
};

/// Folds the accumulators into one, pairwise. The order is part of the floating results.
template <class Operation, size_t Count>
auto FoldAccumulators(std::array<Lanes<typename Operation::Work>, Count>& totals)
{
    // Four vectors join as 0 with 1 and 2 with 3, then 0 with 2. Count must be a power of two, or
    // i + stride would run past the array.
    for (size_t stride = 1; stride < Count; stride *= 2) {
        for (size_t i = 0; i < Count; i += 2 * stride)
            Operation::Fold(totals[i], totals[i + stride]);
    }
    auto even = totals[0][0];
    auto odd = totals[0][1];
    Operation::Fold(even, totals[0][2]);
    Operation::Fold(odd, totals[0][3]);
    Operation::Fold(odd, even);
    return odd;
}

template <template <class> class OperationOn, class Accumulator, uint32_t Group, class Value>
BatchResult<Accumulator> RunBatch(Value const* values, uint8_t const* nullMask, uint32_t n)
{
    using Operation = OperationOn<Accumulator>;
    using Work = Lanes<typename Operation::Work>;

    return details::Vectorized([=] {
        Work const identity = Work{} + Operation::kIdentity;
        // One mask bit for each lane; shifted by 4 for i = 1, they test bits 4 to 7.
        Lanes<uint64_t> const laneBits = {1, 2, 4, 8};
        std::array<Work, Group / kLanes> totals;
        totals.fill(identity);

        // With n = 21 and groups of 16, 16 values are consumed and 5 are left.
        uint32_t const processed = n - n % Group;
        uint32_t nullCount = 0;
        for (uint32_t start = 0; start < processed; start += Group) {
            uint64_t nulls = 0;
            // A group starts on a whole mask byte, and the bytes not copied stay 0, so popcount
            // sees this group alone.
            std::memcpy(&nulls, nullMask + start / 8, Group / 8);
            nullCount += static_cast<uint32_t>(std::popcount(nulls));
#pragma GCC unroll 4
            for (uint32_t i = 0; i < Group / kLanes; ++i) {
                Lanes<Value> narrow;
                std::memcpy(&narrow, values + start + i * kLanes, sizeof narrow);
                // In integer sums, signed values are sign-extended on the way to uint64_t, so -1
                // adds as 2^64 - 1 and the cast back at the end restores the sign.
                Work const wide = __builtin_convertvector(narrow, Work);
                Work const counted = (nulls & (laneBits << i * kLanes)) == 0 ? wide : identity;
                Operation::Fold(totals[i], counted);
            }
        }
        auto const value = static_cast<Accumulator>(FoldAccumulators<Operation>(totals));
        return BatchResult<Accumulator>{value, processed, processed - nullCount};
    });
}

} // namespace

#define XEB_BATCH(name, Operation, Value, Accumulator, group)                                                          \
    BatchResult<Accumulator> name(Value const* values, uint8_t const* nullMask, uint32_t n)                            \
    {                                                                                                                  \
        return RunBatch<Operation, Accumulator, group>(values, nullMask, n);                                           \
    }

#define XEB_BATCHES(types, Value, Accumulator, extremeGroup, sumGroup)                                                 \
    XEB_BATCH(MaxBatch_##types, Maximum, Value, Accumulator, extremeGroup)                                             \
    XEB_BATCH(MinBatch_##types, Minimum, Value, Accumulator, extremeGroup)                                             \
    XEB_BATCH(SumBatch_##types, Sum, Value, Accumulator, sumGroup)

// The group size sets the number of accumulators and so the order of additions; a change to it can
// alter the rounding of floating sums.
XEB_BATCHES(f32_to_f64, float, double, 8, 16)
XEB_BATCHES(f64_to_f64, double, double, 8, 8)
XEB_BATCHES(s16_to_s64, int16_t, int64_t, 16, 16)
XEB_BATCHES(s32_to_s64, int32_t, int64_t, 16, 16)
XEB_BATCHES(s64_to_s64, int64_t, int64_t, 8, 8)
XEB_BATCHES(u16_to_u64, uint16_t, uint64_t, 16, 16)
XEB_BATCHES(u32_to_u64, uint32_t, uint64_t, 16, 16)
XEB_BATCHES(u64_to_u64, uint64_t, uint64_t, 8, 8)

} // namespace xeb::simd
