/*
 * Reads and changes the hash map of annotations that an object keeps in one slot. Each operation
 * first takes its own handle to the map under the slot's lock, then works on the map through that
 * handle once the lock is released. The slot itself is written only when a first value is set and
 * it holds no map yet. For instances, a thin wrapper finds the slot, filters out refused changes
 * and notifies after a change that the table reports as made.
 */
#include "zelk/objects/annotation_table.h"

#include "zelk/base/lock_result.h"
#include "zelk/collections/HashMap.h"
#include "zelk/core/MessageId.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Type.h"
#include "zelk/values/String.h"

namespace zelk::internal {

annotation_table::annotation_table(object_value const& owner, Any& slot) noexcept
    : _lock(owner.data_lock()), _slot(slot)
{}

Any annotation_table::map() const
{
    lock_result<Any> const slot(_lock, _slot);
    return is_kind(*slot, ObjectType::HASH_MAP) ? *slot : Any();
}

bool annotation_table::contains(String const& name) const
{
    Any const stored = map();
    return object_of(stored) && object_as<object_value_hash_map>(stored).contains(name);
}

Any annotation_table::value(String const& name) const
{
    Any const stored = map();
    if (!object_of(stored))
        return {};
    auto const& pairs = object_as<object_value_hash_map>(stored);
    Any found = pairs.get(name, {});
    // The lookup gives an empty handle both for a missing name and for one stored empty, so a
    // second lookup tells them apart.
    return !object_of(found) && pairs.contains(name) ? share(g_value_none) : found;
}

HashMap<String, Any> annotation_table::copy() const
{
    return copy_of(map());
}

bool annotation_table::set(String const& name, Any value)
{
    Any stored = map();
    if (!object_of(stored)) {
        // Made before the lock is taken, so that the spinlock covers no allocation.
        Any made = copy_of({});
        lock_result<Any> slot(_lock, _slot);
        // Another thread may have stored a map since the first look. Then that map is kept and
        // `made` is dropped, so both threads write to the same one.
        if (!is_kind(*slot, ObjectType::HASH_MAP))
            slot.emplace(std::move(made));
        stored = *slot;
    }
    return object_as<object_value_hash_map>(stored).set(name, std::move(value));
}

bool annotation_table::remove(String const& name)
{
    Any const stored = map();
    auto* pairs = object_if<object_value_hash_map>(stored);
    if (!pairs || !pairs->contains(name))
        return false;
    // A frozen map keeps the name, but the removal asked of it is told all the same.
    pairs->remove(name);
    return true;
}

HashMap<String, Any> annotation_table::copy_of(Any const& map)
{
    auto const* source = object_if<object_value_hash_map>(map);
    return adopt<HashMap<String, Any>>(new object_value_hash_map(
        String::getType(), {}, source ? source->copy_pairs_unsafe() : object_value_hash_map::table()));
}

// Only a reference to the handle is kept, so `instance` must outlive this object.
slot_annotations::slot_annotations(Any const& instance, uint32_t slot) noexcept : _instance(instance), _slot(slot) {}

annotation_table slot_annotations::table() const noexcept
{
    auto& instance = object_as<object_value_instance>(_instance);
    return {instance, instance.slot_unsafe(_slot)};
}

void slot_annotations::set(String const& name, Any value) const
{
    bool const refused = object_of(_instance)->is_frozen() && !object_of(slot_value(_instance, _slot));
    // The refusals come first, because the table would put a new map in an empty slot before
    // storing the pair.
    if (!name.isEmpty() && !refused && table().set(name, std::move(value)))
        announce();
}

void slot_annotations::remove(String const& name) const
{
    if (!name.isEmpty() && table().remove(name))
        announce();
}

void slot_annotations::announce() const
{
    object_of(_instance)->notify(MessageId::PROPERTY_CHANGED, "annotations");
}

} // namespace zelk::internal
