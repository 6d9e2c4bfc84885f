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
    if (!value)
        return nullptr;
    smart_ptr<I_Value> const result = CreateValueLong(false);
    result->put_Long(*value);
    return result;
}

smart_ptr<Range> range(char open, std::optional<int> left, std::optional<int> right, char close)
{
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
    return ranges ? all : "null";
}

/// Bit n says whether the range includes the number n + 1.
unsigned points(smart_ptr<Range> const& range)
{
    unsigned included = 0;
    for (int n = 0; range && n <= kLastBound; ++n)
        included |= unsigned{range->DoesInclude(number(n + 1))} << n;
    return included;
}

bool is_one_run(unsigned points)
{
    return points != 0 && std::has_single_bit((points >> std::countr_zero(points)) + 1);
}

/// Every range over the small bounds, the whole domain and the empty range among them.
std::vector<smart_ptr<Range>> all_ranges()
{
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
    EXPECT_TRUE(range('[', {}, 6, ']')->IsEqual(range('(', {}, 6, ']')));
    EXPECT_FALSE(range('[', 2, 6, ']')->IsEqual(range('[', 2, 6, ')')));
    EXPECT_FALSE(range('[', {}, {}, ']')->IsEqual(range('(', {}, {}, ')')));
}

TEST(Range, HoldsCopiesOfItsBoundsAndConvertsThem)
{
    smart_ptr<I_Value> const bound = CreateValueDouble(false);
    bound->put_Double(2.5);
    smart_ptr<Range> const open = MakeNewRange(true, bound);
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
            unsigned const both = points(a) & points(b);
            unsigned const either = points(a) | points(b);
            smart_ptr<Range> const intersection = DoIntersection(a, b);
            smart_ptr<Range> const united = DoUnion(a, b);
            ASSERT_EQ(points(intersection), both) << text(array({a, b}));
            ASSERT_EQ(bool(intersection), both != 0) << text(array({a, b}));
            ASSERT_EQ(points(united), is_one_run(either) ? either : 0) << text(array({a, b}));
        }
    }
}

TEST(Range, ArrayAlgebraMatchesPointMembershipWithTheFewestRanges)
{
    auto const ranges = all_ranges();
    std::mt19937 random(7);
    auto const pick = [&] { return ranges[random() % ranges.size()]; };
    auto const pointsOfAll = [](smart_ptr<ArrayOfRanges> const& all) {
        unsigned included = 0;
        for (uint32_t i = 0; all && i < all->get_Count(); ++i) {
            EXPECT_GT(points((*all)[i]), 2 * included) << "unsorted or touching: " << text(all);
            included |= points((*all)[i]);
        }
        return included;
    };
    for (int round = 0; round < 500; ++round) {
        smart_ptr<Range> const parts[] = {pick(), pick(), pick(), pick()};
        auto const a = DoUnion(array({parts[0]}), array({parts[1]}));
        auto const b = DoUnion(array({parts[2], parts[3]}), nullptr);
        ASSERT_EQ(pointsOfAll(a), points(parts[0]) | points(parts[1]));
        ASSERT_EQ(pointsOfAll(DoUnion(a, b)), pointsOfAll(a) | pointsOfAll(b));
        ASSERT_EQ(pointsOfAll(DoIntersection(a, b)), pointsOfAll(a) & pointsOfAll(b));
    }
}

TEST(Range, AScanResumesAtTheLastRangeItMet)
{
    auto const ranges = array({range('[', 1, 2, ']'), range('[', 4, 5, ']'), range('[', 7, 9, ']')});
    uint32_t position = 0;
    EXPECT_EQ(text(DoIntersection(range('[', 2, 4, ']'), ranges, &position)), "[2, 2][4, 4]");
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(text(DoUnion(range('[', 0, 7, ')'), ranges, &position)), "[0, 7)[0, 9]");
    EXPECT_EQ(position, 3u);
    EXPECT_EQ(text(DoIntersection(range('[', 3, 3, ']'), ranges, nullptr)), "null");
}

TEST(Range, SwapPutsTheEarlierStartFirst)
{
    struct Case {
        smart_ptr<Range const> a, b;
        bool swaps;
    };
    for (auto [a, b, swaps] : {Case{range('[', 5, 9, ']'), range('[', 1, 2, ']'), true},
                               {range('[', 1, 2, ']'), range('(', 1, 4, ')'), false},
                               {range('(', 1, 2, ']'), range('(', 1, 4, ')'), true},
                               {range('(', {}, 2, ']'), range('[', 1, 4, ')'), false}}) {
        smart_ptr<Range const> const first = swaps ? b : a;
        SwapRanges(&a, &b);
        EXPECT_EQ(a, first);
    }
}

} // namespace
