#pragma once

#include "zelk/base/any_vector.h"

#include <mutex>
#include <span>

namespace zelk::internal {

/// The part of a sequence from `first` up to, and not including, `last`.
struct slice_bounds {
    int64_t first;
    int64_t last;

    /// Negative bounds count from the end, and both are then held within the `length` items.
    static slice_bounds clamped(int64_t from, int64_t to, int64_t length) noexcept;
};

/// What lists and tuples share: items in order, indexes that may count from the end, and an element type.
/// The items are never checked against that type here; the handles do that.
///
/// An external item is loaded wherever its value is handed out, and unless that fails the value takes its slot.
class WSHARED_API object_value_sequence : public object_value {
public:
    size_t length() const noexcept;
    bool is_empty() const noexcept { return length() == 0; }

    /// The item, or an Error for an index out of range.
    Any at(int64_t index) const;
    Any at_or(int64_t index, Any const& fallback) const;

    /// Replaces an item. One that is certainly equal to the stored item changes nothing, even in a frozen list.
    Result<None> set(int64_t index, Any const& item);

    /// The items as they are stored.
    any_vector copy_items_unsafe() const;
    /// The stored items themselves, for a sequence that nobody changes meanwhile.
    std::span<Any const> items_unsafe() const noexcept { return {_items.data(), _items.size()}; }
    /// The items with the external ones loaded; one that fails to load is its Error.
    any_vector copy_and_load_items() const;
    /// Calls `read` with the stored items, held still by the lock, and returns what it returns; for `read` see
    /// `object_value_keyed::read_pairs_locked`.
    template <class Read>
    decltype(auto) read_items_locked(Read const& read) const
    {
        std::lock_guard const lock(data_lock());
        return read(std::span<Any const>(_items.data(), _items.size()));
    }

    virtual Type elements_type() const = 0;

protected:
    object_value_sequence(ObjectType kind, Any elementsType, any_vector&& items) noexcept;
    /// An empty sequence that lives as long as the program.
    constexpr object_value_sequence(ObjectType kind, immortal_t tag) noexcept
        : object_value(kind, tag), _items(constant_t{})
    {}

    void on_release_last_strong() noexcept override;
    ~object_value_sequence() override;
    void release_contents() noexcept override;

    /// Turns a negative index into the one counted from the front, and says whether it is in range. Needs the lock.
    bool adjust_index(int64_t& index) const noexcept;
    static Error index_out_of_range(int64_t index);

    /// Whether that very object is in the slot, which need not exist. Needs the lock.
    bool slot_holds(size_t index, Any const& item) const noexcept;
    /// Stores `value` if the slot still holds `external`. Watchers hear nothing: the item's value stays the same.
    void replace_external(size_t index, Any const& external, Any value) const;

    any_vector copy_slice(int64_t from, int64_t to) const;
    /// Replaces each of `items`, copied from this sequence, with its deep clone; for `refusal` see `element_copy`.
    Result<None> clone_items(any_vector& items, char const* refusal) const;
    void swap_items(object_value_sequence& other);

    Any _elementsType; ///< a Type, or empty
    mutable any_vector _items;

private:
    friend release_lines;

    /// The value of `item`, which was read from that slot.
    Any load(size_t index, Any item) const;
};

/// The object of a list or a tuple, else null.
inline object_value_sequence* sequence_object_of(Any const& value) noexcept
{
    bool const isSequence = is_kind(value, ObjectType::LIST) || is_kind(value, ObjectType::TUPLE);
    return isSequence ? &object_as<object_value_sequence>(value) : nullptr;
}

/// The items of a list or a tuple, as they are stored; none for any other value.
inline any_vector items_of(Any const& value)
{
    auto const* sequence = sequence_object_of(value);
    return sequence ? sequence->copy_items_unsafe() : any_vector();
}

} // namespace zelk::internal
