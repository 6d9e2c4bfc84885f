#pragma once

#include "zelk/types/enum_handle.h"
#include "zelk/values/ByteArray.h"

namespace zelk {

/// How `ByteArray::toBase64` writes: the standard or the URL-safe alphabet, with or without padding. Other bits are
/// ignored.
class WSHARED_API ByteArray::Base64Options : public enum_handle<ByteArray::Base64Options, I_Flags> {
    ZELK_FLAGS(Base64Options, STANDARD = 0, URL_SAFE = 1, OMIT_PADDING = 2)
};

} // namespace zelk
