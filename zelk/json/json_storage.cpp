#include "zelk/json/json_storage.h"

#include "zelk/classes/Class.h"
#include "zelk/collections/elements.h"
#include "zelk/core/watching.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/fetch_ahead.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_watcher.h"
#include "zelk/types/Type.h"

#include <mutex>
#include <stdexcept>

namespace zelk::internal {
namespace {

constexpr int MOST_NESTED_COMPARISONS = 1'000;
thread_local int nestedComparisons = 0;

} // namespace

nested_comparison::nested_comparison()
{
    if (nestedComparisons == MOST_NESTED_COMPARISONS)
        throw std::length_error("The JSON values nest too deeply to be compared.");
    ++nestedComparisons;
}

nested_comparison::~nested_comparison()
{
    --nestedComparisons;
}

namespace {

/// The class of the arrays, the slot of its field "_items", and the count of slots of each array: a described class's
/// fields stay as they are.
struct array_class {
    object_value_class const* type;
    uint32_t itemsIndex;
    uint32_t slotCount;
};

/// Asked at each read of an array's list, so made in place there: past the first, one test that it is made.
[[gnu::always_inline]] inline array_class const& json_array_class()
{
    static array_class const known = [] {
        auto const& type = object_as<object_value_class>(JsonArray::getClass());
        auto const itemsIndex = static_cast<uint32_t>(type.find_field(List_Generic::$_items));
        return array_class{&type, itemsIndex, static_cast<uint32_t>(type.members().fields.size())};
    }();
    return known;
}

/// The instance of an array of the class itself, whose class reads its fields without a hook, so that its slot of
/// "_items" holds what a read by the field's name finds; else null. Made in place, as `json_array_class` is.
[[gnu::always_inline]] inline object_value_instance const* plain_array(Any const& array) noexcept
{
    auto const* instance = object_if<object_value_instance>(array);
    if (!instance)
        return nullptr;
    array_class const& arrays = json_array_class();
    return &instance->class_value() == arrays.type && arrays.itemsIndex < instance->slot_count() &&
                   !arrays.type->members().magic(Magic::FIELD_VALUE)
               ? instance
               : nullptr;
}

/// Asks for the lines of a `Kind` that its reader touches first: its kind and storage, its counts and its lock.
template <class Kind>
void fetch_store(object_value const* store) noexcept
{
    if (store) {
        fetch_kind_and_value(store, sizeof(Kind) - sizeof(object_value));
        fetch_counts_and_lock(store);
    }
}

/// What the slot holds, with a reference; the lines of the `Kind` that it holds are asked for before the reference is
/// taken, which writes the line of its counts.
template <class Kind>
Any fetch_slot(object_value_instance const& instance, uint32_t index) noexcept
{
    std::lock_guard const lock(instance.data_lock());
    Any const& stored = instance.slot_unsafe(index);
    fetch_store<Kind>(object_of(stored));
    return stored;
}

/// The same without a reference, for a read of the slot to come: the slot may change meanwhile. `atOnce`: only where
/// the instance's lock is free at once; where it is held, nothing is asked for.
template <class Kind>
[[gnu::always_inline]] inline void fetch_slot_ahead(object_value_instance const& instance, uint32_t index,
                                                    bool atOnce) noexcept
{
    if (atOnce) {
        if (!instance.data_lock().try_lock())
            return;
    } else {
        instance.data_lock().lock();
    }
    std::lock_guard const lock(instance.data_lock(), std::adopt_lock);
    fetch_store<Kind>(object_of(instance.slot_unsafe(index)));
}

/// Asks for the list or the map of a JSON array or object, as `fetch_slot_ahead` does; made in place in each of the
/// two calls that ask so, one for each way of taking the lock.
[[gnu::always_inline]] inline void fetch_container_store(Any const& container, bool isObject, bool atOnce) noexcept
{
    if (isObject) {
        auto const* instance = object_if<object_value_instance>(container);
        if (instance && JsonObject::$_pairs.index < instance->slot_count())
            fetch_slot_ahead<object_value_hash_map>(*instance, JsonObject::$_pairs.index, atOnce);
    } else if (auto const* instance = plain_array(container)) {
        fetch_slot_ahead<object_value_list>(*instance, json_array_class().itemsIndex, atOnce);
    }
}

} // namespace

Any fetch_items_of_array(Any const& array) noexcept
{
    // Any other value than a plain array, and a list still to be loaded, go the road of the field's name.
    if (auto const* instance = plain_array(array)) {
        Any list = fetch_slot<object_value_list>(*instance, json_array_class().itemsIndex);
        if (is_kind(list, ObjectType::LIST))
            return list;
    }
    Any list = raw_list_value(array);
    if (!is_kind(list, ObjectType::LIST))
        return {};
    return list;
}

bool read_items_at_once(Any const& array, function_ref<bool(std::span<Any const>)> read)
{
    fetch_lock(object_of(array));
    auto const* instance = plain_array(array);
    if (!instance)
        return false;
    if (!instance->data_lock().try_lock())
        return false;
    // While the array is locked its slot keeps the list, so the list lives without a reference of its own.
    std::lock_guard const arrayLock(instance->data_lock(), std::adopt_lock);
    object_value const* const stored = object_of(instance->slot_unsafe(json_array_class().itemsIndex));
    // The lines that the list's kind, lock and items lie on come together.
    fetch_kind_and_value(stored, sizeof(object_value_list) - sizeof(object_value));
    fetch_lock(stored);
    auto const* list =
        stored && stored->type() == ObjectType::LIST ? static_cast<object_value_list const*>(stored) : nullptr;
    if (!list)
        return false;
    if (!list->data_lock().try_lock())
        return false;
    std::lock_guard const listLock(list->data_lock(), std::adopt_lock);
    return read(list->items_unsafe());
}

object_value_keyed const* lock_pairs_at_once(Any const& object) noexcept
{
    fetch_lock(object_of(object));
    auto const* instance = object_if<object_value_instance>(object);
    if (!instance || JsonObject::$_pairs.index >= instance->slot_count())
        return nullptr;
    if (!instance->data_lock().try_lock())
        return nullptr;
    // While the object is locked its slot keeps the map, so the map lives without a reference of its own.
    object_value const* const stored = object_of(instance->slot_unsafe(JsonObject::$_pairs.index));
    // The lines that the map's kind, lock and rows lie on come together.
    fetch_kind_and_value(stored, sizeof(object_value_hash_map) - sizeof(object_value));
    fetch_lock(stored);
    if (!stored || stored->type() != ObjectType::HASH_MAP || !stored->data_lock().try_lock()) {
        instance->data_lock().unlock();
        return nullptr;
    }
    return static_cast<object_value_hash_map const*>(stored);
}

void unlock_pairs(Any const& object, object_value_keyed const* map) noexcept
{
    map->data_lock().unlock();
    object_of(object)->data_lock().unlock();
}

bool read_pairs_at_once(Any const& object, function_ref<bool(object_value_keyed::table const&)> read)
{
    object_value_keyed const* const map = lock_pairs_at_once(object);
    if (!map)
        return false;
    struct unlocks {
        Any const& object;
        object_value_keyed const* map;
        ~unlocks() { unlock_pairs(object, map); }
    } const held{object, map};
    return read(map->pairs_unsafe());
}

void fetch_store_ahead(Any const& container, bool isObject) noexcept
{
    fetch_container_store(container, isObject, false);
}

void fetch_store_at_once(Any const& container, bool isObject) noexcept
{
    fetch_container_store(container, isObject, true);
}

Any fetch_pairs_of_object(Any const& object) noexcept
{
    auto const* instance = object_if<object_value_instance>(object);
    if (!instance || JsonObject::$_pairs.index >= instance->slot_count())
        return {};
    Any map = fetch_slot<object_value_hash_map>(*instance, JsonObject::$_pairs.index);
    if (!is_kind(map, ObjectType::HASH_MAP))
        return {};
    return map;
}

void put_pair(json_pairs& pairs, String const& key, Any value)
{
    put_pair(pairs, Any(key), hash_of_value(key), std::move(value));
}

namespace {

/// Whether two Strings of different objects hold the same text: apart, as the names that a read shares are one object.
[[gnu::noinline]] bool same_text(Any const& stored, Any const& key)
{
    return unchecked_cast<String>(stored) == unchecked_cast<String>(key);
}

} // namespace

void put_pair(json_pairs& pairs, Any&& key, uint64_t hash, Any&& value)
{
    // The key moves into the table only once the walk has found no entry of it, so the comparison may read it.
    pairs.put_hashed(hash, std::move(key), std::move(value), [&key](Any const& stored) {
        return object_of(stored) == object_of(key) || same_text(stored, key);
    });
}

namespace {

/// What each new array or object takes from its kind, the same for all of them, fetched as the first of them is made:
/// its class, and the handle of the Type of its items or keys, which lives as long as the process.
struct container_kind {
    object_value_class* type;
    Any const* elementsType;
};

} // namespace

Any make_json_array(any_vector&& items)
{
    static container_kind const arrays{&object_as<object_value_class>(JsonArray::getClass()), &JsonValue::getType()};
    array_class const& known = json_array_class();
    auto& instance = *object_value_instance::create(*arrays.type, known.slotCount);
    Any array = adopt(&instance);
    // Nobody else sees the new array yet, so its list is stored without its lock.
    if (uint32_t const index = known.itemsIndex; index < known.slotCount) [[likely]] {
        Any& list = instance.slot_unsafe(index);
        list = adopt(new object_value_list(*arrays.elementsType, std::move(items)));
        // The forwarder that every list instance has for its items; nobody else sees the list yet either.
        attach_forwarder_unshared(*object_of(list), instance);
    }
    return array;
}

void forward_changes_of_pairs(JsonObject const& self)
{
    Any const pairs = slot_value(self, JsonObject::$_pairs.index);
    if (object_of(pairs))
        set_slot_value(self, JsonObject::$_watcher.index, forward_changes(pairs, self));
}

Any make_json_object(json_pairs&& pairs)
{
    // The class as its handle gives it, a shell until it is first described, with the fields that the handle names.
    static container_kind const objects{&class_of_handle(JsonObject::descriptor), &String::getType()};
    Any object = adopt(object_value_instance::create<JsonObject::descriptor.rule.shell_fields>(*objects.type));
    // Nobody else sees the new object yet, so its fields are written without its lock.
    auto& instance = object_as<object_value_instance>(object);
    Any& map = instance.slot_unsafe(JsonObject::$_pairs.index);
    map = adopt(new object_value_hash_map(*objects.elementsType, {}, std::move(pairs)));
    instance.slot_unsafe(JsonObject::$_watcher.index) = forward_changes_unshared(*object_of(map), instance);
    return object;
}

} // namespace zelk::internal
