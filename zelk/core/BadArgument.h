#pragma once

#include "zelk/core/Error.h"

namespace zelk {

/// The Error for an argument that cannot be converted to the type of its parameter.
class WSHARED_API BadArgument : public Error {
    ZELK_HANDLE(BadArgument, .bit = CastBit::BadArgument, .prototype = false, .shell_fields = 3,
                .shell_bits = {CastBit::Error, CastBit::I_Immutable, CastBit::I_RuntimeOnly})

    explicit BadArgument(String const& message) : Any(create(descriptor, message)) {}
    BadArgument(Type const& expected, Any const& value);
    /// The same, after the callable in brackets: its declaring class or module, its name and its signature.
    BadArgument(I_Callable_Generic const& callable, Type const& expected, Any const& value);
};

} // namespace zelk
