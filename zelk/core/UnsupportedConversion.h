#pragma once

#include "zelk/core/Error.h"

namespace zelk {
namespace internal {

WSHARED_API bool is_unsupported_conversion(Any const& value);

} // namespace internal

/// The one shared Error that says that a value has no form in the class that was asked for.
class WSHARED_API UnsupportedConversion : public Error {
    ZELK_HANDLE(UnsupportedConversion, .test = zelk::internal::is_unsupported_conversion, .prototype = false,
                .shell_fields = 3, .shell_bits = {CastBit::Error, CastBit::I_Immutable, CastBit::I_RuntimeOnly})

    UnsupportedConversion() : Any(shared()) {}

private:
    static Any const& shared();
};

} // namespace zelk
