/*
 * Checks what the field builder logs when a type or a default is given needlessly, and what a
 * built field holds. The first test compares the log of each chain of calls with its expected
 * text; the second makes an instance and reads the starting values.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/classes/Field.h"
#include "zelk/types/Type.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

TEST(FieldBuilder, WarnsOfASecondTypeAndOfADefaultThatChangesNothing)
{
    struct Case {
        std::function<void()> build;
        // The whole log of `build`, where an empty text demands that nothing is logged.
        std::string logged;
    };
    // A default is needless where it equals the one in force: 0 for an Integer field, or 5 after
    // 5. A second type is reported in either case, with different words for the same type and for
    // another one.
    Case const cases[] = {
        {[] { field("_value", Integer::getType).default_value(0); },
         "[field_builder::default_value] [_value] No need to specify a default value.\n"},
        {[] { field("_value").default_value(5).default_value(5); },
         "[field_builder::default_value] [_value] No need to specify a default value.\n"},
        {[] { field("_value", String::getType).type(String::getType); },
         "[field_builder::type] [_value] A type was already specified.\n"},
        {[] { field("_value", String::getType).type(Integer::getType); },
         "[field_builder::type] [_value] An another type was already specified.\n"},
        {[] { field("_value").type(String("Integer")).type(String("Integer")); },
         "[field_builder::type] [_value] A type was already specified.\n"},
        {[] { field("_value").type(Integer::getType()).type(String::getType()); },
         "[field_builder::type] [_value] An another type was already specified.\n"},
        {[] { field("_value", Integer::getType).default_value(1); }, ""},
        {[] { field("_value").type(String("Integer")); }, ""},
    };
    for (auto const& [build, logged] : cases)
        EXPECT_EQ(logged_by(build), logged);
}

TEST(FieldBuilder, AFieldStartsWithTheEmptyValueOfItsTypeOrWithWhatItWasGivenLast)
{
    // Where an initializer and a default are both given, the later call wins: `_given` starts with
    // 2 and `_made` with 3.
    auto const type = class_builder("Started")
                          .fields(field("_count", Integer::getType), field("_text").type(String("String")),
                                  field("_given").initializer([] { return 1; }).default_value(2),
                                  field("_made").default_value(2).initializer([] { return 3; }))
                          .define()
                          .unwrap();
    Any const instance = type();
    EXPECT_EQ(instance.fieldValue("_count"), 0);
    EXPECT_EQ(instance.fieldValue("_text"), "");
    EXPECT_EQ(instance.fieldValue("_given"), 2);
    EXPECT_EQ(instance.fieldValue("_made"), 3);

    // The doc text is trimmed at both ends when the field is built.
    Field const built = field("_count", Integer::getType).doc("  How many.  ").indexed().build();
    EXPECT_EQ(built.doc(), "How many.");
    EXPECT_TRUE(built.isIndexed());
    EXPECT_EQ(built.type().unwrap(), Integer::getType());
}
