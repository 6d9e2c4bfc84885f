#include "zelk/objects/watchers.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/values/Integer.h"

#include <algorithm>
#include <optional>

namespace zelk::internal {
namespace {

/// How many arguments a watcher takes. An instance that cannot say is no watcher.
Option<Integer> arity_of(Any const& watcher)
{
    if (is_kind(watcher, ObjectType::INSTANCE))
        return Integer::cast(watcher.propertyValue(I_Callable_Generic::$$parameterCount));
    return Integer(borrow<I_Callable_Generic>(watcher)->parameterCount());
}

/// How many of the `offered` arguments the watcher takes, or nothing for one that cannot say.
std::optional<size_t> taken(Any const& watcher, size_t offered)
{
    auto const arity = arity_of(watcher);
    if (!arity)
        return std::nullopt;
    // A negative count means "any number".
    return std::min(static_cast<size_t>(arity.unwrap().value()), offered);
}

void deliver(std::span<Any const> watchers, std::initializer_list<Any const*> offered)
{
    for (Any const& watcher : watchers) {
        if (auto const count = taken(watcher, offered.size()))
            call_value(watcher, Arguments(offered.begin(), *count));
    }
}

/// Calls an instance that watches: its own method "call", if it has methods of its own, with the arguments
/// themselves; else its class's "call" with itself first and, for both arguments, one new list of them.
void call_instance_watcher(Any const& watcher, Arguments arguments)
{
    if (object_of(watcher)->has_dynamic_methods()) {
        call_method_impl(watcher, I_Callable_Generic::$call, arguments);
        return;
    }
    Any const* method = cached_method_of(watcher, I_Callable_Generic::$call);
    if (!method)
        return;
    if (arguments.size() < 2)
        call_with_first(*method, watcher, arguments);
    else
        call_with(*method, watcher, make_list_of({arguments[0], arguments[1]}));
}

} // namespace

void notify_watchers(std::span<Any const> watchers, Any const& message, Any const& value)
{
    Any const* const offered[] = {&message, &value};
    for (Any const& watcher : watchers) {
        auto const count = taken(watcher, std::size(offered));
        if (!count)
            continue;
        if (is_kind(watcher, ObjectType::INSTANCE))
            call_instance_watcher(watcher, Arguments(offered, *count));
        else
            call_value(watcher, Arguments(offered, *count));
    }
}

void notify_class_watchers(std::span<Any const> watchers, Any const& instance, Any const& message, Any const& value)
{
    deliver(watchers, {&instance, &message, &value});
}

} // namespace zelk::internal
