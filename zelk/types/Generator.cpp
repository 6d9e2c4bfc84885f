/*
 * Turns a function into an iterator: a request for the next item calls the function held in the
 * instance's field, and the first error result empties that field, which ends the iteration. make
 * takes the element type from the function's declared result, and make_generator instantiates the
 * class for it, creates the instance and then stores the function.
 */
#include "zelk/types/Generator.h"

#include "zelk/classes/describe.h"
#include "zelk/core/Computed.h"
#include "zelk/core/StopIteration.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/type_masks.h"

namespace zelk {

using namespace internal;

namespace {

void set_function(Generator_Generic const& self, I_Callable_Generic const& function)
{
    set_slot_value(self, Generator_Generic::$_func.index, function);
}

Any next_of(Generator_Generic const& self)
{
    Any const function = slot_value(self, Generator_Generic::$_func.index);
    // An empty field means that an earlier call gave an error, so the function is not called
    // again.
    if (!object_of(function))
        return StopIteration();
    Any item = call_with(function);
    // The error itself is still returned. Results 1, 2, Error are handed out in turn, and the
    // fourth request finds the field empty and gives StopIteration.
    if (is_error_result(item))
        set_slot_value(self, Generator_Generic::$_func.index, {});
    return item;
}

/// An instantiation stands for every iterator of its elements.
Type type_of_class(Class_Generic const& type)
{
    auto const& arguments = object_as<object_value_class>(type).parameter_values();
    // The generic itself has no arguments to carry over to the iterator class.
    if (arguments.empty())
        return Generator_Generic::getType();
    Type const iterators =
        object_as<object_value_class>(I_Iterator_Generic::getClass()).instantiate(arguments).unwrap();
    // The mask belongs to this class but tests against I_Iterator with the same arguments, so the
    // Type of Generator<Integer> takes any iterator of Integer, however it was made.
    return make_class_type(type, [iterators](Any const& value) { return mask_accepts(iterators, value); });
}

} // namespace

Generic<Generator_Generic> const& Generator_Generic::getClass()
{
    return describe_once<Generator_Generic>([](class_builder& type) {
        type.name("Generator<T>")
            .extends<I_Iterator_Generic>()
            .finalized()
            .doc("Implementation of iterator over a generator function.")
            .instantiates<I_Iterator_Generic>()
            .module(CORE_MODULE)
            .type_factory(type_of_class)
            .methods(method(Any::$__init__, set_function, "self, func")
                         .doc("Initializes an iterator with a generator function."),
                     method($make, make, "( func: I_Callable<@T> ) -> Generator<@T>")
                         .independent()
                         .doc("Creates new generator from a source function."))
            .override_methods<I_Iterator_Generic>(method(I_Iterator_Generic::$next, next_of))
            .fields($_func);
    });
}

Generator_Generic Generator_Generic::make(I_Callable_Generic const& function)
{
    return make_generator(function.resultType(), function);
}

Generator_Generic internal::make_generator(Type const& elementsType, I_Callable_Generic const& next)
{
    Class_Generic const type =
        object_as<object_value_class>(Generator_Generic::getClass()).instantiate({elementsType}).unwrap();
    auto generator = unchecked_cast<Generator_Generic>(unsafe_create_instance(object_as<object_value_class>(type)));
    set_function(generator, next);
    return generator;
}

} // namespace zelk
