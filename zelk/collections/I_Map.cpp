/*
 * Reads maps of two kinds through one interface: a built-in hash map is read directly, and any
 * other object through its methods and properties. The defaults registered with the class build
 * iteration, values, length and emptiness out of "keys" and "get", so an implementation that
 * supplies those gets the rest. New hash maps are also made and filled here, and the two fit tests
 * at the end decide whether a map suits a given pair of key and value types.
 */
#include "zelk/collections/I_Map.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/I_Tuple.h"
#include "zelk/collections/List.h"
#include "zelk/collections/elements.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_tuple.h"

#include <algorithm>

namespace zelk {

using namespace internal;

namespace {

/// A map over `K` and `V` is an iterable of `I_Tuple<K, V>`.
Result<List<Type>> pair_type_of(List<Type> const& parameters)
{
    // A map has two type parameters and `I_Iterable` has one, so the pair is folded into a single
    // type: `String` and `Integer` become the one-item list of `I_Tuple<String, Integer>`. If that
    // class cannot be instantiated, the Error is passed on.
    Type const pair = ZELK_TRY(class_of_handle(I_Tuple_Generic::descriptor).instantiate(items_of(parameters)));
    return List<Type>{pair};
}

/// Calls `action` with each key and its value.
Result<None> for_each_pair(I_Map_Generic const& self, function_ref<Result<None>(Any const&, Any const&)> action)
{
    I_Sequence_Generic const keys = ZELK_TRY(self.keys());
    // The count is read once, so keys that `action` adds to a live sequence are not visited. An
    // Error from a lookup or from `action` ends the walk at that key.
    int64_t const count = ZELK_TRY(keys.length()).value();
    for (int64_t index = 0; index < count; ++index) {
        Any const key = ZELK_TRY(keys.at(index));
        // No fallback is given, so for a key that has left the map since the keys were read a hash
        // map answers None here, not an Error.
        Any const value = ZELK_TRY(self.get(key));
        ZELK_TRY(action(key, value));
    }
    return {};
}

// Gathers all of the pairs before the first is handed out, so the iterator walks a finished list
// and later changes to the map do not show in it. The price is one lookup for each key up front,
// and a single failed lookup means no iterator at all.
Result<I_Iterator_Generic> default_iter(I_Map_Generic const& self)
{
    any_vector pairs;
    ZELK_TRY(for_each_pair(self, [&](Any const& key, Any const& value) -> Result<None> {
        pairs.push_back(make_tuple_of({key, value}));
        return {};
    }));
    return unchecked_cast<I_Iterable_Generic>(make_list_of(std::move(pairs), self.elementsType())).iter();
}

Result<I_Sequence_Generic> default_values(I_Map_Generic const& self)
{
    Type const type = self.valuesType();
    any_vector values;
    ZELK_TRY(for_each_pair(self, [&](Any const&, Any const& value) -> Result<None> {
        // "get" is declared to answer `Any`, so an implementation can give a value outside its own
        // value type. It has to be stopped here, because the list below is labelled with that type
        // and is made with no further test. With values of `Integer`, a None from a missing key
        // ends in this Error.
        if (!type.matches(value))
            return Error(String("[{}::values] Unable to cast value: {}.").arg(class_of(self).name(), value));
        values.push_back(value);
        return {};
    }));
    return unchecked_cast<I_Sequence_Generic>(make_list_of(std::move(values), type));
}

Result<Integer> default_length(I_Map_Generic const& self)
{
    // The whole key sequence is fetched just to be counted, so this costs as much as "keys" does.
    return ZELK_TRY(self.keys()).length();
}

Result<Boolean> default_is_empty(I_Map_Generic const& self)
{
    // Goes through the length property, not straight to the keys, so a class that replaces only
    // "__length__" changes this answer too. With both defaults in place the path is emptiness,
    // length, keys.
    return is_empty_length(self.length());
}

/// Whether the key type conforms to `keys` and the value type passes `testValues`; throws when a map cannot say what
/// it holds, as its members do: the predicate of a Type answers that Error, and a cast finds nothing.
bool types_pass(Any const& value, Type const& keys, function_ref<bool(Type const&)> testValues)
{
    // A hash map's types are read where it keeps them, with no copies.
    if (auto const* hashMap = object_if<object_value_hash_map>(value)) {
        Any const& keysMask = hashMap->keys_mask();
        Any const& valuesMask = hashMap->values_mask();
        auto const givenKeys = borrow<Type>(keysMask);
        auto const givenValues = borrow<Type>(valuesMask);
        // A mask with no object behind it stands for no restriction, which is `I_Immutable` for
        // keys and `Any` for values. The borrowed types may be read only after that test. The
        // value type is not looked at when the keys have already failed.
        return (object_of(keysMask) ? *givenKeys : I_Immutable::getType()).conformsTo(keys) &&
               testValues(object_of(valuesMask) ? *givenValues : Any::getType());
    }
    auto const map = borrow<I_Map_Generic>(value);
    return map->keysType().conformsTo(keys) && testValues(map->valuesType());
}

} // namespace

Generic<I_Map_Generic> const& I_Map_Generic::getClass()
{
    // The default type parameters are the same two types that `types_pass` assumes for a hash map
    // with empty masks. The two have to agree, or a bare `I_Map` would accept other maps than its
    // description says.
    return describe_once<I_Map_Generic>([](class_builder& type) {
        type.name("I_Map<K, V>")
            .abstract()
            .default_parameters<I_Immutable, Any>()
            .extends<I_Iterable_Generic>()
            .instantiates<I_Iterable_Generic>(pair_type_of)
            .doc("Container which maps keys to values.")
            .override_methods<I_Iterable_Generic>(
                method($iter, default_iter, "( self: @Self ) -> I_Iterator<I_Tuple<@K, @V>>")
                    .doc("Returns an iterator over a map."))
            .methods_abstract(abstract_method($contains, "( self, key: @K ) -> Boolean")
                                  .doc("Returns TRUE if a map contains pair with such key."),
                              abstract_method($get, "( self, key: @K, def: @V? = none ) -> Any")
                                  .defaults(Any())
                                  .doc("Returns value from the map or default value if not found."))
            .properties(
                property($$__isEmpty__).getter(default_is_empty).doc("TRUE if the map doesn't contain any elements."),
                property($$__length__)
                    .getter(default_length)
                    .doc("Count of pairs in the map.")
                    .importance(PRIMARY_IMPORTANCE),
                property($$values).getter(default_values).doc("All values in the map."))
            .properties_abstract(property($$keys).doc("All keys in the map."),
                                 property($$keysType).doc("Type-mask for keys."),
                                 property($$valuesType).doc("Type-mask for values."));
    });
}

Type I_Map_Generic::keysType() const
{
    auto const* map = object_if<object_value_hash_map>(*this);
    return map ? map->keys_type() : property_value_cast(*this, $$keysType).unwrap();
}

Type I_Map_Generic::valuesType() const
{
    auto const* map = object_if<object_value_hash_map>(*this);
    return map ? map->values_type() : property_value_cast(*this, $$valuesType).unwrap();
}

Result<Any> I_Map_Generic::get(Any const& key, Any const& fallback) const
{
    auto const* map = object_if<object_value_hash_map>(*this);
    if (!map)
        return call_interface_method($get, *this, key, fallback);
    // A hash map holds immutable keys only, so a mutable key is simply absent and gets the
    // fallback, not an Error. With the fallback left out, an absent key and a stored None look
    // alike; `contains` tells them apart.
    auto const immutable = I_Immutable::cast(key);
    return immutable ? map->get(immutable, fallback) : fallback;
}

Result<Boolean> I_Map_Generic::contains(Any const& key) const
{
    auto const* map = object_if<object_value_hash_map>(*this);
    if (!map)
        return call_interface_method($contains, *this, key);
    auto const immutable = I_Immutable::cast(key);
    // The cast is tested before the lookup because it holds no key when it has failed; a mutable
    // key then answers false.
    return immutable && map->contains(immutable);
}

Result<Boolean> I_Map_Generic::isEmpty() const
{
    auto const* map = object_if<object_value_hash_map>(*this);
    return map ? map->is_empty() : property_value_cast(*this, $$__isEmpty__);
}

Result<Integer> I_Map_Generic::length() const
{
    auto const* map = object_if<object_value_hash_map>(*this);
    return map ? map->length() : property_value_cast(*this, $$__length__);
}

bool I_Map_Generic::empty() const
{
    return isEmpty().unwrap_or(true);
}

uint64_t I_Map_Generic::size() const
{
    // The length of a foreign object may be negative, and -1 converted to `uint64_t` would be
    // 18446744073709551615. The clamp makes it 0.
    return std::max<int64_t>(length().unwrap_or(0).value(), 0);
}

Result<I_Sequence<Any>> I_Map_Generic::keys() const
{
    auto const* map = object_if<object_value_hash_map>(*this);
    // A hash map's keys are copied into a new list on each call, so a loop should take them once.
    // For other objects the cast turns a property value that is no sequence into an Error.
    return result_cast<I_Sequence<Any>>(map ? make_list_of(map->keys(), map->keys_type()) : propertyValue($$keys));
}

Result<I_Sequence<Any>> I_Map_Generic::values() const
{
    auto const* map = object_if<object_value_hash_map>(*this);
    return result_cast<I_Sequence<Any>>(map ? make_list_of(map->values(), map->values_type())
                                            : propertyValue($$values));
}

void I_Map_Generic::setUnsafe(Any const& key, Any value) const
{
    // The answer of `set`, which would tell of a frozen map, is dropped here, and no type is
    // tested. The map must therefore be unfrozen, and the pair must already be of its types.
    object_as<object_value_hash_map>(*this).set(key, std::move(value));
}

Any I_Map_Generic::createInstance(Type const& keysType, Type const& valuesType)
{
    return adopt(new object_value_hash_map(keysType, valuesType));
}

Error I_Map_Generic::errorInvalidValue(I_Map_Generic const& map, Any const& value)
{
    return Error(String("[{}::get] Returned invalid value: {}.").arg(class_of(map).name(), value));
}

bool internal::pairs_fit(Any const& map, type_arguments arguments)
{
    return types_pass(map, *arguments[0], [&](Type const& values) { return values.conformsTo(*arguments[1]); });
}

bool internal::pairs_fit_exactly(Any const& map, type_arguments arguments)
{
    // Conforming is enough for reading but not for writing: a map with values of `Integer` passes
    // `pairs_fit` for `Any`, but is refused here, since a handle over `Any` could put a `String`
    // into it. Keys need only conform, so whatever writes through such a handle still has to test
    // them.
    return types_pass(map, *arguments[0],
                      [&](Type const& values) { return values == *arguments[1] || values.isUntyped(); });
}

} // namespace zelk
