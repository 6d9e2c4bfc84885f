/*
 * Implements the hash set handle over object_value_hash_set, which holds the items and their type
 * and is reached through set_of. hash_set_validator vets the element type of an instantiation and
 * installs the factories for an empty set and for one that filled_set builds. The operators unite
 * and subtract work on a clone, so their left operand stays unchanged. Element types are tested in
 * filled_set, unite and swap, whereas insertChecked and swapChecked look only at the frozen state
 * and count on their caller for the types.
 */
#include "zelk/collections/HashSet.h"

#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/elements.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_hash_set.h"
#include "zelk/objects/object_value_multimethod.h"

namespace zelk {

using namespace internal;

namespace {

// The reference leads to the shared storage, so even a const handle can change the set through it.
// The argument has to be a hash set.
object_value_hash_set& set_of(Any const& set)
{
    return object_as<object_value_hash_set>(set);
}

// Builds a typed set from an iterable and answers the set or the Error that ended the walk; a set
// filled in part is dropped.
Any filled_set(Type const& elements, I_Iterable_Generic const& source)
{
    Any set = adopt(new object_value_hash_set(elements));
    ZELK_TRY(for_each_element(source, Any::getType(), [&](Any const& item) -> Result<None> {
        if (!elements.matches(item))
            return Error(String("[HashSet<{}>] The item type is incompatible: {}.").arg(elements.name(), item));
        // Whether the item was new does not matter here, so repeats simply fall away: [2, 3, 2]
        // gives a set of 2 and 3.
        set_of(set).insert(item);
        return {};
    }));
    return set;
}

// Does for a set what hash_map_validator does for a map, with a single type argument. An Error
// leaves before the parent or the factories are touched.
Result<None> hash_set_validator(Class_Generic const& type)
{
    auto& instantiation = object_as<object_value_class>(type);
    auto const& parameters = instantiation.parameter_values();
    // Without an element type there is nothing to vet and no factory to build.
    if (parameters.empty())
        return {};
    Type const elements = unchecked_cast<Type>(parameters[0]);
    // A type variable is let through because its element type is not chosen yet; a concrete type
    // has to conform to I_Immutable.
    if (!elements.isTypeVariable() && !elements.conformsTo(I_Immutable::getClass()))
        return Error(String("[{}] Only immutables objects must be used as elements.").arg(instantiation.name()));
    // A set of runtime-only elements becomes runtime-only itself.
    if (elements.conformsTo(I_RuntimeOnly::getClass()))
        instantiation.add_parent_unsafe(I_RuntimeOnly::getClass());
    // The overload without an argument makes an empty set and the other fills one from an
    // iterable. Both capture the element type by value, as they are called long after this
    // function has returned.
    instantiation.set_factory_unsafe(merge_overloads(
        instantiation.name(), make_closure([elements] { return Any(adopt(new object_value_hash_set(elements))); }),
        make_closure([elements](I_Iterable_Generic const& source) { return filled_set(elements, source); })));
    return {};
}

/// A copy of `self` with the items of `other`, which must be of its element type.
Result<HashSet_Generic> unite(HashSet_Generic const& self, I_Iterable_Generic const& other)
{
    // Items go into the clone, so a refused item leaves self as it was. {1, 2} plus [2, 3] gives
    // {1, 2, 3}.
    HashSet_Generic const sum = self.clone();
    Type const elements = set_of(self).keys_type();
    ZELK_TRY(for_each_element(other, Any::getType(), [&](Any const& item) -> Result<None> {
        if (!elements.matches(item))
            return Error(String("An invalid object: {}.").arg(item));
        // The cast supplies the immutable handle to insert. An item that passes the type test but
        // is not immutable is left out without an Error.
        if (auto const element = I_Immutable::cast(item))
            set_of(sum).insert(element);
        return {};
    }));
    return sum;
}

/// A copy of `self` without the items of `other`, of whatever type they are.
Result<HashSet_Generic> subtract(HashSet_Generic const& self, I_Iterable_Generic const& other)
{
    // The walk reads other while the removals touch only the clone, so a set can be subtracted
    // from itself.
    HashSet_Generic const difference = self.clone();
    ZELK_TRY(for_each_element(other, Any::getType(), [&](Any const& item) -> Result<None> {
        // No type test is needed, as an item of a foreign type cannot be in the set. {1, 2, 3}
        // minus [3, "x"] gives {1, 2}, and an item that is not immutable is passed over.
        if (auto const element = I_Immutable::cast(item))
            set_of(difference).remove(element);
        return {};
    }));
    return difference;
}

} // namespace

// Describes the class and binds its operations to the handle or its storage. The __init__ entry
// has an empty body, as it only carries the signature, the default and the documentation; the
// factories from hash_set_validator build the sets.
Generic<HashSet_Generic> const& HashSet_Generic::getClass()
{
    return describe_once<HashSet_Generic>([](class_builder& type) {
        type.name("HashSet<T>")
            .default_parameters<I_Immutable>()
            .finalized()
            .extends<I_Cloneable, I_MutableSet_Generic>()
            .instantiates<I_MutableSet_Generic>()
            .validator(hash_set_validator)
            .doc("A collection that contains no duplicate elements and implemented via hash-table.")
            .example_cpp("HashSet<Integer> const primes{2, 3, 5};")
            .example_js("const primes = new zelk.HashSet( zelk.Integer )( [2, 3, 5] )")
            .example_py("primes = zelk.HashSet[zelk.Integer]([2, 3, 5])")
            .override_methods<I_Cloneable>(
                method(I_Cloneable::$deepClone, &HashSet_Generic::deepClone)
                    .doc("Creates new hash-set via deep copying of the source set."),
                method(I_Cloneable::$clone, &HashSet_Generic::clone).doc("Creates new hash-set, shares child objects."))
            .override_methods<I_Iterable_Generic>(method(
                I_Iterable_Generic::$iter, +[](HashSet_Generic const& self) { return self.iter(); }))
            .override_methods<I_MutableSet_Generic>(
                method(
                    I_MutableSet_Generic::$clear, +[](HashSet_Generic const& self) { return self.clear(); })
                    .doc("Clears the hash-set."),
                method(
                    I_MutableSet_Generic::$extend,
                    +[](HashSet_Generic const& self, I_Iterable_Generic const& items) { return self.extend(items); })
                    .doc("Inserts objects in the hash-set."),
                method(
                    I_MutableSet_Generic::$insert,
                    +[](HashSet_Generic const& self, Any const& item) {
                        // The qualified name fixes the interface's own insert, which takes an Any,
                        // as the function that runs.
                        return self.I_MutableSet_Generic::insert(item);
                    })
                    .doc("Inserts object in the hash-set."),
                method(
                    I_MutableSet_Generic::$remove,
                    +[](HashSet_Generic const& self, I_Immutable const& item) { return self.remove(item); })
                    .doc("Removes object from the hash-set."))
            .override_methods<I_Set_Generic>(
                method(
                    I_Set_Generic::$contains,
                    +[](HashSet_Generic const& self, I_Immutable const& item) { return set_of(self).contains(item); })
                    .doc("Returns TRUE if the hash-set contains an object."))
            .methods(method(Any::$__add__, unite),
                     method(
                         Any::$__init__, [](Option<I_Iterable_Generic> const&) {}, "source")
                         .independent()
                         .defaults(None())
                         .doc("Creates an empty hash-set or hash-set from a passed items."),
                     method(Any::$__sub__, subtract),
                     method($swap, &HashSet_Generic::swap, "( self, other: HashSet<@T> )")
                         .doc("Swaps elements of two hash-sets."))
            .override_properties<I_Set_Generic>(
                property(
                    I_Set_Generic::$$__length__,
                    +[](HashSet_Generic const& self) { return static_cast<int64_t>(set_of(self).length()); })
                    .doc("Count of elements in the hash-set."),
                property(
                    I_Set_Generic::$$__isEmpty__, +[](HashSet_Generic const& self) { return set_of(self).is_empty(); })
                    .doc("TRUE if the hash-set is empty."));
    });
}

// The element type is taken as given, without the test for immutability that hash_set_validator
// makes.
Any HashSet_Generic::create(Type const& elementsType)
{
    return adopt(new object_value_hash_set(elementsType));
}

HashSet_Generic HashSet_Generic::clone() const
{
    return set_of(*this).copy();
}

Result<HashSet_Generic> HashSet_Generic::deepClone() const
{
    return set_of(*this).deepcopy();
}

Result<None> HashSet_Generic::swap(HashSet_Generic const& other) const
{
    // Only equal element types may swap, because items move in both directions: a HashSet<Integer>
    // and a HashSet<I_Immutable> are refused, though integers would fit the second.
    if (set_of(*this).keys_type() != set_of(other).keys_type())
        return Error(String("Elements types mismatch."));
    return swapChecked(other);
}

std::vector<I_Immutable> HashSet_Generic::copyItems() const
{
    std::vector<I_Immutable> items;
    // The items are moved out of the list that to_list returns. The unchecked cast relies on the
    // set holding nothing but immutable items.
    for (Any& item : set_of(*this).to_list())
        items.push_back(unchecked_cast<I_Immutable>(std::move(item)));
    return items;
}

Result<Boolean> HashSet_Generic::insertChecked(I_Immutable const& item) const
{
    auto& set = set_of(*this);
    // A frozen set answers with an Error even for an item that it already holds, where an unfrozen
    // set would answer false.
    if (set.is_frozen())
        return Error::frozen();
    return set.insert(item);
}

Result<None> HashSet_Generic::swapChecked(HashSet_Generic const& other) const
{
    auto& set = set_of(*this);
    auto& peer = set_of(other);
    // A swap changes both sets, so one frozen side is enough to refuse it, and neither has been
    // changed at that point.
    if (set.is_frozen() || peer.is_frozen())
        return Error::frozen();
    set.swap(peer);
    return {};
}

// Expects the element type as the first argument and compares for equality, so a HashSet<Integer>
// does not fit HashSet<I_Immutable>.
bool internal::elements_fit_equally(Any const& set, type_arguments arguments)
{
    return set_of(set).keys_type() == *arguments[0];
}

} // namespace zelk
