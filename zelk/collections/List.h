#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/collections/I_MutableSequence.h"

#include <initializer_list>

namespace zelk {

/// A sequence that grows and shrinks. Each change is told to its watchers.
class WSHARED_API List_Generic : public virtual I_Cloneable, public virtual I_MutableSequence_Generic {
    ZELK_HANDLE(List_Generic, .kinds = {ObjectType::LIST}, .bit = CastBit::List, .fits = internal::elements_fit)

    /// Refuses an item that is not of the element type, and any item once the list is frozen.
    Result<None> append(Any item) const;

protected:
    /// A new list of the items, which are not checked.
    static Any create(Type const& elementsType, std::initializer_list<Any> items);
};

template <class T>
class List : public virtual I_MutableSequence<T>, public List_Generic {
    ZELK_TYPED_HANDLE(List, List_Generic, T)

    List() : Any(create(T::getType(), {})) {}
    List(std::initializer_list<T> items) : Any(filled(items)) {}

    using I_Iterable<T>::begin;
    using I_Iterable<T>::end;
    using List_Generic::append;

private:
    static Any filled(std::initializer_list<T> items)
    {
        Any list = create(T::getType(), {});
        for (T const& item : items)
            internal::borrow<List_Generic>(list)->append(item);
        return list;
    }
};

} // namespace zelk
