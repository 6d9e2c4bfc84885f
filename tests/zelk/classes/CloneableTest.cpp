/*
 * Checks how values answer clone and deepClone, and what the ready-made copy functions of
 * I_Cloneable do with the fields of an instance. Most checks go by identity: a copy either is the
 * source object, or is a new object that shares its items, or shares nothing. The record helpers
 * supply a class with one plain and one persistent field, since the functions treat the two
 * differently. Cycles and values that cannot be copied must end in an error.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/collections/List.h"
#include "zelk/core/WarningID.h"
#include "zelk/modules/class_of.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/types/Boxed.h"
#include "zelk/values/ByteArray.h"

namespace zelk {
namespace {

using namespace internal;
using test::error_message;
using test::same_object;
using test::Warnings;
using testing::HasSubstr;
using testing::StartsWith;

// No cast comes first, so a value that is not cloneable still reaches the call and shows its
// error.
Result<I_Cloneable> clone(Any const& value)
{
    return borrow<I_Cloneable>(value)->clone();
}

Result<I_Cloneable> deep_clone(Any const& value)
{
    return borrow<I_Cloneable>(value)->deepClone();
}

/// A class with the fields "_cache" and the persistent "_data".
Class_Generic record_class()
{
    return class_builder("Record")
        .extends<I_Cloneable>()
        .fields("_cache")
        .fields_persistent("_data")
        .override_methods<I_Cloneable>(method("clone", I_Cloneable::cloneFields),
                                       method("deepClone", I_Cloneable::deepCloneFields))
        .define()
        .unwrap();
}

// "_cache" becomes slot 0 and "_data" slot 1, which the tests rely on when they read slots. The
// default argument is evaluated on each call, so records made without a type belong to different
// classes.
I_Cloneable record_of(Any const& cache, Any const& data, Class_Generic const& type = record_class())
{
    auto const record = I_Cloneable::cast(type()).unwrap();
    record.setFieldValue("_cache", cache).unwrap();
    record.setFieldValue("_data", data).unwrap();
    return record;
}

/// How far the copy of a list of one list goes.
std::string depth_of(Any const& copy, Any const& source)
{
    // Emptiness is checked first, because an empty slot has no items to compare. For [[1]], a new
    // outer list around the same inner list is "cloned", and a new inner list as well makes it
    // "deep".
    if (is_plain_none(copy))
        return "empty";
    if (same_object(copy, source))
        return "shared";
    EXPECT_EQ(copy, source);
    return same_object(items_of(copy)[0], items_of(source)[0]) ? "cloned" : "deep";
}

TEST(Cloneable, CopiesEachKindInItsOwnWay)
{
    for (Any const& scalar :
         {Any(true), Any(1000), Any(1.5), Any("text"), Any(ByteArray("bytes")), Any(ByteArray("bytes").sliced(1))}) {
        EXPECT_TRUE(same_object(clone(scalar), scalar));
        EXPECT_TRUE(same_object(deep_clone(scalar), scalar));
    }
    Any const nested = make_list_of({make_list_of({1})});
    EXPECT_EQ(depth_of(clone(nested), nested), "cloned");
    EXPECT_EQ(depth_of(deep_clone(nested), nested), "deep");

    auto const function = method("answer", [] { return 42; }).to_method();
    auto const copy = I_Callable_Generic::cast(clone(function)).unwrap();
    EXPECT_FALSE(same_object(copy, function));
    EXPECT_EQ(copy(), 42);
    EXPECT_EQ(Boxed<int>::cast(deep_clone(Boxed<int>(7))).unwrap().value(), 7);

    // A class answers clone with itself but refuses deepClone, as an empty value and a lazy one
    // do.
    EXPECT_TRUE(same_object(clone(Integer::getClass()), Integer::getClass()));
    for (Any const& invalid : {Any(), Any(Integer::getClass()), test::lazy(1)})
        EXPECT_EQ(error_message(deep_clone(invalid)), "The object is invalid.");
    // A unique_ptr has no copy constructor, so a box around it cannot offer a copy.
    Any const unique = object_value_boxed<std::unique_ptr<int>>::create();
    EXPECT_FALSE(is<I_Cloneable>(unique));
    EXPECT_THAT(error_message(clone(unique)), StartsWith("Unable to clone the object: "));
}

TEST(Cloneable, AMethodOfTheObjectComesBeforeThatOfItsClass)
{
    auto const record = record_of(1, 2);
    object_of(record)->insert_method("clone", [](Any const&) { return String("own"); });
    EXPECT_EQ(record.clone(), "own");
}

TEST(Cloneable, TheSixDefaultsDifferInFieldsAndDepthAndKeepTheSubclass)
{
    struct Case {
        Result<I_Cloneable> (*copy)(I_Cloneable const&);
        char const* cache;
        char const* data;
    };
    // The plain field is left empty by the functions for persistent fields, while "_data" is
    // always carried over, to the depth that the name of the function tells.
    Case const cases[] = {
        {I_Cloneable::copyFields, "shared", "shared"},  {I_Cloneable::copyPersistentFields, "empty", "shared"},
        {I_Cloneable::cloneFields, "cloned", "cloned"}, {I_Cloneable::clonePersistentFields, "empty", "cloned"},
        {I_Cloneable::deepCloneFields, "deep", "deep"}, {I_Cloneable::deepClonePersistentFields, "empty", "deep"},
    };
    // The copy functions were given to the parent, so a copy of this class would expose one that
    // falls back to the parent.
    auto const subclass = class_builder("Special").extends(record_class()).define().unwrap();
    Any const nested = make_list_of({make_list_of({1})});
    for (auto const& [copyOf, cache, data] : cases) {
        Any const copy = copyOf(record_of(nested, nested, subclass));
        EXPECT_TRUE(same_object(class_of(copy), subclass));
        EXPECT_EQ(depth_of(slot_value(copy, 0), nested), cache);
        EXPECT_EQ(depth_of(slot_value(copy, 1), nested), data);
        EXPECT_EQ(error_message(copyOf(*borrow<I_Cloneable>(nested))), "The object is invalid.");
    }
}

TEST(Cloneable, AFieldIsEvaluatedAndMustBeCloneable)
{
    // The lazy 5 is evaluated while copying, so the slot of the copy holds an integer.
    EXPECT_TRUE(is_kind(slot_value(record_of({}, test::lazy(5)).clone(), 1), ObjectType::INTEGER));
    // Asked directly, a class gives itself as its clone, but as the value of a field it is
    // refused, with the field named in the message.
    auto const holdsClass = record_of({}, Integer::getClass());
    EXPECT_THAT(error_message(holdsClass.clone()), AllOf(StartsWith("Field '_data' of '"), HasSubstr("not cloneable")));
    EXPECT_THAT(error_message(holdsClass.deepClone()), HasSubstr("' is not copyable: "));
    EXPECT_EQ(error_message(record_of(Error("failed"), 1).clone()), "failed");
}

TEST(Cloneable, ACycleGivesAnError)
{
    Any const list = make_list_of({});
    auto const record = record_of(list, {});
    // The first round puts the list into itself. The second closes a longer ring, from the list to
    // the record and back through "_cache".
    for (Any const& item : {list, Any(record)}) {
        object_as<object_value_list>(list).append(item);
        EXPECT_THAT(error_message(deep_clone(list)), StartsWith("Unable to copy the object: "));
        EXPECT_THAT(error_message(record.deepClone()), StartsWith("Unable to copy the object: "));
        // Breaks the ring, so that the next round starts with an empty list.
        object_as<object_value_list>(list).clear();
    }

    // A record that holds itself defeats even clone, because cloneFields clones the value of each
    // field, which here is the record again.
    record.setFieldValue("_data", record);
    EXPECT_THAT(error_message(record.clone()), StartsWith("Unable to clone the object: "));
    EXPECT_THAT(error_message(I_Cloneable::deepCloneFields(record)), StartsWith("Unable to copy the object: "));
    record.setFieldValue("_data", {});
}

TEST(Cloneable, InheritingAnotherClassesOwnCopyIsAWarning)
{
    auto const parentWith = [](method_builder const& deepClone) {
        return class_builder("Parent")
            .extends<I_Cloneable>()
            .override_methods<I_Cloneable>(method("clone", I_Cloneable::copyFields), deepClone)
            .define()
            .unwrap();
    };
    auto const childOf = [](Class_Generic const& parent) { return class_builder("Child").extends(parent).define(); };
    // This deepClone is the class's own, unlike the ready-made functions, and cannot know the
    // fields that a child adds.
    auto const own = parentWith(method("deepClone", same_value<I_Cloneable>));
    auto const excused = parentWith(method("deepClone", same_value<I_Cloneable>).annotation("ignoreWarnings", true));
    char const* const message = "[Child] Need to override the 'deepClone' method defined into 'Parent'.";

    Warnings const clones(WarningID::CLASS_INHERITS_CLONE);
    Warnings const deepClones(WarningID::CLASS_INHERITS_DEEP_CLONE);
    // Has to come before warnings are turned into errors below: the same definition succeeds here
    // and fails there.
    EXPECT_FALSE(childOf(own).is_error());

    Warnings const asErrors(WarningID::WARNING_IS_ERROR);
    EXPECT_EQ(error_message(childOf(own)), message);
    EXPECT_FALSE(childOf(excused).is_error());
    // Two more parents or children are exempt besides the annotated one: a parent that uses the
    // ready-made deepCloneFields, and, below, a child that is still abstract.
    EXPECT_FALSE(childOf(record_class()).is_error());
    EXPECT_FALSE(
        class_builder("Open").abstract().extends(own).methods_abstract(abstract_method("f")).define().is_error());
}

} // namespace
} // namespace zelk
