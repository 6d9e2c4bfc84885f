/*
 * Drives List<T>, List_Generic and classes derived from them by three routes: native methods,
 * members called by name as scripts do, and the raw list that a derived instance holds in
 * `_items`. Answers are turned into text by `shown` or `error_message` and compared with the exact
 * wording, so a changed message fails here. A Recorder attached to a list gathers the messages it
 * sends, and `take()` hands them over and starts afresh, so leftovers must be taken before the
 * step being checked. List handles are mostly const and share one object, so the statements of a
 * test build on each other.
 */
#include "zelk/collections/List.h"
#include "tests/support/ChildProcess.h"
#include "tests/zelk/collections/script_collections.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/elements.h"
#include "zelk/core/Error.h"
#include "zelk/core/watching.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/WeakRef.h"
#include "zelk/values/Float.h"

#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zelk::test {
namespace {

/// The class List<T>, as scripts reach it.
template <class T>
Class_Generic list_class()
{
    // List_Generic's class is itself callable: given an element type it answers the class for that
    // type, which the callers below call once more to make an instance. The cast is unchecked, so
    // `T::getType()` must be a type that the call accepts.
    return internal::unchecked_cast<Class_Generic>(List_Generic::getClass()(T::getType()));
}

// The Result is passed on as it is, so a caller picks `unwrap()` for an answer or
// `error_message()` for a refusal. The lookup goes by name, which means that overrides in a
// derived class are reached as well.
Result<Any> member(Any const& self, char const* name, auto const&... arguments)
{
    return call_method(self, name, arguments...);
}

/// A list that scripts change only through its members.
class Scripted : public List<Integer> {
public:
    // Any is a virtual base, so this most derived class has to initialise it itself. It does so
    // with the handle of a newly made list; whatever List<Integer>'s constructor would pass to Any
    // is ignored.
    Scripted(std::initializer_list<Integer> items = {}) : Any(List<Integer>(items)) {}
    /// `list` seen through these members, whatever it holds.
    static Scripted of(Any const& list) { return Scripted(list, 0); }
    using List_Generic::extendChecked;
    using List_Generic::rawListUnsafe;
    using List_Generic::swapChecked;

private:
    // The unused int only sets this constructor apart from the others. The handle is taken without
    // a check, which lets `of` wrap even an instance that has no raw list, as the Hollow case
    // below does.
    Scripted(Any const& list, int) : Any(list) {}
};

/// A class derived from List<Integer> that keeps "swap", or overrides it, and counts the appends that it sees.
Class_Generic derived_list(char const* name, bool overridesSwap, int* appends = nullptr)
{
    // The builder is kept in a variable because the swap override is added only on request, before
    // `define()` closes the class.
    class_builder type(name);
    type.extends<List<Integer>>().override_methods<List_Generic>(
        method("append", [appends](List_Generic const& self, Any const& item) -> Result<None> {
            // Counted before the item is looked at, so a refused append counts too. The pointer
            // may be null; otherwise the counter must outlive the instances of the class, as the
            // closure keeps only its address.
            if (appends)
                ++*appends;
            // The append goes to the raw list and not to `self`: a native append on a derived list
            // is led to this override, so calling it on `self` would come straight back here
            // without end.
            return internal::unchecked_cast<List_Generic>(internal::raw_list_value(self)).append(item);
        }));
    // `define()` refuses a class that extends List<Integer> and leaves the inherited swap in
    // place, so callers that want an instance pass true.
    if (overridesSwap)
        type.override_methods<List_Generic>(method("swap", [](Any const&, Any const&) { return None(); }));
    return type.define().unwrap();
}

TEST(ListClass, TheFactoryMakesTypedListsAndTakesAllItemsOrNone)
{
    // Two calls in a row: `list_class<Integer>()` gives the class, and the second pair of
    // parentheses makes an empty list of it.
    auto const empty = List_Generic::cast(list_class<Integer>()()).unwrap();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.elementsType(), Integer::getType());
    EXPECT_EQ(shown(list_class<Integer>()(List<Any>{1, 2})), "[1,2]");
    EXPECT_EQ(error_message(list_class<Integer>()(List<Any>{1, String("a")})),
              String("[List<Integer>] The item type is incompatible: {}.").arg(String("a")).toStdString());
    // Only the end of the source ends the walk: any other Error is the answer, and no list is made.
    EXPECT_EQ(error_message(list_class<Integer>()(scripted_iterable({1, Error("broken"), 2}))), "broken");
    EXPECT_EQ(shown(list_class<Integer>()(scripted_iterable({1, 2}))), "[1,2]");
    // One argument has one candidate, which is called untested: its refusal is the answer.
    EXPECT_TRUE(BadArgument::cast(list_class<Integer>()(5)));

    // Whether the list class conforms to I_RuntimeOnly follows from its element type: it does for
    // I_RuntimeOnly itself and does not for Integer.
    EXPECT_TRUE(Type(list_class<I_RuntimeOnly>()).conformsTo(I_RuntimeOnly::getClass()));
    EXPECT_FALSE(Type(list_class<Integer>()).conformsTo(I_RuntimeOnly::getClass()));
}

