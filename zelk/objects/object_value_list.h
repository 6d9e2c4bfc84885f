#pragma once

#include "zelk/base/function_ref.h"
#include "zelk/objects/object_value_sequence.h"

#include <vector>

namespace zelk::internal {

/// A growable sequence. Each change tells the watchers, after the list is unlocked.
class WSHARED_API object_value_list final : public object_value_sequence {
public:
    static constexpr ObjectType KIND = ObjectType::LIST;

    /// `elementsType` is a Type, or empty for `Any`.
    explicit object_value_list(Any elementsType = {}, any_vector&& items = {}) noexcept;

    Type elements_type() const override;

    /// The first index from `from` on, or the last one up to it, of an item that equals `value`; else -1.
    int64_t index_of(Any const& value, int64_t from = 0) const;
    int64_t last_index_of(Any const& value, int64_t from = -1) const;

    // New lists of the same element type.

    List_Generic copy() const;
    List_Generic sliced(int64_t from, int64_t to = INT64_MAX) const;
    Result<List_Generic> deepcopy() const;

    // Changes that a frozen list refuses, with false or with `Error::frozen()`, unless there is nothing to change.

    bool append(Any item);
    /// Inserts before `index`, which is held within the list.
    bool append_at(int64_t index, Any item);
    bool extend(any_vector items);
    /// Removes up to `count` items from `index` on.
    Result<None> remove_at(int64_t index, uint64_t count);
    /// Asks `predicate` once about each distinct item and answers how many were removed. Its Error removes none.
    Result<Integer> remove_if(I_Callable<Boolean> const& predicate);
    bool clear();
    bool shrink(size_t length);
    bool reverse();
    Result<None> swap_items_at(int64_t a, int64_t b);
    /// Exchanges the items; each list keeps its element type.
    bool swap(object_value_list& other);

    // Changes for which the caller tests the frozen flag.

    /// The item removed, or an Error for an index out of range.
    Any pop(int64_t index);
    /// The items removed; none for an index out of range.
    any_vector pop_at(int64_t index, uint64_t count);
    bool remove_one(Any const& value);
    /// Removes the first slot that holds that very object.
    bool remove_raw(Any const& value);
    size_t remove_all(Any const& value);

    std::vector<Any> copy_and_load_items_std_vector() const;

    /// Makes room for `count` items, frozen or not. A count too large to allocate throws `std::bad_alloc`, and the
    /// list stays as it is.
    void reserve(size_t count);

    // These send no message.

    any_vector take_items_unsafe();
    any_vector take_and_load_items_unsafe();

    // For a list that nobody else sees yet: these take no lock either.

    /// Exchanges the list's items with those given.
    void replace_unsafe(any_vector&& items) noexcept { std::swap(_items, items); }
    void append_unsafe(Any item) { _items.push_back(std::move(item)); }
    void reserve_unsafe(size_t count) { _items.reserve(count); }

private:
    enum class Direction : int64_t { BACKWARD = -1, FORWARD = 1 };

    enum class quick_answer { EQUAL, UNDECIDED, NONE };

    /// Items copied for a search that compares them unlocked, and the index in the list of the first of them.
    struct search_copy {
        int64_t first = 0;
        any_vector items;
    };

    int64_t find(Any const& value, int64_t from, Direction direction) const;
    /// Tests the items from `index` on in `direction` without running foreign code, and leaves `index` at the first
    /// that is equal or that only a comparison can tell. Needs the lock.
    quick_answer quick_search(Any const& value, int64_t& index, Direction direction) const;
    /// The items from `index` to the end, forwards, or from the start up to `index`, backwards. Needs the lock.
    search_copy copy_for_search(int64_t index, Direction direction) const;
    /// The index of the first copied item from `index` on in `direction` that equals `value` and that `take`
    /// accepts, or -1.
    static int64_t slow_search(search_copy const& copied, Any const& value, int64_t index, Direction direction,
                               function_ref<bool(int64_t, Any const&)> take);
    /// Moves up to `count` items from `index` on into `removed`. False, with `index` adjusted, when it is out of range.
    bool extract(int64_t& index, uint64_t count, any_vector& removed);
    /// Removes that very object from the slot if it still holds it, else from the first slot that does; false once it
    /// has left the list.
    bool remove_slot(size_t index, Any const& stored);
    /// Removes the items that `choose` chooses, asked once about each object that the list holds at the call, and those
    /// whose object is `also`'s, which may be an empty handle. An item stored meanwhile goes only if its object did.
    Result<Integer> remove_chosen(function_ref<Result<Boolean>(Any const&)> choose, Any const* also = nullptr);
};

/// A new list of the items, of `Any` unless a Type is given.
WSHARED_API Any make_list_of(any_vector items, Any elementsType = {});

} // namespace zelk::internal
