#pragma once

namespace xeb {

/// The four ways to combine two sets.
enum class SetOperation {
    Intersection = 1,
    Union = 2,
    Difference = 3,
    SymmetricDifference = 4,
};

} // namespace xeb