TEST(ListClass, ScriptMembersWorkOnTheRawList)
{
    // One list runs through the whole test, so the order of the steps matters: [1,2,3] is extended
    // to [1,2,3,4], popped back to [1,2,3], cut to [1] and then frozen. The const is that of the
    // handle and does not stop the members from changing the list.
    List<Integer> const list{1, 2, 3};
    EXPECT_EQ(member(list, "__display__").unwrap(), String("3 items"));
    EXPECT_EQ(list.propertyValue("__length__"), 3);
    EXPECT_EQ(list.propertyValue("__isEmpty__"), false);
    // The count is unsigned, and its getter says so.
    for (auto [name, type] : {std::pair{"__length__", "UInt64"}, {"__isEmpty__", "Boolean"}}) {
        auto const getter = list_class<Integer>().definedProperty(meta_property_untyped(name)).unwrap().getter();
        EXPECT_EQ(getter.resultType().name(), String(type)) << name;
    }
    // The stop index is exclusive and a negative start counts from the end: with three items, 1 to
    // 2 gives only the item at index 1, and -1 becomes index 2, which gives [3].
    EXPECT_EQ(shown(member(list, "sliced", 1)), "[2,3]");
    EXPECT_EQ(shown(member(list, "sliced", 1, 2)), "[2]");
    EXPECT_EQ(shown(member(list, "sliced", -1)), "[3]");
    EXPECT_EQ(shown(member(list, "collectReversed")), "[3,2,1]");
    // The sum is a new list, which is why the next check still finds three items in the old one.
    EXPECT_EQ(shown(member(list, "__add__", List<Any>{4})), "[1,2,3,4]");
    EXPECT_EQ(shown(list), "[1,2,3]");
    EXPECT_EQ(member(list, "indexOf", 3).unwrap(), 2);
    EXPECT_EQ(member(list, "lastIndexOf", 1).unwrap(), 0);
    // Index 7 lies outside the three items, so the fallback 9 is the answer and not an Error.
    EXPECT_EQ(member(list, "atOr", 7, 9).unwrap(), 9);
    // The script members word a refusal without the item, unlike the native methods, whose message
    // ends in the item itself. The two wordings tell which of the two checks refused.
    EXPECT_EQ(error_message(member(list, "append", String("a"))), "[List<Integer>::append] An invalid item.");
    EXPECT_EQ(error_message(member(list, "set", 0, String("a"))), "[List<Integer>::set] An invalid item.");

    // The script's extend coerces, and takes all items or none.
    EXPECT_EQ(
        error_message(member(list, "extend", List<Any>{4, String("x")})),
        String("[List<Integer>::extend] An object doesn't match the type-mask: {}.").arg(String("x")).toStdString());
    // Float(4.0) is stored as the integer 4, where a native append refuses a Float such as 1.5.
    // The extend before it was refused as a whole, so 4 appears once in the list and not twice.
    EXPECT_EQ(member(list, "extend", List<Any>{Float(4.0)}).unwrap(), None());
    EXPECT_EQ(shown(list), "[1,2,3,4]");

    // Without an index, pop takes the last item. An index beyond the end is refused and not moved
    // to the end, unlike the count of `removeAt` below.
    EXPECT_EQ(member(list, "pop").unwrap(), 4);
    EXPECT_EQ(error_message(member(list, "pop", 5)), "Index out of range: 5.");
    // The arguments are an index and a count. From index 1 of [1,2,3] only two items are left, so
    // the count of 10 is cut to 2 and [1] remains.
    EXPECT_EQ(member(list, "removeAt", 1, 10).unwrap(), None());
    EXPECT_EQ(shown(list), "[1]");
    EXPECT_THAT(error_message(member(list, "removeIf", String("no filter"))), testing::HasSubstr("Expected argument"));

    EXPECT_EQ(member(list, "__freeze__").unwrap(), None());
    // Index 5 is out of range as well, so this answer shows that the frozen check comes before the
    // index check.
    EXPECT_EQ(error_message(member(list, "pop", 5)), "Cannot modify frozen value");
    EXPECT_EQ(error_message(member(list, "clear")), "Cannot modify frozen value");
    EXPECT_EQ(member(List<Integer>(), "clear").unwrap(), None());
}

TEST(ListClass, ScriptExtendCoercesAnItemThatItsPrototypeMakesAnElementAndCoercionKeepsIt)
{
    // Counts the calls of `__tryFrom__`, which is how the test tells an item that was kept from
    // one that was made anew.
    int coercions = 0;
    auto const celsius = class_builder("Celsius")
                             .methods(method("__tryFrom__",
                                             [&coercions](Any const&, Class_Generic const& target) {
                                                 ++coercions;
                                                 // The answer is a fresh instance of the target class
                                                 // and takes nothing from the source item, so a
                                                 // coerced item cannot be the same object as the one
                                                 // passed in.
                                                 return I_Callable_Generic(target)();
                                             })
                                          .independent())
                             .define()
                             .unwrap();
    auto const reading = class_builder("Reading").define().unwrap();
    Any const prototyped = I_Callable_Generic(reading)();
    // `prototyped` and `plain` are instances of the same unrelated class; the prototype is the
    // only difference between them, and so the only reason for them to be treated differently.
    internal::object_of(prototyped)->set_prototype(I_Callable_Generic(celsius)());
    Any const plain = I_Callable_Generic(reading)();
    auto const celsiusList = internal::unchecked_cast<Class_Generic>(List_Generic::getClass()(Type(celsius)));

    // The check itself asks only the element type's predicate; the coercion then finds the item matching through its
    // prototype and keeps it, so only the item without one is made anew by the class.
    for (char const* name : {"extend", "__add__"}) {
        // Each round starts from zero and with a new list, so the count of 1 belongs to `plain` in
        // that round alone.
        coercions = 0;
        Any const list = I_Callable_Generic(celsiusList)();
        Any const result = member(list, name, List<Any>{prototyped, plain}).unwrap();
        // `extend` changes the list and answers None, while `__add__` answers a new list, so the
        // items to look at are in `list` in the first case and in `result` in the second.
        List_Generic const extended = List_Generic::cast(is_none(result) ? list : result).unwrap();
        ASSERT_EQ(extended.length(), 2) << name;
        EXPECT_TRUE(same_object(extended.at(0), prototyped)) << name;
        EXPECT_TRUE(kind_of(extended.at(1), celsius)) << name;
        EXPECT_EQ(coercions, 1) << name;
    }
}

TEST(ListClass, SwapNeedsOneElementTypeAndASelfSwapChangesNothing)
{
    List<Integer> const a{1};
    List<Integer> const b{2, 3};
    EXPECT_EQ(error_message(member(a, "swap", List<String>{"x"})), "[List<Integer>::swap] Elements types mismatch.");
    // After this swap `a` holds [2,3]. The self-swap below then has two items that it could lose
    // if it emptied the list before filling it again.
    EXPECT_EQ(member(a, "swap", b).unwrap(), None());
    EXPECT_EQ(shown(a), "[2,3]");
    EXPECT_EQ(member(a, "swap", a).unwrap(), None());
    EXPECT_EQ(shown(a), "[2,3]");

    Scripted const frozen{1};
    internal::object_of(frozen)->freeze();
    // The self-swap would change nothing, yet the frozen list still refuses it: the frozen check
    // comes before the case of a list swapped with itself.
    EXPECT_EQ(error_message(frozen.swapChecked(frozen)), "Cannot modify frozen value");

    // Opposite swaps on two threads lock the lists in one order.
    Scripted const left{1};
    Scripted const right{2};
    auto const swapping = [](Scripted const& self, Scripted const& other) {
        // Many rounds make it likely that the two threads overlap. If each swap locked its own
        // list first, the threads could wait for each other and the joins below would not return.
        for (int round = 0; round < 20000; ++round)
            self.swapChecked(other);
    };
    // The thread copies the handles and not the lists, so both threads work on the same two
    // objects with the roles reversed.
    std::thread first(swapping, left, right);
    std::thread second(swapping, right, left);
    first.join();
    second.join();
    // Each list starts with one item, and a swap only exchanges the contents, so the lengths add
    // up to 2 however the rounds interleave.
    EXPECT_EQ(left.length() + right.length(), 2);
}

