#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/values/IntegerKinds.h"

namespace zelk {

/// An immutable run of bytes.
class WSHARED_API ByteArray : public virtual I_Cloneable, public virtual I_Immutable, public virtual I_Sequence<UInt8> {
    ZELK_HANDLE(ByteArray, .kinds = {ObjectType::BYTE_ARRAY})

    ByteArray();
};

} // namespace zelk
