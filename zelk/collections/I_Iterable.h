#pragma once

#include "zelk/collections/element_cursor.h"
#include "zelk/core/handle.h"

#include <initializer_list>

namespace zelk {

class I_Iterator_Generic;
template <class T>
class I_Iterator;

namespace internal {

/// The `fits` of every collection with one type argument: its elements conform to that type.
WSHARED_API bool elements_fit(Any const& collection, type_arguments arguments);

/// The same for one that can be changed, whose element type must be that very type, or `Untyped`.
WSHARED_API bool elements_fit_exactly(Any const& collection, type_arguments arguments);

} // namespace internal

/// Something whose elements can be visited one after another. A class that implements it defines "iter".
///
/// Like those of the other collection interfaces, its members serve the built-in containers directly and reach any
/// other object through its methods and properties.
class WSHARED_API I_Iterable_Generic : public virtual Any {
    ZELK_GENERIC_HANDLE(I_Iterable_Generic,
                        .kinds = {ObjectType::BYTE_ARRAY, ObjectType::HASH_MAP, ObjectType::HASH_SET, ObjectType::LIST,
                                  ObjectType::STRING, ObjectType::TUPLE},
                        .bit = CastBit::I_Iterable, .fits = internal::elements_fit, .type_casts = true)

    static inline constinit meta_method<Boolean> const $any{"any"};
    static inline constinit meta_method<List_Generic> const $collect{"collect"};
    static inline constinit meta_method<List_Generic> const $collectOnly{"collectOnly"};
    static inline constinit meta_method<List_Generic> const $collectReversed{"collectReversed"};
    static inline constinit meta_method<List_Generic> const $collectSorted{"collectSorted"};
    static inline constinit meta_method<Integer> const $compareElements{"compareElements"};
    static inline constinit meta_method<Boolean> const $contains{"contains"};
    static inline constinit meta_method<I_Iterator_Generic> const $iter{"iter"};
    static inline constinit meta_property<Type> const $$elementsType{"elementsType"};

    /// Throws the Error of a property that fails.
    Type elementsType() const;

    /// A new iterator; that of a built-in container does not see later changes. Throws the Error of a failure.
    I_Iterator_Generic iter() const;

    /// A range loop ends silently at a failure. `internal::for_each_element` reports it.
    internal::iterator_iterable begin() const;
    static internal::iterator_iterable end() noexcept { return {}; }

    /// The elements of a map are its pairs.
    Result<Boolean> contains(Any const& item) const;
    Result<Boolean> any(I_Callable<Boolean> const& predicate) const;
    /// The `Ordering` of the first elements that differ, or else of the lengths.
    Result<Integer> compareElements(I_Iterable_Generic const& other) const;

    // The elements in a list.

    Result<List_Generic> collect() const;
    /// A built-in container leaves out the elements of other types; for any other iterable they are an Error.
    Result<List_Generic> collectOnly(Type const& type) const;
    Result<List_Generic> collectReversed() const;
    Result<List_Generic> collectSorted() const;
    /// `a` goes first when `compare(a, b)` is negative. A pair for which it fails is ordered by object id.
    Result<List_Generic> collectSorted(I_Callable<Integer> const& compare) const;
    Result<List_Generic> collectSorted(meta_property_untyped key) const;

protected:
    internal::iterator_iterable beginImpl(Type const& type) const { return {type, *this}; }

    // For code that fills a list that it has just made: nothing is checked, locked or told.

    static Any createInstance();
    static Any createInstance(Type const& elementsType);
    void reserveUnsafe(uint64_t count) const;
    void appendUnsafe(Any const& item) const;

    template <class T>
    static Any listOf(std::initializer_list<T> items)
    {
        Any list = createInstance(T::getType());
        auto const filling = internal::borrow<I_Iterable_Generic>(list);
        filling->reserveUnsafe(items.size());
        for (T const& item : items)
            filling->appendUnsafe(item);
        return list;
    }
};

template <class T>
class I_Iterable : public virtual I_Iterable_Generic {
    ZELK_TYPED_HANDLE(I_Iterable, I_Iterable_Generic, T)

    /// A new list.
    I_Iterable(std::initializer_list<T> items) : Any(listOf(items)) {}

    /// Throws `bad_option_access` for an iterator over elements of another type.
    template <class Iterator = I_Iterator<T>, class Untyped = I_Iterable_Generic>
    Iterator iter() const
    {
        return Iterator::cast(static_cast<Untyped const&>(*this).iter()).unwrap();
    }

    using cursor = internal::typed_cursor<T, internal::iterator_iterable>;
    cursor begin() const { return cursor(*this); }
    static cursor end() noexcept { return {}; }
};

} // namespace zelk
