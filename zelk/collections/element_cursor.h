#pragma once

#include "zelk/base/any_vector.h"
#include "zelk/core/Union.h"
#include "zelk/types/mask_predicate.h"

// The cursors of range loops over collections.

namespace zelk::internal {

struct type_descriptor;

/// Stands on one element after another, each asked of the predicate that a Type has at the start and coerced to the
/// Type if need be, and where a handle class is given, cast to it. The walk ends at the first Error and at the first
/// element that cannot be made to fit. A loop cannot tell that from the true end; `outcome` can.
class WSHARED_API element_cursor {
public:
    /// A cursor that has ended.
    element_cursor() noexcept = default;

    Any const& operator*() const noexcept { return _current; }
    element_cursor& operator++();

    /// All cursors that have ended are equal.
    bool operator==(element_cursor const& other) const noexcept
    {
        return object_of(_source) == object_of(other._source) && (ended() || _position == other._position);
    }

    bool ended() const noexcept { return !object_of(_source); }

    /// The Error that ended the walk early, if one did.
    Result<None> outcome() const noexcept { return unchecked_cast<Result<None>>(_failure); }
    /// The element that could not be made to fit, if that ended the walk.
    Any const& refused() const noexcept { return _refused; }

protected:
    /// In place of a count, says that the source is an iterator and not a sequence.
    static constexpr int64_t UNTIL_STOPPED = -1;

    /// Lets each element that fits the Type stand as the value that the cast of `handle` finds in it, and ends the walk
    /// at one in which it finds none. Called before the walk starts.
    void cast_to(type_descriptor const* handle) noexcept { _handle = handle; }

    void start(Type const& type, Any source, int64_t count);
    /// Walks `items`, which nobody else holds; `source` stays only to mark the walk as running.
    void start_items(Type const& type, Any source, any_vector items);

private:
    void finish(Any failure) noexcept;

    Any _source;
    any_vector _items; ///< the elements themselves, for a walk over a snapshot
    bool _ownsItems = false;
    Any _type; ///< empty when every element fits
    type_descriptor const* _handle = nullptr;
    mask_predicate _predicate;
    Any _current;
    Any _failure;
    Any _refused;
    int64_t _position = -1;
    int64_t _count = 0;
};

/// Walks any iterable: a built-in container as it is at the start, anything else through its iterator.
class WSHARED_API iterator_iterable : public element_cursor {
public:
    iterator_iterable() noexcept = default;
    /// Throws the Error of an iterable that gives no iterator.
    iterator_iterable(Type const& type, Any const& iterable, type_descriptor const* handle = nullptr);
};

/// Walks a sequence by index, up to the length that it has at the start. A length that fails counts as 0.
class WSHARED_API iterator_sequence : public element_cursor {
public:
    iterator_sequence() noexcept = default;
    iterator_sequence(Type const& type, Any const& sequence, type_descriptor const* handle = nullptr);
};

/// A cursor whose elements are handles of class `T`.
template <class T, class Cursor>
class typed_cursor : public Cursor {
public:
    typed_cursor() noexcept = default;
    explicit typed_cursor(Any const& collection) : Cursor(T::getType(), collection, &T::descriptor) {}

    T operator*() const { return unchecked_cast<T>(Cursor::operator*()); }

    typed_cursor& operator++()
    {
        Cursor::operator++();
        return *this;
    }
};

} // namespace zelk::internal
