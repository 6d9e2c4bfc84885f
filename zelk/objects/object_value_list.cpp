/*
 * Implements searching, copying, adding, removing and reordering for a list whose items are
 * guarded by its data lock. A change is made inside a `change_scope`, which holds the lock and, on
 * commit, tells the watchers. Searches first compare under the lock with `quick_search`; at the
 * first item whose equality may need foreign code they copy the rest, unlock and go on with
 * `slow_search`. Since the list may change meanwhile, removals after such a step find their items
 * by identity, not by index. Vectors of removed items are declared before the scope, so that the
 * items are released after the lock.
 */
#include "zelk/objects/object_value_list.h"

#include "zelk/base/hash_table.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/collections/List.h"
#include "zelk/collections/elements.h"
#include "zelk/core/Error.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/change_scope.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/Type.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace zelk::internal {
namespace {

/// Whether only foreign code can tell what `value` equals.
bool decides_for_itself(Any const& value) noexcept
{
    using enum ObjectType;
    // An instance of a class that is not described yet counts as undecided too, as its magic
    // members cannot be looked up here.
    if (auto const* instance = object_if<object_value_instance>(value)) {
        auto const* members = instance->class_value().members_if_described();
        return !members || members->magic(Magic::COMPARE) || members->magic(Magic::IS_SAME);
    }
    return is_kind(value, COMPUTED) || is_kind(value, EXTERNAL) || is_kind(value, WEAK_REF);
}

/// Whether the two are equal, if that can be told under a lock.
std::optional<bool> try_quick_equal(Any const& a, Any const& b)
{
    using enum ObjectType;
    // Identity comes first, so an object equals itself whatever its own comparison would say, and
    // two empty handles are equal.
    if (object_of(a) == object_of(b))
        return true;
    if (decides_for_itself(a) || decides_for_itself(b))
        return std::nullopt;
    // From here on both values are of kinds that our own code compares. Different kinds are
    // unequal, so an integer 1 does not match a float 1.0.
    if (!object_of(a) || !is_kind(b, object_of(a)->type()))
        return false;

    // Two distinct objects of the first four kinds are never equal, scalars are compared by value,
    // and whatever is left, such as a container, is put off until the lock is released.
    switch (object_of(a)->type()) {
    case BOOLEAN:
    case CLASS:
    case INSTANCE:
    case UNDEFINED: return false;
    case BYTE_ARRAY:
    case FLOAT:
    case INTEGER:
    case STRING: return compare_objects_value(a, b) == ORDER_EQUAL;
    default: return std::nullopt;
    }
}

// The full comparison, for use without the lock, since loading a placeholder and comparing may
// both run foreign code. A placeholder that fails to load equals nothing, and two callables are
// compared with `is_same` instead of by value.
bool item_equals(Any const& stored, Any const& value)
{
    Any const item = load_if_external(stored);
    if (is_kind(stored, ObjectType::EXTERNAL) && object_of(error_of_element(item)))
        return false;
    if (is_kind(item, ObjectType::CALLABLE) && is_kind(value, ObjectType::CALLABLE))
        return is_same(item, value);
    return compare_objects_value(item, value) == ORDER_EQUAL;
}

void load_all(any_vector& items)
{
    for (Any& item : items)
        item = load_if_external(item);
}

} // namespace

object_value_list::object_value_list(Any elementsType, any_vector&& items) noexcept
    : object_value_sequence(KIND, std::move(elementsType), std::move(items))
{}

// An empty `_elementsType` stands for Any.
Type object_value_list::elements_type() const
{
    return object_of(_elementsType) ? unchecked_cast<Type>(_elementsType) : Any::getType();
}

// Searching

int64_t object_value_list::index_of(Any const& value, int64_t from) const
{
    return find(value, from, Direction::FORWARD);
}

int64_t object_value_list::last_index_of(Any const& value, int64_t from) const
{
    return find(value, from, Direction::BACKWARD);
}

int64_t object_value_list::find(Any const& value, int64_t from, Direction direction) const
{
    std::unique_lock lock(data_lock());
    auto const count = static_cast<int64_t>(_items.size());
    // A negative start counts from the end: with 5 items, -1 becomes 4. Forward, a start still
    // below 0 becomes 0; backward, one past the end becomes 4. A start beyond the other end is
    // left alone, and the search then ends at once with -1.
    int64_t index = from < 0 ? from + count : from;
    index = direction == Direction::FORWARD ? std::max<int64_t>(index, 0) : std::min(index, count - 1);
    switch (quick_search(value, index, direction)) {
    case quick_answer::EQUAL: return index;
    case quick_answer::NONE: return -1;
    case quick_answer::UNDECIDED: break;
    }
    search_copy const copied = copy_for_search(index, direction);
    // The comparisons that follow may run code that uses this list again, so they must not run
    // under its lock. The index they return is that of the item when the copy was made.
    lock.unlock();
    return slow_search(copied, value, index, direction, [](int64_t, Any const&) { return true; });
}

