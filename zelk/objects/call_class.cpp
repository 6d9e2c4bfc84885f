#include "zelk/objects/call.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/Type.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/Boolean.h"

namespace zelk::internal {
namespace {

Any instantiate_with(object_value_class& generic, Arguments arguments)
{
    any_vector types;
    for (Any const* argument : arguments.pointers()) {
        Any part;
        if (!try_cast(Union<Class_Generic, Type, I_Callable<Boolean>>::descriptor, *argument, part))
            return Error(String("[{}] Expected typemasks as arguments.").arg(generic.name()));
        types.push_back(type_from_any(part));
    }
    return generic.instantiate(std::move(types));
}

[[gnu::noinline]] Any error_unexpected_arguments(object_value_class const& type)
{
    return Error(String("[{}] Unexpected arguments on construct instance of the class.").arg(type.name()));
}

/// `call_member` of "__init__", whose common road, a callable that takes the instance first, is taken here with the
/// arguments gathered on the stack. The Error of an exception is made while the instance still lives, as there.
[[gnu::always_inline]] inline Any call_init(Any const& init, Any const& instance, Arguments arguments)
{
    auto const* callable = object_if<object_value_callable>(init);
    if (!callable || callable->is_independent() || arguments.size() >= MAX_ARGUMENTS) [[unlikely]]
        return call_member(init, instance, arguments);
    Any const* all[MAX_ARGUMENTS];
    all[0] = &instance;
#pragma GCC unroll MAX_ARGUMENTS
    for (size_t index = 0; index < arguments.size(); ++index)
        all[index + 1] = arguments.pointers()[index];
    return errors_as_values([&] { return callable->call({all, arguments.size() + 1}); });
}

/// Every call of a class but that of one whose instances take their first values and nothing more.
[[gnu::noinline]] Any call_class_by_members(object_value_class& type, Arguments arguments)
{
    auto const& members = type.members();
    if (!type.parent_generic() && members.parameter_count != 0)
        return instantiate_with(type, arguments);
    if (members.is_abstract())
        return type.error_abstract("create");
    if (object_of(members.factory))
        return call_value(members.factory, arguments);

    auto const& plan = type.fields_initialization_info();
    Any instance = unsafe_create_instance(type, plan);
    if (!plan.initialized.empty())
        run_field_initializers(type, plan, instance);

    if (auto const* init = members.magic(Magic::INIT)) {
        Any result = call_init(*init, instance, arguments);
        if (object_of(result) && object_of(result) != object_of(instance))
            return result;
    } else if (arguments.size() > 0) {
        return error_unexpected_arguments(type);
    }
    for (Any const& postInitializer : members.post_initializers) {
        if (auto error = Error::cast(call_with(postInitializer, instance)))
            return error;
    }
    return instance;
}

} // namespace

Any call_class(object_value_class& type, Arguments arguments)
{
    // A class made an instance of before, with no more to do than give it its first values, keeps that in its plan.
    if (auto const* plan = type.bare_plan(); plan && arguments.size() == 0) [[likely]]
        return unsafe_create_instance(type, *plan);
    return call_class_by_members(type, arguments);
}

} // namespace zelk::internal
