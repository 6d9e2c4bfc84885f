#pragma once

#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/I_Sequence.h"

namespace zelk {

/// Walks a sequence by index, up to the length that it had at the start. Several threads may share one: each element
/// goes to one of them.
class WSHARED_API SequenceIterator_Generic : public virtual I_Iterator_Generic {
    ZELK_GENERIC_HANDLE(SequenceIterator_Generic, .fits = internal::elements_fit, .type_casts = true)

    static inline constinit meta_field<Integer> const $_count{"_count", 0};
    static inline constinit meta_field<Integer> const $_index{"_index", 1};
    static inline constinit meta_field<I_Sequence_Generic> const $_source{"_source", 2};

    /// An iterator of the source's element type, or of the one given.
    static SequenceIterator_Generic make(I_Sequence_Generic const& source);
    static SequenceIterator_Generic make(I_Sequence_Generic const& source, Type const& elementsType);
};

template <class T>
class SequenceIterator : public virtual I_Iterator<T>, public SequenceIterator_Generic {
    ZELK_TYPED_HANDLE(SequenceIterator, SequenceIterator_Generic, T)

    static SequenceIterator make(I_Sequence<T> const& source)
    {
        return internal::unchecked_cast<SequenceIterator>(SequenceIterator_Generic::make(source, T::getType()));
    }
};

} // namespace zelk
