/*
 * Follows what a method builder has gathered into the callable that to_method returns. A lambda
 * becomes a callable object that takes all of it, an existing callable is renamed in place, and a
 * class used as the function can take none of the extras, which is logged rather than raised. The
 * last test registers a builder's method in a module and looks at the key it gets.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Signature.h"
#include "zelk/collections/HashMap.h"
#include "zelk/definitions/member_builder.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;
using testing::HasSubstr;

namespace {

// Reaches the object behind a method handle, where name, defaults and signature can be read. It
// returns a reference, so the tests keep the method in a local while they use it.
object_value_callable& callable_of(I_Callable_Generic const& method)
{
    return object_as<object_value_callable>(method);
}

} // namespace

TEST(MethodBuilder, EverythingGatheredReachesTheCallable)
{
    // The single default 2 belongs to the last parameter, so the count of defaults below is 1. The
    // untyped `self` appears as Self in the signature, and the return type comes from the lambda's
    // int64_t.
    auto const method = zelk::method(
                            "step", [](Any const&, int64_t by) { return by; }, "self, by: Integer")
                            .defaults(2)
                            .doc("\n  Adds a step.  \n")
                            .example_cpp("first")
                            .example_cpp("second")
                            .importance(40)
                            .independent()
                            .to_method();
    auto& callable = callable_of(method);
    EXPECT_EQ(callable.name(), "step");
    EXPECT_EQ(borrow<I_HasDoc>(method)->doc(), "Adds a step.");
    EXPECT_EQ(callable.importance(), 40);
    EXPECT_TRUE(callable.is_independent());
    EXPECT_EQ(callable.defaults_count(), 1u);
    EXPECT_EQ(callable.signature().toString(), "( self: Self, by: Integer ) -> Int64");
    auto const examples = HashMap_Generic::cast(callable.annotations().value(EXAMPLES_ANNOTATION)).unwrap();
    // Examples are kept by language, so the second C++ example replaced the first.
    EXPECT_EQ(examples.get(language_name_cpp()).unwrap(), "second");

    // Without an importance the callable keeps its own, but it always takes the independence.
    auto const plain = zelk::method("plain", [] { return 1; }).to_method();
    EXPECT_EQ(callable_of(plain).importance(), DEFAULT_IMPORTANCE);
    EXPECT_FALSE(callable_of(plain).is_independent());
    EXPECT_TRUE(borrow<I_HasDoc>(plain)->doc().isEmpty());
}

TEST(MethodBuilder, WithoutAFunctionItIsAbstractAndARenamingIsLogged)
{
    // Building without a function succeeds; the error comes when the method is called, and names
    // the method.
    auto const missing = abstract_method<Integer>("missing").to_method();
    EXPECT_EQ(error_message(missing(1)), "[missing] Unable to call an abstract function.");

    I_Callable_Generic const named = zelk::method("first", [] { return 1; }).to_method();
    EXPECT_EQ(logged_by([&] { zelk::method("second", named).to_method(); }),
              "[method_builder::operator I_Callable] The source function already has another name: first.\n");
    // The check reads the callable that was passed in, not the builder's result: the new name was
    // written to that same object.
    EXPECT_EQ(callable_of(named).name(), "second");
}

TEST(MethodBuilder, ACallableThatIsNoCallableObjectLogsWhatItCannotTake)
{
    // A class can be called like a function but is no callable object, so doc, defaults and
    // signature each leave a message in the log.
    auto const type = class_builder("Target").define().unwrap();
    std::string const logged =
        logged_by([&] { zelk::method("make", type, "value").defaults(1).doc("Makes one.").to_method(); });
    EXPECT_THAT(logged, HasSubstr("Unable to update documentation of the source function."));
    EXPECT_THAT(logged, HasSubstr("Unable to update optional parameters of the source function."));
    EXPECT_THAT(logged, HasSubstr("Unable to update signature of the source function."));
    // With the class's own name and no extras there is nothing to update, and the log stays empty.
    EXPECT_EQ(logged_by([&] { zelk::method("Target", type).to_method(); }), "");
}

TEST(MethodBuilder, AModuleFunctionIsRegisteredUnderTheBuildersName)
{
    auto const type = class_builder("Registered").define().unwrap();
    // The class is named "Registered" and the builder "make"; the module lists it under the
    // latter.
    register_function("method_builder_tests", zelk::method("make", type));
    auto const module = get_module("method_builder_tests").unwrap();
    EXPECT_EQ(text_keys_of(module.callables()), std::vector<std::string>{"make"});
}
