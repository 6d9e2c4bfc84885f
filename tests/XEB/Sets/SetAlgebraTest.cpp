/*
 * Compares the set operations with a simple model over random operands of three kinds, then pins
 * the edge cases by hand. An Operand builds a set and its model from the same items; combined
 * works out the expected result on the models, and expect_holds compares it with the set. Both the
 * form that makes a new set and the form that changes the left operand are run. The later tests
 * cover null results, MaxValue, sorting and duplicates.
 */
#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Sets/BitSetAlgebra.h"
#include "XEB/publ/Sets/RowSet.h"
#include "tests/XEB/Sets/Items.h"

#include <gtest/gtest.h>

using namespace test;
using namespace xeb;

namespace {

constexpr SET_KIND kKinds[] = {SET_KIND::kBitSet, SET_KIND::kArraySet, SET_KIND::kBitSet_01};

// Ties an operation to its two member functions. The model is given the operation while the sets
// are called through the pointers, so a row that mixed them up would fail.
struct Algebra {
    SetOperation operation;
    smart_ptr<I_RowSet> (I_RowSet::*make)(smart_ptr<I_RowSet const>) const;
    void (I_RowSet::*inPlace)(smart_ptr<I_RowSet const>);
};

constexpr Algebra kAlgebra[] = {
    {SetOperation::Union, &I_RowSet::Union, &I_RowSet::UnionInPlace},
    {SetOperation::Intersection, &I_RowSet::Intersection, &I_RowSet::IntersectionInPlace},
    {SetOperation::Difference, &I_RowSet::Difference, &I_RowSet::DifferenceInPlace},
    {SetOperation::SymmetricDifference, &I_RowSet::SymmetricDifference, &I_RowSet::SymmetricDifferenceInPlace},
};

/// A random set of a given kind, and what it holds. An array's items are shuffled.
struct Operand {
    Operand(SET_KIND kind, uint32_t maxValue, std::mt19937& random) : model(random_model(random, maxValue))
    {
        Items items = listed(model);
        // Shuffling hands arrays their items out of order, so the operations cannot rely on sorted
        // input.
        std::ranges::shuffle(items, random);
        if (kind == SET_KIND::kArraySet) {
            rows = MakeNewRowSet(array_set(items));
            return;
        }
        // Only the two bit set kinds get a limit. An array keeps UINT32_MAX, which makes up_to
        // keep all its items.
        limit = maxValue;
        if (kind == SET_KIND::kBitSet) {
            rows = MakeNewRowSet(bit_set(maxValue, items));
            return;
        }
        // This kind is built only as full or empty, so the random items merely choose between the
        // two, and the model is rebuilt to match. With maxValue 0 the comparison 0 > 0 is false
        // and the set is empty.
        bool const full = model.size() > maxValue / 2;
        rows = MakeNewRowSet(make_smart<BitSet_01>(full ? BitSet_01::kAllItems : BitSet_01::kNoItems, maxValue));
        model.clear();
        for (uint32_t item = 1; full && item <= maxValue; ++item)
            model.insert(item);
    }

    /// The items that take part against `other`: an array loses those above a bit set's MaxValue.
    Model Against(Operand const& other) const
    {
        // For example, an array holding 60 takes part without it against a bit set with MaxValue
        // 32, but keeps it against another array.
        return rows->get_Kind() == SET_KIND::kArraySet ? up_to(model, other.limit) : model;
    }

