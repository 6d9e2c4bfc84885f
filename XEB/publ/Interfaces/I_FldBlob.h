#pragma once

#include "XEB/publ/Core/I_Unknown.h"

#include <cstdint>

namespace xeb {

/// The bytes of a BLOB or picture field in the record buffer, reached from its `I_Field` through `QueryInterface`.
class WSHARED_API I_FldBlob : public I_Unknown {
public:
    virtual uint32_t get_DataSize() const = 0;
    /// Copies up to `size` bytes and tells how many it copied.
    virtual uint32_t ReadData(void* buffer, uint32_t size) const = 0;
    /// Replaces the bytes. No bytes make an empty value, not a null one.
    virtual void WriteData(void const* data, uint32_t size) = 0;

    ~I_FldBlob() override;
};

} // namespace xeb
