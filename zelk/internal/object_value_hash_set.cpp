/*
 * Stores items as the keys of a table with empty values, reusing the hash from the lookup; an item
 * already present counts as success and sends no message.
 */
#include "zelk/internal/object_value_hash_set.h"

#include "zelk/internal/change_scope.h"

namespace zelk::internal {

object_value_hash_set::object_value_hash_set(Any elementsType, table items) noexcept
    : object_value_keyed(KIND, std::move(elementsType), std::move(items))
{}

bool object_value_hash_set::insert(Any const& item)
{
    auto const found = lock_and_find(item);
    change_scope change(*this, change_scope::already_locked{});
    if (found.entry)
        return true;
    if (is_frozen())
        return false;
    _pairs.add_hashed(found.hash, item, {});
    change.commit(MessageId::SET_INSERTED, [&] { return item; });
    return true;
}

} // namespace zelk::internal
