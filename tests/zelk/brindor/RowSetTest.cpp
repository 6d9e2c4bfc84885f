/*
 * Checks the script-facing row set against both of its storage kinds, bits and array, and against
 * plain std::set results. The helpers build a set of a given kind, walk it with the kernel's
 * iterator or drain it through `iter` and `next`, so the tests can compare both views of the same
 * items. Changes are made through script calls or directly on the kernel set and then read back.
 * An array set is also a sequence with positions and slices, while a bit set is not, and several
 * tests use that difference to tell them apart.
 */
#include "zelk/brindor/RowSet.h"
#include "XEB/publ/Sets/BitSet.h"
#include "XEB/publ/Sets/RowSet.h"
#include "XEB/publ/Sets/SetIterator.h"
#include "tests/XEB/support/TestDatabase.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/core/StopIteration.h"
#include "zelk/modules/prototype_access.h"
#include "zelk/objects/object_walk.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <set>

using namespace zelk;
using namespace zelk::test;
using Items = std::set<uint32_t>;

namespace {

enum class Kind { Bits, Array };

/// A bit set holds the numbers up to its maximum, which every set of these tests shares.
constexpr uint32_t MAX_VALUE = 100;

// The items come from a std::set, so they are appended in ascending order whatever order the
// caller wrote. An array set built here is therefore sorted; a test that needs another order uses
// array_in_order. Items of a bit set have to stay within MAX_VALUE.
brindor::RowSet row_set(Kind kind, Items const& items)
{
    auto set = kind == Kind::Bits ? xeb::MakeNewRowSet(xeb::make_smart<xeb::BitSet>(MAX_VALUE))
                                  : xeb::MakeNewRowSet(xeb::make_smart<xeb::ArraySet>(0u));
    for (uint32_t const item : items)
        set->Append(item);
    return brindor::RowSet(set);
}

/// An array set with the items in this order.
brindor::RowSet array_in_order(std::initializer_list<uint32_t> items)
{
    return brindor::RowSet(::test::set_of(items));
}

/// The items in the order of the kernel's iterator.
std::vector<uint32_t> walked(Any const& set)
{
    return ::test::items_of(brindor::RowSet::cast(set).unwrap().getRowSetPtr());
}

// Drops the order, so that sets of different kinds can be compared by content alone. Tests that
// care about order or duplicates use `walked` instead, since a std::set would hide both.
Items items_of(Any const& set)
{
    auto const items = walked(set);
    return {items.begin(), items.end()};
}

/// What scripts get from `iter` and `next`, up to the first StopIteration, and whether a further `next` gives one too.
std::vector<int64_t> iterated(Any const& set, bool& stopsAgain)
{
    // Drains the iterator by hand instead of using a C++ loop, because the end marker itself is
    // under test. StopIteration arrives as the result of `next`, not as a thrown exception, so
    // each result is inspected before it is taken as an Integer.
    std::vector<int64_t> items;
    Any const iterator = call(set, "iter");
    for (;;) {
        Any const item = call_method(iterator, "next").resolved();
        if (internal::is_stop_iteration(item))
            break;
        EXPECT_TRUE(Integer::cast(item).has_value()) << item;
        items.push_back(Integer::cast(item).unwrap().value());
    }
    // One more call after the end shows whether the iterator stays exhausted instead of starting
    // again or failing.
    stopsAgain = internal::is_stop_iteration(call_method(iterator, "next").resolved());
    return items;
}

bool is_sequence(Any const& set)
{
    return I_Sequence_Generic::cast(set).has_value();
}

/// A bit set whose iterators count the moves to the next item.
class CountingBitSet final : public xeb::BitSet {
public:
    using BitSet::BitSet;

    // Wraps the iterator of the base class. The counter is handed over as a shared pointer, so the
    // iterators add to the same number that the test reads from the set, and it stays valid if an
    // iterator outlives the set.
    xeb::smart_ptr<xeb::I_SetIterator> MakeNewIterator() const override
    {
        return xeb::make_smart<Counting>(BitSet::MakeNewIterator(), nextCalls);
    }

    std::shared_ptr<int> nextCalls = std::make_shared<int>(0);

private:
    class Counting final : public xeb::SetIterator {
    public:
        Counting(xeb::smart_ptr<xeb::I_SetIterator> inner, std::shared_ptr<int> calls)
            : _inner(std::move(inner)), _calls(std::move(calls))
        {}
        xeb::I_Set* get_Set() const override { return _inner->get_Set(); }
        uint32_t operator*() const override { return **_inner; }
        bool First() override { return _inner->First(); }
        bool Last() override { return _inner->Last(); }
        // The comma operator counts first and then returns the inner result, so a move that finds
        // no further item is counted too.
        bool Next() override { return ++*_calls, _inner->Next(); }
        bool Prev() override { return _inner->Prev(); }
        bool GoTo(uint32_t n) override { return _inner->GoTo(n); }

