/*
 * Checks the Property descriptor, which ties a getter and an optional setter to a doc, an
 * importance and annotations. The tests build descriptors from small lambdas, both through the C++
 * constructors and by allocating a bare instance that a call of "__init__" may fill later. They
 * then read, write, compare and clone them, directly and by member name as a script would. Lambdas
 * that record into local variables show whether an accessor really ran and with what value.
 */
#include "zelk/classes/Property.h"
#include "tests/zelk/support/testing.h"
#include "zelk/collections/HashMap.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/Importance.h"
#include "zelk/types/Ordering.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

namespace {

// Sets the doc on the callable that was passed in and hands the same one back, so a caller can use
// it inline while building a descriptor.
I_Callable_Generic documented(I_Callable_Generic const& function, char const* doc)
{
    object_as<object_value_callable>(function).set_attribute(object_value_callable::Attribute::DOC, String(doc));
    return function;
}

} // namespace

TEST(PropertyDescriptor, ReadsTheValueWithOrWithoutTheObject)
{
    Any const object = String("abc");
    int calls = 0;
    // Four shapes of getter: a constant, one without parameters, one that takes the object, and
    // one that fails. getValue is given the object each time, and the getter without parameters
    // must simply run without it.
    I_Callable_Generic const constant = make_constant_callable(42);
    I_Callable_Generic const ofNothing = [&calls] { return ++calls; };
    I_Callable_Generic const ofObject = [](String const& text) { return text.length(); };
    I_Callable_Generic const failing = [](Any const&) -> Result<Integer> { return Error("no value"); };

    EXPECT_EQ(Property(constant, "").getValue(object), 42);
    EXPECT_EQ(Property(ofNothing, "").getValue(object), 1);
    EXPECT_EQ(Property(ofObject, "").getValue(object), 3);
    EXPECT_EQ(error_message(Property(failing, "").getValue(object)), "no value");
    // An instance that was just allocated has no getter yet, and reading it through the bound
    // method must end in an Error.
    EXPECT_EQ(error_message(Property::getClass().allocateInstance().unwrap().boundMethod("getValue").unwrap()(object)),
              "Internal error");
    // The counter stands at 1 after the single read, so building the descriptor did not run the
    // getter.
    EXPECT_EQ(calls, 1);
}

TEST(PropertyDescriptor, DocFallsBackToTheGetterAndImportanceToDefault)
{
    // The descriptor's own doc is empty, so the one of the getter shows through until setDoc gives
    // it its own. With neither, the doc is an empty text.
    Property const property(documented([] { return 1; }, "From the getter."), "");
    EXPECT_EQ(property.doc(), "From the getter.");
    property.setDoc("Its own.");
    EXPECT_EQ(property.doc(), "Its own.");
    EXPECT_EQ(Property([] { return 1; }, "").doc(), "");

    EXPECT_EQ(property.importance(), Importance::DEFAULT);
    property.setImportance(Importance::PRIMARY);
    EXPECT_EQ(property.importance(), Importance::PRIMARY);
    EXPECT_EQ(property.propertyValue("importance").unwrap(), Importance(Importance::PRIMARY));
    EXPECT_FALSE(property.definingClass().has_value());
    EXPECT_FALSE(property.setter().has_value());
    // Read by name, a missing setter is a value without an object, where the C++ accessor gives an
    // optional without a value.
    EXPECT_FALSE(object_of(property.propertyValue("setter").unwrap()));
}

TEST(PropertyDescriptor, ComparesByGetterAndSetterAlone)
{
    I_Callable_Generic const getter = [] { return 1; };
    I_Callable_Generic const setter = [](Any const&) {};
    // The two share their accessors but differ in doc, and below in importance; they must still
    // compare as EQUAL.
    Property const first(getter, setter, "first");
    Property const second(getter, setter, "second");
    second.setImportance(Importance::ESSENTIAL);

    auto const order = [](Property const& a, Any const& b) {
        return Ordering::cast(call_method(a, "__compare__", b)).unwrap().value();
    };
    EXPECT_EQ(order(first, second), Ordering::EQUAL);
    EXPECT_EQ(order(first, first), Ordering::EQUAL);
    // The getter is the same and just the setter is missing, which is enough to make them differ.
    EXPECT_NE(order(first, Property(getter, "read-only")), Ordering::EQUAL);
    // Against a value that is no descriptor, either direction will do as long as the answer is not
    // EQUAL.
    Ordering::Value const againstText = order(first, String("text"));
    EXPECT_TRUE(againstText == Ordering::LESS || againstText == Ordering::GREATER);

    // A descriptor that was only allocated has an empty getter, which compares as an empty value.
    auto const empty = [] { return Property::cast(Property::getClass().allocateInstance().unwrap()).unwrap(); };
    Property const bare = empty();
    EXPECT_EQ(order(bare, empty()), Ordering::EQUAL);
    EXPECT_NE(order(bare, first), Ordering::EQUAL);
    // Compared from both sides, because either descriptor may be the one whose getter is empty.
    EXPECT_NE(order(first, bare), Ordering::EQUAL);
    EXPECT_EQ(bare.doc(), "");
}

