/*
 * Lets native sequences, sets and maps be used through handles while the box holds the plain
 * native container. A change first checks that the box may change, converts the given handle to a
 * native item, and only then locks the container for the edit. A read goes the other way: it
 * copies the native item out under the lock and converts the copy afterwards. Searches cast
 * without coercion, so a value of another type is simply not found. The sequence, set and map
 * classes add their own operations to a common base that does the checks and conversions.
 */
#pragma once

#include "zelk/callables/closure.h"
#include "zelk/callables/native_conversions.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Error.h"
#include "zelk/objects/boxed_storage.h"

#include <algorithm>

// The operations of boxed sequences, sets and maps. Items are converted, and Errors made, outside the box's lock.

namespace zelk::internal {

/// A native type that a boxed container can hand out and take in, and that owns what it holds.
template <class T>
concept boxed_item =
    !handle<T> && !std::is_pointer_v<T> && std::equality_comparable<T> && requires(T const& item, Any const& value) {
        conversion<T>::to(item);
        { conversion<T>::from(value) } -> std::convertible_to<T>;
    };

// Random access is needed for the iterator arithmetic on positions, so `std::list` does not
// qualify. Native text is left out although it is a range of characters.
template <class T>
concept native_sequence =
    std::ranges::random_access_range<T> && !native_text<T> && boxed_item<typename T::value_type> &&
    requires(T& sequence, typename T::value_type item) { sequence.push_back(item); };

// Equal key and value types tell a set from a map. The `.second` of an insertion exists only where
// keys are unique, which rules out `std::multiset`.
template <class T>
concept native_set = std::same_as<typename T::key_type, typename T::value_type> && boxed_item<typename T::key_type> &&
                     requires(T& set, typename T::key_type item) { set.insert(item).second; };

// `insert_or_assign` rules out `std::multimap`, where a key may have several values.
template <class T>
concept native_map =
    boxed_item<typename T::key_type> && boxed_item<typename T::mapped_type> &&
    requires(T& map, typename T::key_type key, typename T::mapped_type value) { map.insert_or_assign(key, value); };

/// The position of `index` among `size` items, where a negative index counts from the end.
WSHARED_API std::optional<size_t> boxed_position(int64_t index, size_t size) noexcept;
WSHARED_API Error boxed_index_error(int64_t index);

/// What the three kinds of container share.
template <class T>
class boxed_container : public boxed_storage<T> {
public:
    using boxed_storage<T>::boxed_storage;

    std::optional<uint64_t> item_count() const override
    {
        return this->read([](auto const& items) { return items.size(); });
    }

    Result<None> clear_items() override
    {
        ZELK_TRY(check_changeable());
        // Declared outside the locked action, so that the old items are destroyed after the box is
        // unlocked.
        std::remove_const_t<T> removed;
        this->write([&](auto& items) { items.swap(removed); });
        return {};
    }

protected:
    template <class Item>
    using handle_of = typename conversion<Item>::handle;

    // A box of a const type answers "not supported" whether or not it is frozen, since no state of
    // it would allow a change.
    Result<None> check_changeable() const
    {
        if (std::is_const_v<T>)
            return Error::notSupported();
        if (this->is_frozen())
            return Error::frozen();
        return {};
    }

    /// `value` as a handle from which an `Item` can be read, if the container may take one.
    template <class Item>
    Result<Any> accept(Any const& value) const
    {
        // Tested before the conversion, so a box that cannot change reports that, whatever the
        // value is.
        ZELK_TRY(check_changeable());
        Any converted;
        convert_argument(handle_of<Item>::descriptor, value, converted);
        return converted;
    }

    /// The item that `value` is, for a search: nothing is coerced.
    template <class Item>
    static std::optional<Item> sought(Any const& value)
    {
        Any found;
        // A failed cast gives no item, which callers treat as absent: `contains_item` answers
        // false and `get_item` its fallback.
        return try_cast(handle_of<Item>::descriptor, value, found) ? std::optional<Item>(conversion<Item>::from(found))
                                                                   : std::nullopt;
    }

