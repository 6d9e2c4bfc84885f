#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "platform/Export.h"

#include <cstdint>

namespace xeb {

/// The bytes of a binary, array or variant value.
class WSHARED_API I_ValueBinary : public I_Unknown {
public:
    /// Copies the first `size` bytes at most to `buffer` and returns their count.
    virtual uint32_t get_Data(unsigned char* buffer, uint32_t size) const = 0;

    /// Replaces the bytes. A binary value keeps as many as its capacity takes; an array or a variant keeps all.
    /// No bytes at all make the value null.
    virtual void put_Data(unsigned char const* bytes, uint32_t size) = 0;
};

} // namespace xeb
