/*
 * Checks what field_builder logs and which starting value a field ends up with, depending on the
 * type, default and initializer given and on their order. The first test compares captured logs,
 * the second reads fields of a real instance, and the third builds fields directly and asks for
 * their initial value.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/classes/Field.h"
#include "zelk/collections/List.h"
#include "zelk/types/Type.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

TEST(FieldBuilder, WarnsOfASecondTypeAndOfADefaultThatChangesNothing)
{
    // Each build is held as a function so that nothing is logged until logged_by runs it.
    struct Case {
        std::function<void()> build;
        std::string logged;
    };
    // A default draws a warning when it equals the value already in place, whether derived (0 for
    // Integer) or given (5 twice). A second type also draws one, worded by whether it matches the
    // first. The last two cases must log nothing: 1 differs from the derived 0, and a first type
    // replaces none.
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
    // Each field is a different sequence of calls. Between a default and an initializer the later
    // call wins, giving 2 for "_given" and 3 for "_made".
    auto const type = class_builder("Started")
                          .fields(field("_count", Integer::getType), field("_text").type(String("String")),
                                  field("_given").initializer([] { return 1; }).default_value(2),
                                  field("_made").default_value(2).initializer([] { return 3; }),
                                  field("_unset", Boolean::getType).starts_empty(),
                                  field("_unsetFirst").starts_empty().type(String::getType()),
                                  field("_setLater", Integer::getType).starts_empty().default_value(4))
                          .define()
                          .unwrap();
    Any const instance = type();
    EXPECT_EQ(instance.fieldValue("_count"), 0);
    // A type given as text derives no starting value, so the field is none and not an empty
    // String.
    EXPECT_TRUE(is_none(instance.fieldValue("_text"))) << instance.fieldValue("_text");
    EXPECT_EQ(instance.fieldValue("_given"), 2);
    EXPECT_EQ(instance.fieldValue("_made"), 3);
    // The empty start holds whether the type comes before starts_empty or after it; a type set
    // later must not bring its derived value back.
    for (char const* name : {"_unset", "_unsetFirst"})
        EXPECT_TRUE(is_none(instance.fieldValue(name))) << name << ": " << instance.fieldValue(name);
    // An explicit default does override an earlier starts_empty.
    EXPECT_EQ(instance.fieldValue("_setLater"), 4);
    EXPECT_FALSE(field("_unset", Boolean::getType).starts_empty().build().initializer().has_value());

    Field const built = field("_count", Integer::getType).doc("  How many.  ").indexed().build();
    // Blanks around the doc text are trimmed.
    EXPECT_EQ(built.doc(), "How many.");
    EXPECT_TRUE(built.isIndexed());
    EXPECT_EQ(built.type().unwrap(), Integer::getType());
}

TEST(FieldBuilder, ATypeDerivesTheEmptyValueOfItsBasicClassAndATextDerivesNone)
{
    struct Case {
        char const* what;
        field_builder builder;
        Any expected; // empty for none
    };
    // The cases with two settings separate derived values from given ones. A derived value follows
    // the type: String then Integer ends at 0, and a text drops it. A given 5 survives both a
    // later type and a later text.
    Case const cases[] = {
        {"Integer", field("_value").type(Integer::getType()), 0},
        {"String", field("_value").type(String::getType()), String()},
        {"Boolean", field("_value").type(Boolean::getType()), false},
        {"Float", field("_value").type(Float::getType()), 0.0},
        {"ByteArray", field("_value").type(ByteArray::getType()), ByteArray()},
        {"a class without one", field("_value").type(List_Generic::getType()), {}},
        {"a text", field("_value").type(String("Integer")), {}},
        {"a new type derives again", field("_value").type(String::getType()).type(Integer::getType()), 0},
        {"and a text drops it", field("_value").type(Integer::getType()).type(String("Integer")), {}},
        {"a given value stays", field("_value").default_value(5).type(Integer::getType()), 5},
        {"over a text too", field("_value").default_value(5).type(String("String")), 5},
        {"a declared key of String", field(Field::$_doc), String()},
        {"a union derives none", field("_value").type(Type::unionOf({Integer::getType(), String::getType()})), {}},
    };
    for (auto const& [what, builder, expected] : cases) {
        // A missing initial value becomes an empty Any, so both kinds of case can be judged from
        // one variable.
        Any const initial = builder.build().initialValue().unwrap_or(Any());
        // This asks whether a value is expected at all, not whether it is truthy: 0, false and the
        // empty String are real values and must be compared, while an empty Any means none.
        if (object_of(expected))
            EXPECT_EQ(initial, expected) << what;
        else
            EXPECT_TRUE(is_none(initial)) << what << ": " << initial;
    }
}