TEST(List, NativeOperationsFollowTheIndexRulesAndRefuseStrictly)
{
    List<Integer> const list{1, 2, 3};
    // Insert positions are clamped and not refused. In [1,2,3], -1 becomes index 2 and gives
    // [1,2,9,3]; 10 is cut to the end and appends 8; -10 with five items becomes -5, is raised to
    // 0 and puts 7 first.
    EXPECT_EQ(list.appendAt(-1, 9), None());
    EXPECT_EQ(list.appendAt(10, 8), None());
    EXPECT_EQ(list.appendAt(-10, 7), None());
    EXPECT_EQ(shown(list), "[7,1,2,9,3,8]");
    // With six items, 6 is one past the last index. For a negative index the message names the
    // converted value: -7 + 6 is -1.
    EXPECT_EQ(error_message(list.set(6, 0)), "Index out of range: 6.");
    EXPECT_EQ(error_message(list.set(-7, 0)), "Index out of range: -1.");
    EXPECT_EQ(error_message(list.append(Float(1.5))),
              String("[List<Integer>::append] Invalid item: {}.").arg(Float(1.5)).toStdString());
    EXPECT_EQ(error_message(list.appendAt(99, String("a"))),
              String("[List<Integer>::appendAt] Invalid item: {}.").arg(String("a")).toStdString());
    // The item is checked before the index.
    EXPECT_EQ(error_message(list.set(99, String("a"))), "[List<Integer>::set] Invalid item: a.");
    // A start beyond the end leaves a forward search nothing to look at, so 3 is not found. The
    // backward search begins at the last item instead and walks down to the 7 at index 0.
    EXPECT_EQ(list.indexOf(3, 100), -1);
    EXPECT_EQ(list.lastIndexOf(7, 100), 0);
    // With six items the stop -1 becomes 5, so indices 1 to 4 are copied. A start after the stop,
    // as in `sliced(3, 1)`, gives an empty list that keeps the element type.
    EXPECT_EQ(shown(list.sliced(1, -1)), "[1,2,9,3]");
    EXPECT_EQ(shown(list.sliced(-2)), "[3,8]");
    EXPECT_EQ(list.sliced(3, 1).elementsType(), Integer::getType());

    // The recorder is attached before the freeze, so it would hear a message from any of the calls
    // below.
    Recorder recorder(list);
    internal::object_of(list)->freeze();
    // Index 0 already holds 7, so there is nothing to change and even the frozen list answers
    // None; a different value is refused. Swapping an index with itself is the same kind of case.
    EXPECT_EQ(list.set(0, 7), None());
    EXPECT_EQ(error_message(list.set(0, 6)), "Cannot modify frozen value");
    EXPECT_EQ(error_message(list.append(4)), "Cannot modify frozen value");
    EXPECT_EQ(list.swapItemsAt(0, 0), None());
    EXPECT_TRUE(recorder.take().empty());
}

TEST(List, TheStrictCheckTakesAnItemThatItsPrototypeMakesAnElementUnchanged)
{
    // The element type matches through the prototype, so the item itself is stored; the coercing check of the script
    // extend asks the predicate alone and leaves the item to the coercion, which keeps it for the same reason.
    Any const heir = I_Callable_Generic(class_builder("TextHeir").define().unwrap())();
    // The instance's own class has nothing to do with String; only the prototype makes it match.
    // `number` below is built alike over an Integer and is refused, so having a prototype is not
    // enough by itself.
    internal::object_of(heir)->set_prototype(String("a"));
    Any const number = I_Callable_Generic(class_builder("NumberHeir").define().unwrap())();
    internal::object_of(number)->set_prototype(Integer(1));
    List<String> const texts;
    EXPECT_EQ(texts.append(heir), None());
    EXPECT_EQ(texts.appendAt(0, heir), None());
    EXPECT_EQ(member(texts, "extend", List<Any>{heir}).unwrap(), None());
    ASSERT_EQ(texts.length(), 3);
    // The typed `at` casts the item to a text, which is its prototype; the untyped one gives the item.
    EXPECT_TRUE(same_object(texts.at(0).unwrap(), String::cast(heir).unwrap()));
    // The cast to List_Generic selects the untyped `at`, which List<String> hides behind its typed
    // one.
    for (int64_t index = 0; index < 3; ++index)
        EXPECT_TRUE(same_object(static_cast<List_Generic const&>(texts).at(index), heir)) << index;
    EXPECT_EQ(error_message(texts.append(number)),
              String("[List<String>::append] Invalid item: {}.").arg(number).toStdString());
    EXPECT_EQ(texts.length(), 3);
}

TEST(List, AnInterfacesTypedLoopEndsAtAnItemThatTheElementClassDoesNotCastWhereTheListsOwnVisitsIt)
{
    // The strict check takes an instance whose prototype is a property, as the Type matches through it, while the cast
    // of the class as such refuses an instance: the typed `at` names it as a value that cannot be cast, and a typed
    // loop of the interface ends there, with the item refused, rather than hand out a property that holds nothing.
    Property const property(I_Callable_Generic([] { return 1; }), "p");
    // `heir` is placed between two real properties, so that a loop which stops at it can be told
    // from one which goes on to the third item.
    Any const heir = test::instance_over(property);
    List<Property> const properties;
    for (Any const& item : {Any(property), heir, Any(property)})
        ASSERT_EQ(properties.append(item), None());
    EXPECT_THAT(error_message(properties.at(1)), testing::HasSubstr("Unable to cast the source object"));
    I_Iterable<Property> const iterable = properties;
    // The cursor is moved by hand because a range-for would drop it at the end, and with it the
    // refused item and the Error that say why the loop ended early.
    auto cursor = iterable.begin();
    ASSERT_FALSE(cursor.ended());
    EXPECT_TRUE(same_object(*cursor, property));
    ++cursor;
    EXPECT_TRUE(cursor.ended());
    EXPECT_TRUE(same_object(cursor.refused(), heir));
    EXPECT_THAT(error_message(cursor.outcome()), testing::HasSubstr("Unable to cast the source object"));

    // The list's own loop visits all three; the item that the class does not cast stands as an empty handle.
    std::vector<Any> visited;
    // The reference is to a Property, so the item in the middle has no valid form here. It comes
    // as a handle without an object, and the loop still goes on to the third item.
    for (Property const& item : properties)
        visited.push_back(item);
    ASSERT_EQ(visited.size(), 3u);
    EXPECT_TRUE(same_object(visited[0], property));
    EXPECT_EQ(internal::object_of(visited[1]), nullptr);
    EXPECT_TRUE(same_object(visited[2], property));
}

