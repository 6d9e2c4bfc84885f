#pragma once

#include "XEB/publ/Sets/Range.h"

// Every result is made of new ranges, and no input changes. A result without any value is null.

namespace xeb {

/// Exchanges the two when `*b` starts no later than `*a`.
WSHARED_API void SwapRanges(smart_ptr<Range const>* a, smart_ptr<Range const>* b);

/// The values that lie in both ranges.
WSHARED_API smart_ptr<Range> DoIntersection(smart_ptr<Range const> const& a, smart_ptr<Range const> const& b);
/// The values that lie in either; null when a gap lies between them, so that one range can't hold them.
WSHARED_API smart_ptr<Range> DoUnion(smart_ptr<Range const> const& a, smart_ptr<Range const> const& b);

/// The result of `range` with each range that it meets in `ranges`, which are sorted and disjoint.
/// The scan starts at `*position`, counted from 1, and leaves there the last range that was met, so
/// that the next range of a sorted series can resume. Without `position` it starts at the first.
/// It passes the ranges that meet nothing until one meets, and stops at the first that does not after that.
WSHARED_API smart_ptr<ArrayOfRanges> DoIntersection(smart_ptr<Range const> const& range,
                                                    smart_ptr<ArrayOfRanges const> const& ranges, uint32_t* position);
WSHARED_API smart_ptr<ArrayOfRanges> DoUnion(smart_ptr<Range const> const& range,
                                             smart_ptr<ArrayOfRanges const> const& ranges, uint32_t* position);

/// Each range of `a` with each range of `b` that it meets, in the order of `a` and then of `b`; both arrays are
/// sorted and disjoint. A range that meets no range of the other array gives nothing, in the union as in the
/// intersection, and the pieces of a union may overlap one another.
WSHARED_API smart_ptr<ArrayOfRanges> DoIntersection(smart_ptr<ArrayOfRanges const> const& a,
                                                    smart_ptr<ArrayOfRanges const> const& b);
WSHARED_API smart_ptr<ArrayOfRanges> DoUnion(smart_ptr<ArrayOfRanges const> const& a,
                                             smart_ptr<ArrayOfRanges const> const& b);

} // namespace xeb
