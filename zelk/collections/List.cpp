/*
 * Carries out the C++ operations of a list handle. Additions, searches, copies and slices take one
 * of two paths: a built-in list is worked on in its storage, while any other object is asked
 * through its method or property, so that an override counts. The calls that reserve room, copy
 * the items out or hand over the raw list go to the raw list in both cases, past any override.
 */
#include "zelk/collections/List.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/collections/elements.h"
#include "zelk/core/Error.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/types/Type.h"

#include <stdexcept>

// The operations of the handle. The class and its script members are described in ListClass.cpp.

namespace zelk {

using namespace internal;

namespace {

// Null for an instance of a derived class, even one that has a raw list: callers take null as the
// sign to call the instance's method.
object_value_list* builtin(Any const& self) noexcept
{
    return object_if<object_value_list>(self);
}

// Looks inside an instance too, which builtin() does not. The pointer owns nothing: `items` is
// gone on return, so the list must be kept alive by `self`.
object_value_list* raw_list_of(Any const& self)
{
    Any const items = raw_list_value(self);
    return object_of(items) ? &object_as<object_value_list>(items) : nullptr;
}

/// What a plain answer of an instance's method reads as when it fails.
template <class T>
auto answer_or(Result<T> const& answer, auto fallback)
{
    return answer.has_value() ? answer.unwrap().value() : fallback;
}

} // namespace

Any List_Generic::create(Type const& elementsType, std::initializer_list<Any> items)
{
    return make_list_of(items, Any(elementsType));
}

Result<None> List_Generic::append(Any item) const
{
    auto* list = builtin(*this);
    if (!list)
        return call_interface_method($append, *this, item);
    // The check runs before the move, so that `item` is still whole when the Error has to quote
    // it.
    ZELK_TRY(check_element(list->elements_type(), item, "[List<{}>::append] Invalid item: {}."));
    return done_unless_frozen(list->append(std::move(item)));
}

Result<None> List_Generic::appendAt(int64_t index, Any item) const
{
    auto* list = builtin(*this);
    if (!list)
        return call_interface_method($appendAt, *this, index, item);
    ZELK_TRY(check_element(list->elements_type(), item, "[List<{}>::appendAt] Invalid item: {}."));
    return done_unless_frozen(list->append_at(index, std::move(item)));
}

Result<None> List_Generic::set(int64_t index, Any const& item) const
{
    auto* list = builtin(*this);
    if (!list)
        return call_interface_method($set, *this, index, item);
    ZELK_TRY(check_element(list->elements_type(), item, "[List<{}>::set] Invalid item: {}."));
    return list->set(index, item);
}

Result<None> List_Generic::swapItemsAt(int64_t index1, int64_t index2) const
{
    // The choice of path is left to the sequence base, for built-in lists and instances alike; the
    // same goes for the three removals below.
    return I_MutableSequence_Generic::swapItemsAt(index1, index2);
}

Result<Integer> List_Generic::removeAll(Any const& value) const
{
    return I_MutableSequence_Generic::removeAll(value);
}

Result<Integer> List_Generic::removeIf(I_Callable<Boolean> const& filter) const
{
    return I_MutableSequence_Generic::removeIf(filter);
}

Result<Boolean> List_Generic::removeOne(Any const& value) const
{
    return I_MutableSequence_Generic::removeOne(value);
}

int64_t List_Generic::indexOf(Any const& value, int64_t start) const
{
    if (auto* list = builtin(*this))
        return list->index_of(value, start);
    return answer_or(call_interface_method(I_Sequence_Generic::$indexOf, *this, value, start), NOT_FOUND);
}

int64_t List_Generic::lastIndexOf(Any const& value, int64_t start) const
{
    if (auto* list = builtin(*this))
        return list->last_index_of(value, start);
    return answer_or(call_interface_method(I_Sequence_Generic::$lastIndexOf, *this, value, start), NOT_FOUND);
}

bool List_Generic::contains(Any const& value) const
{
    if (auto* list = builtin(*this))
        return list->index_of(value) != NOT_FOUND;
    return answer_or(call_interface_method(I_Iterable_Generic::$contains, *this, value), false);
}

int64_t List_Generic::length() const
{
    if (auto* list = builtin(*this))
        return static_cast<int64_t>(list->length());
    // Qualified on purpose: a bare length() would call this very method again.
    return answer_or(I_Sequence_Generic::length(), 0);
}

bool List_Generic::isEmpty() const
{
    if (auto* list = builtin(*this))
        return list->is_empty();
    // A failure reads as false here but as 0 in length(), so an instance whose properties fail has
    // length 0 and is still not empty.
    return answer_or(I_Sequence_Generic::isEmpty(), false);
}

Result<List_Generic> List_Generic::clone() const
{
    if (auto* list = builtin(*this))
        return list->copy();
    return result_cast<List_Generic>(call_interface_method(I_Cloneable::$clone, *this));
}

Result<List_Generic> List_Generic::deepClone() const
{
    if (auto* list = builtin(*this))
        return list->deepcopy();
    return result_cast<List_Generic>(call_interface_method(I_Cloneable::$deepClone, *this));
}

List_Generic List_Generic::sliced(int64_t start, int64_t stop) const
{
    if (auto* list = builtin(*this))
        return list->sliced(start, stop);
    return List_Generic::cast(call_method(*this, I_Sequence_Generic::$sliced, start, stop)).unwrap();
}

List_Generic List_Generic::sliced(int64_t start) const
{
    if (auto* list = builtin(*this))
        return list->sliced(start);
    // None stands for the missing stop: the script member receives an empty option and slices to
    // the end.
    return List_Generic::cast(call_method(*this, I_Sequence_Generic::$sliced, start, None())).unwrap();
}

void List_Generic::reserve(int64_t count) const
{
    // The count is tested before the cast, as -1 would become the largest size_t.
    if (auto* list = raw_list_of(*this); list && count > 0)
        list->reserve(static_cast<size_t>(count));
}

Result<None> List_Generic::extendChecked(I_Iterable_Generic const& items) const
{
    auto* list = builtin(*this);
    if (!list)
        return call_meta_method($extend, *this, items);

    Any source = items;
    // Any list is used as it is, and other iterables are collected first. `source` has to stay in
    // scope, since it keeps a collected list alive while `sourceList` points at it.
    if (!List_Generic::cast(items))
        source = ZELK_TRY(items.collect());
    auto* sourceList = raw_list_of(source);
    if (!sourceList)
        return Error(String("[List::extend] Invalid argument: {}.").arg(items));
    // The two element types are not compared: the I_Iterable<T> that List<T> asks for is what ties
    // them together.
    if (!sourceList->elements_type().isUntyped())
        return done_unless_frozen(list->extend(sourceList->copy_items_unsafe()));

    // Working from a copy lets a list extend itself: [1, 2] gives the batch [1, 2] and ends as [1,
    // 2, 1, 2].
    any_vector batch = sourceList->copy_and_load_items();
    Type const type = list->elements_type();
    // Items are tested as they are, without the coercion that the script's "extend" tries. The
    // loop ends before anything is appended, so 1, 2, "x" leaves a List<Integer> untouched.
    for (Any const& item : batch) {
        if (!type.matches(item))
            return Error(String("[List::extend] Invalid item: {}.").arg(item));
    }
    return done_unless_frozen(list->extend(std::move(batch)));
}

Result<None> List_Generic::swapChecked(Any const& other) const
{
    auto* list = builtin(*this);
    auto* otherList = builtin(other);
    // One instance among the two is enough to leave the direct path, and the "swap" of this list
    // decides even when only `other` is the instance.
    if (!list || !otherList)
        return call_meta_method($swap, *this, other);
    return done_unless_frozen(list->swap(*otherList));
}

std::vector<Any> List_Generic::copyItems() const
{
    auto* list = raw_list_of(*this);
    return list ? list->copy_and_load_items_std_vector() : std::vector<Any>();
}

List_Generic List_Generic::rawListUnsafe() const
{
    Any items = raw_list_value(*this);
    if (!object_of(items))
        throw std::logic_error(
            String("[{}::rawList] Unable to get a raw list.").arg(class_of(*this).name()).toStdString());
    return unchecked_cast<List_Generic>(std::move(items));
}

} // namespace zelk