    object_value_boxed_base::contents copy_contents() const override
    {
        object_value_boxed_base::contents copy;
        // Iterates over a copy taken under the lock, so the conversions in the loop run unlocked
        // and see one consistent state.
        for (auto const& item : this->value()) {
            // For a map the two lists run in parallel: {1: "a", 2: "b"} gives the items 1, 2 and
            // the values "a", "b".
            if constexpr (native_map<std::remove_const_t<T>>) {
                copy.items.push_back(conversion<typename T::key_type>::to(item.first));
                copy.values.push_back(conversion<typename T::mapped_type>::to(item.second));
            } else {
                copy.items.push_back(conversion<typename T::value_type>::to(item));
            }
        }
        return copy;
    }
};

// A box of a native sequence. Indexes may be negative, and except for insertion an index outside
// the items is an error.
template <class T>
class boxed_sequence : public boxed_container<T> {
    using Item = typename T::value_type;

public:
    using boxed_container<T>::boxed_container;

    static constexpr type_function elements_type = conversion<Item>::handle::getType;

    bool contains_item(Any const& value) const override
    {
        auto const item = this->template sought<Item>(value);
        return item && this->read([&](auto const& items) { return std::ranges::find(items, *item) != items.end(); });
    }

    Any item_at(int64_t index, std::optional<Any> const& fallback) const override
    {
        // The item is copied while locked, because a reference into the container could dangle
        // once another thread changes it.
        auto const item = this->read([&](auto const& items) {
            auto const position = boxed_position(index, items.size());
            return position ? std::optional<Item>(items[*position]) : std::nullopt;
        });
        // A fallback that was passed is returned even if it is an empty handle. Without one, the
        // error itself is the answer.
        return item ? conversion<Item>::to(*item) : fallback ? *fallback : Any(boxed_index_error(index));
    }

    // The largest index lies past the end, which `append_item_at` takes as the end.
    Result<None> append_item(Any const& value) override { return append_item_at(INT64_MAX, value); }

    Result<None> append_item_at(int64_t index, Any const& value) override
    {
        Item item = conversion<Item>::from(ZELK_TRY(this->template accept<Item>(value)));
        this->write([&](auto& items) {
            // Out-of-range indexes are clamped here. With 3 items, 1 inserts before the second, -1
            // before the last, 3 or more at the end, and -4 or less at the front.
            size_t const position = boxed_position(index, items.size()).value_or(index < 0 ? 0 : items.size());
            items.insert(items.begin() + position, std::move(item));
        });
        return {};
    }

    Result<None> set_item_at(int64_t index, Any const& value) override
    {
        Item item = conversion<Item>::from(ZELK_TRY(this->template accept<Item>(value)));
        // The item is moved only if the index is in range; otherwise the sequence stays as it was.
        return change_at(index, [&](auto&, auto place) { *place = std::move(item); });
    }

    Result<Any> pop_item_at(int64_t index) override
    {
        std::optional<Item> removed;
        size_t position = 0;
        ZELK_TRY(change_at(index, [&](auto& items, auto place) {
            // Kept for putting the item back, as the iterator is invalid after the erasure.
            position = static_cast<size_t>(place - items.begin());
            removed = std::move(*place);
            items.erase(place);
        }));
        try {
            return conversion<Item>::to(*removed);
        } catch (...) {
            // An item that cannot be handed out is not lost: it goes back where it was.
            this->write([&](auto& items) {
                // The sequence may have shrunk while it was unlocked. An item taken from position
                // 4 goes to the end if only 2 items are left.
                items.insert(items.begin() + std::min(position, items.size()), std::move(*removed));
            });
            throw;
        }
    }

    Result<None> remove_items_at(int64_t index, int64_t count) override
    {
        return change_at(index, [&](auto& items, auto place) {
            // The count is cut to what remains: with 5 items, index 3 and count 10 remove two. A
            // negative count removes none, but the index must still be in range.
            items.erase(place, place + std::clamp<int64_t>(count, 0, items.end() - place));
        });
    }

