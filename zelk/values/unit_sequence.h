#pragma once

#include "zelk/base/index_rules.h"
#include "zelk/collections/I_Sequence.h"

namespace zelk::internal {

/// The members in the manner of the standard strings that `String` and `ByteArray` share. Each is one call of a member
/// of `Handle`, and every slice follows the bounds of its `sliced`.
template <class Handle, class Unit, class Element>
class unit_sequence : public virtual I_Sequence<Element> {
public:
    Unit const* begin() const { return self().data(); }
    Unit const* end() const { return self().data() + self().length(); }
    uint64_t size() const { return self().length(); }
    bool empty() const { return self().isEmpty(); }

    // These are 0 when there are no units.
    Unit first() const { return self().at(0); }
    Unit front() const { return first(); }
    Unit last() const { return self().at(-1); }
    Unit back() const { return last(); }

    Handle first(int64_t count) const { return self().sliced(0, count); }
    Handle left(int64_t count) const { return first(count); }
    /// A count of 0 gives all units, and one above the length none.
    Handle last(int64_t count) const { return self().sliced(saturating_negation(count)); }
    Handle right(int64_t count) const { return last(count); }
    Handle mid(int64_t position) const { return self().sliced(position); }
    Handle mid(int64_t position, int64_t count) const
    {
        return self().sliced(position, saturating_sum(position, count));
    }
    /// Without the last `count` units. A count of 0 leaves none.
    Handle chopped(int64_t count) const { return self().sliced(0, saturating_negation(count)); }

    /// Filled on the left up to `width`. With `truncate`, a longer value keeps its first units.
    Handle leftJustified(int64_t width, Unit fill = ' ', bool truncate = false) const
    {
        return truncate && self().length() > width ? first(width) : self().paddedLeft(width, fill);
    }

    /// Filled on the right up to `width`. With `truncate`, a longer value keeps its last units.
    Handle rightJustified(int64_t width, Unit fill = ' ', bool truncate = false) const
    {
        return truncate && self().length() > width ? last(width) : self().paddedRight(width, fill);
    }

protected:
    unit_sequence() = default;
    unit_sequence(unit_sequence const&) = default;
    unit_sequence(unit_sequence&&) = default;

private:
    Handle const& self() const noexcept { return static_cast<Handle const&>(*this); }
};

} // namespace zelk::internal
