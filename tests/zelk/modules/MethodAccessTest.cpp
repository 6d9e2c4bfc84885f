/*
 * Checks how methods are found, added, removed and called on objects. An object's own methods are
 * kept apart from those its class declares, and the raw forms look neither through lazy values nor
 * into prototypes. Calls by key must respect an object's own members and the hooks of its class
 * before the declared ones, also after the class has changed. Recorders show which changes are
 * told to watchers.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;

TEST(MethodAccess, TellsOwnFromDeclaredAndRawFromFull)
{
    static constinit meta_method<Any> const $shout{"shout"};
    static constinit meta_method<Any> const $append{"append"};
    List<Any> const list{1};
    Any const lazy = test::lazy(list);
    auto const function = I_Callable_Generic::cast(find_function("zelk.display")).unwrap();
    // Inserted straight into the object, so `shout` is an own method of this one list, while
    // `append` comes from its class. The checks below set the two against each other.
    object_of(list)->insert_method($shout, function);

    EXPECT_TRUE(method_of(list, $shout));
    // The raw lookup covers what the class declares and leaves out own methods; raw_own_method_of
    // finds those.
    EXPECT_FALSE(raw_method_of(list, $shout));
    EXPECT_TRUE(own_method_of(lazy, $shout));
    EXPECT_FALSE(raw_own_method_of(lazy, $shout));
    EXPECT_TRUE(raw_own_method_of(list, $shout));
    EXPECT_TRUE(raw_method_of(list, $append));
    EXPECT_FALSE(own_method_of(list, $append));
    // A computed value is not looked through by the raw lookup, nor is a prototype.
    EXPECT_FALSE(raw_method_of(lazy, $append));
    EXPECT_TRUE(method_of(lazy, $append));
    // A class with no methods of its own, so that `append` can come from nowhere but the
    // prototype.
    Any const heir = class_builder("MethodHeir").define().unwrap()();
    object_of(heir)->set_prototype(list);
    EXPECT_FALSE(raw_method_of(heir, $append));
    EXPECT_TRUE(method_of(heir, $append));

    // Counts the one own method behind the lazy value; the raw form sees the wrapper, which has
    // none, and None gives an empty list rather than an error.
    EXPECT_EQ(own_methods_of(lazy).length().unwrap().value(), 1);
    EXPECT_EQ(raw_own_methods_of(lazy).length().unwrap().value(), 0);
    EXPECT_EQ(own_methods_of(Any()).length().unwrap().value(), 0);
}

TEST(MethodAccess, InsertsAndRemovesDynamicMethodsAndTellsTheWatchers)
{
    static constinit meta_method<Any> const $greet{"greet"};
    static constinit meta_method<Any> const $magic{"__greet__"};
    auto const function = I_Callable_Generic::cast(find_function("zelk.display")).unwrap();
    List<Any> const list{1};
    test::Recorder recorder(list);

    // The insertion goes through the lazy value and lands in the list itself, where the raw lookup
    // finds it and its recorder hears of it.
    ASSERT_TRUE(insert_method(test::lazy(list), $greet, function).has_value());
    EXPECT_TRUE(raw_own_method_of(list, $greet));
    EXPECT_EQ(recorder.take().size(), 1u);
    EXPECT_TRUE(remove_method(list, $greet).unwrap().value());
    EXPECT_FALSE(own_method_of(list, $greet));
    EXPECT_EQ(recorder.take().size(), 1u);

    EXPECT_EQ(test::error_message(insert_method(Any(), $greet, function)),
              "Unable to insert method 'greet' to a 'None'.");
    EXPECT_EQ(test::error_message(insert_method(list, meta_method_untyped(""), function)),
              "Unable to insert an anonymous method to '<List<Any> [1]>'.");
    // Names of the `__name__` kind are refused for single objects, with a message of their own.
    EXPECT_EQ(test::error_message(insert_method(list, $magic, function)),
              "Unable to insert a magic method '__greet__' to '<List<Any> [1]>'.");
    // Comes after the other checks, since the frozen list takes no more methods. The refusals from
    // here and above leave the recorder empty.
    object_of(list)->freeze();
    EXPECT_EQ(test::error_message(insert_method(list, $greet, function)), "Cannot modify frozen value");
    EXPECT_FALSE(raw_remove_method(list, $greet));
    EXPECT_TRUE(recorder.take().empty());
}

TEST(MethodAccess, ByKeyAnInstanceItsOwnMemberOrItsClassHookComesBeforeWhatTheClassDeclares)
{
    static constinit meta_method<Any> const $answer{"answer"};
    // Shares its name with $answer but expects a String, for the typed call below.
    static constinit meta_method<String> const $answerAsText{"answer"};
    static constinit meta_property<Any> const $$size{"size"};
    // Gives both classes the same declared members, which answer 1. The builder is passed by
    // reference and returned, so it must be a named variable that lives until define().
    auto const declare = [](class_builder& builder) -> class_builder& {
        return builder.properties(property($$size).getter(+[](Any const&) { return 1; }))
            .methods(method($answer, +[](Any const&) { return 1; }));
    };
    auto const value = [](Any const& answer) { return Integer::cast(answer).unwrap().value(); };

    class_builder plainClass("KeyedPlain");
    Any const plain = I_Callable_Generic(declare(plainClass).define().unwrap())();
    EXPECT_EQ(value(call_method(plain, $answer)), 1);
    EXPECT_EQ(value(plain.propertyValue($$size)), 1);
    EXPECT_EQ(value(call_meta_method($answer, plain)), 1);
    // A typed call takes a method whose result is of another type for a missing one.
    EXPECT_EQ(test::error_message(call_meta_method($answerAsText, plain)), "KeyedPlain: Method not found: answer");

    // Members added to the instance answer 3 in place of the declared 1, for the method as well as
    // the property.
    ASSERT_TRUE(insert_method(plain, $answer, I_Callable_Generic([](Any const&) { return 3; })).has_value());
    ASSERT_TRUE(insert_property_value(plain, $$size, 3).has_value());
    EXPECT_EQ(value(call_method(plain, $answer)), 3);
    EXPECT_EQ(value(plain.propertyValue($$size)), 3);

    // The hooks differ in what they answer: "__method__" gives a callable, which is then called
    // and yields 2, while "__propertyValue__" gives the value 2 itself.
    class_builder hooked("KeyedHooked");
    declare(hooked).methods(
        method(
            "__method__", +[](Any const&, String const&) { return I_Callable_Generic([](Any const&) { return 2; }); }),
        method("__propertyValue__", +[](Any const&, String const&) { return 2; }));
    Any const instance = I_Callable_Generic(hooked.define().unwrap())();
    EXPECT_EQ(value(call_method(instance, $answer)), 2);
    EXPECT_EQ(value(instance.propertyValue($$size)), 2);
}

TEST(MethodAccess, ByKeyFindsEveryMethodOfALargeClassAndTheOneThatAChangeOfItsMembersGives)
{
    // More methods than keys that a class finds in one probe: those that share a probe are found all the same.
    constexpr int COUNT = 40;
    class_builder many("KeyedMany");
    // Method number n answers n, so a lookup that ended at a neighbour would show as a wrong
    // number.
    for (int index = 0; index < COUNT; ++index)
        many.methods(method(String("m{}").arg(index), I_Callable_Generic([index](Any const&) { return index; })));
    Class_Generic const type = many.define().unwrap();
    Any const instance = I_Callable_Generic(type)();
    for (int index = 0; index < COUNT; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Integer::cast(call_method(instance, String("m{}").arg(index))).unwrap().value(), index);
    }

    // m7 was already called in the loop above and answered 7, so a result remembered from that
    // lookup would show up here.
    meta_method_untyped const key("m7");
    // Changes the method in place on the defined class. The instance made earlier must see it: the
    // next call gives -7. The key has to be present, as the result of find() is used without a
    // check.
    object_as<object_value_class>(type).change_members([&](class_members& members) {
        members.methods.concrete.find(key)->value = I_Callable_Generic([](Any const&) { return -7; });
    });
    EXPECT_EQ(Integer::cast(call_method(instance, key)).unwrap().value(), -7);
}
