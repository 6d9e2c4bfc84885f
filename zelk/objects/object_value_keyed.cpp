#include "zelk/objects/object_value_keyed.h"

#include "zelk/classes/I_Immutable.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/change_scope.h"
#include "zelk/objects/fetch_ahead.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/release_room.h"
#include "zelk/types/Type.h"
#include "zelk/values/scalar_hash.h"

#include <algorithm>
#include <mutex>

namespace zelk::internal {
namespace {

/// Whether comparing `value` with another such value runs none but our own code, and takes no lock.
bool is_simple(Any const& value) noexcept
{
    using enum ObjectType;
    constexpr enum_set<ObjectType> SIMPLE{BOOLEAN, BYTE_ARRAY, CLASS, FLOAT, INTEGER, STRING, NONE, UNDEFINED};
    return !object_of(value) || SIMPLE.contains(object_of(value)->type());
}

/// The hash under which the table keeps `key`. It is that of `hash_of`, except where that is one constant for a whole
/// class, which would make the table linear: dates, times, durations, decimals and tuples.
uint64_t table_hash_of(Any const& key)
{
    constexpr uint64_t MULTIPLIER = 0x100000001b3;
    switch (object_of(key) ? object_of(key)->type() : ObjectType::NONE) {
    case ObjectType::INSTANCE: {
        auto const hash = scalar_table_hash(key);
        return hash ? *hash : hash_of_value(key);
    }
    case ObjectType::TUPLE: {
        uint64_t hash = static_cast<uint64_t>(ObjectType::TUPLE);
        for (Any const& item : object_as<object_value_tuple>(key).copy_items_unsafe())
            hash = hash * MULTIPLIER + table_hash_of(item);
        return hash;
    }
    default: return hash_of_value(key);
    }
}

} // namespace

object_value_keyed::object_value_keyed(ObjectType kind, Any keysType, table&& pairs) noexcept
    : object_value(kind), _pairs(std::move(pairs)), _keysType(std::move(keysType))
{}

size_t object_value_keyed::length() const noexcept
{
    std::lock_guard const lock(data_lock());
    return _pairs.size();
}

bool object_value_keyed::contains(Any const& key) const
{
    auto const found = lock_and_find(key);
    data_lock().unlock();
    return found.entry != nullptr;
}

any_vector object_value_keyed::keys() const
{
    any_vector keys;
    std::lock_guard const lock(data_lock());
    keys.reserve(_pairs.size());
    for (auto const& pair : _pairs)
        keys.push_back(pair.key);
    return keys;
}

object_value_keyed::table object_value_keyed::copy_pairs_unsafe() const
{
    std::lock_guard const lock(data_lock());
    return _pairs;
}

uint64_t object_value_keyed::hash_of_key(Any const& key)
{
    return table_hash_of(key);
}

Type object_value_keyed::keys_type() const
{
    return object_of(_keysType) ? unchecked_cast<Type>(_keysType) : I_Immutable::getType();
}

bool object_value_keyed::clear()
{
    table removed;
    change_scope change(*this);
    if (_pairs.empty())
        return true;
    if (is_frozen())
        return false;
    removed.swap(_pairs);
    change.commit(type() == ObjectType::HASH_MAP ? MessageId::MAP_CLEARED : MessageId::SET_CLEARED);
    return true;
}

object_value_keyed::table object_value_keyed::take_items_unsafe()
{
    std::lock_guard const lock(data_lock());
    return std::move(_pairs);
}

void object_value_keyed::swap_pairs(object_value_keyed& other)
{
    if (&other == this)
        return;
    change_scope change(*this, other);
    _pairs.swap(other._pairs);
    change.commit(MessageId::RESET);
}

void object_value_keyed::announce_each(MessageId message, any_vector const& keys) const
{
    any_vector const listeners = watchers();
    if (listeners.empty())
        return;
    for (Any const& key : keys)
        notify_watchers(listeners, message_value(message), key);
}

void object_value_keyed::on_release_last_strong() noexcept
{
    // The watchers are asked first; the table, which the death reads next, comes from memory meanwhile.
    fetch_watchers();
    _pairs.fetch_storage();
    has_watchers_to_tell() ? announce_and_die() : die();
}

object_value_keyed::~object_value_keyed()
{
    release_pairs();
}

void object_value_keyed::release_pairs() noexcept
{
    if (!release_walks()) {
        // In frames, the pairs go as the table is destroyed, the objects of their values brought from memory first.
        for (auto const& pair : _pairs)
            if (auto const* object = object_of(pair.value))
                fetch_for_release(object);
        return;
    }
    // A pair goes value first, as its members are destroyed.
    release_turn turn;
    uintptr_t* entry = release_room(2 * _pairs.size());
    if (!entry) [[unlikely]] {
        for (auto& pair : _pairs) {
            turn.add(pair.value);
            turn.add(pair.key);
        }
        return;
    }
    for (auto& pair : _pairs)
        for (Any* value : {&pair.value, &pair.key})
            if (object_value* const object = detach(std::move(*value)))
                *entry++ = reinterpret_cast<uintptr_t>(object);
    release_handed(entry);
}

void object_value_keyed::release_contents() noexcept
{
    release_pairs();
    _pairs = {};
    _keysType = {};
}

object_value_keyed::place object_value_keyed::lock_and_find(Any const& key) const
{
    uint64_t const hash = table_hash_of(key);
    // Stored keys with which `key` has been compared, unlocked. They may leave the table meanwhile: `examined` holds
    // them weakly, which keeps their addresses from being reused and never releases one under the lock.
    small_vector<object_value const*, 4> different;
    object_value const* equal = nullptr;
    any_vector examined;

    for (;;) {
        std::unique_lock lock(data_lock());
        Any undecided;
        auto* entry = _pairs.find_hashed(hash, [&](Any const& stored) {
            if (is_simple(stored) && is_simple(key))
                return compare_objects_value(stored, key) == ORDER_EQUAL;
            if (object_of(stored) == object_of(key) || (equal && object_of(stored) == equal))
                return true;
            if (!object_of(undecided) && std::ranges::find(different, object_of(stored)) == different.end())
                undecided = stored;
            return false;
        });
        if (entry || !object_of(undecided)) {
            lock.release();
            return {hash, entry};
        }
        lock.unlock();
        if (compare_objects_value(undecided, key) == ORDER_EQUAL)
            equal = object_of(undecided);
        else
            different.push_back(object_of(undecided));
        examined.push_back(make_weak_ref(undecided));
    }
}

object_value_keyed::table::entry object_value_keyed::extract(place found)
{
    return *_pairs.extract_hashed(found.hash, [&](Any const& stored) { return &stored == &found.entry->key; });
}

} // namespace zelk::internal
