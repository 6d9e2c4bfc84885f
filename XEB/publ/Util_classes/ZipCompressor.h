#pragma once

#include "XEB/publ/Util_classes/Compressor.h"

struct z_stream_s;

namespace xeb {

/// A compressor for the zlib format. Its levels are 0 to 9, and -1 for the default.
///
/// An `xCompressorError` has zlib's result as its first parameter: "-2" for a call out of turn or
/// a bad argument, "-3" for damaged data, "-5" for a stream that the target cannot hold or that
/// ends before its check. A stream left open ends with the next prepare call or with the object.
///
/// Uncompressed data counts only once the stream has ended with a good check: `Uncompress` refuses
/// damage and a target too small as soon as it meets them, and `FinalizeUncompress` refuses a
/// stream whose end never came. A refusal ends the stream, so that the finalize call after it
/// refuses nothing more.
class WSHARED_API ZipCompressor : public Compressor {
public:
    ZipCompressor(int16_t level, uint32_t bufferSize);
    ~ZipCompressor() override;

    uint32_t EstimateMaxCompressedBytesFor(uint32_t length) const override;
    void PrepareCompress(void const* data, uint32_t length) override;
    uint32_t Compress() override;
    void FinalizeCompress() override;
    void PrepareUncompress(void const* target, uint32_t capacity) override;
    uint32_t Uncompress(uint32_t length) override;
    void FinalizeUncompress() override;
    void put_BufferSize(uint32_t size) override;
    void ResetBuffer(bool compressing) override;

protected:
    /// zlib's memory functions. `Allocate` gives zeroed memory, or null.
    static void* Allocate(void* opaque, uint32_t count, uint32_t size);
    static void Free(void* opaque, void* block);

    /// Turn a zlib result into an exception; running out of memory is `std::bad_alloc`.
    static void ThrowIfError(int result);
    [[noreturn]] static void ThrowError(int result);

private:
    enum class State { kIdle, kCompressing, kUncompressing };

    void Require(State state) const;
    int EndStream();

    std::unique_ptr<z_stream_s> m_stream;
    State m_state = State::kIdle;
    bool m_outputPending = false;
    bool m_streamEnded = false;
};

} // namespace xeb
