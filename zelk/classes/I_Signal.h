#pragma once

#include "zelk/callables/I_Callable.h"

namespace zelk {

/// A callback to which several slots can be connected. Calling the handle, or the script method "emit", reaches the
/// object's own "call" member; the members below call the methods of those names on the object.
class WSHARED_API I_Signal : public virtual I_Callable<None> {
    ZELK_HANDLE(I_Signal)

    static inline constinit meta_method<None> const $emit{"emit"};
    static inline constinit meta_method<None> const $connect{"connect"};
    static inline constinit meta_method<Boolean> const $disconnect{"disconnect"};
    static inline constinit meta_method<None> const $disconnectAll{"disconnectAll"};

    /// The method's result as it comes; a missing method gives its Error.
    Result<None> connect(I_Callable<None> const& slot) const;
    /// Whether the slot was disconnected; false on any Error.
    bool disconnect(I_Callable<None> const& slot) const;
    /// Drops any Error.
    void disconnectAll() const;
};

} // namespace zelk
