#include "zelk/callables/Parameter.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/modules/identity.h"

using namespace zelk;
using namespace zelk::test;

TEST(Parameter, IsSharedByEveryHandle)
{
    Parameter const count("count", Integer::getType());
    Parameter const same = count;
    same.setOptional(true).setType(String::getType());
    same.setDoc("How many.");
    same.rename("total");
    EXPECT_TRUE(count.isOptional());
    EXPECT_EQ(count.type(), String::getType());
    EXPECT_EQ(count.doc(), "How many.");
    EXPECT_EQ(count.name(), "total");
    EXPECT_EQ(Parameter("x", Any::getType()).doc(), "");
}

TEST(Parameter, MadeByAScriptEqualsOneMadeNatively)
{
    Any const scripted = I_Callable_Generic(Parameter::getClass())("count", Integer::getClass());
    ASSERT_TRUE(is<Parameter>(scripted)) << scripted;
    Parameter const native("count", Integer::getType());
    EXPECT_TRUE(is_same(scripted, native));
    EXPECT_FALSE(is_same(scripted, Parameter("count", String::getType())));
    EXPECT_FALSE(is_same(native, Parameter("count", Integer::getType()).setOptional(true)));

    Parameter const documented("count", Integer::getType());
    documented.setDoc("ignored by the comparison");
    EXPECT_TRUE(is_same(native, documented));
}

TEST(Parameter, IsVariadicWhenItsTypeIsAPackClass)
{
    EXPECT_TRUE(Parameter("rest", internal::pack_type(Integer::getType())).isEllipsis());
    EXPECT_FALSE(Parameter("n", Integer::getType()).isEllipsis());
    EXPECT_FALSE(Parameter("n", Type::unionOf({Integer::getClass(), String::getClass()})).isEllipsis());
}
