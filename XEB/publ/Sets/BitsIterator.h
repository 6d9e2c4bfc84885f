#pragma once

#include "XEB/publ/Sets/BitsIterator_RO.h"

namespace xeb {

/// A cursor that can also change the bit under it.
class WSHARED_API BitsIterator : public BitsIterator_RO {
public:
    explicit BitsIterator(Bits& bits) : BitsIterator_RO(bits) {}

    /// Keeps the vector's count; changes nothing when there is no current position.
    void SetCurrentBitTo(bool bit)
    {
        // The constructor took the vector as writable.
        Bits& bits = const_cast<Bits&>(get_Bits());
        if (bit)
            bits.Append(GetPosition());
        else
            bits.Remove(GetPosition());
    }
};

} // namespace xeb
