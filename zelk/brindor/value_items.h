#pragma once

#include "zelk/core/Union.h"

#include <string_view>

// What the sequences over kernel values share.

namespace zelk::brindor::binding {

/// The script position of `index` among `count` items: `index` itself, or counted from the end once when negative.
/// Not necessarily in range.
constexpr int64_t item_position(int64_t index, uint32_t count) noexcept
{
    return index < 0 ? index + int64_t{count} : index;
}

/// What `sequence.at(index)` gives, or `fallback` for any failure, thrown or answered.
template <class Sequence>
Any item_or(Sequence const& sequence, int64_t index, Any const& fallback) noexcept
{
    try {
        auto item = sequence.at(index);
        return item.is_error() ? fallback : item.unwrap();
    } catch (...) {
        return fallback;
    }
}

/// The display texts of the items of `sequence` (read through its `at`) between `open` and `close`, separated by a
/// comma and a blank.
WSHARED_API zelk::String display_items(Any const& sequence, std::string_view open, std::string_view close);

} // namespace zelk::brindor::binding
