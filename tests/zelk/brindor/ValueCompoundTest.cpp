/*
 * Checks the compound value of the database kernel, a row of items of mixed types whose number is
 * fixed when it is made. Compounds are built by the script constructor from a list or by tryFrom
 * from iterables, arrays and boxes, and then read by position, compared, assigned and turned into
 * a Tuple. Items are copied in, so later changes to a source value do not show. Lookups and
 * conversions that need no new value must answer the object they were given, which the last test
 * checks by identity.
 */
#include "zelk/brindor/ValueCompound.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/brindor/ValueArray.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/modules/display.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// The items go in as one argument, the list itself. The answer may be an Error in place of a
// compound, which some tests rely on.
Any new_compound(List<Any> const& items)
{
    return I_Callable_Generic::cast(module_member("ValueCompound")).unwrap()(items);
}

} // namespace

TEST(ValueCompound, ReadsItsItemsInPlaceAndCountsFromEitherEnd)
{
    Any const compound = new_compound({Any(1), Any(true), Any("ABC")});
    ASSERT_TRUE(brindor::ValueCompound::cast(compound).has_value()) << error_message(compound);
    EXPECT_EQ(get(compound, "__length__"), 3);
    EXPECT_EQ(get(compound, "category"), constant("VALUE_CATEGORY", "Compound"));
    EXPECT_EQ(item(compound, 0), 1);
    EXPECT_EQ(item(compound, 1), true);
    // Index -1 resolves to -1 + 3 = 2, the last item.
    EXPECT_EQ(item(compound, -1), Any("ABC"));
    EXPECT_EQ(error_message(call_method(compound, "at", 3)), "[ValueCompound:at] Index out of range: 3.");
    // The message shows the index after the length was added: -4 + 3 = -1.
    EXPECT_EQ(error_message(call_method(compound, "at", -4)), "[ValueCompound:at] Index out of range: -1.");
    EXPECT_EQ(call(compound, "atOr", 3, "ABC"), Any("ABC"));
    // -1 is a position inside the compound, so the item wins over the fallback 0.
    EXPECT_EQ(call(compound, "atOr", -1, 0), Any("ABC"));
    EXPECT_EQ(text_of(call(compound, "__display__")), "(1, true, 'ABC')");

    Any const empty = new_compound({});
    EXPECT_EQ(get(empty, "__length__"), 0);
    EXPECT_EQ(text_of(call(empty, "__display__")), "()");
    EXPECT_EQ(error_message(call_method(empty, "at", 0)), "[ValueCompound:at] Index out of range: 0.");

    // A compound has no single scalar value, and its items cannot be replaced or added to, so
    // these calls must fail. Setting the length is refused for the same reason.
    for (char const* method : {"asBoolean", "asBytes", "asDouble", "asLLong", "asString", "setBoolean", "setBytes",
                               "setDouble", "setLLong", "setString", "append", "set"})
        EXPECT_TRUE(call_method(compound, method).is_error()) << method;
    EXPECT_TRUE(compound.setPropertyValue("__length__", 1).is_error());
}

TEST(ValueCompound, KeepsThePlaceOfAnItemWithoutAKernelFormAndSharesNothingWithItsItems)
{
    brindor::Value const number(int64_t{5});
    // The set cannot become a kernel value, yet it keeps its position as a null. Were it dropped,
    // number would move from position 2 to 1.
    Any const compound = new_compound({Any(1), HashSet<Integer>{}, number, Any()});
    EXPECT_EQ(get(compound, "__length__"), 4);
    EXPECT_TRUE(is_none(item(compound, 1)));
    EXPECT_TRUE(is_none(item(compound, 3)));
    // Changes the source after the compound was made; the item must still be 5.
    number.setLLong(6);
    EXPECT_EQ(item(compound, 2), 5);

    // The kernel calls the compound null when one item is; scripts see its items all the same.
    Any const tuple = call(compound, "toScriptValue");
    ASSERT_TRUE(Tuple_Generic::cast(tuple).has_value()) << tuple;
    // The expected Tuple has nulls at positions 1 and 3. Both sides are compared by their
    // displayed text.
    EXPECT_EQ(display(tuple), display(Tuple_Generic::make(List<Any>{Any(1), Any(), Any(5), Any()}).unwrap()));

    // Only a compound whose items are all null is None; one without items is an empty Tuple.
    EXPECT_TRUE(is_none(call(new_compound({Any(), Any()}), "toScriptValue")));
    Any const empty = call(new_compound({}), "toScriptValue");
    ASSERT_TRUE(Tuple_Generic::cast(empty).has_value()) << empty;
    EXPECT_EQ(get(empty, "__length__"), 0);
}

