#pragma once

#include "zelk/classes/I_Flags.h"

// The classes through which scripts see the enumerations that native code uses as plain numbers. Both are in the
// module "zelk".

namespace zelk {

/// The class "MessageId". It has no constant for `MessageId::METHOD_CALLED`.
WSHARED_API Class<I_Enum> const& message_id_class();

/// The class "WarningID".
WSHARED_API Class<I_Flags> const& warning_id_class();

} // namespace zelk
