#pragma once

#include "zelk/core/forward.h"

// The members that start-up gives the module "zelk" before its init handlers run: the type constants and factories
// and the constant values.

namespace zelk::internal {

/// The doc of the module "zelk".
extern char const core_module_doc[];

/// Inserts the members into `core`, in the order in which scripts list them.
void add_core_members(Module const& core);

/// Gives `add_core_members` the Type of JSON values, which the JSON classes make.
void set_json_value_type(Type (*type)());

} // namespace zelk::internal
