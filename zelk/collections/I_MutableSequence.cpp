/*
 * Changes sequences through one interface: built-in lists directly, boxed native values through
 * their own operations, and other objects through their methods. Extending, removing all matches,
 * removing by a predicate and swapping have defaults written in terms of the simpler operations
 * that a class must supply. An item that is to enter a list is first tested against the list's
 * element type, and a frozen list answers an Error.
 */
#include "zelk/collections/I_MutableSequence.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/elements.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_list.h"

namespace zelk {

using namespace internal;

namespace {

/// A boxed native value has its own operations for the seven members that a class must implement.
object_value_boxed_base* box_of(Any const& self)
{
    // Null when `self` is no box. The four members with a default have no branch for boxes: a
    // boxed value goes through the method, and the default comes back to the members that do have
    // one.
    return object_if<object_value_boxed_base>(self);
}

Result<None> default_extend(I_MutableSequence_Generic const& self, I_Iterable_Generic const& items)
{
    // Items go in one at a time, so after an Error the earlier ones stay. The loop asks only for
    // the items' own type; whether they suit the sequence is for `append` to say.
    return for_each_element(items, items.elementsType(), [&](Any const& item) { return self.append(item); });
}

Result<Integer> default_remove_all(I_MutableSequence_Generic const& self, Any const& item)
{
    int64_t removed = 0;
    for (;; ++removed) {
        // The loop ends only when `removeOne` answers false, so an implementation must do so once
        // no instance is left. For [5, 3, 5] and the item 5 the answers are true, true and false,
        // which gives 2. An Error on the way loses the count, but what was removed stays removed.
        if (!ZELK_TRY(self.removeOne(item)).value())
            return removed;
    }
}

Result<Integer> default_remove_if(I_MutableSequence_Generic const& self, I_Callable<Boolean> const& filter)
{
    int64_t const length = ZELK_TRY(self.length()).value();
    int64_t removed = 0;
    // From the end, so that the indexes still to come stay valid.
    for (int64_t left = length; left > 0; --left) {
        // For [1, 2, 3, 4] and a filter for even numbers, index 3 goes first and then index 1,
        // which leaves [1, 3] and answers 2. Going forward, removing index 1 would move the 3 into
        // its place and the next step would skip it.
        Any const item = ZELK_TRY(self.at(left - 1));
        // When the filter fails, the walk stops with its Error, and the elements removed so far
        // are not put back.
        if (ZELK_TRY(filter(item)).value()) {
            ZELK_TRY(self.removeAt(left - 1));
            ++removed;
        }
    }
    return removed;
}

Result<None> default_swap_items_at(I_MutableSequence_Generic const& self, int64_t index1, int64_t index2)
{
    // Equal indexes are answered before anything is read, so they are not checked against the
    // length.
    if (index1 == index2)
        return {};
    // Both items are read before either is written: an index that cannot be read fails with the
    // sequence unchanged, and `first` is still at hand after its place has been overwritten. If
    // the second write fails, the first one stays.
    Any const first = ZELK_TRY(self.at(index1));
    Any const second = ZELK_TRY(self.at(index2));
    ZELK_TRY(self.set(index1, second));
    return self.set(index2, first);
}

} // namespace

Generic<I_MutableSequence_Generic> const& I_MutableSequence_Generic::getClass()
{
    return describe_once<I_MutableSequence_Generic>([](class_builder& type) {
        type.name("I_MutableSequence<T>")
            .abstract()
            .default_parameters<Any>()
            .doc("Base class for mutable sequences. For example, for 'List' class.")
            .extends<I_Sequence_Generic>()
            .instantiates<I_Sequence_Generic>()
            .methods(
                method($extend, default_extend, "( self, items: I_Iterable<@T> ) -> Error?")
                    .doc("Appends items to the tail of the sequence.")
                    .importance(SECONDARY_IMPORTANCE),
                method($removeAll, default_remove_all, "( self, obj: @T ) -> Integer")
                    .doc("Removes all instances of the object and returns the count of removed elements.")
                    .importance(SECONDARY_IMPORTANCE),
                method($removeIf, default_remove_if, "( self, filter: I_Callable<Boolean> ) -> Integer")
                    .doc("Removes all elements that match the predicate and returns the count of removed elements.")
                    .importance(SECONDARY_IMPORTANCE),
                method($swapItemsAt, default_swap_items_at, "( self, index1: Integer, index2: Integer ) -> Error?")
                    .doc("Swaps two elements at specified positions.")
                    .importance(SECONDARY_IMPORTANCE))
            .methods_abstract(abstract_method($append, "( self, obj: @T ) -> Error?")
                                  .doc("Appends an object to the sequence.")
                                  .importance(PRIMARY_IMPORTANCE),
                              abstract_method($appendAt, "( self, index: Integer, obj: @T ) -> Error?")
                                  .doc("Inserts object at a specified position.")
                                  .importance(PRIMARY_IMPORTANCE),
                              abstract_method($clear, "( self: @Self ) -> Error?")
                                  .doc("Removes all elements from the sequence.")
                                  .importance(PRIMARY_IMPORTANCE),
                              abstract_method($pop, "( self, index: Integer = -1 ) -> @T")
                                  .defaults(-1)
                                  .doc("Retrieves object from the sequence by index and also removes it.")
                                  .importance(PRIMARY_IMPORTANCE),
                              abstract_method($removeAt, "( self, index: Integer, count: Integer = 1 ) -> Error?")
                                  .defaults(1)
                                  .doc("Removes element(s) from the sequence by index.")
                                  .importance(PRIMARY_IMPORTANCE),
                              abstract_method($removeOne, "( self, obj: @T ) -> Boolean")
                                  .doc("Removes a first instance of the object.")
                                  .importance(SECONDARY_IMPORTANCE),
                              abstract_method($set, "( self, index: Integer, obj: @T ) -> Error?")
                                  .doc("Replaces element in the sequence.")
                                  .importance(SECONDARY_IMPORTANCE));
    });
}

Result<None> I_MutableSequence_Generic::append(Any const& item) const
{
    auto* list = object_if<object_value_list>(*this);
    if (!list)
        return box_of(*this) ? box_answer(*box_of(*this), &object_value_boxed_base::append_item, item)
                             : call_interface_method($append, *this, item);
    // The type is tested before the frozen state: appending a `String` to a frozen list of
    // `Integer` gives the Error about the object, not the one about freezing.
    ZELK_TRY(check_element(list->elements_type(), item, "[List<{}>::append] An invalid object {}."));
    return done_unless_frozen(list->append(item));
}

Result<None> I_MutableSequence_Generic::appendAt(int64_t index, Any const& item) const
{
    auto* list = object_if<object_value_list>(*this);
    if (!list)
        return box_of(*this) ? box_answer(*box_of(*this), &object_value_boxed_base::append_item_at, index, item)
                             : call_interface_method($appendAt, *this, index, item);
    ZELK_TRY(check_element(list->elements_type(), item, "[List<{}>::appendAt] An invalid object."));
    return done_unless_frozen(list->append_at(index, item));
}

Result<None> I_MutableSequence_Generic::extend(I_Iterable_Generic const& items) const
{
    auto* list = object_if<object_value_list>(*this);
    if (!list)
        return call_interface_method($extend, *this, items);

    Type const type = list->elements_type();
    // Items are collected here and handed over together, so one bad item leaves the list
    // untouched. It also lets a list be extended by itself, as reading is over before the list
    // grows: [1, 2] becomes [1, 2, 1, 2].
    any_vector checked;
    // The elements are asked for as `Any`, so that a wrong type is refused below, with a message
    // that shows the item.
    ZELK_TRY(for_each_element(items, Any::getType(), [&](Any const& item) -> Result<None> {
        if (!type.matches(item))
            return Error(String("[List::extend] The object's type isn't match to list: {}.").arg(item));
        checked.push_back(item);
        return {};
    }));
    // The vector is moved into the list and must not be used after this.
    return done_unless_frozen(list->extend(std::move(checked)));
}

Result<None> I_MutableSequence_Generic::set(int64_t index, Any const& item) const
{
    auto* list = object_if<object_value_list>(*this);
    if (!list)
        return box_of(*this) ? box_answer(*box_of(*this), &object_value_boxed_base::set_item_at, index, item)
                             : call_interface_method($set, *this, index, item);
    ZELK_TRY(check_element(list->elements_type(), item, "[List<{}>::set] An invalid object: {}."));
    // The list answers with a Result of its own, which goes out unchanged, where `append` has to
    // turn the list's answer into one.
    return list->set(index, item);
}

Result<None> I_MutableSequence_Generic::swapItemsAt(int64_t index1, int64_t index2) const
{
    auto* list = object_if<object_value_list>(*this);
    // No type test is needed, since both items are already in the list.
    return list ? list->swap_items_at(index1, index2) : call_interface_method($swapItemsAt, *this, index1, index2);
}

Result<None> I_MutableSequence_Generic::clear() const
{
    if (auto* list = object_if<object_value_list>(*this))
        return done_unless_frozen(list->clear());
    return box_of(*this) ? box_answer(*box_of(*this), &object_value_boxed_base::clear_items)
                         : call_interface_method($clear, *this);
}

Result<Any> I_MutableSequence_Generic::pop(int64_t index) const
{
    auto* list = object_if<object_value_list>(*this);
    if (!list)
        return box_of(*this) ? box_answer(*box_of(*this), &object_value_boxed_base::pop_item_at, index)
                             : call_interface_method($pop, *this, index);
    // What the list's `pop` answers is passed on as the item, so the frozen state has to be asked
    // for beforehand.
    if (list->is_frozen())
        return Error::frozen();
    return list->pop(index);
}

Result<None> I_MutableSequence_Generic::removeAt(int64_t index, int64_t count) const
{
    // The list's own Result goes out as it is, so refusing a bad index or count is left to the
    // list.
    if (auto* list = object_if<object_value_list>(*this))
        return list->remove_at(index, count);
    return box_of(*this) ? box_answer(*box_of(*this), &object_value_boxed_base::remove_items_at, index, count)
                         : call_interface_method($removeAt, *this, index, count);
}

Result<Boolean> I_MutableSequence_Generic::removeOne(Any const& item) const
{
    auto* list = object_if<object_value_list>(*this);
    if (!list)
        return box_of(*this) ? box_answer(*box_of(*this), &object_value_boxed_base::remove_one_item, item)
                             : call_interface_method($removeOne, *this, item);
    // A frozen list answers an Error even when the item is not in it, so false can only mean that
    // nothing was found.
    if (list->is_frozen())
        return Error::frozen();
    // The item's type is not tested, as nothing is stored: an item of a foreign type goes to the
    // search like any other.
    return list->remove_one(item);
}

Result<Integer> I_MutableSequence_Generic::removeAll(Any const& item) const
{
    auto* list = object_if<object_value_list>(*this);
    if (!list)
        return call_interface_method($removeAll, *this, item);
    // Asked before the search, so a count of 0 means that there was no match, not that the list
    // refused.
    if (list->is_frozen())
        return Error::frozen();
    return list->remove_all(item);
}

Result<Integer> I_MutableSequence_Generic::removeIf(I_Callable<Boolean> const& filter) const
{
    auto* list = object_if<object_value_list>(*this);
    // The default that serves other objects visits elements from the last to the first, while a
    // list uses its own `remove_if`. A filter that keeps state should therefore not count on one
    // order.
    return list ? list->remove_if(filter) : call_interface_method($removeIf, *this, filter);
}

} // namespace zelk
