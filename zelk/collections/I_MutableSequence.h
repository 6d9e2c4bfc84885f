#pragma once

#include "zelk/collections/I_Sequence.h"

namespace zelk {

/// A sequence that can be changed. A class that implements it defines "append", "appendAt", "clear", "pop", "removeAt",
/// "removeOne" and "set".
///
/// A list tests an element's type before it tests whether it is frozen.
class WSHARED_API I_MutableSequence_Generic : public virtual I_Sequence_Generic {
    ZELK_GENERIC_HANDLE(I_MutableSequence_Generic, .kinds = {ObjectType::LIST}, .bit = CastBit::I_MutableSequence,
                        .fits = internal::elements_fit_exactly, .type_casts = true)

    static inline constinit meta_method<None> const $append{"append"};
    static inline constinit meta_method<None> const $appendAt{"appendAt"};
    static inline constinit meta_method<None> const $clear{"clear"};
    static inline constinit meta_method<None> const $extend{"extend"};
    static inline constinit meta_method<Any> const $pop{"pop"};
    static inline constinit meta_method<Integer> const $removeAll{"removeAll"};
    static inline constinit meta_method<None> const $removeAt{"removeAt"};
    static inline constinit meta_method<Integer> const $removeIf{"removeIf"};
    static inline constinit meta_method<Boolean> const $removeOne{"removeOne"};
    static inline constinit meta_method<None> const $set{"set"};
    static inline constinit meta_method<None> const $swapItemsAt{"swapItemsAt"};

    Result<None> append(Any const& item) const;
    /// Inserts before `index`, which a list holds within its bounds.
    Result<None> appendAt(int64_t index, Any const& item) const;
    /// A list takes all of the items or none.
    Result<None> extend(I_Iterable_Generic const& items) const;
    Result<None> set(int64_t index, Any const& item) const;
    Result<None> swapItemsAt(int64_t index1, int64_t index2) const;

    Result<None> clear() const;
    /// Removes the element and answers it.
    Result<Any> pop(int64_t index = -1) const;
    /// A count that is negative or too large removes to the end.
    Result<None> removeAt(int64_t index, int64_t count = 1) const;
    /// Whether an equal element was there.
    Result<Boolean> removeOne(Any const& item) const;
    /// These two answer how many elements they removed.
    Result<Integer> removeAll(Any const& item) const;
    Result<Integer> removeIf(I_Callable<Boolean> const& filter) const;
};

template <class T>
class I_MutableSequence : public virtual I_Sequence<T>, public virtual I_MutableSequence_Generic {
    ZELK_TYPED_HANDLE(I_MutableSequence, I_MutableSequence_Generic, T)

    Result<None> append(T const& item) const { return I_MutableSequence_Generic::append(item); }
    Result<None> appendAt(int64_t index, T const& item) const
    {
        return I_MutableSequence_Generic::appendAt(index, item);
    }
    Result<None> extend(I_Iterable<T> const& items) const { return I_MutableSequence_Generic::extend(items); }
    Result<None> set(int64_t index, T const& item) const { return I_MutableSequence_Generic::set(index, item); }
    Result<Boolean> removeOne(T const& item) const { return I_MutableSequence_Generic::removeOne(item); }
    Result<T> pop(int64_t index = -1) const { return internal::result_cast<T>(I_MutableSequence_Generic::pop(index)); }

    // These throw the Error of a failure.

    T takeAt(int64_t index) const { return pop(index).unwrap(); }
    T takeFirst() const { return takeAt(0); }
    T takeLast() const { return takeAt(-1); }

    // These drop it.

    void push_back(T const& item) const { append(item); }
    void push_front(T const& item) const { appendAt(0, item); }
    void pop_back() const { pop(-1); }
    void pop_front() const { pop(0); }
    void removeFirst() const { removeAt(0); }
    void removeLast() const { removeAt(-1); }

    /// Removes the last `n` elements, if there are that many.
    void chop(int64_t n) const
    {
        if (n > 0)
            removeAt(-n, n);
    }
};

} // namespace zelk
