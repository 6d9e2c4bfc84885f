#include "tests/zelk/support/testing.h"
#include "zelk/collections/List.h"
#include "zelk/types/callable_with_type.h"
#include "zelk/values/IntegerKinds.h"

using namespace zelk;
using namespace zelk::internal;

TEST(CallableWithType, MatchesTheCallablesOfItsSignature)
{
    Type const test = create_callable_with_type(Boolean::getType(), List<Type>{Int64::getType()});
    EXPECT_EQ(test.name(), "CallableWith<Boolean(Int64)>");
    EXPECT_EQ(test.doc(), "Type for objects that can be invoked with a given set of argument.");
    EXPECT_TRUE(test.matches(make_closure([](int64_t number) { return number > 0; })));
    for (Any const &other : {make_closure([](int64_t a, int64_t b) { return a > b; }), Any(5), Any("text"), Any()})
        EXPECT_FALSE(test.matches(other)) << other;

    EXPECT_EQ(create_callable_with_type(String::getType(), List<Type>()).name(), "CallableWith<String()>");
}
