#pragma once

#include "platform/Export.h"

#include <string>
#include <typeinfo>

namespace platform {

/// The name of a native type as source code spells it: "xeb::smart_ptr<xeb::I_Table>".
WSHARED_API std::string readableTypeName(std::type_info const& type);

} // namespace platform
