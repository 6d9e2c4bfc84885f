#include "XEB/publ/Sets/RangeAlgebra.h"

#include <algorithm>

namespace xeb {
namespace {

/// A place between the values of the domain: just below or just above one of them, or, without
/// a value, below or above them all. Every bound is such a cut, whatever its side and flag.
struct Cut {
    Range::Value value;
    bool above;

    bool operator<(Cut const& other) const
    {
        if (value && other.value) {
            if (int32_t const order = value->Compare(*other.value); order != 0)
                return order < 0;
        } else if (value || other.value) {
            return value ? other.above : !above;
        }
        return above < other.above;
    }
};

/// The values between two cuts.
struct Interval {
    Cut start;
    Cut end;

    bool HasValues() const { return start < end; }
};

Cut StartOf(Range const& range)
{
    Range::Value const value = range.get_LeftValue();
    return {value, value && !range.get_IsLeftIncluded()};
}

Cut EndOf(Range const& range)
{
    Range::Value const value = range.get_RightValue();
    return {value, !value || range.get_IsRightIncluded()};
}

Interval IntervalOf(Range const* range)
{
    if (!range || range->get_IsEmpty())
        return {};
    return {StartOf(*range), EndOf(*range)};
}

smart_ptr<Range> ToRange(Interval const& interval)
{
    if (!interval.HasValues())
        return nullptr;
    auto const& [start, end] = interval;
    return MakeNewRange(start.value && !start.above, start.value, end.value, end.value && end.above);
}

Interval Overlap(Interval const& a, Interval const& b)
{
    return {std::max(a.start, b.start), std::min(a.end, b.end)};
}

/// Both as one interval; without values when a gap lies between them.
Interval Joined(Interval const& a, Interval const& b)
{
    if (!a.HasValues() || !b.HasValues())
        return a.HasValues() ? a : b;
    if (a.end < b.start || b.end < a.start)
        return {};
    return {std::min(a.start, b.start), std::max(a.end, b.end)};
}

smart_ptr<ArrayOfRanges> NullIfEmpty(smart_ptr<ArrayOfRanges> ranges)
{
    return ranges->get_IsEmpty() ? nullptr : ranges;
}

/// Appends to `pieces` what `combine` makes of `range` and each range that it meets. The scan passes the ranges
/// that meet nothing until one meets, and stops at the first that does not after that: in a sorted array, no later
/// range can meet it any more.
void CombineWithEach(Range const* range, Interval (*combine)(Interval const&, Interval const&),
                     ArrayOfRanges const* ranges, uint32_t& position, ArrayOfRanges& pieces)
{
    Interval const interval = IntervalOf(range);
    position = std::max(position, 1u);
    bool hasMet = false;
    for (uint32_t index = position - 1; ranges && index < ranges->get_Count(); ++index) {
        if (smart_ptr<Range> piece = ToRange(combine(interval, IntervalOf((*ranges)[index].get())))) {
            pieces.AddItem(std::move(piece));
            position = index + 1;
            hasMet = true;
        } else if (hasMet) {
            return;
        }
    }
}

smart_ptr<ArrayOfRanges> CombineWithEach(Range const* range, Interval (*combine)(Interval const&, Interval const&),
                                         ArrayOfRanges const* ranges, uint32_t* position)
{
    auto const pieces = make_smart<ArrayOfRanges>();
    uint32_t first = 1;
    CombineWithEach(range, combine, ranges, position ? *position : first, *pieces);
    return NullIfEmpty(pieces);
}

/// What `combine` makes of each range of `a` with each range of `b` that it meets, scanning `b` on from the last
/// range that the previous range of `a` met.
smart_ptr<ArrayOfRanges> CombineEachWithEach(ArrayOfRanges const* a,
                                             Interval (*combine)(Interval const&, Interval const&),
                                             ArrayOfRanges const* b)
{
    if (!a)
        return nullptr;
    auto const pieces = make_smart<ArrayOfRanges>();
    uint32_t position = 1;
    for (smart_ptr<Range> const& range : *a)
        CombineWithEach(range.get(), combine, b, position, *pieces);
    return NullIfEmpty(pieces);
}

} // namespace

void SwapRanges(smart_ptr<Range const>* a, smart_ptr<Range const>* b)
{
    if (!(StartOf(**a) < StartOf(**b)))
        a->swap(*b);
}

smart_ptr<Range> DoIntersection(smart_ptr<Range const> const& a, smart_ptr<Range const> const& b)
{
    return ToRange(Overlap(IntervalOf(a.get()), IntervalOf(b.get())));
}

smart_ptr<Range> DoUnion(smart_ptr<Range const> const& a, smart_ptr<Range const> const& b)
{
    return ToRange(Joined(IntervalOf(a.get()), IntervalOf(b.get())));
}

smart_ptr<ArrayOfRanges> DoIntersection(smart_ptr<Range const> const& range,
                                        smart_ptr<ArrayOfRanges const> const& ranges, uint32_t* position)
{
    return CombineWithEach(range.get(), Overlap, ranges.get(), position);
}

smart_ptr<ArrayOfRanges> DoUnion(smart_ptr<Range const> const& range, smart_ptr<ArrayOfRanges const> const& ranges,
                                 uint32_t* position)
{
    return CombineWithEach(range.get(), Joined, ranges.get(), position);
}

smart_ptr<ArrayOfRanges> DoIntersection(smart_ptr<ArrayOfRanges const> const& a,
                                        smart_ptr<ArrayOfRanges const> const& b)
{
    return CombineEachWithEach(a.get(), Overlap, b.get());
}

smart_ptr<ArrayOfRanges> DoUnion(smart_ptr<ArrayOfRanges const> const& a, smart_ptr<ArrayOfRanges const> const& b)
{
    return CombineEachWithEach(a.get(), Joined, b.get());
}

} // namespace xeb
