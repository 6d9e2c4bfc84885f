#pragma once

#include "zelk/core/Union.h"

// What makes an instance of a class derived from List behave as a built-in list: the hooks of the class "List<T>".

namespace zelk::internal {

/// Checks that the element types of a List class agree with its iterable ancestors, refuses a class derived from
/// List<X> that neither overrides nor deletes "swap", and gives List<X> its factory and the field "_items" its
/// initializer.
Result<None> list_validator(Class_Generic const& type);

/// Forwards the changes of the instance's "_items" list to the instance, through a weak reference; a reset of that list
/// arrives with the value true, and one that carries a value does not arrive.
void list_post_init(Any const& self);
/// The same for a maker of instances that has just stored `items` in "_items" and need not read it back.
void forward_list_items(Any const& self, Any const& items);

/// Reports a replaced "_items" as a reset of the instance, and passes a reset of the instance on to "_items". A reset
/// that carries a value has been forwarded already and goes no further.
void list_watcher(Any const& self, int64_t message, Any const& value);
/// A new callable over `list_watcher`, marked as one that does nothing with DESTROYING.
Any list_class_watcher();

/// The Type of the field "_items": a built-in list, or nothing.
Type const& raw_list_type();

/// A new list of `type` with the items of `source`, each of which must be of that type.
Result<List_Generic> list_from_iterable_checked(Type const& type, I_Iterable_Generic const& source);

} // namespace zelk::internal