TEST(List, ItsOwnLoopVisitsEveryItemThatItHeldAtTheStartAsItIs)
{
    String const text("x");
    Any const computed = test::lazy(Integer(2));
    Any const weak = weak_ref(text);
    Error const broken("broken");
    List<Any> const items{computed, weak, broken, text};
    std::vector<Any> visited;
    // The list is as long as it was when the loop began: four rounds append four items, which
    // gives the length of 8 checked below. A loop that saw its own appends would not end.
    for (Any const& item : items) {
        visited.push_back(item);
        // What the loop changes is not seen by it.
        items.append(Integer(9)).unwrap();
    }
    std::vector<Any> const held{computed, weak, broken, text};
    ASSERT_EQ(visited.size(), held.size());
    // The object pointers are compared, so a lazy or weak item that had been replaced by the value
    // it stands for would fail here.
    for (size_t index = 0; index < held.size(); ++index)
        EXPECT_EQ(internal::object_of(visited[index]), internal::object_of(held[index])) << index;
    EXPECT_EQ(items.length(), 8);

    // The loop of the iterable interface ends at the Error, as every loop over an iterator does.
    size_t walked = 0;
    // The Error is the third item, so two items are walked, and the text and the appended nines
    // after it are not reached.
    for (Any const& item : I_Iterable<Any>(items)) {
        (void)item;
        ++walked;
    }
    EXPECT_EQ(walked, 2u);

    // A typed list's own loop gives each item as the element class casts it.
    List<Integer> const numbers{Integer(1)};
    // The strict append accepts a lazy value for an Integer list. The loop below then reads it as
    // the number 2.
    ASSERT_EQ(numbers.append(test::lazy(Integer(2))), None());
    std::vector<int64_t> values;
    for (Integer const& number : numbers)
        values.push_back(number.value());
    EXPECT_THAT(values, testing::ElementsAre(1, 2));

    List<Any> const empty;
    EXPECT_TRUE(empty.begin() == empty.end());
    EXPECT_FALSE(items.begin() == items.end());
}

