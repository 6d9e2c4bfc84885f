/*
 * Implements the hash map handle over object_value_hash_map, which holds the pairs together with
 * the key and value types and is reached through map_of. hash_map_validator gives each
 * instantiation its factories, and these fill new maps through filled_map and gather_pairs. The
 * public set and swap test types before they hand over to the storage, while the Checked and
 * Unsafe members leave that to their caller. Pairs from a source that is no hash map are gathered
 * in a separate map first, so a failure halfway leaves the target as it was.
 */
#include "zelk/collections/HashMap.h"

#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/elements.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_multimethod.h"

namespace zelk {

using namespace internal;

namespace {

// Gives the storage by reference, so a change through the result is a change to the map itself,
// even from a const handle: const covers the handle and not the pairs. The argument has to be a
// hash map; where it may be something else, ask object_if first, as extendChecked does.
object_value_hash_map& map_of(Any const& map)
{
    return object_as<object_value_hash_map>(map);
}

/// The pairs of a source that is no hash map: each element is a sequence of a key and a value. The first pair of a key
/// wins; an Error from the source, a short pair or a key that is not immutable is the answer.
/// Gathers the pairs of `source`, the first of a key winning. A key that is not immutable raises `bad_option_access`
/// out of here, once the walk has stopped.
Result<None> gather_pairs(Any const& source, object_value_hash_map& pairs,
                          function_ref<Result<None>(Any const&, Any const&)> check)
{
    // Carries the exception of a refused key past the walk, so that it does not have to unwind
    // through for_each_element.
    std::exception_ptr refusedKey;
    auto gathered = for_each_element(source, Any::getType(), [&](Any const& element) -> Result<None> {
        auto const pair = I_Sequence_Generic::cast(element).unwrap();
        // Only the first two elements are read, so [1, "a", true] counts as the pair of 1 and "a".
        Any const given = ZELK_TRY(pair.at(0));
        Any const value = ZELK_TRY(pair.at(1));
        // The caller's test comes before the test for immutability, so a key of the wrong type
        // gets the caller's own message where there is one.
        ZELK_TRY(check(given, value));
        auto const key = I_Immutable::cast(given);
        if (!key) {
            // Unwrapping the empty option is done only to obtain its exception, which is kept for
            // later. The Error returned below merely stops the walk.
            try {
                key.unwrap();
            } catch (bad_option_access const&) {
                refusedKey = std::current_exception();
            }
            return Error::internal();
        }
        // A plain set would let the last pair win. With this test [[1, "a"], [1, "b"]] leaves 1
        // with "a".
        if (!pairs.contains(key.unwrap()))
            pairs.set(key.unwrap(), value);
        return {};
    });
    // This has to precede the return, or the caller would get the placeholder Error that stopped
    // the walk in place of the exception.
    if (refusedKey)
        std::rethrow_exception(refusedKey);
    return gathered;
}

// Builds a typed map from a source of pairs. The Any holds the finished map or the Error that
// ended the filling; a map filled in part is dropped here and reaches no caller.
Any filled_map(Type const& keys, Type const& values, I_Iterable_Generic const& source)
{
    // Fills the three slots of a message: the two type names of the map, then the offending key or
    // value. The references it captures are enough, since it is used only during this call.
    auto const refusal = [&](char const* message, Any const& culprit) {
        return Error(String(message).arg(keys.name(), values.name(), culprit));
    };
    Any map = adopt(new object_value_hash_map(keys, values));
    // Each pair is tested before it is stored, key first. For HashMap<Integer, String>, the source
    // [[1, "a"], [2, 3]] passes its first pair and is refused at the value 3.
    ZELK_TRY(gather_pairs(source, map_of(map), [&](Any const& key, Any const& value) -> Result<None> {
        if (!keys.matches(key))
            return refusal("[HashMap<{}, {}>] The key type is incompatible: {}.", key);
        if (!values.matches(value))
            return refusal("[HashMap<{}, {}>] The value type is incompatible: {}.", value);
        return {};
    }));
    return map;
}

// Vets the type arguments of an instantiation, then fits it with a parent, where needed, and with
// its factories. An Error leaves before either of these changes is made.
Result<None> hash_map_validator(Class_Generic const& type)
{
    auto& instantiation = object_as<object_value_class>(type);
    auto const& parameters = instantiation.parameter_values();
    // Without parameter values there are no types to vet or to build factories from, so the class
    // is accepted as it is.
    if (parameters.empty())
        return {};
    Type const keys = unchecked_cast<Type>(parameters[0]);
    // The value type may be left out: with a key type alone, the values are of type Any.
    Type const values = parameters.size() > 1 ? unchecked_cast<Type>(parameters[1]) : Any::getType();
    // A type variable stands for a key type that is not chosen yet, so it is let through; a
    // concrete key type has to conform to I_Immutable.
    if (!keys.isTypeVariable() && !keys.conformsTo(I_Immutable::getClass()))
        return Error(String("[{}] Only immutable objects must be used as keys.").arg(instantiation.name()));
    // One runtime-only side is enough to make the whole map runtime-only, since the map holds
    // objects of both types.
    if (keys.conformsTo(I_RuntimeOnly::getClass()) || values.conformsTo(I_RuntimeOnly::getClass()))
        instantiation.add_parent_unsafe(I_RuntimeOnly::getClass());
    // One overload takes no argument and makes an empty map, the other takes an iterable and fills
    // the map from it. The closures capture the types by value because they outlive this call.
    instantiation.set_factory_unsafe(merge_overloads(
        instantiation.name(),
        make_closure([keys, values] { return Any(adopt(new object_value_hash_map(keys, values))); }),
        make_closure([keys, values](I_Iterable_Generic const& source) { return filled_map(keys, values, source); })));
    return {};
}

/// A copy of `self` with the pairs of `other`, which win.
Result<HashMap_Generic> add(HashMap_Generic const& self, I_Map_Generic const& other)
{
    // All changes go to the clone, so self stays as it was even when a later pair is refused. {1:
    // "a", 2: "b"} plus {2: "c", 3: "d"} gives {1: "a", 2: "c", 3: "d"}.
    HashMap_Generic const sum = self.clone();
    Type const keys = self.keysType();
    Type const values = self.valuesType();
    I_Sequence_Generic const otherKeys = ZELK_TRY(other.keys());
    int64_t const count = otherKeys.length().unwrap_or(0).value();
    for (int64_t index = 0; index < count; ++index) {
        Any const key = ZELK_TRY(otherKeys.at(index));
        if (!keys.matches(key))
            return Error(String("An invalid key: {}.").arg(key));
        // The value is looked up by its key in a second step, and an Error from that lookup ends
        // the addition.
        Any const value = ZELK_TRY(other.get(key));
        if (!values.matches(value))
            return Error(String("An invalid value: {}.").arg(value));
        map_of(sum).set(key, value);
    }
    return sum;
}

} // namespace

// Describes the class and binds its methods and properties, mostly through small lambdas that
// forward to the handle or its storage. The body of __init__ is empty because it only supplies the
// signature and the documentation; maps are built by the factories that hash_map_validator
// installs.
Generic<HashMap_Generic> const& HashMap_Generic::getClass()
{
    return describe_once<HashMap_Generic>([](class_builder& type) {
        type.name("HashMap<K, V>")
            .default_parameters<I_Immutable, Any>()
            .finalized()
            .extends<I_Cloneable, I_MutableMap_Generic>()
            .instantiates<I_MutableMap_Generic>()
            .validator(hash_map_validator)
            .doc("A hash table that maps immutable keys to values.")
            .example_cpp("HashMap<Integer, Integer> const squares{{2, 4}, {3, 9}};")
            .example_js("const squares = new zelk.HashMap( zelk.Integer, zelk.Integer )( [[2, 4], [3, 9]] )")
            .example_py("squares = zelk.HashMap[zelk.Integer, zelk.Integer]([[2, 4]])")
            .override_methods<I_Cloneable>(method(I_Cloneable::$clone, &HashMap_Generic::clone)
                                               .doc("Creates a new map that shares child objects."),
                                           method(I_Cloneable::$deepClone, &HashMap_Generic::deepClone)
                                               .doc("Creates a new map by deep copying of the source map."))
            .override_methods<I_Map_Generic>(
                method(
                    I_Map_Generic::$contains,
                    +[](HashMap_Generic const& self, I_Immutable const& key) { return map_of(self).contains(key); })
                    .doc("Returns TRUE if the map contains a pair with the key."),
                method(
                    I_Map_Generic::$get, +[](HashMap_Generic const& self, I_Immutable const& key,
                                             Any const& fallback) { return map_of(self).get(key, fallback); })
                    .defaults(Any())
                    .doc("Returns the value of the key, or the default value if there is none."))
            .override_methods<I_MutableMap_Generic>(
                method(
                    I_MutableMap_Generic::$clear, +[](HashMap_Generic const& self) { return self.clear(); })
                    .doc("Removes all pairs from the map."),
                method(
                    I_MutableMap_Generic::$extend,
                    +[](I_MutableMap_Generic const& self, I_Map<I_Immutable, Any> const& other) {
                        return self.extend(other);
                    })
                    .doc("Inserts or updates the pairs of another map."),
                method(
                    I_MutableMap_Generic::$remove,
                    +[](HashMap_Generic const& self, I_Immutable const& key) { return map_of(self).remove(key); })
                    .doc("Removes the pair of the key from the map. Returns its value if there was one."),
                method(I_MutableMap_Generic::$set, &HashMap_Generic::set).doc("Inserts or updates a pair in the map."))
            .methods(method(Any::$__add__, add),
                     method(
                         Any::$__init__, [](Option<I_Iterable_Generic> const&) {}, "source")
                         .independent()
                         .defaults(None())
                         .doc("Creates an empty map, or one of the pairs of the source.")
                         .example_cpp("HashMap<Integer, String> const names{{1, \"one\"}};")
                         .example_js("new zelk.HashMap( zelk.Integer, zelk.String )( [[1, 'one']] )")
                         .example_py("zelk.HashMap[zelk.Integer, zelk.String]([[1, 'one']])"),
                     method($swap, &HashMap_Generic::swap, "( self, other: HashMap<@K, @V> )")
                         .doc("Swaps elements of two hash-maps."))
            .override_properties<I_Map_Generic>(
                property(
                    I_Map_Generic::$$__isEmpty__, +[](HashMap_Generic const& self) { return self.empty(); })
                    .doc("TRUE if the map holds no pairs."),
                property(
                    I_Map_Generic::$$keys, +[](HashMap_Generic const& self) { return self.keys(); })
                    .doc("All keys of the map."),
                property(
                    I_Map_Generic::$$keysType, +[](HashMap_Generic const& self) { return self.keysType(); })
                    .doc("Type-mask for keys."),
                property(
                    I_Map_Generic::$$__length__,
                    +[](HashMap_Generic const& self) { return static_cast<int64_t>(self.size()); })
                    .doc("Count of pairs in the map."),
                property(
                    I_Map_Generic::$$values, +[](HashMap_Generic const& self) { return self.values(); })
                    .doc("All values of the map."),
                property(
                    I_Map_Generic::$$valuesType, +[](HashMap_Generic const& self) { return self.valuesType(); })
                    .doc("Type-mask for values."));
    });
}

Any HashMap_Generic::create(Type const& keysType, Type const& valuesType)
{
    return adopt(new object_value_hash_map(keysType, valuesType));
}

// The types asked are those of the stored map and not those of the handle, so a call through a
// wider handle is still held to them. When both arguments are wrong, the Error names the key.
Result<None> HashMap_Generic::set(I_Immutable const& key, Any const& value) const
{
    auto& map = map_of(*this);
    if (!map.keys_type().matches(key))
        return Error(String("An invalid key: {}.").arg(key));
    if (!map.values_type().matches(value))
        return Error(String("An invalid value: {}.").arg(value));
    // The frozen state is judged from the outcome of the storage's own set, not by a test
    // beforehand; that lets a change that changes nothing pass on a frozen map.
    return done_unless_frozen(map.set(key, value));
}

HashMap_Generic HashMap_Generic::clone() const
{
    return map_of(*this).copy();
}

Result<HashMap_Generic> HashMap_Generic::deepClone() const
{
    return map_of(*this).deepcopy();
}

Result<None> HashMap_Generic::swap(HashMap_Generic const& other) const
{
    // The types must be equal, since pairs move both ways. HashMap<Integer, String> and
    // HashMap<Integer, Any> are refused although the first one's pairs would fit the second.
    if (keysType() != other.keysType() || valuesType() != other.valuesType())
        return Error(String("Types mismatch."));
    return swapChecked(other);
}

std::vector<std::pair<I_Immutable, Any>> HashMap_Generic::copyPairs() const
{
    std::vector<std::pair<I_Immutable, Any>> pairs;
    // The moves take from the copied list and not from the map. The unchecked cast relies on the
    // rule that only immutable keys are ever stored.
    for (auto& [key, value] : map_of(*this).copy_and_load_pairs())
        pairs.emplace_back(unchecked_cast<I_Immutable>(std::move(key)), std::move(value));
    return pairs;
}

Result<None> HashMap_Generic::extendChecked(I_Map_Generic const& other) const
{
    // Another hash map needs no staging. Its pairs are copied out in full before extend runs, so a
    // map can even be extended by itself.
    if (auto const* source = object_if<object_value_hash_map>(other))
        return done_unless_frozen(map_of(*this).extend(source->copy_pairs_unsafe()));
    // The staging map has no types of its own and the test below accepts every pair, as the caller
    // vouches for them. Extending {1: "a"} by [[1, "b"], [1, "c"], [2, "d"]] stages 1 with "b" and
    // 2 with "d", and both then go into the map in one step.
    Any const staging = adopt(new object_value_hash_map);
    ZELK_TRY(gather_pairs(other, map_of(staging), [](Any const&, Any const&) { return Result<None>(); }));
    return done_unless_frozen(map_of(*this).extend(map_of(staging).take_items_unsafe()));
}

Result<None> HashMap_Generic::swapChecked(HashMap_Generic const& other) const
{
    return done_unless_frozen(map_of(*this).swap(map_of(other)));
}

// The pairs enter the new storage as they are: nothing here tests them against the new types, so
// the caller must know that they fit. This map keeps its own pairs.
HashMap_Generic HashMap_Generic::toHashMapChecked(Type const& keysType, Type const& valuesType) const
{
    return adopt<HashMap_Generic>(new object_value_hash_map(keysType, valuesType, map_of(*this).copy_pairs_unsafe()));
}

void HashMap_Generic::replaceUnsafe(std::initializer_list<std::pair<I_Immutable const, Any>> pairs) const
{
    Any const staging = adopt(new object_value_hash_map);
    auto& staged = map_of(staging);
    staged.reserve_unsafe(pairs.size());
    for (auto const& [key, value] : pairs) {
        // The first pair of a repeated key is kept, the same rule as in gather_pairs.
        if (!staged.contains(key))
            staged.set(key, value);
    }
    // The old pairs are replaced and not merged, so an empty list empties the map. The items can
    // be taken out of the staging map because it is local and ends here.
    map_of(*this).replace_unsafe(staged.take_items_unsafe());
}

// Expects at least two arguments, the key type and then the value type. A HashMap<Integer, String>
// does not fit HashMap<Integer, Any>, although each of its values is an Any.
bool internal::pairs_fit_equally(Any const& map, type_arguments arguments)
{
    auto const& storage = map_of(map);
    return storage.keys_type() == *arguments[0] && storage.values_type() == *arguments[1];
}

} // namespace zelk
