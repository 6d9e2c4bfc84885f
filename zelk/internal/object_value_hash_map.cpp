/*
 * Reads and changes a keyed table under the object's data lock. lock_and_find() returns with that
 * lock held, and each caller passes it to a guard or a change_scope that takes over releasing it.
 * The scope is committed after a real change, so calls that alter nothing send no message.
 */
#include "zelk/internal/object_value_hash_map.h"

#include "zelk/internal/change_scope.h"
#include "zelk/modules/identity.h"
#include "zelk/types/Type.h"

#include <mutex>

namespace zelk::internal {

object_value_hash_map::object_value_hash_map(Any keysType, Any valuesType, table pairs) noexcept
    : object_value_keyed(KIND, std::move(keysType), std::move(pairs)), _valuesType(std::move(valuesType))
{}

Type object_value_hash_map::values_type() const
{
    return object_of(_valuesType) ? unchecked_cast<Type>(_valuesType) : Any::getType();
}

Any object_value_hash_map::get(Any const& key, Any const& fallback) const
{
    auto const found = lock_and_find(key);
    std::lock_guard const lock(data_lock(), std::adopt_lock);
    return found.entry ? found.entry->value : fallback;
}

bool object_value_hash_map::set(Any const& key, Any value)
{
    // Instances are compared here, before the lock is taken; the comparison under the lock is the
    // builtin one.
    if (is_kind(value, ObjectType::INSTANCE) && fast_equal(get(key, {}), value))
        return true;

    auto const found = lock_and_find(key);
    change_scope change(*this, change_scope::already_locked{});
    if (found.entry && fast_equal_builtin(found.entry->value, value))
        return true;
    if (is_frozen())
        return false;
    // The swap leaves the old value in the parameter, which outlives the scope, so it is not
    // destroyed under the lock.
    swap(found.entry ? found.entry->value : _pairs.add_hashed(found.hash, key, {}).value, value);
    change.commit(MessageId::MAP_INSERTED, [&] { return key; });
    return true;
}

Any object_value_hash_map::remove(Any const& key)
{
    if (is_frozen())
        return {};
    auto const found = lock_and_find(key);
    change_scope change(*this, change_scope::already_locked{});
    if (!found.entry)
        return {};
    auto removed = extract(found);
    change.commit(MessageId::MAP_REMOVED, [&] { return key; });
    return std::move(removed.value);
}

void object_value_hash_map::release_contents() noexcept
{
    object_value_keyed::release_contents();
    _valuesType = {};
}

} // namespace zelk::internal
