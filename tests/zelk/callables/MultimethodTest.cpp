/*
 * Covers how a multimethod picks an overload and what it shares with its overloads. A call narrows
 * the overloads by argument count, tests the parameter types in order, and if none accepts, tries
 * them until one gives something other than a BadArgument. Other tests add overloads between
 * calls, from several threads or while a call is running, since overloads, predicates, lazy
 * arguments and error handlers may all call back into the same multimethod. The last group follows
 * the context, defaults, doc and signature text that a multimethod hands to its functions. Most
 * tests build theirs with the `multimethod` helper and reach the internal object through
 * `object_of`.
 */
#include "zelk/callables/Multimethod.h"
#include "tests/support/Threads.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/collections/List.h"
#include "zelk/core/BadArgument.h"
#include "zelk/core/Computed.h"
#include "zelk/objects/object_value_computed.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/types/Type.h"
#include "zelk/values/Integer.h"

#include <atomic>

using namespace zelk;
using namespace zelk::test;
using internal::object_value_multimethod;

namespace {

// Makes a named multimethod with the overloads in the given order, which matters because the first
// match wins. The handle adopts the new object before anything else is done with it, so the raw
// pointer stays valid for the remaining steps.
I_Callable_Generic multimethod(std::initializer_list<I_Callable_Generic> overloads, char const* name = "mm")
{
    auto* made = new object_value_multimethod;
    I_Callable_Generic const handle = internal::unchecked_cast<I_Callable_Generic>(internal::adopt(made));
    made->rename(name);
    for (auto const& overload : overloads)
        made->add_function(overload);
    return handle;
}

// Gives access to internal operations such as `add_function` and `functions`. The handle must
// belong to a multimethod, and the reference is good only while the object lives.
object_value_multimethod& object_of(I_Callable_Generic const& handle)
{
    return internal::object_as<object_value_multimethod>(handle);
}

} // namespace

TEST(Multimethod, ChoosesByCountThenTypesInOrderThenByTrying)
{
    // Every body appends its letter here, so a case checks which overload answered and also that
    // no other body ran.
    std::string ran;
    // The comma records the letter first and then yields the String, so the result type of the
    // lambda is String.
    I_Callable_Generic const integer = [&ran](Integer const&) { return ran += "i", String("integer"); };
    I_Callable_Generic const text = [&ran](String const&) { return ran += "s", String("text"); };
    I_Callable_Generic const any = [&ran](Any const&) { return ran += "a", String("any"); };
    // The default for the last parameter lets this overload take one or two arguments: called with
    // 2 alone it returns 7, with 2 and 3 it returns 3.
    I_Callable_Generic const pair = method("pair",
                                           [&ran](Integer const&, Integer const& b) {
                                               ran += "p";
                                               return b;
                                           })
                                        .defaults(7)
                                        .to_method();
    I_Callable_Generic const none = [&ran] { return ran += "n", String("none"); };
    // A chosen overload's failure is the result: the second pass does not run after it.
    BadArgument const refusal("refused");
    Error const failure("failed");
    I_Callable_Generic const refuses = [&ran, refusal](Integer const&) -> Any { return ran += "r", refusal; };
    I_Callable_Generic const fails = [&ran, failure](Integer const&) -> Any { return ran += "f", failure; };

    Error const passed("passed");
    struct Case {
        std::initializer_list<I_Callable_Generic> overloads;
        std::initializer_list<Any> arguments;
        Any result;
        char const* ran;
    };
    for (auto const& [overloads, arguments, result, expected] : {
             // Both overloads here take one argument, so the types decide. In the third case `any`
             // stands first and wins over the closer `integer`, as order counts and not closeness.
             // An Error given as argument is itself the answer, with no body run. For `text` and
             // `pair` with 2, the count admits both, String refuses the number, and `pair` fills
             // in its default 7.
             Case{{integer, text}, {String("x")}, String("text"), "s"},
             {{text, integer}, {1}, String("integer"), "i"},
             {{any, integer}, {1}, String("any"), "a"},
             {{integer, text}, {passed}, passed, ""},
             {{integer, pair}, {2}, String("integer"), "i"},
             {{text, pair}, {2}, 7, "p"},
             {{pair, text}, {2, 3}, 3, "p"},
             {{none, integer}, {}, String("none"), "n"},
             {{refuses, any}, {1}, refusal, "r"},
             {{text, fails, any}, {1}, failure, "f"},
         }) {
        // The record is shared by all cases and has to start empty for each.
        ran.clear();
        Any const got = internal::call_with_values(multimethod(overloads), std::vector<Any>(arguments));
        // Identity suits the errors, which come back as the same object; equality suits values
        // made anew by a call. Either is enough.
        EXPECT_TRUE(same_object(got, result) || got == result) << expected << " gave " << got;
        EXPECT_EQ(ran, expected);
    }
}

