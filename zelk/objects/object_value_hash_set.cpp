/*
 * Implements the copying and changing of a set kept in a keyed table, with the items as keys and
 * the values left empty. A single insertion or removal looks the item up, which leaves the lock
 * held, alters the table and commits one message. A batch is stored item by item and announced at
 * the end.
 */
#include "zelk/objects/object_value_hash_set.h"

#include "zelk/collections/HashSet.h"
#include "zelk/core/Error.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/change_scope.h"
#include "zelk/objects/element_copy.h"

#include <mutex>

namespace zelk::internal {

object_value_hash_set::object_value_hash_set(Any elementsType, table&& items) noexcept
    : object_value_keyed(KIND, std::move(elementsType), std::move(items))
{}

HashSet_Generic object_value_hash_set::copy() const
{
    return adopt<HashSet_Generic>(new object_value_hash_set(_keysType, copy_items()));
}

Result<HashSet_Generic> object_value_hash_set::deepcopy() const
{
    element_copy const copy(*this, "Unable to copy child value: {}.", element_copy::Errors::LOADED);
    auto const clones = adopt<HashSet_Generic>(new object_value_hash_set(_keysType));
    for (Any& item : to_list()) {
        ZELK_TRY(copy.replace_with_clone(item));
        // Insertion hashes each clone afresh instead of reusing the original's place in the table.
        // A clone that is not immutable cannot be an item and ends the copy with an error. The
        // answer of the insertion is ignored, because a clone equal to an earlier one is meant to
        // be dropped.
        object_as<object_value_hash_set>(clones).insert(ZELK_TRY(result_cast<I_Immutable>(item)));
    }
    return clones;
}

bool object_value_hash_set::extend(table items)
{
    if (is_frozen())
        return false;

    // Each item is announced unless the equal item stored is certainly the same value; an equal one that is not
    // fast-equal is told of although the set keeps its own.
    any_vector announced;
    for (auto const& item : items) {
        // These two outlive the locked block, so that the comparison after it, which may run an
        // instance's code, happens unlocked.
        Any stored;
        bool present = false;
        {
            auto const found = lock_and_find(item.key);
            std::lock_guard const lock(data_lock(), std::adopt_lock);
            present = found.entry != nullptr;
            if (present)
                stored = found.entry->key;
            else
                _pairs.add_hashed(found.hash, item.key, {});
        }
        // If the set holds 1 and is given 1 and 2, only 2 is announced, as the stored 1 is
        // fast-equal to the one given.
        if (!present || !fast_equal(stored, item.key))
            announced.push_back(item.key);
    }
    announce_each(MessageId::SET_INSERTED, announced);
    return true;
}

bool object_value_hash_set::insert(Any const& item)
{
    // An Error is refused also behind a computed value, a weak reference or a prototype.
    if (Error::cast(item))
        return false;
    // The lock is first taken here, after the cast above, which may have to work out a computed
    // value.
    auto const found = lock_and_find(item);
    change_scope change(*this, change_scope::already_locked{});
    if (found.entry)
        return false;
    _pairs.add_hashed(found.hash, item, {});
    change.commit(MessageId::SET_INSERTED, [&] { return item; });
    return true;
}

bool object_value_hash_set::remove(Any const& item)
{
    auto const found = lock_and_find(item);
    change_scope change(*this, change_scope::already_locked{});
    if (!found.entry)
        return false;
    // Not read again, but it keeps the stored item alive until the commit is done.
    auto const removed = extract(found);
    change.commit(MessageId::SET_REMOVED, [&] { return item; });
    return true;
}

void object_value_hash_set::replace(table&& items)
{
    change_scope change(*this);
    // The old items move into the caller's table and so outlive the change. Watchers get one reset
    // message, not one for each item.
    _pairs.swap(items);
    change.commit(MessageId::RESET);
}

} // namespace zelk::internal
