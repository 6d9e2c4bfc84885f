#pragma once

#include "zelk/core/Union.h"

#include <cstddef>
#include <vector>

namespace zelk::internal {

struct type_descriptor;

/// Stands on each of the items that a list held when the walk started, in order, whatever each is: an Error, a
/// computed value or a weak reference is visited as it is and ends nothing. Changes to the list are not seen.
class WSHARED_API list_cursor {
public:
    /// A cursor that has ended.
    list_cursor() noexcept = default;
    explicit list_cursor(std::vector<Any> items) noexcept : _items(std::move(items)) {}

    Any const& operator*() const noexcept { return _items[_position]; }

    list_cursor& operator++() noexcept
    {
        ++_position;
        return *this;
    }

    /// All cursors that have ended are equal; two others are equal on one item of one walk.
    bool operator==(list_cursor const& other) const noexcept
    {
        if (ended() || other.ended())
            return ended() == other.ended();
        return _items.data() == other._items.data() && _position == other._position;
    }

    bool ended() const noexcept { return _position >= _items.size(); }

protected:
    /// The current item as the handle class reads it: itself where it holds it, else the value of the class that it
    /// stands for, as the class's cast finds it; an empty handle where it finds none.
    Any current_as(type_descriptor const& handle) const;

private:
    std::vector<Any> _items;
    size_t _position = 0;
};

/// A cursor over the items of a `List<T>`, each as a handle of class `T`.
template <class T>
class typed_list_cursor : public list_cursor {
public:
    using list_cursor::list_cursor;

    decltype(auto) operator*() const
    {
        if constexpr (std::is_same_v<T, Any>)
            return list_cursor::operator*();
        else
            return unchecked_cast<T>(current_as(T::descriptor));
    }

    typed_list_cursor& operator++() noexcept
    {
        list_cursor::operator++();
        return *this;
    }
};

} // namespace zelk::internal
