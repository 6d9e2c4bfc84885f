/*
 * Pins what copying and moving do to the enum, flags and string enum builders, whose state is
 * otherwise hidden. Two templated helpers take builders by value, change them, then unwrap them
 * and read the resulting type's name, doc and examples. The tests run the helpers per kind of
 * builder, so each kind must keep the same rules.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/definitions/enum_builder.h"
#include "zelk/definitions/string_enum_builder.h"

#include <sstream>

using namespace zelk;
using namespace zelk::internal;

namespace {

/// The examples of a class that a builder made, with their map's class; empty without any.
template <class Builder>
std::string examples_of(Builder const& builder)
{
    // Printing the whole annotation checks the map's class and its entries in a single comparison.
    std::ostringstream shown;
    if (auto const examples = I_HasAnnotations::cast(builder.unwrap()).unwrap().annotationValue(EXAMPLES_ANNOTATION))
        shown << examples.unwrap();
    return shown.str();
}

// A copy shares the map of examples only if that map already existed when the copy was made.
// Unwrapping does not close a builder, so the same source can be read, extended and read again.
template <class Builder>
void expect_copies_share_examples(Builder source)
{
    // Without examples, a copy records its own.
    Builder alone = source;
    alone.example_py("alone");
    EXPECT_EQ(examples_of(source), "");

    source.example_cpp("first");
    Builder copy = source;
    copy.example_py("second");
    // The second example goes in through the copy and the third through the source, so a separate
    // map on either side would lack one entry.
    source.example_js("third");
    for (Builder const* builder : {&source, &copy})
        EXPECT_EQ(examples_of(*builder),
                  "<HashMap<String, String> {'C++':'first','Python':'second','JavaScript':'third'}>");
}

// Assigning by move must exchange the two states, so the source stays usable afterwards. Name and
// doc are compared together to show that they travel as one.
template <class Builder>
void expect_move_assignment_exchanges(Builder target, Builder source)
{
    auto const described = [](Builder const& builder) {
        auto const type = builder.unwrap();
        return type.name().toStdString() + ": " + I_HasDoc::cast(type).unwrap().doc().toStdString();
    };
    target.doc("Target.");
    source.doc("Source.");
    target = std::move(source);
    EXPECT_EQ(described(target), "MovedSource: Source.");
    EXPECT_EQ(described(source), "MovedTarget: Target.");
}

} // namespace

TEST(EnumBuilder, AMoveAssignmentLeavesTheSourceWithWhatTheTargetHeld)
{
    {
        // The helpers' checks share the same lines for each builder, so the trace tells which kind
        // failed.
        SCOPED_TRACE("enum");
        expect_move_assignment_exchanges(enum_builder("MovedTarget", "ONE"), enum_builder("MovedSource", "TWO"));
    }
    {
        SCOPED_TRACE("flags");
        expect_move_assignment_exchanges(flags_builder("MovedTarget", "ONE = 1"),
                                         flags_builder("MovedSource", "TWO = 2"));
    }
    {
        SCOPED_TRACE("string enum");
        expect_move_assignment_exchanges(string_enum_builder("MovedTarget", {"one"}),
                                         string_enum_builder("MovedSource", {"two"}));
    }
}

TEST(EnumBuilder, ACopyWithExamplesSharesTheirMap)
{
    {
        SCOPED_TRACE("enum");
        expect_copies_share_examples(enum_builder("Copied", "ONE, TWO"));
    }
    {
        SCOPED_TRACE("string enum");
        expect_copies_share_examples(string_enum_builder("CopiedTexts", {"one", "two"}));
    }
}
