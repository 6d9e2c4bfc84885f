/*
 * Changes a class that already has a descendant with a live instance, and checks that the instance
 * finds the added and the replaced members.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/modules/method_access.h"

using namespace zelk;
using namespace zelk::test;

TEST(ClassExtension, ReachesEveryChangedMemberOfDescendantsInstances)
{
    auto const root = class_builder("Root").fields(field("_v").default_value(1)).define().unwrap();
    auto const child = class_builder("Child").extends(root).define().unwrap();
    Any const instance = class_builder("Grandchild").extends(child).define().unwrap()();

    // Given an existing class, the builder extends it in place, so `child` and the instance need
    // not be made again.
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

    // Replaces the inherited constant once the instance has had the earlier definition in reach;
    // the methods added before have to survive this second round.
    class_builder(root)
        .add_entry(internal::DefClassEntries::properties_override, {root, property("constant").value(6).entry_item()})
        .define()
        .unwrap();
    EXPECT_EQ(instance.propertyValue("constant"), 6);
    EXPECT_EQ(call_method(instance, "two"), 2);
}
