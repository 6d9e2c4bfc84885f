#include "tests/zelk/support/testing.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/internal/object_value.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"

using namespace zelk;
using namespace zelk::internal;

TEST(MethodAccess, TellsOwnFromDeclaredAndRawFromFull)
{
    static constinit meta_method<Any> const $shout{"shout"};
    static constinit meta_method<Any> const $append{"append"};
    List<Any> const list{1};
    Any const lazy = test::lazy(list);
    auto const function = I_Callable_Generic::cast(find_function("zelk.display")).unwrap();
    object_of(list)->insert_method($shout, function);

    EXPECT_TRUE(method_of(list, $shout));
    EXPECT_FALSE(raw_method_of(list, $shout));
    EXPECT_TRUE(own_method_of(lazy, $shout));
    EXPECT_FALSE(raw_own_method_of(lazy, $shout));
    EXPECT_TRUE(raw_own_method_of(list, $shout));
    EXPECT_TRUE(raw_method_of(list, $append));
    EXPECT_FALSE(own_method_of(list, $append));
    // A computed value is not looked through by the raw lookup.
    EXPECT_FALSE(raw_method_of(lazy, $append));
    EXPECT_TRUE(method_of(lazy, $append));

    EXPECT_EQ(own_methods_of(lazy).length().unwrap().value(), 1);
    EXPECT_EQ(raw_own_methods_of(lazy).length().unwrap().value(), 0);
    EXPECT_EQ(own_methods_of(Any()).length().unwrap().value(), 0);
}
