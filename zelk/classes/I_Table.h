#pragma once

#include "zelk/collections/I_Iterable.h"
#include "zelk/collections/I_Sequence.h"

namespace zelk {

/// Rows of values under named columns.
class WSHARED_API I_Table : public virtual I_Iterable<I_Sequence_Generic> {
    ZELK_HANDLE(I_Table)
};

} // namespace zelk
