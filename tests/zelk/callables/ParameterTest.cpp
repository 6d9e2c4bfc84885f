/*
 * Checks how Parameter handles behave: what is set through one copy is read through another, and
 * comparison goes by name, optional flag and type. Parameters made natively are set against ones
 * made by calling the class as a script does, because the two start with different raw field
 * contents.
 */
#include "zelk/callables/Parameter.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/field_access.h"
#include "zelk/modules/identity.h"
#include "zelk/types/Ordering.h"

using namespace zelk;
using namespace zelk::test;

TEST(Parameter, IsSharedByEveryHandle)
{
    Parameter const count("count", Integer::getType());
    Parameter const same = count;
    // Both handles are const, yet the setters work through them: the state sits in the one object
    // that count and same refer to.
    same.setOptional(true).setType(String::getType());
    same.setDoc("How many.");
    same.rename("total");
    EXPECT_TRUE(count.isOptional());
    EXPECT_EQ(count.type(), String::getType());
    EXPECT_EQ(count.doc(), "How many.");
    EXPECT_EQ(count.name(), "total");
    EXPECT_EQ(Parameter("x", Any::getType()).doc(), "");
}

TEST(Parameter, MadeByAScriptStartsWithoutDocOrOptionalFlag)
{
    Any const made = I_Callable_Generic(Parameter::getClass())("count", Integer::getClass());
    ASSERT_TRUE(is<Parameter>(made)) << made;
    auto const scripted = Parameter::cast(made).unwrap();
    EXPECT_EQ(scripted.name(), "count");
    EXPECT_EQ(scripted.type(), Integer::getType());
    EXPECT_FALSE(scripted.isOptional());
    EXPECT_EQ(scripted.doc(), "");
    // Looks at the raw fields, since the accessors answer "" and false for an empty field as well
    // as for a set one.
    for (meta_field_untyped const key :
         {meta_field_untyped(Parameter::$_doc), meta_field_untyped(Parameter::$_optional)})
        EXPECT_FALSE(internal::object_of(raw_field_value_impl(scripted, key))) << key.dataUtf8();

    // The empty flag is not the false one that a native Parameter holds, although both read as not optional.
    Parameter const native("count", Integer::getType());
    // Name and type are equal here, so the flag alone decides the order: an empty one sorts after
    // false.
    EXPECT_EQ(compare_objects(scripted, native), Ordering::GREATER);
    EXPECT_FALSE(is_same(scripted, native));
    scripted.setOptional(false);
    EXPECT_TRUE(is_same(scripted, native));
}

TEST(Parameter, ComparesByNameFlagAndTypeButNotDoc)
{
    Parameter const native("count", Integer::getType());
    EXPECT_FALSE(is_same(native, Parameter("count", String::getType())));
    EXPECT_FALSE(is_same(native, Parameter("count", Integer::getType()).setOptional(true)));
    EXPECT_EQ(compare_objects(Parameter("a", Integer::getType()), Parameter("b", Integer::getType())), Ordering::LESS);

    Parameter const documented("count", Integer::getType());
    documented.setDoc("ignored by the comparison");
    EXPECT_TRUE(is_same(native, documented));
}

TEST(Parameter, IsVariadicWhenItsTypeIsAPackClass)
{
    EXPECT_TRUE(Parameter("rest", internal::pack_type(Integer::getType())).isEllipsis());
    EXPECT_FALSE(Parameter("n", Integer::getType()).isEllipsis());
    // A union is a type without being one class, and must still answer false.
    EXPECT_FALSE(Parameter("n", Type::unionOf({Integer::getClass(), String::getClass()})).isEllipsis());
}
