#pragma once

#include "XEB/publ/Core/I_Unknown.h"

#include <cstdint>

namespace xeb {

/// Compresses and uncompresses through a work buffer, which holds the compressed bytes in both
/// directions. One caller at a time; failures throw `xCompressorError`.
class WSHARED_API I_Compressor : public I_Unknown {
public:
    /// The level takes effect at the next `PrepareCompress`.
    virtual int16_t get_Level() const = 0;
    virtual void put_Level(int16_t level) = 0;

    virtual uint32_t EstimateMaxCompressedBytesFor(uint32_t length) const = 0;

    /// Starts compressing `data`, which must stay in place until `FinalizeCompress`.
    virtual void PrepareCompress(void const* data, uint32_t length) = 0;

    /// Returns the bytes now in the work buffer. While it comes back full, take them out, call
    /// `ResetBuffer(true)` and call this again.
    virtual uint32_t Compress() = 0;

    /// Throws when not all of the compressed bytes have been produced.
    virtual void FinalizeCompress() = 0;

    /// Starts uncompressing into `target`, which is written to although it is declared constant.
    virtual void PrepareUncompress(void const* target, uint32_t capacity) = 0;

    /// Consumes `length` bytes that the caller put into the work buffer and returns how many it
    /// added to the target. Call `ResetBuffer(false)` before refilling the buffer. Throws for
    /// damaged data and for a stream that the target cannot hold.
    virtual uint32_t Uncompress(uint32_t length) = 0;

    /// Throws when the stream did not reach its end and its check, unless `Uncompress` has
    /// already thrown for it. What the target holds counts only after this call returns.
    virtual void FinalizeUncompress() = 0;

    virtual unsigned char* get_Buffer() const = 0;
    virtual uint32_t get_BufferSize() const = 0;

    /// Only grows the buffer, and then loses its content.
    virtual void put_BufferSize(uint32_t size) = 0;

    /// Goes back to the start of the work buffer.
    virtual void ResetBuffer(bool compressing) = 0;
};

} // namespace xeb
