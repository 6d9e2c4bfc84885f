/*
 * Changes maps through one interface: hash maps directly, boxed native values through their own
 * operations, and other objects through their methods. A write to a hash map tests the key, then
 * the value, and only then touches the map. Extending first gathers the incoming pairs in a
 * private map, so that one bad pair leaves the target as it was.
 */
#include "zelk/collections/I_MutableMap.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/I_Tuple.h"
#include "zelk/collections/elements.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_hash_map.h"

namespace zelk {

using namespace internal;

namespace {

/// A boxed native value has its own set, remove and clear.
object_value_boxed_base* box_of(Any const& self)
{
    return object_if<object_value_boxed_base>(self);
}

Error invalid(char const* message, Any const& map, Any const& culprit)
{
    // A message needs two placeholders: the first takes the name of the map's class, the second
    // the refused key or value.
    return Error(String(message).arg(class_of(map).name(), culprit));
}

/// `key` as a key of the hash map, or the Error with the message `refusal`.
Result<I_Immutable> checked_key(Any const& map, Any const& key, char const* refusal)
{
    // Two tests are needed: the key must be immutable at all, and it must be of this map's key
    // type. A number passes the first, yet is refused by a map with keys of `String`. `map` must
    // be a hash map here.
    auto const immutable = I_Immutable::cast(key);
    if (!immutable || !object_as<object_value_hash_map>(map).keys_type().matches(immutable))
        return invalid(refusal, map, key);
    return immutable.unwrap();
}

Result<None> check_value(Any const& map, Any const& value, char const* refusal)
{
    if (!object_as<object_value_hash_map>(map).values_type().matches(value))
        return invalid(refusal, map, value);
    return {};
}

/// Calls `action` with the key and the value of each element that the map's iterator gives.
Result<None> for_each_entry(I_Map_Generic const& map, function_ref<Result<None>(Any const&, Any const&)> action)
{
    using Entry = I_Tuple<Any, Any>;
    // Asking for tuples of `Any` and `Any` lets pairs of whatever types through, so judging them
    // is left to `action`. Its first Error ends the walk.
    return for_each_element(map, Entry::getType(), [&](Any const& element) -> Result<None> {
        Entry const entry = ZELK_TRY(result_cast<Entry>(element));
        return action(entry.at(0), entry.at(1));
    });
}

Result<None> default_extend(I_MutableMap_Generic const& self, I_Map<I_Immutable, Any> const& other)
{
    // Pairs are set one by one, so after an Error those before it stay in the map.
    return for_each_entry(other, [&](Any const& key, Any const& value) { return self.set(key, value); });
}

constexpr char const* INVALID_KEY = "[{}::set] Invalid key: {}.";

} // namespace

Generic<I_MutableMap_Generic> const& I_MutableMap_Generic::getClass()
{
    return describe_once<I_MutableMap_Generic>([](class_builder& type) {
        type.name("I_MutableMap<K, V>")
            .abstract()
            .default_parameters<I_Immutable, Any>()
            .doc("Base class for a mutable map. For example, 'HashMap' class.")
            .extends<I_Map_Generic>()
            .instantiates<I_Map_Generic>()
            .methods(method($extend, default_extend, "( self, other: I_Map<@K, @V> )")
                         .doc("Inserts/updates pairs from another map.")
                         .importance(SECONDARY_IMPORTANCE))
            .methods_abstract(
                abstract_method($clear, "( self: @Self ) -> Error?").doc("Removes all pairs from the map."),
                abstract_method($remove, "( self, key: @K ) -> @V?")
                    .doc("Removes pair from the map by a key. Returns value from the pair if any."),
                abstract_method($set, "( self, key: @K, value: @V )").doc("Inserts/updates a pair in the map."));
    });
}

Result<None> I_MutableMap_Generic::set(Any const& key, Any const& value) const
{
    auto* map = object_if<object_value_hash_map>(*this);
    if (!map)
        return box_of(*this) ? box_answer(*box_of(*this), &object_value_boxed_base::set_item, key, value)
                             : call_interface_method($set, *this, key, value);
    // The key is tested before the value, so when both are wrong the Error names the key.
    Any const stored = ZELK_TRY(checked_key(*this, key, INVALID_KEY));
    ZELK_TRY(check_value(*this, value, "[{}::set] Invalid value: {}."));
    return done_unless_frozen(map->set(stored, value));
}

Result<None> I_MutableMap_Generic::setChecked(Any const& key, Any const& value) const
{
    auto* map = object_if<object_value_hash_map>(*this);
    if (!map)
        return box_of(*this) ? box_answer(*box_of(*this), &object_value_boxed_base::set_item, key, value)
                             : call_interface_method($set, *this, key, value);
    // A handle over `I_Immutable` and `Integer` may hold a map with keys of `String`, because the
    // fit test only asks keys to conform. A number is a valid key for that handle, but must be
    // refused by this map.
    Any const stored = ZELK_TRY(checked_key(*this, key, INVALID_KEY));
    return done_unless_frozen(map->set(stored, value));
}

Result<None> I_MutableMap_Generic::extend(I_Map_Generic const& other) const
{
    auto* map = object_if<object_value_hash_map>(*this);
    // Boxed values take this way too; the default method then comes back to `set` for each pair,
    // which finds the box.
    if (!map)
        return call_interface_method($extend, *this, other);

    // The staging map is made without types, so the tests below use those of the target. The `Any`
    // owns it and releases it when a bad pair causes an early return. Since `other` is read to its
    // end before the target changes, it may be the same map.
    Any const staging = adopt(new object_value_hash_map);
    auto& staged = object_as<object_value_hash_map>(staging);
    ZELK_TRY(for_each_entry(other, [&](Any const& key, Any const& value) -> Result<None> {
        Any const stored = ZELK_TRY(checked_key(*this, key, "[{}::extend] Invalid key: {}."));
        ZELK_TRY(check_value(*this, value, "[{}::extend] Invalid value: {}."));
        // The first of several pairs with one key wins: an iterator that gives (a, 1) and then (a,
        // 2) stages a = 1.
        if (!staged.contains(stored))
            staged.set(stored, value);
        return {};
    }));
    // Reached only when each pair has passed. The items are taken out of the staging map, which
    // must not be read afterwards.
    return done_unless_frozen(map->extend(staged.take_items_unsafe()));
}

Result<Any> I_MutableMap_Generic::remove(Any const& key) const
{
    auto* map = object_if<object_value_hash_map>(*this);
    if (!map)
        return box_of(*this) ? box_answer(*box_of(*this), &object_value_boxed_base::remove_key, key)
                             : call_interface_method($remove, *this, key);
    // Neither a mutable key nor one of a foreign type is an Error here: the first answers None at
    // once, and the second goes to the lookup untested.
    auto const immutable = I_Immutable::cast(key);
    return immutable ? map->remove(immutable) : Any();
}

Result<None> I_MutableMap_Generic::clear() const
{
    if (auto* map = object_if<object_value_hash_map>(*this))
        return done_unless_frozen(map->clear());
    return box_of(*this) ? box_answer(*box_of(*this), &object_value_boxed_base::clear_items)
                         : call_interface_method($clear, *this);
}

} // namespace zelk
