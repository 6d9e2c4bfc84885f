#include "zelk/collections/element_cursor.h"

#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/elements.h"
#include "zelk/core/StopIteration.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

void element_cursor::start(Type const& type, Any source, int64_t count)
{
    _source = std::move(source);
    _count = count;
    if (!type.isAny() && !type.isUntyped())
        _type = type;
    ++*this;
}

element_cursor& element_cursor::operator++()
{
    if (ended())
        return *this;

    if (_count == UNTIL_STOPPED) {
        _current = borrow<I_Iterator_Generic>(_source)->next();
    } else if (++_position < _count) {
        _current = borrow<I_Sequence_Generic>(_source)->at(_position);
    } else {
        finish({});
        return *this;
    }

    if (is_error_result(_current)) {
        finish(is_stop_iteration(_current) ? Any() : _current);
    } else if (object_of(_type)) {
        if (auto const fitted = fit_element(_current, *borrow<Type>(_type)); is_error_result(fitted)) {
            _refused = _current;
            finish(fitted);
        }
    }
    return *this;
}

void element_cursor::finish(Any failure) noexcept
{
    _failure = std::move(failure);
    _source = {};
    _current = {};
}

iterator_iterable::iterator_iterable(Type const& type, Any const& iterable)
{
    if (Any snapshot = snapshot_of(iterable); object_of(snapshot)) {
        auto const count = static_cast<int64_t>(borrow<I_Sequence_Generic>(snapshot)->size());
        start(type, std::move(snapshot), count);
    } else {
        start(type, borrow<I_Iterable_Generic>(iterable)->iter(), UNTIL_STOPPED);
    }
}

iterator_sequence::iterator_sequence(Type const& type, Any const& sequence)
{
    start(type, sequence, static_cast<int64_t>(borrow<I_Sequence_Generic>(sequence)->size()));
}

} // namespace zelk::internal
