/*
 * These tests change classes that already exist: passing a class to the builder makes define
 * extend it instead of making a new one. Most of them create descendants or instances first,
 * extend a class above them and then check that the old instances answer with the new members.
 * Others look at replaced and deleted members, at the messages that an extension sends, and at how
 * a frozen class refuses part of one.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/definitions/enum_builder.h"
#include "zelk/modules/display.h"
#include "zelk/modules/freeze.h"
#include "zelk/modules/method_access.h"

using namespace zelk;
using namespace zelk::test;

TEST(ClassExtension, ReachesEveryChangedMemberOfDescendantsInstances)
{
    auto const root = class_builder("Root").fields(field("_v").default_value(1)).define().unwrap();
    auto const child = class_builder("Child").extends(root).define().unwrap();
    // The instance exists before the extension and is two levels below the extended class, so new
    // members have to travel through "Child" to reach it.
    Any const instance = class_builder("Grandchild").extends(child).define().unwrap()();

    class_builder(root)
        .methods(method("one", [](Any const&) { return int64_t{1}; }),
                 method("two", [](Any const&) { return int64_t{2}; }))
        .properties(property("v").reads("_v").writes("_v"), property("constant").value(5))
        .define()
        .unwrap();
    EXPECT_EQ(call_method(instance, "one"), 1);
    EXPECT_EQ(call_method(instance, "two"), 2);
    EXPECT_TRUE(instance.setPropertyValue("v", 7).has_value());
    EXPECT_EQ(instance.propertyValue("v"), 7);

    // The override names the root itself as the owner, since the property being replaced is its
    // own. The value goes from 5 to 6, while members that the entry does not name stay.
    class_builder(root)
        .add_entry(internal::DefClassEntries::properties_override, {root, property("constant").value(6).entry_item()})
        .define()
        .unwrap();
    EXPECT_EQ(instance.propertyValue("constant"), 6);
    EXPECT_EQ(call_method(instance, "two"), 2);
}

TEST(ClassExtension, AnOverrideInAParentsExtensionReachesTheChildrenThatInheritedTheMember)
{
    // Makes a method "answer" that returns a fixed number, so the result tells which class
    // supplied it: 1 for the top, 2 for the middle, 3 for the leaf.
    auto const answering = [](int64_t answer) { return method("answer", [answer](Any const&) { return answer; }); };
    auto const top =
        class_builder("OverriddenRoot").methods(answering(1)).properties(property("size").value(1)).define().unwrap();
    auto const middle = class_builder("OverridingMiddle").extends(top).define().unwrap();
    Any const inheriting = class_builder("InheritingLeaf").extends(middle).define().unwrap()();
    // This leaf has its own "answer" but only inherits "size", so the extension below may change
    // the second and not the first.
    Any const owning =
        class_builder("OwningLeaf").extends(middle).override_methods(middle, answering(3)).define().unwrap()();

    // The middle class had merely inherited both members until now. Its children hold what they
    // inherited through it, so they must be updated along with it.
    class_builder(middle)
        .override_methods(top, answering(2))
        .override_properties(top, property("size").value(2))
        .define()
        .unwrap();
    EXPECT_EQ(call_method(inheriting, "answer"), 2);
    EXPECT_EQ(inheriting.propertyValue("size"), 2);
    EXPECT_EQ(call_method(owning, "answer"), 3);
    EXPECT_EQ(owning.propertyValue("size"), 2);
}

TEST(ClassExtension, AClassWithAMethodHookSeesItsNewMembersAndNoneOfItsOld)
{
    auto const hooked =
        class_builder("HookedGreeter")
            .methods(method_hook("hello", "hello"), method("__display__", [](Any const&) { return String("first"); }))
            .properties(property("old").value(1))
            .define()
            .unwrap();
    // The instance is displayed once before the extension, so an answer remembered from the first
    // "__display__" would show up in the second check.
    Any const instance = hooked();
    EXPECT_EQ(display(instance), "<HookedGreeter first>");

    // One extension replaces, adds and deletes a member, and the existing instance must see the
    // three changes together.
    class_builder(hooked)
        .override_methods(hooked, method("__display__", [](Any const&) { return String("second"); }))
        .properties(property("added").value(2))
        .add_entry(internal::DefClassEntries::properties_delete, {hooked, Any("old")})
        .define()
        .unwrap();
    EXPECT_EQ(display(instance), "<HookedGreeter second>");
    EXPECT_EQ(instance.propertyValue("added"), 2);
    EXPECT_THAT(error_message(instance.propertyValue("old")), testing::StartsWith("The property 'old' not found"));
    // The name "hello" is answered by the hook, which has to go on working after the members
    // around it were changed.
    EXPECT_EQ(call_method(instance, "hello"), "hello");
}

TEST(ClassExtension, InsertsTheClassPropertiesAsAnyPropertyIsInsertedAndThenResets)
{
    auto const shape = internal::enum_builder("Corners", "ROUND, SQUARE").unwrap();
    auto const owner = class_builder("CornerOwner").define().unwrap();
    // The recorder listens from before the extension. Exposing the enum inserts the shape and its
    // two values as class properties, with a message 5 for each, and a single reset, message 7,
    // closes the extension.
    Recorder recorder(owner);
    class_builder(owner).add_entry(internal::DefClassEntries::enums_expose, {shape}).define().unwrap();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"5 Corners", "5 ROUND", "5 SQUARE", "7 none"}));

    // A frozen class takes no class property: the extension answers why, after its members were merged.
    auto const frozen = class_builder("FrozenOwner").define().unwrap();
    internal::freeze_impl(frozen);
    Recorder frozenRecorder(frozen);
    auto const refused = class_builder(frozen)
                             .methods(method("merged", [](Any const&) { return int64_t{1}; }))
                             .add_entry(internal::DefClassEntries::enums_expose, {shape})
                             .define();
    EXPECT_EQ(error_message(refused), "Cannot modify frozen value");
    EXPECT_THAT(error_message(frozen.propertyValue("ROUND")), testing::StartsWith("The property 'ROUND' not found"));
    // The refusal does not undo the earlier step: the method stays usable, although no enum value
    // was inserted and no message was sent, not even the reset.
    EXPECT_EQ(call_method(frozen(), "merged"), 1);
    EXPECT_EQ(frozenRecorder.take(), std::vector<std::string>{});
}
