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
void register_core_module();
void register_json();
void register_logging();
void register_tables();
void register_http();
void register_languages();

/// Describes the class of `handle` and adds it to the module "zelk".
void add_core_class(type_descriptor const& handle);

template <class T>
void queue_core_class()
{
    add_init_handler(InitLevel::CLASS, [] { add_core_class(T::descriptor); });
}

} // namespace zelk::internal