    private:
        xeb::smart_ptr<xeb::I_SetIterator> _inner;
        std::shared_ptr<int> _calls;
    };
};

// Computes the expected result independently of the kernel. The standard algorithms need sorted
// input, which std::set guarantees. A name other than the first three ends in the symmetric
// difference. For {1, 3, 5, 7, 9, 20} and {3, 4, 5, 30, 99}, the intersection is {3, 5} and the
// difference is {1, 7, 9, 20}.
Items oracle(std::string const& operation, Items const& a, Items const& b)
{
    Items result;
    auto const out = std::inserter(result, result.end());
    if (operation == "union")
        std::set_union(a.begin(), a.end(), b.begin(), b.end(), out);
    else if (operation == "intersection")
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), out);
    else if (operation == "difference")
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), out);
    else
        std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), out);
    return result;
}

} // namespace

TEST(RowSet, ComputesTheFourOperationsOverBothKindsInBothOrders)
{
    Items const odd{1, 3, 5, 7, 9, 20};
    struct Pair {
        Items left, right;
    };
    // Overlapping sets; a set and itself, whose difference is empty; disjoint sets, whose intersection is empty; an
    // empty one.
    Pair const pairs[] = {{odd, {3, 4, 5, 30, 99}}, {odd, odd}, {odd, {2, 4, 6}}, {{}, odd}, {{}, {}}};
    // Four pairs of kinds, five pairs of contents and four operations make 80 combinations. Both
    // sets are built anew for each one, because the in-place call changes the left set.
    for (Kind const leftKind : {Kind::Bits, Kind::Array})
        for (Kind const rightKind : {Kind::Bits, Kind::Array})
            for (auto const& [left, right] : pairs)
                for (std::string const operation : {"union", "intersection", "difference", "symmetricDifference"}) {
                    SCOPED_TRACE(operation + " of kinds " + std::to_string(int(leftKind)) + "," +
                                 std::to_string(int(rightKind)) + " of " + std::to_string(left.size()) + " and " +
                                 std::to_string(right.size()) + " items");
                    Items const expected = oracle(operation, left, right);
                    brindor::RowSet const a = row_set(leftKind, left);
                    brindor::RowSet const b = row_set(rightKind, right);

                    // The call that makes a new set has to come first: it needs `a` with its
                    // original items, and the check after it shows that `a` was left alone. Only
                    // then may the in-place variant overwrite `a`.
                    Any const made = call(a, operation.c_str(), b);
                    EXPECT_EQ(items_of(made), expected);
                    // The kind of the result is not prescribed. What has to hold is that kind 2,
                    // the array kind, and being a sequence go together.
                    EXPECT_EQ(get(made, "kind") == 2, is_sequence(made));
                    EXPECT_EQ(items_of(a), left);

                    EXPECT_EQ(call(a, (operation + "InPlace").c_str(), b), None());
                    EXPECT_EQ(items_of(a), expected);
                    EXPECT_EQ(items_of(b), right);
                }
}

TEST(RowSet, HasOperatorsThatMakeANewSetOrChangeTheirOwn)
{
    for (Kind const kind : {Kind::Bits, Kind::Array}) {
        brindor::RowSet const s = row_set(kind, {1, 2, 3});
        // The second operand takes the other kind, so each operator also works across kinds.
        brindor::RowSet const t = row_set(kind == Kind::Bits ? Kind::Array : Kind::Bits, {3, 4});

        EXPECT_EQ(items_of(call(s, "__add__", 7)), (Items{1, 2, 3, 7}));
        EXPECT_EQ(items_of(call(s, "__add__", t)), (Items{1, 2, 3, 4}));
        EXPECT_EQ(items_of(call(s, "__sub__", 2)), (Items{1, 3}));
        EXPECT_EQ(items_of(call(s, "__sub__", t)), (Items{1, 2}));
        EXPECT_EQ(items_of(s), (Items{1, 2, 3}));

        // The in-place operators have to return the same object, and their effects add up. From
        // {1, 2, 3}, adding 7 and {3, 4} gives {1, 2, 3, 4, 7}; removing 1 and {3, 4} then leaves
        // {2, 7}.
        EXPECT_TRUE(same_object(call(s, "__iadd__", 7), s));
        EXPECT_TRUE(same_object(call(s, "__iadd__", t), s));
        EXPECT_EQ(items_of(s), (Items{1, 2, 3, 4, 7}));
        EXPECT_TRUE(same_object(call(s, "__isub__", 1), s));
        EXPECT_TRUE(same_object(call(s, "__isub__", t), s));
        EXPECT_EQ(items_of(s), (Items{2, 7}));

        // A text is neither a number nor a set, so the call fails with a message that names the
        // expected class.
        EXPECT_THAT(error_message(call_method(s, "__add__", "seven")), testing::HasSubstr("RowSet"));
    }
}

