/*
 * Checks which values count as true. The first test sends values of many kinds through
 * Boolean::from, including instances of classes built on the spot whose members decide the answer.
 * The second covers calling the class, the logical operators and conversion to other types, where
 * an Error is passed on instead of being read as false.
 */
#include "zelk/values/Boolean.h"
#include "tests/zelk/support/testing.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/None.h"
#include "zelk/types/Undefined.h"
#include "zelk/values/ByteArray.h"

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace zelk;
using namespace zelk::test;

namespace {

/// An instance of a class made at run time with the members that `describe` gives it.
template <class Describe>
Any instance_with(Describe const& describe)
{
    // The members must be added before define, which yields the class; the last pair of
    // parentheses calls that class to make the instance.
    class_builder type("Probe");
    describe(type);
    return type.define().unwrap()();
}

/// Converts to bool by throwing.
struct Unreadable {
    // The table expects false for this type, so the exception must be caught during the conversion
    // and not reach the caller.
    explicit operator bool() const { throw std::runtime_error("unreadable"); }
};

TEST(Boolean, EveryKindOfObjectHasATruthValue)
{
    // The list is the only strong reference to its object and ends with the lambda, so the weak
    // reference returned has already expired.
    Any const expired = [] {
        List<Any> const target{1};
        return internal::make_weak_ref(target);
    }();
    // The answer is captured by value, because the method is called after this helper has
    // returned.
    auto const converting = [](bool answer) {
        return instance_with([answer](class_builder& type) {
            type.methods(method("__tryConvertTo__", [answer](Any const&, Class_Generic const&) { return answer; }));
        });
    };
    // The property's answer is itself read by its truth: 7 counts as empty and makes the object
    // false, None counts as not empty and makes it true. An Error as the answer makes the object
    // false.
    auto const emptiness = [](Any const& answer) {
        return instance_with([answer](class_builder& type) {
            type.properties(property("__isEmpty__", [answer](Any const&) { return answer; }));
        });
    };
    struct Case {
        Any value;
        bool expected;
    };
    // Containers go by their length and not their content, so a list holding 0 is true, and the
    // text "FALSE" is true because it is not empty. Both zeros are false but nan is true. A lazy
    // value is judged by its result, and a boxed one by what it holds: an empty vector or 0 is
    // false.
    for (auto const& [value, expected] : {
             Case{Any(), false},
             {None(), false},
             {Undefined(), false},
             {Error(String("failed")), false},
             {0, false},
             {0.0, false},
             {-0.0, false},
             {"", false},
             {List<Any>(), false},
             {HashMap<I_Immutable, Any>(), false},
             {HashSet<I_Immutable>(), false},
             {internal::make_tuple_of({}), false},
             {ByteArray(), false},
             {lazy(0), false},
             {expired, false},
             {std::nan(""), true},
             {-1, true},
             {"x", true},
             {"FALSE", true},
             {List<Any>{0}, true},
             {internal::make_tuple_of({0}), true},
             {Integer::getClass(), true},
             {I_Callable_Generic([] {}), true},
             {lazy("x"), true},
             {instance_with([](class_builder&) {}), true},
             {converting(false), false},
             {converting(true), true},
             {emptiness(true), false},
             {emptiness(false), true},
             {emptiness(None()), true},
             {emptiness(7), false},
             {emptiness(Error(String("failed"))), false},
             {Boxed<std::vector<int>>(std::vector<int>()), false},
             {Boxed<std::vector<int>>(std::vector<int>{1}), true},
             {Boxed<Unreadable>(Unreadable()), false},
             {Boxed<int>(0), false},
             {Boxed<int>(3), true},
         })
        EXPECT_EQ(Boolean::from(value).value(), expected) << value;
}

TEST(Boolean, TheClassConvertsAndItsOperatorsTakeAnyValueByItsTruth)
{
    EXPECT_EQ(Boolean::getClass()(), false);
    EXPECT_EQ(Boolean::getClass()(""), false);
    EXPECT_EQ(Boolean::getClass()(2), true);
    // Unlike a call of the class, cast does not convert: an Integer or a text is refused, whatever
    // its truth.
    EXPECT_FALSE(Boolean::cast(Integer(1)).has_value());
    EXPECT_FALSE(Boolean::cast(String("TRUE")).has_value());
    EXPECT_FALSE(Boolean().value());

    // The right operand may be of any kind and counts by its truth, so "abc" is true here and the
    // empty list below is false.
    EXPECT_EQ(call_method(Boolean(true), "__and__", "abc"), true);
    EXPECT_EQ(call_method(Boolean(false), "__or__", List<Any>()), false);
    EXPECT_EQ(call_method(Boolean(true), "__xor__", true), false);
    EXPECT_EQ(call_method(Boolean(true), "__not__"), false);
    // An Error operand comes back as the result, although Boolean::from reads an Error as false;
    // otherwise the failure would be lost in a plain false.
    EXPECT_EQ(error_message(call_method(Boolean(true), "__and__", Error(String("failed")))), "failed");

    // The class passed in picks the form of the result. List has no form for a truth value, so it
    // gives the error of UnsupportedConversion.
    auto const convert = [](Class_Generic const& type) { return call_method(Boolean(true), "__tryConvertTo__", type); };
    EXPECT_EQ(convert(String::getClass()), "TRUE");
    EXPECT_EQ(convert(Integer::getClass()), 1);
    EXPECT_EQ(convert(Float::getClass()), 1.0);
    EXPECT_EQ(error_message(convert(List_Generic::getClass())), error_message(UnsupportedConversion()));
}

} // namespace
