#pragma once

#include "zelk/collections/I_Map.h"

namespace zelk {

/// A map that can be changed.
class WSHARED_API I_MutableMap_Generic : public virtual I_Map_Generic {
    ZELK_HANDLE(I_MutableMap_Generic, .kinds = {ObjectType::HASH_MAP}, .bit = CastBit::I_MutableMap,
                .fits = internal::pairs_fit)
};

template <class K, class V>
class I_MutableMap : public virtual I_Map<K, V>, public virtual I_MutableMap_Generic {
    ZELK_TYPED_HANDLE(I_MutableMap, I_MutableMap_Generic, K, V)
};

} // namespace zelk
