/*
 * Checks how typed interface handles call members of classes that declare no such interface. Each
 * test builds a small class named "Probe" with chosen members, puts a handle over an instance by
 * an unchecked cast, and calls through the handle. The call looks the member up by name and
 * declared result type, and a failed lookup comes back as an Error naming the class and the
 * member. The tests cover computed answers, members whose answer is to be ignored, and the one
 * call that throws because its return type has no room for an Error.
 */
#include "tests/zelk/collections/script_collections.h"
#include "zelk/collections/I_MutableMap.h"
#include "zelk/collections/I_MutableSequence.h"
#include "zelk/collections/I_MutableSet.h"
#include "zelk/core/Computed.h"
#include "zelk/modules/method_access.h"
#include "zelk/types/Untyped.h"

#include <vector>

using namespace zelk;
using namespace zelk::test;

namespace {

/// A handle on an instance of a class that has the members that `describe` gives it, and no interface.
template <class Interface, class Describe>
Interface instance_of(Describe const& describe)
{
    // The cast is unchecked because the class does not implement Interface. Nothing is looked up
    // at this point, so a lacking member shows only when it is called.
    class_builder type("Probe");
    describe(type);
    return internal::unchecked_cast<Interface>(type.define().unwrap()());
}

TEST(InterfaceCall, AHandleCallsTheMembersOfAClassMadeAtRunTime)
{
    auto const appended = std::make_shared<std::vector<Any>>();
    // This member is marked independent, and its lambda receives the item alone. The other members
    // in these tests take the instance as their first parameter.
    auto const sequence = instance_of<I_MutableSequence_Generic>([&](class_builder& type) {
        type.methods(method("append", [appended](Any const& item) { appended->push_back(item); }).independent());
    });
    auto const appendedOne = sequence.append(5);
    ASSERT_TRUE(appendedOne.has_value()) << error_message(appendedOne);
    ASSERT_EQ(appended->size(), 1u);
    EXPECT_EQ((*appended)[0], 5);

    // The name matches, but the declared result is String where insert has to answer Boolean. The
    // lookup treats that as no match and reports the member as not found, without a separate
    // message about the type.
    auto const wrongResult = instance_of<I_MutableSet_Generic>([](class_builder& type) {
        type.methods(method("insert", [](Any const&, Any const&) { return String("yes"); }));
    });
    EXPECT_EQ(error_message(wrongResult.insert(1)), "Probe: Method not found: insert");

    bool evaluated = false;
    // The member answers a computed value in place of a finished Boolean. The flag is captured by
    // reference and shows when the computation really runs.
    auto const later = instance_of<I_MutableSet_Generic>([&](class_builder& type) {
        type.methods(method("insert", [&evaluated](Any const&, Any const&) {
            return internal::unchecked_cast<Result<Boolean>>(
                Computed_Generic::createInstance(Boolean::getType(), [&evaluated]() -> Result<Boolean> {
                    evaluated = true;
                    return true;
                }));
        }));
    });
    auto const answer = later.insert(1);
    // These checks must come before the unwrap, which runs the computation. They show that the
    // handle passes a computed answer on without evaluating it.
    EXPECT_TRUE(internal::is_kind(answer, internal::ObjectType::COMPUTED));
    EXPECT_FALSE(evaluated);
    EXPECT_TRUE(answer.unwrap().value());
    EXPECT_TRUE(evaluated);
}

TEST(InterfaceCall, AMemberThatAnswersNothingPassesOnOnlyAFailureOfTheImplementation)
{
    // The members of an untyped language answer whatever their last statement gives.
    struct Case {
        char const* name;
        Any answer;
        char const* result;
    };
    // A failure is found where the cast of an Error finds it: up the prototypes, and in what a computed value gives.
    for (auto const& [name, answer, result] :
         {Case{"answers a value", Integer(3), ""},
          {"answers nothing", Any(), ""},
          {"answers an instance", instance_over(Integer(3)), ""},
          {"fails", Error("no room"), "no room"},
          {"fails behind prototypes", instance_over(instance_over(Error("no room"))), "no room"},
          {"fails later", lazy(instance_over(Error("no room"))), "no room"}}) {
        // Declaring the result as Untyped lets the member match an interface method that answers
        // nothing, whatever value it returns.
        auto const clear = [answer](Any const&) { return Untyped(answer); };
        auto const sequence = instance_of<I_MutableSequence_Generic>([&](class_builder& type) {
            type.methods(method("clear", clear),
                         method("append", [answer](Any const&, Any const&) { return Untyped(answer); }));
        });
        auto const set =
            instance_of<I_MutableSet_Generic>([&](class_builder& type) { type.methods(method("clear", clear)); });
        auto const map = instance_of<I_MutableMap_Generic>([&](class_builder& type) {
            type.methods(method("set", [answer](Any const&, Any const&, Any const&) { return Untyped(answer); }));
        });
        // The same answer goes through members of three interfaces, with one, two and three
        // parameters counting self, and once through the meta method directly. All five routes
        // must agree on what counts as a failure.
        for (Result<None> const& outcome : {sequence.clear(), sequence.append(1), set.clear(), map.set(String("a"), 1),
                                            internal::call_meta_method(I_MutableSequence_Generic::$clear, sequence)}) {
            EXPECT_EQ(outcome.is_error() ? error_message(outcome) : "", result) << name;
            // A success must carry no object. In the row that answers an instance, passing that
            // instance on would leave a Result<None> holding something other than none.
            EXPECT_FALSE(internal::object_of(outcome) && !outcome.is_error()) << name;
        }
    }

    // A member declared to answer something else is not the one asked for.
    auto const counting = instance_of<I_MutableSequence_Generic>(
        [](class_builder& type) { type.methods(method("clear", [](Any const&) { return Integer(0); })); });
    EXPECT_EQ(error_message(counting.clear()), "Probe: Method not found: clear");
}

TEST(InterfaceCall, AMemberThatTheObjectLacksIsNamedWithItsClass)
{
    auto const iterable = instance_of<I_Iterable_Generic>([](class_builder&) {});
    // Going through Any gives an iterator handle on the same empty instance, so next can be tried
    // without building a second class.
    auto const iterator = internal::unchecked_cast<I_Iterator_Generic>(Any(iterable));
    I_Callable<Boolean> const always([](Any const&) { return true; });
    // Each of these calls has a result that can hold an Error, so the failure arrives as a value.
    // The predicate is needed just to form the call to any, as there is no member to run it.
    for (auto const& [answer, message] : {
             std::pair{Any(iterator.next()), "Probe: Method not found: next"},
             {Any(iterable.contains(1)), "Probe: Method not found: contains"},
             {Any(iterable.any(always)), "Probe: Method not found: any"},
             {Any(iterable.compareElements(List<Any>{1})), "Probe: Method not found: compareElements"},
         })
        EXPECT_EQ(error_message(answer), message);
    // Without an iterator to answer, iter() has nothing to return and throws the Error instead.
    try {
        (void)iterable.iter();
        ADD_FAILURE() << "no iter method, yet an iterator";
    } catch (Error const& error) {
        EXPECT_EQ(error.message().toStdString(), "Probe: Method not found: iter");
    }
}

} // namespace
