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

TEST(MethodAccess, InsertsAndRemovesDynamicMethodsAndTellsTheWatchers)
{
    static constinit meta_method<Any> const $greet{"greet"};
    static constinit meta_method<Any> const $magic{"__greet__"};
    auto const function = I_Callable_Generic::cast(find_function("zelk.display")).unwrap();
    List<Any> const list{1};
    test::Recorder recorder(list);

    ASSERT_TRUE(insert_method(test::lazy(list), $greet, function).has_value());
    EXPECT_TRUE(raw_own_method_of(list, $greet));
    EXPECT_EQ(recorder.take().size(), 1u);
    EXPECT_TRUE(remove_method(list, $greet).unwrap().value());
    EXPECT_FALSE(own_method_of(list, $greet));
    EXPECT_EQ(recorder.take().size(), 1u);

    EXPECT_EQ(test::error_message(insert_method(Any(), $greet, function)),
              "Unable to insert method 'greet' to a 'None'.");
    EXPECT_THAT(test::error_message(insert_method(list, $magic, function)),
                testing::StartsWith("Unable to insert a magic method '__greet__' to '"));
    object_of(list)->freeze();
    EXPECT_EQ(test::error_message(insert_method(list, $greet, function)), "Cannot modify frozen value");
    EXPECT_FALSE(raw_remove_method(list, $greet));
    EXPECT_TRUE(recorder.take().empty());
}