TEST(PropertyDescriptor, AClonesSharesTheAnnotationsAndInitReplacesTheAccessors)
{
    Property const source([] { return 1; }, "doc");
    source.setAnnotation("unit", "cm");
    Property const copy = source.clone();
    EXPECT_FALSE(same_object(copy, source));
    // The annotation is set on the copy and must appear on the source, so the two share one set of
    // annotations.
    copy.setAnnotation("scale", 2);
    EXPECT_TRUE(source.hasAnnotation("scale"));
    EXPECT_EQ(copy.doc(), "doc");

    I_Callable_Generic const other = [] { return 2; };
    // Running the initializer again replaces the getter of the copy and clears its doc, as no doc
    // is passed. The source still answers 1, so the accessors are not shared as the annotations
    // are.
    EXPECT_TRUE(call_method(copy, "__init__", other).has_value());
    EXPECT_EQ(copy.getValue({}), 2);
    EXPECT_EQ(copy.doc(), "");
    EXPECT_EQ(source.getValue({}), 1);
    // The number 5 is not callable, and the call returns a BadArgument instead of throwing it.
    EXPECT_TRUE(is<BadArgument>(call_method(copy, "__init__", 5)));
}

TEST(PropertyDescriptor, ScriptsReachEveryMemberByName)
{
    I_Callable_Generic const getter = [](String const& text) { return text.length(); };
    I_Callable<None> const setter = [](Any const&, Any const&) {};
    Property const property(getter, setter, "Length.");
    // These helpers look members up by name at run time, so a member that C++ can call but that is
    // not reachable by name fails here.
    auto const call = [&](char const* name, auto const&... arguments) {
        return call_method(property, meta_method_untyped(name), arguments...);
    };
    auto const read = [&](char const* name) { return property.propertyValue(name).unwrap(); };
    auto const write = [&](char const* name, Any const& value) {
        return property.setPropertyValue(meta_property_untyped(name), value);
    };

    EXPECT_TRUE(same_object(read("getter"), getter));
    EXPECT_TRUE(same_object(read("setter"), setter));
    EXPECT_EQ(call("getValue", String("four")), 4);
    EXPECT_EQ(read("doc"), String("Length."));
    EXPECT_FALSE(write("doc", String("Counted.")).is_error());
    EXPECT_EQ(property.doc(), "Counted.");
    EXPECT_FALSE(write("importance", Importance(Importance::PRIMARY)).is_error());
    EXPECT_EQ(property.importance(), Importance::PRIMARY);

    // Follows one annotation from start to end by name: set, found, read, counted as the single
    // entry of the map, and removed.
    call("setAnnotation", String("unit"), String("characters"));
    EXPECT_EQ(call("hasAnnotation", String("unit")), true);
    EXPECT_EQ(call("annotationValue", String("unit")), String("characters"));
    EXPECT_EQ(HashMap_Generic::cast(read("annotations")).unwrap().length(), 1);
    call("removeAnnotation", String("unit"));
    EXPECT_EQ(call("hasAnnotation", String("unit")), false);

    // Both ways of copying must give a new object that keeps the getter and the changed doc:
    // reading "ab" through the copy gives 2.
    for (char const* copying : {"clone", "deepClone"}) {
        auto const copy = Property::cast(call(copying));
        // An assertion and not an expectation, because the lines below unwrap the result.
        ASSERT_TRUE(copy) << copying;
        EXPECT_FALSE(same_object(copy.unwrap(), property)) << copying;
        EXPECT_EQ(copy.unwrap().getValue(String("ab")), 2) << copying;
        EXPECT_EQ(copy.unwrap().doc(), "Counted.") << copying;
    }
}

TEST(PropertyDescriptor, ASetterMayAnswerAValueThatTheCallThroughTheDescriptorLeavesOut)
{
    // Both the setter and the checks use this variable, so it shows that the value arrived even
    // though the setter's own answer is left out.
    Any stored;
    I_Callable_Generic const getter = [] { return 1; };
    I_Callable_Generic const answersBoolean = [&stored](Any const&, Any const& value) {
        stored = value;
        return true;
    };
    I_Callable_Generic const fails = [](Any const&, Any const&) -> Result<Boolean> { return Error("refused"); };

    // The setter answers true, but the call through the descriptor just reports success. The
    // message below is evaluated only if the expectation fails, so error() is not asked of a
    // success.
    auto const written = Property(getter, answersBoolean, "").setter().unwrap()(Any(), 7);
    EXPECT_TRUE(written.has_value()) << written.error();
    EXPECT_EQ(stored, 7);
    // Only a plain answer is left out; an Error from the setter still reaches the caller.
    EXPECT_EQ(error_message(Any(Property(getter, fails, "").setter().unwrap()(Any(), 7))), "refused");

    // A script hands over the same setter.
    Property const fromScript = unchecked_cast<Property>(Property::getClass().allocateInstance().unwrap());
    // Goes through the initializer instead of the constructor, and the setter that answers a
    // Boolean must be accepted here too. The stored value moves from 7 to 8, which proves that
    // this second call ran.
    EXPECT_TRUE(call_method(fromScript, "__init__", getter, answersBoolean).has_value());
    EXPECT_TRUE(fromScript.setter().unwrap()(Any(), 8).has_value());
    EXPECT_EQ(stored, 8);
}