TEST(RowSet, RefusesNumbersOutsideTheRecIDsAndLeavesTheSetAsItWas)
{
    brindor::RowSet const s = row_set(Kind::Array, {5});
    // This is 2^32, the first number that does not fit. Cut to 32 bits it would become 0, and
    // tooLarge + 5 would become 5, the very item the set holds. A narrowing conversion would
    // therefore remove or find that item by mistake, which the checks below would show.
    int64_t const tooLarge = int64_t{std::numeric_limits<uint32_t>::max()} + 1;
    for (char const* member : {"insert", "remove", "contains", "__add__", "__sub__", "__iadd__", "__isub__"})
        for (int64_t const number : {int64_t{-1}, tooLarge, tooLarge + 5}) {
            auto const result = call_method(s, member, number);
            EXPECT_TRUE(BadArgument::cast(result.resolved()).has_value()) << member << " " << number << ": " << result;
        }
    EXPECT_EQ(walked(s), std::vector<uint32_t>{5});
    // The largest 32-bit number is still inside the range and has to be accepted.
    EXPECT_EQ(call(s, "__iadd__", int64_t{std::numeric_limits<uint32_t>::max()}), s);
    EXPECT_EQ(call(s, "contains", int64_t{std::numeric_limits<uint32_t>::max()}), true);
}

TEST(RowSet, InsertsANumberOnceAndSaysWhetherTheSetHoldsIt)
{
    brindor::RowSet const array = row_set(Kind::Array, {4, 8});
    // Inserting a number that is already there also answers true: the result says that the set
    // holds the number now, not that it was added. The walk and the length below show that 4 and 8
    // are still stored once each.
    EXPECT_EQ(call(array, "insert", 8), true);
    EXPECT_EQ(call(array, "__iadd__", 4), array);
    EXPECT_EQ(walked(call(array, "__add__", 8)), (std::vector<uint32_t>{4, 8}));
    EXPECT_EQ(get(array, "__length__"), 2);
    EXPECT_EQ(call(array, "remove", 8), true);
    EXPECT_EQ(call(array, "contains", 8), false);
    // Likewise, removing a number that is already gone answers true.
    EXPECT_EQ(call(array, "remove", 8), true);

    brindor::RowSet const bits = row_set(Kind::Bits, {4});
    // A bit set made for 100 refuses both 0 and 101 but takes 100 itself. The refusal is a plain
    // false, not an error, and leaves the items alone.
    EXPECT_EQ(call(bits, "insert", 0), false);
    EXPECT_EQ(call(bits, "insert", MAX_VALUE + 1), false);
    EXPECT_EQ(call(bits, "insert", MAX_VALUE), true);
    EXPECT_EQ(items_of(bits), (Items{4, MAX_VALUE}));
    EXPECT_EQ(call(bits, "clear"), None());
    EXPECT_EQ(get(bits, "__isEmpty__"), true);
}

TEST(RowSet, TakesItsClassFromTheKindOfItsSet)
{
    // A null kernel pointer does not give a broken object here but an array set without items that
    // can be asked for its length.
    brindor::RowSet const empty(nullptr);
    EXPECT_TRUE(is_sequence(empty));
    EXPECT_EQ(get(empty, "kind"), 2);
    EXPECT_EQ(get(empty, "__length__"), 0);
    EXPECT_EQ(get(empty, "__isEmpty__"), true);

    brindor::RowSet const bits = row_set(Kind::Bits, {9, 2});
    EXPECT_FALSE(is_sequence(bits));
    EXPECT_EQ(get(bits, "kind"), 1);
    EXPECT_FALSE(I_Enum::cast(get(bits, "kind")).has_value());
    EXPECT_EQ(get(bits, "isSorted"), true);
    EXPECT_EQ(constant("SET_KIND", "BitSet_01"), 3);

    // Built in this order on purpose: row_set would have sorted the items, and `sort` would have
    // nothing to do.
    brindor::RowSet const array = array_in_order({9, 2});
    EXPECT_EQ(get(array, "isSorted"), false);
    EXPECT_EQ(call(array, "sort"), None());
    EXPECT_EQ(get(array, "isSorted"), true);
    EXPECT_EQ(walked(array), (std::vector<uint32_t>{2, 9}));

    for (char const* name : {"clone", "deepClone"}) {
        Any const copy = call(array, name);
        EXPECT_TRUE(is_sequence(copy));
        // Inserting into the copy has to leave the original at {2, 9}; a copy that shared its
        // storage would show 50 in both.
        call(copy, "insert", 50);
        EXPECT_EQ(items_of(array), (Items{2, 9}));
        Any const bitsCopy = call(bits, name);
        EXPECT_FALSE(is_sequence(bitsCopy));
        EXPECT_EQ(items_of(bitsCopy), (Items{2, 9}));
    }
}

