#pragma once

#include "zelk/core/Union.h"

#include <string>
#include <utility>
#include <vector>

// The process-wide table of modules. Any thread may use it, but a class description may not: it names its module.

namespace zelk {

WSHARED_API Option<Module> find_module(String const& name);

/// The module of that dotted name. A missing one is made, after its parents, and becomes a property of its parent.
WSHARED_API Result<Module> get_module(String const& name);

/// Registers a module under an additional name.
WSHARED_API Result<None> register_module(String const& name, Module const& module);

/// Every module, once for each of its names.
WSHARED_API List<Module> modules();

namespace internal {

inline constexpr char const* CORE_MODULE = "zelk";

/// A copy of the registry, taken under its lock: each name in the registry's order, with the module registered under
/// it. A module registered under several names is there once for each.
WSHARED_API std::vector<std::pair<std::string, Module>> registered_modules();

/// Refuses a name with an empty component.
WSHARED_API Result<None> check_module_name(String const& name);

/// Adds a function to the module at `path`. A failure is dropped; the error handler has seen it.
WSHARED_API void register_function(String const& path, String const& name, I_Callable_Generic const& function);

/// Adds a property to the module at `path`, in place of any other of that name. A failure is dropped.
WSHARED_API void register_property(String const& path, String const& name, Property const& property);

} // namespace internal
} // namespace zelk