// Python's own lists serve as the oracle. The positions include both ends of the 64-bit range,
// where adding the length or negating the index carelessly would overflow, and values just inside
// and outside the bounds of lists of zero to four items.
TEST(List, SlicesAndInsertsAgreeWithPython)
{
    ::test::ChildProcess oracle({::test::python(), "-c", R"(
positions = [-2**63, -7, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 7, 2**63 - 1]
shown = lambda items: '[' + ','.join(map(str, items)) + ']'
for n in range(5):
    items = list(range(10, 10 + n))
    for start in positions:
        print('slice', n, start, 'none', shown(items[start:]))
        for stop in positions:
            print('slice', n, start, stop, shown(items[start:stop]))
        inserted = list(items)
        inserted.insert(start, 99)
        print('insert', n, start, 'none', shown(inserted))
)"});
    // Each line holds an operation, a length, a start, a stop or the word `none`, and the expected
    // list. The script joins the items without spaces, so reading by whitespace takes the list as
    // a single field.
    std::istringstream lines(oracle.finish());
    int cases = 0;
    for (std::string line; std::getline(lines, line); ++cases) {
        std::istringstream row(line);
        std::string operation, stop, expected;
        int64_t length = 0, start = 0;
        row >> operation >> length >> start >> stop >> expected;
        List<Integer> const list;
        // Builds the same items as the script does, from 10 upwards, so that an item cannot be
        // mistaken for its index.
        for (int64_t item = 0; item < length; ++item)
            list.append(10 + item).unwrap();
        // The stop column of an insert is `none` as well, so the operation has to be looked at
        // before the stop. Slices are checked both natively and by member name.
        if (operation == "insert") {
            EXPECT_EQ(list.appendAt(start, 99), None()) << line;
            EXPECT_EQ(shown(list), expected) << line;
        } else if (stop == "none") {
            EXPECT_EQ(shown(list.sliced(start)), expected) << line;
            EXPECT_EQ(shown(member(list, "sliced", start)), expected) << line;
        } else {
            EXPECT_EQ(shown(list.sliced(start, std::stoll(stop))), expected) << line;
            EXPECT_EQ(shown(member(list, "sliced", start, std::stoll(stop))), expected) << line;
        }
    }
    // Five lengths times 15 starts, and for each start one open slice, 15 slices with a stop and
    // one insert: 17 lines, 1275 in all. Without this check a child process that printed nothing
    // would pass.
    EXPECT_EQ(cases, 5 * 15 * 17);
}

TEST(List, ExtendTakesTypedListsOverAndChecksUntypedOnes)
{
    Scripted const list{1};
    List<Any> const typed{String("a")};
    // The items of a typed source are not looked at, so the text goes into the list although its
    // element type is Integer. The untyped source below is checked item by item, and its 2 is not
    // kept when `b` is refused.
    EXPECT_EQ(list.extendChecked(typed), None());
    EXPECT_EQ(shown(list), "[1,'a']");

    List<Untyped> const untyped{2, String("b")};
    EXPECT_EQ(error_message(list.extendChecked(untyped)),
              String("[List::extend] Invalid item: {}.").arg(String("b")).toStdString());
    EXPECT_EQ(shown(list), "[1,'a']");
    // The source is the list itself. Its two items are added once, giving four; a walk over the
    // live list would go on for as long as it grew.
    EXPECT_EQ(list.extend(list), None());
    EXPECT_EQ(shown(list), "[1,'a',1,'a']");

    internal::object_of(list)->freeze();
    // An empty source changes nothing, so the frozen list answers None instead of refusing.
    EXPECT_EQ(list.extendChecked(List<Integer>()), None());
}

TEST(List, OperatorsAnswerTheResultOfTheChangeAndPlusLeavesTheListAlone)
{
    List<Integer> const numbers{1};
    // Gives 2 and then an Error, so a list that took items as they came would be left with the 2.
    I_Iterable<Integer> const failing =
        I_Iterable<Integer>::cast(scripted_iterable({2, Error(String("broken"))})).unwrap();
    // A second handle to the same list under a wider type. `+` goes by the type of the handle and
    // accepts a text, while `<<` goes by the list that is held and refuses it.
    List<Any> const anything = internal::unchecked_cast<List<Any>>(numbers);
    struct Case {
        std::function<Any()> apply;
        char const* answer;
        char const* after;
    };
    // The rows run in order on one list: the `+` rows leave it at [1], and each successful `<<`
    // row adds to what the later rows expect to find.
    for (auto const& [apply, answer, after] : std::initializer_list<Case>{
             {[&] { return Any(numbers + Integer(2)); }, "[1,2]", "[1]"},
             {[&] { return Any(numbers + List<Integer>{2, 3}); }, "[1,2,3]", "[1]"},
             {[&] { return Any(numbers + failing); }, "broken", "[1]"},
             // The sum's element type is that of the handle, not that of the list held.
             {[&] { return Any(anything + String("a")); }, "[1,'a']", "[1]"},
             {[&] { return Any(numbers << Integer(4)); }, "none", "[1,4]"},
             {[&] { return Any(numbers << List<Integer>{5}); }, "none", "[1,4,5]"},
             {[&] { return Any(anything << String("a")); }, "[List<Integer>::append] Invalid item: a.", "[1,4,5]"},
             {[&] { return Any(numbers << failing); }, "broken", "[1,4,5]"},
         }) {
        EXPECT_EQ(shown(apply()), answer);
        EXPECT_EQ(shown(numbers), after);
    }
    // The list holds [1,4,5] by now. Only the element type of the sum matters here, and it is Any
    // although the list behind the handle is a list of integers.
    List<Any> const sum = (anything + String("a")).unwrap();
    EXPECT_EQ(sum.elementsType(), Any::getType());
}

TEST(List, ARefusedChangeOrAFrozenListSendsNoMessage)
{
    Scripted const list{1};
    Recorder recorder(list);
    // Two of the sources begin with an acceptable 2, so a change that stored it before meeting the
    // bad item would show in the contents and in the messages.
    Any const refusals[] = {
        list.append(Float(1.5)),
        list.appendAt(0, String("a")),
        list.set(0, String("a")),
        list.extendChecked(List<Untyped>{2, String("b")}),
        member(list, "append", String("a")),
        member(list, "set", 0, String("a")),
        member(list, "extend", List<Any>{2, String("x")}),
        member(list, "__add__", List<Any>{2, String("x")}),
    };
    for (Any const& refusal : refusals)
        EXPECT_TRUE(is<Error>(refusal)) << shown(refusal);
    EXPECT_EQ(shown(list), "[1]");
    EXPECT_THAT(recorder.take(), testing::IsEmpty());

    // An accepted append sends one message, which proves that the recorder was listening while the
    // refusals above left it empty.
    EXPECT_EQ(list.append(2), None());
    EXPECT_EQ(recorder.take().size(), 1u);

    internal::object_of(list)->freeze();
    // Each of these would really change the list [1,2]. That is needed, since a call that changes
    // nothing, such as setting the value already there, is not refused by a frozen list.
    Any const frozenRefusals[] = {
        list.append(3),
        list.appendAt(0, 3),
        list.set(0, 3),
        list.extend(List<Integer>{3}),
        member(list, "extend", List<Any>{3}),
        member(list, "removeAt", 0, 1),
        member(list, "swapItemsAt", 0, 1),
        member(list, "clear"),
    };
    for (Any const& refusal : frozenRefusals)
        EXPECT_EQ(error_message(refusal), "Cannot modify frozen value");
    EXPECT_EQ(shown(list), "[1,2]");
    EXPECT_THAT(recorder.take(), testing::IsEmpty());
}

TEST(List, ReserveTakesTheLockAndFailsAsAnAllocationWhenTooLarge)
{
    List<Integer> const list{1, 2};
    list.reserve(100);
    // Natively the failed allocation is thrown, and the list keeps its items because the new
    // storage is obtained before the old is given up.
    EXPECT_THROW(list.reserve(INT64_MAX), std::bad_alloc);
    EXPECT_EQ(shown(list), "[1,2]");
    // A script is answered with an Error that carries the failed allocation.
    auto const refused = Error::cast(member(list, "reserve", INT64_MAX));
    ASSERT_TRUE(refused.has_value());
    // The Error keeps the original exception as its cause; rethrowing it is how a native caller
    // gets the std::bad_alloc back.
    EXPECT_THROW(std::rethrow_exception(refused.unwrap().cause()), std::bad_alloc);
    EXPECT_EQ(shown(list), "[1,2]");

    // Growing the storage while another thread appends loses no item.
    std::thread appending([&list] {
        for (int item = 0; item < 2000; ++item)
            list.append(item).unwrap();
    });
    // Asks for a little more room each time, so that moves of the storage fall between the appends
    // of the other thread. Requests that the list already satisfies do no harm to its contents.
    for (int64_t count = 4; count < 4000; count += 2)
        list.reserve(count);
    appending.join();
    // Two items at the start and 2000 appended make 2002. Only one thread appends, so the order is
    // kept and the last item, at index 2001, is 1999.
    EXPECT_EQ(list.length(), 2002);
    EXPECT_EQ(list.at(2001).unwrap(), 1999);
}

/// A class derived from List<Integer> that decides its notifications itself: its hook writes down each message.
Class_Generic hooked_list(char const* name, std::vector<int64_t>& hooked)
{
    // The hook stands in the way of the ordinary delivery: it gets the message and the watchers of
    // the instance do not, unless the hook tells them. The vector is held by reference and must
    // outlive the instances.
    return class_builder(name)
        .extends<List<Integer>>()
        .override_methods<List_Generic>(method("swap", [](Any const&, Any const&) {}))
        .methods(method("__notifyWatchers__",
                        [&hooked](Any const&, int64_t message, Any const&) { hooked.push_back(message); }))
        .define()
        .unwrap();
}

TEST(DerivedList, IsAListWhoseMethodsAndWatchersSeeEveryChange)
{
    int appends = 0;
    Class_Generic const type = derived_list("CountedList", true, &appends);
    auto const list = List_Generic::cast(type()).unwrap();
    EXPECT_TRUE(List_Generic::getType().matches(list));
    EXPECT_EQ(list.elementsType(), Integer::getType());

    Recorder recorder(list);
    // A native call on a derived list is led to the class's override, which appends to the raw
    // list. The change is made there, yet the watcher of the derived list hears of it exactly
    // once.
    EXPECT_EQ(list.append(5), None());
    EXPECT_EQ(appends, 1);
    EXPECT_EQ(recorder.take().size(), 1u);
    // The override hands the item to the raw list, whose check refuses it, so the message names
    // List<Integer>. `appendAt` is not overridden, and its script member refuses under the name of
    // the derived class.
    EXPECT_EQ(error_message(list.append(String("a"))),
              String("[List<Integer>::append] Invalid item: {}.").arg(String("a")).toStdString());
    EXPECT_EQ(appends, 2);
    EXPECT_EQ(error_message(member(list, "appendAt", 0, String("a"))), "[CountedList::appendAt] An invalid item.");
    EXPECT_EQ(list.length(), 1);
    EXPECT_TRUE(list.contains(5));
    // A script reaches the same override by the member's name.
    EXPECT_EQ(member(list, "append", 8).unwrap(), None());
    EXPECT_EQ(appends, 3);
    EXPECT_EQ(member(list, "pop").unwrap(), 8);
    // Drops the messages of the append and the pop above, so that the counts below start from
    // nothing.
    recorder.take();

    // A method of the instance's own beats the class's.
    internal::object_of(list)->insert_method(
        "append", internal::unchecked_cast<I_Callable_Generic>(
                      internal::make_closure([](Any const&, Any const&) { return Error("own"); })));
    EXPECT_EQ(error_message(list.append(6)), "own");

    // A reset crosses once each way; a replaced raw list is reported as a reset.
    List_Generic const items = internal::unchecked_cast<List_Generic>(internal::raw_list_value(list));
    Recorder itemsRecorder(items);
    EXPECT_EQ(items.clear(), None());
    EXPECT_EQ(recorder.take().size(), 1u);
    EXPECT_EQ(itemsRecorder.take().size(), 1u);
    // A reset with no value is an original one; the value true marks one passed on from the other
    // side. The mark is what keeps a reset from being sent back and forth between the list and its
    // items without end.
    notify(list, MessageId::RESET);
    EXPECT_EQ(itemsRecorder.take(), std::vector<std::string>{"7 true"});
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"7 none"});
    notify(items, MessageId::RESET);
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"7 true"});
    EXPECT_EQ(itemsRecorder.take(), std::vector<std::string>{"7 none"});
    ASSERT_TRUE(list.setFieldValue(List_Generic::$_items, List<Integer>{3}).has_value());
    auto const replaced = recorder.take();
    // Only the presence of the reset is asked for, as replacing the field may send other messages
    // too.
    EXPECT_NE(std::ranges::find(replaced, "7 true"), replaced.end());

    EXPECT_EQ(member(list, "__freeze__").unwrap(), None());
    EXPECT_EQ(error_message(member(list, "pop")), "Cannot modify frozen value");
}

