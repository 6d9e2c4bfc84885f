// The class "List<T>" and its script members. Each member works on the raw list of `self`: the built-in list itself,
// or the one in the field "_items" of an instance of a class derived from List.

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/collections/elements.h"
#include "zelk/collections/list_classes.h"
#include "zelk/core/Error.h"
#include "zelk/modules/class_of.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_list.h"

#include <algorithm>

namespace zelk {

using namespace internal;

namespace {

// Null is an ordinary answer, for an object without a raw list, and the callers differ in what
// they make of it: an Error in most members, the fallback in at_or(), an empty list in is_empty()
// and length_of(). The pointer owns nothing and counts on `self` to keep the list.
object_value_list* raw_list_of(Any const& self)
{
    Any const items = raw_list_value(self);
    return object_of(items) ? &object_as<object_value_list>(items) : nullptr;
}

/// The Error of a member that finds no raw list, or an item of another type: `message` names the class of `self`.
Error invalid(Any const& self, char const* message)
{
    return Error(String(message).arg(class_of(self).name()));
}

/// Runs `body` on the raw list of `self`, or answers the Error of `refusal`.
template <class Body>
auto on_raw_list(Any const& self, char const* refusal, Body const& body) -> decltype(body(*raw_list_of(self)))
{
    auto* list = raw_list_of(self);
    // The Error is converted to whatever `body` returns. That is why many lambdas below spell out
    // a Result as their return type: left to itself, one that returns an index would make this
    // function return a plain number, with no room for the refusal.
    if (!list)
        return invalid(self, refusal);
    return body(*list);
}

/// The strict check of the script members.
Result<None> check_item(Any const& self, object_value_list const& list, Any const& item, char const* refusal)
{
    // Only tests: `item` is const and is never coerced, so append(), append_at() and set() refuse
    // items that extend() might have converted. `refusal` needs one placeholder, for the class
    // name.
    return list.elements_type().matches(item) ? Result<None>() : Result<None>(invalid(self, refusal));
}

namespace body {

// Bound to both "clone" and "collect" in the description below, so collecting a list gives a new
// list and not the same one. add() depends on that.
Result<List_Generic> copy_of(List_Generic const& self)
{
    return on_raw_list(self, "[{}::copy] An invalid object.",
                       [](object_value_list& list) -> Result<List_Generic> { return list.copy(); });
}

Result<List_Generic> deep_copy_of(List_Generic const& self)
{
    return on_raw_list(self, "[{}::deepClone] An invalid object.",
                       [](object_value_list& list) { return list.deepcopy(); });
}

Result<List_Generic> reversed_copy_of(List_Generic const& self)
{
    return on_raw_list(self, "[{}::collectReversed] An invalid object.",
                       [](object_value_list& list) -> Result<List_Generic> {
                           // The reversal works on a copied vector, so the list keeps its own
                           // order: [1, 2, 3] stays, and a new [3, 2, 1] of the same element type
                           // is returned.
                           any_vector items = list.copy_items_unsafe();
                           std::ranges::reverse(items);
                           return unchecked_cast<List_Generic>(make_list_of(std::move(items), list.elements_type()));
                       });
}

Result<None> append(List_Generic const& self, Any const& item)
{
    return on_raw_list(self, "[{}::append] An invalid object.", [&](object_value_list& list) -> Result<None> {
        // ZELK_TRY leaves the lambda, not the outer function; on_raw_list() then passes the Error
        // on as its own result.
        ZELK_TRY(check_item(self, list, item, "[{}::append] An invalid item."));
        return done_unless_frozen(list.append(item));
    });
}

Result<None> append_at(List_Generic const& self, int64_t index, Any const& item)
{
    return on_raw_list(self, "[{}::appendAt] An invalid object.", [&](object_value_list& list) -> Result<None> {
        // The item is tested before the index is used, so a wrong item is refused whatever the
        // index.
        ZELK_TRY(check_item(self, list, item, "[{}::appendAt] An invalid item."));
        return done_unless_frozen(list.append_at(index, item));
    });
}

Result<None> set(List_Generic const& self, int64_t index, Any const& item)
{
    return on_raw_list(self, "[{}::set] An invalid object.", [&](object_value_list& list) -> Result<None> {
        ZELK_TRY(check_item(self, list, item, "[{}::set] An invalid item."));
        // Not wrapped in done_unless_frozen() as the additions are: setting an item equal to the
        // one there is allowed even in a frozen list, so only the list can tell whether this call
        // is a refusal.
        return list.set(index, item);
    });
}

Result<None> clear(List_Generic const& self)
{
    return on_raw_list(self, "[{}::clear] An invalid object.",
                       [](object_value_list& list) { return done_unless_frozen(list.clear()); });
}

/// All items of `items` or none, each of the element type of `self` or coerced to it.
Result<None> extend(List_Generic const& self, I_Iterable_Generic const& items)
{
    auto* list = raw_list_of(self);
    if (!list)
        return invalid(self, "[{}::extend] An invalid object.");
    Any source = items;
    // A collected list is held by `source` alone, which must therefore outlive the copy into
    // `batch`.
    if (!List_Generic::cast(items))
        source = ZELK_TRY(items.collect());
    auto* sourceList = raw_list_of(source);
    if (!sourceList)
        return Error(String("[{}::extend] An invalid object: {}.").arg(class_of(self).name(), items));

    // Asked of the handle, where append() and its neighbours ask the raw list.
    Type const type = self.elementsType();
    // Coercion writes into the items, so it has to work on a copy; otherwise the source would be
    // changed along with it. The copy also lets a list extend itself.
    any_vector batch = sourceList->copy_and_load_items();
    mask_predicate const predicate = mask_predicate::of(type);
    for (Any& item : batch) {
        // Returning from here is what keeps "all or none": if two items pass and the third neither
        // fits nor converts, the list has not been touched yet and keeps its length. The two items
        // already coerced are dropped with the batch.
        if (!check_or_coerce(item, predicate, type)) {
            return Error(
                String("[{}::extend] An object doesn't match the type-mask: {}.").arg(class_of(self).name(), item));
        }
    }
    // A frozen list is refused only at this point, so a source that can't be collected, or a bad
    // item, is reported first.
    return done_unless_frozen(list->extend(std::move(batch)));
}

/// A new list of the items of `self` and then those of `other`; `self` stays as it is.
Result<List_Generic> add(List_Generic const& self, I_Iterable_Generic const& other)
{
    // collect() copies the raw list, so extend() changes the copy alone: [1, 2] plus [3] gives a
    // new [1, 2, 3] while `self` remains [1, 2]. Items of `other` are coerced to the element type
    // as in extend(), and one that can't be makes the whole sum an Error.
    List_Generic const sum = ZELK_TRY(self.collect());
    ZELK_TRY(extend(sum, other));
    return sum;
}

Any pop(List_Generic const& self, int64_t index)
{
    return on_raw_list(self, "[{}::pop] An invalid object.", [&](object_value_list& list) -> Any {
        // The item itself is the answer, so the frozen state is asked beforehand and its Error is
        // returned in place of an item. The explicit Any gives both branches one type.
        return list.is_frozen() ? Any(Error::frozen()) : list.pop(index);
    });
}

/// A negative count removes to the end.
Result<None> remove_at(List_Generic const& self, int64_t index, int64_t count)
{
    // The cast is what gives a negative count its meaning: -1 becomes 18446744073709551615, more
    // than a list can hold, so everything from `index` on goes. A signed comparison on the way
    // would break this.
    return on_raw_list(self, "[{}::removeAt] An invalid object.",
                       [&](object_value_list& list) { return list.remove_at(index, static_cast<uint64_t>(count)); });
}

Result<Integer> remove_all(List_Generic const& self, Any const& item)
{
    return on_raw_list(self, "[{}::removeAll] An invalid object.", [&](object_value_list& list) -> Result<Integer> {
        // The list answers with a bare count, in which a refusal would look like "nothing
        // removed". Asking first turns it into an Error, even when no item would have matched.
        if (list.is_frozen())
            return Error::frozen();
        return static_cast<int64_t>(list.remove_all(item));
    });
}

Result<Boolean> remove_one(List_Generic const& self, Any const& item)
{
    return on_raw_list(self, "[{}::removeOne] An invalid object.", [&](object_value_list& list) -> Result<Boolean> {
        // Asked first for the same reason: false already means that the item wasn't found.
        if (list.is_frozen())
            return Error::frozen();
        return list.remove_one(item);
    });
}

Result<Integer> remove_if(List_Generic const& self, I_Callable<Boolean> const& filter)
{
    // No frozen test is made here, nor in remove_at() and swap_items_at(): in these three the
    // list's own method answers with a type that can carry an Error, and that answer is passed on
    // unchanged.
    return on_raw_list(self, "[{}::removeIf] An invalid object.",
                       [&](object_value_list& list) { return list.remove_if(filter); });
}

Result<None> swap_items_at(List_Generic const& self, int64_t index1, int64_t index2)
{
    return on_raw_list(self, "[{}::swapItemsAt] An invalid object.",
                       [&](object_value_list& list) { return list.swap_items_at(index1, index2); });
}

/// Exchanges the items of two lists of one element type. A list swapped with itself stays as it is.
Result<None> swap(List_Generic const& self, List_Generic const& other)
{
    auto* list = raw_list_of(self);
    auto* otherList = raw_list_of(other);
    // The message names the class of `self`, even when it is `other` that has no raw list.
    if (!list || !otherList)
        return invalid(self, "[{}::swap] An invalid object.");
    // The types must be equal, not merely compatible, because items travel both ways: integers
    // would fit into a List<Any>, but whatever that list held would land in the List<Integer>. The
    // C++ swapChecked() makes no such comparison for two built-in lists.
    if (list->elements_type() != otherList->elements_type())
        return Error(String("[{}::swap] Elements types mismatch.").arg(class_of(self).name()));
    return done_unless_frozen(list->swap(*otherList));
}

Any at(List_Generic const& self, int64_t index)
{
    return on_raw_list(self, "[{}::at] An invalid object.", [&](object_value_list& list) { return list.at(index); });
}

Any at_or(List_Generic const& self, int64_t index, Any const& fallback)
{
    auto* list = raw_list_of(self);
    // The fallback also covers a missing raw list, so this member has no Error of its own, unlike
    // at().
    return list ? list->at_or(index, fallback) : fallback;
}

Result<Boolean> contains(List_Generic const& self, Any const& item)
{
    // A missing raw list is an Error for scripts. The C++ contains(), which calls this member for
    // an instance that doesn't override it, reads that Error as false.
    return on_raw_list(self, "[{}::contains] An invalid object.",
                       [&](object_value_list& list) -> Result<Boolean> { return list.index_of(item) != NOT_FOUND; });
}

Result<Integer> index_of(List_Generic const& self, Any const& item, int64_t start)
{
    // An item that isn't found is an ordinary value, NOT_FOUND, and not an Error; the Error is
    // kept for a missing raw list.
    return on_raw_list(self, "[{}::indexOf] An invalid object.",
                       [&](object_value_list& list) -> Result<Integer> { return list.index_of(item, start); });
}

Result<Integer> last_index_of(List_Generic const& self, Any const& item, int64_t start)
{
    return on_raw_list(self, "[{}::lastIndexOf] An invalid object.",
                       [&](object_value_list& list) -> Result<Integer> { return list.last_index_of(item, start); });
}

/// Without a stop, to the end.
Result<List_Generic> sliced(List_Generic const& self, int64_t start, Option<Integer> const& stop)
{
    return on_raw_list(self, "[{}::slice] An invalid object.", [&](object_value_list& list) -> Result<List_Generic> {
        // With [a, b, c], a start of 1 and no stop gives [b, c], and a stop of 2 gives [b]. The
        // C++ sliced(start) reaches the second branch for an instance by passing None.
        return stop ? list.sliced(start, stop.unwrap().value()) : list.sliced(start);
    });
}

void freeze(List_Generic const& self)
{
    // For an instance it is the raw list that gets frozen, and the members above ask that list,
    // not the instance, before a change. Without a raw list nothing happens, as there is no result
    // to carry an Error.
    if (auto* list = raw_list_of(self))
        list->freeze();
}

String display(List_Generic const& self)
{
    // Goes through the handle, so an instance that overrides "__length__" shows its own count, and
    // a failed read shows "0 items".
    return String("{} items").arg(self.length());
}

bool is_empty(List_Generic const& self)
{
    auto* list = raw_list_of(self);
    // No raw list counts as empty, in step with the 0 of length_of(); change one and the other has
    // to follow.
    return !list || list->is_empty();
}

uint64_t length_of(List_Generic const& self)
{
    // Reads the raw list and must not use self.length(): for an instance that reads "__length__",
    // which is this getter, and the two would call each other without end.
    auto* list = raw_list_of(self);
    return list ? list->length() : 0;
}

} // namespace body
} // namespace

// Ties the script names to the functions in `body`. Those take a plain Any or List_Generic, so the
// signature strings are where the element type appears, as @T, and the bodies check the items
// themselves. Where a string shows a default, .defaults() repeats it, as with -1 for "pop" or 0
// and none for the slice: keep the two alike. "reserve" is the exception without a body, bound
// straight to the handle's method. The persistent field "_items" is where an instance of a derived
// class keeps the raw list that the members look for.
Generic<List_Generic> const& List_Generic::getClass()
{
    return describe_once<List_Generic>([](class_builder& type) {
        type.name("List<T>")
            .default_parameters<Any>()
            .extends<I_Cloneable, I_MutableSequence_Generic>()
            .instantiates<I_MutableSequence_Generic>()
            .validator(list_validator)
            .watcher(list_class_watcher())
            .doc("A mutable ordered collection.")
            .post_init(list_post_init)
            .example_cpp("const List<Integer> l { 1, 2, 3 };")
            .example_js("l = zelk.List( zelk.Any )()\nl.extend([ 1, 2, 3 ])\nl")
            .example_py("l = zelk.List( zelk.Any )()\nl.extend([ 1, 2, 3 ])\nreturn l")
            .override_methods<I_Cloneable>(
                method(I_Cloneable::$clone, body::copy_of, "( self: @Self ) -> List<@T>")
                    .doc("Creates new list, share child objects."),
                method(I_Cloneable::$deepClone, body::deep_copy_of, "( self: @Self ) -> List<@T>")
                    .doc("Creates new list via deep copying of a source object."))
            .override_methods<I_MutableSequence_Generic>(
                method($append, body::append, "( self, obj: @T ) -> Error?").doc("Appends an object to the list."),
                method($appendAt, body::append_at, "( self, index: Integer, obj: @T ) -> Error?")
                    .doc("Inserts object in the list at a specified position."),
                method($clear, body::clear).doc("Removes all elements from the list."),
                method($extend, body::extend, "( self, items: I_Iterable<@T> ) -> Error?")
                    .doc("Appends items to the tail of the list."),
                method($set, body::set, "( self, index: Integer, obj: @T ) -> Error?")
                    .doc("Replaces element in the list."),
                method($pop, body::pop, "( self, index: Integer = -1 ) -> @T")
                    .defaults(-1)
                    .doc("Retrieves object from the list by index and also remove it."),
                method($removeAt, body::remove_at, "self, index, count")
                    .defaults(1)
                    .doc("Removes element from the sequence by index."),
                method($removeAll, body::remove_all, "( self, obj: @T ) -> Integer")
                    .doc("Removes all instances of the object from the list."),
                method($removeIf, body::remove_if, "( self, filter: I_Callable<Boolean> ) -> Integer")
                    .doc("Removes all elements that match the predicate."),
                method($removeOne, body::remove_one, "( self, obj: @T ) -> Boolean")
                    .doc("Removes a single instance of the object from the list."),
                method($swapItemsAt, body::swap_items_at, "( self, index1: Integer, index2: Integer ) -> Error?")
                    .doc("Swaps two elements at specified positions."))
            .override_methods<I_Iterable_Generic>(method(I_Iterable_Generic::$collect, body::copy_of),
                                                  method(I_Iterable_Generic::$collectReversed, body::reversed_copy_of))
            .methods(
                method(Any::$__add__, body::add), method(Any::$__freeze__, body::freeze),
                method($swap, body::swap, "( self, other: List<@T> ) -> Error?").doc("Swaps elements of two lists."))
            .override_methods<I_Sequence_Generic>(
                method(I_Sequence_Generic::$at, body::at).doc("Returns item from a list by index."),
                method(I_Sequence_Generic::$atOr, body::at_or)
                    .doc("Returns item from a list by index or default value."),
                method(I_Iterable_Generic::$contains, body::contains).doc("Returns TRUE if a list contains an object."),
                method(I_Sequence_Generic::$indexOf, body::index_of)
                    .defaults(0)
                    .doc("Returns index of first instance of an object in a list, or -1 if not found."),
                method(I_Sequence_Generic::$lastIndexOf, body::last_index_of)
                    .defaults(-1)
                    .doc("Returns index of last instance of an object in a list, or -1 if not found."),
                method(I_Sequence_Generic::$sliced, body::sliced,
                       "( self, start: Integer = 0, stop: Integer? = none ) -> List<@T>")
                    .defaults(0, None())
                    .doc("Returns list's part."))
            .methods(method(Any::$__display__, body::display), method($reserve, &List_Generic::reserve, "self, count")
                                                                   .importance(SECONDARY_IMPORTANCE)
                                                                   .doc("Increase the capacity of the list."))
            .override_properties<I_Sequence_Generic>(
                property(I_Sequence_Generic::$$__isEmpty__, body::is_empty).doc("TRUE if the list is empty."),
                property(I_Sequence_Generic::$$__length__, body::length_of).doc("Count of items in the list."))
            .fields_persistent(
                field("_items").type(raw_list_type).doc("Value for instances of classes extended from 'List' class."));
    });
}

} // namespace zelk
