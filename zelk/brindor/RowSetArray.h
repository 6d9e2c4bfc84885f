#pragma once

#include "XEB/publ/Sets/I_SetIterator.h"
#include "zelk/brindor/RowSet.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/I_Sequence.h"

// The classes that complete RowSet. Only the library makes their instances: a RowSet over an array set is a
// RowSetArray, and iterating a RowSet gives a RowSetIterator.

namespace zelk::brindor {

/// A RowSet over an array set: also the sequence of its items, in their order.
class RowSetArray : public RowSet, public virtual I_Sequence<Integer> {
    ZELK_HANDLE(RowSetArray)
};

/// Walks a kernel set with the set's own iterator, one item ahead of its caller.
class RowSetIterator : public virtual I_Iterator<Integer>, public KernelHandle<RowSetIterator, xeb::I_SetIterator> {
    ZELK_HANDLE(RowSetIterator)

    static inline constinit meta_field<Box> const $_iter{"_iter", 0};
    /// What `next` gives next: a RecID, or StopIteration once the set is exhausted.
    static inline constinit meta_field<Any> const $_next{"_next", 1};
    static constexpr auto const& $_kernel = $_iter;

    /// A new iterator at the first item of `set`.
    static RowSetIterator over(xeb::I_RowSet const& set);

    /// The prepared item; the one after it is read from the kernel. Once exhausted, StopIteration, and the kernel
    /// iterator is still asked to move on at every call.
    static Any next(RowSetIterator const& self);
};

} // namespace zelk::brindor