TEST(DerivedList, ForwardsEachChangeOfTheItemsListThatItStartedWithAsThatListSentIt)
{
    // The optional lets the test give up its handle to the first items list at a chosen moment, so
    // that the end of that list can be observed.
    auto const list = List_Generic::cast(derived_list("Forwarding", true)()).unwrap();
    Recorder heard(list);
    std::optional<List_Generic> first = internal::unchecked_cast<List_Generic>(internal::raw_list_value(list));
    {
        Recorder sent(*first);
        // The contents run through [1], [2,1], [2,3], [3,2], [2] and []. The swap of two items is
        // reported as a reset, which is why one of the six messages differs between the two
        // recorders.
        EXPECT_EQ(first->append(1), None());
        EXPECT_EQ(first->appendAt(0, 2), None());
        EXPECT_EQ(first->set(1, 3), None());
        EXPECT_EQ(first->swapItemsAt(0, 1), None());
        EXPECT_EQ(first->removeOne(3).unwrap(), true);
        EXPECT_EQ(first->clear(), None());
        // The same messages with the same values, but a reset, which arrives marked as forwarded.
        EXPECT_EQ(sent.take(),
                  (std::vector<std::string>{"13 [0,1]", "13 [0,2]", "15 [1,1,3]", "7 none", "14 [0,1]", "11 none"}));
        EXPECT_EQ(heard.take(),
                  (std::vector<std::string>{"13 [0,1]", "13 [0,2]", "15 [1,1,3]", "7 true", "14 [0,1]", "11 none"}));
        notify(*first, MessageId::USER_NOTICE, String("note"));
        EXPECT_EQ(heard.take(), sent.take());
    }

    // A list put in its place is not heard; the first one still is, up to its end.
    List<Integer> const replacement{9};
    ASSERT_TRUE(list.setFieldValue(List_Generic::$_items, replacement).has_value());
    // Takes the messages of the replacement itself, which would otherwise be counted with the
    // append that must not be heard.
    heard.take();
    EXPECT_EQ(replacement.append(10), None());
    EXPECT_TRUE(heard.take().empty());
    EXPECT_EQ(first->append(6), None());
    EXPECT_EQ(heard.take().size(), 1u);
    // The field now refers to the replacement, so this handle is the last reference to the first
    // list. Its end is passed on to the derived list like its changes were.
    first.reset();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"1 none"});
}

TEST(DerivedList, ForwardsThroughItsNotifyHookAndNotWhileItBlocksNotifications)
{
    std::vector<int64_t> hooked;
    Class_Generic const type = hooked_list("HookedList", hooked);
    auto const list = List_Generic::cast(type()).unwrap();
    auto const items = internal::unchecked_cast<List_Generic>(internal::raw_list_value(list));
    Recorder heard(list);
    EXPECT_EQ(items.append(1), None());
    EXPECT_EQ(hooked, std::vector<int64_t>{static_cast<int64_t>(MessageId::SEQUENCE_INSERTED)});
    // The hook took the message, so the ordinary watcher heard nothing of the append.
    EXPECT_TRUE(heard.take().empty());

    auto const plain = List_Generic::cast(derived_list("BlockingList", true)()).unwrap();
    auto const plainItems = internal::unchecked_cast<List_Generic>(internal::raw_list_value(plain));
    Recorder plainHeard(plain);
    // Blocking stops the message and not the change: the first item is stored all the same. The
    // message is not kept for later either, so after unblocking only the second append is heard.
    internal::object_of(plain)->set_notifications_blocked(true);
    EXPECT_EQ(plainItems.append(1), None());
    EXPECT_TRUE(plainHeard.take().empty());
    internal::object_of(plain)->set_notifications_blocked(false);
    EXPECT_EQ(plainItems.append(2), None());
    EXPECT_EQ(plainHeard.take().size(), 1u);
}

TEST(DerivedList, ItsItemsWatcherStaysOnAListThatOutlivesItAndTellsNobody)
{
    std::vector<int64_t> told;
    I_Callable<None> const other([&told](int64_t message) { told.push_back(message); });
    // The reference and the items handle are declared outside the block, since both are looked at
    // after the derived list has died at its end.
    WeakRef_Generic reference = WeakRef_Generic::createInstance();
    std::optional<List_Generic> items;
    {
        auto const list = List_Generic::cast(derived_list("Outlived", true)()).unwrap();
        reference = WeakRef_Generic::createInstance(list);
        items = internal::unchecked_cast<List_Generic>(internal::raw_list_value(list));
        EXPECT_TRUE(internal::object_of(*items)->has_watchers_to_tell());
    }
    EXPECT_TRUE(reference.expired());
    auto const* storage = internal::object_of(*items);
    // The watcher that served the derived list is still registered, but `has_watchers_to_tell()`
    // does not count it once that list is gone. Looking at the number of watchers alone would
    // therefore give the wrong idea.
    EXPECT_EQ(storage->watchers().size(), 1u);
    // So the list, when it dies, need not announce it.
    EXPECT_FALSE(storage->has_watchers_to_tell());
    EXPECT_EQ(watch(*items, other), None());
    EXPECT_TRUE(storage->has_watchers_to_tell());
    // Both watchers are called for these messages. The one whose list is gone has nobody to tell,
    // and `other` hears each of them once.
    EXPECT_EQ(items->append(1), None());
    notify(*items, MessageId::RESET);
    EXPECT_EQ(storage->watchers().size(), 2u);
    // The list's other watchers still hear of its end.
    items.reset();
    EXPECT_EQ(told, (std::vector<int64_t>{static_cast<int64_t>(MessageId::SEQUENCE_INSERTED),
                                          static_cast<int64_t>(MessageId::RESET),
                                          static_cast<int64_t>(MessageId::DESTROYING)}));
}

