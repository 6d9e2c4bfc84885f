#pragma once

#include "zelk/core/Error.h"

namespace zelk {
namespace internal {

WSHARED_API bool is_stop_iteration(Any const& value);

} // namespace internal

/// The one shared Error that says that an iterator has no more elements.
class WSHARED_API StopIteration : public Error {
    ZELK_HANDLE(StopIteration, .test = zelk::internal::is_stop_iteration, .prototype = false, .shell_fields = 3,
                .shell_bits = {CastBit::Error, CastBit::I_Immutable, CastBit::I_RuntimeOnly})

    StopIteration() : Any(shared()) {}

private:
    static Any const& shared();
};

} // namespace zelk
