#pragma once

#include "zelk/modules/init_handlers.h"

// What `zelk_init` registers. Each folder keeps its own list, in its registration.cpp: a function that queues init
// handlers, and that start-up calls once.

namespace zelk::internal {

void register_core();
void register_values();
void register_collections();
void register_types();
void register_classes();
void register_callables();
void register_modules();
/// The builtin functions and properties of the module "zelk"; `register_modules` queues them.
void register_builtins();
void register_json();
void register_logging();
void register_tables();
void register_http();
void register_languages();

/// Describes the class of `handle`, adds it to the module "zelk" and makes its Type the class's type mask.
void add_core_class(type_descriptor const& handle);

/// Lists the class of `handle` among those that start-up adds to the module "zelk" before any init handler runs, in
/// the order of its own table.
void list_core_class(type_descriptor const& handle);

template <class T>
void list_core_class()
{
    list_core_class(T::descriptor);
}

/// Queues the work of `add_core_class`, for a class of "zelk" that start-up does not add first.
template <class T>
void queue_core_class()
{
    add_init_handler(InitLevel::CLASS, [] { add_core_class(T::descriptor); });
}

} // namespace zelk::internal
