/*
 * Drives range loops over collections: a cursor loads one element at a time, fits it to the wanted
 * Type and ends itself when the source runs out or an element fails. The constructors choose how
 * to walk and call `start`, which loads the first element through `operator++`. Everything that a
 * step needs must therefore be set before `start` is called. An empty `_source` is the sole mark
 * of an ended walk, and `finish` sets it.
 */
#include "zelk/collections/element_cursor.h"

#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/elements.h"
#include "zelk/core/StopIteration.h"
#include "zelk/core/results.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/type_descriptor.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

void element_cursor::start(Type const& type, Any source, int64_t count)
{
    _source = std::move(source);
    _count = count;
    // For a Type that accepts everything `_type` stays empty, and `operator++` then skips both the
    // fitting and the cast to the handle class.
    if (!type.isAny() && !type.isUntyped()) {
        _type = type;
        _predicate = mask_predicate::of(type);
    }
    // Moves the position from -1 to 0 and loads the first element; with a count of 0 it ends the
    // walk at once.
    ++*this;
}

void element_cursor::start_items(Type const& type, Any source, any_vector items)
{
    auto const count = static_cast<int64_t>(items.size());
    _items = std::move(items);
    // Set before `start`, whose first step already takes an element from `_items`.
    _ownsItems = true;
    start(type, std::move(source), count);
}

element_cursor& element_cursor::operator++()
{
    if (ended())
        return *this;

    if (_count == UNTIL_STOPPED) {
        _current = borrow<I_Iterator_Generic>(_source)->next();
    } else if (++_position < _count) {
        // A snapshot's elements are handed over, not copied: nothing else reads them.
        _current = _ownsItems ? load_if_external(std::move(_items[static_cast<size_t>(_position)]))
                              : Any(borrow<I_Sequence_Generic>(_source)->at(_position));
    } else {
        finish({});
        return *this;
    }

    // Comes before the fitting, so that an Error ends the walk as itself and not as a refused
    // element. StopIteration is the normal end and leaves no failure.
    if (Any error = error_unevaluated(_current); object_of(error)) {
        finish(is_stop_iteration(error) ? Any() : std::move(error));
    } else if (object_of(_type)) {
        if (auto const fitted = fit_element(_current, _predicate, *borrow<Type>(_type)); is_error_result(fitted)) {
            // Kept before `finish`, which clears `_current`.
            _refused = _current;
            finish(fitted);
        } else if (_handle && !holds(*_handle, _current)) {
            // A Type may match through a prototype that the class's cast does not go on to.
            if (Any found; try_cast(*_handle, _current, found)) {
                _current = std::move(found);
            } else {
                _refused = _current;
                finish(result_error_cast_source(_handle->name, _current));
            }
        }
    }
    return *this;
}

void element_cursor::finish(Any failure) noexcept
{
    // Releases the source, the element and the snapshot at once, even if the cursor lives on.
    // `_refused` stays, for the caller to ask after the loop.
    _failure = std::move(failure);
    _source = {};
    _current = {};
    _items = any_vector();
}

iterator_iterable::iterator_iterable(Type const& type, Any const& iterable, type_descriptor const* handle)
{
    // Has to precede `start`, which already casts the first element.
    cast_to(handle);
    if (is_kind(iterable, ObjectType::STRING) || is_kind(iterable, ObjectType::BYTE_ARRAY)) {
        start(type, iterable, static_cast<int64_t>(borrow<I_Sequence_Generic>(iterable)->size()));
    } else if (auto snapshot = snapshot_of(iterable)) {
        start_items(type, iterable, std::move(*snapshot));
    } else {
        // An iterator has no known length, so the walk goes on until `next` gives StopIteration or
        // another Error.
        start(type, borrow<I_Iterable_Generic>(iterable)->iter(), UNTIL_STOPPED);
    }
}

iterator_sequence::iterator_sequence(Type const& type, Any const& sequence, type_descriptor const* handle)
{
    cast_to(handle);
    start(type, sequence, static_cast<int64_t>(borrow<I_Sequence_Generic>(sequence)->size()));
}

} // namespace zelk::internal
