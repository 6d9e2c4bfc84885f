#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// An object that can be connected and disconnected. Only the instances of derived classes count as such.
class WSHARED_API I_Connectable : public virtual Any {
    ZELK_HANDLE(I_Connectable, .bit = CastBit::I_Connectable, .prototype = false)

    static inline constinit meta_method<Boolean> const $connect{"connect"};
    static inline constinit meta_method<Boolean> const $disconnect{"disconnect"};
    static inline constinit meta_property<Boolean> const $$isConnected{"isConnected"};

    // A method that does not declare a Boolean result counts as missing.
    Result<Boolean> connect() const;
    Result<Boolean> disconnect() const;

    /// False when the state cannot be read.
    bool isConnected() const;
};

} // namespace zelk