// Needs the lock. `index` is moved along by reference and, unless the answer is NONE, stays at the
// item that gave it, so that the slow search resumes there and does not repeat the items already
// found unequal.
object_value_list::quick_answer object_value_list::quick_search(Any const& value, int64_t& index,
                                                                Direction direction) const
{
    for (; index >= 0 && index < static_cast<int64_t>(_items.size()); index += static_cast<int64_t>(direction)) {
        auto const equal = try_quick_equal(_items[index], value);
        if (!equal)
            return quick_answer::UNDECIDED;
        if (*equal)
            return quick_answer::EQUAL;
    }
    return quick_answer::NONE;
}

// Copies only what is left to search, with the list index of its first item. For index 3 of 5
// items, forward gives {3, items 3 and 4} and backward gives {0, items 0 to 3}. `index` must be
// within the list.
object_value_list::search_copy object_value_list::copy_for_search(int64_t index, Direction direction) const
{
    auto const start = _items.begin();
    if (direction == Direction::FORWARD)
        return {index, any_vector(std::span<Any const>(start + index, _items.end()))};
    return {0, any_vector(std::span<Any const>(start, start + index + 1))};
}

// Walks the copy in terms of list indexes, which is why `copied.first` is subtracted on access. An
// equal item ends the search only if `take` accepts it; otherwise the search goes on to the next
// equal one.
int64_t object_value_list::slow_search(search_copy const& copied, Any const& value, int64_t index, Direction direction,
                                       function_ref<bool(int64_t, Any const&)> take)
{
    auto const end = copied.first + static_cast<int64_t>(copied.items.size());
    for (; index >= copied.first && index < end; index += static_cast<int64_t>(direction)) {
        Any const& item = copied.items[index - copied.first];
        if (item_equals(item, value) && take(index, item))
            return index;
    }
    return -1;
}

// Copies

List_Generic object_value_list::copy() const
{
    return unchecked_cast<List_Generic>(make_list_of(copy_items_unsafe(), _elementsType));
}

List_Generic object_value_list::sliced(int64_t from, int64_t to) const
{
    return unchecked_cast<List_Generic>(make_list_of(copy_slice(from, to), _elementsType));
}

Result<List_Generic> object_value_list::deepcopy() const
{
    // Placeholders are loaded in the copy only.
    any_vector clones = copy_items_unsafe();
    // A failure returns here with the clones made so far dropped and this list untouched.
    ZELK_TRY(clone_items(clones, "Unable to copy child element: {}."));
    return unchecked_cast<List_Generic>(make_list_of(std::move(clones), _elementsType));
}

std::vector<Any> object_value_list::copy_and_load_items_std_vector() const
{
    any_vector items = copy_and_load_items();
    return {std::make_move_iterator(items.begin()), std::make_move_iterator(items.end())};
}

void object_value_list::reserve(size_t count)
{
    std::lock_guard const lock(data_lock());
    _items.reserve(count);
}

// Adding

bool object_value_list::append(Any item)
{
    if (is_frozen())
        return false;
    change_scope change(*this);
    size_t const index = _items.size();
    // The message needs a reference of its own: the list may lose the item as soon as it is unlocked.
    _items.push_back(has_watchers() ? Any(item) : std::move(item));
    change.commit(MessageId::SEQUENCE_INSERTED, [&] { return make_list_of({index, item}); });
    return true;
}

bool object_value_list::append_at(int64_t index, Any item)
{
    if (is_frozen())
        return false;
    change_scope change(*this);
    // An index outside the list is clamped, not refused, and the message carries the index really
    // used.
    index = slice_bounds::clamped(index, INT64_MAX, _items.size()).first;
    _items.insert(index, item);
    change.commit(MessageId::SEQUENCE_INSERTED, [&] { return make_list_of({index, item}); });
    return true;
}

bool object_value_list::extend(any_vector items)
{
    // A single item goes through `append`, so watchers see an insertion and not an extension.
    // Adding nothing succeeds even on a frozen list.
    if (items.size() <= 1)
        return items.empty() || append(std::move(items[0]));
    if (is_frozen())
        return false;
    change_scope change(*this);
    _items.append(items);
    // The vector itself becomes the content of the message, so it must not be used after this.
    change.commit(MessageId::SEQUENCE_EXTENDED, [&] { return make_list_of(std::move(items)); });
    return true;
}

