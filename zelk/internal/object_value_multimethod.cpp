#include "zelk/internal/object_value_multimethod.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/core/BadArgument.h"
#include "zelk/types/Type.h"
#include "zelk/types/type_masks.h"

#include <mutex>

namespace zelk::internal {
namespace {

bool takes_count(Any const& function, size_t count)
{
    auto const* callable = object_if<object_value_callable>(function);
    if (!callable || callable->has_variadic_parameters() || callable->parameter_count() < 0)
        return true;
    return count >= callable->required_parameter_count() && count <= static_cast<size_t>(callable->parameter_count());
}

} // namespace

any_vector object_value_multimethod::functions() const
{
    std::lock_guard const lock(data_lock());
    return _functions;
}

void object_value_multimethod::add_function(Any function)
{
    std::lock_guard const lock(data_lock());
    _functions.push_back(function);
}

Any object_value_multimethod::call(Arguments arguments) const
{
    for (Any const& function : functions()) {
        if (!takes_count(function, arguments.size()))
            continue;
        Any result = call_value(function, arguments);
        if (!holds(BadArgument::descriptor, result))
            return result;
    }
    return Error(String("Unable to find matched overload for {} with {} argument(s).").arg(name(), arguments.size()));
}

int32_t object_value_multimethod::parameter_count() const
{
    return -1;
}

Type object_value_multimethod::result_type() const
{
    any_vector types;
    for (Any const& function : functions())
        types.push_back(borrow<I_Callable_Generic>(function)->resultType());
    return type_union_of_unsafe(types);
}

any_vector object_value_multimethod::generate_signature(any_vector*) const
{
    return {result_type()};
}

void object_value_multimethod::release_contents() noexcept
{
    object_value_callable::release_contents();
    _functions = {};
}

Any merge_overloads(String const& name, Any const& present, Any const& added)
{
    Any merged = present;
    auto const* callable = object_if<object_value_callable>(present);
    if (!callable || !callable->is_multimethod()) {
        auto* made = new object_value_multimethod;
        merged = adopt(made);
        made->rename(name);
        made->set_independent(borrow<I_Callable_Generic>(present)->isIndependent());
        made->add_function(present);
    }
    object_as<object_value_multimethod>(merged).add_function(added);
    return merged;
}

} // namespace zelk::internal