TEST(Multimethod, ASingleCandidateIsCalledUntestedAndItsBadArgumentIsTheResult)
{
    I_Callable_Generic const mm = multimethod({[](Integer const& x) { return x; }});
    // No type test comes first when one overload is left, so the answer is the BadArgument of the
    // failed conversion and not the message about an unmatched overload.
    EXPECT_TRUE(BadArgument::cast(mm(String("x"))));
}

TEST(Multimethod, WhenNoneAcceptsTheFirstResultThatIsNoBadArgumentWins)
{
    // The declared parameter types refuse a String, but the functions take anything.
    std::string ran;
    auto const overload = [&ran](char const* tag, Any answer) {
        I_Callable_Generic const made = [&ran, tag, answer](Any const&) { return ran += tag, answer; };
        // The declared signature is what the type test reads, so it refuses the String, while the
        // body behind it would take any value.
        internal::object_as<internal::object_value_callable>(made).set_signature(String("( x: Integer ) -> Any"));
        return made;
    };
    I_Callable_Generic const mm =
        multimethod({overload("1", BadArgument("no")), overload("2", String("yes")), overload("3", String("never"))});
    EXPECT_EQ(mm(String("x")), String("yes"));
    // The first overload runs and answers a BadArgument, which lets the trial go on. The second
    // answers "yes", which ends it, so the third never runs.
    EXPECT_EQ(ran, "12");
}

TEST(Multimethod, WithoutACandidateAnswersWhichNameAndCount)
{
    EXPECT_EQ(error_message(multimethod({})(1, 2)), "Unable to find matched overload for mm with 2 argument(s).");
    EXPECT_EQ(error_message(multimethod({}, "")()), "Unable to find matched overload for  with 0 argument(s).");
    I_Callable_Generic const variadic = [](Ellipsis<Any> const& all) { return all.length(); };
    I_Callable_Generic const one = multimethod({variadic, [](Integer const& x) { return x; }});
    EXPECT_EQ(one(1), 1);
    // The variadic overload does not make the multimethod accept two arguments, although the same
    // function called by itself would gather both.
    EXPECT_EQ(error_message(one(1, 2)), "Unable to find matched overload for mm with 2 argument(s).");
    EXPECT_THAT(error_message(one(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)),
                testing::StartsWith("Unable to call function 'mm"));
}