TEST(ValueCompound, IsMadeFromIterablesAndBoxesButNotFromScalars)
{
    Any const compound = new_compound({Any(1), Any(2)});
    EXPECT_TRUE(same_object(brindor::ValueCompound::tryFrom(compound).unwrap(), compound));
    auto const array = brindor::ValueArray::tryFrom(List<Any>{Any(3), Any(4)}).unwrap();
    // An array is read item by item into a new compound, whereas a box hands over its kernel value
    // itself, as the equal pointers below show.
    auto const ofArray = brindor::ValueCompound::tryFrom(array);
    ASSERT_TRUE(ofArray.has_value());
    EXPECT_EQ(text_of(call(ofArray.unwrap(), "__display__")), "(3, 4)");
    auto const boxed = brindor::ValueCompound::tryFrom(
        Boxed<xeb::smart_ptr<xeb::I_Value>>(brindor::Value::cast(compound).unwrap().getValuePtr()));
    ASSERT_TRUE(boxed.has_value());
    EXPECT_EQ(boxed.unwrap().getValuePtr(), brindor::Value::cast(compound).unwrap().getValuePtr());
    for (Any const& refused : {Any(5), Any(brindor::Value(int64_t{5}))})
        EXPECT_FALSE(brindor::ValueCompound::tryFrom(refused).has_value()) << refused;

    List<Any> const itself;
    // A list that contains itself has no finite compound, so tryFrom gives nothing and the
    // constructor reports the list as an invalid argument.
    itself.append(itself);
    EXPECT_FALSE(brindor::ValueCompound::tryFrom(itself).has_value());
    EXPECT_EQ(error_message(new_compound(itself)), "Invalid argument: " + display(itself).toStdString() + ".");
    // An Error among the items comes through with its own message, not as an invalid argument. The
    // tryFrom functions below just give no value in that case.
    EXPECT_EQ(error_message(new_compound(List<Any>{Any(1), Error("broken")})), "broken");
    List<Any> const broken{Any(1), Error("broken")};
    EXPECT_FALSE(brindor::ValueCompound::tryFrom(broken).has_value());
    EXPECT_FALSE(brindor::ValueArray::tryFrom(broken).has_value());
    EXPECT_FALSE(brindor::Value::tryFrom(broken).has_value());
    // Ends the list's reference to itself.
    itself.clear();
}

TEST(ValueCompound, ComparesItsCommonItemsAndThenTheShorterFirst)
{
    struct Case {
        List<Any> left;
        List<Any> right;
        int sign;
    };
    // The first differing item decides, whatever the lengths: (2) is greater than (1, 'A')
    // although it is shorter. Length decides only when the common items are equal, as for (1) and
    // (1, 'A'). Numbers compare across types, so 1.0 equals 1.
    for (auto const& [left, right, sign] : {Case{{Any(1), Any("A")}, {Any(1), Any("A")}, 0},
                                            {{Any(1), Any("A")}, {Any(1), Any("B")}, -1},
                                            {{Any(1)}, {Any(1), Any("A")}, -1},
                                            {{Any(2)}, {Any(1), Any("A")}, 1},
                                            {{Any(1.0)}, {Any(1)}, 0}}) {
        auto const order = Integer::cast(call(new_compound(left), "compare", new_compound(right))).unwrap().value();
        // Reduces the answer to -1, 0 or 1, so the test depends on its sign and not on its size.
        EXPECT_EQ((order > 0) - (order < 0), sign) << left << " " << right;
    }
}

TEST(ValueCompound, TakesAnotherCompoundOfAsManyItemsAndBecomesNullForAnythingElse)
{
    Any const compound = new_compound({Any(1), Any("A")});
    // The source has three items and the target two; its first two are taken over.
    call(compound, "assign", new_compound({Any(2), Any("B"), Any(3)}));
    EXPECT_EQ(item(compound, 0), 2);
    EXPECT_EQ(item(compound, 1), Any("B"));
    // A compound with too few items, or a scalar, does not leave the old items in place: the
    // target becomes null. A new target is made in each round because the previous one was spoilt
    // that way.
    for (Any const& other : {new_compound({Any(1)}), Any(brindor::Value(int64_t{5}))}) {
        Any const target = new_compound({Any(1), Any("A")});
        call(target, "assign", other);
        EXPECT_EQ(get(target, "isNull"), true) << other;
        EXPECT_TRUE(is_none(call(target, "toScriptValue"))) << other;
    }
}

TEST(ValueCompound, ReachesItemsBeyondASixteenBitPosition)
{
    List<Any> items;
    // Each item equals its own position, so a wrapped position shows as a wrong number: cut to 16
    // bits, 65539 would read item 3.
    for (int64_t each = 0; each < 65540; ++each)
        items.append(each);
    brindor::ValueCompound const compound(items);
    EXPECT_EQ(compound.length(), 65540u);
    for (int64_t index : {65534, 65535, 65539})
        EXPECT_EQ(compound.at(index).unwrap(), index);
}

TEST(DatabaseValues, AnswerTheVeryValueThatTheyWereGivenOrThatIsAlreadyOfTheirClass)
{
    // A row pairs an answer with the object it must be. Equal content is not enough, because the
    // comparison below is by identity.
    struct Case {
        char const* what;
        Any answer;
        Any given;
    };
    Any const compound = new_compound({Any(1)});
    Any const array = I_Callable_Generic::cast(module_member("ValueArray")).unwrap()();
    // The fallback is made once and used as both argument and expectation; a second, equal String
    // would be another object.
    String const fallback = String::fromUtf16(u"ABC");
    for (auto const& [what, answer, given] : {
             // The compound has one item, so 3 lies past its end and -2 resolves to -1, before its
             // start.
             Case{"a compound's item past its end", call(compound, "atOr", 3, fallback), fallback},
             {"a compound's item before its start", call(compound, "atOr", -2, fallback), fallback},
             {"the cast of a compound", brindor::ValueCompound::cast(compound).unwrap(), compound},
             {"the cast of an array", brindor::ValueArray::cast(array).unwrap(), array},
             {"an array made from an array", brindor::ValueArray::tryFrom(array).unwrap(), array},
         })
        EXPECT_TRUE(same_object(answer, given)) << what << ": " << answer;
}
