#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/collections/I_MutableSequence.h"
#include "zelk/collections/list_cursor.h"

#include <initializer_list>
#include <vector>

namespace zelk {

/// A sequence that grows and shrinks. Each change is told to its watchers, after the list is unlocked.
///
/// The handle holds a built-in list, or an instance of a class derived from List, which keeps its items in a built-in
/// list in its field "_items" (the raw list) and may override any method. For a built-in list every operation works
/// on the storage directly, with no method lookup; for an instance it calls the instance's method.
class WSHARED_API List_Generic : public virtual I_Cloneable, public virtual I_MutableSequence_Generic {
    ZELK_GENERIC_HANDLE(List_Generic, .kinds = {ObjectType::LIST}, .bit = CastBit::List, .fits = internal::elements_fit)

    static inline constinit meta_field<Any> const $_items{"_items"};
    static inline constinit meta_method<None> const $swap{"swap"};
    static inline constinit meta_method<None> const $reserve{"reserve"};

    // These refuse an item that is not of the element type, then any change once the list is frozen.

    Result<None> append(Any item) const;
    /// Inserts before `index`, which is held within the list: -1 inserts before the last item.
    Result<None> appendAt(int64_t index, Any item) const;
    /// An item equal to the one there changes nothing, even in a frozen list.
    Result<None> set(int64_t index, Any const& item) const;

    Result<None> swapItemsAt(int64_t index1, int64_t index2) const;
    Result<Integer> removeAll(Any const& value) const;
    Result<Integer> removeIf(I_Callable<Boolean> const& filter) const;
    Result<Boolean> removeOne(Any const& value) const;

    // A failure of an instance's method reads as "not found", "no" or 0.

    int64_t indexOf(Any const& value, int64_t start = 0) const;
    int64_t lastIndexOf(Any const& value, int64_t start = -1) const;
    bool contains(Any const& value) const;
    int64_t length() const;
    bool isEmpty() const;

    int64_t find(Any const& value, int64_t start = 0) const { return indexOf(value, start); }
    int64_t rfind(Any const& value, int64_t start = -1) const { return lastIndexOf(value, start); }
    bool empty() const { return isEmpty(); }
    uint64_t size() const { return static_cast<uint64_t>(length()); }

    /// New lists of the same element type: the clone shares the items, the deep clone clones each.
    Result<List_Generic> clone() const;
    Result<List_Generic> deepClone() const;

    /// The items from `start` up to, and not including, `stop` or the end, sharing them. Throws `bad_option_access`
    /// when an instance's method gives no list.
    List_Generic sliced(int64_t start, int64_t stop) const;
    List_Generic sliced(int64_t start) const;

    /// Makes room for `count` items in the raw list, frozen or not. A count whose size in bytes overflows fails as an
    /// allocation does, with the list unchanged. Without a raw list, nothing happens.
    void reserve(int64_t count) const;

protected:
    /// A new list of the items, which are not checked.
    static Any create(Type const& elementsType, std::initializer_list<Any> items);

    /// Appends the items of `items`. Those of a typed list are taken over untested; an untyped source's items must
    /// each be of the element type, or none is appended.
    Result<None> extendChecked(I_Iterable_Generic const& items) const;
    /// Exchanges the items of two built-in lists, whatever their element types; an instance's "swap" decides for
    /// itself. A list swapped with itself stays as it is.
    Result<None> swapChecked(Any const& other) const;

    /// The items of the raw list as they are now, external ones loaded; none without a raw list.
    std::vector<Any> copyItems() const;
    /// The raw list. Throws `std::logic_error` without one.
    List_Generic rawListUnsafe() const;
};

template <class T>
class List : public virtual I_MutableSequence<T>, public List_Generic {
    ZELK_TYPED_HANDLE(List, List_Generic, T)

    List() : Any(create(T::getType(), {})) {}
    List(std::initializer_list<T> items) : Any(listOf(items)) {}

    /// A range loop visits the items that the list holds when it starts, each as it is, an Error among them; the
    /// interfaces' own loops end at the first Error.
    internal::typed_list_cursor<T> begin() const { return internal::typed_list_cursor<T>(copyItems()); }
    static internal::typed_list_cursor<T> end() noexcept { return {}; }
    using List_Generic::append;
    using List_Generic::appendAt;
    using List_Generic::contains;
    using List_Generic::empty;
    using List_Generic::indexOf;
    using List_Generic::isEmpty;
    using List_Generic::lastIndexOf;
    using List_Generic::length;
    using List_Generic::removeAll;
    using List_Generic::removeIf;
    using List_Generic::removeOne;
    using List_Generic::set;
    using List_Generic::size;
    using List_Generic::swapItemsAt;

    Result<None> extend(I_Iterable<T> const& items) const { return extendChecked(items); }
    /// Exchanges the items of two lists of one element type.
    Result<None> swap(List const& other) const { return swapChecked(other); }

    Result<List> clone() const { return internal::result_cast<List>(List_Generic::clone()); }
    Result<List> deepClone() const { return internal::result_cast<List>(List_Generic::deepClone()); }
    List sliced(int64_t start, int64_t stop) const
    {
        return internal::unchecked_cast<List>(List_Generic::sliced(start, stop));
    }
    List sliced(int64_t start) const { return internal::unchecked_cast<List>(List_Generic::sliced(start)); }

    // The shifts change this list and answer what the change answered.

    Result<None> operator<<(T const& item) const { return append(item); }
    Result<None> operator<<(I_Iterable<T> const& items) const { return extendChecked(items); }

    // The sums make a new list of element type `T`, of these items and then the ones given; this list stays as it
    // is. A refusal is the Error of the result.

    Result<List> operator+(T const& item) const
    {
        List const sum = ZELK_TRY(collected());
        ZELK_TRY(sum.append(item));
        return sum;
    }

    Result<List> operator+(I_Iterable<T> const& items) const
    {
        List const sum = ZELK_TRY(collected());
        ZELK_TRY(sum.extendChecked(items));
        return sum;
    }

private:
    Result<List> collected() const
    {
        List const items;
        ZELK_TRY(items.extendChecked(*this));
        return items;
    }
};

} // namespace zelk
