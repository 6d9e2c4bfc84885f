#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/core/MessageId.h"

// Telling the watchers of an object about a change, and attaching and detaching watchers.
//
// Every function here looks through computed values, which it evaluates on the calling thread, and weak references, so
// that it reaches the object that they stand for; None and a dead reference reach nothing. Watchers run on the thread
// that sends the message, before the sender returns, and may watch and unwatch while they run.

namespace zelk {

/// Tells the object's watchers and those of its class, unless the object blocks notifications. An instance whose class
/// has a method "__notifyWatchers__" is handed to that in place of the watchers, with the message as an Integer.
WSHARED_API void notify(Any const& object, MessageId message, Any const& value = {});
/// The same without the class's "__notifyWatchers__": what such a method calls to have the watchers told.
WSHARED_API void raw_notify(Any const& object, MessageId message, Any const& value = {});

// `notify` with the member's name.

WSHARED_API void field_changed(Any const& object, meta_field_untyped field);
WSHARED_API void method_changed(Any const& object, meta_method_untyped method);
WSHARED_API void property_changed(Any const& object, meta_property_untyped property);

// For members of the class itself: its class watchers get None in place of an instance. Nothing blocks these.

WSHARED_API void independent_method_changed(Class_Generic const& type, meta_method_untyped method);
WSHARED_API void independent_property_changed(Class_Generic const& type, meta_property_untyped property);

/// Adds `handler`, which takes up to two arguments: the message as an Integer and its value. One added twice is called
/// twice. Fails for a target that is None and for a handler with more parameters.
WSHARED_API Result<None> watch(Any const& target, I_Callable<None> handler);
/// Removes one registration of this very handler object; false when there is none.
WSHARED_API bool unwatch(Any const& target, I_Callable<None> const& handler);

/// Watches `target` with `handler` for as long as the answer lives: releasing it detaches the handler from the object
/// that it was attached to, if that still lives. A watch that fails gives a subscription that watches nothing.
WSHARED_API I_Callable<None> subscribe(Any const& target, I_Callable<None> handler);

/// A subscription that tells `receiver` of each message of `target`, as `notify` does, with the same value: as
/// `subscribe`, it watches for as long as the answer lives, and its clone watches once more. It is one object, which
/// the two hold only weakly, so that `target` may hold `receiver` and `receiver` the answer. It sends nothing once
/// `receiver` has died, and then leaves `target` at its next message.
WSHARED_API I_Callable<None> forward_changes(Any const& target, Any const& receiver);

namespace internal {

/// `subscribe` to `object` itself, looking through nothing: the subscription of a computed value hears its own
/// messages, such as its reset, where `subscribe` would reach the value that it computes.
WSHARED_API I_Callable<None> subscribe_itself(Any const& object, I_Callable<None> handler);

} // namespace internal

} // namespace zelk