TEST(RowSet, ComparesWithABoxedSetOnly)
{
    brindor::RowSet const bits = row_set(Kind::Bits, {1, 2});
    // An array set compared with a bit set of the same numbers: equality goes by the items and not
    // by the way they are stored.
    auto const same = row_set(Kind::Array, {2, 1}).getRowSetPtr()->get_Set();
    EXPECT_EQ(call(bits, "isEqual", Boxed<xeb::smart_ptr<xeb::I_Set const>>(same)), true);
    EXPECT_EQ(call(bits, "isEqual",
                   Boxed<xeb::smart_ptr<xeb::I_Set const>>(row_set(Kind::Array, {1}).getRowSetPtr()->get_Set())),
              false);
    // The argument has to be a box around the kernel set. A RowSet is refused, even the very set
    // it is compared with.
    EXPECT_TRUE(BadArgument::cast(call_method(bits, "isEqual", bits).resolved()).has_value());

    // A box is found on the argument's prototypes too.
    HashMap<String, Any> const holder;
    raw_set_prototype_of(holder, Boxed<xeb::smart_ptr<xeb::I_Set const>>(same));
    EXPECT_EQ(call(bits, "isEqual", holder), true);
}

TEST(RowSet, CombinesTheSetsThatTheKernelFinds)
{
    Any const db = database_in_memory(TEAMS_AND_PLAYERS);
    Any const team = call(db, "table", "team");
    Any const player = call(db, "table", "player");
    Any const link = call(db, "link", "plays");
    Any const ofA = call(link, "findLinked", 1, team, player);
    // Players 1 and 3 belong to team 1, and player 2 joins them once team 2 is asked for as well.
    // Both the difference and the symmetric difference then leave only player 2.
    Any const ofBoth = call(link, "findLinkedAsBitSet", brindor::RowSet(::test::set_of({1, 2})), team, player);
    EXPECT_EQ(items_of(ofA), (Items{1, 3}));
    EXPECT_EQ(items_of(ofBoth), (Items{1, 2, 3}));
    EXPECT_EQ(items_of(call(ofBoth, "__sub__", ofA)), Items{2});
    EXPECT_EQ(items_of(call(ofA, "symmetricDifference", ofBoth)), Items{2});
}

TEST(RowSetArray, ReadsItsItemsByPositionAndSlices)
{
    brindor::RowSet const set = row_set(Kind::Array, {});
    for (int64_t item : {10, 20, 30})
        call(set, "insert", item);
    auto const sequence = I_Sequence<Integer>::cast(set).unwrap();
    EXPECT_EQ(sequence.at(0).unwrap(), 10);
    // A negative index counts from the end, so -1 becomes -1 + 3 = 2 and gives 30.
    EXPECT_EQ(sequence.at(-1).unwrap(), 30);
    EXPECT_EQ(error_message(sequence.at(3)), "[RowSetArray:at] Index out of range: 3.");
    // The message shows the index after the length was added: -4 + 3 = -1.
    EXPECT_EQ(error_message(sequence.at(-4)), "[RowSetArray:at] Index out of range: -1.");
    EXPECT_EQ(call(set, "atOr", 5, 0), 0);
    // -3 + 3 = 0 is still a valid position, so the fallback is not used, unlike for 5 above.
    EXPECT_EQ(call(set, "atOr", -3, 0), 10);
    EXPECT_EQ(get(set, "__length__"), 3);
    EXPECT_EQ(get(set, "__isEmpty__"), false);

    struct Case {
        int64_t start;
        Any stop;
        std::vector<uint32_t> items;
    };
    // Negative bounds get the length added, so -2 becomes 1 and -1 becomes 2. Bounds that are
    // still outside are moved to the nearest end: -5 counts as 0, and 100 as 3. A start at or
    // after the stop gives an empty set and no error.
    for (auto const& [start, stop, items] : {Case{1, None(), {20, 30}},
                                             {0, 2, {10, 20}},
                                             {1, 2, {20}},
                                             {2, 2, {}},
                                             {2, 1, {}},
                                             {-5, 2, {}},
                                             {1, 100, {20, 30}},
                                             {-2, None(), {20, 30}},
                                             {0, -1, {10, 20}},
                                             {7, None(), {}}}) {
        Any const part = call(set, "sliced", start, stop);
        EXPECT_TRUE(is_sequence(part)) << start << " " << stop;
        EXPECT_EQ(walked(part), items) << start << " " << stop;
    }
    // Leaving the stop out means the same as passing None: the slice runs to the end.
    EXPECT_EQ(walked(call(set, "sliced", 1)), (std::vector<uint32_t>{20, 30}));
    EXPECT_TRUE(BadArgument::cast(call_method(set, "sliced", 0, "two").resolved()).has_value());

    // The C++ range loop over the sequence has to visit the same items in the same order as
    // reading by index.
    std::vector<int64_t> byPosition;
    for (Integer const& item : sequence)
        byPosition.push_back(item.value());
    EXPECT_EQ(byPosition, (std::vector<int64_t>{10, 20, 30}));
}