TEST(Multimethod, AnOverloadAPredicateAndAComputedArgumentMayCallTheMultimethodAgain)
{
    auto* made = new object_value_multimethod;
    I_Callable_Generic const mm = internal::unchecked_cast<I_Callable_Generic>(internal::adopt(made));
    // The overload reaches the multimethod uncounted, as the multimethod holds the overload.
    I_Callable_Generic const count = [made](Integer const& x) -> Any {
        // A borrowed handle makes the multimethod callable without counting a reference. It relies
        // on `mm` staying alive, which it does while the call that got here is running.
        internal::borrowed<I_Callable_Generic> const self(made);
        // From 3 the calls go to 2, 1 and 0, nested in one another, and the innermost answers
        // "done", which every outer call passes on.
        return x.value() > 0 ? Any((*self)(Integer(x.value() - 1))) : Any(String("done"));
    };
    made->add_function(count);
    // With a second overload of one parameter the count no longer decides alone, so every nested
    // call has to go through the type test.
    made->add_function(I_Callable_Generic([](String const& text) { return text; }));
    EXPECT_EQ(mm(3), String("done"));

    I_Callable_Generic const inner = [mm] { return mm(0); };
    // Choosing an overload needs the value of this argument, and computing it calls `mm(0)` in the
    // middle of the outer call. The value is the String "done", so the outer call then takes the
    // String overload.
    Any const pending = internal::make_computed(Computed_Generic::Policy::LAZY, inner);
    EXPECT_EQ(mm(pending), String("done"));

    // A parameter type whose predicate asks the same multimethod first.
    auto* asking = new object_value_multimethod;
    I_Callable_Generic const probed = internal::unchecked_cast<I_Callable_Generic>(internal::adopt(asking));
    I_Callable<Boolean> const asks = [asking](Any const& value) {
        // This ends the recursion. For 1 the predicate calls the multimethod with "probe"; there
        // the predicate is asked again and says false for a String, the second overload returns
        // "probe", and the first predicate therefore answers true.
        if (String::cast(value))
            return false;
        internal::borrowed<I_Callable_Generic> const self(asking);
        return (*self)(String("probe")) == Any(String("probe"));
    };
    I_Callable_Generic const first = [](Any const&) { return String("first"); };
    // The declared type of `x` is the predicate itself, so merely testing whether this overload
    // fits calls back into the multimethod.
    internal::object_as<internal::object_value_callable>(first).set_signature(
        Signature(Any::getType(), List<Parameter>{Parameter(String("x"), Type(asks))}));
    asking->add_function(first);
    asking->add_function(I_Callable_Generic([](String const& text) { return text; }));
    EXPECT_EQ(probed(1), String("first"));
}

TEST(Multimethod, AnErrorHandlerMayCallTheMultimethodWhoseFailureItHears)
{
    I_Callable_Generic const mm = multimethod({[](Integer const& x) { return x; }, [](String const& x) { return x; }});
    Any heard;
    // The handler runs while the failure is being reported, so its call `mm(4)` starts before the
    // failing call has returned.
    I_Callable<None> const handler = [&](Error const&) { heard = mm(4); };
    // The previous handler is kept and put back right after the call, because this one refers to
    // locals of the test.
    auto const before = Error::installErrorHandler(handler);
    // A list fits neither Integer nor String, so both overloads refuse the one argument.
    Any const failed = mm(List<Any>{});
    (void)Error::installErrorHandler(before);
    EXPECT_EQ(error_message(failed), "Unable to find matched overload for mm with 1 argument(s).");
    EXPECT_EQ(heard, 4);
}

TEST(Multimethod, AnOverloadAddedLaterIsSeenByTheNextCall)
{
    I_Callable_Generic const mm = multimethod({[](Integer const& x) { return x; }});
    // Calling and reading the count before the addition makes the test notice anything kept from
    // first use that a new overload should have changed.
    EXPECT_EQ(mm(1), 1);
    EXPECT_EQ(mm.parameterCount(), 1);
    object_of(mm).add_function(
        I_Callable_Generic([](Integer const& a, Integer const& b) { return a.value() + b.value(); }));
    EXPECT_EQ(mm(1, 2), 3);
    // The count follows the overload with the most parameters, so it grows from 1 to 2.
    EXPECT_EQ(mm.parameterCount(), 2);
}

