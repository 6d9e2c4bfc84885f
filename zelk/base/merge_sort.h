#pragma once

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

namespace zelk::internal {

/// A stable sort for a caller's comparator. Whatever `before` answers, it ends, stays inside `items` and leaves a
/// permutation of them; the standard sorts promise that only for a strict weak order.
template <class T, class Before>
void merge_sort(std::span<T> items, Before const& before)
{
    std::vector<T> left;
    for (size_t width = 1; width < items.size(); width *= 2) {
        for (size_t start = 0; start + width < items.size(); start += 2 * width) {
            auto target = items.begin() + start;
            auto right = target + width;
            auto const end = items.begin() + std::min(start + 2 * width, items.size());

            left.assign(std::make_move_iterator(target), std::make_move_iterator(right));
            for (auto next = left.begin(); next != left.end(); ++target)
                *target = std::move(right != end && before(*right, *next) ? *right++ : *next++);
        }
    }
}

} // namespace zelk::internal
