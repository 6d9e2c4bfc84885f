#pragma once

#include "zelk/base/small_vector.h"
#include "zelk/core/Any.h"

#include <string_view>

namespace zelk::internal {

/// What the builders of texts and of byte arrays gather: runs of units, in order, and their total length.
/// A failed allocation leaves it as it was.
template <class Unit>
class part_list {
public:
    using view = std::basic_string_view<Unit>;

    /// A value, static units, or with neither the next `length` of the units that were copied in.
    struct part {
        Any value;
        Unit const* units;
        size_t length;

        bool is_copied() const noexcept { return !units && !object_of(value); }
    };

    part_list() = default;
    part_list(part_list&& other) noexcept
        : _length(std::exchange(other._length, 0)), _parts(std::move(other._parts)), _copied(std::move(other._copied))
    {}

    void swap(part_list& other) noexcept
    {
        std::swap(_length, other._length);
        std::swap(_parts, other._parts);
        std::swap(_copied, other._copied);
    }

    size_t length() const noexcept { return _length; }
    /// The part, if there is just one.
    part const* only_part() const noexcept { return _parts.size() == 1 ? &_parts[0] : nullptr; }

    void add_value(Any value, size_t length) { add({std::move(value), nullptr, length}); }
    void add_static(view units) { add({{}, units.data(), units.size()}); }

    /// Copies that follow one another make one part. Every add makes a part or adds to one, also when it adds no
    /// length, so that a builder of an empty part and another builds a copy. Units of another type are converted one
    /// by one, as ASCII bytes are UTF-16 units.
    template <class From>
    void add_copy(std::basic_string_view<From> units)
    {
        if (_parts.empty() || !_parts.back().is_copied())
            _parts.push_back({{}, nullptr, 0});
        _copied.append(std::span(units));
        _parts.back().length += units.size();
        _length += units.size();
    }
    void add_copy(view units) { add_copy<Unit>(units); }

    /// Writes all units to `target`. `writeValue(value, target)` writes those of a value.
    template <class WriteValue>
    void write(Unit* target, WriteValue const& writeValue) const
    {
        Unit const* copied = _copied.data();
        for (part const& next : _parts) {
            if (object_of(next.value))
                writeValue(next.value, target);
            else if (next.units)
                view::traits_type::copy(target, next.units, next.length);
            else
                view::traits_type::copy(target, std::exchange(copied, copied + next.length), next.length);
            target += next.length;
        }
    }

    /// Replaces the parts by `whole`, the value that they make.
    void collapse(Any whole)
    {
        size_t const length = _length;
        clear();
        add_value(std::move(whole), length);
    }

    void clear() noexcept
    {
        _length = 0;
        _parts.shrink(0);
        _copied.shrink(0);
    }

private:
    static constexpr size_t INLINE_PARTS = 8;
    static constexpr size_t INLINE_UNITS = 96;

    void add(part added)
    {
        size_t const length = added.length;
        _parts.push_back(std::move(added));
        _length += length;
    }

    size_t _length = 0;
    small_vector<part, INLINE_PARTS> _parts;
    small_vector<Unit, INLINE_UNITS> _copied;
};

} // namespace zelk::internal
