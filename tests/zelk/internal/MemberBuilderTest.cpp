/*
 * Builds fields and properties twice from one builder and checks that changing the annotations of
 * one leaves the others alone.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/classes/Field.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/Property.h"

#include <functional>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

TEST(MemberBuilder, EachDescriptorBuiltHoldsACopyOfTheAnnotations)
{
    auto const fieldBuilder = field("_length").annotation("unit", "cm");
    auto const propertyBuilder = property("length").value(3).annotation("unit", "cm").example_cpp("object.length();");
    struct Case {
        char const* what;
        // Both kinds are reached through the interface that they share, so that one loop can check
        // them.
        std::function<I_HasAnnotations()> build;
    };
    Case const cases[] = {
        {"field", [&] { return I_HasAnnotations::cast(fieldBuilder.build()).unwrap(); }},
        {"property", [&] { return I_HasAnnotations::cast(propertyBuilder.build()).unwrap(); }},
    };
    for (auto const& [what, build] : cases) {
        I_HasAnnotations const first = build();
        I_HasAnnotations const second = build();
        // One annotation is replaced and one added, which covers both ways in which a shared table
        // would show in `second` or in a later build.
        first.setAnnotation("unit", "mm");
        first.setAnnotation("scale", 10);
        EXPECT_EQ(second.annotationValue("unit").unwrap(), "cm") << what;
        EXPECT_FALSE(second.hasAnnotation("scale")) << what;
        EXPECT_EQ(build().annotationValue("unit").unwrap(), "cm") << what;
    }
    // The example given to the builder is kept as an annotation of the property.
    EXPECT_TRUE(propertyBuilder.build().hasAnnotation(EXAMPLES_ANNOTATION));
}