// Removing

bool object_value_list::extract(int64_t& index, uint64_t count, any_vector& removed)
{
    change_scope change(*this);
    if (!adjust_index(index))
        return false;
    // The count is cut to what lies behind the index: with 5 items, index 3 and count 10 remove 2,
    // and the message says 2.
    removed = _items.extract(index, std::min(count, _items.size() - index));
    change.commit(MessageId::SEQUENCE_REMOVED, [&] { return make_list_of({index, removed.size()}); });
    return true;
}

Result<None> object_value_list::remove_at(int64_t index, uint64_t count)
{
    if (is_frozen())
        return Error::frozen();
    if (any_vector removed; !extract(index, count, removed))
        return index_out_of_range(index);
    return {};
}

Any object_value_list::pop(int64_t index)
{
    any_vector removed;
    if (!extract(index, 1, removed))
        return index_out_of_range(index);
    // `extract` has released the lock by now, so loading the placeholder may run foreign code.
    return load_if_external(std::move(removed[0]));
}

any_vector object_value_list::pop_at(int64_t index, uint64_t count)
{
    any_vector removed;
    // An index out of range leaves `removed` empty, and the caller gets an empty vector instead of
    // an error.
    extract(index, count, removed);
    load_all(removed);
    return removed;
}

// Removes the item that was seen at `index`, wherever it lies now. `stored` must be held by the
// caller, so that its address cannot meanwhile pass to another object. False means that it has
// left the list.
bool object_value_list::remove_slot(size_t index, Any const& stored)
{
    any_vector removed;
    change_scope change(*this);
    if (!slot_holds(index, stored)) {
        // Another change moved it, unless it has gone.
        auto const lies = std::ranges::find(_items, object_of(stored), [](Any const& item) { return object_of(item); });
        if (lies == _items.end())
            return false;
        index = static_cast<size_t>(lies - _items.begin());
    }
    removed = _items.extract(index, 1);
    change.commit(MessageId::SEQUENCE_REMOVED, [&] { return make_list_of({index, 1}); });
    return true;
}

bool object_value_list::remove_one(Any const& value)
{
    int64_t index = 0;
    search_copy copied;
    {
        any_vector removed;
        change_scope change(*this);
        switch (quick_search(value, index, Direction::FORWARD)) {
        case quick_answer::NONE: return false;
        case quick_answer::EQUAL:
            // The lock has been held since the comparison, so the index is still right and no
            // search by identity is needed.
            removed = _items.extract(index, 1);
            change.commit(MessageId::SEQUENCE_REMOVED, [&] { return make_list_of({static_cast<uint64_t>(index), 1}); });
            return true;
        // The block ends without a commit, which releases the lock before the slow search compares
        // anything.
        case quick_answer::UNDECIDED: copied = copy_for_search(index, Direction::FORWARD);
        }
    }
    // An item found equal is removed where it lies now; only one that has left the list is passed by.
    auto const take = [this](int64_t found, Any const& item) { return remove_slot(found, item); };
    return slow_search(copied, value, index, Direction::FORWARD, take) >= 0;
}

// Removes by identity alone. A placeholder that has already been loaded is first replaced by its
// value, in the list as well as in the copy, so that `remove_slot` can find that value.
bool object_value_list::remove_raw(Any const& value)
{
    any_vector items = copy_items_unsafe();
    for (size_t index = 0; index < items.size(); ++index) {
        if (auto const* external = object_if<object_value_external>(items[index])) {
            if (Any const loaded = external->loaded(); object_of(loaded) && !is_error_result(loaded)) {
                replace_external(index, items[index], loaded);
                items[index] = loaded;
            }
        }
        // If the item left the list after the copy was made, the search starts again on a new
        // copy, which ends once a copy no longer holds the value.
        if (object_of(items[index]) == object_of(value))
            return remove_slot(index, value) || remove_raw(value);
    }
    return false;
}

size_t object_value_list::remove_all(Any const& value)
{
    auto const equals = [&](Any const& item) -> Result<Boolean> {
        return compare_objects_value(item, value) == ORDER_EQUAL;
    };
    // The value itself is marked as chosen beforehand, so it goes without being compared with
    // itself. The comparison gives no error, so `unwrap` has a result to take.
    return remove_chosen(equals, &value).unwrap().value();
}

Result<Integer> object_value_list::remove_if(I_Callable<Boolean> const& predicate)
{
    // Tested before the predicate runs, so that a frozen list causes no calls.
    if (is_frozen())
        return Error::frozen();
    return remove_chosen([&](Any const& item) { return predicate(item); });
}

