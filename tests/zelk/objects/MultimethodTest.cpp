/*
 * Checks how overloads merged into one multimethod are kept, split, bound, and given defaults,
 * docs and annotations. Small closure makers supply functions with and without a leading self
 * value, and merge_overloads joins them into a handle that the tests open through one downcasting
 * helper. Results are read from the multimethod's function list or from the merged functions
 * themselves, because changes to the multimethod can reach the function objects it holds.
 */
#include "tests/support/Threads.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/collections/HashMap.h"
#include "zelk/modules/display.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/types/None.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

namespace {

// The downcast is unchecked beyond being a callable, so the handle must hold a multimethod, as the
// results of merge_overloads do.
object_value_multimethod& overloads(Any const& value)
{
    return static_cast<object_value_multimethod&>(object_as<object_value_callable>(value));
}

// Sets the flag on the object behind the handle, so the returned handle and the caller's show the
// same change.
Any independent(Any function)
{
    object_as<object_value_callable>(function).set_independent(true);
    return function;
}

Any one()
{
    return independent(make_closure([] { return int64_t{1}; }));
}

// Stays dependent because nothing marks it otherwise; its single parameter is what bindInstance or
// a default fills.
Any twice()
{
    return make_closure([](int64_t self) { return self * 2; });
}

} // namespace

TEST(Multimethod, TakesOverTheFunctionsOfAnotherOneByOne)
{
    Any const first = merge_overloads("f", one(), one());
    Any const second = merge_overloads("f", twice(), twice());
    overloads(first).add_function(second);
    // 2 + 2 functions: the other multimethod is taken apart, not nested as a third entry.
    EXPECT_EQ(overloads(first).functions().size(), 4u);
    // The added functions are dependent, and one dependent function is enough to end the whole
    // multimethod's independence.
    EXPECT_FALSE(overloads(first).is_independent());

    // Added to itself, or two added to each other at once, they wait for nothing.
    overloads(first).add_function(first);
    // The four functions present at the start are added once more, 4 + 4, so duplicates are kept
    // and the walk does not chase its own additions.
    EXPECT_EQ(overloads(first).functions().size(), 8u);
    Any const a = merge_overloads("a", one(), one()), b = merge_overloads("b", one(), one());
    ::test::run_together(2, [&](int thread) { overloads(thread ? a : b).add_function(thread ? b : a); });
    // Only a lower bound holds: a gains two functions if it reads b before b has grown, and more
    // if b already took over a's.
    EXPECT_GE(overloads(a).functions().size(), 4u);
    EXPECT_TRUE(overloads(a).is_independent());
}

TEST(Multimethod, SplitsAndBindsItsDependentFunctions)
{
    Any const mixed = merge_overloads("f", one(), twice());
    EXPECT_TRUE(overloads(mixed).has_dependent_functions() && overloads(mixed).has_independent_functions());
    // Even a single dependent function comes back wrapped in a multimethod, which is why it can go
    // through overloads again.
    EXPECT_EQ(overloads(overloads(mixed).dependent_functions()).functions().size(), 1u);
    // With no dependent function the answer is None rather than an empty multimethod.
    EXPECT_TRUE(is_none(overloads(merge_overloads("g", one(), one())).dependent_functions()));

    // Binding keeps the order of the functions: the independent one at 0 stays the very same
    // object, while the dependent one at 1 is replaced by one holding 21, which then answers 21 *
    // 2 = 42 without arguments.
    Any const bound = borrow<I_Callable_Generic>(mixed)->bindInstance(21);
    EXPECT_TRUE(overloads(bound).is_independent());
    EXPECT_TRUE(same_object(overloads(bound).functions()[0], overloads(mixed).functions()[0]));
    EXPECT_EQ(call_value(overloads(bound).functions()[1], {}), 42);
}

TEST(Multimethod, HandsOnlyGivenDefaultsToItsFunctions)
{
    Any const function = twice();
    Any const merged = merge_overloads("f", twice(), function);
    overloads(merged).set_defaults({5});
    // Defaults set on the multimethod are passed on to the function objects merged earlier.
    EXPECT_EQ(object_as<object_value_callable>(function).defaults_count(), 1u);

    // A function that joins after the defaults were set receives them too, so a call without
    // arguments doubles the 5.
    Any const later = twice();
    overloads(merged).add_function(later);
    EXPECT_EQ(call_value(later, {}), 10);

    Any const plain = merge_overloads("g", twice(), twice());
    Any const added = twice();
    overloads(plain).add_function(added);
    // Where the multimethod was given no defaults, joining leaves the function's own count
    // untouched.
    EXPECT_EQ(object_as<object_value_callable>(added).defaults_count(), 0u);
}

TEST(Multimethod, AMergeTakesTheFirstDocThatThereIsAndTheAnnotationsOfBoth)
{
    auto const described = [](char const* doc, std::initializer_list<std::pair<char const*, int64_t>> annotations) {
        Any function = twice();
        auto& callable = object_as<object_value_callable>(function);
        callable.set_doc(doc);
        for (auto const& [name, value] : annotations)
            callable.set_annotation(name, Integer(value));
        return function;
    };
    auto const doc_of = [](Any const& merged) { return I_HasDoc::cast(merged).unwrap().doc(); };
    auto const annotations_of = [](Any const& merged) {
        return display(I_HasAnnotations::cast(merged).unwrap().annotations());
    };

    Any const undocumented = described("", {{"a", 1}});
    Any const merged = merge_overloads("m", undocumented, described("Second.", {{"a", 2}, {"b", 3}}));
    EXPECT_EQ(I_HasName::cast(merged).unwrap().name(), "m");
    EXPECT_EQ(doc_of(merged), "Second.");
    // For a name that both have, the later function's value wins: 'a' is 1 in the first and 2 in
    // the second. That is the opposite of the doc, where the earlier one has precedence.
    EXPECT_EQ(annotations_of(merged), "<HashMap<String, Any> {'a':2,'b':3}>");

    // A third overload joins the same multimethod, which keeps its doc.
    EXPECT_TRUE(same_object(merge_overloads("m", merged, described("Third.", {{"c", 4}})), merged));
    EXPECT_EQ(doc_of(merged), "Second.");
    EXPECT_EQ(annotations_of(merged), "<HashMap<String, Any> {'a':2,'b':3,'c':4}>");
    EXPECT_EQ(doc_of(merge_overloads("n", described("First.", {}), described("Second.", {}))), "First.");
}
