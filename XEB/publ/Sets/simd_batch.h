#pragma once

#include "platform/Export.h"

#include <cstdint>

/// Minimum, maximum and sum of a batch of column values.
///
/// Value i is null, and takes no part, when bit i % 8 of `nullMask[i / 8]` is 1. Only whole groups
/// are read, and the caller finishes the rest: a group is 16 values for 16- and 32-bit integers and
/// for the sum of floats, else 8. When no value takes part the result is the identity of the
/// operation. Each place of a group has its own accumulator and they are folded in a fixed order,
/// so floating results repeat bit for bit on every processor. A NaN is an extreme only until the
/// next value reaches its accumulator.
namespace xeb::simd {

template <class Accumulator>
struct BatchResult {
    Accumulator value;
    uint32_t processed;    ///< The values consumed, null ones included.
    uint32_t nonNullCount; ///< The consumed values that took part.
};

using MinMaxBatchResult_f64 = BatchResult<double>;
using MinMaxBatchResult_s64 = BatchResult<int64_t>;
using MinMaxBatchResult_u64 = BatchResult<uint64_t>;
using SumBatchResult_f64 = BatchResult<double>;
using SumBatchResult_s64 = BatchResult<int64_t>;
using SumBatchResult_u64 = BatchResult<uint64_t>;

WSHARED_API MinMaxBatchResult_f64 MaxBatch_f32_to_f64(float const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_f64 MaxBatch_f64_to_f64(double const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_s64 MaxBatch_s16_to_s64(int16_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_s64 MaxBatch_s32_to_s64(int32_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_s64 MaxBatch_s64_to_s64(int64_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_u64 MaxBatch_u16_to_u64(uint16_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_u64 MaxBatch_u32_to_u64(uint32_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_u64 MaxBatch_u64_to_u64(uint64_t const* values, uint8_t const* nullMask, uint32_t n);

WSHARED_API MinMaxBatchResult_f64 MinBatch_f32_to_f64(float const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_f64 MinBatch_f64_to_f64(double const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_s64 MinBatch_s16_to_s64(int16_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_s64 MinBatch_s32_to_s64(int32_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_s64 MinBatch_s64_to_s64(int64_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_u64 MinBatch_u16_to_u64(uint16_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_u64 MinBatch_u32_to_u64(uint32_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API MinMaxBatchResult_u64 MinBatch_u64_to_u64(uint64_t const* values, uint8_t const* nullMask, uint32_t n);

/// Integer sums wrap around.
WSHARED_API SumBatchResult_f64 SumBatch_f32_to_f64(float const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API SumBatchResult_f64 SumBatch_f64_to_f64(double const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API SumBatchResult_s64 SumBatch_s16_to_s64(int16_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API SumBatchResult_s64 SumBatch_s32_to_s64(int32_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API SumBatchResult_s64 SumBatch_s64_to_s64(int64_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API SumBatchResult_u64 SumBatch_u16_to_u64(uint16_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API SumBatchResult_u64 SumBatch_u32_to_u64(uint32_t const* values, uint8_t const* nullMask, uint32_t n);
WSHARED_API SumBatchResult_u64 SumBatch_u64_to_u64(uint64_t const* values, uint8_t const* nullMask, uint32_t n);

} // namespace xeb::simd