TEST(Multimethod, AnUnreadableSignatureIsTheCallsError)
{
    I_Callable_Generic const broken = [](Integer const& x) { return x; };
    // The text declares two parameters for a function that has one. The mismatch surfaces in the
    // call below, when the signature is read to choose an overload.
    internal::object_as<internal::object_value_callable>(broken).set_signature(String("( x: Integer, y: Integer )"));
    I_Callable_Generic const mm = multimethod({broken, [](String const& text) { return text; }});
    Any const result = mm(1);
    EXPECT_TRUE(Error::cast(result));
    // A faulty signature is not treated as an overload that merely does not match: its error ends
    // the call.
    EXPECT_THAT(error_message(result), testing::Not(testing::StartsWith("Unable to find matched overload")));
    // It is the fault that reading the overload's signature meets.
    EXPECT_THAT(error_message(result), testing::HasSubstr("Parameter count mismatch: missing parameters: Integer."));
}

TEST(Multimethod, AddingItselfListsEachOverloadTwice)
{
    I_Callable_Generic const first = [](Integer const& x) { return x; };
    I_Callable_Generic const second = [](String const& x) { return x; };
    I_Callable_Generic const mm = multimethod({first, second});
    // The multimethod reads its own list while extending it. The two overloads present at the
    // start are appended once, giving first, second, first, second, with no endless growth and no
    // entry for the multimethod itself.
    object_of(mm).add_function(mm);
    auto const functions = object_of(mm).functions();
    ASSERT_EQ(functions.size(), 4U);
    for (size_t index = 0; index < 4; ++index)
        EXPECT_TRUE(same_object(functions[index], index % 2 ? second : first)) << index;
}

TEST(Multimethod, TwoAddedToEachOtherAtOnceBothFinish)
{
    // Both threads need their own multimethod and the other one, in opposite order, which is how
    // two locks could block each other for good. Many rounds give the threads more chances to meet
    // at that point; a deadlock would show as a test that does not end.
    for (int round = 0; round < 50; ++round) {
        I_Callable_Generic const a = multimethod({[](Integer const& x) { return x; }});
        I_Callable_Generic const b = multimethod({[](String const& x) { return x; }});
        ::test::run_together(2, [&](int which) {
            // Thread 1 adds `b` to `a` and then calls `a`; thread 0 adds `a` to `b` and then calls
            // `b`.
            which ? object_of(a).add_function(b) : object_of(b).add_function(a);
            (which ? a : b)(1);
        });
        // The exact size depends on timing. If `a` takes the one overload of `b` first, it holds
        // 2, and `b` may then take both and hold 3, so only the lower bound is certain.
        EXPECT_GE(object_of(a).functions().size(), 2U);
        EXPECT_GE(object_of(b).functions().size(), 2U);
    }
}

TEST(Multimethod, CallsRacingWithAddingAnOverloadAreClean)
{
    I_Callable_Generic const mm = multimethod({[](Integer const& x) { return x; }, [](String const& x) { return x; }});
    // Three threads may count a wrong answer at the same time, hence the atomic; the expectations
    // wait until the threads are done.
    std::atomic<int> wrong{0};
    ::test::run_together(4, [&](int which) {
        for (int round = 0; round < 200; ++round) {
            // One thread adds while the others call. The added overloads take two arguments, so
            // they are no candidates for calls with one, and the right answer stays the Integer
            // given.
            if (which == 0)
                object_of(mm).add_function(
                    I_Callable_Generic([](Integer const& a, Integer const& b) { return a.value() + b.value(); }));
            else if (mm(round) != Any(Integer(round)))
                ++wrong;
        }
    });
    EXPECT_EQ(wrong, 0);
    // The 2 overloads from the start plus the 200 added by one thread; a lost addition would show
    // here.
    EXPECT_EQ(object_of(mm).functions().size(), 202U);
}

