/*
 * Implements an iterator that walks a sequence by index, keeping the count, the next index and the
 * source in the slots of its instance. `initialize` records the count and the source,
 * `next_element` claims one index per call until none remain, and `remaining` tells how many are
 * left. Claiming and counting happen under the instance's data lock, while the source is asked for
 * the element after the lock is released.
 */
#include "zelk/collections/SequenceIterator.h"

#include "zelk/classes/describe.h"
#include "zelk/core/StopIteration.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_integer.h"

#include <algorithm>
#include <mutex>

namespace zelk {

using namespace internal;

namespace {

using Iterator = SequenceIterator_Generic;

/// The number in a slot of a locked iterator; 0 for one that was never set.
int64_t number_in(object_value_instance const& iterator, meta_field<Integer> const& field) noexcept
{
    auto const* number = object_if<object_value_integer>(iterator.slot_unsafe(field.index));
    return number ? number->value() : 0;
}

int64_t remaining_in(object_value_instance const& iterator) noexcept
{
    // Without a source nothing remains, so `next_element` stops before it would borrow from an
    // empty slot.
    if (!object_of(iterator.slot_unsafe(Iterator::$_source.index)))
        return 0;
    // A count of 5 and an index of 2 leave 5 + (-2) = 3. Saturation keeps extreme slot values from
    // overflowing, and an index past the count gives 0.
    int64_t const skipped = saturating_negation(number_in(iterator, Iterator::$_index));
    return std::max<int64_t>(saturating_sum(number_in(iterator, Iterator::$_count), skipped), 0);
}

// Leaves the index alone: a slot that was never set reads as 0, so a new iterator begins at the
// first element.
void initialize(Iterator const& self, I_Sequence_Generic const& source)
{
    set_slot_value(self, Iterator::$_count.index, source.size());
    set_slot_value(self, Iterator::$_source.index, source);
}

Any next_element(Iterator const& self)
{
    auto const& iterator = object_as<object_value_instance>(self);
    // Declared before the lock, so that the index value it takes over is released only after the
    // lock is gone.
    Any previous;
    std::unique_lock lock(iterator.data_lock());
    if (remaining_in(iterator) == 0) {
        lock.unlock();
        return StopIteration();
    }
    int64_t const index = number_in(iterator, Iterator::$_index);
    // The index moves on before the element is fetched, so no two threads claim the same one. If
    // `at` then fails, the next call still goes on to the following element.
    previous = std::exchange(iterator.slot_unsafe(Iterator::$_index.index), index + 1);
    // This handle is used after unlocking, when the slot itself may no longer be read.
    Any const source = iterator.slot_unsafe(Iterator::$_source.index);
    lock.unlock();
    return borrow<I_Sequence_Generic>(source)->at(index);
}

int64_t remaining(Iterator const& self)
{
    auto const& iterator = object_as<object_value_instance>(self);
    std::lock_guard const lock(iterator.data_lock());
    return remaining_in(iterator);
}

} // namespace

Generic<SequenceIterator_Generic> const& SequenceIterator_Generic::getClass()
{
    return describe_once<SequenceIterator_Generic>([](class_builder& type) {
        type.name("SequenceIterator<T>")
            .extends<I_Iterator_Generic>()
            .doc("A common implementation of iterator over a sequence.")
            .finalized()
            .instantiates<I_Iterator_Generic>()
            .methods(method(Any::$__init__, initialize, "self, source")
                         .doc("Initializes an iterator with a reference to a parent sequence."))
            .override_methods<I_Iterator_Generic>(method($next, next_element))
            .properties(property("__length__", remaining))
            .fields($_count, $_index, $_source);
    });
}

SequenceIterator_Generic SequenceIterator_Generic::make(I_Sequence_Generic const& source)
{
    return make(source, source.elementsType());
}

SequenceIterator_Generic SequenceIterator_Generic::make(I_Sequence_Generic const& source, Type const& elementsType)
{
    Class_Generic const type = class_of_handle(descriptor).instantiate({elementsType}).unwrap();
    auto iterator = unchecked_cast<Iterator>(unsafe_create_instance(object_as<object_value_class>(type)));
    // Fills the new instance through the same function as a script's `__init__`, so both start in
    // the same state.
    initialize(iterator, source);
    return iterator;
}

} // namespace zelk
