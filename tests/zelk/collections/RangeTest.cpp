/*
 * Checks a range that works out its elements, length and membership from start, stop and step.
 * Hand-picked cases come first, then the limits of int64_t, then a large grid compared with
 * Python's own range. Later tests reach the same object as scripts do, through its class, its
 * named members and the sequence interface, and cover comparison, casts, prototypes and iterators
 * shared between threads. The last test is about the documentation of several collection classes.
 */
#include "zelk/collections/Range.h"
#include "tests/support/ChildProcess.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/I_Tuple.h"
#include "zelk/collections/List.h"
#include "zelk/collections/SequenceIterator.h"
#include "zelk/core/StopIteration.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/WeakRef.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace zelk;
using namespace zelk::test;

namespace {

// Takes the sequence interface, so a range is walked as any other sequence would be and not
// through members of its own.
std::vector<int64_t> elements_of(I_Sequence<Integer> const& sequence)
{
    std::vector<int64_t> numbers;
    for (Integer const number : sequence)
        numbers.push_back(number.value());
    return numbers;
}

/// A range as a script makes one: by calling its class.
Any scripted(auto const&... arguments)
{
    // The result is an Any because a refused construction comes back as an error value.
    return Range::getClass()(arguments...);
}

std::string text_of(Any const& range)
{
    // Gives the message when the value is no range, so one table can list both successes and
    // refusals.
    return Range::cast(range) ? Range::cast(range).unwrap().toISOString().toStdString() : error_message(range);
}

TEST(Range, ComputesItsElementsMembershipAndText)
{
    // The length rounds up: (11 - 1 + 2 - 1) / 2 = 5, with 9 as the last element since 11 is
    // excluded.
    Range const odd(1, 11, 2);
    EXPECT_EQ(odd.length(), 5);
    EXPECT_EQ(elements_of(odd), (std::vector<int64_t>{1, 3, 5, 7, 9}));
    // A negative index counts from the end, so -5 is index 0. One that is outside on either side,
    // 5 or -6, reads as 0 and not as an error.
    for (auto [index, element] : {std::pair{0, 1}, {4, 9}, {-1, 9}, {-5, 1}, {5, 0}, {-6, 0}})
        EXPECT_EQ(odd.at(index).value(), element) << index;
    EXPECT_EQ(odd.atOr(5, 99).value(), 99);
    EXPECT_EQ(odd.atOr(2, 99).value(), 5);
    // A member must lie within the bounds and on the grid: 4 is 3 away from the start, which 2
    // does not divide, while -1 is a multiple of 2 away but below the start.
    for (auto [value, inside] : {std::pair{5, true}, {1, true}, {4, false}, {11, false}, {-1, false}})
        EXPECT_EQ(odd.contains(value), inside) << value;

    // With a negative step the walk ends before it reaches or passes the stop: after 1 would come
    // -2, which is below 0.
    Range const down(10, 0, -3);
    EXPECT_EQ(elements_of(down), (std::vector<int64_t>{10, 7, 4, 1}));
    for (auto [value, inside] : {std::pair{1, true}, {10, true}, {0, false}, {11, false}, {6, false}})
        EXPECT_EQ(down.contains(value), inside) << value;

    // The text leaves out a step of 1. A step of 0 given to this constructor counts as 1, and a
    // range that runs away from its stop keeps its numbers although it is empty.
    for (auto [range, text] : {std::pair{odd, "range(1, 11, 2)"},
                               {down, "range(10, 0, -3)"},
                               {Range(0, 10, 2), "range(0, 10, 2)"},
                               {Range(5), "range(0, 5)"},
                               {Range(), "range(0, 0)"},
                               {Range(0, 10, 0), "range(0, 10)"},
                               {Range(3, 3, 1), "range(3, 3)"},
                               {Range(3, 5, -1), "range(3, 5, -1)"}})
        EXPECT_EQ(range.toISOString().toStdString(), text);
    EXPECT_TRUE(Range(3, 3, 1).isEmpty());
    EXPECT_TRUE(Range(3, 5, -1).isEmpty());
    EXPECT_EQ(Range(5).length(), 5);
    EXPECT_TRUE(Range().isEmpty());
    // Ranges made without arguments share one object.
    EXPECT_TRUE(same_object(Range(), Range()));
}

TEST(Range, SpansTheWholeOfInt64)
{
    constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    // The walk must stop without computing a fifth element: 2^62 + 2^62 is 2^63, one more than
    // int64_t can hold.
    Range const quarters(MIN, MAX, int64_t{1} << 62);
    EXPECT_EQ(elements_of(quarters), (std::vector<int64_t>{MIN, -(int64_t{1} << 62), 0, int64_t{1} << 62}));
    EXPECT_TRUE(quarters.contains(0));
    EXPECT_FALSE(quarters.contains(MAX));
    // There are 2^64 - 1 elements, so the length is reported as the largest int64_t. The same
    // holds counting down.
    EXPECT_EQ(Range(MIN, MAX, 1).length(), MAX);
    EXPECT_EQ(Range(MAX, MIN, -1).length(), MAX);
    // From 2^63 - 1, a step of -2^63 leads to -1, and another would fall below the minimum, which
    // leaves two elements.
    EXPECT_EQ(Range(MAX, MIN, MIN).length(), 2);
    EXPECT_EQ(Range(MAX, MIN, MIN).at(1).value(), -1);

    // A range-for counts in 64 bits: a length past 2^32 is not cut to what is left above it.
    for (int64_t const length : {int64_t{1} << 32, (int64_t{1} << 32) + 3}) {
        // Cut to 32 bits these lengths would be 0 and 3, and the walk would end before its fifth
        // element. Five are enough to tell, so the loop breaks there.
        std::vector<int64_t> first;
        for (Integer const number : I_Sequence<Integer>(Range(length))) {
            first.push_back(number.value());
            if (first.size() == 5)
                break;
        }
        EXPECT_EQ(first, (std::vector<int64_t>{0, 1, 2, 3, 4})) << length;
    }

    // A step of 0 written past the constructor reads as 1.
    Range const written(0, 3, 1);
    internal::set_slot_value(written, Range::$_step.index, 0);
    EXPECT_EQ(written.step(), 1);
    EXPECT_EQ(written.length(), 3);
    EXPECT_TRUE(written.contains(2));
    // A stop that is not a number makes the range empty instead of making its reads fail.
    internal::set_slot_value(written, Range::$_stop.index, String("ten"));
    EXPECT_TRUE(written.isEmpty());
}

// A row of the script's output holds start, stop, step and length, then a count with index and
// element pairs, then a count with value and membership pairs. Indices outside the range are
// printed with element 0, as at() answers them. Negative indices are left out when the length is
// capped, because they would count from an end that the capped length does not give.
TEST(Range, AgreesWithPythonOnLengthsElementsAndMembership)
{
    ::test::ChildProcess oracle({::test::python(), "-c", R"(
low, high = -2**63, 2**63 - 1
numbers = [low, low + 1, -2**62, -7, -3, -1, 0, 1, 2, 5, 10, 2**62, high - 1, high]
steps = [low, -2**62, -3, -1, 1, 2, 3, 7, 2**62, high]
def length(r):  # len() refuses what exceeds a machine word
    return max(0, (r.stop - r.start + r.step - (1 if r.step > 0 else -1)) // r.step)
for start in numbers:
    for stop in numbers:
        for step in steps:
            r = range(start, stop, step)
            full = length(r)
            n = min(full, high)  # the length reads at most INT64_MAX
            indices = [0, 1, 2, n // 2, n - 1, n] + ([-1, -2, -n, -n - 1] if full <= high else [])
            elements = [(i, r.start + (i % full) * r.step if -n <= i < n else 0) for i in indices]
            probes = [v for v in {start, stop, start + step, start + 1, start - 1, stop - 1, stop + 1, 0, step}
                      if low <= v <= high]
            print(start, stop, step, n, len(elements), *(x for e in elements for x in e),
                  len(probes), *(x for v in probes for x in (v, int(v in r))))
)"});
    std::istringstream lines(oracle.finish());
    int ranges = 0;
    for (std::string line; std::getline(lines, line); ++ranges) {
        std::istringstream row(line);
        int64_t start = 0, stop = 0, step = 0, length = 0;
        int count = 0;
        row >> start >> stop >> step >> length >> count;
        Range const range(start, stop, step);
        ASSERT_EQ(range.length(), length) << line;
        // The count is tested before the row is read, so the loop does not run into the next
        // group. What is left in it afterwards does not matter, as the next read replaces it.
        for (int64_t index = 0, element = 0; count-- > 0 && row >> index >> element;)
            EXPECT_EQ(range.at(index).value(), element) << line << " at " << index;
        row >> count;
        for (int64_t value = 0, inside = 0; count-- > 0 && row >> value >> inside;)
            EXPECT_EQ(range.contains(value), inside == 1) << line << " contains " << value;
    }
    // Without this, a script that printed nothing would pass: 14 starts, 14 stops and 10 steps
    // must give 1960 rows.
    EXPECT_EQ(ranges, 14 * 14 * 10);
}

TEST(Range, ScriptsConstructWithDefaultsAndRefuseAStepOfZero)
{
    // A script's single argument is the start, so scripted(5) is the empty range from 5 to 0,
    // whereas Range(5) in C++ runs from 0 to 5. A step of 0 is an error here and not read as 1.
    // Texts are matched by their beginning, since the type error goes on after the part given.
    for (auto [made, text] : {std::pair{scripted(), "range(0, 0)"},
                              {scripted(5), "range(5, 0)"},
                              {scripted(0, 5), "range(0, 5)"},
                              {scripted(10, 0, -3), "range(10, 0, -3)"},
                              {scripted(0, 10, 0), "Range step cannot be zero."},
                              {scripted(String("one")), "Expected argument of type 'Int64'"}})
        EXPECT_THAT(text_of(made), testing::StartsWith(text));
    EXPECT_EQ(elements_of(Range::cast(scripted(0, 5)).unwrap()), (std::vector<int64_t>{0, 1, 2, 3, 4}));
}

TEST(Range, ServesScriptsThroughItsMembersAndTheSequenceInterface)
{
    Range const range(1, 11, 2);
    EXPECT_EQ(call_method(range, "at", -1).unwrap(), 9);
    EXPECT_EQ(call_method(range, "atOr", 7, 99).unwrap(), 99);
    EXPECT_EQ(call_method(range, "contains", 3).unwrap(), true);
    EXPECT_EQ(call_method(range, "toISOString").unwrap(), String("range(1, 11, 2)"));
    EXPECT_EQ(call_method(range, "__display__").unwrap(), String("range(1, 11, 2)"));
    // Both kinds of clone answer the range itself and make no copy.
    EXPECT_TRUE(same_object(call_method(range, "clone").unwrap(), range));
    EXPECT_TRUE(same_object(call_method(range, "deepClone").unwrap(), range));
    for (auto [name, value] : {std::pair{"start", 1}, {"stop", 11}, {"step", 2}, {"__length__", 5}})
        EXPECT_EQ(range.propertyValue(name), value) << name;
    // The refusal is an error value, and the start must still be 1 afterwards.
    EXPECT_TRUE(range.setPropertyValue("start", 3).is_error());
    EXPECT_EQ(range.start(), 1);
    // Every member reads its signature, which takes the range first.
    for (auto [name, text] : {std::pair{"at", "( self: Self, index: Int64 ) -> Integer"},
                              {"atOr", "( self: Self, index: Int64, def: Integer ) -> Integer"},
                              {"contains", "( self: Self, value: Integer ) -> Boolean"}})
        EXPECT_EQ(Range::getClass().definedMethod(meta_method_untyped(name)).unwrap().signature().toString(), text)
            << name;

    I_Sequence_Generic const sequence = range;
    EXPECT_EQ(sequence.length().unwrap(), 5);
    EXPECT_EQ(sequence.at(2).unwrap(), 5);
    EXPECT_EQ(sequence.indexOf(7).unwrap(), 3);
    EXPECT_TRUE(sequence.contains(9).unwrap());
    // The slice drops the first and the last of 1, 3, 5, 7, 9.
    EXPECT_EQ(elements_of(I_Sequence<Integer>::cast(sequence.sliced(1, -1).unwrap()).unwrap()),
              (std::vector<int64_t>{3, 5, 7}));

    auto const iterator = SequenceIterator<Integer>::make(range);
    std::vector<int64_t> walked;
    // The end is told by a StopIteration value and not by an exception, so each answer is tested
    // before it is used as a number.
    for (Any next = iterator.next(); !StopIteration::cast(next); next = iterator.next())
        walked.push_back(Integer::cast(next).unwrap().value());
    EXPECT_EQ(walked, elements_of(range));
}

// Walking a range may take its numbers directly only as long as the object has no method of its
// own that says otherwise.
TEST(Range, ASequenceWalkMeetsAMethodThatARangeWasGivenOfItsOwn)
{
    Range const range(0, 5);
    Range const changed(0, 5);
    // The plus turns the lambda, which captures nothing, into a plain function pointer.
    auto const answer = I_Callable_Generic(+[](Range const&, int64_t index) { return Integer(100 + index); });
    // The method goes onto this one object, so the equal range above must keep answering 1 at
    // index 1.
    ASSERT_TRUE(insert_method(changed, I_Sequence_Generic::$at, answer).has_value());

    for (auto [sequence, second] : {std::pair{range, 1}, {changed, 101}}) {
        EXPECT_EQ(I_Sequence_Generic(sequence).at(1).unwrap(), second);
        std::vector<int64_t> walked;
        for (Integer const& number : I_Sequence<Integer>(sequence))
            walked.push_back(number.value());
        // Only at was replaced; the length still comes from start, stop and step, so five elements
        // are expected either way.
        EXPECT_EQ(walked.size(), 5U);
        EXPECT_EQ(walked.at(1), second);
    }
}

TEST(Range, ComparesByItsNumbersAndCastsThroughComputedValuesAndWeakReferences)
{
    auto const order = [](Range const& range, Any const& other) {
        return Ordering::cast(call_method(range, "__compare__", other).unwrap()).unwrap();
    };
    // Equal numbers in separate objects compare as equal. The cases below differ in one number at
    // a time: the start, the step, then the stop.
    EXPECT_EQ(order(Range(0, 5, 1), Range(0, 5, 1)), Ordering::EQUAL);
    EXPECT_EQ(order(Range(0, 5), Range(1, 5)), Ordering::LESS);
    EXPECT_EQ(order(Range(0, 5, 1), Range(0, 5, 2)), Ordering::LESS);
    EXPECT_EQ(order(Range(0, 6), Range(0, 5)), Ordering::GREATER);
    String const text("a");
    Ordering const byIdentity = order(Range(0, 5), text);
    // A range and a string have no order by content, so either direction is accepted, but not
    // equality.
    EXPECT_TRUE(byIdentity == Ordering::LESS || byIdentity == Ordering::GREATER);

    Range const range(2, 4);
    EXPECT_TRUE(same_object(Range::cast(lazy(range)).unwrap(), range));
    EXPECT_TRUE(same_object(Range::cast(WeakRef<Range>(range).resolve()).unwrap(), range));
    EXPECT_FALSE(Range::cast(List<Integer>{1, 2}));
    EXPECT_TRUE(Range::getType().matches(range));
    EXPECT_FALSE(Range::getType().matches(List<Integer>{1, 2}));
    EXPECT_TRUE(Type(I_Sequence<Integer>::getType()).matches(range));

    // The Type holds what the cast gives, through a prototype too.
    List<Any> const heir{1};
    // The list itself is no range. The cast goes on to its prototype and gives back that range,
    // not the list.
    internal::object_of(heir)->set_prototype(range);
    EXPECT_TRUE(same_object(Range::cast(heir).unwrap(), range));
    EXPECT_TRUE(Range::getType().matches(heir));
}

TEST(Range, ThePredicateOfTheTypeTakesWhatTheCastFinds)
{
    // The predicate alone decides in a union of classes, so it goes on to the prototype as the cast does.
    struct Case {
        Any value;
        bool accepted;
    };
    // Having something behind a value is not enough: an instance over a list is refused where one
    // over a range is accepted.
    for (auto const& [value, accepted] : {
             Case{Range(3), true},
             {instance_over(Range(3)), true},
             {list_over(Range(3)), true},
             {instance_over(List<Integer>{1}), false},
             {Any(String("0..3")), false},
         }) {
        expect_predicate(Range::getType(), value, accepted);
    }
}

TEST(Range, ThreadsSharingOneIteratorEachGetDifferentElements)
{
    Range const range(30000);
    auto const iterator = SequenceIterator<Integer>::make(range);
    // Sized before the threads start, so the references they hold to their own vectors stay valid.
    // No two threads write to the same one.
    std::vector<std::vector<int64_t>> taken(3);
    std::vector<std::thread> threads;
    for (auto& mine : taken) {
        threads.emplace_back([&iterator, &mine] {
            for (Any next = iterator.next(); !StopIteration::cast(next); next = iterator.next())
                mine.push_back(Integer::cast(next).unwrap().value());
        });
    }
    // The vectors may be read only once their threads have ended.
    for (auto& thread : threads)
        thread.join();
    std::vector<int64_t> all;
    for (auto const& mine : taken)
        all.insert(all.end(), mine.begin(), mine.end());
    // Which thread gets which element is left to chance, so the numbers are sorted first. Equality
    // then shows that no element was skipped or handed out twice.
    std::ranges::sort(all);
    EXPECT_EQ(all, elements_of(range));

    // A script may start the iterator again over another source while a thread takes its elements.
    auto const restarted = SequenceIterator<Integer>::make(Range(10));
    std::thread restarting([&restarted] {
        // Even rounds restart the iterator over 0 to 9 and odd ones over 10 to 19, which is why a
        // number read meanwhile must be below 20.
        for (int round = 0; round < 2000; ++round)
            ASSERT_EQ(call_method(restarted, "__init__", Range(round % 2 * 10, round % 2 * 10 + 10)), None());
    });
    for (int round = 0; round < 2000; ++round) {
        Any const next = restarted.next();
        // The outcome depends on timing, so both an end and a number from either source are
        // accepted; what must not appear is a value that belongs to neither.
        ASSERT_TRUE(is<StopIteration>(next) || (is<Integer>(next) && Integer::cast(next).unwrap().value() < 20))
            << next;
    }
    restarting.join();

    // An iterator whose fields were never set has nothing to give.
    auto const bare = internal::unchecked_cast<SequenceIterator<Integer>>(internal::unsafe_create_instance(
        internal::object_as<internal::object_value_class>(SequenceIterator<Integer>::getClass())));
    // The instance was made without its constructor, so there is no source to read: it ends at
    // once and its length is 0.
    EXPECT_TRUE(StopIteration::cast(bare.next()));
    EXPECT_EQ(bare.propertyValue("__length__"), 0);
}

} // namespace

// Each list names the members that must have no documentation. Where a class is not named
// directly, it is taken from an instance made for the purpose, such as the iterator of a
// one-element list.
TEST(CollectionClassDocs, GiveNoDocToTheirConstructorsOperatorsAndHiddenFields)
{
    zelk::test::expect_undocumented(class_of(HashSet<Integer>()), {"__add__", "__sub__"});
    zelk::test::expect_undocumented(Range::getClass(),
                                    {"__init__", "__display__", "__compare__", "_start", "_stop", "_step"});
    zelk::test::expect_undocumented(class_of(List<Integer>{1}.iter()), {"__length__", "_count", "_index", "_source"});
    zelk::test::expect_undocumented(class_of(internal::make_tuple_of({1, 2})), {"__init__"});
    zelk::test::expect_undocumented(I_Tuple_Generic::getClass(), {"__tryFrom__"});
}
