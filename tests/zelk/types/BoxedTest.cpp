#include "zelk/types/Boxed.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/I_MutableMap.h"
#include "zelk/collections/I_MutableSequence.h"
#include "zelk/collections/I_MutableSet.h"
#include "zelk/collections/I_Set.h"
#include "zelk/collections/List.h"
#include "zelk/collections/SequenceIterator.h"
#include "zelk/core/StopIteration.h"
#include "zelk/core/results.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/types/Type.h"
#include "zelk/values/IntegerKinds.h"

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelk {
namespace test {

struct Inner {};
struct Outer {};
struct Point {
    int64_t x = 0;
    int64_t y = 0;
};
struct Nameless {};
/// Its size cannot be told.
struct Uncountable {};
/// A number that cannot be read as a value while it is negative.
struct Fragile {
    int64_t number = 0;
    bool operator==(Fragile const&) const = default;
};
/// Moved freely, but every copy throws.
struct Uncopied {
    Uncopied() = default;
    Uncopied(Uncopied&&) noexcept = default;
    Uncopied& operator=(Uncopied&&) noexcept = default;
    Uncopied(Uncopied const&) { throw std::runtime_error("No copy."); }
    Uncopied& operator=(Uncopied const&) = default;
};
/// Made only by its constructors.
struct Span {
    explicit Span(int64_t length) : length(length) {}
    int64_t length;
};

/// A closure that goes by `name`.
I_Callable_Generic named(char const* name, I_Callable_Generic function)
{
    internal::borrow<CppCallable_Generic>(function)->rename(name);
    return function;
}

} // namespace test

/// Describing one boxed class asks for another while the first is being made.
template <>
struct boxed_members<test::Outer> {
    static void describe(boxed_description&) { Boxed<test::Inner>::getClass(); }
};

/// Outside code gives a boxed point a constructor, two overloads of one method, a method that the class has already
/// and a property.
template <>
struct boxed_members<test::Point> {
    static void describe(boxed_description& description)
    {
        description.constructors.push_back(
            [](int64_t x, int64_t y) -> Boxed<test::Point> { return Boxed<test::Point>(test::Point{x, y}); });
        auto const scaled = [](Boxed<test::Point> const& self, int64_t by, int64_t byY) {
            return Boxed<test::Point>(test::Point{self.value().x * by, self.value().y * byY});
        };
        description.methods.push_back(test::named("scaled", I_Callable_Generic(scaled)));
        description.methods.push_back(test::named(
            "scaled",
            I_Callable_Generic([scaled](Boxed<test::Point> const& self, int64_t by) { return scaled(self, by, by); })));
        description.methods.push_back(
            test::named("swap", I_Callable_Generic([](Any const&, Any const&) { return 0; })));
        description.properties.emplace_back(
            "x", Property(I_Callable_Generic([](Boxed<test::Point> const& self) { return self.value().x; }), "The x."));
    }
};

/// An extra method that has no name.
template <>
struct boxed_members<test::Nameless> {
    static void describe(boxed_description& description)
    {
        description.methods.push_back(I_Callable_Generic([](Any const&) { return 1; }));
    }
};

/// Two constructors and no factory.
template <>
struct boxed_members<test::Span> {
    static void describe(boxed_description& description)
    {
        description.constructors.push_back([](int64_t length) { return Boxed<test::Span>(std::in_place, length); });
        description.constructors.push_back(
            [](int64_t from, int64_t to) { return Boxed<test::Span>(std::in_place, to - from); });
    }
};

/// A length that throws.
template <>
struct boxed_members<test::Uncountable> {
    static void describe(boxed_description&) {}
    static std::optional<uint64_t> length(test::Uncountable const&) { throw std::runtime_error("No length."); }
};

/// Reading a negative `Fragile` throws, as a native conversion may, and so does making one above 99.
template <>
struct conversion<test::Fragile> {
    using handle = Integer;
    static test::Fragile from(Any const& checked)
    {
        int64_t const number = internal::borrow<Integer>(checked)->value();
        if (number > 99)
            throw std::range_error("Unwritable item.");
        return {number};
    }
    static Any to(test::Fragile const& item)
    {
        if (item.number < 0)
            throw std::runtime_error("Unreadable item.");
        return item.number;
    }
};

namespace test {
namespace {

using Numbers = std::vector<int64_t>;

std::vector<int64_t> walked(I_Iterable_Generic const& iterable)
{
    std::vector<int64_t> numbers;
    for (Any const& item : I_Iterable<Integer>::cast(iterable).unwrap())
        numbers.push_back(Integer::cast(item).unwrap().value());
    return numbers;
}

TEST(Boxed, AStandardSequenceIsChangedThroughTheCollectionInterfaces)
{
    Boxed<Numbers> const box(Numbers{1, 2});
    auto const sequence = I_MutableSequence_Generic::cast(box).unwrap();
    EXPECT_EQ(sequence.append(3), None());
    EXPECT_EQ(sequence.appendAt(0, 0), None());
    EXPECT_EQ(sequence.extend(sequence), None());
    EXPECT_EQ(box.value(), (Numbers{0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_EQ(walked(sequence), box.value());
    EXPECT_EQ(sequence.count(3), 2);
    EXPECT_EQ(call_method(sequence, "count", 7), 0);
    EXPECT_EQ(sequence.pop(-1).unwrap(), 3);
    EXPECT_EQ(sequence.at(1).unwrap(), 1);
    EXPECT_TRUE(sequence.append(String("a")).is_error());
    EXPECT_EQ(box.value().size(), 7u);
}

TEST(Boxed, ContainerMembersAnsweringMoreThanTheirInterfaceShowTheirNativeSignature)
{
    Boxed<Numbers> const numbers(Numbers{1, 2});
    Boxed<std::map<int64_t, int64_t>> const squares(std::map<int64_t, int64_t>{{2, 4}});
    struct Case {
        Any box;
        char const* member;
        char const* signature;
    };
    for (auto const& [box, member, signature] : {
             Case{numbers, "iter", "( self: Self ) -> I_Iterator"},
             {numbers, "pop", "( self: Self, index: Int64 ) -> Any"},
             {squares, "iter", "( self: Self ) -> I_Iterator"},
             {squares, "remove", "( self: Self, key: Any ) -> Any"},
         }) {
        auto const method = method_of(box, meta_method_untyped(member));
        ASSERT_TRUE(method.has_value()) << member;
        EXPECT_EQ(method.unwrap().signature().toString(), String(signature)) << member;
    }
    // A boxed sequence is walked by index, as every sequence is.
    EXPECT_TRUE(SequenceIterator_Generic::cast(call_method(numbers, "iter").unwrap()).has_value());
}

TEST(Boxed, StandardSetsAndMapsTakeTheirItemsByKey)
{
    Boxed<std::set<int64_t>> const numbers(std::set<int64_t>{3, 1});
    auto const set = I_MutableSet_Generic::cast(numbers).unwrap();
    EXPECT_EQ(walked(set), (std::vector<int64_t>{1, 3}));
    EXPECT_TRUE(set.contains(3).unwrap());
    EXPECT_FALSE(set.contains(2).unwrap());

    Boxed<std::map<int64_t, int64_t>> const squares(std::map<int64_t, int64_t>{{2, 4}});
    auto const map = I_MutableMap_Generic::cast(squares).unwrap();
    EXPECT_EQ(map.set(3, 9), None());
    EXPECT_EQ(map.get(3).unwrap(), 9);
    EXPECT_EQ((squares.value()), (std::map<int64_t, int64_t>{{2, 4}, {3, 9}}));
}

TEST(Boxed, AskedAsASetOrASequenceAnswersItsOwnCountOrElseEmpty)
{
    struct Case {
        Any box;
        bool empty;
        int64_t length;
    };
    for (auto const& [box, empty, length] : {Case{Boxed<std::set<int64_t>>(std::set<int64_t>{3, 1}), false, 2},
                                             {Boxed<std::set<int64_t>>(std::set<int64_t>{}), true, 0},
                                             {Boxed<std::vector<int64_t>>(std::vector<int64_t>{4, 5, 6}), false, 3},
                                             {Boxed<std::vector<int64_t>>(std::vector<int64_t>{}), true, 0},
                                             {Boxed<int64_t>(7), true, 0}}) {
        auto const set = internal::unchecked_cast<I_Set_Generic>(box);
        EXPECT_EQ(set.isEmpty(), empty) << box;
        EXPECT_EQ(set.length(), length) << box;
        auto const sequence = internal::unchecked_cast<I_Sequence_Generic>(box);
        EXPECT_EQ(sequence.isEmpty(), empty) << box;
        EXPECT_EQ(sequence.length(), length) << box;
    }
    // What a box fails to count is reported, not thrown.
    Any const uncountable = Boxed<Uncountable>(Uncountable{});
    auto const set = internal::unchecked_cast<I_Set_Generic>(uncountable);
    auto const sequence = internal::unchecked_cast<I_Sequence_Generic>(uncountable);
    for (Any const& answer : {Any(set.isEmpty()), Any(set.length()), Any(sequence.isEmpty()), Any(sequence.length()),
                              Any(sequence.indexOf(1, 0)), Any(sequence.lastIndexOf(1, -1))})
        EXPECT_EQ(error_message(answer), "No length.");
}

/// The numbers that an iterator gives until it stops.
std::vector<int64_t> numbers_from(I_Iterator_Generic const& iterator)
{
    std::vector<int64_t> numbers;
    for (Any item = iterator.next(); !internal::is_stop_iteration(item); item = iterator.next())
        numbers.push_back(Integer::cast(item).unwrap().value());
    return numbers;
}

std::vector<int64_t> numbers_in(Result<List_Generic> const& list)
{
    std::vector<int64_t> numbers;
    for (Any const& item : list.unwrap())
        numbers.push_back(Integer::cast(item).unwrap().value());
    return numbers;
}

TEST(Boxed, AskedAsAnIterableAnswersWithItsOwnIteratorContainmentAndElementType)
{
    // A box that is no container is an empty iterable of anything.
    struct Case {
        Any box;
        Type elements;
        std::vector<int64_t> items;
        std::vector<int64_t> sorted;
    };
    for (auto const& [box, elements, items, sorted] : {
             Case{Boxed<int64_t>(7), Any::getType(), {}, {}},
             {Boxed<Numbers>(Numbers{3, 1, 2}), Int64::getType(), {3, 1, 2}, {1, 2, 3}},
             {Boxed<std::set<int64_t>>(std::set<int64_t>{3, 1}), Int64::getType(), {1, 3}, {1, 3}},
         }) {
        auto const iterable = internal::unchecked_cast<I_Iterable_Generic>(box);
        EXPECT_EQ(iterable.elementsType(), elements) << box;
        EXPECT_EQ(numbers_from(iterable.iter()), items) << box;
        EXPECT_EQ(iterable.contains(7), false) << box;
        EXPECT_EQ(iterable.contains(3), !items.empty()) << box;
        EXPECT_EQ(numbers_in(iterable.collect()), items) << box;
        EXPECT_EQ(iterable.collect().unwrap().elementsType(), elements) << box;
        EXPECT_EQ(numbers_in(iterable.collectOnly(Integer::getType())), items) << box;
        EXPECT_EQ(numbers_in(iterable.collectOnly(String::getType())), std::vector<int64_t>()) << box;
        EXPECT_EQ(numbers_in(iterable.collectReversed()), std::vector<int64_t>(items.rbegin(), items.rend())) << box;
        EXPECT_EQ(numbers_in(iterable.collectSorted()), sorted) << box;
        std::vector<int64_t> looped;
        for (Any const& item : iterable)
            looped.push_back(Integer::cast(item).unwrap().value());
        EXPECT_EQ(looped, items) << box;
    }
}

TEST(Boxed, AskedAsASequenceReadsAndScansItsOwnItems)
{
    Any const numbers = Boxed<Numbers>(Numbers{4, 5, 4});
    Any const number = Boxed<int64_t>(4);
    using Read = std::function<Any(I_Sequence_Generic const&)>;
    struct Case {
        char const* read;
        Read call;
        Any fromNumbers;
    };
    for (auto const& [read, call, fromNumbers] : {
             Case{"at(-1)", [](auto const& s) { return Any(s.at(-1)); }, 4},
             {"atOr(1, 0)", [](auto const& s) { return s.atOr(1, 0); }, 5},
             {"atOr(3, 0)", [](auto const& s) { return s.atOr(3, 0); }, 0},
             {"indexOf(4, 1)", [](auto const& s) { return Any(s.indexOf(4, 1)); }, 2},
             {"indexOf(4, -10)", [](auto const& s) { return Any(s.indexOf(4, -10)); }, 0},
             {"indexOf(6, 0)", [](auto const& s) { return Any(s.indexOf(6, 0)); }, -1},
             {"lastIndexOf(4, -2)", [](auto const& s) { return Any(s.lastIndexOf(4, -2)); }, 0},
             {"lastIndexOf(4, 9)", [](auto const& s) { return Any(s.lastIndexOf(4, 9)); }, 2},
         }) {
        EXPECT_EQ(call(internal::unchecked_cast<I_Sequence_Generic>(numbers)), fromNumbers) << read;
        // A box that is no sequence has no items: its item at any index is nothing, and no scan finds one.
        Any const fromNumber = call(internal::unchecked_cast<I_Sequence_Generic>(number));
        EXPECT_FALSE(internal::is_error_result(fromNumber)) << read << ": " << fromNumber;
        EXPECT_TRUE(!internal::object_of(fromNumber) || fromNumber == Any(-1)) << read << ": " << fromNumber;
    }
    EXPECT_EQ(error_message(internal::unchecked_cast<I_Sequence_Generic>(numbers).at(3)), "Index out of range: 3.");
}

TEST(Boxed, AnItemThatThrowsWhenReadEndsTheScanThatReachesItWithItsError)
{
    // The item at 1 throws; a scan that finds its answer before it never reads it, and a count reads them all.
    Boxed<std::vector<Fragile>> const box(std::vector<Fragile>{{4}, {-1}, {4}});
    auto const sequence = internal::unchecked_cast<I_Sequence_Generic>(box);
    using Read = std::function<Any(I_Sequence_Generic const&)>;
    struct Case {
        char const* read;
        Read call;
        Any answer;
    };
    Any const unreadable = Error("Unreadable item.");
    for (auto const& [read, call, answer] : {
             Case{"at(1)", [](auto const& s) { return Any(s.at(1)); }, unreadable},
             {"atOr(1, 9)", [](auto const& s) { return s.atOr(1, 9); }, 9},
             {"indexOf(4, 0)", [](auto const& s) { return Any(s.indexOf(4, 0)); }, 0},
             {"indexOf(4, 1)", [](auto const& s) { return Any(s.indexOf(4, 1)); }, unreadable},
             {"indexOf(7, 0)", [](auto const& s) { return Any(s.indexOf(7, 0)); }, unreadable},
             {"indexOf(4, 2)", [](auto const& s) { return Any(s.indexOf(4, 2)); }, 2},
             {"lastIndexOf(4, -1)", [](auto const& s) { return Any(s.lastIndexOf(4, -1)); }, 2},
             {"lastIndexOf(4, 1)", [](auto const& s) { return Any(s.lastIndexOf(4, 1)); }, unreadable},
             {"lastIndexOf(7, -1)", [](auto const& s) { return Any(s.lastIndexOf(7, -1)); }, unreadable},
             {"lastIndexOf(4, 0)", [](auto const& s) { return Any(s.lastIndexOf(4, 0)); }, 0},
             {"count(4)", [](auto const& s) { return Any(s.count(4)); }, unreadable},
             {"script count(4)", [](auto const& s) { return call_method(s, "count", 4); }, unreadable},
             {"sliced(0)", [](auto const& s) { return Any(s.sliced(0)); }, unreadable},
             {"collect()", [](auto const& s) { return Any(s.collect()); }, unreadable},
             {"collectOnly(Integer)", [](auto const& s) { return Any(s.collectOnly(Integer::getType())); }, unreadable},
             {"collectReversed()", [](auto const& s) { return Any(s.collectReversed()); }, unreadable},
             {"collectSorted()", [](auto const& s) { return Any(s.collectSorted()); }, unreadable},
             {"script indexOf(7)", [](auto const& s) { return call_method(s, "indexOf", 7); }, unreadable},
             {"script lastIndexOf(7)", [](auto const& s) { return call_method(s, "lastIndexOf", 7); }, unreadable},
         }) {
        Any const found = call(sequence);
        if (is<Error>(answer))
            EXPECT_EQ(error_message(found), "Unreadable item.") << read << ": " << found;
        else
            EXPECT_EQ(found, answer) << read;
    }
    // The items are compared natively, so containment reads none of them; a value that makes no item is refused.
    EXPECT_EQ(sequence.contains(7), false);
    EXPECT_EQ(error_message(sequence.contains(100)), "Unwritable item.");
    // An iterator over the box hands out the Error where the item is, and a loop ends there.
    auto const iterator = I_Iterator_Generic::cast(call_method(box, "iter").unwrap()).unwrap();
    EXPECT_EQ(iterator.next(), 4);
    EXPECT_EQ(error_message(iterator.next()), "Unreadable item.");
}

TEST(Boxed, AChangeThatFailsToConvertAnItemAnswersTheErrorAndLeavesTheBoxAsItWas)
{
    using Fragiles = std::vector<Fragile>;
    Fragiles const start{{4}, {-1}, {4}};
    using Change = std::function<Any(Any const&)>;
    auto const native = [](Any const& box) { return internal::unchecked_cast<I_MutableSequence_Generic>(box); };
    struct Case {
        char const* change;
        Change call;
        char const* message;
    };
    for (auto const& [change, call, message] : {
             Case{"append(100)", [&](Any const& b) { return Any(native(b).append(100)); }, "Unwritable item."},
             {"appendAt(0, 100)", [&](Any const& b) { return Any(native(b).appendAt(0, 100)); }, "Unwritable item."},
             {"set(0, 100)", [&](Any const& b) { return Any(native(b).set(0, 100)); }, "Unwritable item."},
             {"removeOne(100)", [&](Any const& b) { return Any(native(b).removeOne(100)); }, "Unwritable item."},
             {"pop(1)", [&](Any const& b) { return Any(native(b).pop(1)); }, "Unreadable item."},
             {"script pop(1)", [](Any const& b) { return call_method(b, "pop", 1); }, "Unreadable item."},
         }) {
        Boxed<Fragiles> const box(start);
        EXPECT_EQ(error_message(call(box)), message) << change;
        EXPECT_EQ(box.value(), start) << change;
    }

    using Table = std::map<int64_t, Fragile>;
    Table const entries{{1, {-1}}, {2, {5}}};
    Boxed<Table> const table(entries);
    auto const map = I_MutableMap_Generic::cast(table).unwrap();
    EXPECT_EQ(error_message(map.remove(1)), "Unreadable item.");
    EXPECT_EQ(error_message(map.set(3, 100)), "Unwritable item.");
    EXPECT_EQ(error_message(call_method(table, "remove", 1)), "Unreadable item.");
    EXPECT_EQ(table.value(), entries);
    EXPECT_EQ(map.remove(2), 5);
}

TEST(Boxed, AValueThatFailsToCopyAnswersTheErrorOfEachCopy)
{
    Boxed<Uncopied> const a(Uncopied{});
    Boxed<Uncopied> const b(Uncopied{});
    auto const cloneable = I_Cloneable::cast(a);
    ASSERT_TRUE(cloneable.has_value());
    for (Any const& answer : {Any(cloneable.unwrap().clone()), Any(cloneable.unwrap().deepClone()),
                              Any(a.assignFrom(b)), Any(call_method(a, "assignFrom", a, b))})
        EXPECT_EQ(error_message(answer), "No copy.") << answer;
    // A swap copies nothing.
    EXPECT_EQ(a.swap(b), None());
}

TEST(Boxed, CastsToTheCollectionInterfacesOfItsNativeTypeAndReportsItsOwnClass)
{
    using Map = std::map<int64_t, int64_t>;
    using Set = std::set<int64_t>;
    struct Case {
        Any box;
        Class_Generic type;
        char const* interfaces;
    };
    for (auto const& [box, type, interfaces] : {
             Case{Boxed<int64_t>(7), Boxed<int64_t>::getClass(), ""},
             {Boxed<Numbers>(Numbers{}), Boxed<Numbers>::getClass(), "iterable sequence mutable-sequence"},
             {Boxed<Numbers const>(Numbers{}), Boxed<Numbers const>::getClass(), "iterable sequence"},
             {Boxed<Set>(Set{}), Boxed<Set>::getClass(), "iterable set mutable-set"},
             {Boxed<Map>(Map{}), Boxed<Map>::getClass(), "iterable map mutable-map"},
         }) {
        std::string found;
        for (auto const& [name, casts] : std::initializer_list<std::pair<char const*, bool>>{
                 {"iterator", I_Iterator_Generic::cast(box).has_value()},
                 {"iterable", I_Iterable_Generic::cast(box).has_value()},
                 {"sequence", I_Sequence_Generic::cast(box).has_value()},
                 {"mutable-sequence", I_MutableSequence_Generic::cast(box).has_value()},
                 {"set", I_Set_Generic::cast(box).has_value()},
                 {"mutable-set", I_MutableSet_Generic::cast(box).has_value()},
                 {"map", I_Map_Generic::cast(box).has_value()},
                 {"mutable-map", I_MutableMap_Generic::cast(box).has_value()},
             }) {
            if (casts)
                found += found.empty() ? name : std::string(" ") + name;
        }
        EXPECT_EQ(found, interfaces) << box;
        EXPECT_TRUE(same_object(class_of(box), type)) << box;
    }
}

TEST(Boxed, EachNativeTypeHasOneClassNamedAfterIt)
{
    Class_Generic const numbers = Boxed<Numbers>::getClass();
    EXPECT_TRUE(same_object(numbers, Boxed<Numbers>::getClass()));
    EXPECT_THAT(numbers.name().toStdString(),
                testing::StartsWith("Boxed<CXX_std__vector_long__std__allocator_long___"));
    EXPECT_EQ(Boxed<int64_t const>::getClass().name(), String("Boxed<CXX_const_long>"));
    EXPECT_FALSE(same_object(Boxed<int64_t const>::getClass(), Boxed<int64_t>::getClass()));
    EXPECT_TRUE(Boxed<Numbers>::getType().matches(Boxed<Numbers>(Numbers{})));
    EXPECT_FALSE(Boxed<Numbers>::getType().matches(Boxed<std::set<int64_t>>(std::set<int64_t>{})));
}

TEST(Boxed, ANativeNameInTypeTextReachesTheClassOfItsBoxes)
{
    // The name is named as a box's class is, so a "_" stands for the space of a native name.
    struct Case {
        char const* text;
        Class_Generic type;
    };
    for (auto const& [text, type] : {Case{"^int", Boxed<int32_t>::getClass()},
                                     {"^long", Boxed<int64_t>::getClass()},
                                     {"^const_long", Boxed<int64_t const>::getClass()},
                                     {"^unsigned_int", Boxed<uint32_t>::getClass()}})
        EXPECT_EQ(Type::parse(text).unwrap(), Type(type)) << text;
    EXPECT_TRUE(Type::parse("^int").unwrap().matches(Boxed<int32_t>(7)));
    EXPECT_FALSE(Type::parse("^int").unwrap().matches(Boxed<int64_t>(7)));

    // A blank ends the name, and the template arguments that follow it are read without blanks.
    for (auto [text, name] : {std::pair{"^a::b< c, d* >", "Boxed<CXX_a__b_c_d__>"},
                              {"^unsigned int", "Boxed<CXX_unsigned>"},
                              {"^a__b", "Boxed<CXX_a__b>"}})
        EXPECT_EQ(Type::parse(text).unwrap().name(), String(name)) << text;
}

TEST(Boxed, ValuesMoveOnlyBetweenBoxesOfOneTypeAndAnEmptyHandleHasNone)
{
    Boxed<int64_t> const a(1);
    Boxed<int64_t> const b(2);
    EXPECT_EQ(a.swap(b), None());
    EXPECT_EQ(a.value(), 2);
    EXPECT_EQ(a.assignFrom(b), None());
    EXPECT_EQ(a.value(), 1);
    EXPECT_EQ(a.swap(a), None());
    EXPECT_EQ(error_message(a.assignFrom(Boxed<int32_t>(5))), "Types mismatch.");

    Boxed_Generic const empty = internal::unchecked_cast<Boxed_Generic>(Any());
    EXPECT_EQ(error_message(empty.assignFrom(a)), "Types mismatch.");
    EXPECT_EQ(error_message(a.swap(empty)), "Types mismatch.");
    EXPECT_EQ(empty.toRawPointerUnsafe(), nullptr);
    EXPECT_EQ(empty.sizeOfValue(), 0u);
    EXPECT_EQ(*static_cast<int64_t*>(a.toRawPointerUnsafe()), 1);
}

TEST(Boxed, ItsIndependentMembersAreGivenTheBoxByTheCaller)
{
    Class_Generic const type = Boxed<int64_t>::getClass();
    for (char const* name : {"assignFrom", "sizeOfValue", "swap", "toRawPointerUnsafe"}) {
        auto const function = type.definedMethod(meta_method_untyped(name));
        ASSERT_TRUE(function.has_value()) << name;
        EXPECT_TRUE(function.unwrap().isIndependent()) << name;
    }
    // Being independent, a member called on a box is not given the box: the caller names it.
    Boxed<int64_t> const a(1);
    Boxed<int64_t> const b(2);
    EXPECT_THAT(error_message(call_method(a, "swap", b)), testing::HasSubstr("Unable to call function 'swap("));
    EXPECT_EQ(call_method(a, "swap", a, b), None());
    EXPECT_EQ(a.value(), 2);
    EXPECT_EQ(call_method(a, "assignFrom", a, b), None());
    EXPECT_EQ(a.value(), 1);
    EXPECT_EQ(call_method(a, "sizeOfValue", a), uint64_t{sizeof(int64_t)});
    EXPECT_TRUE(is<BadArgument>(type.definedMethod(meta_method_untyped("sizeOfValue")).unwrap()(5)));
}

TEST(Boxed, ExtraConstructorsMethodsAndPropertiesServeScripts)
{
    Class_Generic const type = Boxed<Point>::getClass();
    auto const point = [](Any const& made) { return Boxed<Point>::cast(made).unwrap().value(); };
    EXPECT_EQ(point(type()).x, 0);
    EXPECT_EQ(point(type(3, 4)).y, 4);

    Boxed<Point> const corner(Point{2, 3});
    EXPECT_EQ(point(call_method(corner, "scaled", 10)).y, 30);
    EXPECT_EQ(point(call_method(corner, "scaled", 10, 100)).y, 300);
    EXPECT_EQ(corner.propertyValue("x"), 2);

    // The overloads of one name, and the constructors, are a multimethod answering any value.
    for (auto const& [owner, name, count] :
         {std::tuple{type, "scaled", 2}, {type, "__init__", 2}, {Boxed<Span>::getClass(), "__init__", 2}}) {
        auto const method = Multimethod_Generic::cast(owner.definedMethod(meta_method_untyped(name)).unwrap());
        ASSERT_TRUE(method.has_value()) << name;
        EXPECT_TRUE(same_object(method.unwrap().resultType(), Any::getType())) << name;
        EXPECT_EQ(method.unwrap().overloads().length(), count) << name;
    }
    EXPECT_EQ(Boxed<Span>::cast(Boxed<Span>::getClass()(2, 7)).unwrap().value().length, 5);

    // A box with only its factory is constructed by a closure over it, and the class calls another closure over it.
    Class_Generic const plain = Boxed<int16_t>::getClass();
    auto const init = plain.definedMethod(meta_method_untyped("__init__")).unwrap();
    EXPECT_EQ(init.signature().toString(), String("() -> Boxed<T>"));
    EXPECT_TRUE(init.isIndependent());
    EXPECT_EQ(Boxed<int16_t>::cast(plain()).unwrap().value(), 0);
    EXPECT_EQ(error_message(plain(5)), "Unable to call function '() -> Any' with 1 arguments");

    // "swap" is the box's own: the extra method of that name is left out.
    Boxed<Point> const other(Point{7, 7});
    EXPECT_EQ(call_method(corner, "swap", corner, other), None());
    EXPECT_EQ(corner.value().x, 7);
}

TEST(Boxed, AnExtraMethodWithoutANameStopsTheClassEveryTimeItIsAskedFor)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Boxed<Nameless>::getClass();
            ADD_FAILURE() << "made a class";
        } catch (internal::bad_option_access const& refusal) {
            EXPECT_STREQ(refusal.what(), "[Option<I_HasName>] Bad option access.");
        }
    }
}

TEST(Boxed, AClassMayAskForAnotherWhileItIsMade)
{
    EXPECT_THAT(Boxed<Outer>::getClass().name().toStdString(), testing::HasSubstr("Outer"));
    EXPECT_THAT(Boxed<Inner>::getClass().name().toStdString(), testing::HasSubstr("Inner"));
}

} // namespace
} // namespace test
} // namespace zelk
