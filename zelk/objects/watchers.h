#pragma once

#include "zelk/core/Any.h"
#include "zelk/core/MessageId.h"

#include <span>

namespace zelk::internal {

/// A message as watchers receive it.
inline Any message_value(MessageId message)
{
    return static_cast<uint32_t>(message);
}

/// Calls each watcher with as many of (message, value) as it takes. Their results, Errors included, are dropped.
WSHARED_API void notify_watchers(std::span<Any const> watchers, Any const& message, Any const& value);

/// The same for the watchers of a class, which take the instance first.
void notify_class_watchers(std::span<Any const> watchers, Any const& instance, Any const& message, Any const& value);

} // namespace zelk::internal
