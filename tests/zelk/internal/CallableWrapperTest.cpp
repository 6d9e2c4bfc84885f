/*
 * Checks that a wrapper made from a callable has a name, defaults and an importance of its own,
 * while calls go to the callable that it wraps. Both tests wrap the callable that `named_sum`
 * builds.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/internal/object_value_callable_wrapper.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/registry.h"

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

namespace {

object_value_callable& callable(Any const& value)
{
    return object_as<object_value_callable>(value);
}

int64_t add(int64_t a, int64_t b)
{
    return a + b;
}

Any named_sum()
{
    Any sum = make_closure(&add);
    callable(sum).rename("sum");
    // A single default belongs to the last parameter, so that a call with 1 alone gives 1 + 10 =
    // 11.
    callable(sum).set_defaults({10});
    callable(sum).set_importance(PRIMARY_IMPORTANCE);
    return sum;
}

} // namespace

TEST(CallableWrapper, HasAttributesOfItsOwnAndCallsAsTheWrappedOne)
{
    Any const sum = named_sum();
    callable(sum).set_declaring_context(find_module("zelk").unwrap());
    Any const wrapper = create_function_wrapper(callable(sum));
    EXPECT_EQ(callable(wrapper).name(), "sum");
    EXPECT_EQ(callable(wrapper).importance(), DEFAULT_IMPORTANCE);
    EXPECT_FALSE(object_of(callable(wrapper).declaring_context()));

    callable(wrapper).rename("total");
    // The wrapper's own default plays no part in a call: with 1 the answer below is 11, not 101.
    callable(wrapper).set_defaults({100});
    EXPECT_EQ(callable(sum).name(), "sum");
    // The wrapped callable completes a short call, from its own defaults, and words its own refusals.
    EXPECT_EQ(call_with(wrapper, 1), 11);
    EXPECT_THAT(error_message(call_with(wrapper)), testing::HasSubstr("'sum("));
    EXPECT_EQ(callable(wrapper).parameter_count(), 2);
    EXPECT_TRUE(callable(wrapper).is_same(callable(sum)));
}

TEST(CallableWrapper, KeepsItsTargetAlive)
{
    // The handle from `named_sum` is gone after this line and the wrapper is dropped below, so the
    // clone alone has to keep the target alive.
    Any wrapper = create_function_wrapper(callable(named_sum()));
    Any const clone = callable(wrapper).clone();
    wrapper = {};
    EXPECT_EQ(call_with(clone, 1, 2), 3);
    EXPECT_EQ(callable(clone).name(), "sum");
}
