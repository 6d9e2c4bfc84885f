/*
 * Reads the items of a list or tuple under the object's data lock and hands them out by value,
 * after one shared range check that relies on the caller holding that lock.
 */
#include "zelk/internal/object_value_sequence.h"

#include "zelk/core/Error.h"

#include <mutex>

namespace zelk::internal {

object_value_sequence::object_value_sequence(ObjectType kind, Any elementsType, any_vector items) noexcept
    : object_value(kind), _elementsType(std::move(elementsType)), _items(std::move(items))
{}

size_t object_value_sequence::length() const noexcept
{
    std::lock_guard const lock(data_lock());
    return _items.size();
}

Any object_value_sequence::at(int64_t index) const
{
    {
        std::lock_guard const lock(data_lock());
        if (adjust_index(index))
            return _items[index];
    }
    // The inner scope has ended, so the message is built without the lock.
    return index_out_of_range(index);
}

Any object_value_sequence::at_or(int64_t index, Any const& fallback) const
{
    std::lock_guard const lock(data_lock());
    return adjust_index(index) ? _items[index] : fallback;
}

any_vector object_value_sequence::copy_items_unsafe() const
{
    std::lock_guard const lock(data_lock());
    return _items;
}

void object_value_sequence::on_release_last_strong() noexcept
{
    has_watchers() ? announce_and_die() : die();
}

void object_value_sequence::release_contents() noexcept
{
    _items = {};
    _elementsType = {};
}

bool object_value_sequence::adjust_index(int64_t& index) const noexcept
{
    // With 3 items, -1 becomes 2 and passes, while -4 becomes -1 and fails. The signed count keeps
    // the sum negative instead of wrapping; an empty sequence rejects every index.
    auto const count = static_cast<int64_t>(_items.size());
    if (index < 0)
        index += count;
    return index >= 0 && index < count;
}

Error object_value_sequence::index_out_of_range(int64_t index)
{
    return Error(String("Index out of range: {}.").arg(index));
}

} // namespace zelk::internal
