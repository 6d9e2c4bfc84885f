#pragma once

#include "XEB/publ/Storage/I_Stream.h"

namespace xeb {

class I_IStream;

/// The writing side of a stream. Every `put` returns the stream.
class WSHARED_API I_OStream : public virtual I_Stream {
public:
    /// A `length` of -1 means up to the terminator, which is not written. Null writes nothing.
    virtual I_OStream& put(char const* text, int32_t length = -1) = 0;
    virtual I_OStream& put(char16_t const* text, int32_t length = -1) = 0;

    virtual I_OStream& put(uint64_t value) = 0;
    virtual I_OStream& put(int64_t value) = 0;
    virtual I_OStream& put(double value) = 0;
    virtual I_OStream& put(float value) = 0;
    virtual I_OStream& put(uint32_t value) = 0;
    virtual I_OStream& put(int32_t value) = 0;
    virtual I_OStream& put(uint16_t value) = 0;
    virtual I_OStream& put(int16_t value) = 0;
    virtual I_OStream& put(char value) = 0;
    virtual I_OStream& put(unsigned char value) = 0;
    virtual I_OStream& put(bool value) = 0;

    /// Copy the rest of `source`, or a block of bytes. Streams of text ignore both.
    virtual I_OStream& put(I_IStream& source) = 0;
    virtual I_OStream& put(void const* buffer, uint32_t byteCount) = 0;

    /// Streams of text keep an indent level, which never falls below 0, and write it as tabs.
    virtual void IndentRight() = 0;
    virtual void IndentLeft() = 0;
    virtual I_OStream& WriteIndent() = 0;
};

} // namespace xeb