TEST(DerivedList, ItsDeathReachesEveryWatcherThatListensAndNoneWhileItBlocksNotifications)
{
    auto const destroying = static_cast<int64_t>(MessageId::DESTROYING);
    std::vector<std::string> events;
    std::optional<Any> kept;
    bool keep = true;
    // A class watcher of its own beside the list classes' one, which hears the death with a reference to keep.
    Class_Generic const heard = class_builder("HeardList")
                                    .extends<List<Integer>>()
                                    .override_methods<List_Generic>(method("swap", [](Any const&, Any const&) {}))
                                    .watcher([&](Any const& self, int64_t message, Any const& value) {
                                        events.push_back("class " + std::to_string(message) +
                                                         (internal::object_of(value) ? " value" : " empty"));
                                        // The exchange lets only the first death be kept. If
                                        // `self` were stored on each one, the instance would come
                                        // back to life every time its last reference went.
                                        if (message == destroying && std::exchange(keep, false))
                                            kept = self;
                                    })
                                    .finalizer([&](Any const&) { events.emplace_back("finalized"); })
                                    .define()
                                    .unwrap();
    {
        std::optional<List_Generic> list = List_Generic::cast(heard()).unwrap();
        Recorder own(*list);
        // Construction may send messages of its own; they are dropped so that the list below holds
        // the death alone. The watcher runs before the finalizer.
        events.clear();
        list.reset();
        // The class's watcher kept the list: it lives on, and dies again, told again, when that reference goes.
        EXPECT_EQ(events, (std::vector<std::string>{"class 1 empty", "finalized"}));
        EXPECT_EQ(own.take(), std::vector<std::string>{"1 none"});
        ASSERT_TRUE(kept && List_Generic::cast(*kept));
        events.clear();
        kept.reset();
        EXPECT_EQ(events, (std::vector<std::string>{"class 1 empty", "finalized"}));
        EXPECT_EQ(own.take(), std::vector<std::string>{"1 none"});
    }

    // With notifications blocked, neither the class's watcher nor the list's own hears it; the finalizer runs.
    {
        std::optional<List_Generic> list = List_Generic::cast(heard()).unwrap();
        Recorder own(*list);
        // `keep` has been used up by the first part, so nothing holds on to the instance here and
        // the finalizer is the only trace of its death.
        internal::object_of(*list)->set_notifications_blocked(true);
        events.clear();
        list.reset();
        EXPECT_EQ(events, std::vector<std::string>{"finalized"});
        EXPECT_TRUE(own.take().empty());
    }

    // A watcher that takes the instance alone hears the death too.
    int alone = 0;
    Class_Generic const single = class_builder("SingleHeardList")
                                     .extends<List<Integer>>()
                                     .override_methods<List_Generic>(method("swap", [](Any const&, Any const&) {}))
                                     .watcher([&](Any const& self) { alone += List_Generic::cast(self) ? 1 : 100; })
                                     .define()
                                     .unwrap();
    {
        auto const list = List_Generic::cast(single()).unwrap();
        // Clears what construction may have added, leaving the end of this block as the only event
        // counted.
        alone = 0;
    }
    EXPECT_EQ(alone, 1);

    // A class that decides its notifications itself is not asked about the death: the list's own watchers hear it.
    std::vector<int64_t> hooked;
    Class_Generic const hooking = hooked_list("HookedDyingList", hooked);
    {
        std::optional<List_Generic> list = List_Generic::cast(hooking()).unwrap();
        Recorder own(*list);
        list.reset();
        EXPECT_TRUE(hooked.empty());
        EXPECT_EQ(own.take(), std::vector<std::string>{"1 none"});
    }

    // Only the list classes' own watcher, which does nothing with DESTROYING, need not be called for it.
    auto const hearsDeath = [](Class_Generic const& type) {
        // Reads the flag from the members of the class object and not from an instance. It is
        // false for list classes without a watcher of their own and true for the two classes above
        // that were given one.
        return internal::object_as<internal::object_value_class>(type).members().static_watchers_hear_destroying();
    };
    EXPECT_FALSE(hearsDeath(list_class<Integer>()));
    EXPECT_FALSE(hearsDeath(derived_list("QuietList", true)));
    EXPECT_TRUE(hearsDeath(heard));
    EXPECT_TRUE(hearsDeath(single));

    // A plain derived list with a watcher of its own tells it; one without any watcher dies unannounced.
    {
        std::optional<List_Generic> list = List_Generic::cast(derived_list("QuieterList", true)()).unwrap();
        Recorder own(*list);
        list.reset();
        EXPECT_EQ(own.take(), std::vector<std::string>{"1 none"});
    }
}

TEST(DerivedList, ACopyOfItsItemsWatcherTellsItTooAndWatchesNothing)
{
    auto const list = List_Generic::cast(derived_list("Copied", true)()).unwrap();
    Any const items = internal::raw_list_value(list);
    // The derived list watches its items through one callable. It is taken out here so that it can
    // be called directly, without a change of the items list.
    auto const watchers = internal::object_of(items)->watchers();
    ASSERT_EQ(watchers.size(), 1u);
    auto const& watcher = internal::object_as<internal::object_value_callable>(watchers[0]);
    EXPECT_EQ(watcher.parameter_count(), 2);
    auto const copy = internal::unchecked_cast<I_Callable<None>>(watcher.clone());
    ASSERT_TRUE(internal::object_of(copy) && internal::object_of(copy) != &watcher);
    // Cloning the callable does not register the clone, so messages of the items list do not reach
    // the derived list twice. The clone still knows which list to tell.
    EXPECT_EQ(internal::object_of(items)->watchers().size(), 1u);

    Recorder heard(list);
    EXPECT_EQ(copy(static_cast<int64_t>(MessageId::USER_NOTICE), String("x")), None());
    // A reset with no value arrives marked as forwarded; one with a value is not passed on.
    EXPECT_EQ(copy(static_cast<int64_t>(MessageId::RESET), Any()), None());
    // The value true means that the reset has already crossed once, so it is swallowed. Only two
    // of the three calls therefore show up in the recorder.
    EXPECT_EQ(copy(static_cast<int64_t>(MessageId::RESET), true), None());
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"255 x", "7 true"}));
}

