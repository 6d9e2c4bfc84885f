#include "zelk/internal/watchers.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/values/Integer.h"

#include <algorithm>

namespace zelk::internal {
namespace {

/// How many arguments a watcher takes. An instance that cannot say is no watcher.
Option<Integer> arity_of(Any const& watcher)
{
    if (is_kind(watcher, ObjectType::INSTANCE))
        return Integer::cast(watcher.propertyValue(I_Callable_Generic::$$parameterCount));
    return Integer(borrow<I_Callable_Generic>(watcher)->parameterCount());
}

void deliver(std::span<Any const> watchers, std::initializer_list<Any const*> offered)
{
    for (Any const& watcher : watchers) {
        if (auto const arity = arity_of(watcher)) {
            // A negative count means "any number".
            auto const count = std::min(static_cast<size_t>(arity.unwrap().value()), offered.size());
            call_value(watcher, Arguments(offered.begin(), count));
        }
    }
}

} // namespace

void notify_watchers(std::span<Any const> watchers, Any const& message, Any const& value)
{
    deliver(watchers, {&message, &value});
}

void notify_class_watchers(std::span<Any const> watchers, Any const& instance, Any const& message, Any const& value)
{
    deliver(watchers, {&instance, &message, &value});
}

} // namespace zelk::internal
