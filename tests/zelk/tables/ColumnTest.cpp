/*
 * Checks a column's name and type through its C++ accessors, its class call and its conversion
 * hooks. The type falls back to Any wherever none is given or none can be read. Conversions are
 * tested in both directions, with the inputs that must be refused beside those that succeed.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/collections/List.h"
#include "zelk/core/Error.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/definitions/member_builder.h"
#include "zelk/modules/coerce.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/tables/Column.h"
#include "zelk/values/Integer.h"

#include <string>

namespace zelk {
namespace {

using test::error_message;
using test::same_object;

TEST(Column, KeepsItsNameAndTypeWhichIsAnyUnlessGiven)
{
    Column const plain(String("a"));
    EXPECT_EQ(plain.name().toStdString(), "a");
    EXPECT_TRUE(is_same(plain.type(), Any::getType()));

    Column const typed(String("b"), Integer::getType());
    EXPECT_TRUE(is_same(typed.type(), Integer::getType()));
    typed.setType(String::getType());
    EXPECT_TRUE(is_same(typed.type(), String::getType()));

    // The name is changed through the property and read back through the accessor, so both must
    // reach the same stored value.
    ASSERT_TRUE(typed.setPropertyValue(I_HasName::$$name, String("c")).has_value());
    EXPECT_EQ(typed.name().toStdString(), "c");
}

TEST(Column, IsMadeByItsClassWithTypeAnyByDefault)
{
    Any const made = Column::getClass()(String("x"));
    auto const column = Column::cast(made);
    ASSERT_TRUE(column) << made;
    EXPECT_EQ(column.unwrap().name().toStdString(), "x");
    EXPECT_TRUE(is_same(column.unwrap().type(), Any::getType()));

    // An integer is no name, so the class call answers an Error instead of a column.
    EXPECT_FALSE(error_message(Column::getClass()(Integer(1))).empty());

    // A second construction overwrites both fields.
    ASSERT_FALSE(call_method(made, "__init__", String("y"), Integer::getType()).is_error());
    EXPECT_EQ(column.unwrap().name().toStdString(), "y");
    EXPECT_TRUE(is_same(column.unwrap().type(), Integer::getType()));
}

TEST(Column, ConvertsFromNamesTypesAndShortSequences)
{
    struct Case {
        Any value;
        char const* name;
        Type type;
    };
    // A lone type leaves the name empty, and a lone name leaves the type Any. In a sequence the
    // first item must be the name. A second item that is no type is passed over, so ["d", 1] gives
    // "d" with Any, and items after the second are ignored, as the 3 in the last row shows.
    for (auto const& [value, name, type] : {
             Case{String("a"), "a", Any::getType()},
             Case{Integer::getType(), "", Integer::getType()},
             Case{List<Any>{String("b")}, "b", Any::getType()},
             Case{List<Any>{String("c"), Integer::getType()}, "c", Integer::getType()},
             Case{List<Any>{String("d"), Integer(1)}, "d", Any::getType()},
             Case{List<Any>{String("e"), String::getType(), Integer(3)}, "e", String::getType()},
         }) {
        auto const converted = coerce(value, Column::getType());
        ASSERT_TRUE(converted.has_value()) << value;
        auto const column = Column::cast(converted.unwrap()).unwrap();
        EXPECT_EQ(column.name().toStdString(), name) << value;
        EXPECT_TRUE(is_same(column.type(), type)) << value;
    }
    // These are refused because no name can be had from them: an empty list, a list that starts
    // with a number, and a number by itself.
    for (Any const& value : {Any(List<Any>()), Any(List<Any>{Integer(1)}), Any(Integer(2))})
        EXPECT_TRUE(coerce(value, Column::getType()).is_error()) << value;
}

TEST(Column, ConvertsToItsNameOrItsTypeAndNothingElse)
{
    Column const column(String("n"), Integer::getType());
    EXPECT_EQ(coerce(column, String::getType()).unwrap(), String("n"));
    EXPECT_TRUE(is_same(coerce(column, Type::getType()).unwrap(), Integer::getType()));
    // The comparison is by identity, so the hook has to answer the very object that
    // UnsupportedConversion() gives, not merely an error with the same text.
    EXPECT_TRUE(
        same_object(call_method(column, "__tryConvertTo__", Integer::getClass()).error(), UnsupportedConversion()));

    // The two hooks are declared without parameter names and take a class, or none, as their target.
    for (auto const& [member, signature] : {std::pair{"__tryConvertTo__", "( self: Column, c1: Class ) -> Any"},
                                            {"__tryFrom__", "( arg1: Any, c1: Class | None ) -> Column | None"}})
        EXPECT_EQ(Column::getClass().definedMethod(meta_method_untyped(member)).unwrap().signature().toString(),
                  String(signature));
    auto const tryFrom = Column::getClass().definedMethod(meta_method_untyped("__tryFrom__")).unwrap();
    // The hook declares two parameters and neither is optional. Even though the class may be none,
    // it has to be passed, and a call with one argument fails with a message that gives the count.
    EXPECT_THAT(error_message(tryFrom(String("a"))), testing::HasSubstr("with 1 arguments"));
}

TEST(Column, ReportsTypeAnyWhenItsTypeReadsNoType)
{
    Column const column(String("n"), Integer::getType());
    // Writing the slot directly gets an integer into the field without going through setType,
    // which takes a type. The accessor must then answer Any rather than fail.
    internal::set_slot_value(column, Column::$_type.index, Integer(5));
    EXPECT_TRUE(is_same(column.type(), Any::getType()));
}

TEST(Column, GivesNoDocToItsOwnPropertyAndNoExamples)
{
    test::expect_undocumented(Column::getClass(), {"type"});
    EXPECT_FALSE(Column::getClass().hasAnnotation(internal::EXAMPLES_ANNOTATION));
}

} // namespace
} // namespace zelk
