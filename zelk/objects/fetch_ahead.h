#pragma once

#include "zelk/objects/object_value.h"

#include <cstddef>

// Asking for the lines of an object ahead of the reads that need them, so that the waits for several objects, or for
// several lines of one, overlap instead of following one another. A fetch reads nothing: the object may change or die
// meanwhile, which costs only the fetch, and every read still takes the lock that it takes.

namespace zelk::internal {

/// The lines of a header: its kind on the first, its counts on the second, its lock on the third.
inline constexpr size_t HEADER_LINE = 64;
static_assert(sizeof(object_value) == 4 * HEADER_LINE);

// Each of these asks nothing for a null object, such as the empty handle of a JSON null.

/// Asks for the bytes from `first` to `last` bytes past the start of `object`, both included, to be read: the lines
/// that they lie on, when they are no more than two lines.
inline void fetch_bytes(object_value const* object, size_t first, size_t last) noexcept
{
    if (!object)
        return;
    auto const* const at = reinterpret_cast<std::byte const*>(object);
    fetch_line(at + first);
    if (last - first >= HEADER_LINE)
        fetch_line(at + first + HEADER_LINE);
    fetch_line(at + last);
}

/// Its kind, and the first `valueBytes` after the header: a number's value, a text's fields, an instance's class and
/// first slots, a container's storage.
inline void fetch_kind_and_value(object_value const* object, size_t valueBytes = sizeof(void*)) noexcept
{
    if (!object)
        return;
    fetch_line(object);
    fetch_bytes(object, sizeof(object_value), sizeof(object_value) + valueBytes - 1);
}

/// The line of its counts, which taking or dropping a reference writes.
inline void fetch_counts(object_value const* object) noexcept
{
    if (object)
        fetch_line(reinterpret_cast<std::byte const*>(object) + HEADER_LINE, true);
}

/// The line of its lock, which a read under the lock writes.
inline void fetch_lock(object_value const* object) noexcept
{
    if (object)
        fetch_line(reinterpret_cast<std::byte const*>(object) + 2 * HEADER_LINE, true);
}

inline void fetch_counts_and_lock(object_value const* object) noexcept
{
    fetch_counts(object);
    fetch_lock(object);
}

/// What the release of an object reads first: its kind, its counts, and the first line of its kind's fields, where a
/// container keeps its storage and a watcher what it tells.
inline void fetch_for_release(object_value const* object) noexcept
{
    if (!object)
        return;
    fetch_line(object);
    fetch_line(reinterpret_cast<std::byte const*>(object) + HEADER_LINE);
    fetch_line(reinterpret_cast<std::byte const*>(object) + sizeof(object_value));
}

} // namespace zelk::internal
