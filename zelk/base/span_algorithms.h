#pragma once

#include "zelk/base/index_rules.h"
#include "zelk/base/small_vector.h"
#include "zelk/core/Any.h"

#include <algorithm>
#include <new>
#include <string_view>

// The algorithms behind `String` and `ByteArray`, over runs of bytes or of UTF-16 units. Occurrences are taken from
// left to right and never overlap; an empty needle occurs nowhere.
//
// Those that make a value name the kind of object as `Object`, whose `create_blank` allocates it. They may write wider
// units than they read, which turns ASCII into UTF-16.

namespace zelk::internal::spans {

template <class Unit>
using view = std::basic_string_view<Unit>;

/// A new object whose units are still to be written.
template <class Unit>
struct blank {
    Any object;
    Unit* units;
};

enum class Side : uint8_t { LEFT, RIGHT };
enum class EmptyParts : uint8_t { KEEP, SKIP };

/// `count` times `size`, plus `extra`. Throws `std::bad_alloc` when no block could be that large.
inline size_t checked_size(size_t count, size_t size, size_t extra = 0)
{
    size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total) || __builtin_add_overflow(total, extra, &total))
        throw std::bad_alloc();
    return total;
}

/// Bytes order as unsigned numbers, which for UTF-8 is the order of the code points. Equal over the shorter length,
/// the longer orders last by the difference of the lengths.
inline int64_t compare_bytes(view<char> a, view<char> b) noexcept
{
    auto const [inA, inB] = std::ranges::mismatch(a, b);
    if (inA != a.end() && inB != b.end())
        return int64_t{static_cast<unsigned char>(*inA)} - static_cast<unsigned char>(*inB);
    return std::ssize(a) - std::ssize(b);
}

template <class In, class Out>
Out at_or(view<In> text, int64_t index, Out fallback) noexcept
{
    index = normalized_index(index, std::ssize(text));
    return is_index_in_range(index, std::ssize(text)) ? static_cast<Out>(text[index]) : fallback;
}

/// The first occurrence that begins at or after `start`. A negative start finds nothing.
template <class Unit>
int64_t find(view<Unit> text, view<Unit> needle, int64_t start) noexcept
{
    if (needle.empty() || start < 0)
        return NOT_FOUND;
    size_t const found = needle.size() == 1 ? text.find(needle.front(), start) : text.find(needle, start);
    return found == text.npos ? NOT_FOUND : static_cast<int64_t>(found);
}

/// The last occurrence that begins at or before `from`, which may count from the end.
template <class Unit>
int64_t find_last(view<Unit> text, view<Unit> needle, int64_t from) noexcept
{
    int64_t const start = normalized_index(from, std::ssize(text));
    if (needle.empty() || start < 0)
        return NOT_FOUND;
    size_t const found = text.rfind(needle, start);
    return found == text.npos ? NOT_FOUND : static_cast<int64_t>(found);
}

/// Visits the runs between the occurrences of `separator`, which are one more than those.
template <class Unit, class Visit>
void for_each_part(view<Unit> text, view<Unit> separator, Visit&& visit)
{
    for (int64_t found = spans::find(text, separator, 0); found != NOT_FOUND; found = spans::find(text, separator, 0)) {
        visit(text.substr(0, found));
        text.remove_prefix(found + separator.size());
    }
    visit(text);
}

template <class Unit>
int64_t count(view<Unit> text, view<Unit> needle) noexcept
{
    if (needle.size() == 1)
        return std::ranges::count(text, needle.front());
    int64_t parts = 0;
    for_each_part(text, needle, [&](view<Unit>) { ++parts; });
    return parts - 1;
}

/// The parts of `source`, whose units are `text`, as `cut` makes them of their runs of `text`. Where the separator does
/// not occur, the one part is `source` itself, unless empty parts are kept and the separator is not a single unit.
template <class Object, class Unit, class Cut>
small_vector<Any, 6> split(Object const& source, view<Unit> text, view<Unit> separator, EmptyParts emptyParts,
                           Cut const& cut)
{
    bool const skipsEmpty = emptyParts == EmptyParts::SKIP;
    small_vector<Any, 6> parts;
    for_each_part(text, separator, [&](view<Unit> part) {
        if (part.empty() && skipsEmpty)
            return;
        bool const isSource = part.size() == text.size() && (skipsEmpty || separator.size() == 1);
        parts.push_back(isSource ? share(&source) : cut(part));
    });
    return parts;
}

/// `text` with `to` in place of the `occurrences` of `from` that `count` has found.
template <class Object, class In, class Out>
Any replaced(view<In> text, view<In> from, view<Out> to, size_t occurrences)
{
    size_t const kept = text.size() - occurrences * from.size();
    blank<Out> result = Object::template create_blank<Out>(checked_size(occurrences, to.size(), kept));
    view<Out> before;
    for_each_part(text, from, [&](view<In> part) {
        view<Out> const between = std::exchange(before, to);
        result.units = std::copy(between.begin(), between.end(), result.units);
        result.units = std::copy(part.begin(), part.end(), result.units);
    });
    return std::move(result.object);
}

/// `width` must be above the size of `text`.
template <class Object, class In, class Out>
Any padded(view<In> text, size_t width, Out fill, Side side)
{
    blank<Out> result = Object::template create_blank<Out>(width);
    size_t const fillCount = width - text.size();
    std::fill_n(result.units + (side == Side::LEFT ? 0 : text.size()), fillCount, fill);
    std::copy(text.begin(), text.end(), result.units + (side == Side::LEFT ? fillCount : 0));
    return std::move(result.object);
}

template <class Object, class Out, class In>
Any repeated(view<In> text, size_t times)
{
    size_t const size = checked_size(times, text.size());
    blank<Out> result = Object::template create_blank<Out>(size);
    if (text.size() == 1) {
        std::fill_n(result.units, size, static_cast<Out>(text.front()));
    } else {
        for (size_t written = 0; written < size; written += text.size())
            std::copy(text.begin(), text.end(), result.units + written);
    }
    return std::move(result.object);
}

/// The characters of `text` in reverse order. `firstSize` says how many units the first character of a run has.
template <class Object, class Unit, class FirstSize>
Any reversed(view<Unit> text, FirstSize const& firstSize)
{
    blank<Unit> result = Object::template create_blank<Unit>(text.size());
    while (!text.empty()) {
        view<Unit> const character = text.substr(0, firstSize(text));
        text.remove_prefix(character.size());
        std::ranges::copy(character, result.units + text.size());
    }
    return std::move(result.object);
}

} // namespace zelk::internal::spans
