#pragma once

#include "zelk/callables/conversion.h"
#include "zelk/classes/I_Flags.h"
#include "zelk/core/WarningID.h"
#include "zelk/values/Integer.h"

// The classes through which scripts see the enumerations that native code uses as plain numbers. Both are in the
// module "zelk".

namespace zelk {

/// The class "MessageId". It has no constant for `MessageId::METHOD_CALLED`.
WSHARED_API Class<I_Enum> const& message_id_class();

/// The class "WarningID".
WSHARED_API Class<I_Flags> const& warning_id_class();

/// A warning crosses the border of a closure as the low 32 bits of an Integer, so that scripts pass its number or a
/// constant of "WarningID" alike.
template <>
struct conversion<WarningID> {
    using handle = Integer;
    static WarningID from(Any const& checked)
    {
        return static_cast<WarningID>(static_cast<uint32_t>(internal::integer_value_of(checked)));
    }
};

} // namespace zelk
