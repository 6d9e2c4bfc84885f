/*
 * Checks what field, property and method builders share and what they keep apart when they are
 * built from, copied, moved or assigned. Annotations are copied into each built descriptor and
 * into each copied builder, while the map of examples is shared between a builder and its copies
 * once it exists. The order of calls therefore matters: an example added before copying creates
 * the shared map, and one added afterwards reaches both builders. A further test covers the setter
 * names derived from property names.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/classes/Field.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/I_Sequence.h"

#include <functional>
#include <sstream>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

TEST(MemberBuilder, EachDescriptorBuiltHoldsACopyOfTheAnnotations)
{
    // Both builders are const, so building must leave them usable: the loop below builds three
    // times from each.
    auto const fieldBuilder = field("_length").annotation("unit", "cm");
    auto const propertyBuilder = property("length").value(3).annotation("unit", "cm").example_cpp("object.length();");
    struct Case {
        char const* what;
        // Wraps the two builder types behind one signature, so that the same checks run on a field
        // and on a property.
        std::function<I_HasAnnotations()> build;
    };
    Case const cases[] = {
        {"field", [&] { return I_HasAnnotations::cast(fieldBuilder.build()).unwrap(); }},
        {"property", [&] { return I_HasAnnotations::cast(propertyBuilder.build()).unwrap(); }},
    };
    for (auto const& [what, build] : cases) {
        I_HasAnnotations const first = build();
        I_HasAnnotations const second = build();
        // Changes one annotation and adds another on the first descriptor. The second was built
        // before this change and the one in the last check after it, so neither an earlier nor a
        // later build may see "mm".
        first.setAnnotation("unit", "mm");
        first.setAnnotation("scale", 10);
        EXPECT_EQ(second.annotationValue("unit").unwrap(), "cm") << what;
        EXPECT_FALSE(second.hasAnnotation("scale")) << what;
        EXPECT_EQ(build().annotationValue("unit").unwrap(), "cm") << what;
    }
    // Examples are stored as an annotation under their own key, which is why they show up in this
    // lookup.
    EXPECT_TRUE(propertyBuilder.build().hasAnnotation(EXAMPLES_ANNOTATION));
}

namespace {

/// The examples of what a builder built, with their map's class; empty without any.
std::string shown_examples(I_HasAnnotations const& built)
{
    std::ostringstream shown;
    // The lookup is tested before unwrapping, so a descriptor without examples gives an empty
    // string instead of a failure.
    if (auto const examples = built.annotationValue(EXAMPLES_ANNOTATION))
        shown << examples.unwrap();
    return shown.str();
}

/// `build` makes what `Builder` describes, with its annotations.
template <class Builder, class Build>
void expect_copies_share_examples(Builder source, Build const& build)
{
    // Without examples, a copy records its own.
    Builder alone = source;
    // The source has no map yet, so there is nothing to share: the copy starts a map and the
    // source still shows none.
    alone.example_py("alone");
    EXPECT_EQ(shown_examples(build(source)), "");

    // This example must come before the copy, since it creates the map that both builders then
    // use.
    source.example_cpp("first");
    Builder copy = source;
    // The example goes into the shared map, but the scale annotation stays with the copy, as the
    // check on the source confirms.
    copy.example_py("second").annotation("scale", 10);
    // Added to the source after copying, yet expected in the copy too. With 'first' and 'second'
    // this makes three entries, the same for both builders.
    source.example_js("third");
    EXPECT_FALSE(build(source).hasAnnotation("scale"));
    for (Builder const* builder : {&source, &copy})
        EXPECT_EQ(shown_examples(build(*builder)),
                  "<HashMap<String, String> {'C++':'first','Python':'second','JavaScript':'third'}>");
    EXPECT_EQ(build(copy).annotationValue("unit").unwrap(), "cm");
}

} // namespace

TEST(MemberBuilder, ACopyWithExamplesSharesTheirMapAndHasAnnotationsOfItsOwn)
{
    {
        SCOPED_TRACE("method");
        // Methods are finished with to_method and the other two kinds with build, so each caller
        // passes the step that turns its builder into an annotated object.
        expect_copies_share_examples(
            zelk::method("step", [] { return 1; }).annotation("unit", "cm"),
            [](method_builder const& builder) { return I_HasAnnotations::cast(builder.to_method()).unwrap(); });
    }
    {
        SCOPED_TRACE("property");
        expect_copies_share_examples(
            property("length").value(3).annotation("unit", "cm"),
            [](property_builder const& builder) { return I_HasAnnotations::cast(builder.build()).unwrap(); });
    }
    {
        SCOPED_TRACE("field");
        expect_copies_share_examples(field("_length").annotation("unit", "cm"), [](field_builder const& builder) {
            return I_HasAnnotations::cast(builder.build()).unwrap();
        });
    }
}

TEST(MemberBuilder, NamesASetterAfterItsPropertyWithTheFirstLetterInUpperCase)
{
    // Just the first letter changes, so "maxValue" keeps its inner capital. The letter may lie
    // outside ASCII, as in "élan"; one without a single upper-case form, as in "ßeta", and the
    // underscore of "_size" are left as they are.
    for (auto const& [property, setter] : {std::pair{"value", "setValue"},
                                           {"maxValue", "setMaxValue"},
                                           {"élan", "setÉlan"},
                                           {"ßeta", "setßeta"},
                                           {"_size", "set_size"},
                                           {"Ready", "setReady"}}) {
        // The loop variable hides the function of the same name, hence the qualified call.
        auto const built = zelk::property(property).setter([](Any const&, Any const&) {}).build();
        EXPECT_EQ(I_HasName::cast(built.setter().unwrap()).unwrap().name(), setter) << property;
    }
}

TEST(MemberBuilder, AMoveTakesTheHandlesOverAndAMoveAssignmentExchangesThem)
{
    // Reads the name from the first item of the builder's entry sequence.
    auto const nameOf = [](field_builder const& builder) {
        return I_Sequence_Generic::cast(builder.entry_item()).unwrap().at(0).unwrap();
    };
    field_builder target = field("_target").doc("Target.").default_value(1);
    field_builder source = field("_source").doc("Source.").annotation("unit", "cm").default_value(2);
    // After this line the target describes "_source" with default 2, and the source describes
    // "_target" with default 1. Both stay buildable.
    target = std::move(source);
    Field const fromTarget = target.build();
    EXPECT_EQ(nameOf(target), "_source");
    EXPECT_EQ(fromTarget.doc(), "Source.");
    EXPECT_EQ(fromTarget.annotationValue("unit").unwrap(), "cm");
    EXPECT_EQ(fromTarget.initialValue().unwrap(), 2);
    // The source holds what the target held, but no annotations.
    Field const fromSource = source.build();
    EXPECT_EQ(nameOf(source), "_target");
    EXPECT_EQ(fromSource.doc(), "Target.");
    EXPECT_EQ(fromSource.initialValue().unwrap(), 1);
    EXPECT_FALSE(fromSource.hasAnnotation("unit"));

    // Move construction has no previous content to hand back, so the moved-from builder is left
    // with an empty doc and no annotations, but can still be built.
    field_builder const taken = std::move(target);
    EXPECT_EQ(taken.build().doc(), "Source.");
    EXPECT_EQ(target.build().doc(), "");
    EXPECT_FALSE(target.build().hasAnnotation("unit"));

    // A property builder and a method builder assign too; the examples travel with the handles.
    auto accessor = property("first").value(1).doc("First.").example_cpp("a();");
    auto other = property("second").value(2).doc("Second.");
    // Copy assignment replaces the name as well as the doc; the next assignment replaces them
    // again from a temporary.
    other = accessor;
    EXPECT_EQ(other.name(), "first");
    EXPECT_EQ(other.build().doc(), "First.");
    other = property("third").value(3).doc("Third.");
    EXPECT_EQ(other.build().doc(), "Third.");
    auto said = method("said", [] { return 1; }).doc("Said.").example_py("said()");
    auto asked = method("asked", [] { return 2; }).doc("Asked.");
    // The same exchange as for fields: each method builder ends up with the other's doc.
    asked = std::move(said);
    EXPECT_EQ(I_HasDoc::cast(asked.to_method()).unwrap().doc(), "Said.");
    EXPECT_EQ(I_HasDoc::cast(said.to_method()).unwrap().doc(), "Asked.");
}
