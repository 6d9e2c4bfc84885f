/*
 * Pins down the order that compare_objects_value gives to pairs of objects, and compare_fields to
 * instances of a class. Scalars are compared by value, containers by size and content, and unlike
 * kinds by their kind. Where content gives no order, as with maps of different pairs or lists that
 * hold themselves, the address decides; such results are checked by swapping the operands and
 * expecting the opposite sign, since the addresses vary from run to run.
 */
#include "zelk/modules/compare.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/ConstantCallable.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/Undefined.h"

#include <limits>

using namespace zelk;
using namespace zelk::internal;

TEST(Compare, OrdersScalarsByValueAndOtherKindsByKind)
{
    constexpr double INF = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Any a, b;
        int32_t order;
    };
    for (auto const& [a, b, order] : {
             // Integer and Float meet by value, so 1 equals 1.0. For lists the length counts
             // first: three items beat one, although 5 is larger than 1. Tuples of equal length go
             // on to the first differing item. A box against a bare 8 is ordered by kind, which is
             // why the boxed 7 comes out greater.
             Case{1, 1.0, ORDER_EQUAL},
             {1, 1.5, ORDER_LESS},
             {2.5, 2, ORDER_GREATER},
             {INF, INF, ORDER_EQUAL},
             {-INF, -INF, ORDER_EQUAL},
             {-INF, INF, ORDER_LESS},
             {nan, 1.0, ORDER_UNORDERED},
             {Any(), None(), ORDER_EQUAL},
             {false, true, ORDER_LESS},
             {1, "1", ORDER_LESS},
             {List<Any>{1, 2, 3}, List<Any>{5}, ORDER_GREATER},
             {make_tuple_of({1, "a"}), make_tuple_of({1, "b"}), ORDER_LESS},
             {Boxed<int64_t>(7), Boxed<int64_t>(8), ORDER_LESS},
             {Boxed<int64_t>(7), Boxed<int64_t>(7), ORDER_EQUAL},
             {Boxed<int64_t>(7), 8, ORDER_GREATER},
             {Boxed<int64_t>(7), None(), ORDER_LESS},
         })
        EXPECT_EQ(compare_objects_value(a, b), order) << a << " " << b;

    // One object on both sides: identity must not short-cut the comparison to equal, because NaN
    // is unordered even against itself.
    Float const itself(nan);
    EXPECT_EQ(compare_objects_value(itself, itself), ORDER_UNORDERED);
}

TEST(Compare, OrdersTheSharedUndefinedBeforeAnyOther)
{
    Any const shared = Undefined();
    // Makes sure the next comparison really gets the shared object on both sides.
    ASSERT_EQ(object_of(shared), g_value_undefined);
    EXPECT_EQ(compare_objects_value(shared, shared), ORDER_EQUAL);
}

TEST(Compare, FindsMapsAndSetsEqualWhateverTheirOrder)
{
    HashMap<String, Integer> ab, ba, other;
    ab.set("a", 1);
    ab.set("b", 2);
    ba.set("b", 2);
    ba.set("a", 1);
    other.set("a", 1);
    other.set("b", 3);
    EXPECT_EQ(compare_objects_value(ab, ba), ORDER_EQUAL);
    EXPECT_EQ(compare_objects_value(ba, ab), ORDER_EQUAL);
    // Different pairs order by address, one way and its reverse.
    int32_t const order = compare_objects_value(ab, other);
    EXPECT_NE(order, ORDER_EQUAL);
    // Negating works because the two results are opposite numbers, so a sort sees the same order
    // from either side.
    EXPECT_EQ(compare_objects_value(other, ab), -order);

    HashSet<Integer> first, second, shorter;
    for (int64_t item : {1, 2, 3})
        first.insert(item);
    for (int64_t item : {3, 1, 2})
        second.insert(item);
    shorter.insert(9);
    EXPECT_EQ(compare_objects_value(first, second), ORDER_EQUAL);
    // The size decides before the items do: one item, 9, sorts below the three items 1, 2 and 3.
    EXPECT_EQ(compare_objects_value(shorter, first), ORDER_LESS);
}

TEST(Compare, OrdersContainersThatHoldThemselvesByAddress)
{
    List<Any> const first{1};
    List<Any> const second{1};
    first.append(first);
    second.append(second);
    // The leading 1s are equal, and the next items are the same two lists again. Descending into
    // them would not end, so the comparison has to notice the repeat and fall back on the
    // addresses.
    int32_t const order = compare_objects_value(first, second);
    EXPECT_EQ(order, object_of(first) > object_of(second) ? ORDER_GREATER : ORDER_LESS);
    EXPECT_EQ(compare_objects_value(second, first), -order);
    EXPECT_EQ(compare_objects_value(first, first), ORDER_EQUAL);
    // Each list holds itself: emptying them lets them go.
    ASSERT_TRUE(first.clear().has_value());
    ASSERT_TRUE(second.clear().has_value());
}

TEST(Compare, OrdersInstancesOfOneClassFieldByField)
{
    // One getter for all three, so that the docs decide: two getters would order by their identities.
    ConstantCallable<Any> const getter(Any(1));
    Property const first(getter, String("a"));
    Property const second(getter, String("b"));
    Property const same(getter, String("a"));
    EXPECT_EQ(compare_fields(first, second), ORDER_LESS);
    EXPECT_EQ(compare_fields(second, first), ORDER_GREATER);
    EXPECT_EQ(compare_fields(first, same), 0);
    List<Any> const list;
    // A Property and a List share no class whose fields could be compared, so the result is the
    // plain difference of their ids; callers can rely on its sign but not on its size.
    EXPECT_EQ(compare_fields(first, list), object_id(first) - object_id(list));
}