TEST(RowSetIterator, GivesTheItemsInTheKernelsOrderAndThenOnlyStopIteration)
{
    bool stopsAgain = false;
    // The bit set gives its items in ascending order, whatever order the literal has.
    EXPECT_EQ(iterated(row_set(Kind::Bits, {40, 3, 17}), stopsAgain), (std::vector<int64_t>{3, 17, 40}));
    EXPECT_TRUE(stopsAgain);
    EXPECT_EQ(iterated(row_set(Kind::Bits, {}), stopsAgain), std::vector<int64_t>{});
    EXPECT_TRUE(stopsAgain);

    // A set without a representation gives no kernel iterator.
    Any const unrepresented = brindor::RowSet(xeb::make_smart<xeb::RowSet>());
    EXPECT_EQ(get(unrepresented, "kind"), 0);
    EXPECT_EQ(iterated(unrepresented, stopsAgain), std::vector<int64_t>{});
    EXPECT_TRUE(stopsAgain);

    // An array set is iterated by position through the sequence.
    EXPECT_EQ(iterated(array_in_order({40, 3, 17}), stopsAgain), (std::vector<int64_t>{40, 3, 17}));
}

TEST(RowSetIterator, AsksTheKernelIteratorForTheNextItemAgainOnEveryCallOnceExhausted)
{
    auto const set = xeb::make_smart<CountingBitSet>(MAX_VALUE);
    set->Append(7);
    Any const iterator = call(brindor::RowSet(xeb::MakeNewRowSet(set)), "iter");
    EXPECT_EQ(call(iterator, "next"), 7);
    // Reading the first item has already cost one move of the kernel iterator. Each call after the
    // end asks it once more, so the count goes to 2, 3 and 4 instead of standing still behind a
    // remembered end.
    EXPECT_EQ(*set->nextCalls, 1);
    for (int const calls : {2, 3, 4}) {
        EXPECT_TRUE(internal::is_stop_iteration(call_method(iterator, "next").resolved()));
        EXPECT_EQ(*set->nextCalls, calls);
    }
}

TEST(RowSetIterator, ReadsTheSetAsItIsWhenItChangesUnderIt)
{
    // RowSet's own iterator, which an array set also has, over a set that grows to many times its storage.
    brindor::RowSet const array = row_set(Kind::Array, {1, 2});
    // Fetching the method from the RowSet class and calling it with the array set avoids the
    // iteration by position that an ordinary `iter` call on that set would choose.
    auto const iter = brindor::RowSet::getClass().definedMethod(I_Iterable_Generic::$iter).unwrap();
    Any const iterator = iter(array);
    ASSERT_FALSE(internal::is_error_result(iterator)) << error_message(iterator);
    // Taking one item before the set grows puts the iterator in the middle of its walk, so it has
    // to cope with storage that may have moved since.
    EXPECT_EQ(call(iterator, "next"), 1);
    for (uint32_t item = 3; item <= 5000; ++item)
        array.getRowSetPtr()->Append(item);
    // Item 1 was read above, so the walk goes on at 2. The counter rises after each item and ends
    // at 5001, one past the last item, 5000; a walk that stopped early would leave it lower.
    uint32_t expected = 2;
    for (Any item = call_method(iterator, "next").resolved(); !internal::is_stop_iteration(item);
         item = call_method(iterator, "next").resolved(), ++expected)
        ASSERT_EQ(item, expected);
    EXPECT_EQ(expected, 5001u);
}
