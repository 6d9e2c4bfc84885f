#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// A reference that does not keep its target alive.
class WSHARED_API WeakRef_Generic : public virtual Any {
    ZELK_HANDLE(WeakRef_Generic, .kinds = {ObjectType::WEAK_REF}, .prototype = false)

    static WeakRef_Generic createInstance(Any const& target);
};

template <class T>
class WeakRef : public WeakRef_Generic {
    ZELK_TYPED_HANDLE(WeakRef, WeakRef_Generic, T)
};

} // namespace zelk