// Decides once for each distinct object: for [a, b, a], `choose` is asked about a and b, and both
// places of a share the answer. An object already in `chosen` through `also` is not asked about.
Result<Integer> object_value_list::remove_chosen(function_ref<Result<Boolean>(Any const&)> choose, Any const* also)
{
    // The choice is made unlocked, and carried out by identity. `asked` and `placeholders` keep those identities from
    // being reused.
    any_vector asked = copy_items_unsafe();
    any_vector placeholders;
    hash_table<object_value const*, bool> chosen;
    if (also)
        chosen.insert(object_of(*also), true);
    for (size_t index = 0; index < asked.size(); ++index) {
        Any& item = asked[index];
        Any placeholder;
        if (is_kind(item, ObjectType::EXTERNAL)) {
            placeholder = std::exchange(item, load_if_external(item));
            // Without a placeholder to record, one that failed to load gets no entry of its own
            // from this pass.
            if (object_of(error_of_element(item)))
                placeholder = {};
            else
                replace_external(index, placeholder, item);
        }
        // An error from `choose` returns from here, before anything has been removed.
        if (!chosen.contains(object_of(item)))
            chosen.insert(object_of(item), ZELK_TRY(choose(item)).value());
        // Where another change moved the placeholder, its value could not take its slot; it goes with its value.
        if (object_of(placeholder) && chosen.insert(object_of(placeholder), *chosen.find(object_of(item))))
            placeholders.push_back(std::move(placeholder));
    }

    any_vector removed;
    change_scope change(*this);
    size_t kept = 0;
    // Moves the kept items to the front in their order, leaving the chosen ones behind: with x
    // chosen, [a, x, b, x] becomes [a, b, x, x] and the last 2 are extracted. Items added since
    // the copy have no entry in `chosen` and stay.
    for (Any& item : _items) {
        if (bool const* goes = chosen.find(object_of(item)); !goes || !*goes)
            std::ranges::swap(_items[kept++], item);
    }
    removed = _items.extract(kept, _items.size() - kept);
    if (!removed.empty())
        change.commit(MessageId::RESET);
    return removed.size();
}

bool object_value_list::clear()
{
    any_vector removed;
    change_scope change(*this);
    // Emptiness is tested before the frozen flag, so clearing a frozen list that is already empty
    // succeeds.
    if (_items.empty())
        return true;
    if (is_frozen())
        return false;
    removed = std::move(_items);
    change.commit(MessageId::SEQUENCE_CLEARED);
    return true;
}

bool object_value_list::shrink(size_t length)
{
    any_vector removed;
    change_scope change(*this);
    // A list that is short enough already needs no change, so this succeeds even when it is
    // frozen.
    if (_items.size() <= length)
        return true;
    if (is_frozen())
        return false;
    removed = _items.extract(length, _items.size() - length);
    change.commit(MessageId::SEQUENCE_REMOVED, [&] { return make_list_of({length, removed.size()}); });
    return true;
}

any_vector object_value_list::take_items_unsafe()
{
    std::lock_guard const lock(data_lock());
    return std::move(_items);
}

any_vector object_value_list::take_and_load_items_unsafe()
{
    // The items leave the list under the lock and are loaded after it, when foreign code may run.
    any_vector items = take_items_unsafe();
    load_all(items);
    return items;
}

// Reordering

bool object_value_list::reverse()
{
    if (is_frozen())
        return false;
    change_scope change(*this);
    std::ranges::reverse(_items);
    change.commit(MessageId::RESET);
    return true;
}

Result<None> object_value_list::swap_items_at(int64_t a, int64_t b)
{
    change_scope change(*this);
    // Both indexes are adjusted under the same lock as the swap, so the length they are checked
    // against cannot change in between.
    for (int64_t* index : {&a, &b}) {
        if (!adjust_index(*index)) {
            // The lock is released before the error is made.
            change.unlock();
            return index_out_of_range(*index);
        }
    }
    // Indexes that meet after adjustment succeed without a message, even on a frozen list.
    if (a == b)
        return {};
    if (is_frozen()) {
        change.unlock();
        return Error::frozen();
    }
    std::ranges::swap(_items[a], _items[b]);
    change.commit(MessageId::RESET);
    return {};
}

bool object_value_list::swap(object_value_list& other)
{
    if (is_frozen() || other.is_frozen())
        return false;
    swap_items(other);
    return true;
}

// The new object's first reference passes to the handle returned. An empty `elementsType` makes a
// list of Any.
Any make_list_of(any_vector items, Any elementsType)
{
    return adopt(new object_value_list(std::move(elementsType), std::move(items)));
}

} // namespace zelk::internal
