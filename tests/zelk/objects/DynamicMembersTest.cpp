/*
 * Checks that an object without dynamic members accepts the removal of a name once, refuses the
 * repeat, and still takes that name in a later insert.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/values/String.h"

using namespace zelk;
using namespace zelk::internal;

TEST(DynamicMembers, RemovingANameNeverHeldAnswersTrueOnceAndLeavesItUnlisted)
{
    static constinit meta_method<Any> const $wave{"wave"};
    static constinit meta_property<Any> const $$mood{"mood"};
    Any const owner = make_list_of({});
    auto& object = *object_of(owner);

    EXPECT_TRUE(object.remove_method($wave));
    // The same call now answers false, so the first removal left a mark on the object although
    // there was nothing to take away.
    EXPECT_FALSE(object.remove_method($wave));
    EXPECT_TRUE(object.remove_property($$mood));
    EXPECT_FALSE(object.remove_property($$mood));
    EXPECT_FALSE(object.dynamic_method($wave).has_value());
    EXPECT_FALSE(object.dynamic_property($$mood).has_value());
    // That mark must not count as a member.
    EXPECT_EQ(object.dynamic_methods().length().unwrap(), 0);
    EXPECT_EQ(object.dynamic_properties().length().unwrap(), 0);

    EXPECT_TRUE(object.insert_method($wave, I_Callable_Generic([] { return 1; })));
    EXPECT_TRUE(object.insert_property_value_unsafe($$mood, String("calm")));
    EXPECT_TRUE(object.dynamic_method($wave).has_value());
    EXPECT_EQ(object.dynamic_property_value($$mood), String("calm"));
    // One and not two: the removed name and the inserted one share an entry.
    EXPECT_EQ(object.dynamic_methods().length().unwrap(), 1);
}