TEST(DerivedList, WithoutItsItemsEachMemberNamesItselfOrFallsBack)
{
    // Allocated without its constructor, the instance has no built-in list in its `_items`.
    Class_Generic const type = class_builder("Hollow")
                                   .extends<List<Integer>>()
                                   .override_methods<List_Generic>(method("swap", [](Any const&, Any const&) {}))
                                   .define()
                                   .unwrap();
    // The name of the class appears in the expected messages below, so the two must be changed
    // together.
    Any const hollow = type.allocateInstance().unwrap();
    struct Case {
        char const* member;
        std::vector<Any> arguments;
        char const* message;
    };
    // Most members name themselves, but `clone` and `collect` answer as `copy`, and `sliced` as
    // `slice`. `swapItemsAt(0, 0)` is refused too, although on a real list it changes nothing: the
    // raw list is needed before the indices are compared.
    Case const cases[] = {
        {"append", {1}, "[Hollow::append] An invalid object."},
        {"appendAt", {0, 1}, "[Hollow::appendAt] An invalid object."},
        {"at", {0}, "[Hollow::at] An invalid object."},
        {"clear", {}, "[Hollow::clear] An invalid object."},
        {"clone", {}, "[Hollow::copy] An invalid object."},
        {"collect", {}, "[Hollow::copy] An invalid object."},
        {"collectReversed", {}, "[Hollow::collectReversed] An invalid object."},
        {"contains", {1}, "[Hollow::contains] An invalid object."},
        {"deepClone", {}, "[Hollow::deepClone] An invalid object."},
        {"extend", {List<Integer>{1}}, "[Hollow::extend] An invalid object."},
        {"indexOf", {1}, "[Hollow::indexOf] An invalid object."},
        {"lastIndexOf", {1}, "[Hollow::lastIndexOf] An invalid object."},
        {"pop", {}, "[Hollow::pop] An invalid object."},
        {"removeAll", {1}, "[Hollow::removeAll] An invalid object."},
        {"removeAt", {0}, "[Hollow::removeAt] An invalid object."},
        {"removeIf", {I_Callable_Generic([](Any const&) { return true; })}, "[Hollow::removeIf] An invalid object."},
        {"removeOne", {1}, "[Hollow::removeOne] An invalid object."},
        {"set", {0, 1}, "[Hollow::set] An invalid object."},
        {"sliced", {0}, "[Hollow::slice] An invalid object."},
        {"swapItemsAt", {0, 0}, "[Hollow::swapItemsAt] An invalid object."},
    };
    for (auto const& [name, arguments, message] : cases) {
        // The number of arguments is fixed at compile time in `member`, so the vector has to be
        // spread by hand. This covers up to two arguments; a case with three would lose its last
        // one.
        Any const answer = arguments.empty()       ? member(hollow, name)
                           : arguments.size() == 1 ? member(hollow, name, arguments[0])
                                                   : member(hollow, name, arguments[0], arguments[1]);
        EXPECT_EQ(error_message(answer), message) << name;
    }
    // Here the object asked is a proper list and the argument is the hollow one, so the message
    // names the class of the list asked.
    EXPECT_EQ(error_message(member(List<Integer>{1}, "swap", hollow)), "[List<Integer>::swap] An invalid object.");
    // `rawListUnsafe` returns the list itself and has no way to answer an Error, so a missing raw
    // list is reported by a std::logic_error.
    try {
        (void)Scripted::of(hollow).rawListUnsafe();
        ADD_FAILURE() << "no raw list, yet no exception";
    } catch (std::logic_error const& error) {
        EXPECT_STREQ(error.what(), "[Hollow::rawList] Unable to get a raw list.");
    }

    // Four members answer a fallback instead.
    EXPECT_EQ(member(hollow, "atOr", 0, 7).unwrap(), 7);
    EXPECT_EQ(hollow.propertyValue("__isEmpty__"), true);
    EXPECT_EQ(hollow.propertyValue("__length__"), 0);
    EXPECT_EQ(member(hollow, "__freeze__").unwrap(), None());
}

TEST(DerivedList, MustOverrideSwapAndAgreeWithItsIterableParents)
{
    EXPECT_THAT(error_message(Any(class_builder("KeepsSwap").extends<List<Integer>>().define())),
                testing::HasSubstr("] Need to override or delete the 'swap' method defined into 'List'."));
    // Deleting the method satisfies the rule as well as overriding it does, so `define()`
    // succeeds.
    EXPECT_TRUE(class_builder("DeletesSwap")
                    .extends<List<Integer>>()
                    .methods_delete<List_Generic>("swap")
                    .define()
                    .has_value());
    // Swap is overridden here and in the next class so that the refusal can only come from the
    // parents. List<Integer> brings I_Iterable<Integer> with it, which does not go together with
    // I_Iterable<String>.
    EXPECT_EQ(error_message(Any(class_builder("Mixed")
                                    .extends<List<Integer>, I_Iterable<String>>()
                                    .override_methods<List_Generic>(method("swap", [](Any const&) {}))
                                    .define())),
              "[Mixed] Found incompatible parent classes: I_Iterable<String>, I_Iterable<Integer>.");
    // The narrower element type of the iterable parents must be the list's own.
    EXPECT_EQ(error_message(Any(class_builder("Narrowed")
                                    .extends<List<Any>, I_Iterable<Integer>>()
                                    .override_methods<List_Generic>(method("swap", [](Any const&) {}))
                                    .define())),
              "[Narrowed] Found incompatible parent classes: I_Iterable<Integer>, List<Any>.");
}

TEST(DerivedList, ItsItemsListDoesNotKeepItAlive)
{
    WeakRef_Generic reference = WeakRef_Generic::createInstance();
    // The handle needs a list to begin with and is given the derived list's raw one inside the
    // block, where it outlives its owner.
    List_Generic items = Scripted();
    {
        auto const list = List_Generic::cast(derived_list("Fleeting", true)()).unwrap();
        reference = WeakRef_Generic::createInstance(list);
        items = internal::unchecked_cast<List_Generic>(internal::raw_list_value(list));
    }
    EXPECT_TRUE(reference.expired());
    // The orphaned list goes on working by itself: the append succeeds although the list that used
    // to be told of it is gone.
    EXPECT_EQ(items.append(1), None());
}

TEST(DerivedList, OnlyAListOrAnInstanceWithItemsHasARawList)
{
    List<Integer> const list{1};
    auto const derived = List_Generic::cast(derived_list("WithItems", true)()).unwrap();
    Any const plain = class_builder("WithoutItems").define().unwrap()();
    // For a plain list the answer is the list itself; for a derived instance it is a separate
    // object. Code that goes through `raw_list_value` can therefore treat both alike.
    EXPECT_TRUE(same_object(internal::raw_list_value(list), list));
    EXPECT_TRUE(is<List_Generic>(internal::raw_list_value(derived)));
    EXPECT_FALSE(same_object(internal::raw_list_value(derived), derived));
    // A number, a text, an instance of a class that is no list, and a tuple have no raw list. The
    // answer is then a handle without an object and not an Error, so callers have to look for
    // that.
    for (Any const& other : {Any(5), Any(String("a")), plain, Any(internal::make_tuple_of({1}))})
        EXPECT_FALSE(internal::object_of(internal::raw_list_value(other))) << other;
}

} // namespace
} // namespace zelk::test
