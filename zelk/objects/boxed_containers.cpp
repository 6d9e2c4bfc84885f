/*
 * Turns an index that may count from the end into a checked position, and makes the error for an
 * index that has none.
 */
#include "zelk/objects/boxed_containers.h"

#include "zelk/base/index_rules.h"

namespace zelk::internal {

std::optional<size_t> boxed_position(int64_t index, size_t size) noexcept
{
    auto const length = static_cast<int64_t>(size);
    int64_t const position = normalized_index(index, length);
    return is_index_in_range(position, length) ? std::optional<size_t>(position) : std::nullopt;
}

Error boxed_index_error(int64_t index)
{
    return Error(String("Index out of range: {}.").arg(index));
}

} // namespace zelk::internal
