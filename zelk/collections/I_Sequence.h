#pragma once

#include "zelk/base/index_rules.h"
#include "zelk/collections/I_Iterable.h"

namespace zelk {

/// Elements in order, reached by index. A negative index counts from the end. A class that implements it defines "at",
/// "atOr" and "__length__".
class WSHARED_API I_Sequence_Generic : public virtual I_Iterable_Generic {
    ZELK_GENERIC_HANDLE(I_Sequence_Generic,
                        .kinds = {ObjectType::BYTE_ARRAY, ObjectType::LIST, ObjectType::STRING, ObjectType::TUPLE},
                        .bit = CastBit::I_Sequence, .fits = internal::elements_fit, .type_casts = true)

    static inline constinit meta_method<Any> const $at{"at"};
    static inline constinit meta_method<Any> const $atOr{"atOr"};
    static inline constinit meta_method<Integer> const $count{"count"};
    static inline constinit meta_method<Integer> const $indexOf{"indexOf"};
    static inline constinit meta_method<Integer> const $lastIndexOf{"lastIndexOf"};
    static inline constinit meta_method<I_Sequence_Generic> const $sliced{"sliced"};
    static inline constinit meta_property<Boolean> const $$__isEmpty__{"__isEmpty__"};
    static inline constinit meta_property<Integer> const $$__length__{"__length__"};

    /// For an index out of range a list or a tuple answers an Error, and a text or a byte array 0.
    Result<Any> at(int64_t index) const;
    Result<Any> operator[](int64_t index) const { return at(index); }
    /// A text or a byte array takes `fallback` as a number.
    Any atOr(int64_t index, Any const& fallback) const;

    Result<Integer> count(Any const& item) const;
    /// The first index from `from` on, or the last one up to it, of an element that equals `item`; else -1.
    Result<Integer> indexOf(Any const& item, int64_t from = 0) const;
    Result<Integer> lastIndexOf(Any const& item, int64_t from = -1) const;

    /// A boxed native value answers from its own count of items, and is empty when it keeps none.
    Result<Boolean> isEmpty() const;
    Result<Integer> length() const;
    /// These two take a failure for an empty sequence.
    bool empty() const;
    uint64_t size() const;

    /// The elements from `start` up to, and not including, `stop` or the end.
    Result<I_Sequence_Generic> sliced(int64_t start, int64_t stop) const;
    Result<I_Sequence_Generic> sliced(int64_t start) const;

    /// The Error for an implementation to answer when its `method` meets a bad index.
    static Error errorOutOfRange(I_Sequence_Generic const& sequence, String const& method, int64_t index);
};

namespace internal {

/// The element at `index`, or an empty value when the index is outside the sequence. No implementation is handed an
/// empty fallback, which one that types its fallback refuses; a text or a byte array gives 0 outside, as its `atOr`
/// takes the empty fallback for that number.
WSHARED_API Any element_or_empty(I_Sequence_Generic const& sequence, int64_t index);

} // namespace internal

template <class T>
class I_Sequence : public virtual I_Iterable<T>, public virtual I_Sequence_Generic {
    ZELK_TYPED_HANDLE(I_Sequence, I_Sequence_Generic, T)

    /// A new list.
    I_Sequence(std::initializer_list<T> items) : Any(listOf(items)) {}

    Result<T> at(int64_t index) const { return internal::result_cast<T>(I_Sequence_Generic::at(index)); }
    Result<T> first() const { return at(0); }
    Result<T> last() const { return at(-1); }

    // An element that is no `T` counts as missing.

    T atOr(int64_t index, T const& fallback) const
    {
        Any found;
        bool const fits = internal::try_cast(T::descriptor, I_Sequence_Generic::atOr(index, fallback), found);
        return fits ? internal::unchecked_cast<T>(std::move(found)) : fallback;
    }

    Option<T> atOrNone(int64_t index) const
    {
        Any const element = internal::element_or_empty(*this, index);
        return internal::unchecked_cast<Option<T>>(internal::cast_value(T::descriptor, element));
    }

    Result<I_Sequence> sliced(int64_t start, int64_t stop) const
    {
        return internal::result_cast<I_Sequence>(I_Sequence_Generic::sliced(start, stop));
    }

    Result<I_Sequence> sliced(int64_t start) const
    {
        return internal::result_cast<I_Sequence>(I_Sequence_Generic::sliced(start));
    }

    Result<I_Sequence> left(int64_t n) const { return sliced(0, n); }
    Result<I_Sequence> mid(int64_t position) const { return sliced(position); }
    Result<I_Sequence> mid(int64_t position, int64_t n) const
    {
        return sliced(position, internal::saturating_sum(position, n));
    }
    /// `last(0)` is the whole sequence, and `chopped(0)` is empty.
    Result<I_Sequence> last(int64_t n) const { return sliced(internal::saturating_negation(n)); }
    Result<I_Sequence> chopped(int64_t n) const { return sliced(0, internal::saturating_negation(n)); }

    using cursor = internal::typed_cursor<T, internal::iterator_sequence>;
    cursor begin() const { return cursor(*this); }
    static cursor end() noexcept { return {}; }
};

} // namespace zelk