    Result<Boolean> remove_one_item(Any const& value) override
    {
        ZELK_TRY(this->check_changeable());
        auto const item = this->template sought<Item>(value);
        return item && this->write([&](auto& items) {
            // Only the first equal item goes; later duplicates stay.
            auto const place = std::ranges::find(items, *item);
            bool const found = place != items.end();
            if (found)
                items.erase(place);
            return found;
        });
    }

private:
    /// Calls `change` with the locked items and the iterator at `index`.
    template <class Change>
    Result<None> change_at(int64_t index, Change const& change)
    {
        ZELK_TRY(this->check_changeable());
        // The position is computed and used under one lock, so no other thread can invalidate the
        // iterator in between. `change` is not called for an index out of range.
        bool const inRange = this->write([&](auto& items) {
            auto const position = boxed_position(index, items.size());
            if (position)
                change(items, items.begin() + *position);
            return position.has_value();
        });
        if (!inRange)
            return boxed_index_error(index);
        return {};
    }
};

/// What sets and maps share.
template <class T>
class boxed_keyed : public boxed_container<T> {
public:
    using Key = typename T::key_type;
    using boxed_container<T>::boxed_container;

    static constexpr type_function keys_type = conversion<Key>::handle::getType;

    bool contains_item(Any const& value) const override
    {
        auto const key = this->template sought<Key>(value);
        return key && this->read([&](auto const& items) { return items.contains(*key); });
    }
};

template <class T>
class boxed_set : public boxed_keyed<T> {
    using Item = typename T::key_type;

public:
    using boxed_keyed<T>::boxed_keyed;

    static constexpr type_function elements_type = boxed_keyed<T>::keys_type;

    Result<Boolean> insert_item(Any const& value) override
    {
        Item item = conversion<Item>::from(ZELK_TRY(this->template accept<Item>(value)));
        // False means that an equal item was already there, and the set keeps that one.
        return this->write([&](auto& items) { return items.insert(std::move(item)).second; });
    }

    Result<Boolean> remove_item(Any const& value) override
    {
        ZELK_TRY(this->check_changeable());
        auto const item = this->template sought<Item>(value);
        return item && this->write([&](auto& items) { return items.erase(*item) != 0; });
    }
};

template <class T>
class boxed_map : public boxed_keyed<T> {
    using Key = typename T::key_type;
    using Value = typename T::mapped_type;

public:
    using boxed_keyed<T>::boxed_keyed;

    static constexpr type_function values_type = conversion<Value>::handle::getType;
    // An element of a map is a pair of key and value, so its type is a tuple of both handle types.
    static constexpr type_function elements_type =
        Tuple<typename conversion<Key>::handle, typename conversion<Value>::handle>::getType;

    Any get_item(Any const& keyValue, Any const& fallback) const override
    {
        auto const key = this->template sought<Key>(keyValue);
        auto const value = this->read([&](auto const& pairs) {
            // A value that cannot be a key takes the same path as a missing key, and both end in
            // the fallback.
            auto const place = key ? pairs.find(*key) : pairs.end();
            return place != pairs.end() ? std::optional<Value>(place->second) : std::nullopt;
        });
        return value ? conversion<Value>::to(*value) : fallback;
    }

    Result<None> set_item(Any const& keyValue, Any const& given) override
    {
        Key key = conversion<Key>::from(ZELK_TRY(this->template accept<Key>(keyValue)));
        // Both conversions finish before the map is touched, so a refused value leaves an existing
        // entry unchanged.
        Value value = conversion<Value>::from(ZELK_TRY(this->template accept<Value>(given)));
        this->write([&](auto& pairs) { pairs.insert_or_assign(std::move(key), std::move(value)); });
        return {};
    }

    Result<Any> remove_key(Any const& keyValue) override
    {
        ZELK_TRY(this->check_changeable());
        auto const key = this->template sought<Key>(keyValue);
        // An empty handle, not an error, says that nothing was removed.
        if (!key)
            return Any();
        // Extraction unlinks the whole entry without copying it. The key stays with the value, so
        // the entry can be put back, and it is destroyed after the unlock.
        auto removed = this->write([&](auto& pairs) { return pairs.extract(*key); });
        if (!removed)
            return Any();
        try {
            return conversion<Value>::to(removed.mapped());
        } catch (...) {
            // A value that cannot be handed out is not lost: its entry goes back, unless the key has been set again.
            this->write([&](auto& pairs) { pairs.insert(std::move(removed)); });
            throw;
        }
    }
};

} // namespace zelk::internal
