#include "zelk/modules/Module.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/collections/List.h"
#include "zelk/internal/object_value_instance.h"
#include "zelk/internal/object_value_multimethod.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/registry.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::test;

namespace {

I_Callable_Generic const answersInteger = [] { return Integer(1); };
I_Callable_Generic const takesInteger = [](Integer const& x) { return x; };
I_Callable_Generic const answersText = [](String const& x) { return x; };

Module fresh_module(char const* name)
{
    return get_module(String("module_tests.{}").arg(name)).unwrap();
}

size_t overload_count(Any const& member)
{
    auto const* overloads = internal::multimethod_if(member);
    return overloads ? overloads->functions().size() : 0;
}

} // namespace

TEST(Module, ASecondCallableMakesAMultimethodThatFurtherOnesMustConformTo)
{
    Module const module = fresh_module("overloads");
    EXPECT_TRUE(module.addCallable("f", answersInteger).has_value());
    EXPECT_TRUE(module.addCallable("f", answersInteger).has_value());
    EXPECT_TRUE(same_object(module.findCallable("f").unwrap(), answersInteger));

    EXPECT_TRUE(module.addCallable("f", takesInteger).has_value());
    I_Callable_Generic const f = module.findCallable("f").unwrap();
    EXPECT_EQ(overload_count(f), 2U);
    EXPECT_TRUE(same_object(internal::property_value_of_impl(module, meta_property_untyped("f")), f));
    EXPECT_TRUE(same_object(internal::object_as<internal::object_value_callable>(f).declaring_context(), module));
    EXPECT_EQ(f(), 1);
    EXPECT_EQ(f(5), 5);

    // The multimethod's result type is now Integer: a text overload is refused and nothing changes.
    EXPECT_EQ(error_message(module.addCallable("f", answersText)),
              "Return type of the function doesn't match: String and Integer.");
    EXPECT_EQ(overload_count(module.findCallable("f").unwrap()), 2U);
    EXPECT_FALSE(
        internal::object_of(internal::object_as<internal::object_value_callable>(answersText).declaring_context()));
}

TEST(Module, AFrozenModuleAddsNothingAndSaysSo)
{
    Module const module = fresh_module("frozen");
    EXPECT_TRUE(module.addCallable("f", answersInteger).has_value());
    EXPECT_TRUE(module.addCallable("f", takesInteger).has_value());
    Any const f = module.findCallable("f").unwrap();
    internal::object_of(internal::slot_value(module, Module::$_funcs.index))->freeze();
    I_Callable_Generic const second = [] { return Integer(2); };
    EXPECT_EQ(error_message(module.addCallable("f", second)), error_message(Error::frozen()));
    EXPECT_EQ(error_message(module.addCallable("g", second)), error_message(Error::frozen()));
    EXPECT_TRUE(same_object(module.findCallable("f").unwrap(), f));
    EXPECT_EQ(overload_count(f), 2U);
    EXPECT_FALSE(module.findCallable("g"));
}
