/*
 * Builds several properties from one builder and checks that they share no annotations.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/classes/Property.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

TEST(PropertyBuilder, EachBuiltPropertyHoldsACopyOfTheAnnotations)
{
    auto const builder = property("length").value(3).annotation("unit", "cm").example_cpp("object.length();");
    Property const first = builder.build();
    Property const second = builder.build();
    // Written to the first one only: the second and a third one built afterwards must still answer
    // "cm".
    first.setAnnotation("unit", "mm");
    first.setAnnotation("scale", 10);
    EXPECT_EQ(second.annotationValue("unit").unwrap(), "cm");
    EXPECT_FALSE(second.hasAnnotation("scale"));
    EXPECT_TRUE(second.hasAnnotation(EXAMPLES_ANNOTATION));
    EXPECT_EQ(builder.build().annotationValue("unit").unwrap(), "cm");
}