TEST(Multimethod, ACloneGrowsApartFromItsSource)
{
    I_Callable_Generic const mm = multimethod({[](Integer const& x) { return x; }});
    Any const copied = object_of(mm).clone();
    auto& copy = internal::object_as<object_value_multimethod>(copied);
    copy.add_function(I_Callable_Generic([](Integer const& a, Integer const& b) { return a.value() + b.value(); }));
    EXPECT_EQ(copy.functions().size(), 2U);
    EXPECT_EQ(object_of(mm).functions().size(), 1U);
    EXPECT_EQ(copy.name(), String("mm"));
    // The overload of two parameters went to the copy alone, so the source still has nothing for
    // two arguments.
    EXPECT_EQ(error_message(mm(1, 2)), "Unable to find matched overload for mm with 2 argument(s).");
}

TEST(Multimethod, ItsSignatureJoinsTheOverloadsNamesAndTypes)
{
    // Both overloads have a first position, named `a` and `b` with types Integer and String, which
    // join to `a_b: Integer | String`. The results join in the same way.
    I_Callable_Generic const mm = multimethod({
        method(
            "f", [](Integer const& a) { return a; }, "a")
            .to_method(),
        method(
            "f", [](String const& b, Integer const&) { return b; }, "b, c")
            .to_method(),
    });
    // The second position is one that only the later overload has, so it is optional but not None.
    Signature const signature = mm.signature();
    EXPECT_EQ(signature.toString(), String("( a_b: Integer | String, c: Integer ) -> Integer | String"));
    // The first overload can be called with one argument, so no more than the first position is
    // required.
    EXPECT_EQ(signature.requiredParameterCount(), 1);
}

TEST(Multimethod, HandsItsDeclaringContextToOverloadsWithoutOne)
{
    I_Callable_Generic const own = [](Integer const& x) { return x; };
    internal::object_as<internal::object_value_callable>(own).set_declaring_context(String::getClass());
    I_Callable_Generic const bare = [](String const& x) { return x; };
    I_Callable_Generic const mm = multimethod({own, bare});
    // Setting the context reaches the overloads already held, but not `own`, which has one. The
    // function added next receives it on being added.
    object_of(mm).set_declaring_context(Integer::getClass());
    object_of(mm).add_function(I_Callable_Generic([](Integer const& a, Integer const&) { return a; }));
    auto const functions = object_of(mm).functions();
    EXPECT_TRUE(same_object(internal::object_as<internal::object_value_callable>(functions[0]).declaring_context(),
                            String::getClass()));
    // Index 1 was there when the context was set and index 2 came later; both must end with the
    // same one.
    for (size_t index : {1, 2})
        EXPECT_TRUE(
            same_object(internal::object_as<internal::object_value_callable>(functions[index]).declaring_context(),
                        Integer::getClass()))
            << index;
}

TEST(Multimethod, KeepsGivenDefaultsForFunctionsAddedAfterACall)
{
    I_Callable_Generic const mm = multimethod({[](Integer const& x) { return x; }});
    // Given defaults are written to the functions as well, including those added later, unlike the
    // derived ones in the next test.
    object_of(mm).set_defaults({5});
    EXPECT_EQ(mm(), 5);
    I_Callable_Generic const later = [](Integer const& x) { return x.value() * 2; };
    object_of(mm).add_function(later);
    // `later` is called directly, not through the multimethod: it uses the default 5 by itself and
    // doubles it to 10.
    EXPECT_EQ(later(), 10);
}

TEST(Multimethod, DerivedDefaultsStayWithTheMultimethod)
{
    // A call makes the second position optional; an overload added afterwards behaves as if added before.
    I_Callable_Generic const mm = multimethod(
        {[](Integer const& a) { return a; }, [](Integer const& a, Integer const& b) { return a.value() + b.value(); }});
    EXPECT_EQ(mm(1, 2), 3);
    // One overload does without the second position, so the call has derived one default for it.
    // That default describes the multimethod as a whole and must not reach its functions.
    EXPECT_EQ(object_of(mm).defaults_count(), 1U);
    I_Callable_Generic const later = [](String const& x) { return x; };
    object_of(mm).add_function(later);
    // Had the derived default been handed on, `later` would have a default for `x`, and the call
    // without arguments below would no longer fail.
    EXPECT_EQ(internal::object_as<internal::object_value_callable>(later).defaults_count(), 0U);
    EXPECT_THAT(error_message(later()), testing::StartsWith("Unable to call function"));
    EXPECT_EQ(mm("x"), "x");
}

