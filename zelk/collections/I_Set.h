#pragma once

#include "zelk/collections/I_Iterable.h"

namespace zelk {

/// A collection that holds each element once. A class that implements it defines "contains", "iter" and "__length__".
class WSHARED_API I_Set_Generic : public virtual I_Iterable_Generic {
    ZELK_GENERIC_HANDLE(I_Set_Generic, .kinds = {ObjectType::HASH_SET}, .bit = CastBit::I_Set,
                        .fits = internal::elements_fit, .type_casts = true)

    static inline constinit meta_property<Boolean> const $$__isEmpty__{"__isEmpty__"};
    static inline constinit meta_property<Integer> const $$__length__{"__length__"};

    /// A boxed native value answers from its own count of items, and is empty when it keeps none.
    Result<Boolean> isEmpty() const;
    Result<Integer> length() const;

protected:
    // For code that fills a hash set that it has just made: nothing is checked.

    static Any createInstance(Type const& elementsType);
    void reserveUnsafe(uint64_t count) const;
    void insertUnsafe(Any const& item) const;

    template <class T>
    static Any setOf(std::initializer_list<T> items)
    {
        Any set = createInstance(T::getType());
        auto const filling = internal::borrow<I_Set_Generic>(set);
        filling->reserveUnsafe(items.size());
        for (T const& item : items)
            filling->insertUnsafe(item);
        return set;
    }
};

template <class T>
class I_Set : public virtual I_Iterable<T>, public virtual I_Set_Generic {
    ZELK_TYPED_HANDLE(I_Set, I_Set_Generic, T)

    /// A new hash set.
    I_Set(std::initializer_list<T> items) : Any(setOf(items)) {}
};

} // namespace zelk
