#pragma once

#include "zelk/collections/I_Set.h"

namespace zelk {

/// A set that can be changed. A class that implements it defines "clear", "insert" and "remove".
///
/// A hash set tests an element's type before it tests whether it is frozen.
class WSHARED_API I_MutableSet_Generic : public virtual I_Set_Generic {
    ZELK_GENERIC_HANDLE(I_MutableSet_Generic, .kinds = {ObjectType::HASH_SET}, .bit = CastBit::I_MutableSet,
                        .fits = internal::elements_fit_exactly, .type_casts = true)

    static inline constinit meta_method<None> const $clear{"clear"};
    static inline constinit meta_method<None> const $extend{"extend"};
    static inline constinit meta_method<Boolean> const $insert{"insert"};
    static inline constinit meta_method<Boolean> const $remove{"remove"};

    /// These two answer whether the set changed.
    Result<Boolean> insert(Any const& item) const;
    Result<Boolean> remove(Any const& item) const;

    /// A hash set takes all of the items or none.
    Result<None> extend(I_Iterable_Generic const& items) const;
    Result<None> clear() const;
};

template <class T>
class I_MutableSet : public virtual I_Set<T>, public virtual I_MutableSet_Generic {
    ZELK_TYPED_HANDLE(I_MutableSet, I_MutableSet_Generic, T)

    /// A new hash set.
    I_MutableSet(std::initializer_list<T> items) : Any(setOf(items)) {}
};

} // namespace zelk
