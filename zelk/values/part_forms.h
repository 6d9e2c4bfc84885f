#pragma once

#include "zelk/collections/List.h"
#include "zelk/values/NonEmpty.h"

#include <cstdint>

// The script forms that String and ByteArray share: members whose argument is one unit or a whole part, told apart by
// the kind of the value, over the members of the same names that both handles have.

namespace zelk::internal {

template <class Part, class UnitHandle, class Unit>
struct part_forms {
    /// A parameter that takes one unit or a part.
    using UnitOrPart = Union<UnitHandle, Part>;

    /// `action` of the unit or of the part that `value` holds.
    template <class Action>
    static auto with_unit_or_part(UnitOrPart const& value, Action const& action)
    {
        if (is_kind(value, ObjectType::INTEGER))
            return action(static_cast<Unit>(integer_value_of(value)));
        return action(Part(*borrow<Part>(value)));
    }

    static int64_t count(Part const& self, UnitOrPart const& value)
    {
        return with_unit_or_part(value, [&](auto const& what) { return self.count(what); });
    }

    static int64_t last_index_of(Part const& self, UnitOrPart const& other, int64_t from)
    {
        return with_unit_or_part(other, [&](auto const& what) { return self.lastIndexOf(what, from); });
    }

    static bool starts_with(Part const& self, UnitOrPart const& other)
    {
        return with_unit_or_part(other, [&](auto const& prefix) { return self.startsWith(prefix); });
    }

    static bool ends_with(Part const& self, UnitOrPart const& other)
    {
        return with_unit_or_part(other, [&](auto const& suffix) { return self.endsWith(suffix); });
    }

    /// A stop of None runs to the end.
    static Part sliced(Part const& self, int64_t start, Option<Integer> const& stop)
    {
        return self.sliced(start, stop ? stop.unwrap().value() : INT64_MAX);
    }

    static Part replaced(Part const& self, UnitOrPart const& from, UnitOrPart const& to)
    {
        return with_unit_or_part(from, [&](auto const& sought) {
            return with_unit_or_part(to, [&](auto const& put) { return self.replaced(sought, put); });
        });
    }

    static List<Part> split(Part const& self, UnitOrPart const& separator)
    {
        return with_unit_or_part(separator, [&](auto const& between) { return self.split(between); });
    }

    static List<NonEmpty<Part>> split_skip_empty(Part const& self, UnitOrPart const& separator)
    {
        return with_unit_or_part(separator, [&](auto const& between) { return self.splitSkipEmpty(between); });
    }
};

} // namespace zelk::internal
