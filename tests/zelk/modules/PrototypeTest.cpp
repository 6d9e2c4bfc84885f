/*
 * Checks that setting a prototype and freezing both act on the object a computed value yields, not
 * on the value wrapping it. The raw accessors are used beside the others to show where a link is
 * really stored.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/collections/List.h"
#include "zelk/modules/freeze.h"
#include "zelk/modules/prototype_access.h"
#include "zelk/objects/object_value.h"
#include "zelk/types/WeakRef.h"

using namespace zelk;
using namespace zelk::internal;

TEST(Prototype, IsSetAndReadThroughWhatAValueStandsForButNeverToItself)
{
    List<Any> const object{1};
    List<Any> const prototype{2};
    Any const lazy = test::lazy(object);

    set_prototype_of(lazy, prototype);
    EXPECT_TRUE(test::same_object(prototype_of(object), prototype));
    EXPECT_TRUE(test::same_object(prototype_of(lazy), prototype));
    // The raw reader does not look through `lazy`, so an empty answer shows that the write landed
    // on `object`.
    EXPECT_FALSE(object_of(raw_prototype_of(lazy)));

    // Naming an object as its own prototype changes nothing: the earlier link stays.
    raw_set_prototype_of(object, object);
    EXPECT_TRUE(test::same_object(raw_prototype_of(object), prototype));

    // Two objects may be each other's prototype.
    set_prototype_of(prototype, object);
    EXPECT_TRUE(test::same_object(prototype_of(prototype), object));
    raw_set_prototype_of(prototype, Any());
    raw_set_prototype_of(object, Any());
    EXPECT_FALSE(object_of(prototype_of(object)));
    EXPECT_FALSE(object_of(prototype_of(Any())));
}

TEST(Freeze, FreezesWhatAComputedValueStandsFor)
{
    List<Any> const list{1};
    Any const lazy = test::lazy(list);
    // The caller gets back the handle it passed, `lazy`, although the frozen flag is set on
    // `list`.
    EXPECT_TRUE(test::same_object(freeze_impl(lazy), lazy));
    EXPECT_TRUE(object_of(list)->is_frozen());
    EXPECT_EQ(test::error_message(list.append(2)), "Cannot modify frozen value");
    EXPECT_FALSE(object_of(freeze_impl(Any())));
}
