/*
 * Checks the one-based bit set and its iterators against plain sorted sets of numbers that go
 * through the same changes. Items are appended into the bits, an operation runs on both sides, and
 * expect_holds then reads the raw storage back, so a stray bit beyond the maximum fails as surely
 * as a wrong item. Random runs use fixed seeds and repeat exactly. Tables of hand-worked cases
 * cover what the random runs don't pin down: assignment, resizing within the storage, word bounds
 * and the binary form.
 */
#include "XEB/publ/Sets/Bits.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Sets/BitsIterator.h"
#include "tests/XEB/Sets/Items.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;
using namespace test;
using namespace xeb;

namespace {

// The sizes sit on both sides of byte and 32-bit word boundaries, with 0 for a set that has no
// storage at all.
constexpr uint32_t kSizes[] = {0, 1, 7, 8, 31, 32, 33, 64, 65, 100, 256, 700};

Bits bits_of(uint32_t maxValue, Model const& items)
{
    Bits bits(maxValue);
    for (uint32_t const item : items)
        bits.Append(item);
    return bits;
}

/// Compares the storage, spare bits included, and both counts.
void expect_holds(Bits const& bits, Model const& expected)
{
    // Item n lives in bit n - 1, lowest bit first: item 10 is index 9, which is bit 1 of byte 1.
    // The loop runs to the end of the storage rather than to the maximum, so a spare bit left set
    // shows up as an unexpected item.
    Model stored;
    for (uint32_t index = 0; index < bits.get_BytesInArray() * 8; ++index) {
        if (bits.get_ArrayPtr()[index / 8] >> index % 8 & 1)
            stored.insert(index + 1);
    }
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(bits.get_Count(), expected.size());
    EXPECT_EQ(bits.CountBits_1(), expected.size());
}

// Clips both ends to 1..maxValue and gives an empty model when from is above to, so callers may
// pass 0 or bounds past the maximum.
Model range_within(uint32_t from, uint32_t to, uint32_t maxValue)
{
    Model items;
    for (uint32_t item = std::max(from, 1u); item <= std::min(to, maxValue); ++item)
        items.insert(item);
    return items;
}

TEST(Bits, SizesItsStorageByTheFormulaAndAccountsForIt)
{
    uint32_t const before = Bits::get_TotalSize();
    // The byte counts follow (maxValue / 32 + 1) * 4, except that 0 takes none. So 32 already
    // takes a second word (8 bytes) and 128 a fifth (20 bytes).
    for (auto [maxValue, bytes] : {std::pair{0u, 0u}, {1, 4}, {32, 8}, {33, 8}, {100, 16}, {128, 20}}) {
        Bits bits(maxValue);
        Bits const copy = bits;
        Bits const moved = std::move(bits);
        EXPECT_EQ(moved.get_BytesInArray(), bytes);
        // Three objects are alive here but two buffers are counted, because the moved-from one
        // must no longer account for any. Leaving the loop body must give both back, which the
        // check after the loop confirms.
        EXPECT_EQ(Bits::get_TotalSize(), before + 2 * bytes);
    }
    EXPECT_EQ(Bits::get_TotalSize(), before);
}

TEST(Bits, RandomChangesAndQueriesMatchAModel)
{
    std::mt19937 random(1);
    for (uint32_t const maxValue : kSizes) {
        Bits bits(maxValue);
        Model model;
        Model const all = range_within(1, maxValue, maxValue);
        // HasFailure ends the run at the first mismatch; later steps would otherwise repeat the
        // same difference many times over.
        for (int step = 0; step < 150 && !HasFailure(); ++step) {
            // The remainder runs from 0 to maxValue + 2, so bounds below the first item and past
            // the last one come up regularly, as do reversed ranges.
            uint32_t const from = random() % (maxValue + 3);
            uint32_t const to = random() % (maxValue + 3);
            Model const range = range_within(from, to, maxValue);
            // A range change counts a bound of 0 as 1.
            Model const changed = from <= to ? range_within(from, std::max(to, 1u), maxValue) : Model();
            Model const single = range_within(from, from, maxValue);
            SCOPED_TRACE(testing::Message() << maxValue << ": " << from << ".." << to);

            // The queries come before the change, so they see the state the previous step left,
            // and the first step asks an empty set.
            EXPECT_EQ(bits.Include(from), model.contains(from));
            // Counting differs from changing here: a lower bound of 0 gives a count of 0, whatever
            // the range holds, while SetBits and ClearBits take it as 1.
            EXPECT_EQ(bits.CountInRange(from, to),
                      from ? combined(model, SetOperation::Intersection, range).size() : 0);
            // The ordinal is one-based, and 0 stands for "no such item". With items {4, 9}, asking
            // for 2 gives 9, while 0 and 3 both give 0.
            EXPECT_EQ(bits.FindNth_1_Bit(from), from && from <= model.size() ? listed(model)[from - 1] : 0);
            EXPECT_EQ(bits.FindFirst_1_Bit(), model.empty() ? 0 : *model.begin());

            switch (random() % 6) {
            case 0:
                // The item may be 0 or above the maximum. The single model is then empty, so the
                // set must ignore the call.
                bits.Append(from);
                model = combined(model, SetOperation::Union, single);
                break;
            case 1:
                bits.Remove(from);
                model.erase(from);
                break;
            case 2:
                bits.SetBits(from, to);
                model = combined(model, SetOperation::Union, changed);
                break;
            case 3:
                bits.ClearBits(from, to);
                model = combined(model, SetOperation::Difference, changed);
                break;
            case 4:
                bits.Invert();
                model = combined(all, SetOperation::Difference, model);
                break;
            default: bits.SetAll(); model = all;
            }
            expect_holds(bits, model);
        }
    }
}

TEST(Bits, RangeChangesCountABoundOf0As1)
{
    // The rule for 0 applies after the order of the bounds: 0..0 changes item 1, but 3..0 stays
    // reversed and changes nothing. An upper bound past the maximum is cut, so 90..1000 of 100
    // sets 90..100 and must leave the 28 spare bits of the 16-byte storage clear.
    struct Case {
        uint32_t maxValue;
        Model before;
        bool set;
        uint32_t from, to;
        Model after;
    };
    Model const high = range_within(90, 100, 100);
    for (auto const& [maxValue, before, set, from, to, after] : {Case{10, {}, true, 0, 0, {1}},
                                                                 {10, {}, true, 0, 2, {1, 2}},
                                                                 {10, {}, true, 3, 0, {}},
                                                                 {10, {}, true, 5, 3, {}},
                                                                 {100, {}, true, 90, 1000, high},
                                                                 {0, {}, true, 0, 0, {}},
                                                                 {10, {1, 2}, false, 0, 0, {2}},
                                                                 {10, {1, 2, 3}, false, 0, 2, {3}},
                                                                 {10, {1, 2}, false, 2, 0, {1, 2}}}) {
        SCOPED_TRACE(testing::Message() << (set ? "set " : "clear ") << from << ".." << to << " of " << maxValue);
        Bits bits = bits_of(maxValue, before);
        if (set)
            bits.SetBits(from, to);
        else
            bits.ClearBits(from, to);
        expect_holds(bits, after);
    }
}

TEST(Bits, AlgebraMatchesAModelForUnequalSizes)
{
    std::mt19937 random(2);
    for (uint32_t const leftSize : kSizes) {
        for (uint32_t const rightSize : kSizes) {
            for (SetOperation const operation : kSetOperations) {
                SCOPED_TRACE(testing::Message() << leftSize << " op " << int(operation) << " " << rightSize);
                Model const a = random_model(random, leftSize);
                Model const b = random_model(random, rightSize);
                Bits left = bits_of(leftSize, a);
                Bits const right = bits_of(rightSize, b);

                // Combine makes a set as large as the larger operand. It has to run before
                // CombineInPlace, which overwrites the left operand.
                Bits const result = Bits::Combine(left, operation, right);
                EXPECT_EQ(result.get_MaxValue(), std::max(leftSize, rightSize));
                expect_holds(result, combined(a, operation, b));
                left.CombineInPlace(operation, right);
                // In place the left size stays, so items of the right operand above it are
                // dropped. When the left set is the larger one, its tail counts as combined with
                // nothing: an intersection must clear it.
                expect_holds(left, up_to(combined(a, operation, b), leftSize));
            }
        }
    }
}

TEST(Bits, AssignmentsKeepTheSizeAndTheBitsTheyDoNotReach)
{
    Bits bits = bits_of(100, {2, 90});
    // The source reaches item 10, so item 2 is replaced by 5, while 90 lies beyond its storage and
    // stays.
    bits = bits_of(10, {5});
    expect_holds(bits, {5, 90});

    Bits small = bits_of(4, {1});
    // Character n stands for item n. The '0' over item 1 doesn't clear it, '1' and 'x' set items 2
    // and 4, and the fifth character falls outside the size of 4.
    small = "010xx";
    expect_holds(small, {1, 2, 4});
    // Item 5 is above the maximum of 4 and is dropped, even though the same storage word has room
    // for it.
    small = bits_of(100, {3, 5});
    expect_holds(small, {3});
    // Equality takes the maximum into account: the same single item in a set of 5 isn't equal.
    EXPECT_TRUE(small.IsEqual(bits_of(4, {3})));
    EXPECT_FALSE(small.IsEqual(bits_of(5, {3})));
}

TEST(Bits, MaxValueMovesOnlyWithinTheStorage)
{
    Bits bits = bits_of(20, {3, 17});
    // Lowering the maximum clears the items above it, so 17 is gone for good and doesn't return
    // when the maximum grows again.
    bits.put_MaxValue(10);
    expect_holds(bits, {3});
    // A set made for 20 has one word, so 32 is the highest maximum it can take; 33 would need more
    // storage and is refused with the old value kept.
    bits.put_MaxValue(32);
    EXPECT_THROW(bits.put_MaxValue(33), xSetError);
    EXPECT_EQ(bits.get_MaxValue(), 32u);
}

TEST(Bits, ReportsItsNonZeroWords)
{
    struct Case {
        Model items;
        uint32_t first, last;
    };
    // Word indexes are zero-based over the four words of a 100-item set: 40 is bit 39 in word 1,
    // 32 is the last bit of word 0, and 97 the first of word 3. An empty set gives 4 and 3, a
    // first above the last, so a loop between them does nothing.
    for (auto const& [items, first, last] : {Case{{}, 4, 3}, {{40}, 1, 1}, {{32, 97}, 0, 3}}) {
        std::pair<uint32_t, uint32_t> bounds;
        bits_of(100, items).get_NonZeroBounds(bounds.first, bounds.second);
        EXPECT_EQ(bounds, std::pair(first, last));
    }
}

TEST(Bits, BinaryFormIsExactAndReadsWithoutSpareBits)
{
    Bits const bits = bits_of(20, {3, 9});
    // The filler is not a zero, so a byte that is left unwritten can't pass for one of the many
    // zeros expected.
    std::string form(bits.get_BinaryRepresentationByteLength(), '?');
    bits.ToBinaryRepresentation(form.data());
    // Two little-endian words come first, the byte count 4 and the maximum 20, followed by the
    // storage: item 3 is bit 2 of the first byte and item 9 is bit 0 of the second. The s suffix
    // keeps the embedded zeros, at which a plain literal would end.
    EXPECT_EQ(form, "\4\0\0\0\x14\0\0\0\4\1\0\0"s);

    // Reading replaces the size as well: the set starts at 500 and must equal one of 20.
    Bits read(500);
    read.FromBinaryRepresentation(form.data());
    EXPECT_TRUE(read.IsEqual(bits));

    // One byte of data with all bits set, for a maximum of 3. Bits 3 to 7 must be dropped, and the
    // storage is still rounded up to a whole word.
    read.FromBinaryRepresentation("\1\0\0\0\3\0\0\0\xFF");
    EXPECT_EQ(read.get_BytesInArray(), 4u);
    expect_holds(read, {1, 2, 3});
}

TEST(Bits, RefusesADamagedBinaryForm)
{
    // The forms fail in turn because 33 items don't fit 4 bytes, 1 item doesn't fit 0 bytes, 8
    // bytes are claimed but 1 follows, a huge length is claimed with no data, and the header
    // itself is cut short.
    for (std::string const& form : {"\4\0\0\0\x21\0\0\0\0\0\0\0"s, "\0\0\0\0\1\0\0\0"s, "\x08\0\0\0\1\0\0\0\0"s,
                                    "\xFF\xFF\xFF\xFF\1\0\0\0"s, "\4\0\0"s}) {
        Bits bits = bits_of(10, {1});
        EXPECT_THROW(bits.FromBinaryRepresentation(form.data(), form.size()), xSetError);
        // A refused form leaves an empty set of maximum 0, not the previous contents.
        EXPECT_EQ(bits.get_MaxValue(), 0u);
        expect_holds(bits, {});
    }
}

TEST(BitsIterator, FindsOnesAndZerosInBothDirections)
{
    using Move = bool (BitsIterator_RO::*)();
    std::mt19937 random(3);
    for (int round = 0; round < 8; ++round) {
        for (uint32_t const maxValue : kSizes) {
            Model const ones = random_model(random, maxValue);
            Model const all = range_within(1, maxValue, maxValue);
            Model const zeros = combined(all, SetOperation::Difference, ones);
            Bits const bits = bits_of(maxValue, ones);
            BitsIterator_RO cursor(bits);
            // Runs one direction for one bit value, given as a pair of member functions, and
            // gathers positions until a move reports false.
            auto const walk = [&](Move start, Move step) {
                Items seen;
                for (bool more = (cursor.*start)(); more; more = (cursor.*step)())
                    seen.push_back(cursor.GetPosition());
                return seen;
            };
            using It = BitsIterator_RO;
            EXPECT_EQ(walk(&It::FirstBit_1, &It::NextBit_1), listed(ones));
            EXPECT_EQ(walk(&It::FirstBit_0, &It::NextBit_0), listed(zeros));
            EXPECT_EQ(walk(&It::LastBit_1, &It::PrevBit_1), Items(ones.rbegin(), ones.rend()));
            EXPECT_EQ(walk(&It::LastBit_0, &It::PrevBit_0), Items(zeros.rbegin(), zeros.rend()));
        }
    }

    // A few items far apart, and a few holes, so that searches cross long runs of empty or full words.
    for (int round = 0; round < 50; ++round) {
        constexpr uint32_t kMaxValue = 3000;
        Model few;
        // Up to five draws, possibly none; repeated numbers collapse in the model. The same model
        // serves as the ones of the first set and the zeros of its inverse.
        for (uint32_t count = random() % 6; count > 0; --count)
            few.insert(random() % kMaxValue + 1);
        Bits ones = bits_of(kMaxValue, few);
        Bits holes = ones;
        holes.Invert();
        for (auto const& [bits, bit] : {std::pair{&ones, true}, {&holes, false}}) {
            BitsIterator_RO cursor(*bits);
            Items seen;
            for (bool more = bit ? cursor.FirstBit_1() : cursor.FirstBit_0(); more;
                 more = bit ? cursor.NextBit_1() : cursor.NextBit_0())
                seen.push_back(cursor.GetPosition());
            EXPECT_EQ(seen, listed(few)) << bit;
        }
    }
}

TEST(BitsIterator, ChangesOnlyTheBitUnderAValidPosition)
{
    Bits bits = bits_of(16, {3, 16});
    BitsIterator cursor(bits);
    // GoTo counts items, not bits: the second item is 16, so there is no next bit and the previous
    // item is 3. GoToBit takes a bit number instead.
    ASSERT_TRUE(cursor.GoTo(2));
    EXPECT_FALSE(cursor.NextBit());
    EXPECT_EQ(cursor.PrevItem(), 3u);
    cursor.SetCurrentBitTo(false);
    // After 3 is cleared, one step back lands on bit 2, which is then set, giving {2, 16}.
    ASSERT_TRUE(cursor.PrevBit());
    cursor.SetCurrentBitTo(true);
    EXPECT_TRUE(cursor.is_1());

    EXPECT_FALSE(cursor.GoToBit(0));
    EXPECT_FALSE(cursor.GoToBit(17));
    // The set holds two items at this point, so there is no third. After the failed moves the
    // cursor has no valid position, reads as 0, and the write that follows must leave the set as
    // it was.
    EXPECT_FALSE(cursor.GoTo(3));
    EXPECT_FALSE(cursor.is_1());
    cursor.SetCurrentBitTo(true);
    expect_holds(bits, {2, 16});

    Bits none;
    BitsIterator nowhere(none);
    nowhere.SetCurrentBitTo(true);
    EXPECT_FALSE(nowhere.is_1());
}

} // namespace
