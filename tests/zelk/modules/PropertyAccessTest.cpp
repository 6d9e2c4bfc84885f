#include "tests/zelk/support/testing.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/internal/object_value.h"
#include "zelk/modules/property_access.h"
#include "zelk/types/Type.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;

TEST(PropertyAccess, TellsOwnFromDeclaredAndRawFromFull)
{
    static constinit meta_property<Any> const $colour{"colour"};
    static constinit meta_property<Any> const $length{"length"};
    List<Any> const list{1, 2};
    Any const lazy = test::lazy(list);
    object_of(list)->insert_property_value_unsafe($colour, "red");

    EXPECT_TRUE(own_property_of(lazy, $colour));
    EXPECT_FALSE(raw_own_property_of(lazy, $colour));
    EXPECT_TRUE(raw_own_property_of(list, $colour));
    EXPECT_FALSE(own_property_of(list, $length));
    EXPECT_EQ(own_properties_of(lazy).length().unwrap().value(), 1);
    EXPECT_EQ(raw_own_properties_of(lazy).length().unwrap().value(), 0);

    // The raw lookup sees only what classes declare, along the prototypes.
    EXPECT_FALSE(raw_property_of(list, $colour));
    EXPECT_TRUE(property_of(list, $colour));
    Any const child = List<Any>{};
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

    auto const inserted = insert_property_value(test::lazy(list), $size, 3);
    ASSERT_TRUE(inserted.has_value()) << test::error_message(inserted);
    EXPECT_EQ(Integer::cast(list.propertyValue($size)).unwrap().value(), 3);
    EXPECT_EQ(recorder.take().size(), 1u);
    EXPECT_TRUE(remove_property(list, $size).unwrap().value());
    EXPECT_FALSE(raw_own_property_of(list, $size));
    EXPECT_EQ(recorder.take().size(), 1u);

    EXPECT_EQ(test::error_message(insert_property_value(Any(), $size, 1)),
              "Unable to insert property 'size' to a 'None' value.");
    object_of(list)->freeze();
    EXPECT_EQ(test::error_message(insert_property_value(list, $size, 1)), "Cannot modify frozen value");
    EXPECT_FALSE(raw_remove_property(list, $size));
    EXPECT_TRUE(recorder.take().empty());
}

TEST(PropertyAccess, RawValuesComeFromTheClassAndNeverFromADynamicProperty)
{
    static constinit meta_property<Any> const $elementsType{"elementsType"};
    static constinit meta_property<Any> const $missing{"missing"};
    List<Any> const list{1};
    object_of(list)->insert_property_value_unsafe($elementsType, "shadow");

    EXPECT_EQ(String::cast(list.propertyValue($elementsType)).unwrap(), "shadow");
    EXPECT_TRUE(Type::cast(raw_property_value_of(list, $elementsType)));
    EXPECT_THAT(test::error_message(raw_property_value_of(test::lazy(list), $elementsType)),
                testing::StartsWith("The property 'elementsType' not found for '"));
    EXPECT_THAT(test::error_message(raw_set_property_value(list, $elementsType, 1)),
                testing::StartsWith("The property 'elementsType' is read-only for '"));
    EXPECT_THAT(test::error_message(raw_set_property_value(Any(), $missing, 1)),
                testing::StartsWith("The property 'missing' not found for '"));
}
