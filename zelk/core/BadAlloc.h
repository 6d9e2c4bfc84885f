#pragma once

#include "zelk/core/Error.h"

namespace zelk {
namespace internal {

WSHARED_API bool is_bad_alloc(Any const& value);

} // namespace internal

/// The one shared Error that says that memory has run out.
class WSHARED_API BadAlloc : public Error {
    ZELK_HANDLE(BadAlloc, .test = zelk::internal::is_bad_alloc, .prototype = false, .shell_fields = 3,
                .shell_bits = {CastBit::Error, CastBit::I_Immutable, CastBit::I_RuntimeOnly})

    BadAlloc() : Any(shared()) {}

private:
    static Any const& shared();
};

} // namespace zelk
