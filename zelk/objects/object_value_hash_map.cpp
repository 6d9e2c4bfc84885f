/*
 * Implements the lookups, copies and changes of a map whose table of pairs is guarded by the
 * object's lock. A single change looks the key up, which leaves the lock held, alters the table
 * inside a change scope and commits a message. Values that a change displaces are swapped into
 * variables that outlive the locked part, so that letting go of them cannot run code under the
 * lock. Placeholders are loaded unlocked, and the result is written back if the placeholder is
 * still in its place.
 */
#include "zelk/objects/object_value_hash_map.h"

#include "zelk/classes/Class.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/Tuple.h"
#include "zelk/collections/elements.h"
#include "zelk/core/Error.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/change_scope.h"
#include "zelk/objects/element_copy.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/Type.h"

#include <mutex>

namespace zelk::internal {

object_value_hash_map::object_value_hash_map(Any keysType, Any valuesType, table&& pairs) noexcept
    : object_value_keyed(KIND, std::move(keysType), std::move(pairs)), _valuesType(std::move(valuesType))
{}

Type object_value_hash_map::values_type() const
{
    return object_of(_valuesType) ? unchecked_cast<Type>(_valuesType) : Any::getType();
}

Type object_value_hash_map::elements_type() const
{
    return class_of_handle(Tuple_Generic::descriptor).instantiate({keys_type(), values_type()}).unwrap();
}

Any object_value_hash_map::get(Any const& key, Any const& fallback) const
{
    auto const found = lock_and_find(key);
    // The lookup returns with the lock held; this guard takes over the duty of releasing it, also
    // on the early return.
    std::unique_lock lock(data_lock(), std::adopt_lock);
    if (!found.entry)
        return fallback;
    // The handle is copied before the unlock, because the entry may change or vanish as soon as
    // the lock is free. Loading has to wait until then, since it takes the lock again to store its
    // result.
    Any value = found.entry->value;
    lock.unlock();
    return is_kind(value, ObjectType::EXTERNAL) ? load(key, value) : std::move(value);
}

any_vector object_value_hash_map::values() const
{
    any_vector values;
    std::lock_guard const lock(data_lock());
    values.reserve(_pairs.size());
    for (auto const& pair : _pairs)
        values.push_back(pair.value);
    return values;
}

any_vector object_value_hash_map::toList() const
{
    any_vector tuples;
    std::lock_guard const lock(data_lock());
    tuples.reserve(_pairs.size());
    for (auto const& [key, value] : _pairs)
        tuples.push_back(make_tuple_of({key, value}));
    return tuples;
}

object_value_hash_map::table object_value_hash_map::copy_and_load_pairs() const
{
    table pairs = copy_pairs_unsafe();
    // A pair that fails is dropped from the copy alone; this map keeps its placeholder, so a later
    // call can ask the owner again.
    pairs.remove_if([&](table::entry& pair) {
        if (!is_kind(pair.value, ObjectType::EXTERNAL))
            return false;
        pair.value = load(pair.key, pair.value);
        return object_of(error_of_element(pair.value)) != nullptr;
    });
    return pairs;
}

HashMap_Generic object_value_hash_map::copy() const
{
    return adopt<HashMap_Generic>(new object_value_hash_map(_keysType, _valuesType, copy_pairs_unsafe()));
}

Result<HashMap_Generic> object_value_hash_map::deepcopy() const
{
    element_copy const copy(*this, "Unable to copy child value: {}.", element_copy::Errors::LOADED);
    table pairs = copy_pairs_unsafe();
    // The first value that cannot be cloned ends the call with its error, so a partly cloned table
    // is never handed out.
    for (auto& pair : pairs)
        ZELK_TRY(copy.replace_with_clone(pair.value));
    return adopt<HashMap_Generic>(new object_value_hash_map(_keysType, _valuesType, std::move(pairs)));
}

bool object_value_hash_map::set(Any const& key, Any value)
{
    if (holds_same_instance(key, value))
        return true;

    auto const found = lock_and_find(key);
    change_scope change(*this, change_scope::already_locked{});
    // Tested before the frozen flag: a frozen map that holds 5 under the key answers true to
    // storing 5 and false to storing 6. Instances had their turn before the lock was taken, so the
    // builtin comparison is enough here.
    if (found.entry && fast_equal_builtin(found.entry->value, value))
        return true;
    if (is_frozen())
        return false;
    // A missing key first gets an entry with an empty value, which then trades places with the new
    // one. The old value ends up in the parameter, which outlives the change scope.
    std::ranges::swap(found.entry ? found.entry->value : _pairs.add_hashed(found.hash, key, {}).value, value);
    change.commit(MessageId::MAP_INSERTED, [&] { return key; });
    return true;
}

bool object_value_hash_map::set_if_holds(Any const& key, Any const& expected, Any value)
{
    auto const found = lock_and_find(key);
    change_scope change(*this, change_scope::already_locked{});
    // A missing key gives null, which matches an empty `expected`. Identity is compared, not
    // equality, so an equal but distinct object counts as something else.
    object_value const* held = found.entry ? object_of(found.entry->value) : nullptr;
    if (held != object_of(expected) || is_frozen())
        return false;
    std::ranges::swap(found.entry ? found.entry->value : _pairs.add_hashed(found.hash, key, {}).value, value);
    change.commit(MessageId::MAP_INSERTED, [&] { return key; });
    return true;
}

bool object_value_hash_map::extend(table pairs)
{
    if (is_frozen())
        return false;

    // The keys are gathered here and announced after the loop, when no lock is held and the whole
    // batch is stored.
    any_vector changed;
    for (auto& [key, value] : pairs) {
        // The lock is taken anew for each pair, because this test locks by itself and may run an
        // instance's code. Other threads can therefore change the map between two pairs.
        if (holds_same_instance(key, value))
            continue;
        auto const found = lock_and_find(key);
        std::lock_guard const lock(data_lock(), std::adopt_lock);
        if (found.entry && fast_equal_builtin(found.entry->value, value))
            continue;
        std::ranges::swap(found.entry ? found.entry->value : _pairs.add_hashed(found.hash, key, {}).value, value);
        changed.push_back(key);
    }
    announce_each(MessageId::MAP_INSERTED, changed);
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
    // The pair taken out stays alive in this local until after the commit, so neither its key nor
    // its value is destroyed in the middle of the change.
    auto removed = extract(found);
    change.commit(MessageId::MAP_REMOVED, [&] { return key; });
    return std::move(removed.value);
}

bool object_value_hash_map::swap(object_value_hash_map& other)
{
    if (is_frozen() || other.is_frozen())
        return false;
    swap_pairs(other);
    return true;
}

bool object_value_hash_map::holds_same_instance(Any const& key, Any const& value) const
{
    // False here means undecided, not different: the callers go on to compare other kinds of value
    // under the lock.
    if (!is_kind(value, ObjectType::INSTANCE))
        return false;
    auto const found = lock_and_find(key);
    // A copy of the handle is taken so that the lock can be given back before the comparison,
    // which may run the instance's code.
    Any const stored = found.entry ? found.entry->value : Any();
    data_lock().unlock();
    return fast_equal(stored, value);
}

Any object_value_hash_map::load(Any const& key, Any const& external) const
{
    // The caller must not hold the lock: the owner's code runs here and may come back to this map.
    Any const value = load_if_external(external);
    if (object_of(error_of_element(value)))
        return value;

    // Declared ahead of the lock, so that whatever is swapped into it is let go after the lock is
    // released.
    Any replaced = value;
    auto const found = lock_and_find(key);
    std::lock_guard const lock(data_lock(), std::adopt_lock);
    // The result is stored only while the key still holds this very placeholder. If another thread
    // has replaced or removed it meanwhile, that change stands, and the caller still gets what was
    // loaded. Watchers are not told of this exchange.
    if (found.entry && object_of(found.entry->value) == object_of(external))
        std::ranges::swap(found.entry->value, replaced);
    return value;
}

void object_value_hash_map::release_contents() noexcept
{
    object_value_keyed::release_contents();
    _valuesType = {};
}

} // namespace zelk::internal
