/*
 * Changes a mutable set through any handle that refers to one. Each member first asks whether the
 * object is the built-in hash set and, if so, works on it directly; otherwise it calls the method
 * of the same name through the object's class. The class description leaves `clear`, `insert` and
 * `remove` abstract and builds a default `extend` on `insert`, so a class may leave `extend` out.
 */
#include "zelk/collections/I_MutableSet.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/elements.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_hash_set.h"

namespace zelk {

using namespace internal;

namespace {

/// `item` as an element of the set, or None.
Option<I_Immutable> element_for(object_value_hash_set const& set, Any const& item)
{
    return set.keys_type().matches(item) ? I_Immutable::cast(item) : Option<I_Immutable>();
}

// Elements go in one at a time, so a failure at the third of five items leaves the first two
// inserted. The hash set does not come this way.
Result<None> default_extend(I_MutableSet_Generic const& self, I_Iterable<I_Immutable> const& items)
{
    return for_each_element(items, I_Immutable::getType(), [&](Any const& item) -> Result<None> {
        ZELK_TRY(self.insert(item));
        return {};
    });
}

} // namespace

Generic<I_MutableSet_Generic> const& I_MutableSet_Generic::getClass()
{
    return describe_once<I_MutableSet_Generic>([](class_builder& type) {
        type.name("I_MutableSet<T>")
            .abstract()
            .default_parameters<I_Immutable>()
            .doc("Base class for mutable sets. For example, 'HashSet' class.")
            .extends<I_Set_Generic>()
            .instantiates<I_Set_Generic>()
            .methods(method($extend, default_extend, "( self: @Self, items: I_Iterable<@T> )")
                         .doc("Inserts objects in the set.")
                         .importance(SECONDARY_IMPORTANCE))
            .methods_abstract(
                abstract_method($clear, "( self: @Self )").doc("Clears the set."),
                abstract_method($insert, "( self: @Self, obj: @T ) -> Boolean").doc("Inserts object in the set."),
                abstract_method($remove, "( self: @Self, obj: @T ) -> Boolean").doc("Removes object from the set."));
    });
}

Result<Boolean> I_MutableSet_Generic::insert(Any const& item) const
{
    auto* set = object_if<object_value_hash_set>(*this);
    if (!set)
        return call_interface_method($insert, *this, item);
    auto const element = element_for(*set, item);
    if (!element)
        return Error(String("[HashSet<{}>::insert] An invalid object: {}.").arg(set->keys_type().name(), item));
    if (set->is_frozen())
        return Error::frozen();
    return set->insert(element);
}

Result<Boolean> I_MutableSet_Generic::remove(Any const& item) const
{
    auto* set = object_if<object_value_hash_set>(*this);
    if (!set)
        return call_interface_method($remove, *this, item);
    // The item is not matched against the key type here. One that is not even immutable cannot be
    // an element, so the answer is false, for a frozen set too.
    auto const element = I_Immutable::cast(item);
    if (element && set->is_frozen())
        return Error::frozen();
    return element && set->remove(element);
}

Result<None> I_MutableSet_Generic::extend(I_Iterable_Generic const& items) const
{
    auto* set = object_if<object_value_hash_set>(*this);
    if (!set)
        return call_interface_method($extend, *this, items);

    // Items are checked and gathered here before the set is touched, so a bad fourth item leaves
    // it as it was. `staging` owns the object that `staged` refers to and must outlive it.
    Any const staging = adopt(new object_value_hash_set);
    auto& staged = object_as<object_value_hash_set>(staging);
    ZELK_TRY(for_each_element(items, Any::getType(), [&](Any const& item) -> Result<None> {
        auto const element = element_for(*set, item);
        if (!element)
            return Error(String("[HashSet::extend] An invalid object: {}.").arg(item));
        staged.insert(element);
        return {};
    }));
    // Reached once all items have passed, so a bad item is reported ahead of a frozen set.
    return done_unless_frozen(set->extend(staged.take_items_unsafe()));
}

Result<None> I_MutableSet_Generic::clear() const
{
    auto* set = object_if<object_value_hash_set>(*this);
    return set ? done_unless_frozen(set->clear()) : call_interface_method($clear, *this);
}

} // namespace zelk
