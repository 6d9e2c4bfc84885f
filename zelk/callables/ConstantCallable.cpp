/*
 * Provides a callable that answers with a stored value, and describes its class to scripts.
 * Construction from scripts and from C++ meets in `make`, which has createValueInstance build the
 * object and then adopts it. The value lives in that object, where `value` reads it back.
 */
#include "zelk/callables/ConstantCallable.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/classes/describe.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_value_class.h"

namespace zelk {

using namespace internal;

namespace {

// Does nothing, because the value is already in place: the factory puts it there when it creates
// the object.
void initialize(ConstantCallable_Generic const&, Any const&) {}

// Serves both $clone and $deepClone, so the two give the same result.
ConstantCallable_Generic cloned(ConstantCallable_Generic const& self)
{
    return unchecked_cast<ConstantCallable_Generic>(object_as<object_value_callable_constant>(self).clone());
}

/// Gives each instantiation a factory, so that constructing it with a value makes a constant of that value.
void give_factory(Class_Generic const& instantiation)
{
    auto& type = object_as<object_value_class>(instantiation);
    // A class without parameter values is left as it is; the factory goes to instantiations such
    // as ConstantCallable<Integer>.
    if (type.parameter_values().size() == 0)
        return;
    type.change_members(
        [](class_members& members) { members.factory = I_Callable_Generic(ConstantCallable_Generic::make); });
}

} // namespace

Generic<ConstantCallable_Generic> const& ConstantCallable_Generic::getClass()
{
    // The description is built on the first call and reused afterwards. give_factory is registered
    // as the validator, which is how it gets to see the instantiations.
    return describe_once<ConstantCallable_Generic>([](class_builder& type) {
        type.name("ConstantCallable<R>")
            .default_parameters<Any>()
            .finalized()
            .extends<CppCallable_Generic>()
            .instantiates<CppCallable_Generic>()
            .validator(give_factory)
            .doc("An invokable that always returns its stored value, regardless of the arguments passed.")
            .example_cpp("const ConstantCallable<Integer> cc( 42 );\ncc()  // 42\ncc( \"ignored\"_string )  // 42")
            .override_methods<CppCallable_Generic>(method(Any::$__init__, initialize, "( self: @Self, value: @R )"),
                                                   method(I_Cloneable::$clone, cloned),
                                                   method(I_Cloneable::$deepClone, cloned))
            .methods(method($make, &ConstantCallable_Generic::make, "( value: @R ) -> ConstantCallable<@R>")
                         .independent()
                         .doc("Constructs a ConstantCallable from the given value."))
            .properties(property($$value)
                            .getter(&ConstantCallable_Generic::value)
                            .doc("The stored value returned by this callable."));
    });
}

ConstantCallable_Generic ConstantCallable_Generic::make(Any value)
{
    // `adopt` takes over the reference that createValueInstance hands out, without adding another.
    return adopt<ConstantCallable_Generic>(createValueInstance(std::move(value)));
}

Any ConstantCallable_Generic::value() const
{
    return object_as<object_value_callable_constant>(*this).value();
}

object_value* ConstantCallable_Generic::createValueInstance(Any value)
{
    // `detach` gives up the smart handle's ownership, so whoever calls this must adopt the raw
    // pointer, as `make` does, or the object leaks.
    return detach(make_constant_callable(std::move(value)));
}

bool internal::is_constant_callable(Any const& value)
{
    // A value that is no callable gives a null pointer here and so answers false instead of
    // failing.
    auto const* callable = object_if<object_value_callable>(value);
    return callable && callable->is_value();
}

} // namespace zelk
