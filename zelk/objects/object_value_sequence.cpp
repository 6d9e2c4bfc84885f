/*
 * Keeps the items of a list or a tuple in one vector behind the object's data lock. Readers copy
 * what they need under the lock and give it up before an external item is loaded, because loading
 * ends in replace_external, which takes the lock itself. Changes made through set and swap_items
 * run inside a change_scope, which commits a message once the items are in place. Indexes that
 * count from the end go through adjust_index, and slices through slice_bounds.
 */
#include "zelk/objects/object_value_sequence.h"

#include "zelk/collections/elements.h"
#include "zelk/core/Error.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/change_scope.h"
#include "zelk/objects/element_copy.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_list.h"

#include <algorithm>
#include <mutex>

namespace zelk::internal {

slice_bounds slice_bounds::clamped(int64_t from, int64_t to, int64_t length) noexcept
{
    // With 5 items, (-2, -1) gives {3, 4} and (-9, 2) gives {0, 2}. The lower limit for the end is
    // `first`, so (4, 1) gives the empty {4, 4} and never a negative length.
    int64_t const first = std::clamp<int64_t>(from < 0 ? from + length : from, 0, length);
    return {first, std::clamp(to < 0 ? to + length : to, first, length)};
}

object_value_sequence::object_value_sequence(ObjectType kind, Any elementsType, any_vector&& items) noexcept
    : object_value(kind), _elementsType(std::move(elementsType)), _items(std::move(items))
{}

size_t object_value_sequence::length() const noexcept
{
    std::lock_guard const lock(data_lock());
    return _items.size();
}

Any object_value_sequence::at(int64_t index) const
{
    std::unique_lock lock(data_lock());
    if (!adjust_index(index)) {
        lock.unlock();
        return index_out_of_range(index);
    }
    Any item = _items[index];
    // The copied handle keeps the item alive from here on, whatever happens to the slot.
    lock.unlock();
    return is_kind(item, ObjectType::EXTERNAL) ? load(index, std::move(item)) : std::move(item);
}

Any object_value_sequence::at_or(int64_t index, Any const& fallback) const
{
    std::unique_lock lock(data_lock());
    if (!adjust_index(index))
        return fallback;
    Any item = _items[index];
    lock.unlock();
    if (!is_kind(item, ObjectType::EXTERNAL))
        return item;
    // A load that fails answers the fallback, where `at` would answer the Error.
    Any const value = load(index, std::move(item));
    return object_of(error_of_element(value)) ? fallback : value;
}

Result<None> object_value_sequence::set(int64_t index, Any const& item)
{
    // An instance may answer through a method of its own, which must not run under the lock.
    if (is_kind(item, ObjectType::INSTANCE) && fast_equal(at_or(index, {}), item))
        return {};

    // Declared before the scope, so it is destroyed after it: letting go of the old item may end
    // that item's life, which must not happen inside the change.
    Any old;
    change_scope change(*this);
    if (!adjust_index(index)) {
        change.unlock();
        return index_out_of_range(index);
    }
    // This must stay ahead of the frozen test, or storing an equal item in a frozen list would
    // fail.
    if (fast_equal_builtin(_items[index], item))
        return {};
    if (type() == ObjectType::LIST && is_frozen()) {
        change.unlock();
        return Error::frozen();
    }
    old = std::exchange(_items[index], item);
    // The index is the adjusted one: replacing item -1 of three reports 2.
    change.commit(MessageId::SEQUENCE_UPDATED, [&] { return make_list_of({index, old, item}); });
    return {};
}

any_vector object_value_sequence::copy_items_unsafe() const
{
    std::lock_guard const lock(data_lock());
    return _items;
}

any_vector object_value_sequence::copy_and_load_items() const
{
    any_vector items = copy_items_unsafe();
    // Runs over the copy without the lock. The sequence may change meanwhile, so `load` stores a
    // value only where the external item still sits.
    for (size_t index = 0; index < items.size(); ++index) {
        if (is_kind(items[index], ObjectType::EXTERNAL))
            items[index] = load(index, items[index]);
    }
    return items;
}

void object_value_sequence::on_release_last_strong() noexcept
{
    // The watchers are asked first; the items, which the death reads next, come from memory meanwhile.
    fetch_watchers();
    if (!_items.empty())
        fetch_line(_items.data());
    has_watchers_to_tell() ? announce_and_die() : die();
}

object_value_sequence::~object_value_sequence()
{
    release_in_turn({_items.data(), _items.size()});
}

// Leaves an empty vector, so that the destructor finds no items to release a second time.
void object_value_sequence::release_contents() noexcept
{
    release_in_turn({_items.data(), _items.size()});
    _items = {};
    _elementsType = {};
}

bool object_value_sequence::adjust_index(int64_t& index) const noexcept
{
    auto const count = static_cast<int64_t>(_items.size());
    // With three items, -1 becomes 2 and is in range, while -4 becomes -1 and is not.
    if (index < 0)
        index += count;
    return index >= 0 && index < count;
}

Error object_value_sequence::index_out_of_range(int64_t index)
{
    return Error(String("Index out of range: {}.").arg(index));
}

bool object_value_sequence::slot_holds(size_t index, Any const& item) const noexcept
{
    // Compares identity, not value. The slot may have vanished if the sequence shrank while the
    // lock was free.
    return index < _items.size() && object_of(_items[index]) == object_of(item);
}

void object_value_sequence::replace_external(size_t index, Any const& external, Any value) const
{
    std::lock_guard const lock(data_lock());
    // The swap leaves the external handle in the parameter, which outlives the lock guard, so its
    // release happens after unlocking.
    if (slot_holds(index, external))
        swap(_items[index], value);
}

any_vector object_value_sequence::copy_slice(int64_t from, int64_t to) const
{
    std::lock_guard const lock(data_lock());
    auto const [first, last] = slice_bounds::clamped(from, to, _items.size());
    return any_vector(std::span<Any const>(_items.begin() + first, _items.begin() + last));
}

Result<None> object_value_sequence::clone_items(any_vector& items, char const* refusal) const
{
    element_copy const copy(*this, refusal);
    for (Any& item : items)
        ZELK_TRY(copy.replace_with_clone(item));
    return {};
}

void object_value_sequence::swap_items(object_value_sequence& other)
{
    // Swapping with itself changes nothing, and the scope below would otherwise get the same
    // object twice.
    if (&other == this)
        return;
    change_scope change(*this, other);
    // Items of equal count change places one by one, which leaves a shared empty tuple as it was made.
    if (_items.size() == other._items.size())
        std::swap_ranges(_items.begin(), _items.end(), other._items.begin());
    else
        std::swap(_items, other._items);
    change.commit(MessageId::RESET);
}

Any object_value_sequence::load(size_t index, Any item) const
{
    Any value = load_if_external(item);
    // After a failure the slot keeps its external item, so the next read tries to load it again.
    if (!object_of(error_of_element(value)))
        replace_external(index, item, value);
    return value;
}

} // namespace zelk::internal
