#pragma once

#include "XEB/publ/Sets/I_Set.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Kind of a Set object.
class WSHARED_API SET_KIND : public enum_handle<SET_KIND> {
    ZELK_ENUM(SET_KIND, UnknownSet, BitSet, ArraySet, BitSet_01)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::SET_KIND, xeb::SET_KIND, BitSet_01, kBitSet_01);
