#pragma once

#include "XEB/publ/Storage/I_Stream.h"

namespace xeb {

class I_OStream;

/// The reading side of a stream. Every `get` returns the stream.
class WSHARED_API I_IStream : public virtual I_Stream {
public:
    /// True once a read has found no data.
    virtual bool get_Eof() const = 0;
    virtual bool CanRead() const = 0;

    /// Reads up to `count` UTF-16 units and adds no terminator.
    virtual I_IStream& get(char16_t* buffer, int32_t count) = 0;

    virtual I_IStream& get(uint64_t& value) = 0;
    virtual I_IStream& get(int64_t& value) = 0;
    virtual I_IStream& get(double& value) = 0;
    virtual I_IStream& get(float& value) = 0;
    virtual I_IStream& get(uint32_t& value) = 0;
    virtual I_IStream& get(int32_t& value) = 0;
    virtual I_IStream& get(uint16_t& value) = 0;
    virtual I_IStream& get(int16_t& value) = 0;
    virtual I_IStream& get(char& value) = 0;
    virtual I_IStream& get(unsigned char& value) = 0;
    virtual I_IStream& get(bool& value) = 0;

    /// Copies the rest of this stream into `target`.
    virtual I_IStream& get(I_OStream& target) = 0;

    /// Reads up to `byteCount` bytes as they are.
    virtual I_IStream& get(void* buffer, uint32_t byteCount) = 0;
};

} // namespace xeb
