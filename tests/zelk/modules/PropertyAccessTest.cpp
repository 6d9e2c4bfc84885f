/*
 * Pins down the order in which properties are looked up and which forms go past which steps. The
 * full forms look through computed values and weak references, see dynamic properties and ask the
 * hooks of a class, such as `__property__`. The raw forms stay with the value they are given and
 * ask no hook; their plain lookup sees only declared properties. Many tests therefore set up one
 * object, ask it in both forms and compare the answers. Failures are checked by their message,
 * since the message also tells where the search ended.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/ConstantCallable.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/Computed.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/types/Type.h"
#include "zelk/types/WeakRef.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;

TEST(PropertyAccess, TellsOwnFromDeclaredAndRawFromFull)
{
    static constinit meta_property<Any> const $colour{"colour"};
    static constinit meta_property<Any> const $length{"length"};
    List<Any> const list{1, 2};
    Any const lazy = test::lazy(list);
    // The dynamic property is stored on the list itself; `lazy` is a separate value that computes
    // to the list.
    object_of(list)->insert_property_value_unsafe($colour, "red");

    // The full form looks through the computed value and finds the list's property. The raw form
    // asks the computed value itself, which has none.
    EXPECT_TRUE(own_property_of(lazy, $colour));
    EXPECT_FALSE(raw_own_property_of(lazy, $colour));
    EXPECT_TRUE(raw_own_property_of(list, $colour));
    // "length" is declared by the class, so it is a property of the list but not its own.
    EXPECT_FALSE(own_property_of(list, $length));
    // The one entry is "colour", found on the list; the raw count is taken on `lazy` and is 0.
    EXPECT_EQ(own_properties_of(lazy).length().unwrap().value(), 1);
    EXPECT_EQ(raw_own_properties_of(lazy).length().unwrap().value(), 0);

    // The raw lookup sees only what classes declare, along the prototypes.
    EXPECT_FALSE(raw_property_of(list, $colour));
    EXPECT_TRUE(property_of(list, $colour));
    Any const child = List<Any>{};
    // Gives the list a map as its prototype, so that "valuesType" can be found through the
    // prototype.
    object_of(child)->set_prototype(HashMap<String, Any>());
    static constinit meta_property<Any> const $valuesType{"valuesType"};
    EXPECT_TRUE(raw_property_of(child, $valuesType));
    static constinit meta_property<Any> const $elementsType{"elementsType"};
    EXPECT_TRUE(raw_property_of(list, $elementsType));
    EXPECT_FALSE(raw_property_of(Any(), $length));
}

TEST(PropertyAccess, InsertsAndRemovesDynamicPropertiesAndTellsTheWatchers)
{
    static constinit meta_property<Any> const $size{"size"};
    List<Any> const list{1};
    test::Recorder recorder(list);

    // The insertion is made through a computed value but must land on the list, which is why the
    // list is read and its watcher asked.
    auto const inserted = insert_property_value(test::lazy(list), $size, 3);
    ASSERT_TRUE(inserted.has_value()) << test::error_message(inserted);
    EXPECT_EQ(Integer::cast(list.propertyValue($size)).unwrap().value(), 3);
    // `take` hands over the messages and empties the recorder, so each check counts only what
    // happened since the last one: one for the insertion, then one for the removal.
    EXPECT_EQ(recorder.take().size(), 1u);
    EXPECT_TRUE(remove_property(list, $size).unwrap().value());
    EXPECT_FALSE(raw_own_property_of(list, $size));
    EXPECT_EQ(recorder.take().size(), 1u);
    // A name that is no dynamic property, or no longer one, is not removed, and nobody hears of it.
    for (char const* name : {"size", "neverInsertedHere"}) {
        // A miss is a successful result that holds false, not an error; hence the `unwrap` before
        // the value is read.
        EXPECT_FALSE(remove_property(list, meta_property_untyped(name)).unwrap().value()) << name;
        EXPECT_FALSE(raw_remove_property(list, meta_property_untyped(name))) << name;
    }
    EXPECT_TRUE(recorder.take().empty());

    EXPECT_EQ(test::error_message(insert_property_value(Any(), $size, 1)),
              "Unable to insert property 'size' to a 'None' value.");
    // Freezing comes last because the list takes no further change afterwards. The refused calls
    // must not reach the watcher either.
    object_of(list)->freeze();
    EXPECT_EQ(test::error_message(insert_property_value(list, $size, 1)), "Cannot modify frozen value");
    EXPECT_FALSE(raw_remove_property(list, $size));
    EXPECT_TRUE(recorder.take().empty());
}

TEST(PropertyAccess, InsertionRefusesAnAnonymousPropertyAndAccessorsThatTakeTheWrongArguments)
{
    List<Any> const list{1};
    // A getter may take the receiver alone, while a setter takes the receiver and the new value.
    // The other two callables each break one of these rules.
    I_Callable_Generic const getter([](Any const&) { return 1; });
    I_Callable_Generic const twoArguments([](Any const&, Any const&) { return 1; });
    I_Callable_Generic const oneArgument([](Any const&) {});
    struct Case {
        char const* name;
        Property property;
        char const* message;
    };
    // Each case has a single defect: the first only lacks a name, the second has a getter with two
    // parameters, the third a valid getter with a setter that takes one.
    for (auto const& [name, property, message] : {
             Case{"", Property(getter, String()), "Unable to insert an anonymous property to '<List<Any> [1]>'."},
             {"wide", Property(twoArguments, String()), "Too many parameters in getter of 'wide'."},
             {"narrow", Property(getter, oneArgument, String()), "Expected two parameters in setter of 'narrow'."},
         }) {
        EXPECT_EQ(test::error_message(insert_property(list, meta_property_untyped(name), property)), message) << name;
        // The check has to happen before anything is stored, so a refused property leaves no entry
        // behind.
        EXPECT_FALSE(raw_own_property_of(list, meta_property_untyped(name))) << name;
    }
}

TEST(PropertyAccess, AMissNamesTheObjectWhereTheSearchEnded)
{
    static constinit meta_property<Any> const $missing{"missing"};
    List<Any> const alone{1};
    List<Any> const child{2};
    // The prototype has another element type and content, so its text `<List<Integer> [3]>` cannot
    // be confused with that of the child.
    object_of(child)->set_prototype(List<Integer>{3});
    // The search for `child` goes on to its prototype and ends there, so the prototype is named.
    // None has no object at all, which leaves the quotes in the message empty.
    for (auto const& [object, ended] : {
             std::pair{Any(alone), "<List<Any> [1]>"},
             {Any(child), "<List<Integer> [3]>"},
             {Any(), ""},
         }) {
        std::string const message = std::string("The property 'missing' not found for '") + ended + "'.";
        EXPECT_EQ(test::error_message(raw_property_value_of(object, $missing)), message);
        EXPECT_EQ(test::error_message(set_property_value(object, $missing, 1)), message);
        EXPECT_EQ(test::error_message(raw_set_property_value(object, $missing, 1)), message);
    }
    // The full read, by contrast, names the object that was asked, even though the prototype was
    // searched as well.
    EXPECT_EQ(test::error_message(property_value_of(child, $missing)),
              "A property 'missing' not found in '<List<Any> [2]>'.");
}

TEST(PropertyAccess, RawValuesComeFromTheClassAndNeverFromADynamicProperty)
{
    static constinit meta_property<Any> const $elementsType{"elementsType"};
    static constinit meta_property<Any> const $missing{"missing"};
    List<Any> const list{1};
    // Puts a dynamic property over one that the class declares under the same name, so the two
    // forms of lookup have different things to find.
    object_of(list)->insert_property_value_unsafe($elementsType, "shadow");

    // The full read finds the dynamic "shadow" first; the raw read goes to the class and gets a
    // Type.
    EXPECT_EQ(String::cast(list.propertyValue($elementsType)).unwrap(), "shadow");
    EXPECT_TRUE(Type::cast(raw_property_value_of(list, $elementsType)));
    // The raw read does not look through the computed value, so even a property that the list's
    // class declares is missing there.
    EXPECT_THAT(test::error_message(raw_property_value_of(test::lazy(list), $elementsType)),
                testing::StartsWith("The property 'elementsType' not found for '"));
    // The raw set finds the declared property, which has no setter. It reports that as read-only,
    // which is a different failure from a missing property.
    EXPECT_THAT(test::error_message(raw_set_property_value(list, $elementsType, 1)),
                testing::StartsWith("The property 'elementsType' is read-only for '"));
    EXPECT_THAT(test::error_message(raw_set_property_value(Any(), $missing, 1)),
                testing::StartsWith("The property 'missing' not found for '"));
    // The full set writes through the dynamic property, which holds a value and so is read-only.
    EXPECT_THAT(test::error_message(set_property_value(list, $elementsType, 1)),
                testing::StartsWith("The property 'elementsType' is read-only for '"));
    EXPECT_THAT(test::error_message(set_property_value(list, $missing, 1)),
                testing::StartsWith("The property 'missing' not found for '"));
}

namespace {

static constinit meta_property<Any> const $receiver{"receiver"};

/// A class whose property "receiver" answers the object that its getter was given.
Class_Generic receiver_class(char const* name)
{
    // The getter hands back its argument, so reading the property shows which object the lookup
    // passed as receiver. The unary plus turns the lambda into a plain function pointer.
    return class_builder(name)
        .properties(property($receiver).getter(+[](Any const& self) { return self; }))
        .define()
        .unwrap();
}

} // namespace

TEST(PropertyAccess, TryFormsReadForTheObjectPassedAndAnswerNoneForAMiss)
{
    static constinit meta_property<Any> const $missing{"missing"};
    // Calling a class as a callable makes an instance of it.
    Any const prototype = I_Callable_Generic(receiver_class("TryReceiver"))();
    List<Any> const child;
    // The list's own class does not declare "receiver", so the reads below have to go through the
    // prototype.
    object_of(child)->set_prototype(prototype);
    Any const lazy = test::lazy(prototype);

    // Along a prototype, the getter of the full and raw try forms gets the object passed; the raw value form gets the
    // prototype.
    EXPECT_TRUE(test::same_object(try_property_value_of(child, $receiver).unwrap(), child));
    EXPECT_TRUE(test::same_object(try_raw_property_value_of(child, $receiver).unwrap(), child));
    EXPECT_TRUE(test::same_object(raw_property_value_of(child, $receiver), prototype));
    // Through a computed value, the computed value is the receiver; the raw form does not look through it.
    EXPECT_TRUE(test::same_object(try_property_value_of(lazy, $receiver).unwrap(), lazy));
    EXPECT_FALSE(try_raw_property_value_of(lazy, $receiver).has_value());
    {
        // A weak reference behaves like the computed value: the property is found on its target,
        // but the getter receives the reference itself.
        Any const weak = weak_ref(prototype);
        EXPECT_TRUE(test::same_object(try_property_value_of(weak, $receiver).unwrap(), weak));
        // The list is a temporary that nothing else keeps, so the reference is already dead in the
        // next line and the read answers none.
        Any const gone = weak_ref(List<Any>{});
        EXPECT_FALSE(try_property_value_of(gone, $receiver).has_value());
    }

    // A dynamic property comes first in the full form only.
    ASSERT_TRUE(insert_property_value(child, $receiver, 5).has_value());
    EXPECT_EQ(Integer::cast(try_property_value_of(child, $receiver).unwrap()).unwrap().value(), 5);
    // The raw form goes past the dynamic 5 and still runs the prototype's getter, with `child` as
    // the receiver.
    EXPECT_TRUE(test::same_object(try_raw_property_value_of(child, $receiver).unwrap(), child));

    EXPECT_FALSE(try_property_value_of(child, $missing).has_value());
    EXPECT_FALSE(try_raw_property_value_of(child, $missing).has_value());
    EXPECT_FALSE(try_property_value_of(Any(), $receiver).has_value());
    // The try forms answer none for the same name; this form turns the miss into an Error that
    // names the object.
    EXPECT_EQ(test::error_message(property_value_of(child, $missing)),
              test::error_message(Error(String("A property 'missing' not found in '{}'.").arg(child))));
    object_of(child)->set_prototype(Any());
}

TEST(PropertyAccess, WhatPropertyHookAnswersIsFinalEvenWhenItIsNone)
{
    static constinit meta_property<Any> const $other{"other"};
    // The hook knows only "other" and answers None for the rest, including "receiver", which the
    // class does declare. That conflict is what the test is about.
    auto const hooked = class_builder("HookedReceiver")
                            .properties(property($receiver).getter(+[](Any const& self) { return self; }))
                            .methods(method(
                                "__property__",
                                +[](Any const&, String const& name) -> Option<Property> {
                                    if (name == "other")
                                        return Property(ConstantCallable<Any>(Any(7)), String());
                                    return None();
                                }))
                            .define()
                            .unwrap();
    Any const object = I_Callable_Generic(hooked)();

    // The declared getter is not used as a fallback: the hook's None ends the search.
    EXPECT_FALSE(property_of(object, $receiver).has_value());
    EXPECT_FALSE(try_property_value_of(object, $receiver).has_value());
    // Nor does a prototype that has the property count then.
    Any const holder =
        I_Callable_Generic(class_builder("ReceiverHolder")
                               .properties(property($receiver).getter(+[](Any const& self) { return self; }))
                               .define()
                               .unwrap())();
    // Makes sure that the holder has the property when asked directly. Otherwise the miss that
    // follows could come from the holder and not from the hook.
    ASSERT_TRUE(property_of(holder, $receiver).has_value());
    object_of(object)->set_prototype(holder);
    EXPECT_FALSE(property_of(object, $receiver).has_value());
    object_of(object)->set_prototype(Any());
    // No class declares "other"; the 7 comes from the constant property that the hook makes.
    EXPECT_EQ(Integer::cast(try_property_value_of(object, $other).unwrap()).unwrap().value(), 7);
    // The raw forms never ask the hook.
    EXPECT_TRUE(raw_property_of(object, $receiver).has_value());
    EXPECT_TRUE(test::same_object(try_raw_property_value_of(object, $receiver).unwrap(), object));
    // The class form reads what the class defines, for any receiver.
    EXPECT_EQ(Integer::cast(try_property_value_of(hooked, Any(3), $receiver).unwrap()).unwrap().value(), 3);
    // This form starts from the class and does not ask the hook, so "other" is missing although a
    // read through `object` gives 7.
    EXPECT_FALSE(try_property_value_of(hooked, object, $other).has_value());
}

TEST(PropertyAccess, RawInsertGivesAComputedValueAPropertyOfItsOwn)
{
    static constinit meta_property<Any> const $tag{"tag"};
    List<Any> const list;
    Any const lazy = test::lazy(list);

    // The raw insertion stops at the computed value and stores there, so the list has no "tag"
    // yet.
    ASSERT_TRUE(raw_insert_property_value(lazy, $tag, 1).has_value());
    EXPECT_TRUE(raw_own_property_of(lazy, $tag).has_value());
    EXPECT_FALSE(raw_own_property_of(list, $tag).has_value());
    // The full insertion goes through to the list. The two tags are now separate: 1 on the
    // computed value and 2 on the list.
    ASSERT_TRUE(insert_property_value(lazy, $tag, 2).has_value());
    EXPECT_EQ(Integer::cast(raw_own_property_of(list, $tag).unwrap().getValue(list)).unwrap().value(), 2);
    EXPECT_EQ(test::error_message(raw_insert_property_value(Any(), $tag, 1)),
              "Unable to insert property 'tag' to a 'None' value.");

    // Under the name of a pair, and without a value.
    Property const named(ConstantCallable<Any>(Any(3)), String());
    ASSERT_TRUE(insert_property(lazy, std::pair{String("named"), named}).has_value());
    // The very same Property object is stored, not a copy, under the name from the pair.
    EXPECT_TRUE(test::same_object(raw_own_property_of(list, meta_property_untyped("named")).unwrap(), named));
    ASSERT_TRUE(raw_insert_property(lazy, std::pair{String("named"), named}).has_value());
    EXPECT_TRUE(raw_own_property_of(lazy, meta_property_untyped("named")).has_value());
    // Without a property given, the raw form makes one whose value is none.
    auto const empty = raw_insert_property(list, $tag);
    ASSERT_TRUE(empty.has_value()) << test::error_message(empty);
    EXPECT_TRUE(is_plain_none(list.propertyValue($tag)));
    EXPECT_TRUE(insert_property(lazy, meta_property_untyped("")).is_error());
}

TEST(PropertyAccess, AClassHookDecidesOwnMembersTheirInsertionAndRemoval)
{
    static constinit meta_property<Any> const $kept{"kept"};
    static constinit meta_method<Any> const $greet{"greet"};
    // The hooks answer fixed values that no real storage would give, so each check below can tell
    // whether the hook or the object answered.
    auto const hooked =
        class_builder("HooksOwnMembers")
            .methods(
                method(
                    "__ownProperty__",
                    +[](Any const&, String const&) { return Property(ConstantCallable<Any>(Any(9)), String()); }),
                // A map of other values than properties is not taken.
                method(
                    "__ownProperties__", +[](Any const&) { return HashMap<String, Any>(); }),
                method(
                    "__insertProperty__",
                    +[](Any const&, String const&, Property const&) -> Result<None> { return Error("no insert"); }),
                method(
                    "__removeProperty__", +[](Any const&, String const&) { return true; }),
                method(
                    "__ownMethods__", +[](Any const&) { return HashMap<String, I_Callable_Generic>(); }),
                method(
                    "__insertMethod__",
                    +[](Any const&, String const&, I_Callable_Generic const&) -> Result<None> {
                        return Error("no method");
                    }))
            .define()
            .unwrap();
    Any const object = I_Callable_Generic(hooked)();
    // The raw insertions go past the refusing hooks, so the object really has one property and one
    // method to compare with.
    ASSERT_TRUE(raw_insert_property_value(object, $kept, 1).has_value());
    auto const function = I_Callable_Generic::cast(find_function("zelk.display")).unwrap();
    ASSERT_TRUE(raw_insert_method(object, $greet, function).has_value());

    // "other" was never inserted; the 9 comes from the hook, which answers for any name and is
    // reached through the computed value too.
    EXPECT_EQ(Integer::cast(own_property_of(test::lazy(object), "other").unwrap().getValue(object)).unwrap().value(),
              9);
    // The hook's map has values of type `Any`, not properties, so it is set aside and the count of
    // 1 is the stored "kept".
    EXPECT_EQ(own_properties_of(object).length().unwrap().value(), 1);
    EXPECT_EQ(test::error_message(insert_property_value(object, $kept, 2)), "no insert");
    // The hook's answer is taken as it is: true even for a name that was never there.
    EXPECT_TRUE(remove_property(object, "never").unwrap().value());
    EXPECT_TRUE(raw_own_property_of(object, $kept).has_value());

    // This hook's map has the right type, so it is taken although it is empty: 0 methods, while
    // the raw count still shows the stored one.
    EXPECT_EQ(own_methods_of(object).length().unwrap().value(), 0);
    EXPECT_EQ(raw_own_methods_of(object).length().unwrap().value(), 1);
    EXPECT_EQ(test::error_message(insert_method(object, $greet, function)), "no method");
    EXPECT_TRUE(raw_remove_method(object, $greet));
}

TEST(PropertyAccess, AValueIsReadFromADynamicPropertyThenTheHooksThenTheGetterThenThePrototype)
{
    // The result refers to the builder passed in, usually a temporary. The whole chain up to
    // `define().unwrap()` must therefore stay in one expression.
    auto const getters = [](class_builder&& type) -> class_builder& {
        return type.properties(property("p").getter(+[](Any const&) { return String("getter p"); }),
                               property("q").getter(+[](Any const&) { return String("getter q"); }));
    };
    // This hook has an answer for every name, so an object that has it never gets as far as its
    // getters or its prototype.
    auto const valueHook =
        method("__propertyValue__", +[](Any const&, String const& name) { return String("value hook {}").arg(name); });
    // Answers only for "p" and leaves the other names to the next step.
    auto const propertyHook = method(
        "__property__", +[](Any const&, String const& name) -> Option<Property> {
            if (name == "p")
                return Property(ConstantCallable<Any>(String("property hook p")), String());
            return None();
        });
    Any const withBothHooks =
        I_Callable_Generic(getters(class_builder("BothHooks")).methods(valueHook, propertyHook).define().unwrap())();
    Any const withPropertyHook =
        I_Callable_Generic(getters(class_builder("PropertyHook")).methods(propertyHook).define().unwrap())();
    Any const withGetters = I_Callable_Generic(getters(class_builder("GettersOnly")).define().unwrap())();
    // Each object gets the same surroundings. The prototype also has a "p", which must never win,
    // because each class has a nearer answer for that name.
    for (Any const& object : {withBothHooks, withPropertyHook, withGetters}) {
        ASSERT_TRUE(insert_property_value(object, meta_property_untyped("own"), String("dynamic own")).has_value());
        Any const prototype = List<Any>{};
        ASSERT_TRUE(insert_property_value(prototype, meta_property_untyped("r"), String("prototype r")).has_value());
        ASSERT_TRUE(insert_property_value(prototype, meta_property_untyped("p"), String("prototype p")).has_value());
        object_of(object)->set_prototype(prototype);
    }

    // Each row differs from its neighbour in one step of the order. With the property hook alone,
    // "q" gets None from the hook and then falls to the getter, and "r" falls on to the prototype;
    // with both hooks, "r" already ends at the value hook.
    for (auto [object, name, expected] :
         {std::tuple<Any, char const*, char const*>{withBothHooks, "own", "dynamic own"},
          {withBothHooks, "p", "value hook p"},
          {withBothHooks, "r", "value hook r"},
          {withPropertyHook, "own", "dynamic own"},
          {withPropertyHook, "p", "property hook p"},
          {withPropertyHook, "q", "getter q"},
          {withPropertyHook, "r", "prototype r"},
          {withGetters, "p", "getter p"},
          {withGetters, "r", "prototype r"}}) {
        EXPECT_EQ(Any(object.propertyValue(meta_property_untyped(name))), Any(expected)) << object << " " << name;
    }
    // Nothing defines "s", so all the steps are passed and the miss is reported. The object
    // without hooks is used because the value hook would have answered.
    EXPECT_THAT(test::error_message(withGetters.propertyValue(meta_property_untyped("s"))),
                testing::StartsWith("The property 's' not found"));
    for (Any const& object : {withBothHooks, withPropertyHook, withGetters})
        object_of(object)->set_prototype({});
}

namespace {

struct Pair {
    // The second argument is the index of the field, and it follows the order in which the fields
    // are handed to the builder below.
    static inline constinit meta_field<Integer> const $_first{"_first", 0};
    static inline constinit meta_field<Integer> const $_second{"_second", 1};
};

} // namespace

TEST(PropertyAccess, ByKeyFindsEveryPropertyOfALargeClassItsFieldsAsWrittenAndTheGetterThatAChangeGives)
{
    // More properties than keys that a class finds in one probe; a getter of a fixed field reads the field as written.
    constexpr int COUNT = 40;
    class_builder many("KeyedProperties");
    // The two properties reach their fields in different ways, "first" through the field's key and
    // "second" through its name.
    many.fields(Pair::$_first, Pair::$_second)
        .properties(property("first").field(Pair::$_first), property("second").reads("_second"));
    // Each property holds its own index, so a lookup that ends at the wrong entry shows as a wrong
    // number. With "first" and "second" the class has 42 properties.
    for (int index = 0; index < COUNT; ++index)
        many.properties(property(String("p{}").arg(index)).value(index));
    Class_Generic const type = many.define().unwrap();
    Any const instance = I_Callable_Generic(type)();
    for (int index = 0; index < COUNT; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Integer::cast(instance.propertyValue(String("p{}").arg(index))).unwrap().value(), index);
    }

    // The values are written to the fields and read back through the properties. They differ, so
    // mixed-up fields would show.
    ASSERT_TRUE(instance.setFieldValue(Pair::$_first, 5).has_value());
    ASSERT_TRUE(instance.setFieldValue(Pair::$_second, 6).has_value());
    EXPECT_EQ(Integer::cast(instance.propertyValue("first")).unwrap().value(), 5);
    EXPECT_EQ(Integer::cast(instance.propertyValue("second")).unwrap().value(), 6);

    meta_property_untyped const key("first");
    // Replaces the property in the class's table after the instance was made and "first" was
    // already read as 5. The key must exist, because the result of `find` is used without a check.
    object_as<object_value_class>(type).change_members([&](class_members& members) {
        members.properties.concrete.find(key)->value =
            Property(I_Callable_Generic([](Any const&) { return -1; }), String("Changed."));
    });
    // The same instance now answers -1, so the lookup by key must follow the change and not keep
    // the earlier getter, which would still give 5.
    EXPECT_EQ(Integer::cast(instance.propertyValue(key)).unwrap().value(), -1);
}
