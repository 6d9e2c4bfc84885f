/*
 * Supplies the reference side of the set tests: sorted standard sets, the four operations computed
 * on them by standard algorithms, and conversions between plain lists and the sets under test.
 */
#pragma once

#include "XEB/publ/Sets/ArraySet.h"
#include "XEB/publ/Sets/BitSet.h"
#include "XEB/publ/Sets/SetOperation.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace test {

using Items = std::vector<uint32_t>;
/// What a set should hold, kept by the standard library.
using Model = std::set<uint32_t>;

// Tests loop over this list, and combined has a branch for each entry. An operation added here
// without a branch there would yield an empty model.
inline constexpr xeb::SetOperation kSetOperations[] = {xeb::SetOperation::Intersection, xeb::SetOperation::Union,
                                                       xeb::SetOperation::Difference,
                                                       xeb::SetOperation::SymmetricDifference};

inline Model combined(Model const& a, xeb::SetOperation operation, Model const& b)
{
    Model result;
    // Results arrive in ascending order, so inserting at the end is the right hint. The standard
    // algorithms need sorted inputs, which Model guarantees.
    auto const out = std::inserter(result, result.end());
    switch (operation) {
    case xeb::SetOperation::Intersection: std::ranges::set_intersection(a, b, out); break;
    case xeb::SetOperation::Union: std::ranges::set_union(a, b, out); break;
    case xeb::SetOperation::Difference: std::ranges::set_difference(a, b, out); break;
    case xeb::SetOperation::SymmetricDifference: std::ranges::set_symmetric_difference(a, b, out); break;
    }
    return result;
}

inline Model up_to(Model const& items, uint32_t maxValue)
{
    // upper_bound finds the first item above maxValue, so maxValue itself is kept.
    return {items.begin(), items.upper_bound(maxValue)};
}

inline Items listed(Model const& items)
{
    return {items.begin(), items.end()};
}

/// Numbers of 1..maxValue, at a density that varies from none to all.
inline Model random_model(std::mt19937& random, uint32_t maxValue)
{
    constexpr uint32_t kPercents[] = {0, 3, 50, 97, 100};
    // The density is drawn once per model: 0 gives an empty set and 100 a full one, since the draw
    // below is always under 100. The generator is taken by reference, so successive calls give
    // different models in a repeatable sequence.
    uint32_t const percent = kPercents[random() % std::size(kPercents)];
    Model items;
    for (uint32_t item = 1; item <= maxValue; ++item) {
        if (random() % 100 < percent)
            items.insert(item);
    }
    return items;
}

/// The items in the order of the set's iterator; none for null.
inline Items items_of(xeb::smart_ptr<xeb::I_Set const> const& set)
{
    Items items;
    if (set) {
        // First positions the cursor and returns false for an empty set, so the cursor isn't read
        // before a move has succeeded.
        auto const cursor = set->MakeNewIterator();
        for (bool more = cursor->First(); more; more = cursor->Next())
            items.push_back(**cursor);
    }
    return items;
}

inline xeb::smart_ptr<xeb::ArraySet> array_set(Items const& items)
{
    auto set = xeb::make_smart<xeb::ArraySet>();
    for (uint32_t const item : items)
        set->Append(item);
    return set;
}

inline xeb::smart_ptr<xeb::BitSet> bit_set(uint32_t maxValue, Items const& items)
{
    // The items go through an array set, so this also exercises building a bit set from another
    // kind of set.
    return xeb::make_smart<xeb::BitSet>(maxValue, array_set(items));
}

} // namespace test
