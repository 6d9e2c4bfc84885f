/*
 * Checks ranges and arrays of ranges by reducing them to the whole numbers 1 to 9 they include,
 * held as bits of an unsigned. Intersection then becomes a bitwise and, and union a bitwise or
 * that must form one unbroken run. Every pair of small ranges is tried this way, then random
 * sorted arrays. Worked cases written as text cover what points can't show: the order of results,
 * where a scan stops and resumes, and which of two ranges starts first.
 */
#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Sets/RangeAlgebra.h"
#include "XEB/publ/Values/ValueCreators.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <random>
#include <string>

using namespace xeb;

namespace {

/// Bounds are the even numbers from 2 to this, so that the odd ones lie between and beyond them.
constexpr int kLastBound = 8;

Range::Value number(std::optional<int> value)
{
    // A null bound means the range is unlimited on that side.
    if (!value)
        return nullptr;
    smart_ptr<I_Value> const result = CreateValueLong(false);
    result->put_Long(*value);
    return result;
}

smart_ptr<Range> range(char open, std::optional<int> left, std::optional<int> right, char close)
{
    // Just the square brackets are recognised; any other character makes that end exclusive.
    return MakeNewRange(open == '[', number(left), number(right), close == ']');
}

smart_ptr<ArrayOfRanges> array(std::initializer_list<smart_ptr<Range>> ranges)
{
    return new ArrayOfRanges(ranges);
}

std::string text(smart_ptr<ArrayOfRanges> const& ranges)
{
    std::string all;
    for (uint32_t i = 0; ranges && i < ranges->get_Count(); ++i)
        all += (*ranges)[i]->get_String().bytes();
    // A null array reads "null" and an empty one reads as an empty string, so the two can be told
    // apart.
    return ranges ? all : "null";
}

/// Bit n says whether the range includes the number n + 1.
unsigned points(smart_ptr<Range> const& range)
{
    // A null range gives 0, the same as an empty one. [2, 4) includes 2 and 3, which are bits 1
    // and 2, so it gives 0b110.
    unsigned included = 0;
    for (int n = 0; range && n <= kLastBound; ++n)
        included |= unsigned{range->DoesInclude(number(n + 1))} << n;
    return included;
}

bool is_one_run(unsigned points)
{
    // Shifting out the low zeros leaves a solid block of ones exactly when adding 1 gives a power
    // of two: 0b1100 becomes 0b11, plus 1 is 0b100; 0b101 plus 1 is 0b110 and fails. Zero is ruled
    // out first, as shifting by the full width is undefined.
    return points != 0 && std::has_single_bit((points >> std::countr_zero(points)) + 1);
}

/// Every range over the small bounds, the whole domain and the empty range among them.
std::vector<smart_ptr<Range>> all_ranges()
{
    // Five choices for each bound and four pairs of flags give 100 ranges, reversed ones such as
    // [6, 2] included.
    std::optional<int> const bounds[] = {std::nullopt, 2, 4, 6, kLastBound};
    std::vector<smart_ptr<Range>> ranges;
    for (auto const left : bounds) {
        for (auto const right : bounds) {
            for (auto const flags : {"[]", "[)", "(]", "()"})
                ranges.push_back(range(flags[0], left, right, flags[1]));
        }
    }
    return ranges;
}

TEST(Range, IncludesWhatItsBoundsAndFlagsSay)
{
    struct Case {
        smart_ptr<Range> range;
        char const* text;
        unsigned points;
    };
    for (auto const& each : {Case{range('[', 2, 4, ')'), "[2, 4)", 0b110},
                             {range('(', 2, 4, ']'), "(2, 4]", 0b1100},
                             {range('(', {}, 2, ']'), "(-inf, 2]", 0b11},
                             {range('(', {}, {}, ')'), "(-inf, +inf)", 0x1FF},
                             {range('[', {}, {}, ']'), "[-inf, +inf]", 0}}) {
        EXPECT_EQ(each.range->get_String().bytes(), each.text);
        EXPECT_EQ(points(each.range), each.points) << each.text;
    }
    EXPECT_TRUE(range('[', 2, 6, ']')->DoesInclude(range('(', 2, 6, ')')));
    EXPECT_FALSE(range('(', 2, 6, ')')->DoesInclude(range('(', 2, 6, ')')));
    // On an unlimited side the flag makes no difference to equality, provided the other side has a
    // bound. With neither bound the flags decide between empty and whole, so those two differ.
    EXPECT_TRUE(range('[', {}, 6, ']')->IsEqual(range('(', {}, 6, ']')));
    EXPECT_FALSE(range('[', 2, 6, ']')->IsEqual(range('[', 2, 6, ')')));
    EXPECT_FALSE(range('[', {}, {}, ']')->IsEqual(range('(', {}, {}, ')')));
}

TEST(Range, HoldsCopiesOfItsBoundsAndConvertsThem)
{
    smart_ptr<I_Value> const bound = CreateValueDouble(false);
    bound->put_Double(2.5);
    smart_ptr<Range> const open = MakeNewRange(true, bound);
    // The range must keep 2.5 although the value it was made from changes. Converted to a long it
    // shows 2, where a shared bound would show 9.
    bound->put_Double(9);

    smart_ptr<Range> const converted = open->ConvertToType(TypeCode::kLong);
    EXPECT_EQ(converted->get_Type(), TypeCode::kLong);
    EXPECT_EQ(converted->get_String().bytes(), "[2, +inf)");
    EXPECT_THROW(open->ConvertToType(9999), xValueError);
}

TEST(Range, AlgebraMatchesPointMembership)
{
    auto const ranges = all_ranges();
    for (auto const& a : ranges) {
        for (auto const& b : ranges) {
            // Whole numbers are enough here: bounds are even, so any non-empty overlap contains a
            // bound or an odd number next to it.
            unsigned const both = points(a) & points(b);
            unsigned const either = points(a) | points(b);
            smart_ptr<Range> const intersection = DoIntersection(a, b);
            smart_ptr<Range> const united = DoUnion(a, b);
            ASSERT_EQ(points(intersection), both) << text(array({a, b}));
            // An intersection without common points must be null, not an empty range object.
            ASSERT_EQ(bool(intersection), both != 0) << text(array({a, b}));
            // A union exists when the points form one run. [2, 4) with [4, 6] gives [2, 6], but
            // [2, 4) with (4, 6] lacks 4 and gives null.
            ASSERT_EQ(points(united), is_one_run(either) ? either : 0) << text(array({a, b}));
        }
    }
}

TEST(Range, ArraysGiveWhatTheirRangesThatMeetGive)
{
    struct Case {
        smart_ptr<ArrayOfRanges> a, b;
        char const* intersection;
        char const* united;
    };
    // Results are listed per pair that meets and aren't merged: [1, 4] and [6, 9] united with [3,
    // 7] give the overlapping [1, 7] and [3, 9]. Touching is enough for a union but not for an
    // intersection, as [1, 3) and [3, 4] show. A null array yields null, not the other array.
    for (auto const& [a, b, intersection, united] :
         {Case{array({range('[', 1, 2, ']')}), array({range('[', 5, 6, ']')}), "null", "null"},
          {array({range('[', 1, 4, ']')}), array({range('[', 3, 6, ']'), range('[', 8, 9, ']')}), "[3, 4]", "[1, 6]"},
          {array({range('[', 1, 4, ']'), range('[', 6, 9, ']')}), array({range('[', 3, 7, ']')}), "[3, 4][6, 7]",
           "[1, 7][3, 9]"},
          {array({range('[', 1, 3, ')'), range('[', 5, 6, ']')}), array({range('[', 3, 4, ']')}), "null", "[1, 4]"},
          {array({range('[', 1, 2, ']')}), nullptr, "null", "null"},
          {nullptr, array({range('[', 1, 2, ']')}), "null", "null"}}) {
        EXPECT_EQ(text(DoIntersection(a, b)), intersection) << text(a) << " and " << text(b);
        EXPECT_EQ(text(DoUnion(a, b)), united) << text(a) << " and " << text(b);
    }
}

TEST(Range, ArrayAlgebraMatchesPointMembershipOfThePairsThatMeet)
{
    auto const ranges = all_ranges();
    std::mt19937 random(7);
    // A sorted array of ranges that neither overlap nor touch: each starts above the point after the last.
    auto const sortedArray = [&] {
        auto const sorted = make_smart<ArrayOfRanges>();
        unsigned included = 0;
        for (int tries = 1 + random() % 5; tries > 0; --tries) {
            smart_ptr<Range> const candidate = ranges[random() % ranges.size()];
            unsigned const candidatePoints = points(candidate);
            // bit_width equals the highest number included so far, and countr_zero is one less
            // than the candidate's lowest, so at least one number must lie between. After [2, 4]
            // the candidate (4, 6] is refused, since 5 follows 4 directly, while [6, 8] is
            // accepted. Refused candidates are not replaced, so the array can be shorter than the
            // number of tries, or empty.
            if (candidatePoints != 0 &&
                (included == 0 || std::countr_zero(candidatePoints) > static_cast<int>(std::bit_width(included)))) {
                sorted->AddItem(candidate);
                included |= candidatePoints;
            }
        }
        return sorted;
    };
    auto const pointsOfAll = [](smart_ptr<ArrayOfRanges> const& all) {
        unsigned included = 0;
        for (uint32_t i = 0; all && i < all->get_Count(); ++i)
            included |= points((*all)[i]);
        return included;
    };
    for (int round = 0; round < 500; ++round) {
        smart_ptr<ArrayOfRanges> const a = sortedArray();
        smart_ptr<ArrayOfRanges> const b = sortedArray();
        unsigned both = 0, joined = 0;
        uint32_t overlapping = 0, meeting = 0;
        for (smart_ptr<Range> const& x : *a) {
            for (smart_ptr<Range> const& y : *b) {
                unsigned const common = points(x) & points(y);
                unsigned const either = points(x) | points(y);
                both |= common;
                // Counting pairs as well as points catches results that were merged, repeated or
                // left out while covering the same numbers.
                overlapping += common != 0;
                joined |= is_one_run(either) ? either : 0;
                meeting += is_one_run(either);
            }
        }
        SCOPED_TRACE(text(a) + " and " + text(b));
        smart_ptr<ArrayOfRanges> const intersection = DoIntersection(a, b);
        smart_ptr<ArrayOfRanges> const united = DoUnion(a, b);
        ASSERT_EQ(pointsOfAll(intersection), both);
        ASSERT_EQ(intersection ? intersection->get_Count() : 0, overlapping);
        ASSERT_EQ(pointsOfAll(united), joined);
        ASSERT_EQ(united ? united->get_Count() : 0, meeting);
    }
}

TEST(Range, AScanResumesAtTheLastRangeItMet)
{
    auto const ranges = array({range('[', 1, 2, ']'), range('[', 4, 5, ']'), range('[', 7, 9, ']')});
    uint32_t position = 0;
    // The position comes back one-based: [4, 5] is the second range and the last one met, hence 2.
    EXPECT_EQ(text(DoIntersection(range('[', 2, 4, ']'), ranges, &position)), "[2, 2][4, 4]");
    EXPECT_EQ(position, 2u);
    // The scan starts at the second range again, so [1, 2] adds no result of its own. [7, 9]
    // touches the open end at 7 and extends the union to 9.
    EXPECT_EQ(text(DoUnion(range('[', 0, 7, ')'), ranges, &position)), "[0, 7)[0, 9]");
    EXPECT_EQ(position, 3u);
    // The position is optional; null is accepted.
    EXPECT_EQ(text(DoIntersection(range('[', 3, 3, ']'), ranges, nullptr)), "null");
}

TEST(Range, AScanPassesRangesThatMeetNothingUntilOneMeetsAndStopsAtTheFirstMissAfterIt)
{
    auto const scan = [](auto combine, smart_ptr<Range> const& range, smart_ptr<ArrayOfRanges> const& ranges) {
        uint32_t position = 1;
        std::string const result = text(combine(range, ranges, &position));
        return result + " at " + std::to_string(position);
    };
    // The functions are overloaded, so their names can't be passed directly; a generic lambda
    // picks the overload at the call.
    auto const intersection = [](auto const&... arguments) { return DoIntersection(arguments...); };
    auto const united = [](auto const&... arguments) { return DoUnion(arguments...); };
    auto const unsorted = array({range('[', 5, 6, ']'), range('[', 1, 3, ']')});
    EXPECT_EQ(scan(intersection, range('[', 1, 2, ']'), unsorted), "[1, 2] at 2");
    EXPECT_EQ(scan(united, range('[', 0, 1, ']'), unsorted), "[0, 3] at 2");
    // When nothing meets, the position stays where it was.
    EXPECT_EQ(scan(intersection, range('[', 8, 9, ']'), unsorted), "null at 1");

    auto const passedBack = array({range('[', 5, 6, ']'), range('[', 1, 2, ']'), range('[', 7, 8, ']')});
    // [7, 8] would meet [5, 9] too, but the miss on [1, 2] after the first hit ends the scan
    // before it.
    EXPECT_EQ(scan(intersection, range('[', 5, 9, ']'), passedBack), "[5, 6] at 1");
    EXPECT_EQ(scan(united, range('[', 4, 5, ']'), passedBack), "[4, 6] at 1");

    // Two arrays take the same scan for each range of the first, resuming where the last one met.
    EXPECT_EQ(text(DoIntersection(array({range('[', 1, 2, ']')}), unsorted)), "[1, 2]");
    EXPECT_EQ(text(DoUnion(array({range('[', 0, 1, ']')}), unsorted)), "[0, 3]");
    EXPECT_EQ(text(DoIntersection(array({range('[', 6, 9, ']'), range('[', 2, 2, ']')}), unsorted)), "[6, 6][2, 2]");
    // Order matters in unsorted arrays: [2, 2] meets the second range, the scan for [6, 9] resumes
    // there, and [5, 6] is already behind it. With the two swapped, as above, both meet.
    EXPECT_EQ(text(DoIntersection(array({range('[', 2, 2, ']'), range('[', 6, 9, ']')}), unsorted)), "[2, 2]");
}

TEST(Range, SwapPutsTheEarlierStartFirst)
{
    struct Case {
        smart_ptr<Range const> a, b;
        bool swaps;
    };
    // An included start comes before an excluded one at the same value, and an unlimited start
    // before any bound. When both exclude the same value, as (1, 2] and (1, 4) do, the ranges are
    // still swapped. The cases are copied, since the swap changes the pointers.
    for (auto [a, b, swaps] : {Case{range('[', 5, 9, ']'), range('[', 1, 2, ']'), true},
                               {range('[', 1, 2, ']'), range('(', 1, 4, ')'), false},
                               {range('(', 1, 2, ']'), range('(', 1, 4, ')'), true},
                               {range('(', {}, 2, ']'), range('[', 1, 4, ')'), false}}) {
        // Taken before the call, because afterwards a and b may have traded places.
        smart_ptr<Range const> const first = swaps ? b : a;
        SwapRanges(&a, &b);
        EXPECT_EQ(a, first);
    }
}

} // namespace
