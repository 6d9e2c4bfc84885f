#pragma once

#include <cstdint>

// How texts, byte arrays and sequences read the positions that they are given.

namespace zelk::internal {

/// What a search answers when it finds nothing.
inline constexpr int64_t NOT_FOUND = -1;

/// A negative index counts from the end, once: the result may still be out of range.
constexpr int64_t normalized_index(int64_t index, int64_t length) noexcept
{
    return index < 0 ? index + length : index;
}

constexpr bool is_index_in_range(int64_t index, int64_t length) noexcept
{
    return index >= 0 && index < length;
}

struct index_range {
    int64_t start = 0;
    int64_t count = 0;
};

/// The elements of `sliced(start, stop)`. A stop beyond the end is clamped; a start out of range gives no elements.
constexpr index_range slice_range(int64_t start, int64_t stop, int64_t length) noexcept
{
    start = normalized_index(start, length);
    stop = stop > length ? length : normalized_index(stop, length);
    if (start < 0 || stop <= start)
        return {};
    return {start, stop - start};
}

constexpr int64_t saturating_sum(int64_t a, int64_t b) noexcept
{
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return a < 0 ? INT64_MIN : INT64_MAX;
    return sum;
}

constexpr int64_t saturating_negation(int64_t value) noexcept
{
    return value == INT64_MIN ? INT64_MAX : -value;
}

} // namespace zelk::internal