TEST(Multimethod, HandsItsDocAndSignatureTextToFunctionsWithoutTheirOwn)
{
    using internal::object_value_callable;
    // Pairs the doc with the stored signature text so that both are compared at once; a function
    // whose doc is not a String reads as "none".
    auto const attributes = [](Any const& function) {
        auto const& callable = internal::object_as<object_value_callable>(function);
        return std::pair(String::cast(callable.doc()).unwrap_or("none"), callable.signature_stored());
    };
    I_Callable_Generic const documented = [](Integer const& x) { return x; };
    internal::object_as<object_value_callable>(documented).set_doc("Its own.");
    // The texts "own" and "value" are mere markers: the test compares them as stored and calls
    // none of the functions.
    internal::object_as<object_value_callable>(documented).set_signature_stored_unsafe(String("own"));
    I_Callable_Generic const bare = [](String const& x) { return x; };
    I_Callable_Generic const mm = multimethod({documented, bare});

    object_of(mm).set_doc("Shared.");
    object_of(mm).set_signature_stored_unsafe(String("value"));
    I_Callable_Generic const later = [](Integer const& a, Integer const&) { return a; };
    // Added after both attributes were set, so it has to receive them at this point, while `bare`
    // received them when they were set.
    object_of(mm).add_function(later);

    EXPECT_EQ(attributes(documented), std::pair(String("Its own."), Any(String("own"))));
    EXPECT_EQ(attributes(bare), std::pair(String("Shared."), Any(String("value"))));
    EXPECT_EQ(attributes(later), std::pair(String("Shared."), Any(String("value"))));
}

TEST(Multimethod, HandsItsDocToAnotherKindOfFunctionThroughItsDocProperty)
{
    // The `doc` property of the class below reads and writes this field, so a doc handed over by
    // the multimethod ends up in the instance.
    static constinit meta_field<String> const $_doc{"_doc"};
    auto const call = [](Any const&, I_Sequence<Any> const&) { return 1; };
    // A callable defined as a class with both interfaces. Its doc is reached through the property
    // of `I_HasDoc`, a different path from the internal setter used for ordinary functions in the
    // previous test.
    Class_Generic const documented =
        class_builder("Documented")
            .extends<I_Callable_Generic, I_HasDoc>()
            .instantiates<I_Callable_Generic>()
            .fields($_doc)
            .override_methods<I_Callable_Generic>(method("call", +call, "self, args"))
            .override_properties<I_Callable_Generic>(
                property("hasVariadicParameters").value(true), property("parameterCount").value(-1),
                property("requiredParameterCount").value(0), property("resultType").value(Integer::getType()),
                property("signature").value(Signature::fromString("(args...)").unwrap()))
            .override_properties<I_HasDoc>(property("doc").field($_doc))
            .define()
            .unwrap();
    // Calling the class makes an instance. One is left without a doc and the other gets its own,
    // so the sharing and the keeping are both seen.
    Any const plain = I_Callable_Generic(documented)();
    Any const described = I_Callable_Generic(documented)();
    ASSERT_TRUE(described.setPropertyValue("doc", String("Its own.")).has_value());

    I_Callable_Generic const mm =
        multimethod({I_Callable_Generic::cast(plain).unwrap(), I_Callable_Generic::cast(described).unwrap()});
    // The doc is set after the functions were added, so it must be passed on to those already
    // held, and only where the property has no doc yet.
    object_of(mm).set_doc("Shared.");
    EXPECT_EQ(I_HasDoc::cast(plain).unwrap().doc(), "Shared.");
    EXPECT_EQ(I_HasDoc::cast(described).unwrap().doc(), "Its own.");
}
