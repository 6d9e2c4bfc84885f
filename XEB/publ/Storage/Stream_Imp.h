#pragma once

#include "XEB/publ/Storage/I_IStream.h"
#include "XEB/publ/Storage/I_OStream.h"

namespace xeb {

/// The base of the streams over a store of bytes, which a derived class reaches in `DoPut` and `DoGet`.
class WSHARED_API Stream_Imp : public I_IStream, public I_OStream {
public:
    int32_t get_LastError() const override { return m_lastError; }
    uint32_t get_LastCount() const override { return m_lastCount; }
    void Reset() override { m_lastError = 0; }
    bool get_Eof() const override;
    bool CanRead() const override { return !get_Eof(); }

protected:
    /// The bytes that a copy from stream to stream moves at a time.
    static constexpr uint32_t kCopyBlockSize = 4096;

    /// Both return the bytes moved.
    virtual uint32_t DoPut(void const* buffer, uint32_t count) = 0;
    virtual uint32_t DoGet(void* buffer, uint32_t count) = 0;

    /// `DoGet`, noting the end of the stream when it finds no data.
    uint32_t ReadSome(void* buffer, uint32_t count);

    /// For a `Seek` that has moved.
    void ClearEof();

    int32_t m_lastError = 0;
    uint32_t m_lastCount = 0;
};

} // namespace xeb