    Model model;
    smart_ptr<I_RowSet> rows;
    uint32_t limit = UINT32_MAX;
};

// A null pointer passes for an empty result, because operations may return null when nothing is
// left. The count is compared separately, as it could disagree with the items.
void expect_holds(smart_ptr<I_RowSet> const& rows, Model const& expected)
{
    EXPECT_EQ(items_of(rows ? rows->get_Set() : nullptr), listed(expected));
    EXPECT_EQ(rows ? rows->get_Count() : 0, expected.size());
}

TEST(SetAlgebra, EveryPairingOfKindsMatchesAModel)
{
    constexpr uint32_t kSizes[] = {0, 5, 32, 70};
    std::mt19937 random(4);
    // The three index expressions below step through 3 * 3 * 4 = 36 combinations before repeating,
    // so 2000 rounds visit each pairing many times with varied sizes. The fixed seed makes a
    // reported round repeatable.
    for (int round = 0; round < 2000 && !HasFailure(); ++round) {
        Operand const a(kKinds[round % 3], kSizes[random() % 4], random);
        Operand const b(kKinds[round / 3 % 3], kSizes[random() % 4], random);
        auto const& [operation, make, inPlace] = kAlgebra[round / 9 % 4];
        SCOPED_TRACE(round);

        bool const twoBitSets = a.rows->get_Kind() == SET_KIND::kBitSet && b.rows->get_Kind() == SET_KIND::kBitSet;
        // Two bit sets are equal only if their MaxValue matches as well; for other pairings the
        // items alone decide.
        EXPECT_EQ(a.rows->IsEqual(b.rows->get_Set()), a.model == b.model && (!twoBitSets || a.limit == b.limit));

        Model const expected = combined(a.Against(b), operation, b.Against(a));
        // A difference of two bit sets is null as soon as either MaxValue is 0, even if the left
        // one holds items. The model cannot express this, so it is checked apart.
        bool const noDifference = twoBitSets && operation == SetOperation::Difference && (a.limit == 0 || b.limit == 0);
        // The making form must run first, because the in-place form changes a.rows while the
        // models stay as they were.
        smart_ptr<I_RowSet> const result = (*a.rows.*make)(b.rows);
        if (noDifference)
            EXPECT_FALSE(result);
        else
            expect_holds(result, expected);
        if (a.rows->get_Kind() != SET_KIND::kBitSet_01) {
            (*a.rows.*inPlace)(b.rows);
            // A bit set does not grow in place: the union of one with MaxValue 5 and one holding
            // 20 loses the 20, whereas the newly made set above keeps it.
            expect_holds(a.rows, up_to(expected, a.limit));
        }
    }
}

TEST(SetAlgebra, NullAndTheSetItselfAreValidArguments)
{
    std::mt19937 random(5);
    // Kind, operation and argument repeat after 3 * 4 * 2 = 24 rounds, so each combination is met
    // five times.
    for (int round = 0; round < 120; ++round) {
        Operand const a(kKinds[round % 3], 40, random);
        auto const& [operation, make, inPlace] = kAlgebra[round / 3 % 4];
        bool const withItself = round / 12 % 2 != 0;
        SCOPED_TRACE(round);
        // With a null argument the result can keep the order of the shuffled array, and
        // expect_holds compares in order, so the array is sorted beforehand.
        a.rows->EnsureSortedSetForRead();

        smart_ptr<I_RowSet> const argument = withItself ? a.rows : nullptr;
        // Null counts as the empty set. With itself as argument, union and intersection give the
        // set back, and both differences leave nothing.
        Model const expected = combined(a.model, operation, withItself ? a.model : Model());
        expect_holds((*a.rows.*make)(argument), expected);
        EXPECT_FALSE(a.rows->IsEqual(nullptr));
        if (a.rows->get_Kind() != SET_KIND::kBitSet_01) {
            (*a.rows.*inPlace)(argument);
            expect_holds(a.rows, expected);
        }
    }
}

TEST(SetAlgebra, NewBitSetsHaveTheLargerMaxValueExceptForAnEmptyOperand)
{
    BitSet const five = *bit_set(10, {5});
    BitSet_01 const none(BitSet_01::kNoItems, 50);
    EXPECT_EQ(NewBitSet_As_Union_BitSet_BitSet(five, BitSet(200))->get_MaxValue(), 200u);
    // An empty BitSet_01 still raises MaxValue to 50, while the empty BitSet on the next line is
    // ignored and the result keeps 10.
    EXPECT_EQ(NewBitSet_As_SymmetricDifference_BitSet_BitSet01(five, none)->get_MaxValue(), 50u);
    EXPECT_EQ(NewBitSet_As_SymmetricDifference_BitSet_BitSet(five, BitSet(50))->get_MaxValue(), 10u);
    EXPECT_FALSE(NewBitSet_As_SymmetricDifference_BitSet_BitSet(BitSet(10), BitSet(50)));
    EXPECT_FALSE(NewBitSet_As_Difference_BitSet_BitSet(five, BitSet(0)));
    EXPECT_FALSE(NewBitSet_As_Difference_BitSet_BitSet(BitSet(0), five));
    EXPECT_FALSE(five.Difference(make_smart<BitSet>(0)));
    EXPECT_FALSE(BitSet(0).Difference(array_set({5})));
    // An empty set with MaxValue 1 gives a copy of the left operand. Only MaxValue 0 turns the
    // difference into null.
    EXPECT_TRUE(NewBitSet_As_Difference_BitSet_BitSet(five, BitSet(1))->IsEqual(five));
}

TEST(SetAlgebra, ArraysAreSortedInPlaceAndAnEmptyResultIsNull)
{
    auto const a = array_set({3, 1});
    auto const b = array_set({3, 2});
    // MakeOperation sorts both operands where they lie, so the callers' arrays come back
    // reordered, as the next two checks show.
    EXPECT_EQ(items_of(ArraySet::MakeOperation(a, SetOperation::Union, b)), (Items{1, 2, 3}));
    EXPECT_EQ(items_of(a), (Items{1, 3}));
    EXPECT_EQ(items_of(b), (Items{2, 3}));
    EXPECT_FALSE(a->IntersectionWithArraySet(array_set({2}).get()));
    // Each of the four operations would leave items for {1, 3} and {2, 3}, so null here shows that
    // an unknown operation is refused.
    EXPECT_FALSE(ArraySet::MakeOperation(a, SetOperation{5}, b));
    EXPECT_EQ(items_of(Union(nullptr, b)), (Items{2, 3}));
    EXPECT_EQ(items_of(Union(a, b)), (Items{1, 2, 3}));
}

TEST(SetAlgebra, DuplicatesAndStrayNumbersOfAnArrayMeetABitSet)
{
    // Items run from 1 to MaxValue, so 0 and 12 are ignored, and the repeated 3 is held once.
    EXPECT_EQ(items_of(bit_set(10, {0, 3, 3, 12})), Items{3});

    auto const bits = bit_set(10, {1, 2, 3, 4, 5, 6, 7});
    bits->IntersectionInPlace(array_set({7, 5, 0, 5, UINT32_MAX}));
    // 3 is not in the set at this point. Its first occurrence adds it and its second takes it out
    // again, which leaves 5 and 7.
    bits->SymmetricDifferenceInPlace(array_set({3, 3}));
    EXPECT_EQ(items_of(bits), (Items{5, 7}));

    EXPECT_TRUE(bits->IsEqual(array_set({7, 5, 5})));
    // The case {5, 5} has as many entries as the bit set has items, so comparing counts and then
    // looking up each entry would wrongly call them equal.
    for (Items const& other : {Items{}, {5}, {5, 5}, {5, 7, 11}, {0, 5, 7}})
        EXPECT_FALSE(array_set(other)->IsEqual(bits));
    // Between two arrays repetitions do count, although the distinct items are the same.
    EXPECT_FALSE(array_set({1, 1, 2})->IsEqual(array_set({2, 2, 1})));
}

} // namespace
