#include "zelk/objects/call.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/core/Error.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/values/string_builder.h"

#include <algorithm>

namespace zelk::internal {
namespace {

using pointer_vector = small_vector<Any const*, MAX_ARGUMENTS + 1>;

Any call_instance(Any const& instance, Arguments arguments)
{
    any_vector items;
    for (Any const* argument : arguments.pointers())
        items.push_back(*argument);
    Any const list = make_list_of(std::move(items));
    if (Any const* method = cached_method_of(instance, I_Callable_Generic::$call))
        return call_with(*method, instance, list);
    return call_method_impl(instance, I_Callable_Generic::$call, argument_array(list));
}

/// Any callee but a callable or a class, and a class given as many arguments as a call holds or more.
[[gnu::noinline]] Any call_uncommon(Any const& callee, Arguments arguments)
{
    if (object_of(callee) && arguments.size() >= MAX_ARGUMENTS)
        return Error("The object doesn't provide 'invoke' method");
    if (is_kind(callee, ObjectType::INSTANCE))
        return call_instance(callee, arguments);
    return Error::internal();
}

/// A class, the most common callee that is no callable, goes straight on to make its instance.
Any call_other(Any const& callee, Arguments arguments)
{
    if (auto* type = object_if<object_value_class>(callee); type && arguments.size() < MAX_ARGUMENTS) [[likely]]
        return call_class(*type, arguments);
    return call_uncommon(callee, arguments);
}

/// The one road of every call. It may throw: each way in catches once.
[[gnu::always_inline]] inline Any call_unguarded(Any const& callee, Arguments arguments)
{
    if (auto const* callable = object_if<object_value_callable>(callee)) [[likely]]
        return callable->call(arguments);
    return call_other(callee, arguments);
}

/// `call_unguarded` with `first` in front of the arguments, which are gathered on the stack.
[[gnu::always_inline]] inline Any call_unguarded_with_first(Any const& callee, Any const& first, Arguments arguments)
{
    if (arguments.size() > MAX_ARGUMENTS) [[unlikely]] {
        pointer_vector all;
        all.push_back(&first);
        all.append(arguments.pointers());
        return call_unguarded(callee, {all.data(), all.size()});
    }
    Any const* all[MAX_ARGUMENTS + 1];
    all[0] = &first;
    // Word by word: a block copy of a few pointers costs a string instruction's start, more than the copy itself.
#pragma GCC unroll MAX_ARGUMENTS
    for (size_t index = 0; index < arguments.size(); ++index)
        all[index + 1] = arguments.pointers()[index];
    return call_unguarded(callee, {all, arguments.size() + 1});
}

} // namespace

Any call_value(Any const& callee, Arguments arguments) noexcept
{
    return errors_as_values([&] { return call_unguarded(callee, arguments); });
}

Any call_with_first(Any const& callee, Any const& first, Arguments arguments) noexcept
{
    return errors_as_values([&] { return call_unguarded_with_first(callee, first, arguments); });
}

Any call_member(Any const& member, Any const& self, Arguments arguments) noexcept
{
    return errors_as_values([&] {
        auto const* callable = object_if<object_value_callable>(member);
        bool const independent =
            callable ? callable->is_independent() : borrow<I_Callable_Generic>(member)->isIndependent();
        return independent ? call_unguarded(member, arguments) : call_unguarded_with_first(member, self, arguments);
    });
}

Any call_with_argument_list(Any const& callee, Arguments arguments) noexcept
{
    if (arguments.size() > MAX_ARGUMENTS)
        return errors_as_values(
            [&]() -> Any { return Error(string_builder(message_prefix(callee), "Too many arguments.").build()); });
    return call_value(callee, arguments);
}

Any call_with_values(Any const& callee, std::span<Any const> values) noexcept
{
    return errors_as_values([&] {
        pointer_vector all;
        for (Any const& value : values)
            all.push_back(&value);
        return call_unguarded(callee, {all.data(), all.size()});
    });
}

} // namespace zelk::internal
