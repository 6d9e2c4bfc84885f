#include "tests/zelk/support/testing.h"
#include "zelk/callables/ConstantCallable.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/List.h"
#include "zelk/internal/object_value.h"
#include "zelk/modules/field_access.h"

using namespace zelk;
using namespace zelk::internal;

TEST(FieldAccess, RawFormsLookThroughNothingButPrototypes)
{
    Property const property(ConstantCallable<Any>(Any(1)), String("first"));
    Any const lazy = test::lazy(property);

    EXPECT_EQ(String::cast(raw_field_value_impl(property, Property::$_doc)).unwrap(), "first");
    EXPECT_EQ(String::cast(field_value_of_impl(lazy, Property::$_doc)).unwrap(), "first");
    EXPECT_THAT(test::error_message(raw_field_value_impl(lazy, Property::$_doc)),
                testing::StartsWith("A field not found: "));

    ASSERT_TRUE(raw_set_field_value_impl(property, Property::$_doc, String("second")).has_value());
    EXPECT_EQ(property.doc(), "second");
    EXPECT_THAT(test::error_message(raw_set_field_value_impl(lazy, Property::$_doc, String("third"))),
                testing::StartsWith("A field not found: "));

    // Any other kind goes to its prototype, also in the raw forms.
    List<Any> const list;
    object_of(list)->set_prototype(property);
    EXPECT_EQ(String::cast(raw_field_value_impl(list, Property::$_doc)).unwrap(), "second");
    object_of(list)->set_prototype(Any());
}
