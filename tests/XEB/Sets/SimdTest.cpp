/*
 * Checks the vector loops against plain code that handles one value at a time. For the batches,
 * scalar_batch repeats the lanes and the folding order of the vector code, so that even
 * floating-point results can be compared bit for bit, and check_batch runs both on random values
 * and null masks. The remaining tests cover record number loops, byte loops and group maps,
 * including the lengths and pointers they leave behind.
 */
#include "XEB/publ/Sets/simd.h"

#include "XEB/publ/Sets/simd_batch.h"
#include "tests/XEB/Sets/Items.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

using namespace test;
using namespace xeb::simd;

namespace {

enum class Fold { Max, Min, Sum };

/// One value at a time, with the accumulators and the order of folding that the results are bound to.
template <class A, class T>
BatchResult<A> scalar_batch(Fold fold, uint32_t group, std::vector<T> const& values, std::vector<uint8_t> const& mask)
{
    using Limits = std::numeric_limits<A>;
    // The identity must lose against any value: infinities where the type has them, otherwise its
    // own limits. It is also the result when nothing but nulls was seen.
    A const highest = Limits::has_infinity ? Limits::infinity() : Limits::max();
    A const lowest = Limits::has_infinity ? -Limits::infinity() : Limits::min();
    A const identity = fold == Fold::Sum ? 0 : fold == Fold::Max ? lowest : highest;
    auto const op = [&](A a, A b) -> A {
        // The order of the arguments matters. A comparison with NaN is false, so b is returned: a
        // NaN value replaces the total, and the next value replaces the NaN.
        if (fold != Fold::Sum)
            return (fold == Fold::Max ? a > b : a < b) ? a : b;
        // Adding as unsigned makes overflow wrap around, where a signed addition would be
        // undefined.
        if constexpr (std::is_integral_v<A>)
            return A(uint64_t(a) + uint64_t(b));
        else
            return a + b;
    };

    // Only whole groups are processed: 69 values in groups of 16 give 64, and the last 5 are left
    // to the caller.
    BatchResult<A> result{identity, uint32_t(values.size() / group * group), 0};
    // Room for the widest group, so that the fold below never reads outside it.
    std::array<A, 16> totals;
    totals.fill(identity);
    for (uint32_t i = 0; i < result.processed; ++i) {
        // A set bit marks a null, lowest bit first: value 10 is bit 2 of byte 1.
        bool const isNull = mask[i / 8] >> i % 8 & 1;
        // A null still takes part as the identity instead of being skipped. The difference shows
        // after a NaN, which the identity then replaces.
        totals[i % group] = op(totals[i % group], isNull ? identity : A(values[i]));
        result.nonNullCount += !isNull;
    }
    auto const quarter = [&](uint32_t j) {
        A const half = op(totals[j], totals[j + 4]);
        return group == 8 ? half : op(half, op(totals[j + 8], totals[j + 12]));
    };
    // Lanes 1 and 3 are joined first, then 0 and 2. Floating-point addition gives other last bits
    // in another order, so this must follow the vector code.
    result.value = op(op(quarter(1), quarter(3)), op(quarter(0), quarter(2)));
    return result;
}

template <class T>
T random_value(std::mt19937_64& random, Fold fold)
{
    if constexpr (std::is_integral_v<T>) {
        return T(random());
    } else {
        // NaN and the two zeros reveal which argument a maximum or minimum returns when neither is
        // greater. They are left out of sums.
        constexpr T kSpecial[] = {std::numeric_limits<T>::quiet_NaN(), T(0.0), T(-0.0)};
        if (fold != Fold::Sum && random() % 4 == 0)
            return kSpecial[random() % 3];
        // The exponent shift runs from -30 to 29, so the sums mix very different magnitudes and
        // their rounding depends on the order.
        return T(std::ldexp(double(int32_t(random())), int(random() % 60) - 30));
    }
}

template <class A, class T>
void check_batch(BatchResult<A> (*batch)(T const*, uint8_t const*, uint32_t), Fold fold, uint32_t group)
{
    std::mt19937_64 random(6);
    for (uint32_t round = 0; round < 200; ++round) {
        // Lengths 0 to 69 include empty input, less than one group and a partial group at the end.
        uint32_t const n = round % 70;
        std::vector<T> values(n);
        // The mask covers whole groups only, so 69 values in groups of 16 get 8 bytes. A batch may
        // not count on mask bytes for the rest.
        std::vector<uint8_t> mask(n / group * group / 8);
        std::ranges::generate(values, [&] { return random_value<T>(random, fold); });
        // Every ninth round is entirely null. Otherwise joining two random numbers with & leaves
        // about a quarter of the values null.
        std::ranges::generate(mask, [&] { return uint8_t(round % 9 == 0 ? 0xFF : random() & random()); });

        BatchResult<A> const expected = scalar_batch<A>(fold, group, values, mask);
        BatchResult<A> const actual = batch(values.data(), mask.data(), n);
        // Comparing bits lets equal NaNs match and tells 0.0 from -0.0, which == would get wrong
        // both ways.
        ASSERT_EQ(std::bit_cast<uint64_t>(actual.value), std::bit_cast<uint64_t>(expected.value)) << round;
        ASSERT_EQ(actual.processed, expected.processed);
        ASSERT_EQ(actual.nonNullCount, expected.nonNullCount);
    }
}

// The group sizes are passed separately because extremes and sums can differ: f32_to_f64 takes 8
// values at a time for extremes but 16 for sums.
#define CHECK_BATCHES(types, extremeGroup, sumGroup)                                                                   \
    {                                                                                                                  \
        SCOPED_TRACE(#types);                                                                                          \
        check_batch(MaxBatch_##types, Fold::Max, extremeGroup);                                                        \
        check_batch(MinBatch_##types, Fold::Min, extremeGroup);                                                        \
        check_batch(SumBatch_##types, Fold::Sum, sumGroup);                                                            \
    }

TEST(Simd, BatchesMatchAScalarModelBitForBit)
{
    CHECK_BATCHES(f32_to_f64, 8, 16);
    CHECK_BATCHES(f64_to_f64, 8, 8);
    CHECK_BATCHES(s16_to_s64, 16, 16);
    CHECK_BATCHES(s32_to_s64, 16, 16);
    CHECK_BATCHES(s64_to_s64, 8, 8);
    CHECK_BATCHES(u16_to_u64, 16, 16);
    CHECK_BATCHES(u32_to_u64, 16, 16);
    CHECK_BATCHES(u64_to_u64, 8, 8);
}

TEST(Simd, RecordNumberLoopsHandleEveryLength)
{
    // Numbering starts two below the wrap, so from the third item on the values are 0, 1, 2 and so
    // forth. The loops must treat them as unsigned and wrapping.
    constexpr uint32_t kStart = UINT32_MAX - 1;
    for (uint32_t n = 1; n < 75; ++n) {
        Items expected(n);
        std::iota(expected.begin(), expected.end(), kStart);
        Items items(n);
        SeqFill(items.data(), kStart, n);
        ASSERT_EQ(items, expected);

        // The items are taken by reference so that the address found can be compared, not just the
        // value.
        for (uint32_t const& item : items)
            ASSERT_EQ(FindItem(items.data(), items.data() + n, item), &item);
        EXPECT_EQ(FindItem(items.data(), items.data() + n, 1000), nullptr);

        // The filler 9 proves that the zero in front of each number is really written.
        Items pairs(2 * n, 9);
        InterleaveRecIDs(pairs.data(), items.data(), n);
        for (uint32_t i = 0; i < n; ++i)
            ASSERT_EQ(std::pair(pairs[2 * i], pairs[2 * i + 1]), std::pair(0u, items[i]));
        Items copy(n);
        DeinterleaveRecIDs(copy.data(), pairs.data(), n);
        EXPECT_EQ(copy, items);

        uint32_t* target = copy.data();
        uint32_t const* source = &items.back();
        // One item fewer than available is copied, from the last backwards, so source must stop at
        // the first item and target at the last slot. The count runs past zero and ends at
        // UINT32_MAX, even for n = 1, where nothing is copied.
        uint32_t count = n - 1;
        ReverseCopy(target, source, count);
        EXPECT_TRUE(std::equal(copy.begin(), copy.end() - 1, items.rbegin()));
        EXPECT_EQ(target, &copy.back());
        EXPECT_EQ(source, items.data());
        EXPECT_EQ(count, UINT32_MAX);
    }
}

TEST(Simd, ByteLoopsCombineAndAdvance)
{
    // The low four bits of 0b1100 and 0b1010 cover the four combinations of two bits, so one byte
    // tests the whole truth table. BitAndNot keeps the bits of the left that the right lacks.
    for (auto [loop, result] : {std::pair{&BitAnd, 0b1000}, {BitOr, 0b1110}, {BitXor, 0b0110}, {BitAndNot, 0b0100}}) {
        // The 41st byte lies behind the 40 to be processed. It must keep 0b1100, which equals none
        // of the results, and both pointers must end on it.
        std::vector<uint8_t> left(41, 0b1100);
        std::vector<uint8_t> const right(41, 0b1010);
        uint8_t* target = left.data();
        uint8_t const* source = right.data();
        loop(target, source, 40);
        EXPECT_EQ(std::ranges::count(left, result), 40);
        EXPECT_EQ(target, &left.back());
        EXPECT_EQ(source, &right.back());
    }
}

TEST(Simd, GroupMapsAddOnlyItemsThatTheSetCanHold)
{
    Items words(80);
    words[0] = 1;
    words[1] = 0x80000000;
    words[70] = 0b101;
    struct Case {
        uint32_t base;
        Items items;
    };
    // Bit b of word w stands for base + 32 * w + b. With base 1, word 1 gives 1 + 32 + 31 = 64,
    // already held and not counted twice, and word 70 gives 2241 and 2243, the latter above
    // MaxValue. With base 0 the first bit is item 0 and is dropped. With UINT32_MAX the sums pass
    // 32 bits and must not come back as small numbers.
    for (auto const& [base, items] : {Case{1, {1, 64, 2241}}, {0, {63, 64, 2240, 2242}}, {UINT32_MAX, {64}}}) {
        auto const set = bit_set(2242, {64});
        AppendGroupMapPositions(words.data(), 80, base, set.get());
        EXPECT_EQ(items_of(set), items);
        EXPECT_EQ(set->get_Count(), items.size());
    }
}

} // namespace
